/*
 * Draws, with QPainter in code, the faces of the picture buttons, the paste jar and the tall
 * picture for each wizard page. button() starts from a kButtonSize square canvas and draws a
 * building for the three supplier buttons or a jar for the three paste buttons. It then adds a
 * plus, a pencil or a cross in the lower right according to the button. The helpers draw with the
 * painter the caller opened and set their own pen and brush first.
 */
#include "catalogue/SolderPictures.h"

#include "controls/PictureCanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace solderpictures {

namespace {

// Coordinates are in the 32-pixel button square. The half-pixel offsets put each 1-pixel
// antialiased outline on pixel centres, so the edges stay sharp.
void drawBuilding(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(150, 110, 80));
    p.drawRect(QRectF(3.5, 12.5, 18, 15));
    p.drawRect(QRectF(15.5, 5.5, 4, 7));
    p.setBrush(QColor(250, 230, 140));
    // Three windows, 5 pixels apart, at x 6.5, 11.5 and 16.5.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(6.5 + 5 * i, 16.5, 3, 3));
    p.setBrush(QColor(90, 60, 40));
    p.drawRect(QRectF(10.5, 22.5, 4, 5));
}

// The lid is the top quarter of r, the rounded body is the rest, and the blue label runs from 45%
// of the height down to 20% above the bottom, inset 2 pixels on each side. For the button rect
// (4.5, 4.5, 15, 22): the lid spans y 4.5 to 10, and the label spans y 14.4 to 22.1.
void drawJar(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(r.adjusted(0, 0, 0, -r.height() * 0.75));
    p.setBrush(QColor(200, 200, 205));
    p.drawRoundedRect(r.adjusted(0, r.height() * 0.25, 0, 0), 2, 2);
    p.setBrush(QColor(0, 120, 200));
    p.drawRect(r.adjusted(2, r.height() * 0.45, -2, -r.height() * 0.2));
}

void drawPlus(QPainter &p)
{
    // Flat caps keep each arm exactly 12 pixels long, centred on (25, 24).
    p.setPen(QPen(QColor(0, 160, 0), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(25, 18), QPointF(25, 30));
    p.drawLine(QPointF(19, 24), QPointF(31, 24));
}

void drawPencil(QPainter &p)
{
    QPainterPath pen;
    pen.moveTo(19, 31);
    pen.lineTo(20, 26);
    pen.lineTo(29, 17);
    pen.lineTo(32, 20);
    pen.lineTo(23, 29);
    pen.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(240, 190, 40));
    p.drawPath(pen);
}

} // namespace

QPixmap button(Button which)
{
    QPixmap pm = pictures::canvas(kButtonSize, kButtonSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Every other button draws the jar.
    const bool supplier =
        which == Button::AddSupplier || which == Button::RenameSupplier || which == Button::RemoveSupplier;
    if (supplier)
        drawBuilding(p);
    else
        drawJar(p, QRectF(4.5, 4.5, 15, 22));
    // Every Button value has a case, so each face gets exactly one overlay.
    switch (which) {
    case Button::AddSupplier:
    case Button::NewPaste:
        drawPlus(p);
        break;
    case Button::RenameSupplier:
    case Button::EditPaste:
        drawPencil(p);
        break;
    case Button::RemoveSupplier:
    case Button::RemovePaste:
        pictures::drawDeleteCross(p, QRectF(QPointF(20, 19), QPointF(30, 29)));
        break;
    }
    return pm;
}

QPixmap pasteJar()
{
    // An x of 8.5 with width 15 centres the jar on x 16 of the 32-pixel square.
    QPixmap pm = pictures::canvas(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawJar(p, QRectF(8.5, 3.5, 15, 25));
    return pm;
}

QPixmap wizardPicture(int page)
{
    QPixmap pm(120, 220);
    pm.fill(QColor(40, 60, 110));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The solder bath with two waves: the secondary (chip) wave at the
    // left, the main wave at the right.
    const QColor solder(200, 200, 210);
    const QColor hot(230, 40, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(0, 170, 120, 50));
    // Draws a hump on the bath top at y 172. Both control points sit h above the baseline, so the
    // curve peaks at three quarters of h. For example, the left wave with h 22 peaks at y 155.5.
    // closeSubpath closes the shape along the baseline.
    auto wave = [&](double x, double w, double h, const QColor &c) {
        QPainterPath path;
        path.moveTo(x, 172);
        path.cubicTo(x + w * 0.25, 172 - h, x + w * 0.75, 172 - h, x + w, 172);
        path.closeSubpath();
        p.setBrush(c);
        p.drawPath(path);
    };
    // Page 3 turns the left wave red, pages 4 and 5 the right wave, and page 2 the heaters. Page 1
    // adds the jar. Any other page number draws everything in its normal colours.
    wave(10, 40, 22, page == 3 ? hot : solder);
    wave(56, 56, 34, page == 4 || page == 5 ? hot : solder);

    // The board on its conveyor, rising to the waves.
    p.setPen(QPen(QColor(20, 120, 40), 4));
    p.drawLine(QPointF(4, 70), QPointF(116, 140));
    p.setPen(QPen(QColor(230, 230, 230), 1, Qt::DashLine));
    p.drawLine(QPointF(0, 64), QPointF(120, 136));

    // Preheat: heaters under the board's first stretch.
    p.setPen(Qt::NoPen);
    p.setBrush(page == 2 ? hot : QColor(150, 90, 60));
    // The heaters step 16 pixels right and 10 pixels down each, following the board's slope.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(6 + 16 * i, 110 + 10 * i, 12, 6));

    // Page 1: the paste itself.
    if (page == 1)
        drawJar(p, QRectF(70.5, 20.5, 30, 44));
    return pm;
}

} // namespace solderpictures
