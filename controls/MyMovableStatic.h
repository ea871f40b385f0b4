#pragma once
// A static control the operator drags along a fixed line: the chart's time
// cursor handle, threshold marker handle and zone markers. Where it may go
// comes from its owner as a drag rule; it tells its owner through signals
// when a drag begins and ends.

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class CMyMovableStatic : public QLabel {
    Q_OBJECT
public:
    // Where a drag takes the control: the new top-left corner for a mouse at
    // `mouse` during a drag that began with the mouse at `anchor` and the
    // control at `start`, or nothing when it does not move.
    using DragRule = std::function<std::optional<QPoint>(QPoint anchor, QPoint start, QPoint mouse)>;

    explicit CMyMovableStatic(QWidget *parent = nullptr);
    ~CMyMovableStatic() override;

    float ScaleX() const { return m_fScaleX; }
    float ScaleY() const { return m_fScaleY; }
    // Without a rule the control does not move.
    void setDragRule(DragRule rule) { m_rule = std::move(rule); }

signals:
    // The left button went down on the control: a drag begins.
    void dragStarted();
    // The left button came up after a drag.
    void dragEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    bool m_bDragging = false;
    DragRule m_rule;
    QRect m_rcStart;
    QPoint m_ptAnchor;
};
