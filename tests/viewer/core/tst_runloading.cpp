// The run state's page-start values, decoding of the run sample text, the
// sensor correction of shown channels, the calibrator snap, the bounds on
// outside input, and loading and purging runs in a database.
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include "shell/core/MessageBox.h"
#include "support/Database.h"

#include <QtTest>

#include <memory>

using namespace viewer;

namespace {

// A zeroed state of its own (too large for the stack).
std::unique_ptr<RunState> newState()
{
    return std::make_unique<RunState>();
}

// Builds a text of `times` copies of a five-character group. For example, groups("00250", 3) gives
// "002500025000250", which is three samples on one channel.
QByteArray groups(const char *group, int times)
{
    return QByteArray(group).repeated(times);
}

// A mask with the given inputs (0-based) recorded.
QString mask(std::initializer_list<int> inputs)
{
    // Positions 0 and 17 hold the frame characters, and positions 1 to 16 hold one mark per input,
    // so input i sets character i + 1. For example, mask({0}) gives "a1000000000000000a", which
    // places a single channel at input 1.
    QString m = QStringLiteral("a0000000000000000a");
    for (int i : inputs)
        m[i + 1] = u'1';
    return m;
}

// An SQL literal of a stored sample text (with its terminating zero).
QString blob(const QByteArray &text)
{
    // Appends the zero byte, hex-encodes the bytes and wraps them as an SQLite blob literal. For
    // example, "00" becomes X'303000'.
    return QStringLiteral("X'%1'").arg(QString::fromLatin1((text + QByteArray(1, '\0')).toHex()));
}

// Each argument goes into the SQL as it stands, so text must come quoted (such as "'2'") or as
// NULL. The new run has a 2010 ms period and a mask placing inputs 1 and 2. With the fixture's
// seeded run as RunID 1, the first added run is RunID 2, which is the id the tests below load.
bool addRun(testsupport::DatabaseFixture &db, const QString &validChannel, const QString &channelNum,
            const QString &runData)
{
    return db.exec(QStringLiteral("INSERT INTO RunData (Date, \"Sample Period\", TotalCounter, "
                                  "ValidChannel, TCLocation, ChannelNum, \"Run Data\") VALUES "
                                  "('2013-01-01 00:00:00', 2010, '2', %1, 'a1100000000000000a', %2, %3)")
                       .arg(validChannel, channelNum, runData));
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows that the slot of the same
// name reads through QFETCH, and it runs once per row.
class TestRunLoading : public QObject {
    Q_OBJECT
private slots:
    void pageStart();
    void sampleCount_data();
    void sampleCount();
    void decodeValues();
    void correction_data();
    void correction();
    void calibratorRecognition_data();
    void calibratorRecognition();
    void calibratorWholeRun_data();
    void calibratorWholeRun();
    void snap_data();
    void snap();

    void samplePeriod_data();
    void samplePeriod();
    void loadRun_headerAndSamples();
    void loadRun_nullColumnReadsEmpty_data();
    void loadRun_nullColumnReadsEmpty();
    void loadRun_mask_data();
    void loadRun_mask();
    void loadRun_notFoundOrEmptyClears();
    void loadRun_oversizedRefused();
    void purge_removesOnlyRunsWithoutSamples();
    void purge_refusedWhileAnotherProgramWrites();
};

void TestRunLoading::pageStart()
{
    // The state is created on the heap because it is too large for the stack.
    const auto state = std::make_unique<RunState>();
    RunState &a = *state;
    a.options.reportMode = ReportMode::Cursors;
    a.channels.show[3] = true;
    // Constructing the page switches the report mode from Cursors to TestResults, before any
    // page-start reset is run.
    a.options.onPageConstructed();
    QCOMPARE(a.options.reportMode, ReportMode::TestResults);
    // The page-start reset restores the option flags, the plot geometry and chart size, and clears
    // the shown flag set just above.
    a.resetForPageStart();
    const QList<bool> options{a.options.showLimits,      a.options.showZones,  a.options.showAnnotations,
                              a.options.reportHighlight, a.options.showDeltaT, a.options.showTimeComp};
    QCOMPARE(options, (QList<bool>{false, false, true, false, false, false}));
    // The QRect only bundles four numbers: plotBottom (500) sits in the y slot and plotHeight
    // (470) in the height slot.
    QCOMPARE(QRect(a.plot.plotLeft, a.plot.plotBottom, a.plot.plotWidth, a.plot.plotHeight), QRect(30, 500, 1200, 470));
    QCOMPARE(a.plot.chartSize, ChartSize::Close);
    QCOMPARE(a.channels.show[3], false);
    // simulationRuns() returns an assignable static, so it is set back to 0 afterwards to keep it
    // from leaking into other tests.
    RunState::simulationRuns() = 2;
    QCOMPARE(RunState::simulationRuns(), 2);
    RunState::simulationRuns() = 0;
}

// Samples per channel from the text length, and the grids' bounds.
void TestRunLoading::sampleCount_data()
{
    QTest::addColumn<QString>("validChannel");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("decoded"); // Decoded
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("channels");
    // The outcomes are kept as ints because the column is an int; the test casts the decoder's
    // result to compare.
    constexpr int ok = int(Decoded::Samples), oversized = int(Decoded::Oversized),
                  unreadable = int(Decoded::Unreadable);
    // There are 2000 characters, so 400 groups of five; shared over 2 channels that is 200 samples
    // each.
    QTest::newRow("2000 / 2") << "2" << 2000 << ok << 200 << 2;
    QTest::newRow("2003 / 2 drops the partial sample") << "2" << 2003 << ok << 200 << 2;
    // 2004 characters make 400 whole groups with 4 characters dropped, and 400 / 3 gives 133
    // samples with one group left over.
    QTest::newRow("2004 / 3") << "3" << 2004 << ok << 133 << 3;
    QTest::newRow("one sample") << "2" << 10 << ok << 1 << 2;
    // Ten characters give two groups, fewer than the six needed for one sample across six
    // channels.
    QTest::newRow("shorter than one sample") << "6" << 10 << unreadable << 0 << 0;
    QTest::newRow("empty") << "2" << 0 << unreadable << 0 << 0;
    QTest::newRow("no channels") << "0" << 2000 << unreadable << 0 << 0;
    QTest::newRow("negative channels") << "-2" << 2000 << unreadable << 0 << 0;
    QTest::newRow("not a number") << "x" << 2000 << unreadable << 0 << 0;
    // 16 channels × 18000 samples × 5 characters is 1,440,000 characters, which fills both grids
    // exactly.
    QTest::newRow("largest run") << "16" << 18000 * 16 * 5 << ok << 18000 << 16;
    // The seventeenth channel is refused even with only 300 samples per channel, so the channel
    // bound is checked on its own.
    QTest::newRow("17 channels refused") << "17" << 17 * 5 * 300 << oversized << 0 << 0;
    QTest::newRow("18001 samples refused") << "1" << 18001 * 5 << oversized << 0 << 0;
}

void TestRunLoading::sampleCount()
{
    QFETCH(QString, validChannel);
    QFETCH(int, length);
    QFETCH(int, decoded);
    QFETCH(int, samples);
    QFETCH(int, channels);
    auto s = newState();
    // The previous run's values everywhere: all must go.
    for (auto &channel : s->samples.values)
        channel.fill(99.f);
    s->samples.loaded[15][17999] = 99.f;
    s->header.validChannel = validChannel;
    // Takes one group more than needed, then trims to the exact length, so a partial group can be
    // tested. Each whole group "00123" decodes to 12.3.
    const QByteArray text = groups("00123", length / 5 + 1).left(length);
    QCOMPARE(int(decodeSampleText(*s, text)), decoded);
    QCOMPARE(s->samples.count, samples);
    QCOMPARE(s->header.channelCount, channels);
    // The last sample of the last channel proves the interleaving reaches every channel.
    if (samples > 0)
        QCOMPARE(s->samples.values[channels - 1][samples - 1], 12.3f);
    // The first slot past the count must be cleared, not left at 99.
    if (samples < kMaxSamples)
        QCOMPARE(s->samples.values[0][samples], 0.f);
    // The last slot of each grid holds a sample only when the run fills all 16 × 18000 places;
    // otherwise both grids read zero there.
    QCOMPARE(s->samples.values[15][17999], samples == kMaxSamples ? 12.3f : 0.f);
    QCOMPARE(s->samples.loaded[15][17999], samples == kMaxSamples ? 12.3f : 0.f);
}

// Interleaved channels, the run time's atof on odd groups, and the
// correction of shown channels only.
void TestRunLoading::decodeValues()
{
    auto s = newState();
    s->header.validChannel = QStringLiteral("2");
    // The mask places channel 0 at input 1 and channel 1 at input 3, and only those two inputs are
    // shown.
    s->header.tcLocation = QStringLiteral("a1010000000000000a");
    s->channels.show[0] = s->channels.show[2] = true;
    // The interleaved groups read as sample 0 = (25.3, 100.0) and sample 1 = (26.0, 101.0). The
    // input 1 values lie below its first table point, and 100.0 sits on a table point of input 3,
    // so only 101.0 changes.
    const QByteArray text = "00253010000026001010";
    QCOMPARE(decodeRunSamples(*s, text), Decoded::Samples);
    QCOMPARE(s->samples.count, 2);
    QCOMPARE(s->samples.values[0][0], 25.3f);
    QCOMPARE(s->samples.values[0][1], 26.0f);
    QCOMPARE(s->samples.values[1][0], 100.0f);
    QVERIFY(qAbs(s->samples.values[1][1] - 100.9901f) < 1e-4f);
    // The loaded grid keeps the raw decoded value, so the correction can be redone from it.
    QCOMPARE(s->samples.loaded[1][1], 101.0f);

    s->channels.show[2] = false;
    // Hiding input 3 leaves channel 1 uncorrected, so the correction depends on the shown flag of
    // the channel's input.
    QCOMPARE(decodeRunSamples(*s, text), Decoded::Samples);
    QCOMPARE(s->samples.values[1][1], 101.0f);

    s->header.validChannel = QStringLiteral("1");
    s->channels.show.fill(false);
    // With one channel the text splits into "12ab-", "-0012", " +7.5" and "abcde". Each group
    // reads its leading number divided by ten, so 7.5 becomes 0.75.
    QCOMPARE(decodeSampleText(*s, "12ab--0012 +7.5abcde"), Decoded::Samples);
    QCOMPARE(s->samples.count, 4);
    QCOMPARE(s->samples.values[0][0], 1.2f); // the leading number of "12ab-"
    QCOMPARE(s->samples.values[0][1], -1.2f);
    QCOMPARE(s->samples.values[0][2], 0.75f);
    QCOMPARE(s->samples.values[0][3], 0.f); // no number
    // Bytes that are no text are no run's samples: nothing is decoded.
    for (const QByteArray &odd : {QByteArray("00100\xff"
                                             "0001"),
                                  QByteArray("00100\t0001"),
                                  QByteArray("\x80"
                                             "0100")}) {
        // The stale value shows that refusing the text also clears the grid.
        s->samples.values[0][0] = 99.f;
        QCOMPARE(decodeSampleText(*s, odd), Decoded::Unreadable);
        QCOMPARE(s->samples.count, 0);
        QCOMPARE(s->samples.values[0][0], 0.f);
    }
}

void TestRunLoading::correction_data()
{
    QTest::addColumn<int>("input"); // 0-based
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<float>("expected");
    // A row named "at m(k)" hits point k of that input's table. Values below m(0), or at m(15) and
    // above, pass through unchanged.
    QTest::newRow("in1 at m(0)") << 0 << true << QByteArray("00329") << 32.0f;
    QTest::newRow("in1 50.0") << 0 << true << QByteArray("00500") << 49.1f;
    QTest::newRow("in1 100.0") << 0 << true << QByteArray("01000") << 99.0020f;
    QTest::newRow("in1 150.0") << 0 << true << QByteArray("01500") << 148.1809f;
    QTest::newRow("in1 at m(3)") << 0 << true << QByteArray("02027") << 200.0f;
    QTest::newRow("in1 1394.4") << 0 << true << QByteArray("13944") << 1377.9019f;
    QTest::newRow("in1 at m(15) unchanged") << 0 << true << QByteArray("13945") << 1394.5f;
    QTest::newRow("in1 below m(0)") << 0 << true << QByteArray("00253") << 25.3f;
    QTest::newRow("in2 250.0") << 1 << true << QByteArray("02500") << 248.2725f;
    QTest::newRow("in2 below m(0)") << 1 << true << QByteArray("00300") << 30.0f;
    QTest::newRow("in3 at m(2)") << 2 << true << QByteArray("01000") << 100.0f;
    QTest::newRow("in3 101.0") << 2 << true << QByteArray("01010") << 100.9901f;
    QTest::newRow("in4 200.0") << 3 << true << QByteArray("02000") << 198.8142f;
    QTest::newRow("in5 600.0") << 4 << true << QByteArray("06000") << 597.2864f;
    QTest::newRow("in6 40.0") << 5 << true << QByteArray("00400") << 41.3956f;
    // A hidden input is never corrected, even though its mask mark is set.
    QTest::newRow("in2 hidden") << 1 << false << QByteArray("02500") << 250.0f;
    // Inputs 7 and 16 have no correction row, so shown values on them stay raw.
    QTest::newRow("in7 shown, no row") << 6 << true << QByteArray("01000") << 100.0f;
    QTest::newRow("in16 shown, no row") << 15 << true << QByteArray("02000") << 200.0f;
}

void TestRunLoading::correction()
{
    QFETCH(int, input);
    QFETCH(bool, shown);
    QFETCH(QByteArray, group);
    QFETCH(float, expected);
    auto s = newState();
    s->header.validChannel = QStringLiteral("1");
    // The single stored channel is placed at the input under test.
    s->header.tcLocation = mask({input});
    s->channels.show[input] = shown ? true : false;
    // Decoding alone does not correct; the correction is applied separately on the line below.
    QCOMPARE(decodeSampleText(*s, group), Decoded::Samples);
    applySensorCorrection(s->header, s->channels, s->samples);
    // The failure message prints the value to five decimals, because the tolerance is tighter than
    // QCOMPARE's display.
    QVERIFY2(qAbs(s->samples.values[0][0] - expected) < 2e-4f,
             qPrintable(QString::number(s->samples.values[0][0], 'f', 5)));
    // The raw value is the group read as an integer over ten; for example, "02500" gives 250.0.
    QCOMPARE(s->samples.loaded[0][0], float(group.toInt() / 10.0));
}

void TestRunLoading::calibratorRecognition_data()
{
    QTest::addColumn<QString>("validChannel");
    QTest::addColumn<float>("from");
    QTest::addColumn<float>("to");
    QTest::addColumn<bool>("recognised");
    // Recognition needs one channel stepping between the listed levels; a 50 to 150 jump and a
    // flat run are both rejected.
    QTest::newRow("50 to 100") << "1" << 50.f << 100.f << true;
    QTest::newRow("100 to 150") << "1" << 100.f << 150.f << true;
    QTest::newRow("100 to 200") << "1" << 100.f << 200.f << true;
    QTest::newRow("50 to 150") << "1" << 50.f << 150.f << false;
    QTest::newRow("flat") << "1" << 100.f << 100.f << false;
    // An empty channel count text is accepted as a single channel.
    QTest::newRow("empty count text") << "" << 50.f << 100.f << true;
    QTest::newRow("two channels") << "2" << 50.f << 100.f << false;
    // The channel count is compared as text, so "10" is not taken as "1".
    QTest::newRow("\"10\" > \"1\" as text") << "10" << 50.f << 100.f << false;
}

void TestRunLoading::calibratorRecognition()
{
    QFETCH(QString, validChannel);
    QFETCH(float, from);
    QFETCH(float, to);
    QFETCH(bool, recognised);
    auto s = newState();
    s->header.validChannel = validChannel;
    s->samples.count = 40;
    for (int i = 0; i < 40; ++i)
        s->samples.values[0][i] = i < 20 ? from + 0.4f : to - 0.3f;
    QCOMPARE(isCalibratorRun(s->header, s->samples), recognised);
    s->samples.count = 26; // the step needs i + 18 < count from i = 8
    QVERIFY(!isCalibratorRun(s->header, s->samples));
}

// 20 samples at 50.0 then 20 at 100.0 on input 1, recorded alone or with a
// second channel; with input 1 shown the correction runs before the snap.
void TestRunLoading::calibratorWholeRun_data()
{
    QTest::addColumn<QString>("validChannel");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<float>("low");
    QTest::addColumn<float>("high");
    // The corrected values 49.1 and 99.002 (see the correction rows) are then snapped to 50.0333
    // and 100.0007.
    QTest::newRow("corrected, then snapped") << "1" << true << 50.0333f << 100.0007f;
    QTest::newRow("hidden: snapped exactly") << "1" << false << 50.0f << 100.0f;
    // With two channels the run is no calibrator run, so only the correction applies.
    QTest::newRow("two channels: not a calibrator") << "2" << true << 49.1f << 99.002f;
}

void TestRunLoading::calibratorWholeRun()
{
    QFETCH(QString, validChannel);
    QFETCH(bool, shown);
    QFETCH(float, low);
    QFETCH(float, high);
    auto s = newState();
    s->header.validChannel = validChannel;
    s->header.tcLocation = QStringLiteral("a1000000000000000a");
    s->channels.show[0] = shown ? true : false;
    // The channel count text gives n, so each group is repeated once per channel and every channel
    // receives 20 samples of each level.
    const int n = validChannel.toInt();
    const QByteArray text = groups("00500", 20 * n) + groups("01000", 20 * n);
    QCOMPARE(decodeRunSamples(*s, text), Decoded::Samples);
    QCOMPARE(s->samples.count, 40);
    for (int i = 0; i < 40; ++i)
        QVERIFY2(qAbs(s->samples.values[0][i] - (i < 20 ? low : high)) < 1e-4f, qPrintable(QString::number(i)));
}

void TestRunLoading::snap_data()
{
    QTest::addColumn<float>("v");
    QTest::addColumn<float>("snapped");
    // Values just under 56.0 and around the 50 level are pulled near 50. 56.0 and 1356.0 lie
    // outside the pulled bands and stay.
    QTest::newRow("49.1") << 49.1f << 50.0333f;
    QTest::newRow("55.9") << 55.9f << 50.3f;
    QTest::newRow("56.0 stays") << 56.0f << 56.0f;
    QTest::newRow("44.5") << 44.5f << 50.1667f;
    QTest::newRow("47.8 pulled up") << 47.8f << 50.2667f;
    QTest::newRow("1355.9 last level") << 1355.9f << 1350.3f;
    QTest::newRow("1356.0 stays") << 1356.0f << 1356.0f;
    QTest::newRow("150.0") << 150.0f << 150.0f;
    QTest::newRow("-3.0 stays") << -3.0f << -3.0f;
}

void TestRunLoading::snap()
{
    QFETCH(float, v);
    QFETCH(float, snapped);
    auto s = newState();
    // A count of 2 puts index 1 inside the run, so the snap reaches it.
    s->samples.count = 2;
    s->samples.values[0][1] = v;
    s->samples.values[1][1] = v; // only stored channel 0 is snapped
    snapCalibratorSteps(s->samples);
    QVERIFY2(qAbs(s->samples.values[0][1] - snapped) < 1e-4f, qPrintable(QString::number(s->samples.values[0][1])));
    QCOMPARE(s->samples.values[1][1], v);
}

void TestRunLoading::samplePeriod_data()
{
    QTest::addColumn<QString>("ms");
    QTest::addColumn<float>("seconds");
    QTest::addColumn<bool>("usable");
    QTest::newRow("1 s") << "1000" << 1.f << true;
    // The period text is in milliseconds; 60000 ms is the longest period still usable.
    QTest::newRow("60 s, the longest") << "60000" << 60.f << true;
    // Periods over 60 s are still converted and stored; only periodUsable reports them as
    // unusable.
    QTest::newRow("beyond 60 s kept") << "60001" << 60.001f << false;
    QTest::newRow("1e12 ms kept") << "1000000000000" << 1e9f << false;
    QTest::newRow("negative") << "-1000" << -1.f << false;
    QTest::newRow("empty (NULL)") << "" << 0.f << false;
    QTest::newRow("no number") << "abc" << 0.f << false;
    // A number beyond float range converts to 0 rather than to infinity.
    QTest::newRow("beyond single precision") << "1e300" << 0.f << false;
}

void TestRunLoading::samplePeriod()
{
    QFETCH(QString, ms);
    QFETCH(float, seconds);
    QFETCH(bool, usable);
    auto s = newState();
    s->samples.periodSec = samplePeriodSeconds(ms);
    QCOMPARE(s->samples.periodSec, seconds);
    QCOMPARE(periodUsable(s->samples), usable);
}

// The seeded run: 200 samples of 25.0 on input 1. A second run whose
// ChannelNum is NULL reads it as empty, not as the first run's text.
void TestRunLoading::loadRun_headerAndSamples()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // Run 2 holds two channels with samples (50.0, 130.0) and (51.0, 131.0), and its ChannelNum is
    // NULL.
    QVERIFY(addRun(db, "'2'", "NULL", blob("00500013000051001310")));
    msg::Recorder boxes;
    auto s = newState();
    s->channels.show[0] = s->channels.show[1] = true;
    QList<bool> lamp;
    // The hook records each lamp change; loading run 1 gives a true then a false, around the
    // correction.
    const LampHook hook = [&](bool correcting) { lamp << correcting; };

    QCOMPARE(loadRunHeader(*s, QStringLiteral("1"), nullptr, hook), LoadOutcome::Loaded);
    QCOMPARE(s->header.runId, QStringLiteral("1"));
    QCOMPARE(s->header.loadedRunId, QStringLiteral("1"));
    QCOMPARE(s->header.samplePeriodMs, QStringLiteral("1000"));
    // The seeded run's 1000 ms becomes 1.0 s, and run 2's 2010 ms below becomes 2.01 s.
    QCOMPARE(s->samples.periodSec, 1.0f);
    QCOMPARE(s->header.totalCounter, QStringLiteral("200"));
    QCOMPARE(s->header.channelNum, QStringLiteral("6"));
    QCOMPARE(s->samples.count, 200);
    QCOMPARE(s->samples.values[0][199], 25.0f);
    QCOMPARE(lamp, (QList<bool>{true, false}));

    QCOMPARE(loadRunHeader(*s, QStringLiteral("2"), nullptr, hook), LoadOutcome::Loaded);
    QVERIFY(s->header.channelNum.isEmpty()); // NULL: no other run's text
    QCOMPARE(s->header.validChannel, QStringLiteral("2"));
    QCOMPARE(s->samples.periodSec, 2.01f);
    QCOMPARE(s->samples.count, 2);
    // Input 1's 50.0 becomes 49.1, matching the correction row "in1 50.0".
    QCOMPARE(s->samples.values[0][0], 49.1f);                   // input 1, shown: corrected
    QVERIFY(qAbs(s->samples.values[1][1] - 131.0718f) < 1e-3f); // input 2: 100 + 31.6 * 100 / 101.7
    QCOMPARE(s->samples.values[0][199], 0.f);                   // the first run's samples are gone
    QVERIFY(boxes.boxes.isEmpty());

    // An empty id is refused before any read, so the loaded run and its id stay in place.
    QCOMPARE(loadRunHeader(*s, QString()), LoadOutcome::NoId);
    QCOMPARE(s->header.runId, QStringLiteral("2"));
}

// A run whose header column is NULL, opened after a run that had a value
// there: the column reads as empty and nothing follows from the earlier
// value (the oversize refusal, the mask, the period).
void TestRunLoading::loadRun_nullColumnReadsEmpty_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("before"); // SQL literal of the earlier run
    QTest::addColumn<int>("samples");
    QTest::addColumn<float>("period");
    QTest::addColumn<int>("input");
    QTest::addColumn<QStringList>("told");
    // Run 2 has a period of 1e12 ms; run 3's NULL period reads as 0 s, and its samples still load.
    QTest::newRow("Sample Period") << "Sample Period"
                                   << "1000000000000" << 2 << 0.f << 0 << QStringList();
    // Run 2 has 17 channels and is refused as oversized. Run 3 has no channel count, so it is
    // reported as unreadable with one message naming the run by its Date.
    QTest::newRow("ValidChannel after an oversized run")
        << "ValidChannel"
        << "'17'" << 0 << 2.01f << 0 << QStringList{"2012-07-23 09:05:30 的曲线数据无法读取,不能显示."};
    // Run 2's mask places channel 0 at input 16. Run 3's NULL mask must leave channel 0 on no
    // input and show one message.
    QTest::newRow("TCLocation") << "TCLocation"
                                << "'a0000000000000001a'" << 2 << 2.01f << kNoInput
                                << QStringList{"2012-07-23 09:05:30 的通道位置无法读取,没有通道位置的曲线不能显示."};
    QTest::newRow("TotalCounter") << "TotalCounter"
                                  << "'999'" << 2 << 2.01f << 0 << QStringList();
    QTest::newRow("ChannelNum") << "ChannelNum"
                                << "'14'" << 2 << 2.01f << 0 << QStringList();
}

void TestRunLoading::loadRun_nullColumnReadsEmpty()
{
    QFETCH(QString, column);
    QFETCH(QString, before);
    QFETCH(int, samples);
    QFETCH(float, period);
    QFETCH(int, input);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // Copies the Date of the seeded RunID 1 into a new row with a fixed two-channel header; the %1
    // placeholder takes the samples literal.
    const QString copy = QStringLiteral("INSERT INTO RunData (Date, \"Sample Period\", TotalCounter, ValidChannel, "
                                        "TCLocation, ChannelNum, \"Run Data\") SELECT Date, 2010, '2', '2', "
                                        "'a1100000000000000a', '6', %1 FROM RunData WHERE RunID = 1");
    // Run 2 carries 17 × 300 groups, which is enough for it to be oversized when its channel count
    // reads 17.
    QVERIFY(db.exec(copy.arg(blob(groups("00250", 17 * 300)))));
    QVERIFY(db.exec(copy.arg(blob("00500013000051001310"))));
    // Run 2 gets the earlier value and run 3 gets NULL in the same column, so only the column
    // under test differs between them.
    QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET \"%1\" = %2 WHERE RunID = 2").arg(column, before)));
    QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET \"%1\" = NULL WHERE RunID = 3").arg(column)));
    msg::Recorder boxes;
    auto s = newState();
    // Inputs 1 and 16 are shown, so a stale mask placing channel 0 at input 16 would visibly
    // change the correction.
    s->channels.show[0] = s->channels.show[15] = true;
    // Loading run 2 first leaves its header values in the state; its messages are then dropped so
    // that only run 3's are counted.
    loadRunHeader(*s, QStringLiteral("2"));
    boxes.clear();

    // No stored channel: the samples cannot be read (told), not "oversized".
    const bool channels = column != QLatin1String("ValidChannel");
    QCOMPARE(loadRunHeader(*s, QStringLiteral("3")), channels ? LoadOutcome::Loaded : LoadOutcome::Unreadable);
    const QString texts[] = {s->header.samplePeriodMs, s->header.validChannel, s->header.tcLocation,
                             s->header.totalCounter, s->header.channelNum};
    const QStringList columns{"Sample Period", "ValidChannel", "TCLocation", "TotalCounter", "ChannelNum"};
    // Only the column set to NULL may read empty; every other column must still hold run 3's own
    // value.
    for (int i = 0; i < columns.size(); ++i)
        QCOMPARE(texts[i].isEmpty(), columns[i] == column);
    QTEST(boxes.texts(), "told");
    QCOMPARE(s->samples.count, samples);
    QCOMPARE(s->samples.periodSec, period);
    // inputOf returns kNoInput when the mask cannot place the channel.
    QCOMPARE(s->inputOf(0), input);
    if (samples > 0) // corrected only where channel 0 has input 1
        QCOMPARE(s->samples.values[0][0] != s->samples.loaded[0][0], input == 0);
}

// A mask that places not every stored channel is told once, naming the run,
// and the run opens with its samples: the channels it places are shown.
// The mask is read at its characters 1 to 16 only, so a longer text whose
// first marks place every channel opens as any other.
void TestRunLoading::loadRun_mask_data()
{
    // The value is written as raw SQL, so text masks carry their own quotes.
    QTest::addColumn<QString>("mask"); // SQL value of a two-channel run's TCLocation
    QTest::addColumn<int>("first");    // the inputs of its channels
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("told");
    QTest::newRow("NULL") << "NULL" << kNoInput << kNoInput << true;
    QTest::newRow("empty") << "''" << kNoInput << kNoInput << true;
    // The text "z%\" has no frame character and reads as no mask at all.
    QTest::newRow("no mask") << "'z%\\'" << kNoInput << kNoInput << true;
    // Only one mark is set, so the first channel takes input 4 (index 3) and the second channel
    // has no input.
    QTest::newRow("one input for two channels") << "'a0001000000000000a'" << 3 << kNoInput << true;
    // The blank after the first mark leaves the second channel without an input, and the message
    // is shown.
    QTest::newRow("a blank among the marks") << "'a1 00000000000000a'" << 0 << kNoInput << true;
    QTest::newRow("as written") << "'a0110000000000000a'" << 1 << 2 << false;
    // An unmarked character still counts as a position, so the second channel lands on index 2.
    QTest::newRow("an unmarked character between") << "'a1x10000000000000a'" << 0 << 2 << false;
    // hex(zeroblob(50)) gives 100 zero digits, which are turned into ones, making 'a' followed by
    // 100 marks.
    QTest::newRow("101 characters") << "'a' || substr(replace(hex(zeroblob(50)), '0', '1'), 1, 100)" << 0 << 1 << false;
    QTest::newRow("short") << "'a11'" << 0 << 1 << false;
}

void TestRunLoading::loadRun_mask()
{
    QFETCH(QString, mask);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // Run 2 decodes to 2 samples on 2 channels whatever mask it is given.
    QVERIFY(addRun(db, "'2'", "'6'", blob("00500013000051001310")));
    QVERIFY(db.exec(QStringLiteral("UPDATE RunData SET TCLocation = %1 WHERE RunID = 2").arg(mask)));
    msg::Recorder boxes;
    auto s = newState();
    s->channels.show.fill(true);
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Loaded);
    QCOMPARE(s->samples.count, 2);
    QCOMPARE(s->header.channelCount, 2);
    // The raw sample stays 131.0 because the loaded grid is never corrected, whatever input the
    // mask assigns.
    QCOMPARE(s->samples.loaded[1][1], 131.0f);
    QTEST(s->inputOf(0), "first");
    QTEST(s->inputOf(1), "second");
    QFETCH(bool, told);
    QCOMPARE(boxes.texts(),
             told ? QStringList{"2013-01-01 00:00:00 的通道位置无法读取,没有通道位置的曲线不能显示."} : QStringList());
}

void TestRunLoading::loadRun_notFoundOrEmptyClears()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    auto s = newState();
    // The fixture's seeded run loads first, so there is state to clear.
    QCOMPARE(loadRunHeader(*s, QStringLiteral("1")), LoadOutcome::Loaded);

    // A missing id while other runs exist returns NoRun without any message and empties the header
    // and both grids.
    QCOMPARE(loadRunHeader(*s, QStringLiteral("999")), LoadOutcome::NoRun);
    QVERIFY(boxes.boxes.isEmpty()); // a plain not-found is no database error
    QVERIFY(s->header.runId.isEmpty() && s->header.loadedRunId.isEmpty());
    QVERIFY(s->header.validChannel.isEmpty() && s->header.tcLocation.isEmpty() && s->header.channelNum.isEmpty());
    QCOMPARE(s->samples.count, 0);
    QCOMPARE(s->samples.values[0][0], 0.f);
    QCOMPARE(s->samples.loaded[0][0], 0.f);

    QCOMPARE(loadRunHeader(*s, QStringLiteral("1")), LoadOutcome::Loaded);
    QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData")));
    // With the table emptied, the same NoRun comes with one message box, unlike the plain
    // not-found above.
    QCOMPARE(loadRunHeader(*s, QStringLiteral("1")), LoadOutcome::NoRun);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("表内数据为空")});
    QVERIFY(s->header.runId.isEmpty());
    QCOMPARE(s->samples.count, 0);
}

void TestRunLoading::loadRun_oversizedRefused()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // The run has 17 channels of 300 samples each, which is over the channel bound.
    QVERIFY(addRun(db, "'17'", "'6'", blob(groups("00250", 17 * 300))));
    msg::Recorder boxes;
    auto s = newState();
    // The refusal shows one message box and leaves no samples or channel count behind.
    QCOMPARE(loadRunHeader(*s, QStringLiteral("2")), LoadOutcome::Oversized);
    QCOMPARE(boxes.texts(), QStringList{"曲线数据超出范围(最多16通道,每通道18000点),不能显示."});
    QCOMPARE(s->samples.count, 0);
    QCOMPARE(s->header.channelCount, 0);
}

void TestRunLoading::purge_removesOnlyRunsWithoutSamples()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // Run 2 has NULL samples and run 3 has 200 samples; the seeded run 1 also has samples.
    QVERIFY(addRun(db, "'1'", "'6'", "NULL"));
    QVERIFY(addRun(db, "'1'", "'6'", blob(groups("00250", 200))));
    msg::Recorder boxes;
    // Only run 2 is removed, and the count returned is the number of runs deleted.
    QCOMPARE(purgeEmptyRuns(), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(RunID) FROM RunData")).toString(), QStringLiteral("1,3"));
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData")));
    // An empty table deletes nothing and is not reported.
    QCOMPARE(purgeEmptyRuns(), 0);
    QVERIFY(boxes.boxes.isEmpty());
}

// The macro builds main with a QCoreApplication and needs only the class declaration, so the slot
// defined after it still belongs to the run.
QTEST_GUILESS_MAIN(TestRunLoading)
// Another program holds the write lock: the purge removes nothing and says
// once that the runs were not removed (the operator saved nothing); once
// the file is free it removes the run.
void TestRunLoading::purge_refusedWhileAnotherProgramWrites()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addRun(db, "'1'", "'6'", "NULL"));
    // Sets a 200 ms busy timeout on the fixture's connection, so a blocked write fails soon
    // instead of waiting long.
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    const QString runs = QStringLiteral("SELECT group_concat(RunID) FROM RunData");
    // The run ids before the purge, compared after the refused purge.
    const QString before = db.scalar(runs).toString();
    // A second connection on the same database file, standing in for the other program.
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    // BEGIN IMMEDIATE takes the write lock and keeps it until the ROLLBACK below; the peer reports
    // "ok" on success.
    QCOMPARE(peer.run(QStringLiteral("BEGIN IMMEDIATE")), QStringLiteral("ok"));
    msg::Recorder boxes;
    QCOMPARE(purgeEmptyRuns(), 0);
    // The box text ends with SQLite's own error after a newline, and the purge returns 0 with no
    // run removed.
    QCOMPARE(boxes.texts(),
             QStringList{"数据库写入出错(可能被其他程序占用),没有删除无采样数据的曲线记录。\ndatabase is locked"});
    QCOMPARE(db.scalar(runs).toString(), before);
    // Releasing the lock lets the next purge remove run 2, which leaves only run 1.
    QCOMPARE(peer.run(QStringLiteral("ROLLBACK")), QStringLiteral("ok"));
    boxes.clear();
    QCOMPARE(purgeEmptyRuns(), 1);
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(db.scalar(runs).toString(), QStringLiteral("1"));
}

#include "tst_runloading.moc"
