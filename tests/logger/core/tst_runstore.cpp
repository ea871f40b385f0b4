// The run list's database steps, without the dialog: the stored run dates,
// the imported marks and the storing of a downloaded run.

#include "logger/core/RunStore.h"

#include "shell/core/MessageBox.h"
#include "support/Database.h"

#include <QtTest>

using namespace logger;

namespace {

const QString kSeededDate = QStringLiteral("2012-07-23 09:05:30");

// Two recorded inputs (1 and 3), 200 samples.
RunListRow twoInputRow()
{
    RunListRow r;
    r.slot = 4;
    r.date = QStringLiteral("2023-05-17 14:32:09");
    r.samples = 200;
    r.inputs = 2;
    // Bits 0 and 2 are inputs 1 and 3, which matches inputs = 2; the stored TCLocation
    // a1010000000000000a carries them at its second and fourth characters.
    r.channelMask = 0x0005;
    r.periodMs = 2010;
    return r;
}

QByteArray rawOf(int samples, int inputs)
{
    QByteArray raw;
    for (int i = 0; i < samples; ++i)
        for (int j = 0; j < inputs; ++j) {
            // Every value stays far below the glitch limit: sample 0 gives 250 and 1250, sample 1
            // gives 251 and 1251, each written low byte first.
            const int v = 250 + i + 1000 * j;
            raw.append(char(v & 0xFF));
            raw.append(char(v >> 8));
        }
    return raw;
}

} // namespace

class TestRunStore : public QObject {
    Q_OBJECT
private slots:
    void runDatesAndMarks()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        msg::Recorder rec;
        QVERIFY(db.exec(QStringLiteral("INSERT INTO RunData (Date) VALUES (NULL)")));
        const QSet<QString> dates = loadRunDates();
        QCOMPARE(dates, QSet<QString>{kSeededDate}); // a NULL adds nothing
        QVERIFY(rec.boxes.isEmpty());
        // A date counts as imported only on an exact match, so the same date with a trailing space
        // is marked false, as is a date that was never stored.
        QCOMPARE(importedMarks({QStringLiteral("2000-01-01 00:00:00"), kSeededDate, kSeededDate + u' '}, dates),
                 (QList<bool>{false, true, false}));

        QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData")));
        bool read = false;
        QVERIFY(loadRunDates(nullptr, &read).isEmpty());
        QVERIFY(read); // no run stored is an answer too
        // The empty table is reported by one message box, and it is the only one recorded in this
        // test.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("表内数据为空")});
    }

    // A file another program holds gives no dates, and says so: none of the
    // logger's runs may then count as not imported.
    void runDatesOfALockedFile()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        // Caps this connection's wait on a lock at 200 ms, so the blocked read below gives up
        // quickly instead of holding the test.
        QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        msg::Recorder rec;
        testsupport::DatabasePeer peer(db.path());
        QVERIFY(peer.ok());
        // The peer's exclusive transaction is what keeps loadRunDates from reading until the
        // COMMIT below.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        // Starting at true shows that a failed read clears the flag rather than leaving it as it
        // was.
        bool read = true;
        QVERIFY(loadRunDates(nullptr, &read).isEmpty());
        QVERIFY(!read);
        // The message is the fixed text, a newline, then the database's own error text.
        QVERIFY(rec.texts().contains(
            QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")));
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        // Once the peer commits, the same call reads the seeded date and sets the flag back to
        // true.
        QCOMPARE(loadRunDates(nullptr, &read), QSet<QString>{kSeededDate});
        QVERIFY(read);
    }

    void storeRunWritesTheWholeRow()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        msg::Recorder rec;
        // Into an emptied table too: the first row is added again.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData")));
        // 200 samples of 2 inputs at two bytes each is 800 bytes, exactly the run twoInputRow
        // promises.
        const QByteArray raw = rawOf(200, 2);
        const qint64 id = storeRun(twoInputRow(), 7, 3, raw);
        QVERIFY(id > 0);
        QVERIFY(rec.boxes.isEmpty());
        const QString where = QStringLiteral(" FROM RunData WHERE RunID = %1").arg(id);
        // The column names are quoted because some of them, such as Sample Period and Run Data,
        // contain spaces.
        auto col = [&](const char *c) { return db.scalar(QStringLiteral("SELECT \"%1\"").arg(c) + where); };
        QCOMPARE(col("Date").toString(), QStringLiteral("2023-05-17 14:32:09"));
        QCOMPARE(col("ProductID").toInt(), 7);
        QCOMPARE(col("RecipeID").toInt(), 3);
        QCOMPARE(col("Sample Period").toInt(), 2010);
        QCOMPARE(col("TotalCounter").toString(), QStringLiteral("200"));
        QCOMPARE(col("ValidChannel").toString(), QStringLiteral("2"));
        QCOMPARE(col("TCLocation").toString(), QStringLiteral("a1010000000000000a"));
        QCOMPARE(col("ChannelNum").toString(), QStringLiteral("6"));
        const QByteArray stored = col("Run Data").toByteArray();
        // 2001 bytes is 200 samples x 2 inputs x 5 characters, plus one trailing NUL.
        QCOMPARE(stored.size(), 2001);
        // The first groups are 00250, 01250, 00251 and 01251, the values rawOf writes for samples
        // 0 and 1.
        QCOMPARE(stored.left(20), QByteArray("00250012500025101251"));
        QCOMPARE(stored.back(), '\0');
        // The emptied table now holds only the new row.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RunData")).toInt(), 1);
    }

    // Only exactly the run the row promises is stored.
    void storeRunRefusesAnythingButTheWholeRun_data()
    {
        // rawOf(201, 2) gives 804 bytes while the promised run is 800, so each row cuts the buffer
        // to some length other than 800.
        QTest::addColumn<int>("bytes");
        QTest::newRow("one byte short") << 799;
        QTest::newRow("one byte over") << 801;
        QTest::newRow("a sample over") << 804;
        QTest::newRow("nothing") << 0;
    }
    void storeRunRefusesAnythingButTheWholeRun()
    {
        QFETCH(int, bytes);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        msg::Recorder rec;
        QByteArray raw = rawOf(201, 2);
        raw.truncate(bytes);
        // A refused run returns id 0, adds no row beside the seeded one and shows no message box.
        QCOMPARE(storeRun(twoInputRow(), 1, 1, raw), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RunData")).toInt(), 1);
        QVERIFY(rec.boxes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRunStore)
#include "tst_runstore.moc"
