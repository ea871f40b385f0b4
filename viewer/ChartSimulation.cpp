/*
 * Routes the page's simulation commands and zone marker events into the simulation model
 * (startSimulation, leaveSimulation, placeZoneMarkers, applyZoneMarkerMove) and keeps the marker
 * widgets, option boxes and zone timer in step with it. Starting shows the markers, ticks the
 * option boxes and starts the timer; leaving undoes each of these. A released marker's top is held
 * in m_releasedMarker and m_releasedTop until ApplyZoneMarkerMove reads it, so neither a queued
 * marker move nor the reading uses a place a repaint has put it at. Marker widgets are moved by a
 * queued call after the figures are worked out.
 */
#include "viewer/ChartSimulation.h"

#include "controls/MyMovableStatic.h"
#include "viewer/core/ChartPage.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QWidget>

using namespace viewer;

namespace {

constexpr PageTimer kZoneTimer = PageTimer::ZoneMarkers;

// Zone marker number 1 .. 22 of control `id`, 0 for any other control.
int zoneMarkerNumber(int id)
{
    // For example, id FirstZoneMarker gives 1 and FirstZoneMarker + kZoneMarkers - 1 gives
    // kZoneMarkers; any id before or after that range gives 0.
    const int k = id - viewer::pageid::FirstZoneMarker + 1;
    return k >= 1 && k <= viewer::pageid::kZoneMarkers ? k : 0;
}

} // namespace

ChartSimulation::ChartSimulation(const ChartPartContext &context, const Parts &parts, const Widgets &widgets)
    : m_c(context), m_state(parts.simulation), m_view(parts.view), m_w(widgets)
{
    setObjectName(QStringLiteral("chartSimulation"));
}

void ChartSimulation::setOptionBoxes(bool on)
{
    // Quietly: the boxes' own handlers would show the threshold markers.
    for (QCheckBox *box : {m_w.limitsBox, m_w.zonesBox, m_w.highlightBox}) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    // The limits box can't be changed while the simulation is shown, and can be again once it is
    // left.
    m_w.limitsBox->setEnabled(!on);
}

bool ChartSimulation::command(int id)
{
    if (id == menuid::Simulation)
        OnSimulation();
    else if (id == menuid::ZonePosition)
        OnZonePosition();
    else
        return false;
    return true;
}

bool ChartSimulation::update(int id, QAction *a) const
{
    if (id != menuid::Simulation && id != menuid::ZonePosition)
        return false;
    // Both items are always enabled and checkable. The check mark follows whether the simulation
    // is shown, or whether the mark mode is the zone position.
    a->setEnabled(true);
    a->setCheckable(true);
    a->setChecked(id == menuid::Simulation ? m_c.state.simulation.shown : zonePositionOn());
    return true;
}

void ChartSimulation::place(const ChartGeometry &g)
{
    // The overlay's marker rectangles go to moveMarkers, which moves the widgets later rather than
    // during this call.
    moveMarkers(placeZoneMarkers(m_c.state, *m_state, m_sim, simGeometry(g)));
}

SimulationFigure ChartSimulation::figure(const ChartGeometry &g) const
{
    const RunState &s = m_c.state;
    const SimGeometry sg = simGeometry(g);
    SimulationFigure f;
    f.zones = zoneOverlay(s.context, s.simulation, sg);
    f.curves = simulatedCurves(s.simulation, sg);
    f.curveClip = simCurveClip(s.plot, g.sx, g.sy);
    return f;
}

bool ChartSimulation::markerClicked(int id)
{
    const int k = zoneMarkerNumber(id);
    // Only a zone marker changes the chosen marker; a click on another control leaves the previous
    // choice in place.
    if (k)
        m_sim.simMarker = k;
    return k != 0;
}

void ChartSimulation::entryClicked(QPoint at)
{
    m_view->entryClick = at;
}

void ChartSimulation::resetEntry()
{
    m_view->entryByClick = false;
    m_view->entryClick = QPoint(100, 0);
    m_view->setPointChange.fill(0.f);
}

void ChartSimulation::markerReleased(int id, int top)
{
    if (const int k = zoneMarkerNumber(id)) {
        m_releasedMarker = k;
        m_releasedTop = top;
    }
}

void ChartSimulation::OnSimulation()
{
    if (!m_c.state.simulation.shown)
        start();
    else
        leave();
}

void ChartSimulation::start()
{
    // When the model refuses to start, nothing is analysed, shown, ticked or timed.
    if (!startSimulation(m_c.state, *m_state, float(m_c.geometry().pxPerSample), &m_c.host))
        return;
    m_c.analyse(AnalysedCurves::Simulated);
    // Drops any release held from before, so its top is never applied to the new simulation.
    m_releasedMarker = 0;
    emit started();
    for (CMyMovableStatic *m : m_w.zoneMarkers)
        m->show();
    setOptionBoxes(true);
    m_c.repaint();
    m_c.timers.start(kZoneTimer);
}

void ChartSimulation::leave()
{
    // The model leaves first, so the measured-curve analysis and the left() listeners see the
    // simulation already ended.
    leaveSimulation(*m_state, m_sim);
    m_c.analyse(AnalysedCurves::Measured);
    emit left();
    m_releasedMarker = 0;
    // No set-point change stays in the view state once the simulation is left.
    m_view->setPointChange.fill(0.f);
    for (CMyMovableStatic *m : m_w.zoneMarkers)
        m->hide();
    setOptionBoxes(false);
    m_c.repaint();
    m_c.timers.stop(kZoneTimer);
}

void ChartSimulation::ApplyZoneMarkerMove()
{
    const int k = m_sim.simMarker;
    const CMyMovableStatic *marker =
        k >= 1 && k <= viewer::pageid::kZoneMarkers ? m_w.zoneMarkers[size_t(k - 1)] : nullptr;
    // Where the operator let it go, not where a repaint since has put it,
    // read by the scale of the paint that placed it.
    const int top = k >= 1 && k == m_releasedMarker ? m_releasedTop : marker ? marker->y() : 0;
    // Cleared before the apply, so the repaint that follows places the marker from the model
    // again.
    m_releasedMarker = 0;
    applyZoneMarkerMove(m_c.state, *m_state, m_sim, top, simGeometry(m_c.geometry()));
    m_c.analyse(AnalysedCurves::Simulated);
    // The session's set-point changes are mirrored into the view state after each move.
    std::copy(m_sim.setPointChange.begin(), m_sim.setPointChange.end(), m_view->setPointChange.begin());
    m_c.repaint();
}

bool ChartSimulation::zonePositionOn() const
{
    return m_c.view.markMode == MarkMode::ZonePosition;
}

void ChartSimulation::OnZonePosition()
{
    if (zonePositionOn()) {
        // Switching off restores the cursor and returns the page to Zoom mode.
        m_c.host.unsetCursor();
        m_c.setMarkMode(MarkMode::Zoom);
        return;
    }
    if (!m_w.zonesBox->isChecked()) {
        // Ticked without signals so the box's own handler does not run; zonePositionEntered()
        // tells the page instead.
        const QSignalBlocker quiet(m_w.zonesBox);
        m_w.zonesBox->setChecked(true);
    }
    m_c.setMarkMode(MarkMode::ZonePosition);
    m_view->entryClick.setX(100);
    m_view->entryByClick = true;
    emit zonePositionEntered();
    m_c.repaint();
}

void ChartSimulation::moveMarkers(const ZoneOverlay &z)
{
    // Widgets are moved after the paint, never from inside it. A marker
    // released and not read yet stays where it was let go. The call goes
    // with this part, which the page owns.
    const std::array<QRect, kMarkerSlots> rects = z.markerRect;
    QMetaObject::invokeMethod(
        this,
        [this, rects] {
            // The simulation may have been left before this queued call runs; the markers are then
            // left hidden.
            if (!m_c.state.simulation.shown)
                return;
            // Only the first kZoneMarkers of the kMarkerSlots rectangles are used, one per widget.
            for (int k = 0; k < viewer::pageid::kZoneMarkers; ++k) {
                CMyMovableStatic *m = m_w.zoneMarkers[size_t(k)];
                QRect r = rects[size_t(k)];
                if (k + 1 == m_releasedMarker)
                    r.moveTop(m_releasedTop);
                m->setGeometry(r);
                m->repaint();
            }
            // The first marker widget is hidden again after every placement.
            m_w.zoneMarkers[0]->hide();
        },
        Qt::QueuedConnection);
}
