/*
 * Turns the run state into the plain inputs the analyses take and writes their results back into
 * the state's result fields. runSamples and processWindow copy the stored channels, show flags,
 * sample period and paste limits out of the state. Each wrapper builds those inputs afresh on
 * every call, runs the matching calculation and copies its texts or numbers into `out` by stored
 * channel. computeDeltaT reads the shifts that computeTimeShifts left in the curve, so time shifts
 * must be computed first.
 */
#include "viewer/core/AnalysisState.h"

#include "viewer/core/Annotation.h"

#include <algorithm>

namespace viewer {

// These checks tie the analysis sizes to the run state's arrays, so the whole-array assignments
// and the per-channel index copies below stay within bounds.
static_assert(kAnnotationCacheSize == kAnnotSlots && std::tuple_size_v<AnnotationEntry> == kAnnotFields,
              "the annotation cache is the run state's");
static_assert(kCursorCount == kCursors && kThresholdCount == kThresholds);

RunSamples runSamples(const RunState &s)
{
    RunSamples run;
    const int V = storedChannels(s.header);
    run.sampleCount = storedSamples(s.samples);
    run.samplePeriod = s.samples.periodSec;
    for (int c = 0; c < V; ++c) {
        // Each span covers the whole buffer of kMaxSamples, not only sampleCount; the analyses
        // limit their reads through count().
        run.channels.emplace_back(s.samples.values[size_t(c)].data(), size_t(kMaxSamples));
        run.shown.push_back(s.isShown(c));
    }
    return run;
}

ProcessWindow processWindow(const PasteWindow &w)
{
    return {w.liquidousTemp, w.soakStartT, w.soakEndT};
}

void analyseProfile(const RunState &s, AnalysisResults &out)
{
    analyseProfile(runSamples(s), s.window, out);
}

void analyseProfile(const RunSamples &run, const PasteWindow &window, AnalysisResults &out)
{
    const ProfileResults r = analyseProfile(run, processWindow(window));
    for (size_t c = 0; c < r.channels.size(); ++c) {
        const ChannelProfile &p = r.channels[c];
        out.wavePeak[c] = p.wavePeak;
        out.preheatMax[c] = p.preheatMax;
        out.riseTime[c] = p.riseTime;
        out.riseTimeSec[c] = p.riseTimeSec;
        out.riseRate[c] = p.riseRate;
        out.secondDipTime[c] = p.secondDipTime;
        out.mainDipTime[c] = p.mainDipTime;
    }
    out.peakDiff = r.peakDiff;
    out.preheatStart = r.preheatStart;
    out.preheatEnd = r.preheatEnd;
}

void analyseThresholdTimes(const RunState &s, CursorResults &out)
{
    const ThresholdResults r = analyseThresholdTimes(runSamples(s), processWindow(s.window));
    out.threshold = r.threshold;
    // Clearing every slot first means a run with fewer channels leaves no peak or time texts from
    // an earlier, wider run.
    out.thresholdPeak.fill(QString());
    for (auto &row : out.timeAbove)
        row.fill(QString());
    for (size_t c = 0; c < r.thresholdPeak.size(); ++c) {
        out.thresholdPeak[c] = r.thresholdPeak[c];
        for (size_t j = 0; j < size_t(kThresholds); ++j)
            out.timeAbove[j][c] = r.timeAbove[j][c];
    }
}

void computeTimeShifts(const RunState &s, bool compensation, DifferenceCurve &out)
{
    const TimeShifts t = computeTimeShifts(runSamples(s), compensation);
    // Slots past the computed shifts stay 0, so channels outside this run count as unshifted.
    out.timeShift.fill(0);
    std::copy(t.shift.begin(), t.shift.end(), out.timeShift.begin());
    out.maxTimeShift = t.maxShift;
}

DeltaTCurve computeDeltaT(const RunState &s, int lineX1, int lineX2, const ChartScales &scales, DifferenceCurve &out)
{
    // The curve is built from out.timeShift as it stands, so it reflects the last
    // computeTimeShifts call on `out`.
    const DeltaTCurve d = computeDeltaT(runSamples(s), out.timeShift, out.curve, lineX1, lineX2, scales);
    out.deltaTFrom = d.from;
    out.deltaTTo = d.to;
    return d;
}

CursorReadout updateCursorReadout(const RunState &s, const std::array<int, kCursorCount> &handleLeft,
                                  const QString &runDate, const ChartScales &scales, CursorResults &out)
{
    // The shifts come from the state's own deltaT curve, not from an argument, so the cursor table
    // follows the last compensation choice.
    CursorReadout r =
        cursorReadout(runSamples(s), s.deltaT.timeShift, handleLeft, scales, s.samples.periodSec, runDate);
    out.cursorSample = r.sample;
    for (size_t c = 0; c < r.tempBlack.size(); ++c) {
        out.cursorTempBlack[c] = r.tempBlack[c];
        out.cursorTempGreen[c] = r.tempGreen[c];
        out.cursorTempBlue[c] = r.tempBlue[c];
        out.cursorTempRed[c] = r.tempRed[c];
        out.cursorDeltaRB[c] = r.deltaRB[c];
        out.cursorDeltaGK[c] = r.deltaGK[c];
        out.cursorRateRB[c] = r.rateRB[c];
        out.cursorRateGK[c] = r.rateGK[c];
    }
    out.spanRedBlue = r.spanRedBlue;
    out.spanGreenBlack = r.spanGreenBlack;
    out.cursorDeltaT = r.deltaT;
    out.cursorTime = r.time;
    out.cursorDate = r.date;
    return r;
}

std::optional<QString> readoutText(const RunHeader &header, QPoint at, const ChartScales &scales)
{
    // An empty run id means no run is open; the scales are not read in that case.
    if (header.runId.isEmpty())
        return std::nullopt;
    return readoutText(at, scales);
}

} // namespace viewer
