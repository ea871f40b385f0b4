#pragma once
// Where the recipe page puts its zone set-point edits and how it draws the
// machine under them, for a zone count n (page pixels). Rectangles are
// (left, top) with width right - left and height bottom - top, so `right`
// and `bottom` are one past the last pixel, as the page's layout gives them.

#include <QPolygon>
#include <QRect>

namespace recipes {

// The page holds this many set-point pairs; a longer oven shows its first 20.
constexpr int kMaxZones = 20;

// The number of set-point pairs the page makes for a zone count.
int setPointPairs(int zoneCount);

// The page's width has room for 16 pairs, as the oven page's: a longer oven
// lays out its edits, machine and tower for 16 and keeps the pairs past the
// 16th hidden, their stored values saved as they were read.
constexpr int kShownZones = 16;
int shownSetPointPairs(int zoneCount);

// Top edit of zone index j: left 410 - 21n + 41j, 42 wide, rows 355 to 375;
// the bottom edit is the same one row lower (375 to 395).
QRect setPointEditRect(int zones, int j, bool top);

// The outline of the machine.
struct RecipeOutline {
    QRect body;    // (363 - 21(n - 1), 350) to (445 + 21(n - 1), 400)
    QRect stand;   // (391 - 21(n - 1), 399) to (417 + 21(n - 1), 417)
    QPolygon hood; // (383 - a, 350), (400 - a, 330), (399 + a, 330), (417 + a, 350), a = 20(n - 2)
    QRect tower;   // the signal tower picture: (430 + a, 300), 8 x 50
};
RecipeOutline recipeOutline(int zones);

} // namespace recipes
