#pragma once
// What the chart page and its parts (cursors, annotations, simulation,
// temperature-difference curve) share about the view, apart from the run
// state: the screen scale, the mouse mode and points, the zoom, the drag of
// the draggable statics, the run list's choice, the limit and marker start
// values. The page owns the one value and passes it to its parts; each
// field has this one owner. The chart size and the zone marker positions
// are the run state's (plot.chartSize, simulation.markerPos).

#include "viewer/core/PageModes.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <array>

namespace viewer {

struct ViewState {
    // ---- screen scale: page pixels per design unit ----
    float scaleX = 1.f;
    float scaleY = 1.f;

    // ---- run selection ----
    QByteArray selectedProduct; // the name, as stored, of the product whose runs the run list shows
    QString runDate;            // date text of the open run
    QString dateFrom;           // date bounds, empty until a picker changes
    QString dateTo;

    // ---- mouse ----
    MarkMode markMode = MarkMode::Zoom;
    QPoint down{5, 5};
    QPoint last{5, 5};
    bool zoomed = false;
    QPoint mouse;          // g_ptMouse: last mouse position on the page (page px), read by trimming
    QPoint zoomStart;      // g_ptZoomStart: the corner of the zoom rectangle last drawn
    bool zoomDrag = false; // g_bZoomDrag: set at the first press in the zoom mode; the page start clears it

    // ---- the draggable statics (cursor handles, threshold and zone markers) ----
    bool dragging = false;              // one of them is being dragged
    DragItem dragItem = DragItem::None; // the kind under the mouse
    // Set when a drag ends; the page's timers consume them.
    bool cursorMoved = false;
    bool thresholdMoved = false;
    bool zoneMarkerMoved = false;

    // ---- limits, oven entry and simulation ----
    int limitLineStart = 30; // design offset of the current limit lines
    QString refMarkerStart = QStringLiteral("100");
    QString refMarkerTemp = QStringLiteral("100");
    bool entryByClick = false; // the oven entry from the zone-position click
    QPoint entryClick{100, 0};
    std::array<float, kMarkerSlots> setPointChange{};
    std::array<bool, kAnnotSlots> annotationMarked{};
    PasteReference loaded; // the paste's limits as loaded with the run

    // ---- reads ----
    // The last failed read of the page has been told; a read that fails
    // again is not told until one has read without error (db::ReadStep).
    bool readFailureTold = false;

    bool operator==(const ViewState &) const = default;
};

} // namespace viewer
