/*
 * Converts between device pixels and the hub's logical units: transform scales each axis by the
 * device's logical dpi divided by 320, prepare puts that scale on a painter, and toLogical maps a
 * device rectangle back through the inverse scale.
 */
#include "shell/LogicalMapping.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace mapping {

QTransform transform(const QPaintDevice *device)
{
    // Without a device, 96 dpi is assumed, a scale of 0.3 pixel per unit.
    const double sx = device ? device->logicalDpiX() / double(kUnitsPerInch) : 96.0 / kUnitsPerInch;
    const double sy = device ? device->logicalDpiY() / double(kUnitsPerInch) : 96.0 / kUnitsPerInch;
    return QTransform::fromScale(sx, sy);
}

void prepare(QPainter &painter)
{
    painter.setWorldTransform(transform(painter.device()));
}

QRect toLogical(const QRect &r, const QPaintDevice *device)
{
    const QTransform inv = transform(device).inverted();
    const QPointF tl = inv.map(QPointF(r.left(), r.top()));
    // The far edge as the device rectangle's right/bottom in the exclusive sense.
    const QPointF br = inv.map(QPointF(r.left() + r.width(), r.top() + r.height()));
    // Width and height come from the rounded far corner minus the rounded near one; at 96 dpi a
    // 960 by 480 rectangle at the origin becomes 3200 by 1600.
    const int l = int(std::lround(tl.x())), t = int(std::lround(tl.y()));
    return QRect(l, t, int(std::lround(br.x())) - l, int(std::lround(br.y())) - t);
}

} // namespace mapping
