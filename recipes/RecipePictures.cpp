/*
 * Paints the recipe page's pictures in code onto canvases from pictures::canvas. The three button
 * pictures share a paper-sheet background with a green plus, a pencil or a cross. The group
 * pictures are a clipboard, an oven and two solder bars, and the name dialogs use a smaller
 * clipboard.
 */
#include "recipes/RecipePictures.h"

#include "controls/PictureCanvas.h"

#include <QPainter>
#include <QPainterPath>

namespace recipepictures {

namespace {

// A sheet of paper with a folded corner, on a 32 x 32 button picture.
void drawSheet(QPainter &p)
{
    // The half-pixel coordinates put one-pixel lines on pixel centres, so antialiased edges stay
    // sharp.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(6.5, 3.5);
    sheet.lineTo(20.5, 3.5);
    sheet.lineTo(25.5, 8.5);
    sheet.lineTo(25.5, 28.5);
    sheet.lineTo(6.5, 28.5);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawLine(QPointF(20.5, 3.5), QPointF(20.5, 8.5));
    p.drawLine(QPointF(20.5, 8.5), QPointF(25.5, 8.5));
    p.setPen(QPen(QColor(150, 150, 170), 1));
    // Draws four rules, at y 12.5, 16.5, 20.5 and 24.5.
    for (int y = 12; y <= 24; y += 4)
        p.drawLine(QPointF(9.5, y + 0.5), QPointF(22.5, y + 0.5));
}

void drawClipboard(QPainter &p, const QRectF &r)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(r, 2, 2);
    // The paper is inset 15% at the sides and top and 8% at the bottom. For the 31 x 39 recipe
    // clipboard, that is 4.65 at each side, 5.85 at the top and 3.12 at the bottom.
    const QRectF paper = r.adjusted(r.width() * 0.15, r.height() * 0.15, -r.width() * 0.15, -r.height() * 0.08);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(paper);
    p.setBrush(QColor(150, 150, 150));
    // The clip is centred, 40% of the board's width, and starts one pixel above the board.
    p.drawRect(QRectF(r.center().x() - r.width() * 0.2, r.top() - 1, r.width() * 0.4, r.height() * 0.12));
    p.setPen(QPen(QColor(0, 120, 180), 1));
    const int lines = 4;
    for (int i = 0; i < lines; ++i) {
        // The rules sit at 1/5 to 4/5 of the paper's height.
        const qreal y = paper.top() + paper.height() * (i + 1) / (lines + 1);
        p.drawLine(QPointF(paper.left() + 3, y), QPointF(paper.right() - 3, y));
    }
}

} // namespace

QPixmap newButton()
{
    QPixmap pm = pictures::canvas(32, 32);
    QPainter p(&pm);
    drawSheet(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 160, 0));
    p.drawEllipse(QRectF(15, 15, 16, 16));
    p.setBrush(Qt::white);
    // Both bars are centred at (23, 23), the centre of the disc drawn at (15, 15) with size 16.
    p.drawRect(QRectF(21.5, 18, 3, 10));
    p.drawRect(QRectF(18, 21.5, 10, 3));
    return pm;
}

QPixmap renameButton()
{
    QPixmap pm = pictures::canvas(32, 32);
    QPainter p(&pm);
    drawSheet(p);
    // A pencil lying from the lower left to the upper right.
    p.translate(18, 22);
    // After translating to (18, 22) and rotating by -45 degrees, the body lies along the rotated x
    // axis. Its tip at x = -13 points to the lower left and the pink end to the upper right.
    p.rotate(-45);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(QRectF(-8, -2.5, 14, 5));
    p.setBrush(QColor(240, 150, 150));
    p.drawRect(QRectF(6, -2.5, 3, 5));
    QPainterPath tip;
    tip.moveTo(-8, -2.5);
    tip.lineTo(-13, 0);
    tip.lineTo(-8, 2.5);
    tip.closeSubpath();
    p.setBrush(QColor(230, 200, 160));
    p.drawPath(tip);
    return pm;
}

QPixmap deleteButton()
{
    QPixmap pm = pictures::canvas(32, 32);
    QPainter p(&pm);
    drawSheet(p);
    // The cross fills the lower right 13 x 13 square, over the sheet.
    pictures::drawDeleteCross(p, QRectF(QPointF(15, 15), QPointF(28, 28)), 4);
    return pm;
}

QPixmap recipeGroup()
{
    QPixmap pm = pictures::canvas(40, 44);
    QPainter p(&pm);
    drawClipboard(p, QRectF(4.5, 3.5, 31, 39));
    return pm;
}

QPixmap ovenGroup()
{
    QPixmap pm = pictures::canvas(48, 40);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(180, 185, 195));
    p.drawRect(QRectF(3.5, 14.5, 41, 16));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(10.5, 30.5, 27, 7));
    // The board on the conveyor and the solder wave under it.
    p.setPen(QPen(QColor(0, 120, 0), 2));
    // The green line across the full width is the board on the conveyor, drawn over the body.
    p.drawLine(QPointF(0, 22), QPointF(48, 22));
    p.setPen(QPen(QColor(160, 160, 160), 1.5));
    QPainterPath wave;
    wave.moveTo(14, 28);
    wave.cubicTo(20, 22, 28, 22, 34, 28);
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    // Heat above the tunnel.
    p.setPen(QPen(QColor(230, 60, 0), 1.5));
    // Draws three heat curves, at x 12, 24 and 36, each rising from y 13 to y 2.
    for (int x = 12; x <= 36; x += 12) {
        QPainterPath h;
        h.moveTo(x, 13);
        h.cubicTo(x - 3, 9, x + 3, 6, x, 2);
        p.drawPath(h);
    }
    return pm;
}

QPixmap solderGroup()
{
    QPixmap pm = pictures::canvas(40, 36);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 2; ++i) {
        // The second bar sits 4 pixels right of the first and 10 pixels above it.
        const QRectF bar(4.5 + i * 4, 20.5 - i * 10, 30, 9);
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, QColor(235, 235, 240));
        g.setColorAt(1, QColor(140, 140, 150));
        p.setPen(QPen(QColor(80, 80, 90), 1));
        p.setBrush(g);
        p.drawRect(bar);
    }
    return pm;
}

QPixmap recipeName()
{
    QPixmap pm = pictures::canvas(28, 32);
    QPainter p(&pm);
    // A smaller clipboard, fitted to the name dialogs' 28 x 32 picture label.
    drawClipboard(p, QRectF(3.5, 3.5, 21, 27));
    return pm;
}

} // namespace recipepictures
