#pragma once
// The chart page's mouse work and read-outs: the read-out under the mouse,
// zooming into a dragged rectangle and back out, the report-mode switch,
// the four cursors with their table and span lines, the temperature-
// difference marker lines and the threshold markers; the mouse gestures of
// the annotation modes hand over to ChartAnnotations. Everything is
// installed on the page's hooks by installCursorHooks, right after the page
// is constructed.

class CProfilerViewerPage1;

// Installs the cursor, zoom, read-out and annotation hooks on `page`.
void installCursorHooks(CProfilerViewerPage1 &page);

namespace chartcursors {
// Menu commands of the page handled here.
enum : int {
    ZoomOut = 32771,
    ReportMode = 32772,
};
} // namespace chartcursors
