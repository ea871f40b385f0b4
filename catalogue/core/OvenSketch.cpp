#include "catalogue/core/OvenSketch.h"

#include <QtGlobal>

namespace catalogue {

namespace {

// A rectangle from its corner (l, t) up to but excluding (r, b).
QRect span(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

} // namespace

OvenSketch ovenSketch(int zones)
{
    const int d = 20 * (zones - 2);
    OvenSketch s;
    s.body = span(355 - d, 350, 445 + d, 400);
    s.base = span(383 - d, 399, 417 + d, 417);
    s.hood = QPolygon({QPoint(383 - d, 350), QPoint(400 - d, 330), QPoint(399 + d, 330), QPoint(417 + d, 350)});
    s.tower = QRect(430 + d, 300, 8, 50);
    return s;
}

QRect zoneEditRect(int zones, int j)
{
    const int left = 403 - 20 * zones + 40 * j;
    return span(left, 365, left + 35, 385);
}

int shownZones(int storedCount)
{
    return qBound(0, storedCount, kMaxZoneEdits);
}

} // namespace catalogue
