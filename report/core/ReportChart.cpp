// The report's chart options (what the printed chart draws differently from
// the screen's) and its measured chart: temperature axis, time grid and
// probe curves inside the chart rectangle, drawn by the viewer's chart
// drawer on the page's painter; the chart's frame and the cursor report's
// cursor lines and spans are the drawer's steps on the report's drawing
// context (DcSurface), as the simulated chart and the overlays are.

#include "report/core/Report.h"

#include "report/core/ReportOverlays.h"
#include "report/core/ReportSimulation.h"
#include "report/core/ReportSurface.h"

#include "shell/core/TextConv.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/RunState.h"

using viewer::RunState;

namespace report {

viewer::ChartGeometry reportGeometry(const RunState &s, const ChartRect &rect)
{
    viewer::ChartInputs in = reportChartInputs(s.options);
    if (s.simulation.shown)
        in.axisTop = simAxisTop(s);
    return viewer::chartGeometry(s, in, reportChartOptions(rect, s.header));
}

void DrawTemperatureAxis(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawTemperatureAxis"));
    if (dc.painter()) {
        viewer::PainterSurface surface(*dc.painter());
        viewer::ChartDrawer(reportChartOptions(m.chart, m.state.header))
            .drawTemperatureAxis(surface, m.state.window, m.geometry, reportChartInputs(m.state.options));
    }
}

void DrawTimeGrid(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawTimeGrid"));
    const RunState &state = m.state;
    if (dc.painter()) {
        // The simulated chart's own pass draws the labels and zone names
        // again at the same places in the report's fonts; drawn by both, the
        // two renderings of a glyph would not coincide.
        viewer::ChartOptions o = reportChartOptions(m.chart, state.header);
        o.time.texts = !state.simulation.shown;
        viewer::PainterSurface surface(*dc.painter());
        viewer::ChartDrawer(o).drawTimeGrid(surface, state.context, state.simulation, m.geometry,
                                            reportChartInputs(state.options));
    }
    drawChartFrame(dc, state, m.geometry);
}

void DrawProbeCurves(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawProbeCurves"));
    if (dc.painter()) {
        viewer::PainterSurface surface(*dc.painter());
        viewer::ChartDrawer(reportChartOptions(m.chart, m.state.header)).drawCurves(surface, m.state, m.geometry);
    }
}

} // namespace report
