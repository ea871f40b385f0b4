/*
 * Paints the whole control in the stored background colour before QLabel draws its text in the
 * button-text colour set by the constructor.
 */
#include "controls/MyStatic.h"

#include <QPainter>

CMyStatic::CMyStatic(QWidget *parent) : QLabel(parent)
{
    m_crBack = palette().color(QPalette::Button);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ButtonText));
    setPalette(pal);
}

CMyStatic::~CMyStatic() = default;

void CMyStatic::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.fillRect(rect(), m_crBack);
    }
    QLabel::paintEvent(event);
}
