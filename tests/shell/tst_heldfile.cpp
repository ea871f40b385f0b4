// Every command the program registers a page or a print for, given while
// another program holds the file, and every tab of the window it opens: its
// reads are one step, told once in the program's words (the read's cause,
// that the data could not be read, then the database's text), after one wait
// for the file only, and nothing is printed. A choice made in a page's list
// while the file is held is told once and leaves the page as it showed.

#include "app/Pages.h"
#include "catalogue/Machine.h"
#include "catalogue/Solder.h"
#include "logger/DataImport.h"
#include "recipes/Products.h"
#include "recipes/Recipe.h"
#include "report/ReportPrinting.h"
#include "shell/MainFrm.h"
#include "shell/PageRegistry.h"
#include "shell/PyrotraceView.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Connection.h"
#include "shell/db/ReadStep.h"
#include "support/Database.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kReadRefused = QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked");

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
    void initTestCase()
    {
        registerAllPages(*m_state);
        QVERIFY(!pages::commands().empty());
    }
    void cleanupTestCase()
    {
        pages::clear();
        report::setPrinterChooser({});
    }

    // Every command the program registers a page or a print for.
    void pageOpenedAgainstAHeldFile_data()
    {
        QTest::addColumn<int>("command");
        for (int id : pages::commands())
            QTest::addRow("command %d", id) << id;
    }

    // The command is given while another program holds the file, and then
    // each tab of a window it opened is clicked: whatever read the file waited
    // for it once and told the refusal once, and nothing was printed.
    void pageOpenedAgainstAHeldFile()
    {
        QFETCH(int, command);
        testsupport::LockWaits waits;
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        testsupport::copyStarterPictures(db.dir());
        // The run the viewers opened last, which the report prints.
        {
            const db::ReadStep step(nullptr);
            QCOMPARE(viewer::loadRunHeader(*m_state, QStringLiteral("1")), viewer::LoadOutcome::Loaded);
        }
        CMainFrame frame;
        frame.resize(1200, 900);
        frame.show();
        const QString printed = db.dir() + QStringLiteral("/printed.pdf");
        report::setPrinterChooser([&](QPrinter &printer, bool, QWidget *) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        msg::Recorder boxes;

        // A modal page runs its own loop: it is closed as soon as it is open.
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, [] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->reject();
        });
        closer.start();
        const auto step = [&](const std::function<void()> &act) {
            waits.clear();
            boxes.clear();
            act();
            // The boxes a paint held are shown by zero timers posted before this one.
            bool flushed = false;
            QTimer::singleShot(0, [&] { flushed = true; });
            QTRY_VERIFY(flushed);
            QStringList refusals = boxes.texts().filter(QStringLiteral("数据库"));
            // What read the file waited for it once, and told it once.
            if (waits.asked() == 0)
                QCOMPARE(refusals, QStringList());
            else
                QCOMPARE(refusals, QStringList{kReadRefused});
            QVERIFY2(waits.asked() == 0 || waits.asked() == Connection::kBusyTimeoutMs,
                     qPrintable(QString::number(waits.asked())));
        };
        const QWidgetList before = QApplication::topLevelWidgets();
        step([&] { QVERIFY(pages::openPage(command, frame.view())); });
        if (QTest::currentTestFailed())
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (before.contains(w) || !w->isVisible())
                continue;
            for (QTabBar *tabs : w->findChildren<QTabBar *>())
                for (int i = 0; i < tabs->count(); ++i)
                    if (i != tabs->currentIndex())
                        step([&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center()); });
        }
        QVERIFY(!QFile::exists(printed));
        closer.stop();
        if (report::CReportPreview *preview = report::CReportPreview::showing())
            preview->OnClose();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!before.contains(w))
                w->close();
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), Connection::kBusyTimeoutMs);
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
        QCOMPARE(boxes.texts(), QStringList{kReadRefused});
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
