/*
 * Computes the report's temperature-difference curve and draws the two chart overlays. Each
 * overlay is a chart-drawer call on a DcSurface around the report's Dc, using the options
 * reportChartOptions builds from the geometry and run header. computeReportDeltaT writes only into
 * the DifferenceCurve it is given, while drawDeltaTCurve draws whatever curve state.deltaT holds.
 * Both draw calls return at once when their option is off.
 */
#include "report/core/ReportOverlays.h"

#include "report/core/ReportSurface.h"
#include "viewer/core/AnalysisInput.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/RunState.h"

using viewer::RunState;

namespace report {

DeltaTMaximum computeReportDeltaT(const RunState &s, viewer::DifferenceCurve &out)
{
    const int n = viewer::storedSamples(s.samples);
    // out.curve must hold at least n floats, because the span handed to fillDeltaT covers exactly
    // its first n entries.
    viewer::fillDeltaT(viewer::runSamples(s), out.timeShift, std::span<float>(out.curve.data(), size_t(n)));
    return viewer::deltaTMaximum(out.curve, n, out.deltaTFrom, out.deltaTTo);
}

void drawDeltaTCurve(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    if (!s.options.showDeltaT)
        return;
    DcSurface surface(dc);
    viewer::ChartDrawer(reportChartOptions(g, s.header)).drawDeltaTCurve(surface, s.deltaT, g);
}

void drawAnnotations(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    if (!s.options.showAnnotations)
        return;
    // One options value serves both building the annotation marks from the scales and drawing
    // them, so marks and drawing share one layout.
    const viewer::ChartOptions o = reportChartOptions(g, s.header);
    DcSurface surface(dc);
    viewer::ChartDrawer(o).drawAnnotations(surface, viewer::annotationMarks(s.annotations, {}, g.scales(), o));
}

} // namespace report
