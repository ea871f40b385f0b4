#include "viewer/ChartCursors.h"

#include "viewer/ChartAnnotations.h"
#include "viewer/ChartDeltaT.h"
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

// Handles in cursor order: black, green, blue, red; their lines.
constexpr std::array<int, kCursorCount> kHandles = {pageid::CursorHandleBlack, pageid::CursorHandleGreen,
                                                    pageid::CursorHandleBlue, pageid::CursorHandleRed};
constexpr std::array<int, kCursorCount> kLines = {pageid::CursorLineBlack, pageid::CursorLineGreen,
                                                  pageid::CursorLineBlue, pageid::CursorLineRed};
constexpr std::array<int, 4> kThresholdMarkers = {pageid::MarkerTargetPeak, pageid::MarkerSoakEnd,
                                                  pageid::MarkerLiquidous, pageid::MarkerSoakStart};

// The zoom drag's pointer: a magnifying glass, its hot spot in the lens.
const QCursor &magnifierCursor()
{
    static const QCursor cursor = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 255, 255, 160));
        p.drawEllipse(QRectF(2, 2, 18, 18));
        p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 18), QPointF(28, 28));
        p.end();
        return QCursor(pm, 11, 11);
    }();
    return cursor;
}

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

void showThresholdMarkers(CProfilerViewerPage1 &page, bool shown)
{
    for (int id : kThresholdMarkers)
        page.thresholdMarker(id)->setVisible(shown);
}

void zoomOut(CProfilerViewerPage1 &page)
{
    RunState &s = page.state();
    s.setChartSize(s.chartSize);
    page.view().zoomed = false;
    page.deltaT().setShown(page.optionBox(pageid::DeltaTBox)->isChecked());
    page.deltaT().place(s, page.view().scaleX, page.view().scaleY);
    if (page.optionBox(pageid::LimitsBox)->isChecked() && s.reportMode == 0)
        showThresholdMarkers(page, true);
    page.InvalidateChart();
}

void zoomInto(CProfilerViewerPage1 &page, QPoint up)
{
    RunState &s = page.state();
    page.view().last = up;
    const PlotRect plot{s.plotLeft, s.plotBottom, s.plotWidth, s.plotHeight};
    const auto zoomed = zoomIn(plot, page.view().down, up, page.view().scaleX, page.view().scaleY);
    if (!zoomed)
        return;
    s.plotLeft = zoomed->left;
    s.plotBottom = zoomed->bottom;
    s.plotWidth = zoomed->width;
    s.plotHeight = zoomed->height;
    page.view().zoomed = true;
    page.deltaT().setShown(false);
    showThresholdMarkers(page, false);
    page.InvalidateChart();
}

void updateCursorTable(CProfilerViewerPage1 &page)
{
    RunState &s = page.state();
    std::array<int, kCursorCount> left{};
    for (int k = 0; k < kCursorCount; ++k)
        left[size_t(k)] = page.cursorHandle(kHandles[size_t(k)])->x();
    const CursorReadout r = updateCursorReadout(s, left, page.view().runDate, page.lastGeometry().scales());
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
        page.cursorLine(kLines[size_t(k)])
            ->setGeometry(x, int(10 * page.view().scaleY), 1, int(490 * page.view().scaleY));
    }
}

void applyThresholdMarkers(CProfilerViewerPage1 &page, int &picked, int &applyCount)
{
    // Markers are children of the page, so their tops are page coordinates
    // and the read-back is the exact inverse of their placement: no screen
    // allowance and no correction from the reference marker are needed.
    RunState &s = page.state();
    const ChartScales scales = page.lastGeometry().scales();
    QString *targets[] = {&s.targetPeakTemp, &s.soakEndT, &s.liquidousTemp, &s.soakStartT};
    if (picked >= 1 && picked <= 4) {
        const auto t = markerTemperature(page.thresholdMarker(kThresholdMarkers[size_t(picked - 1)])->y(), scales);
        if (t)
            *targets[picked - 1] = QString::number(*t);
    } else {
        picked = 0;
    }
    if (const auto ref = markerTemperature(page.thresholdMarker(pageid::MarkerReference)->y(), scales))
        page.view().refMarkerTemp = QString::number(*ref);
    analyseCurrentMode(s);
    ++applyCount;
}

void switchReportMode(CProfilerViewerPage1 &page, int &picked)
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
    picked = 0;
    if (toCursors) {
        showThresholdMarkers(page, false);
        page.view().limitLineStart = 2;
        page.SetTimer(1);
        page.SetTimer(2);
        page.SetTimer(3);
        page.KillTimer(4);
        analyseThresholdTimes(s);
        moveCursorLines(page);
        page.InvalidateChart();
    } else {
        showThresholdMarkers(page, s.showLimits == QLatin1String("1"));
        page.view().limitLineStart = 30;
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
    if (const auto text = readoutText(s, at, page.lastGeometry().scales()))
        page.readOut()->SetText(*text);
    const int mode = page.view().markMode;
    if (mode == 6 || mode == 7)
        showCross(page, QPoint(), false);
    const QPoint down = page.view().down;
    const QPoint end = mode == 3 ? QPoint(at.x(), down.y()) : at;
    if (mode >= 1 && mode <= 5 && onlyLeftButton(e)) {
        const QPoint last = page.view().last;
        invert(page, [&](QPainter &p) {
            p.drawLine(down, last);
            p.drawLine(down, end);
        });
    }
    if (s.zoomDrag && mode == 0 && onlyLeftButton(e)) {
        page.setCursor(magnifierCursor());
        showCross(page, QPoint(), false);
        const QPoint old = s.zoomStart;
        invert(page, [&](QPainter &p) {
            p.drawRect(QRect(down, old).normalized());
            p.drawRect(QRect(down, at).normalized());
        });
        s.zoomStart = at;
    }
    page.view().last = end;
}

void mousePress(CProfilerViewerPage1 &page, QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    RunState &s = page.state();
    const QPoint at = e->position().toPoint();
    const int mode = page.view().markMode;
    if (mode == 0) {
        s.zoomDrag = true;
        page.view().down = s.zoomStart = at;
    } else if (mode == 6) {
        page.view().down = at;
        showCross(page, at, false);
    } else if (mode == 7) {
        page.view().entryClick = at;
        showCross(page, at, false);
    } else if (mode >= 1 && mode <= 5) {
        page.view().down = page.view().last = at;
        showCross(page, at, true);
    }
    // A picked temperature-difference line is placed at the press.
    if (page.deltaT().placePicked(at.x(), s, page.view().scaleX, page.view().scaleY))
        page.view().markMode = 8;
}

void mouseRelease(CProfilerViewerPage1 &page, QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    switch (page.view().markMode) {
    case 0:
        if (page.view().zoomed)
            zoomOut(page);
        else
            zoomInto(page, at);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        page.annotations().finishGesture();
        break;
    case 6:
        page.annotations().selectAt(page.view().down);
        break;
    case 7:
        page.InvalidateChart();
        break;
    case 8:
        page.view().markMode = 0;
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
        shape = Qt::SizeVerCursor; // zone markers move up and down
        item = 3 + id - pageid::FirstZoneMarker;
    } else if (id == 0) {
        const int mode = page.view().markMode;
        shape = mode >= 1 && mode <= 5 ? Qt::CrossCursor
                : mode == 6            ? Qt::ForbiddenCursor
                : mode == 7            ? Qt::UpArrowCursor
                                       : Qt::ArrowCursor;
    }
    page.view().dragItem = item;
    if (id == 0)
        page.setCursor(shape);
    else if (QWidget *w = controlid::find(&page, id))
        w->setCursor(shape);
}

} // namespace

void ChartCursors::mouseMove(QMouseEvent *e)
{
    ::mouseMove(m_page, e);
}

void ChartCursors::mousePress(QMouseEvent *e)
{
    ::mousePress(m_page, e);
}

void ChartCursors::mouseRelease(QMouseEvent *e)
{
    ::mouseRelease(m_page, e);
}

void ChartCursors::mouseDoubleClick(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && m_page.view().markMode == 6)
        m_page.annotations().deleteSelected();
}

void ChartCursors::cursorOver(int id)
{
    ::cursorOver(m_page, id);
}

void ChartCursors::thresholdMarkerClicked(int id)
{
    if (id >= pageid::MarkerTargetPeak && id <= pageid::MarkerSoakStart)
        m_picked = id - pageid::MarkerTargetPeak + 1;
}

void ChartCursors::zoomOut()
{
    ::zoomOut(m_page);
}

void ChartCursors::switchReportMode()
{
    ::switchReportMode(m_page, m_picked);
}

void ChartCursors::updateCursorTable()
{
    ::updateCursorTable(m_page);
}

void ChartCursors::moveCursorLines()
{
    ::moveCursorLines(m_page);
}

void ChartCursors::applyThresholdMarkers()
{
    ::applyThresholdMarkers(m_page, m_picked, m_applyCount);
}
