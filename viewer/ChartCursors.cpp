#include "viewer/ChartCursors.h"

#include "viewer/ChartAnnotations.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/Cursor.h"

#include "controls/ControlId.h"
#include "controls/MatrixStatic.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"
#include "controls/MyStatic.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <memory>

using namespace viewer;

namespace {

// What the page keeps for the threshold markers between applications.
struct MarkerState {
    int picked = 0;     // last picked threshold marker 1 .. 4, 0 none
    int applyCount = 0; // applications since the page started
};

// Handles in cursor order: black, green, blue, red; their lines.
constexpr std::array<int, kCursorCount> kHandles = {pageid::CursorHandleBlack, pageid::CursorHandleGreen,
                                                    pageid::CursorHandleBlue, pageid::CursorHandleRed};
constexpr std::array<int, kCursorCount> kLines = {pageid::CursorLineBlack, pageid::CursorLineGreen,
                                                  pageid::CursorLineBlue, pageid::CursorLineRed};
constexpr std::array<int, 4> kThresholdMarkers = {pageid::MarkerTargetPeak, pageid::MarkerSoakEnd,
                                                  pageid::MarkerLiquidous, pageid::MarkerSoakStart};

bool onlyLeftButton(const QMouseEvent *e)
{
    return e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier;
}

void showCross(CProfilerViewerPage1 &page, QPoint at, bool shown)
{
    QLabel *h = page.crossStroke(pageid::CrossHorizontal);
    QLabel *v = page.crossStroke(pageid::CrossVertical);
    if (shown) {
        h->setGeometry(at.x() - 8, at.y(), 16, 1);
        v->setGeometry(at.x(), at.y() - 8, 1, 16);
    }
    h->setVisible(shown);
    v->setVisible(shown);
}

// The temperature-difference window lines and handles at their page x.
void placeDeltaTLines(CProfilerViewerPage1 &page)
{
    const RunState &s = page.state();
    const float sx = page.m_fScaleX, sy = page.m_fScaleY;
    const int top = int(25 * sy), height = int((s.plotBottom - 36) * sy), handleY = int((s.plotBottom - 16) * sy);
    page.deltaTStatic(pageid::DeltaTLine1)->setGeometry(page.m_nDeltaTLineX1, top, std::max(1, int(sx)), height);
    page.deltaTStatic(pageid::DeltaTLine2)->setGeometry(page.m_nDeltaTLineX2, top, std::max(1, int(sx)), height);
    page.deltaTStatic(pageid::DeltaTHandle1)->setGeometry(page.m_nDeltaTLineX1 - 3, handleY, int(8 * sx), int(16 * sy));
    page.deltaTStatic(pageid::DeltaTHandle2)->setGeometry(page.m_nDeltaTLineX2 - 3, handleY, int(8 * sx), int(16 * sy));
}

void colourDeltaTLines(CProfilerViewerPage1 &page, const QColor &first, const QColor &second)
{
    for (int id : {pageid::DeltaTHandle1, pageid::DeltaTLine1})
        page.deltaTStatic(id)->SetBackColour(first);
    for (int id : {pageid::DeltaTHandle2, pageid::DeltaTLine2})
        page.deltaTStatic(id)->SetBackColour(second);
    for (int id : {pageid::DeltaTHandle1, pageid::DeltaTLine1, pageid::DeltaTHandle2, pageid::DeltaTLine2})
        page.deltaTStatic(id)->update();
}

void showDeltaTLines(CProfilerViewerPage1 &page, bool shown)
{
    for (int id : {pageid::DeltaTHandle1, pageid::DeltaTLine1, pageid::DeltaTHandle2, pageid::DeltaTLine2})
        page.deltaTStatic(id)->setVisible(shown);
}

void showThresholdMarkers(CProfilerViewerPage1 &page, bool shown)
{
    for (int id : kThresholdMarkers)
        page.thresholdMarker(id)->setVisible(shown);
}

void zoomOut(CProfilerViewerPage1 &page)
{
    RunState &s = page.state();
    s.setChartSize(s.chartSize);
    page.m_bZoomed = false;
    showDeltaTLines(page, page.optionBox(pageid::DeltaTBox)->isChecked());
    placeDeltaTLines(page);
    if (page.optionBox(pageid::LimitsBox)->isChecked() && s.reportMode == 0)
        showThresholdMarkers(page, true);
    page.InvalidateChart();
}

void zoomInto(CProfilerViewerPage1 &page, QPoint up)
{
    RunState &s = page.state();
    page.m_ptLast = up;
    const PlotRect plot{s.plotLeft, s.plotBottom, s.plotWidth, s.plotHeight};
    const auto zoomed = zoomIn(plot, page.m_ptDown, up, page.m_fScaleX, page.m_fScaleY);
    if (!zoomed)
        return;
    s.plotLeft = zoomed->left;
    s.plotBottom = zoomed->bottom;
    s.plotWidth = zoomed->width;
    s.plotHeight = zoomed->height;
    page.m_bZoomed = true;
    showDeltaTLines(page, false);
    showThresholdMarkers(page, false);
    page.InvalidateChart();
}

void updateCursorTable(CProfilerViewerPage1 &page)
{
    RunState &s = page.state();
    std::array<int, kCursorCount> left{};
    for (int k = 0; k < kCursorCount; ++k)
        left[size_t(k)] = page.cursorHandle(kHandles[size_t(k)])->x();
    const CursorReadout r = updateCursorReadout(s, left, page.m_strRunDate, page.m_fScaleX, page.m_fScaleY);
    CMyList *table = page.cursorTable();
    table->DeleteAllItems();
    if (s.channelCount <= 0)
        return;
    int row = 0;
    for (int c = 0; c < s.channelCount && c < int(r.tempRed.size()); ++c) {
        if (!s.isShown(c))
            continue;
        const int input = s.inputOf(c);
        table->InsertItem(row, QStringLiteral("Channel %1").arg(input + 1));
        const size_t i = size_t(c);
        const QString cols[] = {r.tempRed[i],   r.tempBlue[i],  r.deltaRB[i], r.rateRB[i], QString(),
                                r.tempGreen[i], r.tempBlack[i], r.deltaGK[i], r.rateGK[i]};
        for (int col = 1; col <= 9; ++col)
            if (col != 5)
                table->SetItemText(row, col, cols[col - 1]);
        if (input >= 0 && input < kChannels)
            table->SetItemTextColour(row, QColor::fromRgb(s.channelColour[size_t(input)]));
        ++row;
    }
    const std::pair<QString, const std::array<QString, kCursorCount> *> rows[] = {
        {QStringLiteral("Delta T"), &r.deltaT}, {QStringLiteral("时间点"), &r.time}, {QStringLiteral("日期"), &r.date}};
    for (const auto &[label, values] : rows) {
        table->InsertItem(row, label);
        table->SetItemText(row, 1, (*values)[kRed]);
        table->SetItemText(row, 2, (*values)[kBlue]);
        table->SetItemText(row, 6, (*values)[kGreen]);
        table->SetItemText(row, 7, (*values)[kBlack]);
        table->SetItemTextColour(row, Qt::black);
        ++row;
    }
}

void moveCursorLines(CProfilerViewerPage1 &page)
{
    // Each line 2 pixels right of its handle's left edge, in page coordinates.
    for (int k = 0; k < kCursorCount; ++k) {
        const int x = page.cursorHandle(kHandles[size_t(k)])->x() + 2;
        page.cursorLine(kLines[size_t(k)])->setGeometry(x, int(10 * page.m_fScaleY), 1, int(490 * page.m_fScaleY));
    }
}

void drawCursorSpans(CProfilerViewerPage1 &page, QPainter &p)
{
    const RunState &s = page.state();
    const float sx = page.m_fScaleX, sy = page.m_fScaleY;
    const auto xOf = [&](int i) { return wholeOf(s.plotLeft * sx + 3 * sx + i * s.pxPerSample * sx); };
    const auto yOf = [&](double v) { return wholeOf(s.plotBottom * sy - v * s.pxPerDegree * sy); };
    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(QColor(255, 255, 212));
    const auto span = [&](int a, int b, double degrees, double textDegrees, const QString &text) {
        const int y = yOf(degrees);
        p.drawLine(xOf(a), y, xOf(b), y);
        const int lo = std::min(a, b), half = std::abs(a - b) / 2;
        const int x = wholeOf(half * s.pxPerSample * sx + s.plotLeft * sx - 10 * sx + lo * s.pxPerSample * sx);
        p.drawText(QPoint(x, yOf(textDegrees)), text);
    };
    span(s.cursorSample[kRed], s.cursorSample[kBlue], 25, 40, s.spanRedBlue);
    span(s.cursorSample[kGreen], s.cursorSample[kBlack], 45, 60, s.spanGreenBlack);
    p.restore();
}

void applyThresholdMarkers(CProfilerViewerPage1 &page, MarkerState &m)
{
    // Markers are children of the page, so their tops are page coordinates
    // and the read-back is the exact inverse of their placement: no screen
    // allowance and no correction from the reference marker are needed.
    RunState &s = page.state();
    const ChartScales scales = chartScales(s, page.m_fScaleX, page.m_fScaleY);
    QString *targets[] = {&s.targetPeakTemp, &s.soakEndT, &s.liquidousTemp, &s.soakStartT};
    if (m.picked >= 1 && m.picked <= 4) {
        const auto t = markerTemperature(page.thresholdMarker(kThresholdMarkers[size_t(m.picked - 1)])->y(), scales);
        if (t)
            *targets[m.picked - 1] = QString::number(*t);
    } else {
        m.picked = 0;
    }
    if (const auto ref = markerTemperature(page.thresholdMarker(pageid::MarkerReference)->y(), scales))
        page.m_strRefMarkerTemp = QString::number(*ref);
    analyseCurrentMode(s);
    ++m.applyCount;
}

void switchReportMode(CProfilerViewerPage1 &page, MarkerState &m)
{
    RunState &s = page.state();
    const bool toCursors = s.reportMode == 0;
    s.reportMode = toCursors ? 1 : 0;
    for (int k = 0; k < kCursorCount; ++k) {
        page.cursorHandle(kHandles[size_t(k)])->setVisible(toCursors);
        page.cursorLine(kLines[size_t(k)])->setVisible(toCursors);
    }
    page.runList()->setVisible(!toCursors);
    page.runList()->setEnabled(!toCursors);
    page.cursorTable()->setVisible(toCursors);
    for (QWidget *w : {static_cast<QWidget *>(page.productList()), static_cast<QWidget *>(page.enlargeButton()),
                       static_cast<QWidget *>(page.restoreButton()), static_cast<QWidget *>(page.deleteButton()),
                       static_cast<QWidget *>(page.dateFrom()), static_cast<QWidget *>(page.dateTo())})
        w->setEnabled(!toCursors);
    m.picked = 0;
    if (toCursors) {
        showThresholdMarkers(page, false);
        page.m_nLimitLineStart = 2;
        page.SetTimer(1);
        page.SetTimer(2);
        page.SetTimer(3);
        page.KillTimer(4);
        analyseThresholdTimes(s);
        moveCursorLines(page);
        page.InvalidateChart();
    } else {
        showThresholdMarkers(page, s.showLimits == QLatin1String("1"));
        page.m_nLimitLineStart = 30;
        page.KillTimer(1);
        page.KillTimer(2);
        page.KillTimer(3);
        page.SetTimer(4);
        page.InvalidateChart();
        analyseProfile(s);
    }
    updateCursorTable(page);
}

// Draws into the chart's back buffer in the inverting mode, so drawing the
// same figure again erases it; each move redraws only the old and new figure.
template <class Draw> void invert(CProfilerViewerPage1 &page, Draw draw)
{
    QImage &buffer = page.backBuffer();
    if (buffer.isNull())
        return;
    QPainter p(&buffer);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    draw(p);
    p.end();
    page.update();
}

void mouseMove(CProfilerViewerPage1 &page, QMouseEvent *e)
{
    RunState &s = page.state();
    const QPoint at = e->position().toPoint();
    if (const auto text = readoutText(s, at, page.m_fScaleX, page.m_fScaleY))
        page.readOut()->SetText(*text);
    const int mode = page.m_nMarkMode;
    if (mode == 6 || mode == 7)
        showCross(page, QPoint(), false);
    const QPoint down = page.m_ptDown;
    const QPoint end = mode == 3 ? QPoint(at.x(), down.y()) : at;
    if (mode >= 1 && mode <= 5 && onlyLeftButton(e)) {
        const QPoint last = page.m_ptLast;
        invert(page, [&](QPainter &p) {
            p.drawLine(down, last);
            p.drawLine(down, end);
        });
    }
    if (s.zoomDrag && mode == 0 && onlyLeftButton(e)) {
        showCross(page, QPoint(), false);
        const QPoint old = s.zoomStart;
        invert(page, [&](QPainter &p) {
            p.drawRect(QRect(down, old).normalized());
            p.drawRect(QRect(down, at).normalized());
        });
        s.zoomStart = at;
    }
    page.m_ptLast = end;
}

void mousePress(CProfilerViewerPage1 &page, QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    RunState &s = page.state();
    const QPoint at = e->position().toPoint();
    const int mode = page.m_nMarkMode;
    if (mode == 0) {
        s.zoomDrag = true;
        page.m_ptDown = s.zoomStart = at;
    } else if (mode == 6) {
        page.m_ptDown = at;
        showCross(page, at, false);
    } else if (mode == 7) {
        page.m_ptEntryClick = at;
        showCross(page, at, false);
    } else if (mode >= 1 && mode <= 5) {
        page.m_ptDown = page.m_ptLast = at;
        showCross(page, at, true);
    }
    // A picked temperature-difference line is placed at the press.
    const bool first = page.m_strDeltaTLine1State == QLatin1String("green");
    const bool second = page.m_strDeltaTLine2State == QLatin1String("green");
    if (first)
        page.m_nDeltaTLineX1 = at.x() - 1;
    if (second)
        page.m_nDeltaTLineX2 = at.x() - 1;
    if (first || second) {
        placeDeltaTLines(page);
        page.m_nMarkMode = 8;
    }
    page.m_strDeltaTLine1State = page.m_strDeltaTLine2State = QStringLiteral("red");
    colourDeltaTLines(page, QColor(255, 0, 0), QColor(255, 0, 0));
}

void mouseRelease(CProfilerViewerPage1 &page, QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    switch (page.m_nMarkMode) {
    case 0:
        if (page.m_bZoomed)
            zoomOut(page);
        else
            zoomInto(page, at);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        chartannotations::finishGesture(page);
        break;
    case 6:
        chartannotations::selectAt(page, page.m_ptDown);
        break;
    case 7:
        page.InvalidateChart();
        break;
    case 8:
        page.m_nMarkMode = 0;
        page.InvalidateChart();
        break;
    default:
        break;
    }
    showCross(page, QPoint(), false);
}

void cursorOver(CProfilerViewerPage1 &page, int id)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    int item = 0;
    if (id == pageid::CursorHandleRed || (id >= pageid::CursorHandleGreen && id <= pageid::CursorHandleBlue)) {
        shape = Qt::PointingHandCursor;
        item = 1;
    } else if (id >= pageid::MarkerTargetPeak && id <= pageid::MarkerReference) {
        shape = Qt::SizeVerCursor;
        item = 2;
    } else if (id >= pageid::FirstZoneMarker && id < pageid::FirstZoneMarker + pageid::kZoneMarkers) {
        shape = Qt::SizeHorCursor;
        item = 3 + id - pageid::FirstZoneMarker;
    } else if (id == 0) {
        const int mode = page.m_nMarkMode;
        shape = mode >= 1 && mode <= 5 ? Qt::CrossCursor
                : mode == 6            ? Qt::ForbiddenCursor
                : mode == 7            ? Qt::UpArrowCursor
                                       : Qt::ArrowCursor;
    }
    g_nDragItem = item;
    page.state().dragItem = item;
    if (id == 0)
        page.setCursor(shape);
    else if (QWidget *w = controlid::find(&page, id))
        w->setCursor(shape);
}

void pickDeltaTLine(CProfilerViewerPage1 &page, bool first)
{
    QString &picked = first ? page.m_strDeltaTLine1State : page.m_strDeltaTLine2State;
    if (picked == QLatin1String("green"))
        return;
    const QColor green(0, 255, 0), red(255, 0, 0);
    colourDeltaTLines(page, first ? green : red, first ? red : green);
    page.m_strDeltaTLine1State = first ? QStringLiteral("green") : QStringLiteral("red");
    page.m_strDeltaTLine2State = first ? QStringLiteral("red") : QStringLiteral("green");
    page.InvalidateChart();
}

} // namespace

void installCursorHooks(CProfilerViewerPage1 &page)
{
    PageHooks &h = page.hooks();
    CProfilerViewerPage1 *pg = &page;
    auto markers = std::make_shared<MarkerState>();
    h.updateCursorTable = [pg] { updateCursorTable(*pg); };
    h.moveCursorLines = [pg] { moveCursorLines(*pg); };
    h.applyThresholdMarkers = [pg, markers] { applyThresholdMarkers(*pg, *markers); };
    h.drawCursorSpans = [pg](QPainter &p, const AxisLayout &, const TimeLayout &) { drawCursorSpans(*pg, p); };
    h.mouseMove = [pg](QMouseEvent *e) { mouseMove(*pg, e); };
    h.mousePress = [pg](QMouseEvent *e) { mousePress(*pg, e); };
    h.mouseRelease = [pg](QMouseEvent *e) { mouseRelease(*pg, e); };
    h.mouseDoubleClick = [pg](QMouseEvent *e) {
        if (e->button() == Qt::LeftButton && pg->m_nMarkMode == 6)
            chartannotations::deleteSelected(*pg);
    };
    h.cursorOver = [pg](int id) { cursorOver(*pg, id); };
    const auto previousClick = h.controlClicked;
    h.controlClicked = [pg, markers, previousClick](int id) {
        if (id == pageid::DeltaTHandle1 || id == pageid::DeltaTHandle2)
            pickDeltaTLine(*pg, id == pageid::DeltaTHandle1);
        else if (id >= pageid::MarkerTargetPeak && id <= pageid::MarkerSoakStart)
            markers->picked = id - pageid::MarkerTargetPeak + 1;
        else if (previousClick)
            previousClick(id); // the zone markers
    };
    h.commands[chartcursors::ZoomOut] = [pg] { zoomOut(*pg); };
    h.commands[chartcursors::ReportMode] = [pg, markers] { switchReportMode(*pg, *markers); };
    chartannotations::install(page);
}
