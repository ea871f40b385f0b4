#pragma once
// The simulated chart of the report, printed in place of the measured one
// while the viewer shows a set-point simulation: a temperature scale that
// also covers the simulated set-points, the simulated set-points as blue
// lines over the recipe's red ones, a blue zone table of the simulated
// top set-points, and the simulated curves (whole degrees).
//
// The chart steps take their differing inputs as parameters (which
// set-points, which samples, which label column), so the measured chart is
// the same steps with the recipe's set-points and the measured samples.
// They write the chart scales into the run state in report units.

#include "report/core/Report.h"

#include "viewer/core/RunState.h"

#include <functional>

namespace report {

// "Times New Roman" 32 x 16, weight 400: axis labels, zone names, limits, spans.
ReportFont labelFont();
// "新宋体" 36 x 24: the simulated zone table.
ReportFont simZoneTableFont();

inline constexpr QRgb kBlue = 0xFF0000FF;

// The temperature scale: 50-degree bands above the highest of the shown
// samples (each channel's last sample left out), the target peak (limits
// shown) and `highestSetPoint` (zones shown); the dotted grid, the labels
// at `labelX`, the process-window lines. Writes state.pxPerDegree.
// sampleAt(c, k): stored channel c's value at sample k, in whole degrees.
void drawTemperatureScale(Dc &dc, viewer::RunState &state, const ChartRect &chart, int highestSetPoint,
                          const std::function<int(int, int)> &sampleAt, int labelX);

// The time grid: scales, time labels and grid, borders, zone boundaries
// and names, the zones' `setPoints` as lines in `colour`, the axes and, in
// the cursor report, the cursors with their spans. Writes
// state.samplePeriodSec, pxPerSample and pxPerSecond.
void drawTimeGridPass(Dc &dc, viewer::RunState &state, const ChartRect &chart, const viewer::ZoneTexts &setPoints,
                      QRgb colour);

// One curve per shown stored channel in its colour, time-shifted, leaving
// out the first maxShift + 2 and the last maxShift + 1 samples. Writes
// state.pxPerSample. valueAt(c, k) in degrees.
void drawCurves(Dc &dc, viewer::RunState &state, const ChartRect &chart, const std::function<float(int, int)> &valueAt,
                int penWidth);

// The steps of the simulated chart, in the order the page draws them
// (the measured time grid between the first two).
void drawSimTemperatureAxis(Dc &dc, viewer::RunState &state, const ChartRect &chart);
void drawSimTimeGrid(Dc &dc, viewer::RunState &state, const ChartRect &chart);
// Selects its font, white background and blue text (the text colour stays
// blue); with zones shown, the table of the zones' simulated top and
// recipe bottom set-points. The cursor page lists the zones in a table of
// its own (with the simulated set-points while simulating), so in the
// cursor report this table is not drawn over it.
void drawSimZoneTable(Dc &dc, const viewer::RunState &state);
void drawSimCurves(Dc &dc, viewer::RunState &state, const ChartRect &chart);

} // namespace report
