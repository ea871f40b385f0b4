#pragma once
// The two overlays the report draws on its chart after the chart itself:
// the temperature-difference curve (per sample, the spread between the
// hottest and the coldest shown probe) with its largest value inside the
// viewer's search window, and the run's annotations. Both are the chart
// drawer's steps with the report's options (reportChartOptions), drawn on
// the report's drawing context in the chart rectangle of the report's
// geometry; they take the context as the routine before left it
// (background colour, and for the annotations the text colour). They read
// the run state and write nothing.

#include "report/core/ReportLayout.h"
#include "viewer/core/DeltaT.h"

namespace viewer {
struct RunState;
struct DifferenceCurve;
} // namespace viewer

namespace report {

using viewer::DeltaTMaximum;

// The report's one write into the run state, made before it draws: the
// temperature-difference curve out.curve[0 .. N) for the run's N samples
// (viewer::fillDeltaT: at sample i the hottest minus the coldest shown
// stored channel at i minus its time shift, -1500 with none). Returns the
// maximum over the window deltaTFrom..deltaTTo, bounded to the run.
DeltaTMaximum computeReportDeltaT(const viewer::RunState &state, viewer::DifferenceCurve &out);

// The curve held in state.deltaT (when options.showDeltaT): red, with
// the maximum's label, the curve's name, dotted guides through the maximum,
// the window's lines and markers; leaves the text colour black.
void drawDeltaTCurve(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);

// The annotations (when showAnnotations): per slot, the unused
// ones too, a leader line, a cross at its start (and at its end for time
// spans and slopes), twice the screen's size, its text on the background of
// its type (the context's before the first typed one), in the current text
// colour.
void drawAnnotations(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);

} // namespace report
