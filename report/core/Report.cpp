/*
 * Builds the report's model and paints one page from it. reportModel derives the page family from
 * the run's capacity, and adds the chart rectangle and its geometry only for a family with a
 * layout. buildReportModel wraps it with the database reads, today's date and the photo, all under
 * one read step whose failure sets refused. OnPrint picks the frame and page routines by family
 * and report mode, draws the measured or simulated chart, and finishes with the overlays.
 * paintReport scales the painter into report units before calling OnPrint.
 */
#include "report/core/Report.h"

#include "report/core/ReportCursorPage.h"
#include "report/core/ReportOverlays.h"
#include "report/core/ReportPhoto.h"
#include "report/core/ReportSimulation.h"
#include "shell/db/ReadStep.h"
#include "viewer/core/RunState.h"

#include <QPaintDevice>
#include <QPainter>

using viewer::RunState;

namespace report {

ReportModel reportModel(const RunState &state, const ReportTexts &texts, const QDate &printDate)
{
    ReportModel m{.state = state,
                  .texts = texts,
                  .printDate = printDate,
                  .family = pageFamily(state.header.channelNum),
                  .chart = {},
                  .geometry = {},
                  .photo = {},
                  .refused = false};
    // Chart and geometry stay default-constructed here; OnPrint checks the family first, so
    // nothing reads them.
    if (m.family == PageFamily::None)
        return m; // no layout: no chart either
    m.chart = chartRect(m.family, state.options.reportMode, state.options.showZones);
    m.geometry = reportGeometry(state, m.chart);
    return m;
}

ReportModel buildReportModel(const RunState &state, QObject *parent)
{
    // The step is opened before any read, so a refusal in LoadRunInfo, LoadCompanyName or the
    // photo read is seen by step.failed() below.
    const db::ReadStep step(parent);
    ReportTexts texts;
    LoadRunInfo(texts, QString(state.header.runId), parent);
    LoadCompanyName(texts, parent);
    ReportModel m = reportModel(state, texts, QDate::currentDate());
    // The photo is read only for a page that has a place for it; a no-layout model keeps an empty
    // photo.
    if (m.family != PageFamily::None)
        m.photo = readProductPhoto(state.header, m.texts.m_storedProduct, parent);
    // Read after every database call of this function, so refused covers all of them.
    m.refused = step.failed();
    return m;
}

void OnPrint(Dc &dc, const ReportModel &m)
{
    const RunState &state = m.state;
    if (m.family == PageFamily::None) {
        // No layout, so no chart rectangle either: nothing below may draw.
        DrawNoLayoutPage(dc, m);
        return;
    }
    const bool landscape = m.family == PageFamily::Landscape;
    // Report mode picks the page kind and the family its orientation; the frame comes before the
    // page because it leaves its pen selected for the page.
    if (state.options.reportMode == viewer::ReportMode::TestResults) {
        if (landscape) {
            DrawResultsFrameLandscape(dc, m);
            DrawResultsPageLandscape(dc, m);
        } else {
            DrawResultsFramePortrait(dc, m);
            DrawResultsPagePortrait(dc, m);
        }
    } else if (landscape) {
        DrawCursorFrameLandscape(dc, m);
        DrawCursorPageLandscape(dc, m);
    } else {
        DrawCursorFramePortrait(dc, m);
        DrawCursorPagePortrait(dc, m);
    }
    // With a simulation shown, the measured time grid is drawn first without its texts, then the
    // simulated grid and zone table go over it, and the simulated curves replace the probe curves.
    if (state.simulation.shown) {
        DrawSimTemperatureAxis(dc, m);
        DrawTimeGrid(dc, m);
        DrawSimTimeGrid(dc, m);
        if (landscape)
            DrawSimZoneTableLandscape(dc, m);
        else
            DrawSimZoneTablePortrait(dc, m);
        DrawSimCurves(dc, m);
    } else {
        DrawTemperatureAxis(dc, m);
        DrawTimeGrid(dc, m);
        DrawProbeCurves(dc, m);
    }
    // Drawn last in both branches, so the difference curve, annotations and photo lie over the
    // chart.
    DrawDeltaTCurve(dc, m);
    DrawAnnotations(dc, m);
    DrawProductPicture(dc, m);
}

void DrawNoLayoutPage(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawNoLayoutPage"));
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kBlack);
    dc.SelectFont(bodyFont());
    const QString &capacity = m.state.header.channelNum;
    // An open run without a capacity (ChannelNum NULL or empty) is told as
    // any other capacity without a layout.
    if (m.state.header.runId.isEmpty())
        dc.TextOut(200, 200, QStringLiteral("没有打开的曲线: 请先在曲线检视中打开一条曲线, 再打印测试报告。"));
    else
        dc.TextOut(200, 200, QStringLiteral("记录仪容量 \"%1\" 没有报告格式, 无法打印测试报告。").arg(capacity));
}

void DrawCursorFrameLandscape(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawCursorFrameLandscape"));
    drawCursorFrame(dc, m.state, false);
}
void DrawCursorPageLandscape(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawCursorPageLandscape"));
    drawCursorPage(dc, m, false);
}
void DrawCursorFramePortrait(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawCursorFramePortrait"));
    drawCursorFrame(dc, m.state, true);
}
void DrawCursorPagePortrait(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawCursorPagePortrait"));
    drawCursorPage(dc, m, true);
}
void DrawSimTemperatureAxis(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawSimTemperatureAxis"));
    drawSimTemperatureAxis(dc, m.state, m.geometry);
}
void DrawSimTimeGrid(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawSimTimeGrid"));
    drawSimTimeGrid(dc, m.state, m.geometry);
}
void DrawSimZoneTableLandscape(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawSimZoneTableLandscape"));
    // Both orientations draw the same zone table; they differ only by the routine name marked on
    // the context.
    drawSimZoneTable(dc, m.state);
}
void DrawSimZoneTablePortrait(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawSimZoneTablePortrait"));
    drawSimZoneTable(dc, m.state);
}
void DrawSimCurves(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawSimCurves"));
    drawSimCurves(dc, m.state, m.geometry);
}
void DrawDeltaTCurve(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawDeltaTCurve"));
    drawDeltaTCurve(dc, m.state, m.geometry);
}
void DrawAnnotations(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawAnnotations"));
    drawAnnotations(dc, m.state, m.geometry);
}
void DrawProductPicture(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawProductPicture"));
    drawProductPicture(dc, m.state.header, m.photo);
}

// Levelness is written only for a test-results page with a layout and at least one stored channel,
// otherwise results.levelness keeps its value; the difference curve is recomputed only while it is
// shown.
void writeBackReportFigures(const RunState &state, viewer::AnalysisResults &results, viewer::DifferenceCurve &deltaT)
{
    if (state.options.reportMode == viewer::ReportMode::TestResults
        && pageFamily(state.header.channelNum) != PageFamily::None && viewer::storedChannels(state.header) >= 1)
        results.levelness = levelness(state);
    if (state.options.showDeltaT)
        computeReportDeltaT(state, deltaT);
}

void paintReport(QPainter &painter, const QPaintDevice &device, const ReportModel &model)
{
    // One report unit becomes logicalDpi / kUnitsPerInch device pixels on each axis, so the fixed
    // report coordinates cover the same inches on any device.
    painter.scale(device.logicalDpiX() / double(kUnitsPerInch), device.logicalDpiY() / double(kUnitsPerInch));
    Dc dc(&painter);
    OnPrint(dc, model);
}

} // namespace report
