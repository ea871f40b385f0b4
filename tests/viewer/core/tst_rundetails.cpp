// Run details and the comma-separated export: date texts, the save into the
// run's row, sample times and the exported file byte for byte.
#include "logger/runformat/RunFormat.h"
#include "viewer/core/Cursor.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunDetails.h"
#include "viewer/core/RunExport.h"
#include "viewer/core/RunSelection.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <QtTest>

#include <limits>
#include <memory>

using namespace viewer;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Three stored channels on inputs 1..3, the second hidden, `n` samples.
std::unique_ptr<RunState> exportRun(int n)
{
    auto s = std::make_unique<RunState>();
    s->header.tcLocation = QStringLiteral("#1110000000000000#");
    s->channels.show[0] = s->channels.show[2] = true;
    s->channels.show[1] = false;
    s->header.channelCount = 3;
    s->samples.count = n;
    s->header.samplePeriodMs = QStringLiteral("1000");
    s->samples.periodSec = 1.f;
    for (int i = 0; i < n; ++i) {
        s->samples.values[0][i] = 25.f + i;
        s->samples.values[1][i] = 77.f;
        s->samples.values[2][i] = -5.5f;
    }
    s->samples.values[0][1] = 1000.f;
    s->samples.values[2][0] = 123.456f;
    return s;
}

} // namespace

class TestRunDetails : public QObject {
    Q_OBJECT
private slots:
    void dateRule_data();
    void dateRule();
    void saveDetails();
    void chosenSaveAgainstAHeldFile_data();
    void chosenSaveAgainstAHeldFile();
    void sampleTimes_data();
    void sampleTimes();
    void csvFile();
    void csvFailure();
    void csvPeriodGuard_data();
    void csvPeriodGuard();
};

void TestRunDetails::dateRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day"); // null: the text is no run date
    QTest::addColumn<QTime>("time");
    QTest::newRow("run date") << "2012-07-23 09:05:30" << QDate(2012, 7, 23) << QTime(9, 5, 30);
    QTest::newRow("short parts") << "2012-7-3 9:5:3" << QDate(2012, 7, 3) << QTime(9, 5, 3);
    QTest::newRow("first year") << "0001-01-01 00:00:00" << QDate(1, 1, 1) << QTime(0, 0);
    QTest::newRow("last second") << "9999-12-31 23:59:59" << QDate(9999, 12, 31) << QTime(23, 59, 59);
    QTest::newRow("bare day") << "2012-07-23" << QDate(2012, 7, 23) << QTime(0, 0);
    QTest::newRow("half a time") << "2012-07-23 09:05" << QDate() << QTime();
    QTest::newRow("empty") << "" << QDate() << QTime();
    QTest::newRow("not a date") << "not a date" << QDate() << QTime();
    QTest::newRow("no such day or time") << "2024-13-45 25:61:61" << QDate() << QTime();
    QTest::newRow("no such time") << "2012-02-28 24:00:00" << QDate() << QTime();
    QTest::newRow("year 0") << "0000-01-01 00:00:00" << QDate() << QTime();
    QTest::newRow("year above 9999") << "12000-01-01 00:00:00" << QDate() << QTime();
    QTest::newRow("integer") << "20240101" << QDate() << QTime();
}

// One reading of a stored date: the run list's date range, the cursor clock
// (the chart's and the report's cursor rows) and the export's time stamps
// read a text as runformat does, and a text that is no run date is none
// for all of them alike.
void TestRunDetails::dateRule()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    const auto date = runformat::readRunDate(text);
    QCOMPARE(date.has_value(), day.isValid());
    if (date) {
        QCOMPARE(date->day, day);
        QCOMPARE(date->time, time);
        QCOMPARE(runformat::readRunDate(runDateText(day, time)), date);
    }
    const QString bound = date ? dayText(day) : QStringLiteral("2012-07-23");
    QCOMPARE(dateInRange(bound, bound, text), date.has_value());
    QCOMPARE(dateInRange(QStringLiteral("0001-01-01"), QStringLiteral("9999-12-31"), text), date.has_value());
    QVERIFY(dateInRange(QString(), QString(), text));
    const QString stampDay = date ? day.toString(QStringLiteral("yy-MM-dd")) : QString();
    const QString stampTime = date ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
    QCOMPARE(sampleTimestamp(text, 0, 1.f), stampDay + QLatin1Char(',') + stampTime);
    QCOMPARE(cursorClockDate(text, 0, 1.f), stampDay);
    QCOMPARE(cursorClockTime(text, 0, 1.f), stampTime);
}

void TestRunDetails::saveDetails()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Products (ProductName) VALUES ('Product 2')")));

    // A valid product key is written; a recipe without a key keeps the run's.
    RunDetailsValues v{QStringLiteral("2013-01-02 03:04:05"),
                       QStringLiteral("wave 2"),
                       QString(),
                       QStringLiteral("2"),
                       QStringLiteral("王"),
                       QStringLiteral("line 3")};
    QCOMPARE(saveRunDetails(QStringLiteral("1"), v), SaveOutcome::Saved);
    QCOMPARE(db.scalar(QStringLiteral("SELECT Date || '|' || Comment || '|' || RecipeID || '|' || ProductID || '|' "
                                      "|| \"User Name\" || '|' || Location FROM RunData WHERE RunID = 1"))
                 .toString(),
             QStringLiteral("2013-01-02 03:04:05|wave 2|1|2|王|line 3"));
    v.productKey = noKeyText();
    v.recipeKey = QStringLiteral("1");
    QCOMPARE(saveRunDetails(QStringLiteral("1"), v), SaveOutcome::Saved);
    QCOMPARE(db.scalar(QStringLiteral("SELECT ProductID FROM RunData WHERE RunID = 1")).toInt(), 2);
    QVERIFY(boxes.boxes.isEmpty());

    // No row of that run: nothing written, nothing told; an empty table is told.
    QCOMPARE(saveRunDetails(QStringLiteral("99"), v), SaveOutcome::NoRun);
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData")));
    QCOMPARE(saveRunDetails(QStringLiteral("1"), v), SaveOutcome::Empty);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("表内数据为空")});
}

void TestRunDetails::chosenSaveAgainstAHeldFile_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("reads refused") << "BEGIN EXCLUSIVE";
    QTest::newRow("write refused") << "BEGIN IMMEDIATE";
}

// Another program holds the file: the save stops with one message and
// writes nothing; once the file is free the same save stores every field,
// the chosen product's key among them. A run gone from the file is told.
void TestRunDetails::chosenSaveAgainstAHeldFile()
{
    QFETCH(QString, lock);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Products (ProductName) VALUES ('Product 2')")));
    QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET RecipeID = 0 WHERE RunID = 1")));
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    const QString row = QStringLiteral("SELECT Comment || '|' || RecipeID || '|' || ProductID FROM RunData "
                                       "WHERE RunID = 1");
    const QString before = db.scalar(row).toString();
    RunDetailsChoice choice;
    choice.values.date = QStringLiteral("2013-01-02 03:04:05");
    choice.values.comment = QStringLiteral("new process");
    choice.values.productKey = QStringLiteral("2"); // the product entry's key
    choice.values.recipeKey = QStringLiteral("1");  // the recipe entry's key

    msg::Recorder boxes;
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    QCOMPARE(peer.run(lock), QStringLiteral("ok"));
    QCOMPARE(saveChosenRunDetails(QStringLiteral("1"), choice), SaveOutcome::Failed);
    QCOMPARE(boxes.texts(), QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
    QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    QCOMPARE(db.scalar(row).toString(), before);

    boxes.clear();
    QCOMPARE(saveChosenRunDetails(QStringLiteral("1"), choice), SaveOutcome::Saved);
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(db.scalar(row).toString(), QStringLiteral("new process|1|2"));

    QCOMPARE(saveChosenRunDetails(QStringLiteral("99"), choice), SaveOutcome::NoRun);
    QCOMPARE(boxes.texts(), QStringList{runGoneText()});
}

void TestRunDetails::sampleTimes_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("sample");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("start") << "2012-07-23 09:05:30" << 0 << "1000"
                           << "12-07-23,09:05:30";
    QTest::newRow("500 ms, sample 1") << "2012-07-23 09:05:30" << 1 << "500"
                                      << "12-07-23,09:05:30";
    QTest::newRow("500 ms, sample 2") << "2012-07-23 09:05:30" << 2 << "500"
                                      << "12-07-23,09:05:31";
    QTest::newRow("past midnight") << "2012-07-23 23:59:59" << 2 << "1000"
                                   << "12-07-24,00:00:01";
}

void TestRunDetails::sampleTimes()
{
    QFETCH(QString, date);
    QFETCH(int, sample);
    QFETCH(QString, period);
    QFETCH(QString, stamp);
    QCOMPARE(sampleTimestamp(date, sample, period.toFloat() / 1000.f), stamp);
}

void TestRunDetails::csvFile()
{
    QTemporaryDir desktop;
    QVERIFY(desktop.isValid());
    msg::Recorder boxes;
    auto s = exportRun(7);
    const QString date = QStringLiteral("2012-07-23 14:00:00");
    const QString path = exportRunCsv(*s, date, QTime(14, 0, 0), desktop.path());
    QCOMPARE(path, desktop.path() + QStringLiteral("/quelmarData/140000.CSV"));
    // The last five samples are not exported; the hidden channel leaves no column.
    const QByteArray expected = "12-07-23,14:00:00, 25.00,123.46,\r\n"
                                "12-07-23,14:00:01,1000.00, -5.50,\r\n";
    QCOMPARE(readAll(path), expected);

    // The same time of day again: the file is replaced whole.
    s = exportRun(5);
    QCOMPARE(exportRunCsv(*s, date, QTime(14, 0, 0), desktop.path()), path);
    QCOMPARE(readAll(path), QByteArray());
    QCOMPARE(QDir(desktop.path() + QStringLiteral("/quelmarData")).entryList(QDir::Files),
             QStringList{QStringLiteral("140000.CSV")});
    QVERIFY(boxes.boxes.isEmpty());
}

void TestRunDetails::csvFailure()
{
    QTemporaryDir dir;
    msg::Recorder boxes;
    auto s = exportRun(7);
    // A desktop that is a file: the folder cannot be made.
    const QString notAFolder = dir.filePath(QStringLiteral("desktop"));
    QFile f(notAFolder);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(exportRunCsv(*s, QStringLiteral("2012-07-23 14:00:00"), QTime(14, 0, 0), notAFolder), QString());
    // No desktop known: nothing is written anywhere.
    QCOMPARE(exportRunCsv(*s, QStringLiteral("2012-07-23 14:00:00"), QTime(14, 0, 0), QString()), QString());
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Open report file failed!"));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Information"));
}

void TestRunDetails::csvPeriodGuard_data()
{
    QTest::addColumn<float>("period");
    QTest::addColumn<QByteArray>("second");
    QTest::newRow("400 days") << 34560000.f << QByteArray("13-08-27,14:00:00");
    QTest::newRow("past a thousand years") << 3.3e10f << QByteArray("12-07-23,14:00:00");
    QTest::newRow("huge") << 1e30f << QByteArray("12-07-23,14:00:00");
    QTest::newRow("huge, negative") << -1e30f << QByteArray("12-07-23,14:00:00");
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << QByteArray("12-07-23,14:00:00");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << QByteArray("12-07-23,14:00:00");
}

void TestRunDetails::csvPeriodGuard()
{
    // A stored period that gives no clock time exports every line at the run's start.
    QFETCH(float, period);
    QFETCH(QByteArray, second);
    auto s = exportRun(7);
    s->samples.periodSec = period;
    const QList<QByteArray> lines = exportText(*s, QStringLiteral("2012-07-23 14:00:00")).split('\n');
    QCOMPARE(lines.size(), 3); // two lines and the empty rest
    QVERIFY(lines[0].startsWith("12-07-23,14:00:00,"));
    QCOMPARE(lines[1].left(17), second);
    QCOMPARE(lines[1].mid(17), QByteArray(",1000.00, -5.50,\r"));
}

QTEST_GUILESS_MAIN(TestRunDetails)
#include "tst_rundetails.moc"
