#pragma once
// What the chart page lends each of its parts (cursors, annotations,
// simulation, run lists): the run state and the view state to read, the
// chart's geometry as the page shows it, a repaint request, the requests the
// page answers, the page's window timers and the page as the widget their
// dialogs, message boxes and pointer shapes belong to. A part gets this, the
// parts of the run state and the group of the view state it writes (each as
// an Owned, viewer/Owned.h, beside the context) and the widgets it works,
// never the page itself, and never calls another part: the page routes its
// events to each of them. A part that would change what it does not own
// says so by a signal, a return value or a request the page answers.

#include "viewer/Owned.h"
#include "viewer/core/ChartGeometry.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunState.h"
#include "viewer/core/ViewState.h"

#include <QRect>
#include <QTimer>

#include <array>
#include <functional>

class QWidget;

// The page's window timers (periods viewer::timerPeriod).
class ChartTimers {
public:
    // `tick` runs for each timer that fires.
    explicit ChartTimers(std::function<void(viewer::PageTimer)> tick);
    ChartTimers(const ChartTimers &) = delete;
    ChartTimers &operator=(const ChartTimers &) = delete;

    void start(viewer::PageTimer t);
    void stop(viewer::PageTimer t);
    bool isActive(viewer::PageTimer t) const;

private:
    std::array<QTimer, viewer::kTimers> m_timers;
};

// The curves whose test-results analysis a part asks the page for: the
// run's as measured, or the simulated ones.
enum class AnalysedCurves { Measured, Simulated };

struct ChartPartContext {
    // Read only: a part writes only what it is given as Owned.
    const viewer::RunState &state;
    const viewer::ViewState &view;
    // The chart's geometry, which the page draws at: the scales the part
    // places and reads points by, worked out from the run state and the
    // page as they stand.
    std::function<viewer::ChartGeometry()> geometry;
    // Marks the chart stale and repaints `design` (design units); the whole
    // chart when empty.
    std::function<void(const QRect &design)> invalidate;
    ChartTimers &timers;
    // The parent of the part's dialogs and message boxes, and the owner of
    // the pointer shape over the chart.
    QWidget &host;
    // The requests the page answers, writing what it owns: the view's mark
    // mode, and the analysis of the curves into the run state's results.
    std::function<void(viewer::MarkMode)> setMarkMode;
    std::function<void(AnalysedCurves)> analyse;

    void repaint(const QRect &design = QRect()) const { invalidate(design); }
};
