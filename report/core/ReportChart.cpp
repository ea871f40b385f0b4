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

ReportFont chartLabelFont()
{
    return {QStringLiteral("Times New Roman"), 32, 16, 400, 0};
}

viewer::ChartOptions reportChartOptions(const ChartRect &r, const RunState &s)
{
    viewer::ChartOptions o;
    // The printed chart's own rules are the paper's (ChartTypes.h lists them).
    o.medium = viewer::ChartMedium::Paper;
    o.sx = o.sy = 1.f; // the painter is in report units already
    o.plotLeft = r.left;
    o.plotBottom = r.bottom;
    o.plotWidth = r.width;
    o.plotHeight = r.height;
    o.plotClip = o.axis.labelClip = o.time.labelClip = QRect();
    const int right = r.left + r.width;
    o.gridColour = kBlack;
    o.dotLength = kDotUnits;
    o.axisLabelBackground = kWhite;
    const ReportFont f = chartLabelFont();
    o.labelFont = viewer::ChartFontSpec{f.face, f.height, f.width, f.weight};

    o.axis.gridDx = -10;
    o.axis.gridTo = right;
    // The landscape pages' label column ("4" is laid out as "6").
    o.axis.labelX = pageFamily(s.channelNum) == PageFamily::Landscape ? 240 : 210;
    o.axis.labelDy = -5;

    o.limits.lineTo = right;
    o.limits.labelX = r.left;
    o.limits.labelDy = -15;
    o.limits.labelLead = QStringLiteral(" ");
    o.limits.labelBackground = kWhite;

    o.time.lineTop = r.bottom - r.height;
    o.time.labelY = r.bottom + 10;
    o.time.labelDxLong = -70;
    o.time.labelDxShort = -40;

    o.zones.nameDx = 12;
    o.zones.nameDy = -50;
    o.zones.nameBackground = kWhite;

    // The cursor spans in the label font in the text colour the page left.
    o.spans.lineDx = 0;
    o.spans.textDx = -30;
    o.spans.font = o.labelFont;
    o.spans.textColour.reset();

    // The overlays: texts in the overlay font on the context's colours,
    // annotations twice the screen's size, uncut; the difference curve's
    // texts further out, its guide across the plot.
    const ReportFont overlay = overlayFont();
    o.deltaT.font = o.annotations.font =
        viewer::ChartFontSpec{overlay.face, overlay.height, overlay.width, overlay.weight};
    o.annotations.clip = QRect();
    o.annotations.style = {.size = 2, .firstBackground = std::nullopt, .textColour = std::nullopt};
    o.deltaT.places = {.maximumDxLate = -300, .maximumDxEarly = 30, .nameDy = -50, .guideDx = -10, .guideTo = right};

    // The simulated chart's curves 1 wide, its zone table in the body face.
    o.sim.curveWidth = 1;
    const ReportFont table = simZoneTableFont();
    o.sim.zoneTableFont = viewer::ChartFontSpec{table.face, table.height, table.width, table.weight};
    return o;
}

viewer::ChartOptions reportChartOptions(const viewer::ChartGeometry &g, const RunState &s)
{
    return reportChartOptions(ChartRect{g.plotLeft, g.plotBottom, g.plotWidth, g.plotHeight}, s);
}

viewer::ChartInputs reportChartInputs(const RunState &s)
{
    viewer::ChartInputs in;
    in.showLimits = s.showLimits == QLatin1String("1");
    in.showZones = s.showZones == QLatin1String("1");
    in.limitLineStart = 0;
    return in;
}

viewer::ChartGeometry reportGeometry(const RunState &s, const ChartRect &rect)
{
    viewer::ChartInputs in = reportChartInputs(s);
    if (s.simulation)
        in.axisTop = simAxisTop(s);
    return viewer::chartGeometry(s, in, reportChartOptions(rect, s));
}

const viewer::ChartGeometry &ReportView::geometry(const RunState &state)
{
    if (!m_geometry)
        m_geometry = reportGeometry(state, chart());
    return *m_geometry;
}

void ReportView::DrawTemperatureAxis(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawTemperatureAxis"));
    m_geometry.reset(); // the chart's first step: the geometry of this page's state
    if (dc.painter()) {
        viewer::PainterSurface surface(*dc.painter());
        viewer::ChartDrawer(reportChartOptions(chart(), state))
            .drawTemperatureAxis(surface, state, geometry(state), reportChartInputs(state));
    }
}

void ReportView::DrawTimeGrid(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawTimeGrid"));
    const viewer::ChartGeometry &g = geometry(state);
    if (dc.painter()) {
        // The simulated chart's own pass draws the labels and zone names
        // again at the same places in the report's fonts; drawn by both, the
        // two renderings of a glyph would not coincide.
        viewer::ChartOptions o = reportChartOptions(chart(), state);
        o.time.texts = !state.simulation;
        viewer::PainterSurface surface(*dc.painter());
        viewer::ChartDrawer(o).drawTimeGrid(surface, state, g, reportChartInputs(state));
    }
    drawChartFrame(dc, state, g);
}

void drawChartFrame(Dc &dc, const RunState &state, const viewer::ChartGeometry &g)
{
    const viewer::ChartOptions o = reportChartOptions(g, state);
    const viewer::ChartDrawer drawer(o);
    DcSurface surface(dc);
    dc.SetBkColor(kWhite);
    drawer.drawPlotFrame(surface);
    if (state.reportMode == 1)
        drawer.drawCursorMarks(surface, viewer::cursorLines(state, g, o), viewer::cursorSpans(state, g, o));
}

void ReportView::DrawProbeCurves(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawProbeCurves"));
    if (dc.painter()) {
        viewer::PainterSurface surface(*dc.painter());
        viewer::ChartDrawer(reportChartOptions(chart(), state)).drawCurves(surface, state, geometry(state));
    }
}

} // namespace report
