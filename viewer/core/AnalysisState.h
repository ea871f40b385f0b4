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

// The run state's analysis steps: each reads the state and writes the one
// part it names.

// The corrected samples of the stored channels, with their show flags.
RunSamples runSamples(const RunState &state);
ProcessWindow processWindow(const PasteWindow &window);

// The test-results analysis of `run` into riseTime .. mainDipTime,
// peakDiff, preheatStart and preheatEnd.
void analyseProfile(const RunSamples &run, const PasteWindow &window, AnalysisResults &out);
// The same of the state's measured samples.
void analyseProfile(const RunState &state, AnalysisResults &out);
// The cursor-report analysis: threshold, and thresholdPeak and timeAbove
// emptied and filled.
void analyseThresholdTimes(const RunState &state, CursorResults &out);

// Time compensation (box checked or not) into timeShift and maxTimeShift.
void computeTimeShifts(const RunState &state, bool compensation, DifferenceCurve &out);
// The temperature-difference curve with the shifts in `out` into its curve,
// deltaTFrom and deltaTTo, at the scales of the chart's geometry
// (ChartGeometry::scales); returns it for drawing (deltaTMarks).
DeltaTCurve computeDeltaT(const RunState &state, int lineX1, int lineX2, const ChartScales &scales,
                          DifferenceCurve &out);

// The cursor table from the page x of the four handles' left edges (black,
// green, blue, red) into cursorSample and the cursor texts; `runDate` is the
// run list's date text of the open run.
CursorReadout updateCursorReadout(const RunState &state, const std::array<int, kCursorCount> &handleLeft,
                                  const QString &runDate, const ChartScales &scales, CursorResults &out);

// The read-out under the mouse; none while no run is open. The scales here
// and above are the chart geometry's (ChartGeometry::scales).
std::optional<QString> readoutText(const RunHeader &header, QPoint at, const ChartScales &scales);

} // namespace viewer
