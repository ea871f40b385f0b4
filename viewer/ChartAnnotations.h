#pragma once
// The annotations on the chart page: the marking modes of the menu, what a
// finished gesture stores, drawing the open run's annotations, selecting
// them by click and deleting the selected ones (double click) or all of the
// run. The computation and the table steps are viewer/core/Annotation.h.

#include <QPoint>

#include <functional>

class CProfilerViewerPage1;
class CComment;
class QPainter;

namespace chartannotations {

enum : int {
    TextMode = 32773,
    TemperatureMode = 32774,
    TimeMode = 32775,
    SlopeMode = 32776,
    DeleteMode = 32777,
    DeleteAll = 32778,
    TimeTemperatureMode = 32795,
};

// Installs the annotation hooks (loading, drawing, the menu commands).
void install(CProfilerViewerPage1 &page);
// A gesture of modes 1 .. 5 finished: stores it (mode 1 through the text
// dialog), reloads the cache, mode 0, repaint.
void finishGesture(CProfilerViewerPage1 &page);
// A click in mode 6: toggles the selection of the entries hit at the press point.
void selectAt(CProfilerViewerPage1 &page, QPoint at);
// A double click in mode 6: deletes the selected entries, reloads, mode 0.
void deleteSelected(CProfilerViewerPage1 &page);
// Runs the text dialog of a text gesture (default: exec()); tests drive it.
std::function<void(CComment &)> &commentRunner();
// Draws the cache on the page (unselected ones first, then the selected dotted).
void draw(CProfilerViewerPage1 &page, QPainter &p);

} // namespace chartannotations
