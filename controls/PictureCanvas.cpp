/*
 * Drawing helpers: a w by h pixmap filled transparent before use, and a red round-capped pen that
 * strokes both diagonals of a box.
 */
#include "controls/PictureCanvas.h"

#include <QPainter>
#include <QPen>

namespace pictures {

QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

void drawDeleteCross(QPainter &p, const QRectF &box, qreal penWidth)
{
    p.setPen(QPen(QColor(220, 0, 0), penWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

} // namespace pictures
