#pragma once
// The zone set-point simulation on the chart page: menu commands 32798
// (start / leave) and 32797 (zone position adjustment) with their check
// marks, the 22 zone markers placed from the model at every repaint and
// read back by timer 5 when one is released, and the simulation's axis and
// curves. It plugs into the page's hooks; the model is viewer/core/Simulation.

#include "viewer/core/Simulation.h"

#include <QObject>

class CProfilerViewerPage1;

class ChartSimulation : public QObject {
    Q_OBJECT
public:
    // Owned by the page; installs itself on the page's hooks (before the
    // page is shown). Hooks the page already has for cursorOver and
    // controlClicked keep running for the other controls.
    explicit ChartSimulation(CProfilerViewerPage1 &page);

    // Menu 32798: starts the simulation when it is not shown, else leaves it.
    void OnSimulation();
    // Menu 32797: switches the zone position adjustment.
    void OnZonePosition();
    // Timer 5 found a released marker.
    void ApplyZoneMarkerMove();

    bool zonePositionMode() const { return m_bZonePositionMode; }
    viewer::SimulationSession &session() { return m_sim; }
    // The simulation of `page`, or null when none was installed.
    static ChartSimulation *of(CProfilerViewerPage1 &page);

private:
    void start();
    void leave();
    viewer::SimGeometry geometry() const;
    void moveMarkers(const viewer::ZoneOverlay &z);

    CProfilerViewerPage1 &m_page;
    viewer::SimulationSession m_sim;
    bool m_bZonePositionMode = false;
};

// Installs the simulation on `page` (one per page).
void installChartSimulation(CProfilerViewerPage1 &page);
