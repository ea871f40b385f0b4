#pragma once
// What the chart page and its parts (cursors, annotations, simulation,
// temperature-difference curve) share about the view, apart from the run
// state: the screen scale, the mouse mode and points, the zoom, the drag of
// the draggable statics, the run list's choice, the limit and marker start
// values. The page owns the one value and lends it to its parts as const;
// each field has one writer: the page writes its own fields and answers the
// parts' requests for them (the mark mode), and each group below is written
// by the part it is named after, which is given it as an Owned. The chart
// size and the zone marker positions are the run state's (plot.chartSize,
// simulation.markerPos).

#include "viewer/core/PageModes.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <array>

namespace viewer {

struct ViewState {
    // ---- the page's ----
    // Screen scale: page pixels per design unit.
    float scaleX = 1.f;
    float scaleY = 1.f;
    MarkMode markMode = MarkMode::Zoom; // the annotations and the simulation ask the page for it
    bool zoomed = false;
    QPoint mouse; // g_ptMouse: last mouse position on the page (page px), read by trimming
    // The draggable statics (cursor handles, threshold and zone markers):
    // one of them is being dragged; set when a drag ends, the page's timers
    // consume them.
    bool dragging = false;
    bool cursorMoved = false;
    bool thresholdMoved = false;
    bool zoneMarkerMoved = false;
    QString refMarkerStart = QStringLiteral("100");
    PasteReference loaded; // the paste's limits as loaded with the run

    // ---- the run lists' ----
    struct RunLists {
        QByteArray selectedProduct; // the name, as stored, of the product whose runs the run list shows
        QString runDate;            // date text of the open run
        QString dateFrom;           // date bounds, empty until a picker changes
        QString dateTo;
        // The last failed read of the page has been told; a read that fails
        // again is not told until one has read without error (db::ReadStep).
        // The page's own reads take their step from the run lists.
        bool readFailureTold = false;
        bool operator==(const RunLists &) const = default;
    } runLists;

    // ---- the cursors' ----
    struct Cursors {
        QPoint down{5, 5};
        QPoint last{5, 5};
        QPoint zoomStart;                   // g_ptZoomStart: the corner of the zoom rectangle last drawn
        bool zoomDrag = false;              // g_bZoomDrag: set at the first press in the zoom mode
        DragItem dragItem = DragItem::None; // the kind of draggable static under the mouse
        int limitLineStart = 30;            // design offset of the current limit lines
        QString refMarkerTemp = QStringLiteral("100");
        bool operator==(const Cursors &) const = default;
    } cursors;

    // ---- the simulation's ----
    struct Simulation {
        bool entryByClick = false; // the oven entry from the zone-position click
        QPoint entryClick{100, 0};
        std::array<float, kMarkerSlots> setPointChange{};
        bool operator==(const Simulation &) const = default;
    } simulation;

    // ---- the annotations' ----
    std::array<bool, kAnnotSlots> annotationMarked{};

    bool operator==(const ViewState &) const = default;
};

} // namespace viewer
