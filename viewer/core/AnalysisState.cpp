#include "viewer/core/AnalysisState.h"

#include "viewer/core/Annotation.h"

#include <algorithm>

namespace viewer {

static_assert(kAnnotationCacheSize == kAnnotSlots && std::tuple_size_v<AnnotationEntry> == kAnnotFields,
              "the annotation cache is the run state's");
static_assert(kCursorCount == kCursors && kThresholdCount == kThresholds);

namespace {

int storedChannels(const RunState &s)
{
    return std::clamp(s.channelCount, 0, kChannels);
}

} // namespace

RunSamples runSamples(const RunState &s)
{
    RunSamples run;
    const int V = storedChannels(s);
    run.sampleCount = std::clamp(s.sampleCount, 0, kMaxSamples);
    run.samplePeriod = s.samplePeriodSec;
    for (int c = 0; c < V; ++c) {
        run.channels.emplace_back(s.samples[size_t(c)].data(), size_t(kMaxSamples));
        run.shown.push_back(s.isShown(c));
    }
    return run;
}

ProcessWindow processWindow(const RunState &s)
{
    return {s.liquidousTemp, s.soakStartT, s.soakEndT};
}

void analyseProfile(RunState &s)
{
    analyseProfile(s, runSamples(s));
}

void analyseProfile(RunState &s, const RunSamples &run)
{
    const ProfileResults r = analyseProfile(run, processWindow(s));
    for (size_t c = 0; c < r.channels.size(); ++c) {
        const ChannelProfile &p = r.channels[c];
        s.wavePeak[c] = p.wavePeak;
        s.preheatMax[c] = p.preheatMax;
        s.riseTime[c] = p.riseTime;
        s.riseTimeSec[c] = p.riseTimeSec;
        s.riseRate[c] = p.riseRate;
        s.secondDipTime[c] = p.secondDipTime;
        s.mainDipTime[c] = p.mainDipTime;
    }
    s.peakDiff = r.peakDiff;
    s.preheatStart = r.preheatStart;
    s.preheatEnd = r.preheatEnd;
}

void analyseThresholdTimes(RunState &s)
{
    const ThresholdResults r = analyseThresholdTimes(runSamples(s), processWindow(s));
    s.threshold = r.threshold;
    s.thresholdPeak.fill(QString());
    for (auto &row : s.timeAbove)
        row.fill(QString());
    for (size_t c = 0; c < r.thresholdPeak.size(); ++c) {
        s.thresholdPeak[c] = r.thresholdPeak[c];
        for (size_t j = 0; j < size_t(kThresholds); ++j)
            s.timeAbove[j][c] = r.timeAbove[j][c];
    }
}

void analyseCurrentMode(RunState &s)
{
    if (s.reportMode == 1)
        analyseThresholdTimes(s);
    else
        analyseProfile(s);
}

void computeTimeShifts(RunState &s, bool compensation)
{
    const TimeShifts t = computeTimeShifts(runSamples(s), compensation);
    s.showTimeComp = t.showTimeComp();
    s.timeShift.fill(0);
    std::copy(t.shift.begin(), t.shift.end(), s.timeShift.begin());
    s.maxTimeShift = t.maxShift;
}

DeltaTCurve computeDeltaT(RunState &s, int lineX1, int lineX2, const ChartScales &scales)
{
    const DeltaTCurve d = computeDeltaT(runSamples(s), s.timeShift, s.deltaT, lineX1, lineX2, scales);
    s.deltaTFrom = d.from;
    s.deltaTTo = d.to;
    return d;
}

CursorReadout updateCursorReadout(RunState &s, const std::array<int, kCursorCount> &handleLeft, const QString &runDate,
                                  const ChartScales &scales)
{
    CursorReadout r = cursorReadout(runSamples(s), s.timeShift, handleLeft, scales, s.samplePeriodSec, runDate);
    s.cursorSample = r.sample;
    for (size_t c = 0; c < r.tempBlack.size(); ++c) {
        s.cursorTempBlack[c] = r.tempBlack[c];
        s.cursorTempGreen[c] = r.tempGreen[c];
        s.cursorTempBlue[c] = r.tempBlue[c];
        s.cursorTempRed[c] = r.tempRed[c];
        s.cursorDeltaRB[c] = r.deltaRB[c];
        s.cursorDeltaGK[c] = r.deltaGK[c];
        s.cursorRateRB[c] = r.rateRB[c];
        s.cursorRateGK[c] = r.rateGK[c];
    }
    s.spanRedBlue = r.spanRedBlue;
    s.spanGreenBlack = r.spanGreenBlack;
    s.cursorDeltaT = r.deltaT;
    s.cursorTime = r.time;
    s.cursorDate = r.date;
    return r;
}

std::optional<QString> readoutText(const RunState &s, QPoint at, const ChartScales &scales)
{
    if (s.runId.isEmpty())
        return std::nullopt;
    return readoutText(at, scales);
}

} // namespace viewer
