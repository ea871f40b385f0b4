/*
 * Keeps a position inside a range and paints the filled share of the width, as BarWidth computes
 * it, with the percentage drawn twice. Each drawing is clipped to one part, so the text's colour
 * flips at the split. SetPos repaints only when the pixel width of the filled part changes. A
 * resize forgets the cached width, so the next SetPos repaints whatever the position.
 */
#include "controls/TextProgressCtrl.h"

#include <QPainter>
#include <QResizeEvent>

CTextProgressCtrl::CTextProgressCtrl(QWidget *parent) : QWidget(parent)
{
    const QPalette pal = palette();
    m_crBar = pal.color(QPalette::Highlight);
    m_crBack = pal.color(QPalette::Base);
    m_crText = pal.color(QPalette::Highlight);
    m_crTextOnBar = pal.color(QPalette::Base);
}

CTextProgressCtrl::~CTextProgressCtrl() = default;

// Computed in integers: the percentage and the split are exact, so 29 of 100
// reads 29% and fills 29% of the width (a floating fraction gives 28).
int CTextProgressCtrl::BarWidth(int clientWidth, int position, int minimum, int maximum)
{
    if (maximum <= minimum)
        return 0;
    // 64-bit arithmetic keeps width times span from overflowing. For example, width 200 at
    // position 29 of 0..100 gives 200 * 29 / 100 = 58.
    return int(qint64(clientWidth) * (qint64(position) - minimum) / (qint64(maximum) - minimum));
}

int CTextProgressCtrl::Percent(int position, int minimum, int maximum)
{
    // The same rule with a width of 100 gives the whole percent, truncated toward zero.
    return BarWidth(100, position, minimum, maximum);
}

QString CTextProgressCtrl::DisplayText(int position, int minimum, int maximum)
{
    return QStringLiteral("%1%").arg(Percent(position, minimum, maximum));
}

void CTextProgressCtrl::SetRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = maximum;
}

int CTextProgressCtrl::SetPos(int position)
{
    const int previous = m_nPos;
    m_nPos = position;
    const int width = BarWidth(this->width(), m_nPos, m_nMin, m_nMax);
    if (width != m_nBarWidth) {
        m_nBarWidth = width;
        repaint();
    }
    return previous;
}

void CTextProgressCtrl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // -1 matches no real width, so the next SetPos always repaints.
    m_nBarWidth = -1;
}

void CTextProgressCtrl::paintEvent(QPaintEvent *)
{
    // With an empty or inverted range nothing is painted at all.
    if (m_nMin >= m_nMax)
        return;
    QPainter p(this);
    const QRect r = rect();
    // Clamped so that a position outside the range still splits inside the client rectangle.
    const int split = qBound(r.left(), r.left() + BarWidth(r.width(), m_nPos, m_nMin, m_nMax), r.left() + r.width());
    const QRect bar(r.left(), r.top(), split - r.left(), r.height());
    const QRect rest(split, r.top(), r.left() + r.width() - split, r.height());
    p.fillRect(bar, m_crBar);
    p.fillRect(rest, m_crBack);
    const QString text = DisplayText(m_nPos, m_nMin, m_nMax);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    p.setClipRect(bar);
    p.setPen(m_crTextOnBar);
    p.drawText(r, flags, text);
    p.setClipRect(rest);
    p.setPen(m_crText);
    p.drawText(r, flags, text);
}
