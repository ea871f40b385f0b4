// The analyses on the run state: inputs taken from its fields (show flags
// through the channel mask), results written into them.
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Annotation.h"

#include <QtTest>

#include <memory>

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
        m_state = std::make_unique<RunState>();
        RunState &s = *m_state;
        s.header.runId = "5";
        s.header.samplePeriodMs = "1000";
        s.samples.periodSec = 1.f;
        s.samples.periodSec = 1.f;
        s.header.tcLocation = "a1010000000000000a";
        s.header.channelCount = 2;
        s.samples.count = 200;
        s.channels.show.fill(false);
        s.channels.show[0] = true;
        for (int i = 0; i < 200; ++i) {
            s.samples.values[0][size_t(i)] = float(i < 120 ? 2 * i : 2 * (239 - i));
            s.samples.values[1][size_t(i)] = float(i < 125 ? 2 * (i - 5) : 2 * (244 - i));
        }
        s.window.liquidousTemp = "183";
        s.window.soakStartT = "100";
        s.window.soakEndT = "150";
        s.plot.setChartSize(viewer::ChartSize::Close);
        s.results.wavePeak[2] = "stale";
        s.cursors.thresholdPeak[2] = "stale";
    }

    void resultsWritten()
    {
        RunState &s = *m_state;
        QVERIFY(s.isShown(0) && !s.isShown(1));
        analyseProfile(s, s.results);
        QCOMPARE(s.results.wavePeak[0], QString("238"));
        // 100 at 50, 150 at 75 (the preheat maximum 238 is above the band).
        QCOMPARE(s.results.riseTimeSec[0], QString("25.0"));
        QCOMPARE(s.results.riseRate[0], QString("2.0"));
        QCOMPARE(s.results.peakDiff, QString("0.0"));      // one shown channel
        QCOMPARE(s.results.wavePeak[2], QString("stale")); // past the run: as it was

        analyseThresholdTimes(s, s.cursors);
        QCOMPARE(s.cursors.threshold[2], QString("183"));
        QCOMPARE(s.cursors.thresholdPeak[0], QString("238"));
        QCOMPARE(s.cursors.thresholdPeak[2], QString());      // the whole set emptied first
        QCOMPARE(s.cursors.timeAbove[2][0], QString("56.0")); // 92 -> 148

        // Compensation: channel 1 is hidden, so nothing moves; then shown, it is drawn 5 earlier.
        computeTimeShifts(s, true, s.deltaT);
        QCOMPARE(s.deltaT.maxTimeShift, 0);
        s.channels.show[2] = true;
        computeTimeShifts(s, true, s.deltaT);
        QCOMPARE(s.deltaT.timeShift[1], -5);
        QCOMPARE(s.deltaT.maxTimeShift, 5);
        const DeltaTCurve d = computeDeltaT(s, 60, 1200, scales(), s.deltaT);
        QCOMPARE(s.deltaT.deltaTFrom, 5);
        QCOMPARE(s.deltaT.deltaTTo, 195);
        QCOMPARE(d.maximum, 0.f); // the shifted curves coincide where both are inside the run
        QCOMPARE(s.deltaT.curve[199], 0.f);

        const CursorReadout r = updateCursorReadout(s, {30, 42, 60, 330}, "2023-01-10 23:59:55", scales(), s.cursors);
        QCOMPARE(s.cursors.cursorSample, (std::array<int, 4>{0, 2, 5, 50}));
        QCOMPARE(s.cursors.cursorTempRed[0], QString("104.0"));
        QCOMPARE(s.cursors.cursorTempRed[1], QString("104.0")); // sample 52 + 5
        QCOMPARE(s.cursors.spanRedBlue, QString("0:0:45"));
        QCOMPARE(s.cursors.cursorTime[3], QString("00:00:45"));
        QCOMPARE(r.rateRB, (std::vector<QString>{"  2.0", "  2.0"}));
    }

    void readoutOnlyWithARun()
    {
        RunState &s = *m_state;
        QCOMPARE(readoutText(s.header, {330, 200}, scales()), std::optional<QString>("00;00;50-191`C"));
        s.header.runId.clear();
        QCOMPARE(readoutText(s.header, {330, 200}, scales()), std::nullopt);
        QCOMPARE(s.annotations.entries.size(), size_t(kAnnotationCacheSize)); // loadAnnotations fills it directly
    }

private:
    std::unique_ptr<RunState> m_state;
};

QTEST_GUILESS_MAIN(TestAnalysisState)
#include "tst_analysisstate.moc"
