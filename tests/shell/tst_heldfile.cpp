// Every page the hub opens, opened while another program holds the file:
// its reads are one step, told once in the program's words (the read's
// cause, that the data could not be read, then the database's text), after
// one wait for the file only. A choice made in a page's list while the file
// is held is told once and leaves the page as it showed.

#include "catalogue/Machine.h"
#include "catalogue/Solder.h"
#include "logger/DataImport.h"
#include "recipes/Products.h"
#include "recipes/Recipe.h"
#include "report/ReportSettings.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"
#include "viewer/ProfileViewer.h"
#include "viewer/core/RunState.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A second row of every list a page chooses from, copied from the starter's
// first: another recipe, product, oven maker with its model, and supplier
// with its paste.
bool addSecondRows(const testsupport::DatabaseFixture &db)
{
    const auto copy = [&](const QString &table, const QString &set, const QString &where = QString()) {
        return db.exec(QStringLiteral("CREATE TEMP TABLE c AS SELECT * FROM \"%1\"%2").arg(table, where))
               && db.exec(QStringLiteral("UPDATE c SET %1").arg(set))
               && db.exec(QStringLiteral("INSERT INTO \"%1\" SELECT * FROM c").arg(table))
               && db.exec(QStringLiteral("DROP TABLE c"));
    };
    return db.exec(QStringLiteral("INSERT INTO OvenManufacturers VALUES (2, 'Maker2')"))
           && copy("OvenModels", "OvenID = 2, ManufacturerID = 2, Model = 'Model2', \"Number Zones\" = 6")
           && copy("OvenZones", "OvenID = 2, Length = 30")
           && db.exec(QStringLiteral("INSERT INTO SolderSuppliers VALUES (2, 'Supplier2')"))
           && copy("SolderPastes", "PasteID = 2, SolderSupplierID = 2, PasteName = 'Paste2', \"Liquidous Temp\" = 190")
           && copy("Recipe", "RecipeID = 2, \"Recipe Name\" = 'RECIPE2', OvenID = 2, PasteID = 2, Beltspeed = 90")
           && copy("RecipeSettings", "RecipeID = 2, \"Top Heater\" = 200, \"Bottom Heater\" = 210")
           && copy("Products", "ProductID = 2, ProductName = 'Other', \"X Size\" = 200, \"Y Size\" = 100",
                   " WHERE ProductID = 1")
           && copy("ProductLoggerSettings", "ProductID = 2, Enabled = 1");
}

// Opens a page.
using Open = std::function<std::unique_ptr<QWidget>()>;
// The list to choose from, once the page is ready for a choice in it.
using List = std::function<QComboBox *(QWidget *)>;

// Opens the page `make` makes, shown.
template <typename Make> Open page(Make make)
{
    return Open([make] {
        std::unique_ptr<QWidget> w = make();
        w->show();
        return w;
    });
}

} // namespace

class TestHeldFile : public QObject {
    Q_OBJECT
    // The run state the viewer is opened on.
    const std::unique_ptr<viewer::RunState> m_state = std::make_unique<viewer::RunState>();

private slots:
    void pageOpenedAgainstAHeldFile_data()
    {
        QTest::addColumn<Open>("open");
        QTest::newRow("data import") << page([] { return std::make_unique<CDataImport>(); });
        QTest::newRow("recipes") << page([] { return std::make_unique<CRecipe>(); });
        QTest::newRow("ovens") << page([] { return std::make_unique<CMachine>(); });
        QTest::newRow("products") << page([] { return std::make_unique<CProducts>(); });
        QTest::newRow("solder pastes") << page([] { return std::make_unique<CSolder>(); });
        QTest::newRow("company name") << page([] { return std::make_unique<CReportSettings>(); });
        QTest::newRow("viewer") << Open(
            [this] { return std::unique_ptr<QWidget>(CProfileViewer::open(nullptr, *m_state)); });
    }

    void pageOpenedAgainstAHeldFile()
    {
        QFETCH(Open, open);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        testsupport::copyStarterPictures(db.dir());
        const int timeout = 2500;
        QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout)));
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        msg::Recorder boxes;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QWidget> page = open();
        const qint64 took = clock.elapsed();
        // The import page's port check tells its own box, whatever the file.
        QStringList texts = boxes.texts();
        texts.removeAll(QStringLiteral("Invalid port number"));
        QCOMPARE(texts,
                 QStringList{QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")});
        // Every read waiting for the file would take a time-out each.
        QVERIFY2(took < 2 * timeout, qPrintable(QString::number(took)));
        page.reset();
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), timeout);
    }

    void choiceAgainstAHeldFile_data()
    {
        QTest::addColumn<Open>("open");
        QTest::addColumn<List>("list");
        const auto list = [](auto get) { return List([get](QWidget *w) { return get(w); }); };
        const Open recipes = page([] { return std::make_unique<CRecipe>(); });
        const Open ovens = page([] { return std::make_unique<CMachine>(); });
        const Open pastes = page([] { return std::make_unique<CSolder>(); });
        const Open import = page([] { return std::make_unique<CDataImport>(); });
        QTest::newRow("recipe") << recipes << list([](QWidget *w) { return static_cast<CRecipe *>(w)->recipeCombo(); });
        // The oven is chosen while the recipe is edited.
        QTest::newRow("recipe's oven maker") << recipes << list([](QWidget *w) {
            auto *page = static_cast<CRecipe *>(w);
            QTest::mouseClick(page->editButton(), Qt::LeftButton);
            return page->makerCombo();
        });
        QTest::newRow("product") << page([] { return std::make_unique<CProducts>(); })
                                 << list([](QWidget *w) { return static_cast<CProducts *>(w)->productCombo(); });
        QTest::newRow("oven maker") << ovens
                                    << list([](QWidget *w) { return static_cast<CMachine *>(w)->makerCombo(); });
        QTest::newRow("paste supplier") << pastes
                                        << list([](QWidget *w) { return static_cast<CSolder *>(w)->supplierCombo(); });
        QTest::newRow("import's recipe") << import << list([](QWidget *w) {
            return static_cast<CDataImport *>(w)->recipeCombo();
        });
        QTest::newRow("import's product")
            << import << list([](QWidget *w) { return static_cast<CDataImport *>(w)->productCombo(); });
    }

    // The operator picks another entry with the keyboard while another
    // program holds the file: one box, and the page (the list's choice, the
    // details, tables and pictures it shows) stays as it was; once the lock
    // is gone the same key shows the entry.
    void choiceAgainstAHeldFile()
    {
        QFETCH(Open, open);
        QFETCH(List, list);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        testsupport::copyStarterPictures(db.dir());
        QVERIFY(addSecondRows(db));
        QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        msg::Recorder boxes;
        std::unique_ptr<QWidget> page = open();
        QComboBox *combo = list(page.get());
        QCOMPARE(combo->count(), 2);
        QVERIFY(combo->currentIndex() >= 0);
        const Qt::Key key = combo->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up;
        const QString shownText = combo->currentText();
        const QImage shown = page->grab().toImage();
        boxes.clear();

        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        QTest::keyClick(combo, key);
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")});
        QCOMPARE(combo->currentText(), shownText);
        QVERIFY(page->grab().toImage() == shown);

        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        boxes.clear();
        QTest::keyClick(combo, key);
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(combo->currentText() != shownText);
        QVERIFY(page->grab().toImage() != shown);
    }
};

QTEST_MAIN(TestHeldFile)
#include "tst_heldfile.moc"
