#pragma once
// The chart page's frame without its widgets: where every control stands in
// the 1280 x 948 design space, the bands each action repaints, the option
// boxes' effect on the window timers, and the context menu's items.

#include <QList>
#include <QRect>
#include <QString>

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
QRect optionBand(const QString &chartSize); // option boxes: x 5-1250, y 20-525 / 30-910
QRect openChainBand();                      // after opening a run: x 10-1250, y 20-520
QRect dateChangeBand();                     // x 20-1250, y 20-500
QRect legendBand(const QString &chartSize); // after the colour popup: x 20-1280, y 20-500 / 30-888

// ---- window timers ----

inline constexpr int kTimers = 5;
// Periods of timers 1 .. 5 in ms: 200, 200, 50, 300, 300.
int timerPeriod(int id);

// What a click on the limits box does to the timers and threshold markers.
struct TimerChange {
    QList<int> start;
    QList<int> stop;
    bool showMarkers = false;
    bool hideMarkers = false;
};
TimerChange limitsBoxChange(bool checked, bool zoomed, int reportMode);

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
