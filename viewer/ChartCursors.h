#pragma once
// The chart page's mouse work and read-outs: the read-out under the mouse,
// the rubber lines of an annotation gesture and the cross at its start,
// zooming into a dragged rectangle and back out, the report-mode switch,
// the four cursors with their table and span lines, the threshold markers
// and the pointer shape over each control. A part of the page, which routes
// the mouse to it.

#include "viewer/ChartPart.h"
#include "viewer/core/Cursor.h"

#include <QList>
#include <QPoint>

#include <array>
#include <optional>

class CMatrixStatic;
class CMyList;
class CMyMovableStatic;
class QImage;
class QLabel;
class QMouseEvent;
class QWidget;

namespace chartcursors {
// Menu commands of the page handled here.
enum : int {
    ZoomOut = 32771,
    ReportMode = 32772,
};
} // namespace chartcursors

class ChartCursors {
public:
    struct Widgets {
        // The cursors' handles and lines, in cursor order (black, green,
        // blue, red), and their table.
        std::array<CMyMovableStatic *, viewer::kCursorCount> handles{};
        std::array<QLabel *, viewer::kCursorCount> lines{};
        CMyList *table = nullptr;
        // The cross at a gesture's start: horizontal and vertical stroke.
        QLabel *crossHorizontal = nullptr;
        QLabel *crossVertical = nullptr;
        // The limit markers (target peak, soak end, liquidous, soak start)
        // and the reference marker.
        std::array<CMyMovableStatic *, 4> limitMarkers{};
        CMyMovableStatic *referenceMarker = nullptr;
        CMatrixStatic *readOut = nullptr;
        // The run list the cursor table stands in for, and the controls the
        // cursor report locks.
        CMyList *runList = nullptr;
        QList<QWidget *> lockedInReport;
    };

    // What it writes: the run state's cursor report and the window's
    // threshold temperatures, and the view state's cursors group (the
    // gesture's points, the drag item, the limit and reference marker
    // values). The analysis results of the mode it switches to or of a
    // moved threshold it asks the page for.
    struct Parts {
        viewer::CursorResults &cursors;
        viewer::PasteWindow &window;
        viewer::ViewState::Cursors &view;
    };

    // `backBuffer` is the page's chart buffer, drawn over while the mouse
    // drags a figure.
    ChartCursors(const ChartPartContext &context, const Parts &parts, const Widgets &widgets, QImage &backBuffer)
        : m_c(context), m_cursors(parts.cursors), m_window(parts.window), m_view(parts.view), m_w(widgets),
          m_buffer(backBuffer)
    {}

    // The mouse over the chart: the read-out, the rubber lines of a gesture
    // (the annotation modes) and the zoom rectangle (the zoom mode).
    void mouseMove(QMouseEvent *e);
    // A left press: a zoom drag starts (the zoom mode), a gesture's start with its
    // cross (modes 1 .. 5), the point of a selection (6); the cross hidden
    // at the oven entry's click (7), whose point is the simulation's.
    void mousePress(QMouseEvent *e);
    // Mode 0's release when not zoomed: the plot rectangle that zooms into
    // the rectangle dragged from the press to `up`, which the page puts in
    // place, marks zoomed and repaints; none when it was too small.
    std::optional<viewer::PlotRect> zoomInto(QPoint up);
    // The page has put the chart size's plot back and is no longer zoomed:
    // the limit markers shown again when the limits are and the modes leave
    // them the axis (showLimitMarkers).
    void zoomOut(bool limitsShown); // menu 32771
    void hideCross();
    // The page starts: the gesture's points back at the corner, no zoom drag.
    void resetGesture();
    // The page starts: the limit lines and the reference marker at their
    // start values.
    void resetMarkerStarts();
    // The mouse came over control `id`, the widget `over` (id 0: the page
    // itself): the pointer shape and the view state's drag item.
    void cursorOver(int id, QWidget *over = nullptr);
    // A click on threshold marker 1239 .. 1242: the limit it moves.
    void thresholdMarkerClicked(int id);
    // The limit markers shown when `limits` asks for them and the modes
    // leave them the axis (viewer::limitMarkersShown: the test-results
    // report, not zoomed, no simulation), else hidden.
    void showLimitMarkers(bool limits);

    // Menu 32772: the page has switched its report mode to `to`; the
    // cursors, their table and timers, and the analysis of that mode.
    void switchReportMode(viewer::ReportMode to);
    void updateCursorTable();     // timer 2, while a handle is dragged
    void moveCursorLines();       // timer 3
    void applyThresholdMarkers(); // timer 4, after a threshold marker moved

private:
    template <class Draw> void invert(Draw draw);
    void showCross(QPoint at, bool shown);
    void setLimitMarkers(bool limits, bool zoomed);

    ChartPartContext m_c;
    Owned<viewer::CursorResults> m_cursors;
    Owned<viewer::PasteWindow> m_window;
    Owned<viewer::ViewState::Cursors> m_view;
    Widgets m_w;
    QImage &m_buffer;
    int m_picked = 0; // last picked threshold marker 1 .. 4, 0 none
};
