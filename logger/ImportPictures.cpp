/*
 * Draws the data-import page's pictures with QPainter onto canvases from pictures::canvas, each
 * function building and returning one pixmap. portPlug and portPlugCrossed both paint through
 * drawImportPlug, so the crossed plug has the same geometry as the plain one and differs only by
 * the cross painted over it. The oven, cartridge and logger pictures are separate shape drawings.
 */
#include "logger/ImportPictures.h"

#include "controls/PictureCanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace importpictures {

namespace {

// On the 48 x 31 canvas the cable runs from (0, 26) to (17, 17), just inside the body spanning x
// 16 to 33, and the pins continue from x 33 to 45.
void drawImportPlug(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    // Cable from the left edge into the plug body.
    QPainterPath cable;
    cable.moveTo(0, 26);
    cable.cubicTo(8, 26, 10, 17, 17, 17);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    // Body and the two pins.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(70, 70, 160));
    p.drawRoundedRect(QRectF(16, 9, 17, 16), 3, 3);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(33, 12, 12, 3));
    p.drawRect(QRectF(33, 19, 12, 3));
}

} // namespace

QPixmap portPlug()
{
    QPixmap pm = pictures::canvas(48, 31);
    QPainter p(&pm);
    drawImportPlug(p);
    return pm;
}

QPixmap portPlugCrossed()
{
    QPixmap pm = pictures::canvas(48, 31);
    QPainter p(&pm);
    drawImportPlug(p);
    // Painted after the plug so the cross lies on top; its box from (12, 4) to (40, 27) covers the
    // body and pins.
    pictures::drawDeleteCross(p, QRectF(QPointF(12, 4), QPointF(40, 27)), 4);
    return pm;
}

QPixmap ovenIcon()
{
    QPixmap pm = pictures::canvas(40, 36);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(180, 180, 190));
    // The half-pixel coordinates put the antialiased 1-pixel edges on pixel centres, so they stay
    // sharp.
    p.drawRect(QRectF(2.5, 10.5, 35, 16));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(14.5, 26.5, 11, 8));
    // Heat waves above the tunnel.
    p.setPen(QPen(QColor(230, 60, 0), 1.5));
    // x takes 9, 19 and 29, giving three waves; each rises from y 9, just above the tunnel top at
    // 10.5, to y 1.
    for (int x = 9; x <= 29; x += 10) {
        QPainterPath w;
        w.moveTo(x, 9);
        w.cubicTo(x - 3, 6, x + 3, 4, x, 1);
        p.setBrush(Qt::NoBrush);
        p.drawPath(w);
    }
    return pm;
}

QPixmap pasteCartridges()
{
    QPixmap pm = pictures::canvas(30, 33);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 2; ++i) {
        // Bodies start at x 3.5 and 16.5, leaving 3 pixels between the two 10-wide cartridges.
        const qreal x = 3.5 + i * 13;
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(x, 4.5, 10, 22));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(x + 3, 26.5, 4, 5));
        p.setBrush(QColor(0, 120, 200));
        p.drawRect(QRectF(x, 10.5, 10, 8));
    }
    return pm;
}

QPixmap loggerInCase()
{
    QPixmap pm = pictures::canvas(95, 68);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(190, 190, 200));
    p.drawRoundedRect(QRectF(2.5, 14.5, 90, 50), 5, 5);
    p.setBrush(QColor(90, 90, 110));
    p.drawRoundedRect(QRectF(14.5, 22.5, 66, 34), 3, 3);
    // Probe sockets along the top edge.
    p.setBrush(QColor(230, 200, 0));
    // Sockets sit at x 18.5 to 68.5 and reach down to y 14.5, where the case begins.
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(18.5 + i * 10, 6.5, 6, 8));
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QRectF(22, 30, 6, 6));
    return pm;
}

} // namespace importpictures
