#pragma once
// The chart page's frame without its widgets: where every control stands in
// the 1280 x 948 design space, the bands each action repaints, the option
// boxes' effect on the window timers, and the context menu's items.

#include "viewer/core/PageModes.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <span>

namespace viewer {

// Control ids of the chart page.
namespace pageid {
enum : int {
    EnlargeButton = 1000,
    RestoreButton = 1001,
    ProductList = 1080,
    RunList = 1081,
    CursorTable = 1082,
    CursorHandleRed = 1083,
    DateFrom = 1084,
    DateTo = 1085,
    CursorHandleGreen = 1086,
    CursorHandleBlack = 1087,
    CursorHandleBlue = 1088,
    FirstSwatch = 1089, // .. 1104: input n is 1088 + n
    ReadOut = 1105,
    AnnotationsIcon = 1106,
    DeltaTHandle1 = 1107,
    AnnotationsBox = 1108,
    LimitsBox = 1109,
    ZonesBox = 1110,
    HighlightBox = 1111,
    LimitsIcon = 1112,
    ZonesIcon = 1113,
    HighlightIcon = 1114,
    DeltaTBox = 1115,
    DeltaTIcon = 1116,
    DateFromCover = 1117,
    TimeCompBox = 1118,
    DeltaTLine1 = 1119,
    DateToCover = 1120,
    DeltaTHandle2 = 1121,
    DeltaTLine2 = 1122,
    CursorLineRed = 1124,
    CursorLineGreen = 1125,
    CursorLineBlack = 1126,
    CursorLineBlue = 1127,
    CrossHorizontal = 1128,
    CrossVertical = 1129,
    DeleteButton = 1219,
    ShowAllBox = 1228,
    LoadLamp = 1236,
    MarkerTargetPeak = 1239,
    MarkerSoakEnd = 1240,
    MarkerLiquidous = 1241,
    MarkerSoakStart = 1242,
    MarkerReference = 1243,
    FirstZoneMarker = 1244, // .. 1265
};
inline constexpr int kZoneMarkers = 22;
} // namespace pageid

// Where a control stands: a design rectangle whose parts marked as pixels
// are not scaled.
struct PagePlace {
    QRect design;
    bool pixelY = false;      // y in pixels
    bool pixelWidth = false;  // width in pixels
    bool pixelHeight = false; // height in pixels
    // The device rectangle for the page's scale factors (each part truncated).
    QRect device(float sx, float sy) const;
};

// The place of control `id` on the normal (`open` false) or enlarged chart;
// an empty design rectangle for an id the page does not place.
PagePlace pagePlace(int id, bool open = false);

// Bands repainted (design units, right and bottom excluded).
QRect optionBand(ChartSize size); // option boxes: x 5-1250, y 20-525 / 30-910
QRect openChainBand();            // after opening a run: x 10-1250, y 20-520
QRect dateChangeBand();           // x 20-1250, y 20-500
QRect legendBand(ChartSize size); // after the colour popup: x 20-1280, y 20-500 / 30-888

// ---- the draggable statics ----

inline constexpr int kNoZone = 5000; // a marker position without a zone
// The new top-left corner of a draggable static of kind `item` for a mouse
// at `mouse` (page pixels) during a drag that began with the mouse at
// `anchor` and the control at `start`, or nothing when it does not move: a
// time cursor handle along the time axis, a threshold marker up and down,
// a zone marker up and down centred over its zone (`markerPos`: the page x
// of the start of zone positions 0 to 21, kNoZone where there is none), not
// below the plot band of the chart size.
std::optional<QPoint> dragTarget(DragItem item, QPoint anchor, QPoint start, QPoint mouse, float scaleX, float scaleY,
                                 std::span<const int, kZoneMarkerItems> markerPos, ChartSize size);

// ---- window timers ----

enum class PageTimer {
    RedrawWhileDragging = 1, // the chart redrawn while a handle is dragged
    CursorTable,             // the cursor table during a drag
    CursorLines,             // the cursor lines follow their handles
    ThresholdMarkers,        // a moved threshold marker is applied
    ZoneMarkers,             // a moved zone marker is applied (the simulation)
};
inline constexpr int kTimers = 5;
inline constexpr PageTimer kPageTimers[kTimers] = {PageTimer::RedrawWhileDragging, PageTimer::CursorTable,
                                                   PageTimer::CursorLines, PageTimer::ThresholdMarkers,
                                                   PageTimer::ZoneMarkers};
// Periods in ms: 200, 200, 50, 300, 300.
int timerPeriod(PageTimer t);

// What a click on the limits box does to the timers and threshold markers.
struct TimerChange {
    QList<PageTimer> start;
    QList<PageTimer> stop;
    bool showMarkers = false;
    bool hideMarkers = false;
};
TimerChange limitsBoxChange(bool checked, bool zoomed, ReportMode mode);

// Whether the threshold markers stand on the temperature axis when the
// limits are asked for (`limits`): only in the test-results report, on the
// chart as a whole, and not while the simulation's zone markers hold the
// axis.
bool limitMarkersShown(bool limits, bool zoomed, ReportMode mode, bool simulation);

// Whether a click on control `id` of the page is a click on the chart: the
// chart's own strokes (the cursor lines, the window lines, the cross) lie
// over it and take no click of their own; every other control does.
bool passesChartClicks(int id);

// ---- context menu ----

struct MenuItem {
    int id;
    QString text;
    bool grayed; // its state in the menu template
};
// The 15 items in menu order.
const QList<MenuItem> &contextMenuItems();

namespace menuid {
enum : int {
    ZoomOut = 32771,
    ReportMode = 32772,
    TextMode = 32773,
    TemperatureMode = 32774,
    TimeMode = 32775,
    SlopeMode = 32776,
    DeleteAnnotation = 32777,
    DeleteAllAnnotations = 32778,
    TrimRight = 32779,
    SetBackground = 32780,
    ClearBackground = 32781,
    TrimLeft = 32792,
    TimeTemperatureMode = 32795,
    ZonePosition = 32797,
    Simulation = 32798,
};
} // namespace menuid

} // namespace viewer
