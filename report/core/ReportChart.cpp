// The report's measured chart: temperature axis, time grid and probe curves
// inside the chart rectangle.

#include "report/core/Report.h"

#include "viewer/core/RunState.h"

using viewer::RunState;

namespace report {

void ReportView::DrawTemperatureAxis(Dc &dc, RunState &)
{
    dc.Routine(QStringLiteral("DrawTemperatureAxis"));
}

void ReportView::DrawTimeGrid(Dc &dc, RunState &)
{
    dc.Routine(QStringLiteral("DrawTimeGrid"));
}

void ReportView::DrawProbeCurves(Dc &dc, RunState &)
{
    dc.Routine(QStringLiteral("DrawProbeCurves"));
}

} // namespace report
