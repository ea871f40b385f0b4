/*
 * Places each chart-page control in the 1280 x 948 design space and turns that place into device
 * pixels. It also gives the bands each action repaints and the new position of a dragged static,
 * and it says how the limits box changes the window timers and which controls let clicks through
 * to the chart. Every function is a pure mapping from ids, flags and points to a value. The only
 * state is the menu list, which is built once and then shared.
 */
#include "viewer/core/ChartPage.h"

namespace viewer {

// x is always scaled; y, width and height are scaled only when not flagged as pixels, and each is
// truncated. Example: ReadOut {260, 1, 80, 23} has pixelY set, so at sx 1.5 and sy 2 it gives x
// 390, y 1, w 120, h 46.
QRect PagePlace::device(float sx, float sy) const
{
    const int x = int(design.x() * sx);
    const int y = pixelY ? design.y() : int(design.y() * sy);
    const int w = pixelWidth ? design.width() : int(design.width() * sx);
    const int h = pixelHeight ? design.height() : int(design.height() * sy);
    return QRect(x, y, w, h);
}

PagePlace pagePlace(int id, bool open)
{
    using namespace pageid;
    const auto scaled = [](int x, int y, int w, int h) { return PagePlace{QRect(x, y, w, h)}; };
    // Only x is scaled here; y, width and height stay fixed pixels whatever the page's scale.
    const auto pixelSize = [](int x, int y, int w, int h) { return PagePlace{QRect(x, y, w, h), false, true, true}; };
    // The status row sits at y 910 on the enlarged chart and at 525 otherwise; the delete button,
    // the date fields and their covers (3 lower) follow it.
    const int status = open ? 910 : 525;
    // There are 16 swatch ids from FirstSwatch, stacked 20 apart from y 50; for example,
    // FirstSwatch + 3 stands at y 110.
    if (id >= FirstSwatch && id < FirstSwatch + 16)
        return scaled(1251, 50 + 20 * (id - FirstSwatch), 16, 16);
    switch (id) {
    case LoadLamp:
        return pixelSize(2, 2, 8, 8);
    case DeleteButton:
        return pixelSize(1000, status, 100, 18);
    case EnlargeButton:
        return pixelSize(1160, 525, 80, 18);
    case RestoreButton:
        return pixelSize(1160, 910, 80, 18);
    case CursorHandleBlack:
        return pixelSize(30, 5, 12, 15);
    case CursorHandleGreen:
        return pixelSize(42, 5, 12, 15);
    case CursorHandleRed:
        return pixelSize(54, 5, 12, 15);
    case CursorHandleBlue:
        return pixelSize(66, 5, 12, 15);
    case CursorLineRed:
        // On the cursor lines, y and width are pixels and only the height scales with sy.
        return PagePlace{QRect(30, 30, 1, 490), false, true, false};
    case CursorLineGreen:
        return PagePlace{QRect(42, 30, 1, 490), false, true, false};
    case CursorLineBlue:
        return PagePlace{QRect(54, 30, 1, 490), false, true, false};
    case CursorLineBlack:
        return PagePlace{QRect(66, 30, 1, 490), false, true, false};
    case HighlightBox:
        return scaled(1220, 8, 12, 10);
    case DeltaTBox:
        return scaled(1136, 8, 12, 10);
    case ZonesBox:
        return scaled(1054, 8, 12, 10);
    case LimitsBox:
        return scaled(972, 8, 12, 10);
    case AnnotationsBox:
        return scaled(890, 8, 12, 10);
    case TimeCompBox:
        return scaled(60, 8, 12, 10);
    case HighlightIcon:
        return scaled(1185, 3, 30, 20);
    case DeltaTIcon:
        return scaled(1101, 3, 30, 20);
    case ZonesIcon:
        return scaled(1019, 3, 30, 20);
    case LimitsIcon:
        return scaled(937, 3, 30, 20);
    case AnnotationsIcon:
        return scaled(855, 3, 30, 20);
    case ReadOut:
        return PagePlace{QRect(260, 1, 80, 23), true, false, false};
    case ShowAllBox:
        return scaled(1251, 450, 12, 12);
    case DateFrom:
        return pixelSize(180, status, 100, 20);
    case DateTo:
        return pixelSize(420, status, 100, 20);
    case DateFromCover:
        return pixelSize(183, status + 3, 78, 14);
    case DateToCover:
        return pixelSize(423, status + 3, 78, 14);
    case ProductList:
        return scaled(0, 545, 236, 388);
    case RunList:
    case CursorTable:
        return scaled(238, 545, 1042, 388);
    case CrossHorizontal:
        return pixelSize(0, 0, 16, 1);
    case CrossVertical:
        return pixelSize(0, 0, 1, 16);
    // Any id not listed gets a default PagePlace: a null rectangle with no pixel flags.
    default:
        return {};
    }
}

namespace {

// QRect's corner constructor includes the bottom-right point, so 1 is taken off to exclude right
// and bottom; band(5, 20, 1250, 525) is 1245 wide and 505 high.
QRect band(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool isOpen(ChartSize size)
{
    return size == ChartSize::Open;
}

} // namespace

QRect optionBand(ChartSize size)
{
    return isOpen(size) ? band(5, 30, 1250, 910) : band(5, 20, 1250, 525);
}

QRect openChainBand()
{
    return band(10, 20, 1250, 520);
}

QRect dateChangeBand()
{
    return band(20, 20, 1250, 500);
}

QRect legendBand(ChartSize size)
{
    return isOpen(size) ? band(20, 30, 1280, 888) : band(20, 20, 1280, 500);
}

std::optional<QPoint> dragTarget(DragItem item, QPoint anchor, QPoint start, QPoint mouse, float scaleX, float scaleY,
                                 std::span<const int, kZoneMarkerItems> markerPos, ChartSize size)
{
    // The handle moves by the mouse's travel since the anchor, and its y is pinned at scaleY x 5.
    if (item == DragItem::TimeCursor) // along the time axis only
        return QPoint(mouse.x() - anchor.x() + start.x(), int(scaleY * 5));
    if (item == DragItem::ThresholdMarker) // up and down only
        return QPoint(int(scaleX * 30), mouse.y() - anchor.y() + start.y());
    // A zero from zoneMarkerOf skips this branch; a nonzero k reads markerPos from index k - 1.
    // The last marker pairs with kNoZone.
    if (const int k = zoneMarkerOf(item)) {
        // Zone marker k stays centred over its zone; the zone after the
        // last entry has no start of its own.
        const int first = markerPos[size_t(k - 1)];
        const int second = k < kZoneMarkerItems ? markerPos[size_t(k)] : kNoZone;
        // On a Close chart a marker is refused below scaleY x 500; every other size allows it down
        // to scaleY x 900.
        if (mouse.y() > int(scaleY * (size == ChartSize::Close ? 500 : 900)))
            return std::nullopt;
        // The marker is centred between the two starts, minus 4; zone starts at 100 and 180 put it
        // at x 136.
        return QPoint((first + second) / 2 - 4, mouse.y() - anchor.y() + start.y());
    }
    return std::nullopt;
}

int timerPeriod(PageTimer t)
{
    switch (t) {
    case PageTimer::RedrawWhileDragging:
    case PageTimer::CursorTable:
        return 200;
    case PageTimer::CursorLines:
        return 50;
    case PageTimer::ThresholdMarkers:
    case PageTimer::ZoneMarkers:
        return 300;
    }
    // A value outside the enum falls through to a period of 0.
    return 0;
}

// Ticking the box always starts ThresholdMarkers. It shows the markers and stops the three drag
// timers only outside zoom and the Cursors mode. Unticking always hides the markers and restarts
// the drag timers, whatever the zoom or mode.
TimerChange limitsBoxChange(bool checked, bool zoomed, ReportMode mode)
{
    using enum PageTimer;
    TimerChange c;
    if (checked) {
        if (!zoomed && mode != ReportMode::Cursors) {
            c.showMarkers = true;
            c.stop = {RedrawWhileDragging, CursorTable, CursorLines};
        }
        c.start = {ThresholdMarkers};
    } else {
        c.hideMarkers = true;
        c.stop = {ThresholdMarkers};
        c.start = {RedrawWhileDragging, CursorTable, CursorLines};
    }
    return c;
}

bool limitMarkersShown(bool limits, bool zoomed, ReportMode mode, bool simulation)
{
    // The markers are shown only when all four conditions hold together.
    return limits && !zoomed && mode == ReportMode::TestResults && !simulation;
}

bool passesChartClicks(int id)
{
    using namespace pageid;
    // The range CursorLineRed..CursorLineBlue is ids 1124 to 1127, so it also covers the green and
    // black lines.
    return id == DeltaTLine1 || id == DeltaTLine2 || (id >= CursorLineRed && id <= CursorLineBlue)
           || id == CrossHorizontal || id == CrossVertical;
}

const QList<MenuItem> &contextMenuItems()
{
    using namespace menuid;
    // The list is built on the first call, and every later call returns the same reference. The
    // third field marks ZoomOut and ClearBackground as grayed. menuid::ReportMode is qualified
    // because ReportMode alone names the report-mode enum.
    static const QList<MenuItem> items{
        {ZoomOut, QStringLiteral("缩小"), true},
        {menuid::ReportMode, QStringLiteral("游标线标示->游标[测试报告]"), false},
        {TextMode, QStringLiteral("文字叙述标示"), false},
        {TemperatureMode, QStringLiteral("温度点标示"), false},
        {TimeMode, QStringLiteral("时间标示"), false},
        {TimeTemperatureMode, QStringLiteral("时间+温度点标示"), false},
        {SlopeMode, QStringLiteral("斜率标示"), false},
        {DeleteAnnotation, QStringLiteral("删除批注"), false},
        {DeleteAllAnnotations, QStringLiteral("删除所有批注"), false},
        {TrimRight, QStringLiteral("删除鼠标右侧曲线 |->"), false},
        {TrimLeft, QStringLiteral("<-| 删除鼠标左侧曲线"), false},
        {ZonePosition, QStringLiteral("温区位置调整"), false},
        {SetBackground, QStringLiteral("设置为背景曲线"), false},
        {ClearBackground, QStringLiteral("清除背景"), true},
        {Simulation, QStringLiteral("模拟曲线->优化[测试报告]"), false},
    };
    return items;
}

} // namespace viewer
