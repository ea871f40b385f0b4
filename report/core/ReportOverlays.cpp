#include "report/core/ReportOverlays.h"

#include "report/core/ReportSurface.h"
#include "viewer/core/AnalysisInput.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/RunState.h"

#include <algorithm>

using viewer::RunState;

namespace report {

ReportFont overlayFont()
{
    return {QStringLiteral("Times New Roman"), 36, 18, 400, 0};
}

namespace {

int sampleCountOf(const RunState &s)
{
    return std::clamp(s.sampleCount, 0, viewer::kMaxSamples);
}

} // namespace

DeltaTMaximum computeReportDeltaT(RunState &s)
{
    const int n = sampleCountOf(s);
    viewer::fillDeltaT(viewer::runSamples(s), s.timeShift, std::span<float>(s.deltaT.data(), size_t(n)));
    return viewer::deltaTMaximum(s.deltaT, n, s.deltaTFrom, s.deltaTTo);
}

void drawDeltaTCurve(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    if (s.showDeltaT == QLatin1String("0"))
        return;
    DcSurface surface(dc);
    viewer::ChartDrawer(reportChartOptions(g, s)).drawDeltaTCurve(surface, s, g);
}

void drawAnnotations(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    if (s.showAnnotations == QLatin1String("0"))
        return;
    const viewer::ChartOptions o = reportChartOptions(g, s);
    DcSurface surface(dc);
    viewer::ChartDrawer(o).drawAnnotations(surface, viewer::annotationMarks(s, {}, g.scales(), o));
}

} // namespace report
