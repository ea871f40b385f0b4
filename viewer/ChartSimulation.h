#pragma once
// The zone set-point simulation on the chart page: menu commands 32798
// (start / leave) and 32797 (zone position adjustment) with their check
// marks, the 22 zone markers placed from the model at every repaint and
// read back by timer 5 when one is released, and the simulation's axis and
// curves. A part of the page, which routes its commands and marker events
// to it; the model is viewer/core/Simulation.

#include "viewer/ChartPart.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/Simulation.h"

#include <QObject>
#include <QPoint>

#include <array>

class CMyMovableStatic;
class QAction;
class QCheckBox;

class ChartSimulation : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        std::array<CMyMovableStatic *, viewer::pageid::kZoneMarkers> zoneMarkers{};
        // The option boxes the simulation ticks while it is shown: limits,
        // zones and the report highlight.
        QCheckBox *limitsBox = nullptr;
        QCheckBox *zonesBox = nullptr;
        QCheckBox *highlightBox = nullptr;
    };

    // What it writes: the run state's simulation and the view state's
    // simulation group (the oven entry's click, the set-point changes). The
    // analysis of its steps and the zone position's mark mode it asks the
    // page for.
    struct Parts {
        viewer::SimulationState &simulation;
        viewer::ViewState::Simulation &view;
    };

    ChartSimulation(const ChartPartContext &context, const Parts &parts, const Widgets &widgets);

    // Menu 32798: starts the simulation when it is not shown, else leaves it.
    void OnSimulation();
    // Menu 32797: switches the zone position adjustment. It is on while the
    // page's mark mode is the zone position: another mode chosen ends it.
    void OnZonePosition();
    // Timer 5 found a released marker.
    void ApplyZoneMarkerMove();
    // Leaves the simulation (a run is opened while it is shown); runs the
    // test-results analysis.
    void leave();
    // A click on zone marker control `id`; false for another control.
    bool markerClicked(int id);
    // A left press at page point `at` in the zone position mode: the oven
    // entry's click.
    void entryClicked(QPoint at);
    // The page starts: the oven entry from the samples again, no set-point
    // changed.
    void resetEntry();
    // A drag of control `id` ended with its top at page y `top`: for a zone
    // marker, kept for the next reading, which a repaint before it would
    // otherwise find moved back to the set-point in force.
    void markerReleased(int id, int top);
    // Menu commands 32797 and 32798 and their menu state; false for another id.
    bool command(int id);
    bool update(int id, QAction *a) const;

    // While shown, whenever the page works out its figures at geometry `g`
    // (never in a paint): the zone layout with the markers' places and the
    // zone ratios written into the run state and the session, and the
    // markers moved after it.
    void place(const viewer::ChartGeometry &g);
    // What the chart drawer draws of the simulation at geometry `g` (zones
    // and simulated curves), from the run state as it stands: the paint's.
    viewer::SimulationFigure figure(const viewer::ChartGeometry &g) const;

    viewer::SimulationSession &session() { return m_sim; }

signals:
    // The simulation is shown: the limit markers give way to the zone
    // markers, and the page's limits, zones and highlight options are on.
    void started();
    // The simulation has been left: those three options are off.
    void left();
    // The zone position mode has begun: the page's zones option is on.
    void zonePositionEntered();

private:
    void start();
    void setOptionBoxes(bool on);
    void moveMarkers(const viewer::ZoneOverlay &z);
    bool zonePositionOn() const;

    ChartPartContext m_c;
    Owned<viewer::SimulationState> m_state;
    Owned<viewer::ViewState::Simulation> m_view;
    Widgets m_w;
    viewer::SimulationSession m_sim;
    int m_releasedMarker = 0; // marker 1 .. 22 released and not read yet, 0 none
    int m_releasedTop = 0;    // its top at the release
};
