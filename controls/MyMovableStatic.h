#pragma once
// A static control the operator drags along a fixed line: the chart's time
// cursor handle, threshold marker handle and zone markers. It talks to the
// chart page only through the program-wide variables below.

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// 1 while a draggable static is being dragged.
extern int g_bDragging;
// What the static under the mouse is: 1 time cursor, 2 threshold marker,
// 3 to 24 zone markers 1 to 22, 0 none (the chart page sets it).
extern int g_nDragItem;
// Page x of the start of zone positions 0 to 21; 5000 where there is no zone.
extern int g_nMarkerPos[22];
// "close" for the normal chart, "open" for the enlarged one.
extern QString g_strChartSize;
// Set when a drag ends; the chart page's timers consume them.
extern bool g_bCursorMoved;
extern bool g_bThresholdMoved;
extern bool g_bZoneMarkerMoved;

class CMyMovableStatic : public QLabel {
    Q_OBJECT
public:
    static constexpr int kMarkerCount = 22;
    static constexpr int kNoZone = 5000;

    // The new top-left corner for a mouse at `mouse` (screen coordinates)
    // during a drag that began with the mouse at `anchor` and the control at
    // `start`, or nothing when the control does not move.
    static std::optional<QPoint> DragTarget(int dragItem, QPoint anchor, QPoint start, QPoint mouse, float scaleX,
                                            float scaleY, const int (&markerPos)[kMarkerCount],
                                            const QString &chartSize);

    explicit CMyMovableStatic(QWidget *parent = nullptr);
    ~CMyMovableStatic() override;

    float ScaleX() const { return m_fScaleX; }
    float ScaleY() const { return m_fScaleY; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    QRect m_rcStart;
    QPoint m_ptAnchor;
};
