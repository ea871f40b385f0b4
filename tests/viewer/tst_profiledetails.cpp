// The run details dialog: opening from the run's texts, exact selection of
// recipe and product, the save on OK and the export into the desktop folder.
#include "viewer/ProfileDetails.h"
#include "viewer/core/RunDetails.h"
#include "viewer/core/RunExport.h"
#include "viewer/core/RunState.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/AlikeNames.h"
#include "support/Database.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

class TestProfileDetails : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openChangeAndExport();
    void unknownRecipeKeepsKey();
    void refusedSaveKeepsTheDialog();
    void productsReadingAlike();
    void recipesReadingAlike_data();
    void recipesReadingAlike();
    void heldFileStopsTheSave();
    void goneRunIsTold();
    void untouchedSaveKeepsStoredBytes_data();
    void untouchedSaveKeepsStoredBytes();
    void unreadableDateSetByTheOperator();

private:
    void openDialog(CProfileDetails &dlg, const QString &recipe);
    void openAsListed(CProfileDetails &dlg);
    QString storedBytes() const;
    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<QTemporaryDir> m_desktop;
    // The open run the export writes.
    std::unique_ptr<viewer::RunState> m_state;
};

void TestProfileDetails::init()
{
    m_db = std::make_unique<testsupport::DatabaseFixture>();
    QVERIFY(m_db->ok());
    // "A" sorts before "AB"; the run belongs to "A".
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID) VALUES ('AB', 1, 1)")));
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID) VALUES ('A', 1, 1)")));
    QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET RecipeID = 3 WHERE RunID = 1")));
    m_desktop = std::make_unique<QTemporaryDir>();
    viewer::setDesktopFolder(m_desktop->path());

    m_state = std::make_unique<viewer::RunState>();
    viewer::RunState &s = *m_state;
    s.header.tcLocation = QStringLiteral("a1000000000000000a");
    s.channels.show[0] = true;
    s.header.channelCount = 1;
    s.samples.count = 7;
    s.header.samplePeriodMs = QStringLiteral("1000");
    s.samples.periodSec = 1.f;
    for (int i = 0; i < 7; ++i)
        s.samples.values[0][i] = 25.f;
}

void TestProfileDetails::cleanup()
{
    viewer::setDesktopFolder(QString());
    m_state.reset();
    m_db.reset();
}

void TestProfileDetails::openDialog(CProfileDetails &dlg, const QString &recipe)
{
    dlg.m_strRunID = QStringLiteral("1");
    dlg.m_strDate = QStringLiteral("2012-07-23 09:05:30");
    dlg.m_strRecipeName = recipe;
    dlg.m_strComment = QStringLiteral("wave");
    dlg.m_strUserName = QStringLiteral("op");
    dlg.m_strLocation = QStringLiteral("line 1");
    dlg.show();
    // The opening steps ran: the dialog shows what it was given.
    QCOMPARE(dlg.commentEdit()->text(), dlg.m_strComment);
}

void TestProfileDetails::openChangeAndExport()
{
    msg::Recorder boxes;
    CProfileDetails dlg(nullptr, *m_state);
    openDialog(dlg, QStringLiteral("A"));
    QCOMPARE(dlg.calendar()->selectedDate(), QDate(2012, 7, 23));
    QCOMPARE(dlg.timeEdit()->time(), QTime(9, 5, 30));
    QCOMPARE(dlg.recipeCombo()->currentText(), QStringLiteral("A")); // not "AB"
    QCOMPARE(dlg.productCombo()->currentText(), QStringLiteral("Product"));
    QCOMPARE(dlg.commentEdit()->text(), QStringLiteral("wave"));
    QVERIFY(!dlg.exportBox()->isChecked());

    dlg.timeEdit()->setTime(QTime(14, 0, 0));
    dlg.userEdit()->setText(QStringLiteral("王"));
    dlg.exportBox()->setChecked(true);
    dlg.okButton()->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Date || '|' || RecipeID || '|' || ProductID || '|' || "
                                         "\"User Name\" || '|' || Location FROM RunData WHERE RunID = 1"))
                 .toString(),
             QStringLiteral("2012-07-23 14:00:00|3|1|王|0")); // the location left as stored
    QFile file(m_desktop->filePath(QStringLiteral("quelmarData/140000.CSV")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("12-07-23,14:00:00, 25.00,\r\n12-07-23,14:00:01, 25.00,\r\n"));
    QVERIFY(boxes.boxes.isEmpty());

    // Opened again: the box starts cleared.
    CProfileDetails again(nullptr, *m_state);
    openDialog(again, QStringLiteral("A"));
    QVERIFY(!again.exportBox()->isChecked());
}

// A run whose recipe is no longer stored: none is chosen, and OK keeps the
// run's key.
void TestProfileDetails::unknownRecipeKeepsKey()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET RecipeID = 99 WHERE RunID = 1")));
    msg::Recorder boxes;
    CProfileDetails dlg(nullptr, *m_state);
    openDialog(dlg, QStringLiteral("A"));
    QCOMPARE(dlg.recipeCombo()->currentIndex(), -1);
    dlg.okButton()->click();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT RecipeID FROM RunData WHERE RunID = 1")).toInt(), 99);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Date FROM RunData WHERE RunID = 1")).toString(),
             QStringLiteral("2012-07-23 09:05:30"));
    QVERIFY(!QFile::exists(m_desktop->filePath(QStringLiteral("quelmarData"))));
    QVERIFY(boxes.boxes.isEmpty());
}

// Another program holds the database: OK tells the operator and keeps the
// dialog open with what was typed; once the lock is gone OK saves it.
void TestProfileDetails::refusedSaveKeepsTheDialog()
{
    msg::Recorder boxes;
    const QString stored = m_db->scalar(QStringLiteral("SELECT Location FROM RunData WHERE RunID = 1")).toString();
    CProfileDetails dlg(nullptr, *m_state);
    openDialog(dlg, QStringLiteral("A"));
    testsupport::DatabasePeer peer(m_db->path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN IMMEDIATE")), QStringLiteral("ok"));
    dlg.locationEdit()->setText(QStringLiteral("line 2"));
    dlg.exportBox()->setChecked(true);
    dlg.okButton()->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.locationEdit()->text(), QStringLiteral("line 2"));
    QVERIFY(dlg.exportBox()->isChecked());
    QVERIFY(!QFile::exists(m_desktop->filePath(QStringLiteral("quelmarData"))));

    QCOMPARE(peer.run(QStringLiteral("ROLLBACK")), QStringLiteral("ok"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Location FROM RunData WHERE RunID = 1")).toString(), stored);
    dlg.okButton()->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Location FROM RunData WHERE RunID = 1")).toString(),
             QStringLiteral("line 2"));
}

// Two product names another program stored in bytes that are not valid
// UTF-8, reading alike: the dialog opens on the run's own product (OK saves
// it unchanged), and each of the two, when chosen, is the one saved.
void TestProfileDetails::productsReadingAlike()
{
    for (const char *name : {"X'FF41'", "X'FE41'"})
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, "
                                          "\"X Size\", \"Y Size\", ShowPic, Picture) "
                                          "VALUES (CAST(%1 AS TEXT), 1000, 2, 1, 1, 0, '')")
                               .arg(QLatin1String(name))));
    QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET ProductID = 3 WHERE RunID = 1")));
    msg::Recorder boxes;
    QStringList saved;
    for (int choice : {-1, 0, 1}) { // none, the first or the second reading alike
        CProfileDetails dlg(nullptr, *m_state);
        openDialog(dlg, QStringLiteral("A"));
        QComboBox *products = dlg.productCombo();
        const int first = products->findText(QStringLiteral("\uFFFDA"));
        QCOMPARE(products->itemText(first + 1), QStringLiteral("\uFFFDA"));
        if (choice < 0)
            QCOMPARE(products->currentText(), QStringLiteral("\uFFFDA"));
        else
            products->setCurrentIndex(first + choice);
        dlg.okButton()->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        saved << m_db->scalar(QStringLiteral("SELECT ProductID FROM RunData WHERE RunID = 1")).toString();
    }
    QCOMPARE(saved.first(), QStringLiteral("3"));
    saved.removeFirst();
    saved.sort();
    QCOMPARE(saved, (QStringList{"2", "3"}));
    QVERIFY(boxes.boxes.isEmpty());
}

// A recipe whose stored name is not UTF-8, or reads as another's: the
// dialog opens on the run's own recipe, OK keeps it, and the other one,
// chosen, is the one saved.
void TestProfileDetails::recipesReadingAlike_data()
{
    testsupport::addAlikeNameRows();
}

void TestProfileDetails::recipesReadingAlike()
{
    QFETCH(QString, name);
    QFETCH(QString, other);
    QFETCH(bool, otherFirst);
    bool planted = true;
    QString otherKey;
    const QString recipe = testsupport::plantAlike(name, other, otherFirst, [&](const QString &nameSql, bool chosen) {
        planted = planted
                  && m_db->exec("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID) VALUES (" + nameSql + ", 1, 1)");
        const QString key = m_db->scalar(QStringLiteral("SELECT max(RecipeID) FROM Recipe")).toString();
        if (!chosen)
            otherKey = key;
        return key;
    });
    QVERIFY(planted);
    QVERIFY(m_db->exec("UPDATE RunData SET RecipeID = " + recipe + " WHERE RunID = 1"));
    const QString saved = QStringLiteral("SELECT RecipeID FROM RunData WHERE RunID = 1");
    msg::Recorder boxes;
    {
        CProfileDetails dlg(nullptr, *m_state);
        openDialog(dlg, QStringLiteral("\uFFFDmaker"));
        QCOMPARE(dlg.recipeCombo()->currentData().toString(), recipe);
        dlg.okButton()->click();
        QCOMPARE(m_db->scalar(saved).toString(), recipe);
    }
    if (!otherKey.isEmpty()) {
        CProfileDetails dlg(nullptr, *m_state);
        openDialog(dlg, QStringLiteral("\uFFFDmaker"));
        QVERIFY(testsupport::chooseKey(dlg.recipeCombo(), otherKey));
        dlg.okButton()->click();
        QCOMPARE(m_db->scalar(saved).toString(), otherKey);
    }
    QVERIFY(boxes.boxes.isEmpty());
}

// Another program holds the file while another product is chosen and a
// process text typed; OK says so once, with the database's text, writes
// nothing and keeps what was typed, even though the file is free again by
// the time the message is answered. The next OK saves every field.
void TestProfileDetails::heldFileStopsTheSave()
{
    testsupport::LetGoRecorder boxes;
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Products (ProductName) VALUES ('Product 2')")));
    QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    const QString row = QStringLiteral("SELECT Comment || '|' || RecipeID || '|' || ProductID FROM RunData "
                                       "WHERE RunID = 1");
    const QString before = m_db->scalar(row).toString();
    CProfileDetails dlg(nullptr, *m_state);
    openDialog(dlg, QStringLiteral("A"));
    dlg.productCombo()->setCurrentIndex(dlg.productCombo()->findText(QStringLiteral("Product 2")));
    dlg.recipeCombo()->setCurrentIndex(dlg.recipeCombo()->findText(QStringLiteral("AB")));
    dlg.commentEdit()->setText(QStringLiteral("回流焊"));
    dlg.exportBox()->setChecked(true);

    testsupport::DatabasePeer peer(m_db->path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
    dlg.okButton()->click();
    QCOMPARE(boxes.texts(), QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
    QVERIFY(dlg.isVisible());
    QCOMPARE(m_db->scalar(row).toString(), before);
    QVERIFY(!QFile::exists(m_desktop->filePath(QStringLiteral("quelmarData"))));
    QCOMPARE(dlg.productCombo()->currentText(), QStringLiteral("Product 2"));
    QCOMPARE(dlg.commentEdit()->text(), QStringLiteral("回流焊"));

    boxes.clear();
    dlg.okButton()->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(m_db->scalar(row).toString(), QStringLiteral("回流焊|2|2"));
    QVERIFY(QFile::exists(m_desktop->filePath(QStringLiteral("quelmarData/090530.CSV"))));
}

// The run was deleted by another program while the dialog was open: OK says
// the run is no longer there and closes without exporting.
void TestProfileDetails::goneRunIsTold()
{
    msg::Recorder boxes;
    CProfileDetails dlg(nullptr, *m_state);
    openDialog(dlg, QStringLiteral("A"));
    dlg.exportBox()->setChecked(true);
    // Another run stays, so the table is not empty.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO RunData (Date, ProductID) SELECT Date, ProductID FROM RunData")));
    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM RunData WHERE RunID = 1")));
    dlg.okButton()->click();
    QCOMPARE(boxes.texts(), QStringList{viewer::runGoneText()});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
    QVERIFY(!QFile::exists(m_desktop->filePath(QStringLiteral("quelmarData"))));
}

// The dialog opened with the run's texts as the run list reads them.
void TestProfileDetails::openAsListed(CProfileDetails &dlg)
{
    const auto text = [&](const char *column) {
        return m_db->scalar(QStringLiteral("SELECT \"%1\" FROM RunData WHERE RunID = 1").arg(QLatin1String(column)))
            .toString();
    };
    dlg.m_strRunID = QStringLiteral("1");
    dlg.m_strDate = text("Date");
    dlg.m_strRecipeName = QStringLiteral("A");
    dlg.m_strComment = text("Comment");
    dlg.m_strUserName = text("User Name");
    dlg.m_strLocation = text("Location");
    dlg.show();
}

// Every field the dialog writes, as its kind and its stored bytes.
QString TestProfileDetails::storedBytes() const
{
    QStringList parts;
    for (const char *column : {"Date", "Comment", "RecipeID", "ProductID", "User Name", "Location"})
        parts << m_db->scalar(QStringLiteral("SELECT typeof(\"%1\") || ':' || hex(\"%1\") FROM RunData WHERE RunID = 1")
                                  .arg(QLatin1String(column)))
                     .toString();
    return parts.join(QLatin1Char('|'));
}

void TestProfileDetails::untouchedSaveKeepsStoredBytes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value"); // SQL
    const QString notUtf8 = QStringLiteral("CAST(X'424144FF6D61726B' AS TEXT)");
    const QString huge = QStringLiteral("replace(hex(zeroblob(50000)), '0', '位')"); // 100,000 characters
    QTest::newRow("date not a date") << "Date"
                                     << "'not a date'";
    QTest::newRow("date no such day") << "Date"
                                      << "'2024-13-45 25:61:61'";
    QTest::newRow("date empty") << "Date"
                                << "''";
    QTest::newRow("date year 0") << "Date"
                                 << "'0000-01-01 00:00:00'";
    QTest::newRow("date year above 9999") << "Date"
                                          << "'12000-01-01 00:00:00'";
    QTest::newRow("date integer") << "Date"
                                  << "20240101";
    QTest::newRow("date NULL") << "Date"
                               << "NULL";
    QTest::newRow("date in short parts") << "Date"
                                         << "'2012-7-3 9:5:3'";
    QTest::newRow("date not UTF-8") << "Date"
                                    << QStringLiteral("CAST(X'323031322D30372D32332030393A30353A3330FF' AS TEXT)");
    QTest::newRow("location huge") << "Location" << huge;
    QTest::newRow("location not UTF-8") << "Location" << notUtf8;
    QTest::newRow("comment not UTF-8") << "Comment" << notUtf8;
    QTest::newRow("comment huge") << "Comment" << huge;
    QTest::newRow("comment integer") << "Comment"
                                     << "42";
    QTest::newRow("user not UTF-8") << "User Name" << notUtf8;
    QTest::newRow("user NULL") << "User Name"
                               << "NULL";
    QTest::newRow("recipe key as text") << "RecipeID"
                                        << "'3'";
    QTest::newRow("product gone") << "ProductID"
                                  << "77";
}

// Stored values the dialog cannot show as they are: OK with nothing touched
// leaves every byte of the row as it was; a field then edited is saved, and
// the others still keep their bytes.
void TestProfileDetails::untouchedSaveKeepsStoredBytes()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET \"%1\" = %2 WHERE RunID = 1").arg(column, value)));
    const QString before = storedBytes();
    msg::Recorder boxes;
    {
        CProfileDetails dlg(nullptr, *m_state);
        openAsListed(dlg);
        dlg.okButton()->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(storedBytes(), before);

    // Another text edited: that one is written, the rest keep their bytes.
    const bool location = column == QLatin1String("Location");
    const QString edited = location ? QStringLiteral("Comment") : QStringLiteral("Location");
    CProfileDetails dlg(nullptr, *m_state);
    openAsListed(dlg);
    (location ? dlg.commentEdit() : dlg.locationEdit())->setText(QStringLiteral("改过"));
    dlg.okButton()->click();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT \"%1\" FROM RunData WHERE RunID = 1").arg(edited)).toString(),
             QStringLiteral("改过"));
    QStringList after = storedBytes().split(QLatin1Char('|'));
    QStringList expected = before.split(QLatin1Char('|'));
    after.removeAt(location ? 1 : 5);
    expected.removeAt(location ? 1 : 5);
    QCOMPARE(after, expected);
    QVERIFY(boxes.boxes.isEmpty());
}

// A stored date the dialog cannot read shows the calendar's own day and
// midnight; the operator picking a day (that one too) sets the date.
void TestProfileDetails::unreadableDateSetByTheOperator()
{
    QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET Date = 'not a date' WHERE RunID = 1")));
    msg::Recorder boxes;
    CProfileDetails dlg(nullptr, *m_state);
    openAsListed(dlg);
    const QDate shown = dlg.calendar()->selectedDate();
    QCOMPARE(dlg.timeEdit()->time(), QTime(0, 0));
    emit dlg.calendar()->clicked(shown);
    dlg.okButton()->click();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT Date FROM RunData WHERE RunID = 1")).toString(),
             viewer::runDateText(shown, QTime(0, 0)));
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(TestProfileDetails)
#include "tst_profiledetails.moc"
