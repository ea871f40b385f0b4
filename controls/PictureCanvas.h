#pragma once
// The pieces every drawn button picture and icon starts from: a transparent
// canvas and the red delete cross.

#include <QPixmap>
#include <QRectF>

class QPainter;

namespace pictures {

// A transparent picture of w x h pixels to draw on.
QPixmap canvas(int w, int h);

// The red, round-capped cross that marks a delete (or a thing that is not
// there): its two strokes run corner to corner across `box`.
void drawDeleteCross(QPainter &p, const QRectF &box, qreal penWidth = 3);

} // namespace pictures
