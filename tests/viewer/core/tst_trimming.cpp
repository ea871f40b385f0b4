// Trimming a run at the mouse position and storing it back, and the
// background curve.
#include "viewer/core/Background.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/Trimming.h"

#include "logger/runformat/RunFormat.h"
#include "logger/runformat/SensorCorrection.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <QtTest>

#include <memory>

using namespace viewer;

// Registers TrimSide with Qt's meta-type system, which QTest::addColumn<TrimSide> and
// QFETCH(TrimSide, ...) need in order to hold the enum in the data tables.
Q_DECLARE_METATYPE(viewer::TrimSide)

namespace {

std::unique_ptr<RunState> newState()
{
    return std::make_unique<RunState>();
}

// Renders a value already scaled by ten as a five-character group with leading zeros: 7 gives
// "00007" and 1234 gives "01234"; the tests pass no value longer than five digits.
QByteArray tenths(int v)
{
    return QByteArray::number(v).rightJustified(5, '0');
}

// 1000 samples of two channels: input 1 holds 50.0 + r / 10, input 2 r / 10.
QByteArray runText(int first = 0, int end = 1000)
{
    // Each sample adds two five-character groups, ten characters in all, so the input-2 group of
    // sample r starts at offset r * 10 + 5; for r = 300 the pair is "00800" then "00300", read as
    // 80.0 and 30.0.
    QByteArray text;
    for (int r = first; r < end; ++r)
        text += tenths(500 + r) + tenths(r);
    return text;
}

bool addRun(testsupport::DatabaseFixture &db, const QByteArray &text)
{
    // Stores the text as a hex blob literal with one trailing NUL byte, and always records 1000
    // samples and two valid channels whatever the text holds; the tests address the row this adds
    // as RunID 2 and find RunID 1 already present.
    return db.exec(QStringLiteral("INSERT INTO RunData (Date, \"Sample Period\", TotalCounter, ValidChannel, "
                                  "TCLocation, ChannelNum, \"Run Data\") VALUES ('2013-01-01 00:00:00', "
                                  "1000, '1000', '2', 'a1100000000000000a', '6', X'%1')")
                       .arg(QString::fromLatin1((text + QByteArray(1, '\0')).toHex())));
}

QByteArray storedText(testsupport::DatabaseFixture &db, int runId)
{
    // The blob comes back with its trailing NUL, which is why every comparison against runText()
    // appends QByteArray(1, '\0').
    return db.scalar(QStringLiteral("SELECT \"Run Data\" FROM RunData WHERE RunID = %1").arg(runId)).toByteArray();
}

QString storedCount(testsupport::DatabaseFixture &db, int runId)
{
    return db.scalar(QStringLiteral("SELECT TotalCounter FROM RunData WHERE RunID = %1").arg(runId)).toString();
}

} // namespace

class TestTrimming : public QObject {
    Q_OBJECT
private slots:
    void cutSample_data();
    void cutSample();
    void keptRange_data();
    void keptRange();
    void sampleText_writesBackWhatWasRead();

    void trimRun_storesKeptSamples_data();
    void trimRun_storesKeptSamples();
    void trimRun_refusalsAndFailuresChangeNothing();
    void trimRun_keptValueOutsideTheFormat_data();
    void trimRun_keptValueOutsideTheFormat();
    void trimRun_writesOnlyTheLoadedRun();
    void trimRun_lockedDatabaseWritesNothing();

    void background();
};

void TestTrimming::cutSample_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<float>("pxPerSample");
    QTest::addColumn<float>("scaleX");
    QTest::addColumn<int>("k"); // -1000: no cut
    // The expected samples match (x - 30 x scaleX) / (pxPerSample x scaleX) cut toward zero: 360 /
    // 1.2 = 300, 525 / 1.8 = 291.7 gives 291, and -20 / 1.2 = -16.7 gives -16; a zero pxPerSample
    // yields no cut at all.
    QTest::newRow("scale 1") << 390 << 1.2f << 1.0f << 300;
    QTest::newRow("scale 1.5") << 570 << 1.2f << 1.5f << 291;
    QTest::newRow("left of the plot") << 10 << 1.2f << 1.0f << -16;
    QTest::newRow("no chart yet") << 390 << 0.0f << 1.0f << -1000;
}

void TestTrimming::cutSample()
{
    QFETCH(int, x);
    QFETCH(float, pxPerSample);
    QFETCH(float, scaleX);
    QFETCH(int, k);
    // value_or(-1000) turns an empty optional into the table's no-cut marker, so a real cut at a
    // negative sample such as -16 stays distinguishable from no cut.
    QCOMPARE(viewer::cutSample(x, 30, pxPerSample, scaleX).value_or(-1000), k);
}

void TestTrimming::keptRange_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<TrimSide>("side");
    QTest::addColumn<int>("first"); // -1: refused
    QTest::addColumn<int>("count");
    // Over a 1000-sample run, Right keeps samples 0 to k - 1 (count k) and Left keeps from k with
    // count 1000 - k - 2; fewer than 200 kept samples is refused, as are Right at k = 1000 and
    // Left at k = -16.
    QTest::newRow("right of 300") << 300 << TrimSide::Right << 0 << 300;
    QTest::newRow("left of 300") << 300 << TrimSide::Left << 300 << 698;
    QTest::newRow("right keeps 199") << 199 << TrimSide::Right << -1 << 0;
    QTest::newRow("right keeps 200") << 200 << TrimSide::Right << 0 << 200;
    QTest::newRow("right at the last sample") << 999 << TrimSide::Right << 0 << 999;
    QTest::newRow("right beyond the run") << 1000 << TrimSide::Right << -1 << 0;
    QTest::newRow("left keeps 200") << 798 << TrimSide::Left << 798 << 200;
    QTest::newRow("left keeps 199") << 799 << TrimSide::Left << -1 << 0;
    QTest::newRow("left keeps 198") << 800 << TrimSide::Left << -1 << 0;
    QTest::newRow("left of the plot") << -16 << TrimSide::Left << -1 << 0;
}

void TestTrimming::keptRange()
{
    QFETCH(int, k);
    QFETCH(TrimSide, side);
    QFETCH(int, first);
    QFETCH(int, count);
    // first >= 0 in the table stands for a range that is not refused, and the range's fields are
    // checked only when one exists.
    const auto range = viewer::keptRange(1000, k, side);
    QCOMPARE(range.has_value(), first >= 0);
    if (range) {
        QCOMPARE(range->first, first);
        QCOMPARE(range->count(), count);
    }
}

// Every value 0.0 .. 1500.0 goes back as the very text it was read from
// (truncating value x 10 would turn "00007" into "00006").
void TestTrimming::sampleText_writesBackWhatWasRead()
{
    // With a single valid channel each group is one sample, so this is 15001 samples, one per
    // value from 0.0 to 1500.0.
    QByteArray text;
    for (int v = 0; v <= 15000; ++v)
        text += tenths(v);
    auto s = newState();
    s->header.validChannel = QStringLiteral("1");
    QCOMPARE(decodeSampleText(*s, text), Decoded::Samples);
    // The range {0, count} spans every decoded sample, so the rebuilt text must equal the input
    // byte for byte.
    QCOMPARE(buildSampleText(s->header, s->samples, {0, s->samples.count}).value_or("refused"), text);

    s->header.validChannel = QStringLiteral("2");
    // Two channels make this two samples, (0.1, 0.2) and (0.3, -0.4); the range {1, 2} selects
    // only the second, whose sign must survive inside its five characters.
    QCOMPARE(decodeSampleText(*s, "000010000200003-0004"), Decoded::Samples);
    QCOMPARE(buildSampleText(s->header, s->samples, {1, 2}).value_or("refused"), QByteArray("00003-0004"));

    // A header counting more channels than a run can hold writes the ones it holds.
    s->header.channelCount = viewer::kChannels + 1;
    // The range holds one sample, so the size is one group per held channel, kChannels times
    // kGroupChars rather than kChannels + 1 groups.
    QCOMPARE(buildSampleText(s->header, s->samples, {1, 2}).value_or("refused").size(),
             qsizetype(viewer::kChannels) * runformat::kGroupChars);
}

void TestTrimming::trimRun_storesKeptSamples_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<TrimSide>("side");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::newRow("right") << 300 << TrimSide::Right << 0 << 300;
    // Left at 300 ends at 998, two short of the run's 1000 samples, as the keptRange table gives.
    QTest::newRow("left") << 300 << TrimSide::Left << 300 << 998;
}

void TestTrimming::trimRun_storesKeptSamples()
{
    QFETCH(int, k);
    QFETCH(TrimSide, side);
    QFETCH(int, first);
    QFETCH(int, end);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addRun(db, runText()));
    msg::Recorder boxes;
    auto s = newState();
    s->channels.show[0] = true; // input 1 corrected, input 2 hidden
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Loaded);
    // Input 1 shown and corrected makes its displayed value differ from the raw loaded one; the
    // later checks rely on that difference to tell the stored raw text from corrected values.
    QVERIFY(s->samples.values[0][0] != s->samples.loaded[0][0]);

    QCOMPARE(trimRun(*s, k, side), TrimOutcome::Stored);
    // Right at 300 keeps 300 samples and Left at 300 keeps 698, so the stored counter and the
    // header must read that number as text.
    const QString kept = QString::number(end - first);
    QCOMPARE(storedCount(db, 2), kept);
    QCOMPARE(storedText(db, 2), runText(first, end) + QByteArray(1, '\0')); // uncorrected tenths
    QCOMPARE(s->header.totalCounter, kept);
    QCOMPARE(s->samples.count, end - first);
    // After the trim, sample 0 is the old sample first: for Left at 300, input 2 reads 30.0 and
    // input 1 reads 80.0 before correction.
    QCOMPARE(s->samples.loaded[1][0], float(first / 10.0));
    const float raw = float((500 + first) / 10.0);
    QCOMPARE(s->samples.loaded[0][0], raw);
    QCOMPARE(s->samples.values[0][0], runformat::SensorCorrection().correct(0, raw)); // corrected again
    // The entry just past the kept samples reads zero, so no value from the dropped tail stays
    // behind the new count.
    QCOMPARE(s->samples.values[0][end - first], 0.f);
    QCOMPARE(storedText(db, 1).size(), 1001); // the other run is untouched
    QVERIFY(boxes.boxes.isEmpty());
}

void TestTrimming::trimRun_refusalsAndFailuresChangeNothing()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addRun(db, runText()));
    msg::Recorder boxes;
    auto s = newState();
    // Before any run is loaded the trim reports NoRun and touches nothing.
    QCOMPARE(trimRun(*s, 300, TrimSide::Right), TrimOutcome::NoRun);
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Loaded);

    // These cuts would keep 199 samples, 198 samples, and start left of the plot; each is refused
    // with the same box, three identical texts in all.
    QCOMPARE(trimRun(*s, 199, TrimSide::Right), TrimOutcome::Refused);
    QCOMPARE(trimRun(*s, 800, TrimSide::Left), TrimOutcome::Refused);
    QCOMPARE(trimRun(*s, -16, TrimSide::Left), TrimOutcome::Refused);
    QCOMPARE(boxes.texts(), QStringList(3, QStringLiteral("剩余点数<200,不能正常显示,操作取消.")));

    boxes.clear();
    // The trigger aborts every UPDATE on RunData, so the save fails after the cut itself was
    // accepted.
    QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON RunData "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QCOMPARE(trimRun(*s, 300, TrimSide::Right), TrimOutcome::Failed);
    QCOMPARE(boxes.boxes.size(), 1);
    // A failed save leaves the header counter and sample count in memory as loaded, just as the
    // stored row checked below stays unchanged.
    QCOMPARE(s->header.totalCounter, QStringLiteral("1000"));
    QCOMPARE(s->samples.count, 1000);

    QCOMPARE(storedCount(db, 2), QStringLiteral("1000"));
    QCOMPARE(storedText(db, 2), runText() + QByteArray(1, '\0'));
}

// A stored run with one odd group (value x 10 of input 2 at sample 5, or at
// sample 500, which a cut at 300 to the right drops). Whatever is stored
// reads back as exactly the samples kept; a kept value the five characters
// cannot hold refuses the trim and writes nothing.
void TestTrimming::trimRun_keptValueOutsideTheFormat_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("written"); // the group stored in its place; empty: refused
    QTest::newRow("9e999 kept") << QByteArray("9e999") << 5 << QByteArray();
    QTest::newRow("1e+10 kept") << QByteArray("1e+10") << 5 << QByteArray();
    QTest::newRow("not whole tenths kept") << QByteArray("+7.5a") << 5 << QByteArray();
    QTest::newRow("leading number kept") << QByteArray("12ab-") << 5 << QByteArray("00012");
    QTest::newRow("9e999 cut away") << QByteArray("9e999") << 500 << QByteArray("cut");
}

void TestTrimming::trimRun_keptValueOutsideTheFormat()
{
    QFETCH(QByteArray, group);
    QFETCH(int, at);
    QFETCH(QByteArray, written);
    QByteArray text = runText();
    // Offset at * 10 + 5 is the input-2 group of sample at, so the odd group replaces the value
    // loaded as that sample's input 2.
    text.replace(at * 10 + 5, 5, group);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addRun(db, text));
    msg::Recorder boxes;
    auto s = newState();
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Loaded);
    // The first 300 input-2 values as loaded, kept to compare with what the stored text decodes to
    // after the trim.
    std::vector<float> kept(s->samples.loaded[1].begin(), s->samples.loaded[1].begin() + 300);

    const TrimOutcome outcome = trimRun(*s, 300, TrimSide::Right);
    // An empty written column means the trim must be refused as Unwritable, with one box and both
    // the stored row and the state unchanged.
    if (written.isEmpty()) {
        QCOMPARE(outcome, TrimOutcome::Unwritable);
        QCOMPARE(boxes.texts(), QStringList{"保留的曲线数据中有数值超出存储范围,不能保存,操作取消."});
        QCOMPARE(storedText(db, 2), text + QByteArray(1, '\0'));
        QCOMPARE(storedCount(db, 2), QStringLiteral("1000"));
        QCOMPARE(s->samples.count, 1000);
        QCOMPARE(s->header.totalCounter, QStringLiteral("1000"));
        return;
    }
    QCOMPARE(outcome, TrimOutcome::Stored);
    QVERIFY(boxes.boxes.isEmpty());
    QByteArray expected = runText(0, 300);
    // The odd group belongs in the expected text only when its sample is kept; at sample 500 the
    // "cut" value is never placed, since a Right cut at 300 drops it.
    if (at < 300)
        expected.replace(at * 10 + 5, 5, written);
    QCOMPARE(storedText(db, 2), expected + QByteArray(1, '\0'));
    // Reloading decodes the stored text again, so the comparison below checks that what was
    // written reads back as the values kept.
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Loaded);
    QCOMPARE(s->samples.count, 300);
    QCOMPARE(std::vector<float>(s->samples.loaded[1].begin(), s->samples.loaded[1].begin() + 300), kept);
}

// A date change can point runId at another run without loading it: the
// cut still goes into the row of the samples on the chart.
void TestTrimming::trimRun_writesOnlyTheLoadedRun()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addRun(db, runText()));
    QVERIFY(addRun(db, runText()));
    msg::Recorder boxes;
    auto s = newState();
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Loaded);
    // runId now names run 3 while the samples on the chart still belong to run 2.
    s->header.runId = QStringLiteral("3");
    QCOMPARE(trimRun(*s, 300, TrimSide::Right), TrimOutcome::Stored);
    QCOMPARE(storedCount(db, 2), QStringLiteral("300"));
    QCOMPARE(storedCount(db, 3), QStringLiteral("1000"));
    QCOMPARE(storedText(db, 3), runText() + QByteArray(1, '\0'));

    QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData WHERE RunID = 2")));
    // With the loaded run's row deleted the trim reports NotFound, forgets the loaded id and still
    // leaves run 3 untouched.
    QCOMPARE(trimRun(*s, 250, TrimSide::Right), TrimOutcome::NotFound);
    QVERIFY(s->header.loadedRunId.isEmpty());
    QCOMPARE(storedCount(db, 3), QStringLiteral("1000"));
}

// Another program holds the write lock past the busy time-out: the trim
// cannot begin its save, so it writes nothing, not even once the lock has
// gone, and tells the refusal once; a later trim lands.
void TestTrimming::trimRun_lockedDatabaseWritesNothing()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addRun(db, runText()));
    auto s = newState();
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Loaded);
    // A second connection to the same database file, used to hold the write lock from outside the
    // trim.
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    // The peer holds the lock until the refusal is shown, and lets it go
    // then. A write the trim tried after its save could not begin would stop
    // the test (the save path's check); one it left for later would land
    // once the lock is gone, and shows in the stored count.
    testsupport::LetGoRecorder boxes;
    boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("ROLLBACK")), QStringLiteral("ok")); };
    // BEGIN IMMEDIATE takes the write lock at once and keeps it until the hook above rolls back.
    QCOMPARE(peer.run(QStringLiteral("BEGIN IMMEDIATE")), QStringLiteral("ok"));
    QCOMPARE(trimRun(*s, 300, TrimSide::Right), TrimOutcome::Failed);
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(!boxes.onFirst);
    // The one box starts with the locked-write sentence and equals the full refused-save text
    // carrying the database's own message.
    QVERIFY(boxes.texts()[0].startsWith(db::writeRefusedText(db::Cause::Locked)));
    QCOMPARE(boxes.texts(), QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
    // Nothing landed even though the lock was released while the refusal was shown, and the run in
    // memory keeps all 1000 samples.
    QCOMPARE(storedCount(db, 2), QStringLiteral("1000"));
    QCOMPARE(s->samples.count, 1000);
    // With the lock gone the same trim stores and shows no further box.
    QCOMPARE(trimRun(*s, 300, TrimSide::Right), TrimOutcome::Stored);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(storedCount(db, 2), QStringLiteral("300"));
    QCOMPARE(s->samples.count, 300);
}

void TestTrimming::background()
{
    auto s = newState();
    s->header.validChannel = QStringLiteral("2");
    s->header.tcLocation = QStringLiteral("a0011000000000000a");
    // Two channels, so this text is two samples: (49.9, -0.5) and (49.9, 5.0).
    QCOMPARE(decodeSampleText(*s, "00499-00050049900050"), Decoded::Samples);
    s->channels.channelColour[2] = qRgb(1, 2, 3);
    s->channels.show[3] = true;
    s->deltaT.timeShift[1] = 4;

    BackgroundCurve bg;
    // canSet holds only while no curve is captured; set turns canSet off and isSet on, and clear
    // turns them back.
    QVERIFY(bg.canSet() && !bg.isSet());
    // set reads from the state and writes the sample count and the 1.5 pixels per sample into
    // s->background.
    bg.set(*s, s->background, 1.5f);
    QVERIFY(!bg.canSet() && bg.isSet());
    QCOMPARE(bg.sample(0, 0), 49); // 49.9
    QCOMPARE(bg.sample(1, 0), 0);  // -0.5
    QCOMPARE(bg.sample(1, 1), 5);
    // channelCount follows the two valid channels; inputOf(1) reads 3 with the tcLocation set
    // above, while colour, show and timeShift match the channel and delta-T state set before set.
    QCOMPARE(bg.channelCount(), 2);
    QCOMPARE(s->background.bgSampleCount, 2);
    QCOMPARE(s->background.bgPxPerSample, 1.5f);
    QCOMPARE(bg.inputOf(1), 3);
    QCOMPARE(bg.colour(2), qRgb(1, 2, 3));
    QVERIFY(bg.show(3));
    QCOMPARE(bg.timeShift(1), 4);

    // Another run opened later leaves the captured curve as it was.
    s->header.tcLocation = QStringLiteral("a1000000000000000a");
    s->samples.values[0][0] = 10.f;
    QCOMPARE(bg.sample(0, 0), 49);
    QCOMPARE(bg.inputOf(1), 3);

    // clear empties the captured samples, which then read 0, but leaves colour(2) as it was.
    bg.clear();
    QVERIFY(bg.canSet() && !bg.isSet());
    QCOMPARE(bg.sample(0, 0), 0);
    QCOMPARE(bg.colour(2), qRgb(1, 2, 3));
    // repaintBand depends only on the chart size: the closed chart repaints 20,20 to 1249,499 and
    // the open one 20,30 to 1249,887.
    QCOMPARE(BackgroundCurve::repaintBand(viewer::ChartSize::Close), QRect(QPoint(20, 20), QPoint(1249, 499)));
    QCOMPARE(BackgroundCurve::repaintBand(viewer::ChartSize::Open), QRect(QPoint(20, 30), QPoint(1249, 887)));
}

// A guiless main builds a QCoreApplication, which is enough because this test creates no widgets.
QTEST_GUILESS_MAIN(TestTrimming)
#include "tst_trimming.moc"
