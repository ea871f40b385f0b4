// The oven page and its maker and model dialogs on a seeded database,
// offscreen: what the page shows, the length-edit mode, the deletions and
// the dialog flows, with their message boxes. The seed holds maker "Maker"
// with model "Model" (4 zones of 50).

#include "catalogue/Machine.h"
#include "catalogue/MachineMaker.h"
#include "catalogue/MachineModel.h"
#include "catalogue/core/OvenGlobals.h"
#include "catalogue/core/OvenSketch.h"
#include "controls/ControlId.h"
#include "shell/ToolTipDelay.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Wording.h"
#include "support/AlikeNames.h"
#include "support/Database.h"
#include "support/DigitsHint.h"
#include "support/Pages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

using testsupport::items;

// Message expected when a delete would remove the only maker or the only model left. It shows in
// place of the question, and nothing is deleted.
const QString kLastRow = QStringLiteral("不能删除最后一组数据!");
// Question asked before a maker or a model is deleted. The recorder answers it from the queue in
// m_rec->answers.
const QString kQuestion = QStringLiteral("      确定删除输入值?\n所有相关曲线数据亦同步删除!!!");
// Message expected when a read meets the file while another connection holds it. The database's
// own error text follows after a newline.
const QString kReadRefused = QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked");

} // namespace

// Each test gets a freshly seeded database, a message recorder and, when it needs one, a shown
// page. Dialogs run through setDialogRunner or are driven directly.
class TestMachine : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    // Catches message boxes instead of showing them. It records their texts and captions and
    // answers them from a queue.
    std::unique_ptr<msg::Recorder> m_rec;
    // Owned here so that cleanup can destroy the page before the database it reads.
    std::unique_ptr<CMachine> m_page;

    // Replaces any page that is already open with a new one and shows it. Tests read m_rec
    // straight after this, so they see whatever messages the page gives as it opens.
    CMachine *open()
    {
        m_page = std::make_unique<CMachine>();
        m_page->show();
        return m_page.get();
    }
    // The first value of a query, as text.
    QString sql(const QString &q) const { return m_db->scalar(q).toString(); }
    QString zones() const
    {
        // All zone rows in rowid order as "oven,number,length" joined by ';'. For example, lengths
        // saved as 100 to 130 read "1,1,100;1,2,110;1,3,120;1,4,130".
        return sql("SELECT group_concat(OvenID || ',' || Number || ',' || Length, ';') "
                   "FROM (SELECT * FROM OvenZones ORDER BY rowid)");
    }
    // The texts of the page's zone edits, in zone order.
    QStringList edits() const
    {
        QStringList l;
        for (int j = 0; j < m_page->zoneEditCount(); ++j)
            l << m_page->zoneEdit(j)->text();
        return l;
    }
    // True as soon as one zone edit takes input, which the page allows only in the length-edit
    // mode.
    bool anyEditEnabled() const
    {
        for (int j = 0; j < m_page->zoneEditCount(); ++j)
            if (m_page->zoneEdit(j)->isEnabled())
                return true;
        return false;
    }
    // The page's normal state. The edit-lengths button shows, save and cancel are hidden, the
    // maker list can be used, and no zone edit takes input. The length-edit mode flips each of
    // these.
    bool viewMode() const
    {
        return !m_page->editLengthsButton()->isHidden() && m_page->saveLengthsButton()->isHidden()
               && m_page->cancelLengthsButton()->isHidden() && m_page->makerCombo()->isEnabled() && !anyEditEnabled();
    }
    // Sets the first texts.size() zone edits by position, without saving anything.
    void setEdits(const QStringList &texts)
    {
        for (int j = 0; j < texts.size(); ++j)
            m_page->zoneEdit(j)->setText(texts.at(j));
    }

private slots:
    // Resets the global cancel flag so that a cancelled dialog in an earlier test cannot pass a
    // later test's check.
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
        g_bMakerDlgCancelled = false;
    }

    // Tears down in the reverse order of creation: the page first, then the recorder, then the
    // database.
    void cleanup()
    {
        m_page.reset();
        m_rec.reset();
        m_db.reset();
    }

    // Checks what the page shows from the seed as it opens: lists, title, units, zone edits and
    // their layout, tips.
    void opening()
    {
        // Zones 1 to 4 get lengths 50, 60, 70 and 80, so each edit shows a different number.
        QVERIFY(m_db->exec("UPDATE OvenZones SET Length = 40 + 10 * Number"));
        CMachine *page = open();
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(page->pageTitle(), QStringLiteral(" 设备数据库"));
        QCOMPARE(items(page->makerCombo()), QStringList{"Maker"});
        QCOMPARE(items(page->modelCombo()), QStringList{"Model"});
        QCOMPARE(page->zoneCountEdit()->text(), QStringLiteral("4"));
        QCOMPARE(page->titleStatic()->text(), QStringLiteral("Maker   Model"));
        QCOMPARE(page->speedUnitStatic()->text(), QStringLiteral("链速: 厘米/分钟"));
        QCOMPARE(page->lengthUnitStatic()->text(), QStringLiteral("长度: 厘米"));
        QCOMPARE(edits(), QStringList({"50", "60", "70", "80"}));
        // g_strZoneLength holds the shown lengths for use elsewhere. Index 3 is zone 4; index 4
        // lies past the four zones and stays empty.
        QCOMPARE(g_strZoneLength[3], QStringLiteral("80"));
        QCOMPARE(g_strZoneLength[4], QString());
        for (int j = 0; j < 4; ++j) {
            // The zone edits take control ids 900, 901 and so on, and sit where zoneEditRect
            // places them for four zones.
            QCOMPARE(controlid::of(page->zoneEdit(j)), 900 + j);
            QCOMPARE(page->zoneEdit(j)->geometry(), catalogue::zoneEditRect(4, j));
        }
        // With four zones the tower sits at this fixed rectangle.
        QCOMPARE(page->towerStatic()->geometry(), QRect(470, 300, 8, 50));
        QVERIFY(viewMode());

        // The tips expected for the six picture buttons, in button order.
        const QStringList tips{"新增", "修改", "删除", "新增", "编辑", "删除"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(page->tips()->textFor(page->pictureButton(i)), tips.at(i));
        QCOMPARE(page->tips()->textFor(page->returnButton()), QStringLiteral("Return"));
        // Tips show after a 250 ms delay.
        QCOMPARE(page->tips()->delay(), 250);
    }

    // Walks through the length-edit mode: enter, cancel, enter again, save.
    void lengthEditMode()
    {
        CMachine *page = open();
        const QString before = zones();
        // Entering the mode hides the edit button, shows save and cancel, locks both lists and
        // enables the zone edits.
        page->OnEditLengths();
        QVERIFY(page->editLengthsButton()->isHidden());
        QVERIFY(!page->saveLengthsButton()->isHidden() && !page->cancelLengthsButton()->isHidden());
        QVERIFY(!page->makerCombo()->isEnabled() && !page->modelCombo()->isEnabled());
        QVERIFY(page->zoneEdit(3)->isEnabled());

        // Cancel writes nothing; the typed texts stay.
        setEdits({"1", "2", "3", "4"});
        // Cancel leaves the database as it was and does not reload the edits, so the typed texts
        // stay visible.
        page->OnCancelLengths();
        QVERIFY(viewMode());
        QCOMPARE(zones(), before);
        QCOMPARE(edits(), QStringList({"1", "2", "3", "4"}));

        page->OnEditLengths();
        // A refused point is said beside the field (the typed text is 125).
        page->zoneEdit(0)->clear();
        // The point is refused as it is typed, so "12.5" becomes "125" and the hint below is shown
        // beside the field.
        QTest::keyClicks(page->zoneEdit(0), "12.5");
        QCOMPARE(page->zoneEdit(0)->text(), QStringLiteral("125"));
        QCOMPARE(testsupport::digitsHint(page->zoneEdit(0)), QStringLiteral("只能输入数字"));
        // Leading zeros and an empty field are accepted. The page stores them as 110 and 0, as the
        // trace below shows.
        setEdits({"100", "0110", "", "130"});
        page->OnSaveLengths();
        QVERIFY(viewMode());
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(zones(), QStringLiteral("1,1,100;1,2,110;1,3,0;1,4,130"));
        // What is shown and handed on is what was stored.
        QCOMPARE(edits(), QStringList({"100", "110", "0", "130"}));
        QCOMPARE(g_strZoneLength[1], QStringLiteral("110"));
    }

    // Whether the whole text shows in the box: the first and the last of its
    // positions lie inside the box as the edit has laid it out.
    static bool shownWhole(QLineEdit *e)
    {
        // Moves the cursor to the end so the edit scrolls to show the end. Then the leftmost point
        // must map to position 0 and the rightmost point to the last position, which fails if any
        // part is scrolled or clipped out. The 3 px keep the probes inside the frame.
        e->setCursorPosition(e->text().size());
        const int y = e->height() / 2;
        return e->cursorPositionAt(QPoint(3, y)) == 0
               && e->cursorPositionAt(QPoint(e->width() - 3, y)) == e->text().size();
    }

    // Each row stores a length in zone 1 and later types another into zone 2, each with more
    // digits than the row before, except the last.
    void zoneLengthShownWhole_data()
    {
        QTest::addColumn<QString>("stored"); // zone 1's Length
        QTest::addColumn<QString>("typed");  // then typed into zone 2 in the length-edit mode
        QTest::newRow("five digits") << "99999"
                                     << "88888";
        // 2147483647 is the largest 32-bit int.
        QTest::newRow("largest length") << "2147483647"
                                        << "1234567890";
        // Eleven digits, more than a 32-bit int can hold.
        QTest::newRow("too long to store") << "99999999999"
                                           << "12345678901";
        // Three digits fit at the normal font, so this row checks that nothing changes needlessly.
        QTest::newRow("three digits") << "120"
                                      << "130";
    }

    // A zone length of any length shows whole in its box, as stored or as
    // typed, and the box takes back its font once its text fits.
    void zoneLengthShownWhole()
    {
        // Stores the length, opens the page, and checks the stored text and then the typed text
        // for fit.
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QVERIFY(m_db->exec("UPDATE OvenZones SET Length = " + stored + " WHERE Number = 1"));
        CMachine *page = open();
        // Zone 4 keeps its short seeded text, so its font serves as the normal font to return to.
        const QFont font = page->zoneEdit(3)->font();
        QCOMPARE(page->zoneEdit(0)->text(), stored);
        QVERIFY(shownWhole(page->zoneEdit(0)));
        page->OnEditLengths();
        page->zoneEdit(1)->clear();
        QTest::keyClicks(page->zoneEdit(1), typed);
        QCOMPARE(page->zoneEdit(1)->text(), typed);
        QVERIFY(shownWhole(page->zoneEdit(1)));
        // Once the long text is replaced by one digit, the edit must be back at the normal font.
        page->zoneEdit(1)->clear();
        QTest::keyClicks(page->zoneEdit(1), "7");
        QCOMPARE(page->zoneEdit(1)->font(), font);
    }

    // Each row is a third zone length that the save must refuse.
    void refusedLength_data()
    {
        QTest::addColumn<QString>("third");
        QTest::newRow("letter") << "1a";
        QTest::newRow("not whole") << "12.5";
        QTest::newRow("lone point") << ".";
    }

    void refusedLength()
    {
        QFETCH(QString, third);
        // Five zones, so the refused entry sits between good ones: accepted entries on both sides
        // of it must not be written either.
        QVERIFY(m_db->exec("UPDATE OvenModels SET \"Number Zones\" = 5"));
        QVERIFY(m_db->exec("INSERT INTO OvenZones VALUES (1, 5, 50)"));
        CMachine *page = open();
        QCOMPARE(page->zoneEditCount(), 5);
        const QString before = zones();
        page->OnEditLengths();
        setEdits({"100", "110", third, "130", "140"});
        page->OnSaveLengths();
        // One message, which names zone 3: the third edit, counted from 1.
        QCOMPARE(m_rec->texts(), QStringList{"3   非法字符"});
        // Nothing is written, the global keeps the stored 50, and the page returns to view mode.
        QCOMPARE(zones(), before);
        QCOMPARE(g_strZoneLength[0], QStringLiteral("50"));
        QVERIFY(viewMode());
    }

    // Two models of one name: each entry shows its own oven.
    void sameNameShownByKey()
    {
        // Two models share the name "X" and differ by key (5 and 9) and by zone count (4 and 6).
        // Only the key tells them apart.
        QVERIFY(m_db->exec("DELETE FROM OvenModels"));
        QVERIFY(m_db->exec("INSERT INTO OvenModels (OvenID, ManufacturerID, Model, \"Number Zones\") VALUES "
                           "(5, 1, 'X', 4), (9, 1, 'X', 6)"));
        QVERIFY(m_db->exec("INSERT INTO OvenZones VALUES (9,1,91),(9,2,92),(9,3,93),(9,4,94),(9,5,95),(9,6,96)"));
        CMachine *page = open();
        QCOMPARE(items(page->modelCombo()), QStringList({"X", "X"}));
        // chooseKey picks the list entry whose data is that key.
        QVERIFY(testsupport::chooseKey(page->modelCombo(), "9"));
        QCOMPARE(page->m_strOvenID, QStringLiteral("9"));
        QCOMPARE(edits(), QStringList({"91", "92", "93", "94", "95", "96"}));
        // The sketch follows the chosen oven's zone count.
        QCOMPARE(page->sketchZones(), 6);
        QVERIFY(testsupport::chooseKey(page->modelCombo(), "5"));
        QCOMPARE(page->m_strOvenID, QStringLiteral("5"));
        QCOMPARE(page->sketchZones(), 4);
    }

    // With every zone row gone, the page opens with no zone edits while the model still says 4
    // zones.
    void noZoneRows()
    {
        // With OvenZones empty no edit is made, and the length buttons act
        // on the edits that exist.
        QVERIFY(m_db->exec("DELETE FROM OvenZones"));
        CMachine *page = open();
        // A single message, the empty-table text, given once as the page opens.
        QCOMPARE(m_rec->texts(), QStringList{"表内数据为空"});
        QCOMPARE(page->zoneEditCount(), 0);
        QCOMPARE(page->zoneCountEdit()->text(), QStringLiteral("4"));
        page->OnEditLengths();
        // Entering and saving with no edits leaves no error and no stray edits.
        page->OnSaveLengths();
        {
            // The ReadStep lives only for this block and wraps LoadOven as a choice in the lists
            // would.
            const db::ReadStep step(page); // as a choice in the lists reads it
            page->LoadOven();
        }
        QCOMPARE(page->zoneEditCount(), 0);
        QVERIFY(viewMode());
    }

    // second adds a model "A" before the page opens; answer is the reply to the question; texts
    // are the messages expected; left lists the models that remain, sorted.
    void deleteModel_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("left");
        // One model only: the last-row message is shown, no question is asked, and the queued
        // answer goes unused.
        QTest::newRow("last model") << false << int(msg::Answer::Yes) << QStringList{kLastRow} << QStringList{"Model"};
        // Answering No keeps both models.
        QTest::newRow("No") << true << int(msg::Answer::No) << QStringList{kQuestion} << QStringList{"A", "Model"};
        QTest::newRow("Yes") << true << int(msg::Answer::Yes) << QStringList{kQuestion} << QStringList{"Model"};
    }

    void deleteModel()
    {
        QFETCH(bool, second);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, left);
        // "A" sorts before "Model", so it is the model chosen when the page opens.
        if (second)
            QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, 'A', 3)"));
        CMachine *page = open();
        QCOMPARE(page->modelCombo()->currentText(), second ? QStringLiteral("A") : QStringLiteral("Model"));
        // Queues the reply that the recorder gives to the question.
        m_rec->answers = {msg::Answer(answer)};
        page->OnDeleteModel();
        QCOMPARE(m_rec->texts(), texts);
        // Only the question has a caption worth checking.
        if (second)
            QCOMPARE(m_rec->boxes.first().caption, QStringLiteral("警告"));
        QCOMPARE(items(page->modelCombo()), left);
        // The database must hold exactly the models that the list shows.
        QCOMPARE(sql("SELECT group_concat(Model) FROM (SELECT Model FROM OvenModels ORDER BY Model)"), left.join(","));
        // The first model is shown afterwards.
        QCOMPARE(page->m_strModel, left.first());
        // The model shown afterwards has its own zone count: 3 for "A", 4 for "Model".
        QCOMPARE(page->zoneEditCount(), left.first() == "A" ? 3 : 4);
    }

    // The only maker cannot be deleted. A second maker can, and the page then shows the maker that
    // is left.
    void deleteMaker()
    {
        CMachine *page = open();
        // One maker only: the last-row message is shown and the table still holds one maker.
        page->OnDeleteMaker();
        QCOMPARE(m_rec->texts(), QStringList{kLastRow});
        QCOMPARE(sql("SELECT count(*) FROM OvenManufacturers"), QStringLiteral("1"));

        QVERIFY(m_db->exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('B')"));
        {
            const db::ReadStep step(page);
            // Reloads the maker list inside a read step so that "B" appears.
            page->FillMakerList();
        }
        // Choosing the entry by index does not fire the handler, so OnSelchangeMaker is called by
        // hand.
        page->makerCombo()->setCurrentIndex(0); // "B" sorts first
        page->OnSelchangeMaker();
        // Drops the earlier message so that only this delete's messages are compared.
        m_rec->clear();
        m_rec->answers = {msg::Answer::Yes};
        page->OnDeleteMaker();
        QCOMPARE(m_rec->texts(), QStringList{kQuestion});
        QCOMPARE(items(page->makerCombo()), QStringList{"Maker"});
        // After "B" is gone, "Maker" is shown with its four zones.
        QCOMPARE(page->zoneEditCount(), 4);
    }

    // The page opens while another program holds the file: its reads are
    // one step, told once in the program's words after one wait only; with
    // nothing chosen no delete is asked, and the page opened again once the
    // file is free reads it.
    void openingAgainstAHeldFile()
    {
        // The file opened again with its waits counted.
        m_db.reset();
        // Counts the waits the database is asked for. It is cleared just before the page opens, so
        // only the page's own reads count.
        testsupport::LockWaits waits;
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        // With a 2500 ms busy timeout, a single wait shows up as exactly 2500.
        const int timeout = 2500;
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout)));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // The peer holds an exclusive lock, so every read by the page is refused.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        waits.clear();
        CMachine *page = open();
        // A single full wait: the opening's reads form one step, which gives up after its first
        // refusal instead of waiting once per read.
        QCOMPARE(waits.asked(), qint64(timeout));
        QCOMPARE(m_rec->texts(), QStringList{kReadRefused});
        // Both lists stay empty; nothing from before the lock is shown.
        QCOMPARE(items(page->makerCombo()), QStringList());
        QCOMPARE(items(page->modelCombo()), QStringList());
        m_rec->clear();
        // With nothing chosen, neither delete asks a question or shows a message.
        page->OnDeleteMaker();
        page->OnDeleteModel();
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        // Once the lock is released, a page opened again reads everything without a message.
        m_page.reset();
        page = open();
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(items(page->makerCombo()), QStringList{"Maker"});
        QCOMPARE(items(page->modelCombo()), QStringList{"Model"});
        // Destroys the page before the database, as cleanup would, since this test replaced both.
        m_page.reset();
        m_db.reset();
    }

    // The delete's first read (the maker's key) finds the file held: one
    // box, that nothing was deleted and why, the lists and the choice as
    // they were; once the file is free the same row is deleted.
    void deleteReadAgainstAHeldFile_data()
    {
        // Runs the held-file delete once for a maker and once for a model.
        QTest::addColumn<bool>("maker");
        QTest::newRow("maker") << true;
        QTest::newRow("model") << false;
    }

    void deleteReadAgainstAHeldFile()
    {
        QFETCH(bool, maker);
        // A second maker and a second model, so neither delete meets the last-row rule.
        QVERIFY(m_db->exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('B')"));
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, 'A', 3)"));
        CMachine *page = open();
        // Index 0 is "B", which sorts first. Index 1 is "Maker", whose chosen model is "A".
        page->makerCombo()->setCurrentIndex(maker ? 0 : 1);
        page->OnSelchangeMaker();
        const QStringList makers = items(page->makerCombo()), models = items(page->modelCombo());
        const QString chosen = maker ? page->makerCombo()->currentText() : page->modelCombo()->currentText();
        // A short timeout keeps each refused read quick.
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        m_rec->clear();
        maker ? page->OnDeleteMaker() : page->OnDeleteModel();
        // The read-refused sentence for a delete, followed by the database's text, shown once.
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("数据库读取出错(可能被其他程序占用),没有删除。\n"
                                                            "database is locked")});
        // The lists and the entry chosen stay exactly as they were before the delete.
        QCOMPARE(items(page->makerCombo()), makers);
        QCOMPARE(items(page->modelCombo()), models);
        QCOMPARE(maker ? page->makerCombo()->currentText() : page->modelCombo()->currentText(), chosen);
        // Releases the lock, so the next attempt can read.
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));

        // The same delete, tried again with the file free, asks its question and removes the
        // chosen row.
        m_rec->clear();
        m_rec->answers = {msg::Answer::Yes};
        maker ? page->OnDeleteMaker() : page->OnDeleteModel();
        QCOMPARE(m_rec->texts(), QStringList{kQuestion});
        const QString left = maker ? sql("SELECT group_concat(ManufacturerName) FROM OvenManufacturers")
                                   : sql("SELECT group_concat(Model) FROM OvenModels");
        QVERIFY2(!left.split(u',').contains(chosen), qPrintable(left));
    }

    // Another program takes the file while the operator is asked to delete
    // a maker or a model: one box (the sentence of the held lock and the
    // database's text), nothing removed, the lists as they were, and no
    // read after it; once the lock is gone the delete lands.
    void deleteAgainstAHeldFile_data()
    {
        // Runs the lock-at-question case once for a maker and once for a model.
        QTest::addColumn<bool>("maker");
        QTest::newRow("maker") << true;
        QTest::newRow("model") << false;
    }

    void deleteAgainstAHeldFile()
    {
        QFETCH(bool, maker);
        QVERIFY(m_db->exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('B')"));
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, 'A', 3)"));
        // The rows the delete would change, read back as one text to compare before and after.
        const QString rows = maker ? QStringLiteral("SELECT group_concat(ManufacturerName) FROM OvenManufacturers")
                                   : QStringLiteral("SELECT group_concat(Model) FROM OvenModels");
        const QString before = sql(rows);
        CMachine *page = open();
        // "B" sorts first; its models are none, Maker's "A" and "Model".
        page->makerCombo()->setCurrentIndex(maker ? 0 : 1);
        page->OnSelchangeMaker();
        const QStringList makers = items(page->makerCombo()), models = items(page->modelCombo());
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // The peer takes the file while the question is showing, so the read before the question
        // succeeds and the write after it is refused.
        testsupport::LockAtQuestion boxes;
        boxes.peer = &peer;
        boxes.answers = {msg::Answer::Yes};
        maker ? page->OnDeleteMaker() : page->OnDeleteModel();
        // Two boxes: the question, then the write-refused sentence with the database's text.
        QCOMPARE(boxes.texts(), (QStringList{kQuestion, QStringLiteral("数据库写入出错(可能被其他程序占用),没有删除。\n"
                                                                       "database is locked")}));
        QCOMPARE(items(page->makerCombo()), makers);
        QCOMPARE(items(page->modelCombo()), models);
        // Even after the lock is released, nothing was removed.
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(sql(rows), before);

        // A second try with the file free asks once and deletes. Only the seeded row remains.
        boxes.clear();
        boxes.answers = {msg::Answer::Yes};
        maker ? page->OnDeleteMaker() : page->OnDeleteModel();
        QCOMPARE(boxes.texts(), QStringList{kQuestion});
        QCOMPARE(sql(rows), maker ? QStringLiteral("Maker") : QStringLiteral("Model"));
    }

    // The runner replaces the dialog's own loop. Mode 1 is the add, which types "M"; the rename
    // types "Acme".
    void addAndRenameMaker()
    {
        CMachine *page = open();
        page->setDialogRunner([](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineMaker &>(d);
            dlg.show();
            dlg.nameEdit()->setText(dlg.m_nMode == 1 ? "M" : "Acme");
            dlg.saveButton()->click();
        });
        page->OnAddMaker();
        // "M" sorts before "Maker" and becomes the choice.
        QCOMPARE(items(page->makerCombo()), QStringList({"M", "Maker"}));
        QCOMPARE(page->makerCombo()->currentText(), QStringLiteral("M"));
        // A new maker comes with a default model named "<maker>-New" with four zones, each of
        // length 0.
        QCOMPARE(items(page->modelCombo()), QStringList{"M-New"});
        QCOMPARE(edits(), QStringList({"0", "0", "0", "0"}));

        page->OnRenameMaker();
        QCOMPARE(items(page->makerCombo()), QStringList({"Acme", "Maker"}));
        QCOMPARE(page->makerCombo()->currentText(), QStringLiteral("Acme"));
        // The title joins maker and model with three spaces.
        QCOMPARE(page->titleStatic()->text(), QStringLiteral("Acme   M-New"));

        // A cancelled dialog leaves the page as it was.
        page->setDialogRunner([](QDialog &d) {
            d.show();
            dynamic_cast<CMachineMaker &>(d).cancelButton()->click();
        });
        page->OnAddMaker();
        QVERIFY(g_bMakerDlgCancelled);
        QCOMPARE(items(page->makerCombo()), QStringList({"Acme", "Maker"}));
        QCOMPARE(m_rec->texts(), QStringList());
    }

    // A deleted maker's name can be used again: its old default model stays
    // beside the new one, and each maker shows only its own.
    void addDeleteAddMaker()
    {
        // Adds "M", deletes it, then adds "M" again.
        CMachine *page = open();
        page->setDialogRunner([](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineMaker &>(d);
            dlg.show();
            dlg.nameEdit()->setText("M");
            dlg.saveButton()->click();
        });
        page->OnAddMaker();
        QCOMPARE(page->makerCombo()->currentText(), QStringLiteral("M"));
        m_rec->answers = {msg::Answer::Yes};
        // The delete is answered Yes; its question is the only message recorded in this test.
        page->OnDeleteMaker();
        QCOMPARE(items(page->makerCombo()), QStringList{"Maker"});

        // Adding "M" again succeeds even though a model "M-New" from the deleted maker is still
        // stored.
        page->OnAddMaker();
        QCOMPARE(m_rec->texts(), QStringList{kQuestion});
        QCOMPARE(items(page->makerCombo()), QStringList({"M", "Maker"}));
        QCOMPARE(items(page->modelCombo()), QStringList{"M-New"});
        QCOMPARE(edits(), QStringList({"0", "0", "0", "0"}));
        // The new key of "M". Of the two "M-New" rows, one carries the old key and one the new
        // key, in rowid order.
        const QString newKey = sql("SELECT ManufacturerID FROM OvenManufacturers WHERE ManufacturerName = 'M'");
        QCOMPARE(sql("SELECT group_concat(ManufacturerID = " + newKey + ") FROM OvenModels WHERE Model = 'M-New'"),
                 QStringLiteral("0,1"));
    }

    // Editing a model another window has deleted: the operator is told and the dialog closes.
    void editGoneModel()
    {
        // A model of maker 7, which is never shown. It must survive while "Model" is deleted
        // underneath the dialog.
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (7, 'Theirs', 4)"));
        CMachine *page = open();
        const QString before = zones();
        bool closed = false;
        page->setDialogRunner([&](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineModel &>(d);
            dlg.show();
            // Deletes the edited model while the dialog is open, as another window would.
            QVERIFY(m_db->exec("DELETE FROM OvenModels WHERE Model = 'Model'"));
            dlg.nameEdit()->setText("Renamed");
            dlg.saveButton()->click();
            // Whether the save closed the dialog, checked before the runner returns.
            closed = !dlg.isVisible();
        });
        page->OnEditModel();
        QVERIFY(closed);
        // One message, nothing is written to the zones, and only the other maker's model remains.
        QCOMPARE(m_rec->texts(), QStringList{"该型号已不存在,无法保存!"});
        QCOMPARE(zones(), before);
        QCOMPARE(sql("SELECT group_concat(Model) FROM OvenModels"), QStringLiteral("Theirs"));
    }

    // Drives the maker dialog directly: the add's checks, escape, and the rename's opening.
    void makerDialog()
    {
        QVERIFY(m_db->exec("UPDATE OvenManufacturers SET ManufacturerName = 'Acme'"));
        const QString before = sql("SELECT group_concat(ManufacturerName) FROM OvenManufacturers");
        CMachineMaker dlg;
        // Mode 1 is the add.
        dlg.m_nMode = 1;
        dlg.show();
        // Save starts disabled. After typing "x" and deleting it, the name is empty yet save is
        // enabled, so the empty-name message is reached.
        QVERIFY(!dlg.saveButton()->isEnabled());
        QTest::keyClicks(dlg.nameEdit(), "x");
        QTest::keyClick(dlg.nameEdit(), Qt::Key_Backspace);
        QVERIFY(dlg.saveButton()->isEnabled());
        // An empty name gives the first message, and the existing "Acme" gives the second; the
        // dialog stays open.
        dlg.saveButton()->click();
        QTest::keyClicks(dlg.nameEdit(), "Acme");
        dlg.saveButton()->click();
        QCOMPARE(m_rec->texts(), QStringList({"厂商信息不能为空!", "厂商名字已存在,请重新输入!"}));
        QVERIFY(dlg.isVisible());
        // Escape closes the dialog as a cancel and sets the global flag; no maker is written.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QVERIFY(g_bMakerDlgCancelled);
        QCOMPARE(sql("SELECT group_concat(ManufacturerName) FROM OvenManufacturers"), before);

        // In mode 2 the dialog reads the key of the maker named in m_strName as it shows, fills
        // the name in, and enables save at once.
        CMachineMaker rename;
        rename.m_nMode = 2;
        rename.m_strName = "Acme";
        rename.show();
        QVERIFY(rename.saveButton()->isEnabled());
        QCOMPARE(rename.m_strMakerID, QStringLiteral("1"));
        QCOMPARE(rename.nameEdit()->text(), QStringLiteral("Acme"));
    }

    // The rename dialog opens while another program holds the file, so the
    // maker's key cannot be read (told). OK once the file is free reads it
    // again and renames the maker; it never renames "no key".
    void makerRenameWithKeyUnreadAtOpening()
    {
        // Holds the file before the rename dialog shows, so its key read is refused.
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        CMachineMaker rename;
        rename.m_nMode = 2;
        rename.m_strName = "Maker";
        rename.show();
        // One read-refused message as the dialog opens.
        QCOMPARE(m_rec->texts(), QStringList{kReadRefused});
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        m_rec->clear();
        rename.nameEdit()->setText(QStringLiteral("Renamed"));
        // With the file free, save reads the key again and renames row 1 without any message.
        rename.saveButton()->click();
        QCOMPARE(rename.result(), int(QDialog::Accepted));
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(sql("SELECT ManufacturerName FROM OvenManufacturers WHERE ManufacturerID = 1"),
                 QStringLiteral("Renamed"));
    }

    // Another program holds the file while a maker is renamed, a model added
    // or zone lengths saved: the save says so once, with the sentence of the
    // held lock and the database's text, writes nothing and keeps what was
    // typed, though the file is free by the time the box is answered; the
    // next save writes it.
    void savesAgainstAHeldFile_data()
    {
        // save selects the flow: 0 renames a maker, 1 adds a model, 2 saves zone lengths.
        QTest::addColumn<int>("save");
        QTest::addColumn<QString>("rows");  // what the save writes, as the file holds it
        QTest::addColumn<QString>("saved"); // those rows after the save
        QTest::newRow("maker rename") << 0 << "SELECT group_concat(ManufacturerName) FROM OvenManufacturers"
                                      << "Renamed";
        QTest::newRow("add model") << 1 << "SELECT group_concat(Model || ':' || \"Number Zones\") FROM OvenModels"
                                   << "Model:4,New:5";
        // An empty query means the zones() text is used instead.
        QTest::newRow("zone lengths") << 2 << ""
                                      << "1,1,100;1,2,110;1,3,120;1,4,130";
    }

    void savesAgainstAHeldFile()
    {
        QFETCH(int, save);
        QFETCH(QString, rows);
        QFETCH(QString, saved);
        // What the save would change, read back as one text.
        auto stored = [&] { return rows.isEmpty() ? zones() : sql(rows); };
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        // Both dialogs are built in every row; only the one the row selects is shown.
        CMachineMaker rename;
        CMachineModel add;
        std::function<void()> press;
        std::function<bool()> typedKept;
        // Each branch opens its editor, types the new values, and sets how to press save and how
        // to tell that the typing is still there.
        if (save == 0) {
            rename.m_nMode = 2;
            rename.m_strName = "Maker";
            rename.show();
            rename.nameEdit()->setText(QStringLiteral("Renamed"));
            press = [&] { rename.saveButton()->click(); };
            typedKept = [&] { return rename.isVisible() && rename.nameEdit()->text() == QLatin1String("Renamed"); };
        } else if (save == 1) {
            add.m_nMode = 1;
            add.m_strMakerID = "1";
            add.show();
            add.nameEdit()->setText(QStringLiteral("New"));
            add.zonesEdit()->setText(QStringLiteral("5"));
            press = [&] { add.saveButton()->click(); };
            typedKept = [&] {
                return add.isVisible() && add.nameEdit()->text() == QLatin1String("New")
                       && add.zonesEdit()->text() == QLatin1String("5");
            };
        } else {
            // Zone lengths: enter the mode and type four lengths.
            CMachine *page = open();
            page->OnEditLengths();
            setEdits({"100", "110", "120", "130"});
            press = [page] { page->OnSaveLengths(); };
            // Still in the length-edit mode, and with the typed texts.
            typedKept = [&] { return !viewMode() && edits() == QStringList({"100", "110", "120", "130"}); };
        }
        // Read before the peer takes the lock.
        const QString before = stored();
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        // onFirst runs as the first box appears. The peer commits there, so the file is free
        // before the box is answered, and the save must still not write.
        testsupport::LetGoRecorder boxes;
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        press();
        // The single box is the locked-save text built by db::refusedSaveText from the cause and
        // the database's text.
        QCOMPARE(boxes.texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QVERIFY(typedKept());
        QCOMPARE(stored(), before);
        // No override cursor is left behind after the refused save.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The second press writes what was typed, with no box.
        boxes.clear();
        press();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(stored(), saved);
    }

    // The three oven tables' stored bytes, joined with '|', so that any change to a byte shows.
    QString ovenBytes() const
    {
        return m_db->storedBytes("OvenManufacturers") + '|' + m_db->storedBytes("OvenModels") + '|'
               + m_db->storedBytes("OvenZones");
    }

    // dialog selects the editor; update plants a stored value that the editor shows differently
    // from how it is stored; editable tells whether the edit step can run.
    void untouchedSavesKeepStoredBytes_data()
    {
        QTest::addColumn<int>("dialog"); // 0 maker rename, 1 model edit, 2 zone lengths
        QTest::addColumn<QString>("update");
        QTest::addColumn<bool>("editable"); // the dialog finds the row to edit
        const QString huge = QStringLiteral("replace(hex(zeroblob(50000)), '0', '炉')"); // 100,000 characters
        QTest::newRow("maker name huge") << 0 << "UPDATE OvenManufacturers SET ManufacturerName = " + huge << true;
        // The rename finds its maker by the name's text, which these bytes are not.
        QTest::newRow("maker name not UTF-8")
            << 0 << "UPDATE OvenManufacturers SET ManufacturerName = CAST(X'4D616BFF6572' AS TEXT)" << false;
        // A zone count stored as text, and other columns that the model dialog does not show.
        QTest::newRow("model's other columns")
            << 1 << "UPDATE OvenModels SET Units = 7, Type = 3, \"Number Zones\" = '4'" << true;
        QTest::newRow("model name huge") << 1 << "UPDATE OvenModels SET Model = " + huge << true;
        // Eleven digits, more than a 32-bit int can hold.
        QTest::newRow("zone length too long")
            << 2 << "UPDATE OvenZones SET Length = 99999999999 WHERE Number = 2" << true;
        // A NULL length and, in the next row, a missing zone row.
        QTest::newRow("zone length NULL") << 2 << "UPDATE OvenZones SET Length = NULL WHERE Number = 3" << true;
        QTest::newRow("zone row missing") << 2 << "DELETE FROM OvenZones WHERE Number = 4" << true;
    }

    // Stored values the maker, model and length editors show otherwise than
    // they are: a save with nothing touched leaves every byte of the oven
    // tables as it was; an edit then writes what was edited only.
    void untouchedSavesKeepStoredBytes()
    {
        QFETCH(int, dialog);
        QFETCH(QString, update);
        // Plants the odd value, then takes the bytes and the names the dialogs are opened with.
        QVERIFY(m_db->exec(update));
        const QString before = ovenBytes();
        const QString maker = sql("SELECT ManufacturerName FROM OvenManufacturers");
        const QString model = sql("SELECT Model FROM OvenModels");
        // Only the length editor needs the page.
        CMachine *page = dialog == 2 ? open() : nullptr;
        // Opens the chosen editor, lets edit change its one field, and saves.
        const auto save = [&](const std::function<void(QLineEdit *)> &edit) {
            if (dialog == 0) {
                CMachineMaker dlg;
                dlg.m_nMode = 2;
                dlg.m_strName = maker;
                dlg.show();
                edit(dlg.nameEdit());
                dlg.saveButton()->click();
            } else if (dialog == 1) {
                CMachineModel dlg;
                dlg.m_nMode = 2;
                dlg.m_strMakerID = "1";
                dlg.m_strOvenID = "1";
                dlg.m_strName = model;
                dlg.show();
                edit(dlg.zonesEdit());
                dlg.saveButton()->click();
                QCOMPARE(dlg.result(), int(QDialog::Accepted));
            } else {
                page->OnEditLengths();
                edit(page->zoneEdit(0));
                page->OnSaveLengths();
                QVERIFY(viewMode());
            }
        };
        // (A maker's own name, left as it was, may be refused as a name in use.)
        const QString units = sql("SELECT Units FROM OvenModels");
        // A save with nothing touched must leave every byte as it was.
        save([](QLineEdit *) {});
        QCOMPARE(ovenBytes(), before);
        // The maker rename is not checked for boxes (see the note above it); the other editors
        // must save without any message.
        if (dialog != 0)
            QVERIFY(m_rec->boxes.isEmpty());
        m_rec->clear();
        // Rows whose editor cannot find its row end here.
        QFETCH(bool, editable);
        if (!editable)
            return;

        // Sets the field to "5", or to "6" if it already reads "5", so the edit always changes
        // something.
        save([](QLineEdit *e) { e->setText(e->text() == QLatin1String("5") ? "6" : "5"); });
        QVERIFY(m_rec->boxes.isEmpty());
        if (dialog == 0) {
            QCOMPARE(sql("SELECT ManufacturerName FROM OvenManufacturers"), QStringLiteral("5"));
        } else if (dialog == 1) {
            // The model's zone count becomes 5 and its Units keep their stored value.
            QCOMPARE(sql("SELECT \"Number Zones\" || ',' || Units FROM OvenModels"), "5," + units);
        } else {
            // Zone 1 written; the others keep their bytes.
            QCOMPARE(sql("SELECT Length FROM OvenZones WHERE Number = 1"), QStringLiteral("5"));
            QCOMPARE(m_db->storedBytes("OvenZones", "Number > 1"),
                     before.section('|', 2).section(' ', 1)); // every row but zone 1's
        }
    }

    // The model dialog accepts zone counts from 3 to 16; an empty message means the save succeeds.
    void modelZoneCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("2") << "2"
                           << "“请填入一个在3和16之间的整数。”";
        QTest::newRow("17") << "17"
                            << "“请填入一个在3和16之间的整数。”";
        QTest::newRow("abc") << "abc"
                             << "请键入一个整数。";
        QTest::newRow("3") << "3"
                           << "";
        QTest::newRow("16") << "16"
                            << "";
    }

    // Adds a model named "New" with the typed zone count and checks the message, the dialog, the
    // global and the stored row.
    void modelZoneCount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // A marker that only a successful save replaces with the new name.
        g_strModelName = "before";
        CMachineModel dlg;
        dlg.m_nMode = 1;
        dlg.m_strMakerID = "1";
        dlg.show();
        // Save stays disabled until a name is typed; the zone count starts at 4.
        QVERIFY(!dlg.saveButton()->isEnabled());
        QCOMPARE(dlg.zonesEdit()->text(), QStringLiteral("4"));
        dlg.nameEdit()->setText("New");
        QVERIFY(dlg.saveButton()->isEnabled());
        dlg.zonesEdit()->setText(typed);
        dlg.saveButton()->click();
        QCOMPARE(m_rec->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dlg.isVisible(), !message.isEmpty());
        QCOMPARE(g_strModelName, message.isEmpty() ? QStringLiteral("New") : QStringLiteral("before"));
        // A refused count stores no row, so the query returns empty.
        QCOMPARE(sql("SELECT \"Number Zones\" FROM OvenModels WHERE Model = 'New'"), message.isEmpty() ? typed : "");
    }

    // Each row stores a zone count, may type another, and expects a message or a save.
    void zoneCountRuleChecksWhatWasTyped_data()
    {
        QTest::addColumn<QString>("stored");  // "Number Zones" as an SQL literal
        QTest::addColumn<QString>("typed");   // empty: left as shown
        QTest::addColumn<QString>("message"); // empty: saved
        const QString range = QStringLiteral("“请填入一个在3和16之间的整数。”");
        // Stored counts the rule would refuse, left as shown, save without a message.
        for (const char *stored : {"0", "20", "100", "-3", "'abc'"})
            QTest::newRow(stored) << QString::fromLatin1(stored) << QString() << QString();
        QTest::newRow("4 typed as 20") << "4"
                                       << "20" << range;
        QTest::newRow("20 typed as 17") << "20"
                                        << "17" << range;
        // A bad stored count replaced by a good one is saved.
        QTest::newRow("0 typed as 5") << "0"
                                      << "5" << QString();
    }

    // A stored zone count the model dialog's rule would refuse: left as
    // shown, the model saves with nothing written; a count the operator
    // types is checked as ever.
    void zoneCountRuleChecksWhatWasTyped()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Lifts the table's type checks so that values such as 'abc' and out-of-range counts can
        // be stored.
        QVERIFY(m_db->dropTypeChecks("OvenModels"));
        QVERIFY(m_db->exec("UPDATE OvenModels SET \"Number Zones\" = " + stored));
        const QString before = ovenBytes();
        CMachineModel dlg;
        dlg.m_nMode = 2;
        dlg.m_strMakerID = "1";
        dlg.m_strOvenID = "1";
        dlg.m_strName = "Model";
        dlg.show();
        if (!typed.isEmpty())
            dlg.zonesEdit()->setText(typed);
        dlg.saveButton()->click();
        QCOMPARE(m_rec->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(dlg.isVisible(), !message.isEmpty());
        // Left as shown, or refused, nothing changes. An accepted typed count writes the model and
        // lays as many zone rows, for example "5,5".
        if (typed.isEmpty() || !message.isEmpty())
            QCOMPARE(ovenBytes(), before);
        else
            QCOMPARE(sql("SELECT \"Number Zones\" || ',' || (SELECT COUNT(*) FROM OvenZones) FROM OvenModels"),
                     typed + ',' + typed);
    }

    // Saves four lengths, then raises the model to six zones through the edit dialog.
    void editModelKeepsSavedLengths()
    {
        // Lengths saved on the page go into the rows the model edit lays down.
        CMachine *page = open();
        page->OnEditLengths();
        setEdits({"100", "110", "120", "130"});
        page->OnSaveLengths();
        page->setDialogRunner([](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineModel &>(d);
            dlg.show();
            QCOMPARE(dlg.zonesEdit()->text(), QStringLiteral("4"));
            dlg.zonesEdit()->setText("6");
            dlg.saveButton()->click();
        });
        page->OnEditModel();
        // The four saved lengths are kept, and zones 5 and 6 are laid at 0.
        QCOMPARE(zones(), QStringLiteral("1,1,100;1,2,110;1,3,120;1,4,130;1,5,0;1,6,0"));
        QCOMPARE(edits(), QStringList({"100", "110", "120", "130", "0", "0"}));
        QCOMPARE(page->zoneCountEdit()->text(), QStringLiteral("6"));
        // The tower moves to where ovenSketch places it for six zones.
        QCOMPARE(page->towerStatic()->geometry(), catalogue::ovenSketch(6).tower);
    }

    // Tries to add a name already used by another maker's model, then cancels.
    void addModelThenCancelled()
    {
        // A refused add followed by cancel still reloads the list; the
        // refused name matches no model of the maker, so none is shown.
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (7, 'Theirs', 4)"));
        CMachine *page = open();
        page->setDialogRunner([](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineModel &>(d);
            dlg.show();
            dlg.nameEdit()->setText("Theirs");
            dlg.saveButton()->click();
            // Cancel after the refused save closes the dialog; the page reloads its model list
            // anyway.
            dlg.cancelButton()->click();
        });
        page->OnAddModel();
        QCOMPARE(m_rec->texts(), QStringList{"型号名字已存在,请重新输入!"});
        // No model is chosen, so there is no oven key, no zone edits and no tower.
        QCOMPARE(page->modelCombo()->currentIndex(), -1);
        QCOMPARE(page->m_strOvenID, QString());
        QCOMPARE(page->zoneEditCount(), 0);
        QVERIFY(page->towerStatic()->isHidden());
    }

    // Two models of one maker whose names read alike: the one chosen shows
    // its own zones, and its edit and delete act on its own row, never on
    // the other one.
    void alikeModelNames_data() { testsupport::addAlikeNameRows(); }

    // Each row gives the chosen name, the other name and which of them is stored first.
    void alikeModelNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, otherFirst);
        bool planted = true;
        // Plants a model with 3 zones of 10, 20 and 30 for the chosen name, and one with 5 zones
        // and lengths 90, 180 and 270 for the other. It returns the chosen model's key.
        const QString chosen =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool isChosen) {
                planted = planted
                          && m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, "
                                        + nameSql + (isChosen ? ", 3)" : ", 5)"));
                const QString key = sql("SELECT max(OvenID) FROM OvenModels");
                planted = planted
                          && m_db->exec("INSERT INTO OvenZones (OvenID, Number, Length) SELECT " + key + ", n, "
                                        + (isChosen ? "10" : "90")
                                        + " * n FROM (SELECT 1 AS n UNION SELECT 2 UNION SELECT 3)");
                return key;
            });
        QVERIFY(planted);
        // The other model's stored bytes, leaving out the seed oven 1 and the chosen one, kept to
        // prove that later edits never touch it.
        const QString theirs = other.isEmpty()
                                   ? QString()
                                   : m_db->storedBytes("OvenModels", "OvenID <> 1 AND OvenID <> " + chosen)
                                         + m_db->storedBytes("OvenZones", "OvenID <> 1 AND OvenID <> " + chosen);
        CMachine *page = open();
        QVERIFY(testsupport::chooseKey(page->modelCombo(), chosen));
        QCOMPARE(page->m_strOvenID, chosen);
        // The chosen model's own lengths show.
        QCOMPARE(edits(), QStringList({"10", "20", "30"}));

        // Its zone count as the dialog opens, and a new one written to its row.
        QString shownZones;
        page->setDialogRunner([&](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineModel &>(d);
            dlg.show();
            shownZones = dlg.zonesEdit()->text();
            dlg.zonesEdit()->setText("4");
            dlg.saveButton()->click();
        });
        page->OnEditModel();
        // The dialog shows the chosen model's 3 zones. The new count 4 goes to its row, it stays
        // chosen, and the added zone shows 0.
        QCOMPARE(shownZones, QStringLiteral("3"));
        QCOMPARE(sql("SELECT \"Number Zones\" FROM OvenModels WHERE OvenID = " + chosen), QStringLiteral("4"));
        QCOMPARE(page->modelCombo()->currentData().toString(), chosen);
        QCOMPARE(edits(), QStringList({"10", "20", "30", "0"}));

        m_rec->answers = {msg::Answer::Yes};
        // The delete removes the chosen row, and the other model's bytes are unchanged.
        page->OnDeleteModel();
        QCOMPARE(m_rec->texts(), QStringList{kQuestion});
        QCOMPARE(sql("SELECT count(*) FROM OvenModels WHERE OvenID = " + chosen), QStringLiteral("0"));
        if (!other.isEmpty())
            QCOMPARE(m_db->storedBytes("OvenModels", "OvenID <> 1 AND OvenID <> " + chosen)
                         + m_db->storedBytes("OvenZones", "OvenID <> 1 AND OvenID <> " + chosen),
                     theirs);
    }

    // A maker whose stored name is not UTF-8, or reads as another maker's:
    // choosing it shows its own models and zones, and its model is edited,
    // deleted and added to as its own.
    void alikeMakerNames_data() { testsupport::addAlikeNameRows(); }

    // Same checks for makers: the chosen maker must act only on its own models.
    void alikeMakerNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(bool, otherFirst);
        bool planted = true;
        // Each planted maker gets two models, "Chosen" and "Chosen 2" or "Theirs" and "Theirs 2",
        // with three zones each. The chosen maker's key is returned.
        const QString maker =
            testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
                planted =
                    planted && m_db->exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES (" + nameSql + ")");
                const QString key = sql("SELECT max(ManufacturerID) FROM OvenManufacturers");
                const QString model = chosen ? "Chosen" : "Theirs";
                planted = planted
                          && m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES ("
                                        + key + ", '" + model + "', 3), (" + key + ", '" + model + " 2', 3)");
                planted =
                    planted
                    && m_db->exec(
                        "INSERT INTO OvenZones (OvenID, Number, Length) SELECT OvenID, n, "
                        + QString(chosen ? "10" : "90")
                        + " * n FROM OvenModels, (SELECT 1 AS n UNION SELECT 2 UNION SELECT 3) WHERE ManufacturerID = "
                        + key);
                return key;
            });
        QVERIFY(planted);
        // The other maker's models with their keys, kept for comparison after the edits.
        const QString theirs = sql("SELECT group_concat(Model || OvenID) FROM OvenModels WHERE Model LIKE 'Theirs%'");
        CMachine *page = open();
        QVERIFY(testsupport::chooseKey(page->makerCombo(), maker));
        QCOMPARE(items(page->modelCombo()), QStringList({"Chosen", "Chosen 2"}));
        QCOMPARE(edits(), QStringList({"10", "20", "30"}));

        page->setDialogRunner([](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineModel &>(d);
            dlg.show();
            dlg.nameEdit()->setText(dlg.m_nMode == 1 ? "Added" : "Edited");
            dlg.saveButton()->click();
        });
        // The edit renames the first model, "Chosen", to "Edited"; the add then adds "Added". The
        // list is sorted.
        page->OnEditModel();
        page->OnAddModel();
        QCOMPARE(page->makerCombo()->currentData().toString(), maker);
        QCOMPARE(items(page->modelCombo()), QStringList({"Added", "Chosen 2", "Edited"}));
        m_rec->answers = {msg::Answer::Yes};
        page->OnDeleteModel(); // the first, "Added"
        QCOMPARE(m_rec->texts(), QStringList{kQuestion});
        m_rec->clear();
        QCOMPARE(page->makerCombo()->currentData().toString(), maker);
        QCOMPARE(items(page->modelCombo()), QStringList({"Chosen 2", "Edited"}));
        QCOMPARE(sql("SELECT group_concat(Model) FROM (SELECT Model FROM OvenModels WHERE ManufacturerID = " + maker
                     + " ORDER BY Model)"),
                 QStringLiteral("Chosen 2,Edited"));
        QCOMPARE(sql("SELECT group_concat(Model || OvenID) FROM OvenModels WHERE Model LIKE 'Theirs%'"), theirs);
        QCOMPARE(m_rec->texts(), QStringList());

        // Renamed, it stays the one chosen.
        page->setDialogRunner([](QDialog &d) {
            auto &dlg = dynamic_cast<CMachineMaker &>(d);
            dlg.show();
            dlg.nameEdit()->setText("Renamed");
            dlg.saveButton()->click();
        });
        page->OnRenameMaker();
        QCOMPARE(page->makerCombo()->currentData().toString(), maker);
        QCOMPARE(sql("SELECT ManufacturerName FROM OvenManufacturers WHERE ManufacturerID = " + maker),
                 QStringLiteral("Renamed"));
        QCOMPARE(sql("SELECT count(*) FROM OvenManufacturers WHERE ManufacturerName = 'Renamed'"), QStringLiteral("1"));
    }

    // Another program holds the file; it lets go before the message is
    // answered. The maker's key could not be read, so nothing is asked,
    // opened or written with a key of "": one message, the tables as they were.
    void heldFileWritesNothing_data()
    {
        // op selects the action; message is the one box expected.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("message");
        const QString notDeleted = QStringLiteral("数据库读取出错(可能被其他程序占用),没有删除。\ndatabase is locked");
        QTest::newRow("add model") << 0 << kReadRefused;
        QTest::newRow("edit model") << 1 << kReadRefused;
        QTest::newRow("delete maker") << 2 << notDeleted;
        QTest::newRow("delete model") << 3 << notDeleted;
    }

    void heldFileWritesNothing()
    {
        QFETCH(int, op);
        QFETCH(QString, message);
        // A second maker and a second model, so neither delete meets the last-row rule.
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Maker 2')")));
        QVERIFY(m_db->exec(QStringLiteral(
            "INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, 'Model 2', 3)")));
        // Row counts of the three tables, to show that nothing was written.
        const QString rows =
            QStringLiteral("SELECT (SELECT count(*) FROM OvenManufacturers) || '|' || "
                           "(SELECT count(*) FROM OvenModels) || '|' || (SELECT count(*) FROM OvenZones)");
        const QString before = m_db->scalar(rows).toString();
        CMachine *page = open();
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        testsupport::LetGoRecorder boxes;
        // The peer lets go as the first box appears, before it is answered.
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        bool opened = false;
        // Runs once the event loop turns. If any modal dialog other than the page is active, it is
        // recorded and closed, so an opened dialog fails the test instead of blocking it.
        QTimer::singleShot(0, this, [&] {
            if (QWidget *dlg = QApplication::activeModalWidget(); dlg && dlg != page) {
                opened = true;
                dlg->close();
            }
        });
        // The four actions, in the order of the data rows.
        const std::function<void()> ops[] = {[&] { page->OnAddModel(); }, [&] { page->OnEditModel(); },
                                             [&] { page->OnDeleteMaker(); }, [&] { page->OnDeleteModel(); }};
        ops[op]();
        // Lets the timer fire even when no modal loop ran.
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts(), QStringList{message});
        QVERIFY(!opened);
        QCOMPARE(m_db->scalar(rows).toString(), before);
    }
};

// Needs a full QApplication because the page and dialogs are widgets.
QTEST_MAIN(TestMachine)
#include "tst_machine.moc"
