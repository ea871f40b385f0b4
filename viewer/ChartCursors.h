#pragma once
// The chart page's mouse work and read-outs: the read-out under the mouse,
// zooming into a dragged rectangle and back out, the report-mode switch,
// the four cursors with their table and span lines, the threshold markers
// and the pointer shape over each control; the mouse gestures of the
// annotation modes hand over to the page's annotations, a press with a
// temperature-difference line picked to its difference curve. A part of the
// page, which calls it directly.

class CProfilerViewerPage1;
class QMouseEvent;
class QPainter;

namespace chartcursors {
// Menu commands of the page handled here.
enum : int {
    ZoomOut = 32771,
    ReportMode = 32772,
};
} // namespace chartcursors

class ChartCursors {
public:
    explicit ChartCursors(CProfilerViewerPage1 &page) : m_page(page) {}

    void mouseMove(QMouseEvent *e);
    void mousePress(QMouseEvent *e);
    void mouseRelease(QMouseEvent *e);
    void mouseDoubleClick(QMouseEvent *e);
    // The mouse came over control `id` (0: the page itself): the pointer
    // shape and the view state's drag item.
    void cursorOver(int id);
    // A click on threshold marker 1239 .. 1242: the limit it moves.
    void thresholdMarkerClicked(int id);

    void zoomOut();               // menu 32771
    void switchReportMode();      // menu 32772
    void updateCursorTable();     // timer 2, while a handle is dragged
    void moveCursorLines();       // timer 3
    void applyThresholdMarkers(); // timer 4, after a threshold marker moved

    int appliedThresholdMarkers() const { return m_applyCount; }

private:
    CProfilerViewerPage1 &m_page;
    int m_picked = 0;     // last picked threshold marker 1 .. 4, 0 none
    int m_applyCount = 0; // applications since the page started
};
