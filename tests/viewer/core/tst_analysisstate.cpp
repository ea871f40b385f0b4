// The analyses on the run state: inputs taken from its fields (show flags
// through the channel mask), results written into them.
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Annotation.h"

#include <QtTest>

using namespace viewer;

namespace {

// The scales of the run's chart: the normal plot, 6 units a sample, a
// 300-degree axis, 1 s samples.
ChartScales scales()
{
    ChartScales sc;
    sc.pxPerSample = 6.f;
    sc.pxPerDegree = 470.f / 300.f;
    sc.samplePeriod = 1.f;
    return sc;
}

} // namespace

class TestAnalysisState : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Two stored channels on inputs 1 and 3; input 3 is hidden. 1 s samples:
        // channel 0 rises 2 degrees a sample to 238 at 119 and 120 and falls again;
        // channel 1 is the same 5 samples later.
        RunState &s = runState();
        s = RunState();
        s.runId = "5";
        s.samplePeriodMs = "1000";
        s.samplePeriodSec = 1.f;
        s.samplePeriodSec = 1.f;
        s.tcLocation = "a1010000000000000a";
        s.channelCount = 2;
        s.sampleCount = 200;
        s.show.fill("0");
        s.show[0] = "-1";
        for (int i = 0; i < 200; ++i) {
            s.samples[0][size_t(i)] = float(i < 120 ? 2 * i : 2 * (239 - i));
            s.samples[1][size_t(i)] = float(i < 125 ? 2 * (i - 5) : 2 * (244 - i));
        }
        s.liquidousTemp = "183";
        s.soakStartT = "100";
        s.soakEndT = "150";
        s.setChartSize("close");
        s.wavePeak[2] = "stale";
        s.thresholdPeak[2] = "stale";
    }

    void resultsWritten()
    {
        RunState &s = runState();
        QVERIFY(s.isShown(0) && !s.isShown(1));
        analyseProfile(s);
        QCOMPARE(s.wavePeak[0], QString("238"));
        // 100 at 50, 150 at 75 (the preheat maximum 238 is above the band).
        QCOMPARE(s.riseTimeSec[0], QString("25.0"));
        QCOMPARE(s.riseRate[0], QString("2.0"));
        QCOMPARE(s.peakDiff, QString("0.0"));      // one shown channel
        QCOMPARE(s.wavePeak[2], QString("stale")); // past the run: as it was

        s.reportMode = 1;
        analyseCurrentMode(s);
        QCOMPARE(s.threshold[2], QString("183"));
        QCOMPARE(s.thresholdPeak[0], QString("238"));
        QCOMPARE(s.thresholdPeak[2], QString());      // the whole set emptied first
        QCOMPARE(s.timeAbove[2][0], QString("56.0")); // 92 -> 148

        // Compensation: channel 1 is hidden, so nothing moves; then shown, it is drawn 5 earlier.
        computeTimeShifts(s, true);
        QCOMPARE(s.showTimeComp, QString("1"));
        QCOMPARE(s.maxTimeShift, 0);
        s.show[2] = "-1";
        computeTimeShifts(s, true);
        QCOMPARE(s.timeShift[1], -5);
        QCOMPARE(s.maxTimeShift, 5);
        const DeltaTCurve d = computeDeltaT(s, 60, 1200, scales());
        QCOMPARE(s.deltaTFrom, 5);
        QCOMPARE(s.deltaTTo, 195);
        QCOMPARE(d.maximum, 0.f); // the shifted curves coincide where both are inside the run
        QCOMPARE(s.deltaT[199], 0.f);

        const CursorReadout r = updateCursorReadout(s, {30, 42, 60, 330}, "2023-01-10 23:59:55", scales());
        QCOMPARE(s.cursorSample, (std::array<int, 4>{0, 2, 5, 50}));
        QCOMPARE(s.cursorTempRed[0], QString("104.0"));
        QCOMPARE(s.cursorTempRed[1], QString("104.0")); // sample 52 + 5
        QCOMPARE(s.spanRedBlue, QString("0:0:45"));
        QCOMPARE(s.cursorTime[3], QString("00:00:45"));
        QCOMPARE(r.rateRB, (std::vector<QString>{"  2.0", "  2.0"}));
    }

    void readoutOnlyWithARun()
    {
        RunState &s = runState();
        QCOMPARE(readoutText(s, {330, 200}, scales()), std::optional<QString>("00;00;50-191`C"));
        s.runId.clear();
        QCOMPARE(readoutText(s, {330, 200}, scales()), std::nullopt);
        QCOMPARE(s.annotations.size(), size_t(kAnnotationCacheSize)); // loadAnnotations fills it directly
    }
};

QTEST_GUILESS_MAIN(TestAnalysisState)
#include "tst_analysisstate.moc"
