#include "report/core/Report.h"

#include "report/core/ReportCursorPage.h"
#include "report/core/ReportOverlays.h"
#include "report/core/ReportPhoto.h"
#include "report/core/ReportSimulation.h"
#include "viewer/core/RunState.h"

#include <QPaintDevice>
#include <QPainter>

using viewer::RunState;

namespace report {

PageFamily pageFamily(const QString &capacity)
{
    if (capacity == QLatin1String("4") || capacity == QLatin1String("6"))
        return PageFamily::Landscape;
    for (const char *c : {"8", "10", "12", "14"})
        if (capacity == QLatin1String(c))
            return PageFamily::Portrait;
    return PageFamily::None;
}

std::optional<QPageSize> reportPaper(const QString &capacity)
{
    switch (pageFamily(capacity)) {
    case PageFamily::Landscape:
        return QPageSize(QSizeF(299.9, 207.9), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    case PageFamily::Portrait:
        return QPageSize(QSizeF(212.1, 294.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    case PageFamily::None:
        break;
    }
    return std::nullopt;
}

ChartRect chartRect(PageFamily family, int mode, bool zones)
{
    const int width = family == PageFamily::Portrait ? 2200 : 2300;
    if (mode == 0) {
        if (!zones)
            return {family == PageFamily::Portrait ? 300 : 330, 1700, width, 1350};
        return {330, 1500, width, 1150};
    }
    if (!zones)
        return {330, 1500, width, 1150};
    if (family == PageFamily::Portrait)
        return {330, 1320, width, 970};
    return {330, 1300, width, 950};
}

void ReportView::setChart(const ChartRect &r)
{
    m_nChartLeft = r.left;
    m_nChartBottom = r.bottom;
    m_nChartWidth = r.width;
    m_nChartHeight = r.height;
    m_geometry.reset();
}

void ReportView::OnPrint(Dc &dc, const RunState &state, QObject *parent)
{
    m_geometry.reset();
    dc.Routine(QStringLiteral("LoadRunInfo"));
    LoadRunInfo(*this, QString(state.runId), parent);
    dc.Routine(QStringLiteral("LoadCompanyName"));
    LoadCompanyName(*this, parent);

    const PageFamily family = pageFamily(state.channelNum);
    if (family == PageFamily::None) {
        // No layout, so no chart rectangle either: nothing below may draw.
        DrawNoLayoutPage(dc, state);
        return;
    }
    const bool landscape = family == PageFamily::Landscape;
    setChart(chartRect(family, state.reportMode, state.showZones == QLatin1String("1")));
    if (state.reportMode == 0) {
        if (landscape) {
            DrawResultsFrameLandscape(dc, state);
            DrawResultsPageLandscape(dc, state);
        } else {
            DrawResultsFramePortrait(dc, state);
            DrawResultsPagePortrait(dc, state);
        }
    } else if (landscape) {
        DrawCursorFrameLandscape(dc, state);
        DrawCursorPageLandscape(dc, state);
    } else {
        DrawCursorFramePortrait(dc, state);
        DrawCursorPagePortrait(dc, state);
    }
    if (state.simulation) {
        DrawSimTemperatureAxis(dc, state);
        DrawTimeGrid(dc, state);
        DrawSimTimeGrid(dc, state);
        if (landscape)
            DrawSimZoneTableLandscape(dc, state);
        else
            DrawSimZoneTablePortrait(dc, state);
        DrawSimCurves(dc, state);
    } else {
        DrawTemperatureAxis(dc, state);
        DrawTimeGrid(dc, state);
        DrawProbeCurves(dc, state);
    }
    DrawDeltaTCurve(dc, state);
    DrawAnnotations(dc, state);
    DrawProductPicture(dc, state, parent);
}

void ReportView::DrawNoLayoutPage(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawNoLayoutPage"));
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kBlack);
    dc.SelectFont(bodyFont());
    if (state.channelNum.isEmpty())
        dc.TextOut(200, 200, QStringLiteral("没有打开的曲线: 请先在曲线检视中打开一条曲线, 再打印测试报告。"));
    else
        dc.TextOut(200, 200,
                   QStringLiteral("记录仪容量 \"%1\" 没有报告格式, 无法打印测试报告。").arg(state.channelNum));
}

void ReportView::DrawCursorFrameLandscape(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawCursorFrameLandscape"));
    drawCursorFrame(dc, state, false);
}
void ReportView::DrawCursorPageLandscape(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawCursorPageLandscape"));
    drawCursorPage(dc, state, *this, false);
}
void ReportView::DrawCursorFramePortrait(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawCursorFramePortrait"));
    drawCursorFrame(dc, state, true);
}
void ReportView::DrawCursorPagePortrait(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawCursorPagePortrait"));
    drawCursorPage(dc, state, *this, true);
}
void ReportView::DrawSimTemperatureAxis(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawSimTemperatureAxis"));
    m_geometry.reset(); // the simulated chart's first step
    drawSimTemperatureAxis(dc, state, geometry(state));
}
void ReportView::DrawSimTimeGrid(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawSimTimeGrid"));
    drawSimTimeGrid(dc, state, geometry(state));
}
void ReportView::DrawSimZoneTableLandscape(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawSimZoneTableLandscape"));
    drawSimZoneTable(dc, state);
}
void ReportView::DrawSimZoneTablePortrait(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawSimZoneTablePortrait"));
    drawSimZoneTable(dc, state);
}
void ReportView::DrawSimCurves(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawSimCurves"));
    drawSimCurves(dc, state, geometry(state));
}
void ReportView::DrawDeltaTCurve(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawDeltaTCurve"));
    drawDeltaTCurve(dc, state, geometry(state));
}
void ReportView::DrawAnnotations(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawAnnotations"));
    drawAnnotations(dc, state, geometry(state));
}
void ReportView::DrawProductPicture(Dc &dc, const RunState &state, QObject *parent)
{
    dc.Routine(QStringLiteral("DrawProductPicture"));
    drawProductPicture(dc, state, m_storedProduct, m_strXSize, m_strYSize, parent);
}

ReportView &reportView()
{
    static ReportView view;
    return view;
}

void writeBackReportFigures(RunState &state)
{
    if (state.reportMode == 0 && pageFamily(state.channelNum) != PageFamily::None && storedChannels(state) >= 1)
        state.levelness = levelness(state);
    if (state.showDeltaT != QLatin1String("0"))
        computeReportDeltaT(state);
}

void paintReport(QPainter &painter, const QPaintDevice &device, ReportView &view, RunState &state, QObject *parent)
{
    painter.scale(device.logicalDpiX() / double(kUnitsPerInch), device.logicalDpiY() / double(kUnitsPerInch));
    writeBackReportFigures(state);
    Dc dc(&painter);
    view.OnPrint(dc, std::as_const(state), parent);
}

} // namespace report
