#pragma once
// The two overlays the report draws on its chart after the chart itself:
// the temperature-difference curve (per sample, the spread between the
// hottest and the coldest shown probe) with its largest value inside the
// viewer's search window, and the run's annotations. Both draw in the chart
// rectangle with the scales the chart routines have just written into the
// run state, and take the drawing context as the routine before left it
// (background colour, and for the annotations the text colour).

#include "report/core/Report.h"

namespace viewer {
struct RunState;
}

namespace report {

// "Times New Roman" 36 x 18, weight 400: the texts of both overlays.
ReportFont overlayFont();

// The largest temperature difference in the search window.
struct DeltaTMaximum {
    float value = 0.f; // 0 when nothing in the window is above 0
    int sample = 0;    // the first of equal maxima
    int from = 0;      // the window, kept inside the run: [from, to)
    int to = 0;
};

// Writes state.deltaT[0 .. N) for the run's N samples: at sample i the
// hottest minus the coldest shown stored channel at i minus its time shift
// (-1500 with none). A channel whose shifted sample lies outside the run is
// left out at i. Returns the maximum over the window deltaTFrom..deltaTTo,
// bounded to the run.
DeltaTMaximum computeReportDeltaT(viewer::RunState &state);

// The curve (when showDeltaT is not "0"): red, with the maximum's label,
// the curve's name, dotted guides through the maximum, the window's lines
// and markers. Writes state.deltaT and state.pxPerSample; leaves the text
// colour black.
void drawDeltaTCurve(Dc &dc, viewer::RunState &state, const ChartRect &chart);

// The annotations (when showAnnotations is not "0"): per slot a leader
// line, a cross at its start (and at its end for time spans and slopes),
// its text on the background of its type, in the current text colour.
void drawAnnotations(Dc &dc, const viewer::RunState &state, const ChartRect &chart);

} // namespace report
