#pragma once
// The hub view's drawing units: 320 logical units per inch in both
// directions, y downward, origin at the top left. The screen painting of the
// hub and the printed report draw in these units, so both set them up here.

#include <QRect>
#include <QTransform>

class QPainter;
class QPaintDevice;

namespace mapping {

constexpr int kUnitsPerInch = 320;

// Device pixels per logical unit: dpi / 320 on each axis.
QTransform transform(const QPaintDevice *device);
// Sets the painter to logical units for its device.
void prepare(QPainter &painter);
// A device rectangle (e.g. the client area) in logical units, rounded.
QRect toLogical(const QRect &deviceRect, const QPaintDevice *device);

} // namespace mapping
