#include <QtTest>

#include "shell/core/MessageBox.h"
#include "shell/db/Block.h"
#include "shell/db/Connection.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "shell/db/Statement.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

using testsupport::DatabaseFixture;
using testsupport::DatabasePeer;

namespace {

void addLoggerType(const QString &name)
{
    db::Recordset rs;
    rs.Open(QStringLiteral("LoggerTypes"));
    rs.MoveLast();
    rs.AddNew();
    rs.PutText("Name", name);
    rs.Update();
}

} // namespace

// Saves against another process that holds the database file: the save
// waits for a writer up to the busy time-out, a save that cannot be kept
// leaves the connection out of its transaction and the file unlocked, and
// the writes after it reach the file. A read against a writer fails plainly.
class TestLocking : public QObject {
    Q_OBJECT
private slots:
    void saveAgainstAnotherProcess_data()
    {
        QTest::addColumn<QStringList>("lock"); // what the peer holds while the save runs
        QTest::addColumn<bool>("letsGo");      // the peer ends its lock within the time-out
        QTest::addColumn<bool>("stepsRun");    // the save got as far as its steps
        QTest::addColumn<QString>("error");    // the save's message ("" when it lands)
        QTest::addColumn<QString>("names");    // the rows added, as the file holds them at the end
        const QStringList read{"BEGIN", "SELECT count(*) FROM LoggerTypes"};
        const QStringList write{"BEGIN IMMEDIATE", "INSERT INTO LoggerTypes (Name) VALUES ('peer')"};
        // The commit cannot take the file from a reader: the save fails,
        // the peer can write at once, and the next write lands.
        QTest::newRow("reader past the time-out") << read << false << true << "database is locked"
                                                  << "after,next";
        // The save waits for the writer and lands after it.
        QTest::newRow("writer lets go") << write << true << true << ""
                                        << "peer,save,next";
        // A writer that keeps the file: the save fails and runs no step.
        QTest::newRow("writer past the time-out") << write << false << false << "database is locked"
                                                  << "peer,after,next";
    }

    void saveAgainstAnotherProcess()
    {
        QFETCH(QStringList, lock);
        QFETCH(bool, letsGo);
        QFETCH(bool, stepsRun);
        QFETCH(QString, error);
        QFETCH(QString, names);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        DatabasePeer peer(fx.path());
        QVERIFY(peer.ok());
        for (const QString &line : lock)
            QVERIFY(peer.run(line).startsWith(QLatin1String("ok")));
        if (letsGo) {
            peer.send(QStringLiteral("sleep 300"));
            peer.send(QStringLiteral("COMMIT"));
        } else {
            QVERIFY(fx.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        }

        msg::Recorder rec;
        bool ran = false;
        const db::Outcome outcome = db::atomicBlock(nullptr, [&] {
            ran = true;
            addLoggerType(QStringLiteral("save"));
        });
        QCOMPARE(outcome, error.isEmpty() ? db::Outcome::Done : db::Outcome::Failed);
        QCOMPARE(ran, stepsRun);
        QCOMPARE(rec.texts(),
                 error.isEmpty() ? QStringList() : QStringList{db::refusedSaveText(db::Cause::Locked, error)});
        QVERIFY(!fx.connection()->InTransaction());

        if (letsGo) {
            QCOMPARE(peer.reply(), QStringLiteral("ok"));
            QCOMPARE(peer.reply(), QStringLiteral("ok"));
        } else {
            // Nothing of the save holds the file: the peer writes and commits.
            QCOMPARE(peer.run("INSERT INTO LoggerTypes (Name) VALUES ('after')"), QStringLiteral("ok"));
            QCOMPARE(peer.run("COMMIT"), QStringLiteral("ok"));
        }
        // The lock is gone: the next write lands, and is in the file once the
        // program's connection has closed.
        QCOMPARE(db::atomicBlock(nullptr, [] { addLoggerType(QStringLiteral("next")); }), db::Outcome::Done);
        QCOMPARE(db::atomicBlock(nullptr, [] {}), db::Outcome::Done);
        fx.connection()->Close();
        QCOMPARE(peer.run("SELECT group_concat(Name) FROM LoggerTypes WHERE rowid > 6"), "ok " + names);
    }

    // A scan of a file another process holds exclusively fails at its
    // opening: it says so once, in the program's words and then the
    // database's text, and its result is a failure, never "no row".
    void scanOfAHeldFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("lookup") << 0;
        QTest::newRow("every row") << 1;
        QTest::newRow("first match, written") << 2;
    }

    void scanOfAHeldFile()
    {
        QFETCH(int, kind);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        DatabasePeer peer(fx.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        msg::Recorder rec;
        db::ScanResult r;
        bool ran = false;
        const QString products = QStringLiteral("Products");
        if (kind == 0)
            db::lookup(products, "ProductName", QStringLiteral("Product"), "ProductID", nullptr, db::EmptyTest::Stop,
                       &r);
        else if (kind == 1)
            r = db::eachRow(products, [&](db::Recordset &) { ran = true; });
        else
            r = db::firstMatch(products, "ProductID", QStringLiteral("1"), [&](db::Recordset &row) {
                ran = true;
                row.PutText("ProductName", QStringLiteral("changed"));
                row.Update();
            });
        QVERIFY(r.failed());
        QVERIFY(!r.found() && !ran);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\n"
                                                         "database is locked")});
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT ProductName FROM Products WHERE ProductID = 1")).toString(),
                 QStringLiteral("Product"));
    }

    // The reads of one operator step against a file another process holds:
    // one box, in the step's words, after one wait for the file only; the
    // connection waits as before once the step has ended, and a step read
    // without error tells nothing.
    void readStepOfAHeldFile_data()
    {
        QTest::addColumn<QString>("notDone");
        QTest::addColumn<QString>("text");
        QTest::newRow("a list filled") << QString()
                                       << QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\n"
                                                         "database is locked");
        QTest::newRow("a delete's first read")
            << db::notDeletedText()
            << QStringLiteral("数据库读取出错(可能被其他程序占用),没有删除。\ndatabase is locked");
    }

    void readStepOfAHeldFile()
    {
        QFETCH(QString, notDone);
        QFETCH(QString, text);
        testsupport::LockWaits waits;
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        const int timeout = 2500;
        QVERIFY(fx.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout)));
        DatabasePeer peer(fx.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        msg::Recorder rec;
        waits.clear();
        bool failed = false;
        {
            const db::ReadStep step(nullptr, notDone);
            for (const char *table : {"Products", "Recipe", "OvenModels", "SolderPastes"})
                QVERIFY(db::eachRow(QString::fromLatin1(table), [](db::Recordset &) {}).failed());
            failed = step.failed();
            QVERIFY(rec.boxes.isEmpty());
        }
        QVERIFY(failed);
        QCOMPARE(rec.texts(), QStringList{text});
        // One wait, to its time-out, of the four reads.
        QCOMPARE(waits.asked(), qint64(timeout));
        QCOMPARE(fx.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), timeout);
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        rec.clear();
        {
            const db::ReadStep step(nullptr, notDone);
            QVERIFY(!db::eachRow(QStringLiteral("Products"), [](db::Recordset &) {}).failed());
            QVERIFY(!step.failed());
        }
        QVERIFY(rec.boxes.isEmpty());
    }

    // A read that finds the file locked by a writer fails with the
    // database's text, never reads as no rows; once the writer is done the
    // same statement reads the rows, and at its end it holds no lock.
    void readAgainstAWriter()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        db::Statement s;
        QVERIFY(s.prepare(fx.connection()->database(), QStringLiteral("SELECT \"RunID\" FROM \"Data_Runs_Query\"")));
        DatabasePeer peer(fx.path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        QVERIFY(!s.exec());
        QCOMPARE(s.error(), QStringLiteral("database is locked"));
        QVERIFY(!s.next());
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QVERIFY(s.exec());
        QVERIFY(s.next());
        QCOMPARE(s.value(0), QVariant(qint64(1)));
        QVERIFY(!s.next());
        QVERIFY(s.error().isEmpty());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
    }
};

QTEST_GUILESS_MAIN(TestLocking)
#include "tst_locking.moc"
