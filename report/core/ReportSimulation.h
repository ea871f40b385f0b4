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
// Scales and zones come from the report's chart geometry (reportGeometry);
// the steps read the run state and write nothing.

#include "report/core/Report.h"

#include "viewer/core/ChartGeometry.h"
#include "viewer/core/RunState.h"

#include <functional>

namespace report {

// "Times New Roman" 32 x 16, weight 400: axis labels, zone names, limits, spans.
ReportFont labelFont();
// "新宋体" 36 x 24: the simulated zone table.
ReportFont simZoneTableFont();

inline constexpr QRgb kBlue = 0xFF0000FF;

// The simulated chart's axis top: the highest of the shown channels'
// simulated samples (each channel's last one left out), the target peak
// (limits shown) and the highest simulated set-point, read or in force, of
// the zones (zones shown).
int simAxisTop(const viewer::RunState &state);

// The temperature scale of geometry `g`: its 50-degree bands, the dotted
// grid, the labels at `labelX`, the process-window lines.
void drawTemperatureScale(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g, int labelX);

// The time grid: time labels and grid, borders, zone boundaries and names,
// the zones' `setPoints` as lines in `colour`, the axes and, in the cursor
// report, the cursors with their spans.
void drawTimeGridPass(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g,
                      const viewer::ZoneTexts &setPoints, QRgb colour);

// One curve per shown stored channel in its colour, time-shifted, leaving
// out the first maxShift + 2 and the last maxShift + 1 samples. valueAt(c, k)
// in degrees.
void drawCurves(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g,
                const std::function<float(int, int)> &valueAt, int penWidth);

// The steps of the simulated chart, in the order the page draws them
// (the measured time grid between the first two).
void drawSimTemperatureAxis(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);
void drawSimTimeGrid(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);
// Selects its font, white background and blue text (the text colour stays
// blue); with zones shown, the table of the zones' simulated top and
// recipe bottom set-points. The cursor page lists the zones in a table of
// its own (with the simulated set-points while simulating), so in the
// cursor report this table is not drawn over it.
void drawSimZoneTable(Dc &dc, const viewer::RunState &state);
void drawSimCurves(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);

} // namespace report
