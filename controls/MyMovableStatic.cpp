#include "controls/MyMovableStatic.h"

#include "shell/Scaling.h"

#include <QMouseEvent>

std::optional<QPoint> CMyMovableStatic::DragTarget(int dragItem, QPoint anchor, QPoint start, QPoint mouse,
                                                   float scaleX, float scaleY,
                                                   std::span<const int, kMarkerCount> markerPos,
                                                   const QString &chartSize)
{
    if (dragItem == 1) // time cursor: along the time axis only
        return QPoint(mouse.x() - anchor.x() + start.x(), int(scaleY * 5));
    if (dragItem == 2) // threshold marker: up and down only
        return QPoint(int(scaleX * 30), mouse.y() - anchor.y() + start.y());
    if (dragItem >= 3 && dragItem <= 24) {
        // Zone marker k - 2 stays centred over its zone; the zone after the
        // last entry has no start of its own.
        const int first = markerPos[size_t(dragItem - 3)];
        const int second = dragItem - 2 < kMarkerCount ? markerPos[size_t(dragItem - 2)] : kNoZone;
        if (chartSize == QLatin1String("close") && mouse.y() > int(scaleY * 500))
            return std::nullopt;
        if (chartSize == QLatin1String("open") && mouse.y() > int(scaleY * 900))
            return std::nullopt;
        return QPoint((first + second) / 2 - 4, mouse.y() - anchor.y() + start.y());
    }
    return std::nullopt;
}

CMyMovableStatic::CMyMovableStatic(QWidget *parent) : QLabel(parent)
{
    const scaling::Factors f = scaling::chartFactors();
    m_fScaleX = f.x;
    m_fScaleY = f.y;
}

CMyMovableStatic::~CMyMovableStatic() = default;

// The control takes its own mouse events: none of them reaches the window
// below it, whose mouse handling would take it for a press, move or release
// of its own.

void CMyMovableStatic::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Qt keeps the mouse on this widget until the button comes up.
    m_bDragging = true;
    m_ptAnchor = event->globalPosition().toPoint();
    m_rcStart = geometry();
    emit dragStarted();
}

void CMyMovableStatic::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    event->accept();
    if (!m_bDragging || !m_rule)
        return;
    const auto target = m_rule(m_ptAnchor, m_rcStart.topLeft(), event->globalPosition().toPoint());
    if (!target)
        return;
    move(*target);
    repaint();
}

void CMyMovableStatic::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_bDragging = false;
    emit dragEnded();
}
