// The data-import page on a seeded database, offscreen.

#include "controls/Led.h"
#include "logger/DataImport.h"
#include "logger/DataImport_ProfileList.h"
#include "logger/ImportPictures.h"
#include "logger/core/PortDiscovery.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Wording.h"
#include "support/AlikeNames.h"
#include "support/Database.h"
#include "support/LampReading.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace importpage = logger::importpage;

namespace {

// The warning text portCheck expects among the recorded messages exactly when the port it finds
// cannot be used.
const QString kInvalid = QStringLiteral("Invalid port number");

// Whether a label of the page shows `picture`.
bool showsPicture(const QWidget *page, const QPixmap &picture)
{
    // Compares image content rather than pixmap handles, so a label that holds its own copy of the
    // picture still matches; returns on the first matching label and is false when no label of the
    // page has that picture.
    const QImage wanted = picture.toImage();
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (!label->pixmap().isNull() && label->pixmap().toImage() == wanted)
            return true;
    return false;
}

} // namespace

// Every test gets its own seeded database, working directory and message recorder from init(), and
// a page only when it calls open(); cleanup() drops them all so no test sees another's rows or
// messages.
class TestDataImport : public QObject {
    Q_OBJECT

    testsupport::ScopedProfile m_profileDir;
    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<testsupport::ScopedWorkingDir> m_cwd;
    std::unique_ptr<msg::Recorder> m_rec;
    std::unique_ptr<CDataImport> m_page;

    // Replaces any page already held: the new page is built and shown first, then the old one is
    // destroyed on assignment, so a second call reads the database afresh.
    CDataImport *open()
    {
        m_page = std::make_unique<CDataImport>();
        m_page->show();
        return m_page.get();
    }

    // One value of a query, read through the fixture's connection; used to check what the page
    // stored.
    QVariant sql(const QString &q) const { return m_db->scalar(q); }

private slots:
    // Runs once for the whole class: the scoped profile directory must exist before any test.
    void initTestCase() { QVERIFY(m_profileDir.isValid()); }

    void init()
    {
        // A fresh database each test, so the DELETEs and UPDATEs of one test cannot leak into the
        // next.
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        // The working directory is the database directory; productPicture's relative removal of
        // "Blank1.jpg" depends on this.
        m_cwd = std::make_unique<testsupport::ScopedWorkingDir>(m_db->dir());
        // By default only COM3 is known and points at /dev/null, so a plain open() finds usable
        // port 3; portCheck replaces this map per row.
        logger::SerialPortDirectory::setProfileMap({{QStringLiteral("COM3"), QStringLiteral("/dev/null")}});
        m_rec = std::make_unique<msg::Recorder>();
    }

    void cleanup()
    {
        // Torn down in reverse: the page first, so it is gone before the recorder and the database
        // it reads.
        m_page.reset();
        m_rec.reset();
        m_cwd.reset();
        m_db.reset();
    }

    // Expected port per list of names: "COM1","COM3" gives 3, "ABC5" gives 5 with no COM prefix,
    // "COMX" gives 0, and both an empty list and an unreadable one give 1.
    void portRule_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("port");
        QTest::newRow("COM3") << QStringList{"COM1", "COM3"} << true << 3;
        QTest::newRow("COM10") << QStringList{"COM10"} << true << 10;
        QTest::newRow("ABC5, no COM test") << QStringList{"ABC5"} << true << 5;
        QTest::newRow("COMX") << QStringList{"COMX"} << true << 0;
        QTest::newRow("no value") << QStringList{} << true << 1;
        QTest::newRow("unreadable") << QStringList{} << false << 1;
    }

    void portRule()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, readable);
        QFETCH(int, port);
        // An unreadable list is modelled as nullopt, distinct from an empty list even though both
        // rows expect 1.
        const std::optional<QStringList> list = readable ? std::optional<QStringList>(names) : std::nullopt;
        QCOMPARE(logger::FindImportPagePort(list), port);
    }

    // Ports 2, 3 and 9 are usable; 1 and 10 are found but not usable.
    void portCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("usable");
        QTest::newRow("COM3") << "COM3" << 3 << true;
        QTest::newRow("COM2") << "COM2" << 2 << true;
        QTest::newRow("COM9") << "COM9" << 9 << true;
        QTest::newRow("COM1") << "COM1" << 1 << false;
        QTest::newRow("COM10") << "COM10" << 10 << false;
    }

    void portCheck()
    {
        QFETCH(QString, name);
        QFETCH(int, port);
        QFETCH(bool, usable);
        // Only this one name is known, so the page can find no other port.
        logger::SerialPortDirectory::setProfileMap({{name, QStringLiteral("/dev/null")}});
        CDataImport *page = open();
        // The page keeps the number it found even when the port is unusable, and the warning is
        // recorded only in that case.
        QCOMPARE(page->m_nPort, port);
        QCOMPARE(m_rec->texts().contains(kInvalid), !usable);
        // Both lamps share one state, lit when usable and dark otherwise; the red lamp is also
        // checked against the opposite state so a lamp drawing both cannot pass.
        const int state = usable ? CLed::Lit : CLed::Dark;
        QVERIFY(testsupport::showsLamp(*page->redLed(), CLed::Red, state, CLed::Round));
        QVERIFY(!testsupport::showsLamp(*page->redLed(), CLed::Red, usable ? CLed::Dark : CLed::Lit, CLed::Round));
        QVERIFY(testsupport::showsLamp(*page->greenLed(), CLed::Green, state, CLed::Round));
        // Exactly one of the two plug pictures is shown: plain when usable, crossed when not.
        QCOMPARE(showsPicture(page, importpictures::portPlug()), usable);
        QCOMPARE(showsPicture(page, importpictures::portPlugCrossed()), !usable);

        // The run list opens with that number whatever it is.
        int listPort = -1;
        // Upload opens the run list modally, so click() does not return until it closes; this zero
        // timer runs inside that modal loop, records the list's port and keys, and rejects it.
        // listPort stays -1 if no list opened.
        QTimer::singleShot(0, this, [&] {
            auto *list = qobject_cast<CDataImport_ProfileList *>(QApplication::activeModalWidget());
            if (list) {
                listPort = list->m_nPort;
                QCOMPARE(list->m_strRecipeID, QStringLiteral("1"));
                QCOMPARE(list->m_strProductID, QStringLiteral("1"));
                list->reject();
            }
        });
        page->uploadButton()->click();
        QCOMPARE(listPort, port);
    }

    // Values of the seeded recipe: four zones, top and bottom set points equal per zone, air as
    // atmosphere, and nothing editable.
    void recipeReadouts()
    {
        CDataImport *page = open();
        QCOMPARE(page->machineLabel()->text(), QStringLiteral("Maker-Model"));
        QCOMPARE(page->beltSpeedLabel()->text(), QStringLiteral("链速:   120厘米/分钟"));
        QCOMPARE(page->solderLabel()->text(), QStringLiteral("Supplier-Supplier-New"));
        QVERIFY(page->airButton()->isChecked());
        QVERIFY(!page->nitrogenButton()->isChecked());
        QVERIFY(!page->airButton()->isEnabled());
        QCOMPARE(page->m_nZoneCount, 4);
        QCOMPARE(page->m_nEditCount, 4);
        QStringList tops, bottoms;
        for (int k = 0; k < 4; ++k) {
            tops << page->m_pTopEdit[std::size_t(k)]->text();
            bottoms << page->m_pBottomEdit[std::size_t(k)]->text();
            QVERIFY(!page->m_pTopEdit[std::size_t(k)]->isEnabled());
        }
        QCOMPARE(tops, (QStringList{"100", "110", "120", "130"}));
        QCOMPARE(bottoms, tops);
    }

    void sketchAndEdits()
    {
        // Geometry of the drawn oven for five zones, checked against fixed coordinates.
        const importpage::OvenSketch s = importpage::ovenSketch(5);
        QCOMPARE(s.body, QRect(QPoint(295, 160), QPoint(504, 209)));
        QCOMPARE(s.base, QRect(QPoint(323, 209), QPoint(476, 226)));
        QCOMPARE(s.roof, QPolygon({QPoint(323, 160), QPoint(340, 140), QPoint(459, 140), QPoint(477, 160)}));
        QCOMPARE(s.lamp, QRect(490, 110, 8, 50));
        QCOMPARE(importpage::ovenSketch(0).lamp.topLeft(), QPoint(390, 110)); // a = -40

        // Five zones and a fifth set-point row, so the fifth pair of edits exists and shows 140
        // and 145.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE OvenModels SET \"Number Zones\" = 5")));
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO RecipeSettings VALUES (1, 5, 140, 145)")));
        CDataImport *page = open();
        QCOMPARE(page->m_nEditCount, 5);
        // First and fifth top edits sit at x 303 and 463, 160 apart over four steps, so 40 per
        // zone; the bottom row follows the top row at y 185.
        QCOMPARE(page->m_pTopEdit[0]->geometry(), QRect(QPoint(303, 165), QPoint(337, 184)));
        QCOMPARE(page->m_pTopEdit[4]->geometry(), QRect(QPoint(463, 165), QPoint(497, 184)));
        QCOMPARE(page->m_pBottomEdit[4]->geometry(), QRect(QPoint(463, 185), QPoint(497, 204)));
        QCOMPARE(page->m_pTopEdit[4]->objectName(), QStringLiteral("zone964"));
        QCOMPARE(page->m_pBottomEdit[0]->objectName(), QStringLiteral("zone980"));
        QCOMPARE(page->m_pBottomEdit[4]->text(), QStringLiteral("145"));
        QCOMPARE(page->lampLabel()->geometry(), s.lamp);
    }

    void unusualRows()
    {
        // Zones stored 2 before 1, channels 1 and 3, an atmosphere of 2, a paste that is gone.
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM RecipeSettings")));
        // Zone 2 is inserted before zone 1; the first edits must still show zone 1's 200 and 201.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO RecipeSettings VALUES (1, 2, 210, 211), (1, 1, 200, 201)")));
        QVERIFY(m_db->exec(
            QStringLiteral("DELETE FROM ProductLoggerSettings WHERE Name NOT IN ('Channel 1', 'Channel 3')")));
        QVERIFY(m_db->exec(QStringLiteral("UPDATE ProductLoggerSettings SET Enabled = 0 WHERE Name = 'Channel 1'")));
        QVERIFY(m_db->exec(QStringLiteral("UPDATE Recipe SET \"AIR Or N2\" = 2, PasteID = 99")));
        CDataImport *page = open();
        QCOMPARE(page->m_pTopEdit[0]->text(), QStringLiteral("200"));
        QCOMPARE(page->m_pBottomEdit[0]->text(), QStringLiteral("201"));
        QCOMPARE(page->m_pTopEdit[1]->text(), QString());
        // Only Channel 1 is listed although Channel 3 survives the delete, and its Enabled of 0
        // shows as unchecked.
        QCOMPARE(page->channelList()->topLevelItemCount(), 1);
        QCOMPARE(page->channelList()->topLevelItem(0)->text(0), QStringLiteral("Channel 1"));
        QCOMPARE(page->channelList()->topLevelItem(0)->checkState(0), Qt::Unchecked);
        // An atmosphere value of 2 checks neither radio button, and the missing paste 99 shows as
        // "-".
        QVERIFY(!page->airButton()->isChecked());
        QVERIFY(!page->nitrogenButton()->isChecked());
        QCOMPARE(page->solderLabel()->text(), QStringLiteral("-"));
    }

    void productPicture()
    {
        // The starter pictures land in the database directory, which is also the working
        // directory.
        QVERIFY(testsupport::copyStarterPictures(m_db->dir()));
        CDataImport *page = open();
        QVERIFY(!page->m_picProduct.IsEmpty()); // Blank1.jpg for a product without a picture

        // With the blank picture gone, showing the product again leaves no picture and records no
        // message.
        QFile::remove(QStringLiteral("Blank1.jpg"));
        {
            // The read step lives only around ShowProduct and ends before the checks.
            const db::ReadStep step(page); // as a choice of the product reads it
            page->ShowProduct();
        }
        QVERIFY(page->m_picProduct.IsEmpty());
        QCOMPARE(m_rec->texts(), QStringList());
    }

    // The empty-table warning comes once at opening; two repaints and an event pass must not
    // repeat it.
    void emptyChannelTableWarnsOnceNotOnRepaint()
    {
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ProductLoggerSettings")));
        CDataImport *page = open();
        QCOMPARE(m_rec->texts().count(QStringLiteral("表内数据为空")), 1);
        page->repaint();
        page->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(m_rec->texts().count(QStringLiteral("表内数据为空")), 1);
    }

    void rememberedSelectionIsExact()
    {
        // "A" is remembered; "AB" sorts after it and must not be taken for it.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE Recipe SET \"Recipe Name\" = 'AB'")));
        QVERIFY(
            m_db->exec(QStringLiteral("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed, \"AIR Or N2\") "
                                      "VALUES ('A', 1, 1, 100.0, 1)")));
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Products (ProductName, Picture) VALUES ('a', '')")));
        // Recipe 2 is the 'A' just inserted and product 1 is the seeded "Product".
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SystemSettings SET \"Last RecipeID\" = 2, \"Last ProductID\" = 1")));
        CDataImport *page = open();
        QCOMPARE(page->recipeCombo()->currentText(), QStringLiteral("A"));
        QCOMPARE(page->productCombo()->currentText(), QStringLiteral("Product"));
        // The remembered recipe's own row decides the atmosphere: 'A' was stored with 1, which
        // checks nitrogen, unlike the seeded recipe.
        QVERIFY(page->nitrogenButton()->isChecked());

        // A remembered recipe that is gone selects nothing.
        m_page.reset();
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SystemSettings SET \"Last RecipeID\" = 77")));
        page = open();
        // Recipe 77 does not exist, so no entry is current.
        QCOMPARE(page->recipeCombo()->currentIndex(), -1);
    }

    // A recipe and a product whose stored names are not UTF-8, or read as
    // another's: chosen, each shows what it implies, and the page remembers
    // and uploads with their own keys; the remembered ones are chosen again.
    void alikeNames_data() { testsupport::addAlikeNameRows(); }

    // Each pair is told apart by what it implies: the chosen recipe has belt speed 77 and value 1,
    // the other 99 and 0; the chosen product has two channels with Channel 1 enabled (-1), the
    // other one disabled channel. So 77, nitrogen, two channels and a check prove the chosen key
    // was read.
    void alikeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, otherFirst);
        bool planted = true;
        const QString recipe =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                // planted accumulates with &&, so after the first failed insert later inserts are
                // skipped and the check at 571 fails.
                planted =
                    planted
                    && m_db->exec("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed, \"AIR Or N2\") "
                                  "VALUES ("
                                  + nameSql + (chosen ? ", 1, 1, 77, 1)" : ", 1, 1, 99, 0)"));
                return sql("SELECT max(RecipeID) FROM Recipe").toString();
            });
        const QString product =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                planted =
                    planted && m_db->exec("INSERT INTO Products (ProductName, Picture) VALUES (" + nameSql + ", '')");
                const QString key = sql("SELECT max(ProductID) FROM Products").toString();
                planted = planted
                          && m_db->exec(
                              "INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled) VALUES (" + key
                              + (chosen ? ", 'Channel 1', -1), (" + key + ", 'Channel 2', 0)" : ", 'Channel 1', 0)"));
                return key;
            });
        QVERIFY(planted);
        CDataImport *page = open();
        QVERIFY(testsupport::chooseKey(page->recipeCombo(), recipe));
        QCOMPARE(page->beltSpeedLabel()->text(), QStringLiteral("链速:   77厘米/分钟"));
        QVERIFY(page->nitrogenButton()->isChecked());
        QVERIFY(testsupport::chooseKey(page->productCombo(), product));
        QCOMPARE(page->channelList()->topLevelItemCount(), 2);
        QCOMPARE(page->channelList()->topLevelItem(0)->checkState(0), Qt::Checked);

        bool listOpened = false;
        QTimer::singleShot(0, this, [&] {
            if (auto *list = qobject_cast<CDataImport_ProfileList *>(QApplication::activeModalWidget())) {
                listOpened = true;
                QCOMPARE(list->m_strRecipeID, recipe);
                QCOMPARE(list->m_strProductID, product);
                list->reject();
            }
        });
        page->uploadButton()->click();
        QVERIFY(listOpened);
        // The run list records its own port message; cleared so only later messages are checked.
        m_rec->clear(); // the run list's own word on the port
        page->mainPageButton()->click();
        // Both keys are read in one query as "recipe,product", e.g. "3,4".
        QCOMPARE(
            sql(QStringLiteral("SELECT \"Last RecipeID\" || ',' || \"Last ProductID\" FROM SystemSettings")).toString(),
            recipe + u',' + product);

        // The reopened page finds its selections by key, so an alike name cannot be taken instead.
        page = open();
        QCOMPARE(page->recipeCombo()->currentData().toString(), recipe);
        QCOMPARE(page->productCombo()->currentData().toString(), product);
        QCOMPARE(page->beltSpeedLabel()->text(), QStringLiteral("链速:   77厘米/分钟"));
        QCOMPARE(m_rec->texts(), QStringList());
    }

    // Zeta becomes ProductID 2. Escape closes without storing, leaving 1; the main-page button
    // accepts and stores 2 while the recipe stays 1.
    void mainPageStoresEscDoesNot()
    {
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Products (ProductName, Picture) VALUES ('Zeta', '')")));
        CDataImport *page = open();
        page->productCombo()->setCurrentIndex(page->productCombo()->findText(QStringLiteral("Zeta")));
        QTest::keyClick(page, Qt::Key_Escape);
        QCOMPARE(sql(QStringLiteral("SELECT \"Last ProductID\" FROM SystemSettings")).toInt(), 1);

        page = open();
        page->productCombo()->setCurrentIndex(page->productCombo()->findText(QStringLiteral("Zeta")));
        page->mainPageButton()->click();
        QCOMPARE(page->result(), int(QDialog::Accepted));
        QCOMPARE(sql(QStringLiteral("SELECT \"Last ProductID\" FROM SystemSettings")).toInt(), 2);
        QCOMPARE(sql(QStringLiteral("SELECT \"Last RecipeID\" FROM SystemSettings")).toInt(), 1);
    }

    void uploadNeedsRecipeAndProduct()
    {
        // Recipe 77 is missing, so the page opens with no recipe chosen.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SystemSettings SET \"Last RecipeID\" = 77")));
        CDataImport *page = open();
        // Messages from opening are dropped so only the upload's message is compared.
        m_rec->clear();
        bool listOpened = false;
        QTimer::singleShot(0, this, [&] {
            if (auto *list = qobject_cast<CDataImport_ProfileList *>(QApplication::activeModalWidget())) {
                listOpened = true;
                list->reject();
            }
        });
        page->uploadButton()->click();
        // Lets the zero timer run even though no modal loop started, so a false listOpened really
        // means no list.
        QCoreApplication::processEvents();
        QVERIFY(!listOpened);
        QCOMPARE(m_rec->texts(), QStringList{"请先选择工艺和产品"});
    }

    // Another program holds the file while the operator leaves the page or
    // asks for the logger's runs; it lets go before the message is
    // answered. A key that could not be read is no missing choice and is
    // never stored as 0: one message, nothing written, no run list.
    void heldFileStoresNoChoice_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<QString>("message");
        QTest::newRow("main page") << false
                                   << db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"));
        QTest::newRow("upload") << true
                                << QStringLiteral(
                                       "数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked");
    }

    void heldFileStoresNoChoice()
    {
        QFETCH(bool, upload);
        QFETCH(QString, message);
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Products (ProductName, Picture) VALUES ('Zeta', '')")));
        // The page's writes wait only 200 ms on a lock instead of the connection's default.
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        CDataImport *page = open();
        page->productCombo()->setCurrentIndex(page->productCombo()->findText(QStringLiteral("Zeta")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // The peer holds an exclusive lock, so the page's read or write of the choice fails as
        // locked.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        testsupport::LetGoRecorder boxes;
        // The peer commits when the first message box appears, so the lock is gone before the
        // message is answered.
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        bool listOpened = false;
        QTimer::singleShot(0, this, [&] {
            if (auto *list = qobject_cast<CDataImport_ProfileList *>(QApplication::activeModalWidget())) {
                listOpened = true;
                list->reject();
            }
        });
        (upload ? page->uploadButton() : page->mainPageButton())->click();
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts(), QStringList{message});
        QVERIFY(!listOpened);
        QVERIFY(page->isVisible());
        // Neither path stored anything: the seeded keys 1|1 remain.
        QCOMPARE(
            sql(QStringLiteral("SELECT \"Last RecipeID\" || '|' || \"Last ProductID\" FROM SystemSettings")).toString(),
            QStringLiteral("1|1"));
        if (upload)
            return;
        // With the lock released, pressing the main-page button again stores Zeta's key 2 and
        // accepts.
        page->mainPageButton()->click();
        QCOMPARE(page->result(), int(QDialog::Accepted));
        QCOMPARE(sql(QStringLiteral("SELECT \"Last ProductID\" FROM SystemSettings")).toInt(), 2);
    }
};

QTEST_MAIN(TestDataImport)
#include "tst_dataimport.moc"
