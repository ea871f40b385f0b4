/*
 * Paints the logger dialogs' pictures onto transparent, antialiased pixmaps. portIcon builds the
 * port-state icon from drawPlug and drawSocket, placed touching with a green lamp or apart with a
 * red cross over the gap; batteryPicture and loggerPicture are fixed drawings at their own sizes.
 */
#include "logger/LoggerIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace loggericons {

namespace {
// A plug body with two pins pointing right, its left edge at x.
void drawPlug(QPainter &p, qreal x, qreal y, const QColor &body)
{
    // Outline and cable use a darker shade of the body colour, so one colour styles the whole
    // plug: a 9 x 10 body centred on y, pins from x + 9 to x + 13, cable 6 pixels to the left.
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(x, y - 5, 9, 10), 2, 2);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(x + 9, y - 4, 4, 2));
    p.drawRect(QRectF(x + 9, y + 2, 4, 2));
    p.setPen(QPen(body.darker(160), 2));
    p.drawLine(QPointF(x, y), QPointF(x - 6, y)); // cable
}

// Mirror of drawPlug: a 9 x 12 body centred on y with its cable 6 pixels to the right.
void drawSocket(QPainter &p, qreal x, qreal y, const QColor &body)
{
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(x, y - 6, 9, 12), 2, 2);
    p.setPen(QPen(body.darker(160), 2));
    p.drawLine(QPointF(x + 9, y), QPointF(x + 15, y)); // cable
}
} // namespace

QPixmap portIcon(bool connected)
{
    QPixmap pm(kIconSize, kIconSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // With kIconSize 32, mid is 16.
    const qreal mid = kIconSize / 2.0;
    if (connected) {
        const QColor green(0, 160, 60);
        // The plug at 6 ends its pins at 19, exactly where the socket starts, so the two look
        // joined.
        drawPlug(p, 6, mid, green);
        drawSocket(p, 19, mid, green);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 220, 80));
        p.drawEllipse(QPointF(mid, 5), 3, 3); // lamp lit
    } else {
        const QColor grey(130, 130, 130);
        // Apart, the pins end at 16 and the socket starts at 22; the cross, from x 15 to 21, fills
        // that gap.
        drawPlug(p, 3, mid, grey);
        drawSocket(p, 22, mid, grey);
        p.setPen(QPen(QColor(220, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(mid - 1, mid - 4), QPointF(mid + 5, mid + 4)); // the gap, crossed
        p.drawLine(QPointF(mid - 1, mid + 4), QPointF(mid + 5, mid - 4));
    }
    return pm;
}

QPixmap batteryPicture()
{
    QPixmap pm(32, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(11, 2, 10, 5)); // terminal
    // The horizontal gradient, lightest in the middle, makes the body look round.
    QLinearGradient g(4, 0, 28, 0);
    g.setColorAt(0, QColor(230, 200, 40));
    g.setColorAt(0.5, QColor(255, 240, 120));
    g.setColorAt(1, QColor(200, 160, 20));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 7, 24, 54), 3, 3);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawLine(QPointF(12, 20), QPointF(20, 20)); // +
    p.drawLine(QPointF(16, 16), QPointF(16, 24));
    p.drawLine(QPointF(12, 50), QPointF(20, 50)); // -
    return pm;
}

QPixmap loggerPicture()
{
    QPixmap pm(160, 100);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Leads from the left edge to the box, each ending in a junction bead.
    const QColor leads[6] = {QColor(200, 40, 40), QColor(40, 120, 200), QColor(40, 160, 60),
                             QColor(220, 160, 0), QColor(140, 60, 180), QColor(60, 60, 60)};
    for (int i = 0; i < 6; ++i) {
        // Leads lie 11 pixels apart from y 22 to 77; the start is shifted by (i - 2.5) * 3, from
        // -7.5 to +7.5, so the left ends fan out, and every lead ends at x 62, the box's left
        // edge.
        const qreal y = 22 + i * 11;
        QPainterPath path(QPointF(10, y + (i - 2.5) * 3));
        path.cubicTo(QPointF(30, y - 6), QPointF(40, y + 6), QPointF(62, y));
        p.setPen(QPen(leads[i], 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(leads[i].darker(130));
        p.drawEllipse(QPointF(10, y + (i - 2.5) * 3), 2.5, 2.5);
    }
    // The logger: a steel box with a display and a lamp.
    QLinearGradient g(0, 12, 0, 90);
    g.setColorAt(0, QColor(210, 215, 220));
    g.setColorAt(1, QColor(140, 145, 155));
    p.setPen(QPen(QColor(70, 70, 80), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(62, 12, 92, 78), 6, 6);
    p.setBrush(QColor(30, 60, 40));
    p.drawRect(QRectF(74, 24, 68, 26));
    // drawText uses the pen colour, so the pen is set first; the reading shown is a fixed sample.
    p.setPen(QColor(120, 255, 140));
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(74, 24, 68, 26), Qt::AlignCenter, QStringLiteral("235.7"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 200, 70));
    p.drawEllipse(QPointF(80, 72), 5, 5);
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(100, 66, 40, 12), 3, 3);
    return pm;
}

} // namespace loggericons
