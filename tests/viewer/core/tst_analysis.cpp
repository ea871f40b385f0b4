// The wave-solder analysis on small hand-made runs: every expected figure is
// worked out by hand in the comments (dip temperature D 183, soak band
// 100 -> 150 unless a row says otherwise).
#include "viewer/core/Analysis.h"
#include "viewer/core/DeltaT.h"
#include "viewer/core/TimeShift.h"

#include <QtTest>

#include <QRandomGenerator>

#include <climits>
#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

using namespace viewer;

namespace {

// A channel from runs of (count, value); a value of -1 continues a ramp: see ramp().
std::vector<float> steps(std::initializer_list<std::pair<int, float>> parts)
{
    std::vector<float> s;
    for (auto [count, value] : parts)
        s.insert(s.end(), size_t(count), value);
    return s;
}

std::vector<float> ramp(int count, std::function<float(int)> f)
{
    std::vector<float> s;
    for (int i = 0; i < count; ++i)
        s.push_back(f(i));
    return s;
}

std::vector<float> operator+(std::vector<float> a, const std::vector<float> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Run {
    std::vector<std::vector<float>> data;
    RunSamples samples(float period, std::vector<bool> shown) const
    {
        RunSamples r;
        for (const auto &d : data)
            r.channels.emplace_back(d);
        r.shown = std::move(shown);
        r.sampleCount = data.empty() ? 0 : int(data.front().size());
        r.samplePeriod = period;
        return r;
    }
};

const ProcessWindow kWindow{"183", "100", "150"};

// Four channels of 220 samples at 0.5 s.
//   A: ramp 20 + 3i for 50 samples (>= 100 at 27, >= 150 at 44), preheat 170 to 139,
//      secondary wave 190 at 140..144, trough 180 at 145..149 and 175 at 150..154,
//      main wave 230 at 155..169, then 150.
//   B: ramp 20 + 3i for 40 samples, preheat 140 to 139, one merged wave 200 at
//      140..169 (no sample below D between the crossings), then 150.
//   C: min(20 + i, 160): never reaches D (>= 100 at 80, >= 150 at 130).
//   D: as A with a main wave of 250 and the run ending at 200 (above D); hidden.
Run fourChannels()
{
    const auto rampA = ramp(50, [](int i) { return 20.f + 3.f * i; });
    const auto waves = [](float mainWave, float tail) {
        return steps({{90, 170}, {5, 190}, {5, 180}, {5, 175}, {15, mainWave}, {50, tail}});
    };
    Run run;
    run.data.push_back(rampA + waves(230, 150));
    run.data.push_back(ramp(40, [](int i) { return 20.f + 3.f * i; }) + steps({{100, 140}, {30, 200}, {50, 150}}));
    run.data.push_back(ramp(220, [](int i) { return std::min(20.f + i, 160.f); }));
    run.data.push_back(rampA + waves(250, 200));
    return run;
}

} // namespace

class TestAnalysis : public QObject {
    Q_OBJECT
private slots:
    void profile_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("expected"); // peak, preheat max, rise time, seconds, rate, 2nd dip, main dip

        // A: trough 150 (175 after 180), peak 230; the earliest wave entry (first > 220
        // at 155, less 30 = 125, over 100) ends the preheat window at 75: preheat 170.
        // Rise 27 -> 44 = 8.5 s, rate 50 / 8.5; secondary 140 -> 145 = 2.5 s (its peak
        // 190 lies before trough - 5); main 155 -> 170 = 7.5 s.
        QTest::newRow("two waves") << 0 << QStringList{"230", "170", "00:00:08", "8.5", "5.9", "2.5", "7.5"};
        // B: no sample below D between the crossings, so the trough stays 100 and the
        // peak is 200 from there. Preheat 140 lies inside the band: the rise ends at 140
        // (27 -> 40 = 6.5 s) while the rate still divides 50 by it. The secondary end is
        // not found (-70 s): "0.0" and the main wave is searched from the wave entry
        // (0: never above 220): 140 -> 170 = 15.0 s.
        QTest::newRow("merged waves, preheat inside the band")
            << 1 << QStringList{"200", "140", "00:00:06", "6.5", "7.7", "0.0", "15.0"};
        // C: peak 160 from sample 100; preheat 94 (sample 74) is below the soak start:
        // rise time and rate zero, the seconds (80 -> 130 = 25 s) kept; no dips.
        QTest::newRow("never reaches the dip temperature")
            << 2 << QStringList{"160", "94", "00:00:00", "25.0", "0.0", "0.0", "0.0"};
        // D: ends above D (sample 215 is 200): both dip times "0.0".
        QTest::newRow("run ends above the dip temperature")
            << 3 << QStringList{"250", "170", "00:00:08", "8.5", "5.9", "0.0", "0.0"};
    }

    void profile()
    {
        QFETCH(int, channel);
        QFETCH(QStringList, expected);
        const Run run = fourChannels();
        const ProfileResults r = analyseProfile(run.samples(0.5f, {true, true, true, false}), kWindow);
        QCOMPARE(int(r.channels.size()), 4);
        const ChannelProfile &p = r.channels[size_t(channel)];
        QCOMPARE((QStringList{p.wavePeak, p.preheatMax, p.riseTime, p.riseTimeSec, p.riseRate, p.secondDipTime,
                              p.mainDipTime}),
                 expected);
        // Peaks of the shown A, B, C: 230 - 160; the hidden D (250) does not count.
        QCOMPARE(r.peakDiff, QString("70.0"));
        QCOMPARE(r.preheatStart, QString("100"));
        QCOMPARE(r.preheatEnd, QString("150"));
    }

    void secondaryDipLimit_data()
    {
        QTest::addColumn<int>("above");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("main");
        // 1 s samples: 100 to 9, `above` samples of 200 from 10, the trough 170 then 150
        // (5 each), the main wave 230 for 10, then 100. A secondary dip of 30 s stays and
        // the main wave is measured from the trough (10 s); at 31 s it reads "0.0" and the
        // main wave is searched from the wave entry (first > 220 less 30 = 21), which
        // lies in the secondary wave: 21 -> 41 = 20 s.
        QTest::newRow("30 s stays") << 30 << "30.0"
                                    << "10.0";
        QTest::newRow("31 s moves the main-wave search") << 31 << "0.0"
                                                         << "20.0";
    }

    void secondaryDipLimit()
    {
        QFETCH(int, above);
        QFETCH(QString, second);
        QFETCH(QString, main);
        Run run;
        run.data.push_back(steps({{10, 100}, {above, 200}, {5, 170}, {5, 150}, {10, 230}, {20, 100}}));
        const ProfileResults r = analyseProfile(run.samples(1.f, {true}), kWindow);
        QCOMPARE(r.channels[0].secondDipTime, second);
        QCOMPARE(r.channels[0].mainDipTime, main);
    }

    void nothingFoundGivesNoNegativeOrInfiniteFigure()
    {
        // Starts above the soak end: the rise has no length. 50 / 0 would be "inf".
        {
            Run run;
            run.data.push_back(steps({{20, 160}}));
            const ChannelProfile p = analyseProfile(run.samples(1.f, {true}), kWindow).channels[0];
            QCOMPARE((QStringList{p.riseTime, p.riseTimeSec, p.riseRate}), (QStringList{"00:00:00", "0.0", "0.0"}));
        }
        // A main wave in the last 10 samples (112, 113 of 120): its end is not found
        // from 122; the search's default would give (0 - 112) x 0.5 = "-56.0".
        {
            Run run;
            run.data.push_back(steps({{112, 100}, {2, 200}, {6, 100}}));
            const ChannelProfile p = analyseProfile(run.samples(0.5f, {true}), kWindow).channels[0];
            QCOMPARE(p.wavePeak, QString("200"));
            QCOMPARE(p.mainDipTime, QString("0.0"));
        }
        // Above D from sample 1 straight into the trough at 21: the secondary end is not
        // found before the trough, and (0 - 1) x 0.5 would stay as "-0.5".
        {
            Run run;
            run.data.push_back(steps({{1, 100}, {20, 200}, {10, 150}, {10, 230}, {19, 100}}));
            const ChannelProfile p = analyseProfile(run.samples(0.5f, {true}), kWindow).channels[0];
            QCOMPARE(p.secondDipTime, QString("0.0"));
            QCOMPARE(p.mainDipTime, QString("5.0")); // 31 -> 41
        }
        // Soak end below soak start (a paste typed wrongly): the end comes before the start.
        {
            Run run;
            run.data.push_back(ramp(60, [](int i) { return float(2 * i); }));
            const ChannelProfile p = analyseProfile(run.samples(1.f, {true}), {"183", "100", "50"}).channels[0];
            QCOMPARE((QStringList{p.riseTime, p.riseTimeSec, p.riseRate}), (QStringList{"00:00:00", "0.0", "0.0"}));
        }
        // Runs with no sample, or no channel.
        {
            Run run;
            run.data.push_back({});
            const ProfileResults r = analyseProfile(run.samples(1.f, {true}), kWindow);
            const ChannelProfile &p = r.channels[0];
            QCOMPARE((QStringList{p.wavePeak, p.preheatMax, p.riseTime, p.riseRate, p.secondDipTime, p.mainDipTime}),
                     (QStringList{"0", "0", "00:00:00", "0.0", "0.0", "0.0"}));
            QCOMPARE(r.peakDiff, QString("0.0"));
            const ProfileResults none = analyseProfile(Run{}.samples(1.f, {}), kWindow);
            QVERIFY(none.channels.empty());
            QCOMPARE(none.peakDiff, QString("0.0"));
            QCOMPARE(none.preheatEnd, QString("150"));
        }
    }

    void thresholdTimes_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("peak");
        QTest::addColumn<QStringList>("above"); // soak start, soak end, dip temperature
        // A: peak 230, last at it 169. 100: from 27, never back below after the peak but
        // the run ends at 150 > 100: to the end, (220 - 27) x 0.5. 150: 44 -> 170 = 63 s.
        // 183: 140 -> 170 = 15 s.
        QTest::newRow("two waves") << 0 << "230" << QStringList{"96.5", "63.0", "15.0"};
        // C: peak 160 (last at 219); ends above 100 and 150: from 80 and 130 to the end;
        // the dip temperature is above the peak: "0.0.0".
        QTest::newRow("below the dip temperature") << 2 << "160" << QStringList{"70.0", "45.0", "0.0.0"};
    }

    void thresholdTimes()
    {
        QFETCH(int, channel);
        QFETCH(QString, peak);
        QFETCH(QStringList, above);
        const ThresholdResults r =
            analyseThresholdTimes(fourChannels().samples(0.5f, {true, true, true, false}), kWindow);
        QCOMPARE(r.threshold, (std::array<QString, 3>{"100", "150", "183"}));
        QCOMPARE(r.thresholdPeak[size_t(channel)], peak);
        QCOMPARE((QStringList{r.timeAbove[0][size_t(channel)], r.timeAbove[1][size_t(channel)],
                              r.timeAbove[2][size_t(channel)]}),
                 above);
    }

    void thresholdTimeRunsToTheEndWhenNotBackDown()
    {
        // Peak at the last sample, with the fifth from the end below every threshold:
        // the search for the way down finds nothing. Above 100 from 0, 150 from 18 and
        // 183 from 19, each to the end of the 20 samples (not "0.0", "-18.0", "-19.0").
        Run run;
        run.data.push_back(steps({{18, 100}, {1, 150}, {1, 200}}));
        const ThresholdResults r = analyseThresholdTimes(run.samples(1.f, {true}), kWindow);
        QCOMPARE(r.thresholdPeak[0], QString("200"));
        QCOMPARE((QStringList{r.timeAbove[0][0], r.timeAbove[1][0], r.timeAbove[2][0]}),
                 (QStringList{"20.0", "2.0", "1.0"}));
    }

    // The running whole maximum is the one a sample-by-sample scan keeps,
    // for any values: negative ones (whole numbers go toward zero), NaN,
    // infinities, values beyond the int range, and any start and range.
    void runningWholeMaxAsAScan()
    {
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const QList<float> specials{0.f, -0.f, 0.5f, -0.5f, -3.5f, -3.2f, 1e10f, -1e10f, inf, -inf, nan, 2147483648.f};
        QRandomGenerator rng(7);
        for (int round = 0; round < 400; ++round) {
            std::vector<float> v(size_t(rng.bounded(0, 40)));
            for (float &x : v)
                x = rng.bounded(4) == 0 ? specials[rng.bounded(int(specials.size()))]
                                        : float(rng.bounded(-3000, 3000)) / 10.f;
            const int from = rng.bounded(-2, 12), to = rng.bounded(-2, 44);
            const int start = rng.bounded(3) == 0 ? INT_MAX : rng.bounded(-20, 300) / 3;
            for (bool orEqual : {false, true}) {
                int kept = start;
                for (int i = std::max(from, 0); i < to && i < int(v.size()); ++i)
                    if (orEqual ? kept <= v[size_t(i)] : kept < v[size_t(i)])
                        kept = wholeOf(v[size_t(i)]);
                QCOMPARE(runningWholeMax(v, from, to, start, orEqual), kept);
            }
        }
    }

    void spread()
    {
        const std::vector<float> values{10.f, 99.f, 30.f};
        QCOMPARE(spreadOfShownChannels(values, {true, false, true}, 3), QString("20.0"));
        QCOMPARE(spreadOfShownChannels(values, {true, false, true}, 1), QString("0.0"));
        QCOMPARE(spreadOfShownChannels(values, {false, false, false}, 3), QString("-1500.0"));
    }

    void timeShifts()
    {
        // Peaks: channel 0 at 10, channel 1 (hidden) at 5, channel 2 at 95.5 (3) then
        // 95.2 (6): the whole maximum stays 95, so the later sample moves the index to 6.
        std::vector<float> c0(20, 0.f), c1(20, 0.f), c2(20, 0.f);
        c0[10] = 300.f;
        c1[5] = 300.f;
        c2[3] = 95.5f;
        c2[6] = 95.2f;
        Run run;
        run.data = {c0, c1, c2};
        const TimeShifts on = computeTimeShifts(run.samples(1.f, {true, false, true}), true);
        QCOMPARE(on.shift, (std::vector<int>{0, 0, 4}));
        QCOMPARE(on.maxShift, 4);
        QVERIFY(on.on);
        const TimeShifts off = computeTimeShifts(run.samples(1.f, {true, false, true}), false);
        QCOMPARE(off.shift, (std::vector<int>{0, 0, 0}));
        QCOMPARE(off.maxShift, 0);
        QVERIFY(!off.on);
        QCOMPARE(computeTimeShifts(run.samples(1.f, {false, false, false}), true).maxShift, 0);
    }

    void deltaTCurve()
    {
        // Channel 0 = i, channel 1 hidden, channel 2 = 20 drawn 4 samples earlier
        // (shift -4: sample i + 4 at i). From i = 6 channel 2 has left the run and only
        // channel 0 counts (never a read past the run's end).
        Run run;
        run.data = {ramp(10, [](int i) { return float(i); }), steps({{10, 500}}), steps({{10, 20}})};
        const std::vector<int> shift{0, 0, -4};
        ChartScales sc; // left 30, bottom 500, width 1200, height 470, sx = sy = 1
        sc.pxPerDegree = 1.f;
        sc.pxPerSample = 120.f; // 10 samples
        std::vector<float> curve(12, -7.f);
        // 120 units per sample: the lines at 640 and 270 give samples 5 and 2 (exchanged).
        const DeltaTCurve d = computeDeltaT(run.samples(1.f, {true, false, true}), shift, curve, 640, 270, sc);
        QCOMPARE(curve, (std::vector<float>{20, 19, 18, 17, 16, 15, 0, 0, 0, 0, -7, -7}));
        QCOMPARE(d.pxPerSample, 120.f);
        QCOMPARE(d.from, 2);
        QCOMPARE(d.to, 5);
        QCOMPARE(d.maximum, 18.f);
        QCOMPARE(d.maximumIndex, 2);

        const DeltaTMarks m = deltaTMarks(d, curve, 10, 4, sc);
        QCOMPARE(m.maximumText, QString("最大温差:  18.0°C"));
        QCOMPARE(m.maximumTextAt, QPoint(30 + 20 + 2 * 120, 500 - 48));
        QCOMPARE(m.nameTextAt, QPoint(60, 480)); // curve[4 + 5] = 0
        QCOMPARE(m.maximumVertical, QLine(270, 500, 270, 30));
        QCOMPARE(m.maximumHorizontal, QLine(30, 482, 1250, 482));
        QCOMPARE(m.clip, QRect(30, 25, 1215, 475));
        QCOMPARE(m.endSegment, m.firstSegment); // 4 + 2 .. 10 - 4 - 2: nothing to draw

        // Without shifts, a maximum in the second half puts its text to the left.
        const DeltaTCurve late =
            computeDeltaT(run.samples(1.f, {true, false, true}), {}, curve, 30 + 720, 30 + 1080, sc);
        QCOMPARE(late.maximumIndex, 6);
        QCOMPARE(deltaTMarks(late, curve, 10, 0, sc).maximumTextAt.x(), 30 - 100 + 720);
        QCOMPARE(computeDeltaT(Run{}.samples(1.f, {}), {}, curve, 60, 1200, sc).to, 0); // no run: no window
    }

    // A failed reading (infinite or not a number) in a run: its channel holds
    // its last good value through it (0 before the first), as the curves do.
    void deltaTOfFailedReadings_data()
    {
        QTest::addColumn<float>("bad");
        QTest::newRow("inf") << std::numeric_limits<float>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<float>::infinity();
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN();
    }
    void deltaTOfFailedReadings()
    {
        QFETCH(float, bad);
        Run run;
        run.data = {{bad, 100, bad, bad, 130}, {50, 60, 70, bad, 90}};
        std::vector<float> curve(5, -7.f);
        fillDeltaT(run.samples(1.f, {true, true}), {}, curve);
        // Channel 0 reads 0, 100, 100, 100, 130; channel 1 50, 60, 70, 70, 90.
        QCOMPARE(curve, (std::vector<float>{50, 40, 30, 30, 40}));
    }
};

QTEST_GUILESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
