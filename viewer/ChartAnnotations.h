#pragma once
// The annotations on the chart page: the marking modes of the menu, what a
// finished gesture stores, drawing the open run's annotations, selecting
// them by click and deleting the selected ones (double click) or all of the
// run. A part of the page, which routes the annotation modes' mouse
// gestures and its menu commands to it; the computation and the table steps
// are viewer/core/Annotation.h.

#include "viewer/ChartPart.h"
#include "viewer/core/ChartDrawer.h"

#include <QPoint>
#include <QString>

#include <array>
#include <functional>

class CComment;
class QAction;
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

// Runs the text dialog of a text gesture (default: exec()); tests drive it.
std::function<void(CComment &)> &commentRunner();

} // namespace chartannotations

class ChartAnnotations {
public:
    // What it writes: `annotations`, the run state's cache of the open
    // run's annotations, and `marked`, the view state's selection of them.
    // The mark mode of its commands and gestures it asks the page for.
    ChartAnnotations(const ChartPartContext &context, viewer::AnnotationTexts &annotations,
                     std::array<bool, viewer::kAnnotSlots> &marked)
        : m_c(context), m_annotations(annotations), m_marked(marked)
    {}

    // Reads the run's annotations into the run state's cache.
    void load(const QString &runId);
    // The cache as the chart drawer of options `o` draws it at geometry
    // `g`, with the page's selection.
    QList<viewer::AnnotationMark> marks(const viewer::ChartGeometry &g, const viewer::ChartOptions &o) const;
    // A gesture of the annotation modes finished: stores it (a text through the
    // text dialog), reloads the cache, back to the zoom mode, repaint.
    void finishGesture();
    // A click in mode 6: toggles the selection of the entries hit at `at`.
    void selectAt(QPoint at);
    // A double click in the delete mode: deletes the selected entries, reloads,
    // back to the zoom mode.
    void deleteSelected();
    // A run is opened: nothing selected.
    void clearMarks();

    // Menu commands 32773 .. 32778 and 32795; false for another id.
    bool command(int id);
    // Their menu state; false for another id.
    bool update(int id, QAction *a) const;

private:
    void enterMode(viewer::MarkMode mode);

    ChartPartContext m_c;
    Owned<viewer::AnnotationTexts> m_annotations;
    Owned<std::array<bool, viewer::kAnnotSlots>> m_marked;
};
