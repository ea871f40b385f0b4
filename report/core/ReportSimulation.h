#pragma once
// The simulated chart of the report, printed in place of the measured one
// while the viewer shows a set-point simulation: a temperature scale that
// also covers the simulated set-points, the simulated set-points as blue
// lines over the recipe's red ones, a blue zone table of the simulated
// top set-points, and the simulated curves (whole degrees).
//
// Each step is the chart drawer's (the measured chart's steps with the
// simulated set-points or samples) with the report's options, drawn on the
// report's drawing context. Scales and zones come from the report's chart
// geometry (reportGeometry); the steps read the run state and write nothing.

#include "report/core/ReportLayout.h"

#include "viewer/core/ChartGeometry.h"
#include "viewer/core/RunState.h"

namespace report {

inline constexpr QRgb kBlue = 0xFF0000FF;

// The simulated chart's axis top: the highest of the shown channels'
// simulated samples (each channel's last one left out), the target peak
// (limits shown) and the highest simulated set-point, read or in force, of
// the zones (zones shown).
int simAxisTop(const viewer::RunState &state);

// The time grid on the drawing context: time labels and grid, zone
// boundaries and names, the zones' simulated set-points in blue (or the
// recipe's in red), then the chart's frame (drawChartFrame).
void drawTimeGridPass(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g, bool simulated);

// The steps of the simulated chart, in the order the page draws them
// (the measured time grid between the first two): the scale of geometry
// `g` with its labels always at x 240, the time grid with the simulated
// set-points, the zone table, the simulated curves 1 wide.
void drawSimTemperatureAxis(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);
void drawSimTimeGrid(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);
// Selects its font, white background and blue text (the text colour stays
// blue); with zones shown, the table of the zones' simulated top and
// recipe bottom set-points (viewer::simZoneTable at 510, 1580). The cursor
// page lists the zones in a table of its own (with the simulated set-points
// while simulating), so in the cursor report this table is not drawn over
// it.
void drawSimZoneTable(Dc &dc, const viewer::RunState &state);
void drawSimCurves(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);

} // namespace report
