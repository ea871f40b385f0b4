#include "controls/MyMovableStatic.h"

#include "shell/Scaling.h"

#include <QMouseEvent>

int g_bDragging = 0;
int g_nDragItem = 0;
int g_nMarkerPos[22] = {};
QString g_strChartSize;
bool g_bCursorMoved = false;
bool g_bThresholdMoved = false;
bool g_bZoneMarkerMoved = false;

std::optional<QPoint> CMyMovableStatic::DragTarget(int dragItem, QPoint anchor, QPoint start, QPoint mouse,
                                                   float scaleX, float scaleY, const int (&markerPos)[kMarkerCount],
                                                   const QString &chartSize)
{
    if (dragItem == 1) // time cursor: along the time axis only
        return QPoint(mouse.x() - anchor.x() + start.x(), int(scaleY * 5));
    if (dragItem == 2) // threshold marker: up and down only
        return QPoint(int(scaleX * 30), mouse.y() - anchor.y() + start.y());
    if (dragItem >= 3 && dragItem <= 24) {
        // Zone marker k - 2 stays centred over its zone; the zone after the
        // last entry has no start of its own.
        const int first = markerPos[dragItem - 3];
        const int second = dragItem - 2 < kMarkerCount ? markerPos[dragItem - 2] : kNoZone;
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
    g_bDragging = 0;
}

CMyMovableStatic::~CMyMovableStatic() = default;

void CMyMovableStatic::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Qt keeps the mouse on this widget until the button comes up.
    g_bDragging = 1;
    m_ptAnchor = event->globalPosition().toPoint();
    m_rcStart = geometry();
}

void CMyMovableStatic::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    if (g_bDragging == 0)
        return;
    const auto target = DragTarget(g_nDragItem, m_ptAnchor, m_rcStart.topLeft(), event->globalPosition().toPoint(),
                                   m_fScaleX, m_fScaleY, g_nMarkerPos, g_strChartSize);
    if (!target)
        return;
    move(*target);
    repaint();
}

void CMyMovableStatic::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    g_bDragging = 0;
    g_bThresholdMoved = true;
    g_bZoneMarkerMoved = true;
    g_bCursorMoved = true;
}
