#pragma once
// The chart page's modes: the run state's chart size and report mode, which
// the report reads too, and the view state's mouse mode and drag item.

namespace viewer {

// The chart's size: the normal chart beside the run lists, or the enlarged
// one in their place ("close" and "open" in the program's terms).
enum class ChartSize { Close, Open };

// The report the page works for: the test results and their analysis, or
// the cursor table and the threshold times.
enum class ReportMode { TestResults, Cursors };

// What a press and drag on the chart does.
enum class MarkMode {
    Zoom,             // the zoom rectangle (the start)
    Text,             // annotation gestures: a free text,
    Temperature,      //   a temperature,
    Time,             //   a time span,
    Slope,            //   a slope,
    TimeTemperature,  //   a time with a temperature
    DeleteAnnotation, // the selection of the annotation to delete
    ZonePosition,     // the oven entry by a click
};
// One of the five annotation gestures.
inline bool isAnnotationGesture(MarkMode m)
{
    return m >= MarkMode::Text && m <= MarkMode::TimeTemperature;
}

// The kind of draggable static under the mouse: a time cursor handle, a
// threshold marker, or zone marker 1 .. kZoneMarkerItems (FirstZoneMarker
// and the ones after it).
enum class DragItem : int { None = 0, TimeCursor = 1, ThresholdMarker = 2, FirstZoneMarker = 3 };
inline constexpr int kZoneMarkerItems = 22;
// Zone marker k (1 .. kZoneMarkerItems).
inline DragItem zoneMarkerItem(int k)
{
    return DragItem(int(DragItem::FirstZoneMarker) + k - 1);
}
// The zone marker (1 .. kZoneMarkerItems) an item is, or 0.
inline int zoneMarkerOf(DragItem item)
{
    const int k = int(item) - int(DragItem::FirstZoneMarker) + 1;
    return k >= 1 && k <= kZoneMarkerItems ? k : 0;
}

} // namespace viewer
