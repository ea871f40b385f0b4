/*
 * Draws the page's small icons into pixmaps taken from pictures::canvas. The new, modify and
 * delete buttons share one board drawn by drawBoard at a fixed place in a kButtonSize square, with
 * each button's own mark painted over it afterwards. board() and photo() are standalone pictures
 * of 40 by 40 and 36 by 30 pixels.
 */
#include "recipes/ProductsPictures.h"

#include "controls/PictureCanvas.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace productpictures {

namespace {

// A green board with copper tracks and one chip, in the rectangle.
void drawBoard(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0, 90, 40), 1));
    p.setBrush(QColor(30, 140, 70));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QPen(QColor(210, 170, 60), 1));
    // The tracks sit at 30% and 70% of the height; the lower one stops at the centre, leaving room
    // for a mark in the bottom right.
    const qreal y1 = r.top() + r.height() * 0.3, y2 = r.top() + r.height() * 0.7;
    p.drawLine(QPointF(r.left() + 2, y1), QPointF(r.right() - 2, y1));
    p.drawLine(QPointF(r.left() + 2, y2), QPointF(r.center().x(), y2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(
        QRectF(r.center().x() - r.width() * 0.15, r.top() + r.height() * 0.38, r.width() * 0.3, r.height() * 0.25));
}

QPixmap buttonWith(const std::function<void(QPainter &)> &mark)
{
    // The mark is painted after the board, so it lies on top of it.
    QPixmap pm = pictures::canvas(kButtonSize, kButtonSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawBoard(p, QRectF(3, 6, 22, 18));
    mark(p);
    return pm;
}

} // namespace

QPixmap newButton()
{
    return buttonWith([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 170, 0));
        p.drawEllipse(QRectF(17, 17, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(22.5, 19.5, 2, 8));
        p.drawRect(QRectF(19.5, 22.5, 8, 2));
    });
}

QPixmap modifyButton()
{
    return buttonWith([](QPainter &p) {
        p.save();
        // The pencil is drawn along its own axis and then turned 45 degrees about the point (23,
        // 22); save and restore limit that turn to the pencil alone.
        p.translate(23, 22);
        p.rotate(-45);
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(250, 200, 40));
        p.drawRect(QRectF(-8, -2, 13, 4));
        p.setBrush(QColor(240, 200, 160));
        p.drawPolygon(QPolygonF({QPointF(5, -2), QPointF(9, 0), QPointF(5, 2)}));
        p.setBrush(QColor(230, 110, 140));
        p.drawRect(QRectF(-10, -2, 2, 4));
        p.restore();
    });
}

QPixmap deleteButton()
{
    return buttonWith([](QPainter &p) { pictures::drawDeleteCross(p, QRectF(QPointF(19, 18), QPointF(29, 28))); });
}

QPixmap board()
{
    QPixmap pm = pictures::canvas(40, 40);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawBoard(p, QRectF(2, 8, 36, 24));
    // Two probe tips on the board.
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(255, 60, 60));
    p.drawEllipse(QRectF(7, 12, 5, 5));
    p.setBrush(QColor(60, 60, 255));
    p.drawEllipse(QRectF(28, 22, 5, 5));
    return pm;
}

QPixmap photo()
{
    QPixmap pm = pictures::canvas(36, 30);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(180, 220, 250));
    p.drawRect(QRectF(1.5, 1.5, 33, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 0));
    p.drawEllipse(QRectF(23, 5, 7, 7));
    QPainterPath hills;
    // The outline runs through two peaks and is closed back to its start, so the brush fills the
    // hills down to the frame's bottom edge.
    hills.moveTo(2, 28);
    hills.lineTo(12, 12);
    hills.lineTo(19, 21);
    hills.lineTo(24, 16);
    hills.lineTo(34, 28);
    hills.closeSubpath();
    p.setBrush(QColor(60, 140, 60));
    p.drawPath(hills);
    return pm;
}

} // namespace productpictures
