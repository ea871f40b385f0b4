/*
 * Turns a zone count into page rectangles for the set-point edits and the machine outline, with
 * counts clamped to the page's limits.
 */
#include "recipes/core/SetPointLayout.h"

#include <QtGlobal>

namespace recipes {

namespace {

// Takes one-past-the-end edges, so width is right - left.
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

int setPointPairs(int zoneCount)
{
    return qBound(0, zoneCount, kMaxZones);
}

int shownSetPointPairs(int zoneCount)
{
    return qBound(0, zoneCount, kShownZones);
}

QRect setPointEditRect(int zones, int j, bool top)
{
    // Pairs sit 41 apart but are 42 wide, so neighbours overlap one pixel; for 5 zones, j = 0
    // starts at 305.
    const int left = 410 - 21 * zones + 41 * j;
    const int y = top ? 355 : 375;
    return fromEdges(left, y, left + 42, y + 20);
}

RecipeOutline recipeOutline(int zones)
{
    // One zone gives w = 0, the narrowest body.
    const int w = 21 * (zones - 1);
    const int a = 20 * (zones - 2);
    RecipeOutline o;
    o.body = fromEdges(363 - w, 350, 445 + w, 400);
    o.stand = fromEdges(391 - w, 399, 417 + w, 417);
    o.hood = QPolygon({QPoint(383 - a, 350), QPoint(400 - a, 330), QPoint(399 + a, 330), QPoint(417 + a, 350)});
    o.tower = QRect(430 + a, 300, 8, 50);
    return o;
}

} // namespace recipes
