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

void ReportView::setChart(const ChartRect &r)
{
    m_nChartLeft = r.left;
    m_nChartBottom = r.bottom;
    m_nChartWidth = r.width;
    m_nChartHeight = r.height;
    m_geometry.reset();
}

ReportModel buildReportModel(const RunState &state, const ReportView &view, QObject *parent)
{
    ReportModel m{.state = state, .texts = view, .family = PageFamily::None, .chart = {}, .geometry = {}, .photo = {}};
    LoadRunInfo(m.texts, QString(state.header.runId), parent);
    LoadCompanyName(m.texts, parent);
    m.family = pageFamily(state.header.channelNum);
    if (m.family == PageFamily::None)
        return m; // no layout: no chart and no photo either
    m.chart = chartRect(m.family, state.options.reportMode, state.options.showZones);
    m.geometry = reportGeometry(state, m.chart);
    m.photo = readProductPhoto(state, m.texts.m_storedProduct, parent);
    return m;
}

void ReportView::OnPrint(Dc &dc, const ReportModel &m)
{
    const RunState &state = m.state;
    static_cast<ReportTexts &>(*this) = m.texts;
    if (m.family == PageFamily::None) {
        // No layout, so no chart rectangle either: nothing below may draw.
        DrawNoLayoutPage(dc, state);
        return;
    }
    const bool landscape = m.family == PageFamily::Landscape;
    setChart(m.chart);
    m_geometry = m.geometry;
    if (m.photo.found) {
        m_strXSize = m.photo.xSize;
        m_strYSize = m.photo.ySize;
    }
    if (state.options.reportMode == viewer::ReportMode::TestResults) {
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
    if (state.simulation.shown) {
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
    DrawProductPicture(dc, state, m.photo);
}

void ReportView::DrawNoLayoutPage(Dc &dc, const RunState &state)
{
    dc.Routine(QStringLiteral("DrawNoLayoutPage"));
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kBlack);
    dc.SelectFont(bodyFont());
    // An open run without a capacity (ChannelNum NULL or empty) is told as
    // any other capacity without a layout.
    if (state.header.runId.isEmpty())
        dc.TextOut(200, 200, QStringLiteral("没有打开的曲线: 请先在曲线检视中打开一条曲线, 再打印测试报告。"));
    else
        dc.TextOut(200, 200,
                   QStringLiteral("记录仪容量 \"%1\" 没有报告格式, 无法打印测试报告。").arg(state.header.channelNum));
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
void ReportView::DrawProductPicture(Dc &dc, const RunState &state, const ProductPhoto &photo)
{
    dc.Routine(QStringLiteral("DrawProductPicture"));
    drawProductPicture(dc, state, photo);
}

ReportView &reportView()
{
    static ReportView view;
    return view;
}

void writeBackReportFigures(RunState &state)
{
    if (state.options.reportMode == viewer::ReportMode::TestResults
        && pageFamily(state.header.channelNum) != PageFamily::None && storedChannels(state) >= 1)
        state.results.levelness = levelness(state);
    if (state.options.showDeltaT)
        computeReportDeltaT(state, state.deltaT);
}

void paintReport(QPainter &painter, const QPaintDevice &device, ReportView &view, const ReportModel &model)
{
    painter.scale(device.logicalDpiX() / double(kUnitsPerInch), device.logicalDpiY() / double(kUnitsPerInch));
    Dc dc(&painter);
    view.OnPrint(dc, model);
}

} // namespace report
