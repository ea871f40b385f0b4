#pragma once
// The analyses, the cursor table and the read-out on the run state: their
// inputs taken from it and their results written into its fields. Entries
// of stored channels past the run's are left as an earlier run wrote them,
// except where an analysis empties its whole result set first.

#include "viewer/core/Analysis.h"
#include "viewer/core/AnalysisInput.h"
#include "viewer/core/Cursor.h"
#include "viewer/core/DeltaT.h"
#include "viewer/core/RunState.h"
#include "viewer/core/TimeShift.h"

#include <QPoint>
#include <QString>

#include <array>
#include <optional>

namespace viewer {

// The corrected samples of the stored channels, with their show flags.
RunSamples runSamples(const RunState &state);
ProcessWindow processWindow(const RunState &state);

// The test-results analysis into riseTime .. mainDipTime, peakDiff,
// preheatStart and preheatEnd.
void analyseProfile(RunState &state);
// The same over other samples of the run (the simulated curves).
void analyseProfile(RunState &state, const RunSamples &run);
// The cursor-report analysis: threshold, and thresholdPeak and timeAbove
// emptied and filled.
void analyseThresholdTimes(RunState &state);
// The analysis of the current report mode.
void analyseCurrentMode(RunState &state);

// Time compensation (box checked or not) into showTimeComp, timeShift and maxTimeShift.
void computeTimeShifts(RunState &state, bool compensation);
// The temperature-difference curve with the current shifts into deltaT,
// deltaTFrom and deltaTTo, at the scales of the chart's
// geometry (ChartGeometry::scales); returns it for drawing (deltaTMarks).
DeltaTCurve computeDeltaT(RunState &state, int lineX1, int lineX2, const ChartScales &scales);

// The cursor table from the page x of the four handles' left edges (black,
// green, blue, red) into cursorSample and the cursor texts; `runDate` is the
// run list's date text of the open run.
CursorReadout updateCursorReadout(RunState &state, const std::array<int, kCursorCount> &handleLeft,
                                  const QString &runDate, const ChartScales &scales);

// The read-out under the mouse; none while no run is open. The scales here
// and above are the chart geometry's (ChartGeometry::scales).
std::optional<QString> readoutText(const RunState &state, QPoint at, const ChartScales &scales);

} // namespace viewer
