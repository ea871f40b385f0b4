#pragma once
// What the chart page lends each of its parts (cursors, annotations,
// simulation, run lists): the run state to read, the view state they work
// on, the chart's geometry as the page shows it, a repaint request, the page's
// window timers and the page as the widget their dialogs, message boxes and
// pointer shapes belong to. A part gets this, the parts of the run state it
// writes (each as an Owned, beside the context) and the widgets it works,
// never the page itself, and never calls another part: the page routes its
// events to each of them. A part that would change a part of the run state
// it does not own says so by a signal or a return value the page answers.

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

// A part of the run state that a chart part writes: reached mutable from
// the part's non-const members and const from its const ones (a plain
// reference member would stay mutable in a const member).
template <class T> class Owned {
public:
    explicit Owned(T &part) : m_part(&part) {}
    T &operator*() { return *m_part; }
    const T &operator*() const { return *m_part; }
    T *operator->() { return m_part; }
    const T *operator->() const { return m_part; }

private:
    T *m_part;
};

struct ChartPartContext {
    // Read only: a part writes only the parts it is given as Owned.
    const viewer::RunState &state;
    viewer::ViewState &view;
    // The chart's geometry, which the page draws at: the scales the part
    // places and reads points by, worked out afresh when the run state or
    // the page has changed since they were last asked for.
    std::function<const viewer::ChartGeometry &()> geometry;
    // Marks the chart stale and repaints `design` (design units); the whole
    // chart when empty.
    std::function<void(const QRect &design)> invalidate;
    ChartTimers &timers;
    // The parent of the part's dialogs and message boxes, and the owner of
    // the pointer shape over the chart.
    QWidget &host;

    void repaint(const QRect &design = QRect()) const { invalidate(design); }
};
