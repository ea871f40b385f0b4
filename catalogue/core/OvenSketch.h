#pragma once
// Geometry of the oven page's sketch and zone-length edits, in page pixels.
// The sketch widens with the zone count: with d = 20 (n - 2) the body runs
// from x = 355 - d to 445 + d, so one zone more adds 20 pixels on each side,
// and the row of edits (35 x 20 at a pitch of 40) is centred on x = 400.5.

#include <QPolygon>
#include <QRect>

namespace catalogue {

// The page has room for 16 zone edits (the most a model can be given);
// a larger stored count is shown with 16.
constexpr int kMaxZoneEdits = 16;

struct OvenSketch {
    // Rectangles are the pixels covered by the outline: body (355 - d, 350)
    // up to but excluding (445 + d, 400), base (383 - d, 399) to
    // (417 + d, 417).
    QRect body;
    QRect base;
    // The hood: (383 - d, 350), (400 - d, 330), (399 + d, 330), (417 + d, 350).
    QPolygon hood;
    // The signal tower: (430 + d, 300), 8 x 50.
    QRect tower;
};

OvenSketch ovenSketch(int zones);

// Edit j (0-based) of n: (403 - 20n + 40j, 365), 35 x 20.
QRect zoneEditRect(int zones, int j);

// How many zone edits and sketch zones the page shows for a stored count:
// the count bounded to 0..kMaxZoneEdits.
int shownZones(int storedCount);

} // namespace catalogue
