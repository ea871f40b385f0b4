/*
 * Handles the pointer on the chart page: the zoom rubber band, annotation gesture lines, the
 * press-point cross, cursor shapes over handles and markers, and the time cursors with their
 * readout table. mousePress stores the press point in the shared cursor view state, mouseMove
 * draws against it by XOR into the back buffer, and zoomInto or the annotation part reads it on
 * release. A marker click stores a pick in m_picked, which applyThresholdMarkers turns into a
 * paste window target. switchReportMode swaps the cursor readout and the run list and starts or
 * stops their page timers.
 */
#include "viewer/ChartCursors.h"

#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/Cursor.h"

#include "controls/MatrixStatic.h"
#include "controls/MyList.h"
#include "controls/MyMovableStatic.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace viewer;

namespace {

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
        // The lens circle spans 2 to 20, so its centre (11, 11) is the hot spot.
        return QCursor(pm, 11, 11);
    }();
    return cursor;
}

bool onlyLeftButton(const QMouseEvent *e)
{
    // The comparison is exact: a second button or any held modifier such as Shift stops the drag
    // from being drawn.
    return e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier;
}

} // namespace

void ChartCursors::showCross(QPoint at, bool shown)
{
    QLabel *h = m_w.crossHorizontal;
    QLabel *v = m_w.crossVertical;
    if (shown) {
        // Two one-pixel labels, each 16 pixels long, cross at the given point; when the cross is
        // hidden, their geometry is left as it was.
        h->setGeometry(at.x() - 8, at.y(), 16, 1);
        v->setGeometry(at.x(), at.y() - 8, 1, 16);
    }
    h->setVisible(shown);
    v->setVisible(shown);
}

void ChartCursors::hideCross()
{
    showCross(QPoint(), false);
}

void ChartCursors::setLimitMarkers(bool limits, bool zoomed)
{
    const RunState &s = m_c.state;
    // Visibility also depends on the report mode and on whether a simulation is shown, not only on
    // the limits flag.
    const bool shown = limitMarkersShown(limits, zoomed, s.options.reportMode, s.simulation.shown);
    for (CMyMovableStatic *m : m_w.limitMarkers)
        m->setVisible(shown);
}

void ChartCursors::showLimitMarkers(bool limits)
{
    setLimitMarkers(limits, m_c.view.zoomed);
}

void ChartCursors::resetGesture()
{
    // The drag flag is cleared so that a later move without a press draws no zoom rectangle.
    m_view->down = m_view->last = QPoint(5, 5);
    m_view->zoomDrag = false;
}

void ChartCursors::resetMarkerStarts()
{
    m_view->limitLineStart = 30;
    m_view->refMarkerTemp = QStringLiteral("100");
}

void ChartCursors::zoomOut(bool limitsShown)
{
    setLimitMarkers(limitsShown, false);
    m_c.repaint();
}

std::optional<PlotRect> ChartCursors::zoomInto(QPoint up)
{
    const RunState &s = m_c.state;
    m_view->last = up;
    const PlotRect plot{s.plot.plotLeft, s.plot.plotBottom, s.plot.plotWidth, s.plot.plotHeight};
    const auto zoomed = zoomIn(plot, m_view->down, up, m_c.view.scaleX, m_c.view.scaleY);
    // When zoomIn gives no rectangle, the limit markers keep their visibility and the caller gets
    // nothing.
    if (!zoomed)
        return std::nullopt;
    showLimitMarkers(false);
    return zoomed;
}

void ChartCursors::updateCursorTable()
{
    const RunState &s = m_c.state;
    std::array<int, kCursorCount> left{};
    for (int k = 0; k < kCursorCount; ++k)
        left[size_t(k)] = m_w.handles[size_t(k)]->x();
    const CursorReadout r =
        updateCursorReadout(s, left, m_c.view.runLists.runDate, m_c.geometry().scales(), *m_cursors);
    CMyList *table = m_w.table;
    table->DeleteAllItems();
    const int n = viewer::storedChannels(s.header);
    int row = 0;
    // One row per shown channel, bounded by the readout's size; hidden channels leave no gap in
    // the row numbers.
    for (int c = 0; c < n && c < int(r.tempRed.size()); ++c) {
        if (!s.isShown(c))
            continue;
        const int input = s.inputOf(c);
        table->InsertItem(row, QStringLiteral("Channel %1").arg(input + 1));
        const size_t i = size_t(c);
        const QString cols[] = {r.tempRed[i],   r.tempBlue[i],  r.deltaRB[i], r.rateRB[i], QString(),
                                r.tempGreen[i], r.tempBlack[i], r.deltaGK[i], r.rateGK[i]};
        // Column 5 separates the red/blue group (columns 1 to 4) from the green/black group
        // (columns 6 to 9) and stays empty.
        for (int col = 1; col <= 9; ++col)
            if (col != 5)
                table->SetItemText(row, col, cols[col - 1]);
        // Only an input between 0 and kChannels-1 gets its channel colour.
        if (input >= 0 && input < kChannels)
            table->SetItemTextColour(row, QColor::fromRgb(s.channels.channelColour[size_t(input)]));
        ++row;
    }
    const std::pair<QString, const std::array<QString, kCursorCount> *> rows[] = {
        {QStringLiteral("Delta T"), &r.deltaT}, {QStringLiteral("时间点"), &r.time}, {QStringLiteral("日期"), &r.date}};
    // The three summary rows fill columns 1, 2, 6 and 7, which are the temperature columns of the
    // four cursors, and are drawn in black.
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

void ChartCursors::moveCursorLines()
{
    // Each line 2 pixels right of its handle's left edge, in page coordinates.
    for (int k = 0; k < kCursorCount; ++k) {
        const int x = m_w.handles[size_t(k)]->x() + 2;
        // The line's height follows the vertical scale: at scaleY 1.5 the line starts at y 15 and
        // is 735 pixels long.
        m_w.lines[size_t(k)]->setGeometry(x, int(10 * m_c.view.scaleY), 1, int(490 * m_c.view.scaleY));
    }
}

void ChartCursors::applyThresholdMarkers()
{
    // Markers are children of the page, so their tops are page coordinates
    // and the read-back is the exact inverse of their placement: no screen
    // allowance and no correction from the reference marker are needed.
    const RunState &s = m_c.state;
    const ChartScales scales = m_c.geometry().scales();
    PasteWindow &w = *m_window;
    QString *targets[] = {&w.targetPeakTemp, &w.soakEndT, &w.liquidousTemp, &w.soakStartT};
    // A pick from 1 to 4 selects a limit marker and the target at the same index (peak, soak end,
    // liquidous, soak start); a marker with no temperature leaves its target unchanged.
    if (m_picked >= 1 && m_picked <= 4) {
        if (const auto t = markerTemperature(m_w.limitMarkers[size_t(m_picked - 1)]->y(), scales))
            *targets[m_picked - 1] = QString::number(*t);
    } else {
        // Any other value is reset to 0, so only the reference marker is read back.
        m_picked = 0;
    }
    if (const auto ref = markerTemperature(m_w.referenceMarker->y(), scales))
        m_view->refMarkerTemp = QString::number(*ref);
    // In the cursor report the threshold times are taken against the cursors; otherwise the
    // measured curves are analysed again.
    if (s.options.reportMode == ReportMode::Cursors)
        analyseThresholdTimes(s, *m_cursors);
    else
        m_c.analyse(AnalysedCurves::Measured);
}

void ChartCursors::switchReportMode(ReportMode to)
{
    const RunState &s = m_c.state;
    const bool toCursors = to == ReportMode::Cursors;
    for (int k = 0; k < kCursorCount; ++k) {
        m_w.handles[size_t(k)]->setVisible(toCursors);
        m_w.lines[size_t(k)]->setVisible(toCursors);
    }
    m_w.runList->setVisible(!toCursors);
    m_w.runList->setEnabled(!toCursors);
    m_w.table->setVisible(toCursors);
    for (QWidget *w : m_w.lockedInReport)
        w->setEnabled(!toCursors);
    // Cleared so that a pick made in the other mode is not applied by the next marker read-back.
    m_picked = 0;
    ChartTimers &timers = m_c.timers;
    // Each mode runs only its own timers: the cursor report runs the drag-redraw, table and line
    // timers, and the other mode runs only the threshold-marker timer.
    if (toCursors) {
        showLimitMarkers(false);
        m_view->limitLineStart = 2;
        timers.start(PageTimer::RedrawWhileDragging);
        timers.start(PageTimer::CursorTable);
        timers.start(PageTimer::CursorLines);
        timers.stop(PageTimer::ThresholdMarkers);
        analyseThresholdTimes(s, *m_cursors);
        moveCursorLines();
        m_c.repaint();
    } else {
        showLimitMarkers(s.options.showLimits);
        m_view->limitLineStart = 30;
        timers.stop(PageTimer::RedrawWhileDragging);
        timers.stop(PageTimer::CursorTable);
        timers.stop(PageTimer::CursorLines);
        timers.start(PageTimer::ThresholdMarkers);
        m_c.repaint();
        m_c.analyse(AnalysedCurves::Measured);
    }
    // Runs in both modes; in the run-list mode the table is hidden but still filled.
    updateCursorTable();
}

// Draws into the chart's back buffer in the inverting mode, so drawing the
// same figure again erases it; each move redraws only the old and new figure.
template <class Draw> void ChartCursors::invert(Draw draw)
{
    // Nothing is drawn until the page has a back buffer.
    if (m_buffer.isNull())
        return;
    QPainter p(&m_buffer);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(Qt::white, 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    draw(p);
    p.end();
    m_c.host.update();
}

void ChartCursors::mouseMove(QMouseEvent *e)
{
    const RunState &s = m_c.state;
    ViewState::Cursors &v = *m_view;
    const QPoint at = e->position().toPoint();
    // When there is no reading at the pointer but samples are loaded, the previous readout text
    // stays.
    if (const auto text = readoutText(s.header, at, m_c.geometry().scales()))
        m_w.readOut->SetText(*text);
    else if (s.samples.count == 0)
        // No reading anywhere, and none kept from the run opened before.
        m_w.readOut->SetText(readoutStartText());
    const MarkMode mode = m_c.view.markMode;
    if (mode == MarkMode::DeleteAnnotation || mode == MarkMode::ZonePosition)
        hideCross();
    const QPoint down = v.down;
    // The time gesture is held horizontal at the press height: a press at (100, 200) with the
    // pointer at (180, 240) gives the end point (180, 200).
    const QPoint end = mode == MarkMode::Time ? QPoint(at.x(), down.y()) : at;
    if (isAnnotationGesture(mode) && onlyLeftButton(e)) {
        const QPoint last = v.last;
        // Erases the previous line from down to last, then draws the new line to end.
        invert([&](QPainter &p) {
            p.drawLine(down, last);
            p.drawLine(down, end);
        });
    }
    if (v.zoomDrag && mode == MarkMode::Zoom && onlyLeftButton(e)) {
        m_c.host.setCursor(magnifierCursor());
        hideCross();
        // The same erase-and-draw is used for the zoom rectangle, normalized so that dragging up
        // or left still gives a proper rectangle.
        const QPoint old = v.zoomStart;
        invert([&](QPainter &p) {
            p.drawRect(QRect(down, old).normalized());
            p.drawRect(QRect(down, at).normalized());
        });
        v.zoomStart = at;
    }
    // last follows the pointer on every move, so the next move erases the line just drawn.
    v.last = end;
}

void ChartCursors::mousePress(QMouseEvent *e)
{
    // Only the left button starts a gesture; any other press is ignored.
    if (e->button() != Qt::LeftButton)
        return;
    ViewState::Cursors &v = *m_view;
    const QPoint at = e->position().toPoint();
    const MarkMode mode = m_c.view.markMode;
    if (mode == MarkMode::Zoom) {
        v.zoomDrag = true;
        v.down = v.zoomStart = at;
    } else if (mode == MarkMode::DeleteAnnotation) {
        v.down = at;
        // The cross is hidden in the delete and zone-position modes.
        showCross(at, false);
    } else if (mode == MarkMode::ZonePosition) {
        showCross(at, false);
    } else if (isAnnotationGesture(mode)) {
        v.down = v.last = at;
        showCross(at, true);
    }
}

void ChartCursors::cursorOver(int id, QWidget *over)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    DragItem item = DragItem::None;
    if (id == pageid::CursorHandleRed || (id >= pageid::CursorHandleGreen && id <= pageid::CursorHandleBlue)) {
        shape = Qt::PointingHandCursor;
        item = DragItem::TimeCursor;
    } else if (id >= pageid::MarkerTargetPeak && id <= pageid::MarkerReference) {
        shape = Qt::SizeVerCursor;
        item = DragItem::ThresholdMarker;
    } else if (id >= pageid::FirstZoneMarker && id < pageid::FirstZoneMarker + pageid::kZoneMarkers) {
        shape = Qt::SizeVerCursor; // zone markers move up and down
        item = zoneMarkerItem(1 + id - pageid::FirstZoneMarker);
    } else if (id == 0) {
        // Id 0 is the page itself, and its pointer shape shows the current mark mode.
        const MarkMode mode = m_c.view.markMode;
        shape = isAnnotationGesture(mode)            ? Qt::CrossCursor
                : mode == MarkMode::DeleteAnnotation ? Qt::ForbiddenCursor
                : mode == MarkMode::ZonePosition     ? Qt::UpArrowCursor
                                                     : Qt::ArrowCursor;
    }
    // Set on every call, so moving off a handle or marker resets the drag item to None.
    m_view->dragItem = item;
    if (id == 0)
        m_c.host.setCursor(shape);
    else if (over)
        over->setCursor(shape);
}

void ChartCursors::thresholdMarkerClicked(int id)
{
    // Only ids from the target peak marker to the soak start marker make a pick; the pick is
    // 1-based, with 0 meaning none, as applyThresholdMarkers expects.
    if (id >= pageid::MarkerTargetPeak && id <= pageid::MarkerSoakStart)
        m_picked = id - pageid::MarkerTargetPeak + 1;
}
