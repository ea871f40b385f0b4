/*
 * Paints the catalogue pictures in code with QPainter, on canvases from pictures::canvas. Button
 * faces are a factory (makers) or an oven (models) with an action sign in the lower right corner.
 * There is also a lone oven with rising heat, and the dialog picture, which redraws the 36-unit
 * factory and oven scaled to 48 pixels.
 */
#include "catalogue/MachinePictures.h"

#include "controls/PictureCanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace machinepictures {

namespace {

// The side of a button face, and also the coordinate space drawFactory and drawSign are laid out
// in.
constexpr int kButton = 36;

void drawFactory(QPainter &p)
{
    // Saw-tooth roof hall with a chimney.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(150, 160, 175));
    QPolygonF hall({{4, 30}, {4, 16}, {11, 11}, {11, 16}, {18, 11}, {18, 16}, {25, 11}, {25, 30}});
    p.drawPolygon(hall);
    p.setBrush(QColor(120, 90, 80));
    p.drawRect(QRectF(20, 4, 4, 9));
    p.setBrush(QColor(250, 230, 140));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(6.5 + 6 * i, 20.5, 3, 4));
}

// The body is split into four equal zones. With a 24-wide body each zone is 6 wide, and its
// heater, inset 2 on each side, is 2 wide.
void drawOven(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(QColor(175, 180, 190));
    p.drawRect(r);
    const qreal zone = r.width() / 4;
    p.setBrush(QColor(235, 120, 40));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(r.left() + i * zone + 2, r.top() + 3, zone - 4, r.height() / 3));
    // The rail is drawn 3 units past each end of the body and 3 units above its bottom edge.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(QPointF(r.left() - 3, r.bottom() - 3), QPointF(r.right() + 3, r.bottom() - 3));
}

void drawSign(QPainter &p, Action action)
{
    // The sign sits in the lower right corner on a white disc.
    const QRectF disc(19, 19, 16, 16);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(disc);
    switch (action) {
    case Action::Add:
        p.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(27, 22), QPointF(27, 32));
        p.drawLine(QPointF(22, 27), QPointF(32, 27));
        break;
    case Action::Change: {
        // A pencil.
        p.setPen(QPen(QColor(30, 30, 30), 1));
        p.setBrush(QColor(240, 190, 40));
        QPolygonF pencil({{23, 33}, {22, 30}, {30, 22}, {32, 24}, {24, 32}});
        p.drawPolygon(pencil);
        break;
    }
    case Action::Delete:
        pictures::drawDeleteCross(p, QRectF(QPointF(23, 23), QPointF(31, 31)));
        break;
    }
}

QPixmap buttonFace(Action action, bool maker)
{
    QPixmap pm = pictures::canvas(kButton, kButton);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (maker)
        drawFactory(p);
    else
        drawOven(p, QRectF(4.5, 10.5, 24, 14));
    drawSign(p, action);
    return pm;
}

} // namespace

QPixmap makerButton(Action action)
{
    return buttonFace(action, true);
}
QPixmap modelButton(Action action)
{
    return buttonFace(action, false);
}

QPixmap ovenPicture()
{
    QPixmap pm = pictures::canvas(40, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawOven(p, QRectF(4.5, 8.5, 31, 16));
    // Heat rising from the zones.
    p.setPen(QPen(QColor(220, 60, 20), 1));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        // Three waves at x = 11, 20 and 29, each curving from y 7 up to y 1 and swinging 3 units
        // to either side.
        const qreal x = 11 + 9 * i;
        wave.moveTo(x, 7);
        wave.cubicTo(x - 3, 5, x + 3, 3, x, 1);
        p.drawPath(wave);
    }
    return pm;
}

QPixmap dialogPicture()
{
    QPixmap pm = pictures::canvas(48, 48);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A factor of 48/36, about 1.33, makes drawings laid out for the 36-unit button fill the
    // 48-pixel picture.
    p.scale(48.0 / kButton, 48.0 / kButton);
    drawFactory(p);
    // The offset is in the scaled units, so the oven's body lands at 16.5, 22.5 in button units,
    // over the factory's lower right.
    p.translate(6, 10);
    drawOven(p, QRectF(10.5, 12.5, 18, 10));
    return pm;
}

} // namespace machinepictures
