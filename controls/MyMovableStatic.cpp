#include "controls/MyMovableStatic.h"

#include "shell/Scaling.h"

#include <QMouseEvent>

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
