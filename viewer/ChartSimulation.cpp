#include "viewer/ChartSimulation.h"

#include "controls/MyMovableStatic.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/ChartPage.h"

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QSignalBlocker>

using namespace viewer;

namespace {

constexpr int kZoneTimer = 5;

// Zone marker number 1 .. 22 of control `id`, 0 for any other control.
int zoneMarkerNumber(int id)
{
    const int k = id - pageid::FirstZoneMarker + 1;
    return k >= 1 && k <= pageid::kZoneMarkers ? k : 0;
}

void setOptionBoxes(CProfilerViewerPage1 &page, bool on)
{
    // Quietly: the boxes' own handlers would show the threshold markers.
    for (int id : {pageid::LimitsBox, pageid::ZonesBox, pageid::HighlightBox}) {
        QCheckBox *box = page.optionBox(id);
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    page.optionBox(pageid::LimitsBox)->setEnabled(!on);
}

} // namespace

ChartSimulation::ChartSimulation(CProfilerViewerPage1 &page) : m_page(page)
{
    setObjectName(QStringLiteral("chartSimulation"));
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
    a->setEnabled(true);
    a->setCheckable(true);
    a->setChecked(id == menuid::Simulation ? m_page.state().simulation : m_bZonePositionMode);
    return true;
}

SimulationFigure ChartSimulation::place(const ChartGeometry &g)
{
    RunState &s = m_page.state();
    const SimGeometry sg = geometry(g);
    SimulationFigure f;
    f.zones = placeZoneMarkers(s, m_sim, sg);
    f.curves = simulatedCurves(s, sg);
    f.curveClip = simCurveClip(s, g.sx, g.sy);
    moveMarkers(f.zones);
    return f;
}

bool ChartSimulation::markerClicked(int id)
{
    const int k = zoneMarkerNumber(id);
    if (k)
        m_sim.simMarker = k;
    return k != 0;
}

void ChartSimulation::markerReleased(int id, int top)
{
    if (const int k = zoneMarkerNumber(id)) {
        m_releasedMarker = k;
        m_releasedTop = top;
    }
}

SimGeometry ChartSimulation::geometry() const
{
    return geometry(m_page.chartGeometry());
}

SimGeometry ChartSimulation::geometry(const ChartGeometry &g) const
{
    // From the chart's one geometry, stored with its oven entry for the
    // model, so the simulation's figures never depend on whether the chart
    // was painted first.
    storeChartGeometry(m_page.state(), g);
    return simGeometry(g);
}

void ChartSimulation::OnSimulation()
{
    if (!m_page.state().simulation)
        start();
    else
        leave();
}

void ChartSimulation::start()
{
    if (!startSimulation(m_page.state(), float(m_page.lastGeometry().pxPerSample), &m_page))
        return;
    m_releasedMarker = 0;
    for (int id = pageid::MarkerTargetPeak; id <= pageid::MarkerSoakStart; ++id)
        m_page.thresholdMarker(id)->hide();
    for (int k = 0; k < pageid::kZoneMarkers; ++k)
        m_page.zoneMarker(k)->show();
    setOptionBoxes(m_page, true);
    m_page.InvalidateChart();
    m_page.SetTimer(kZoneTimer);
}

void ChartSimulation::leave()
{
    leaveSimulation(m_page.state(), m_sim);
    m_releasedMarker = 0;
    m_page.view().setPointChange.fill(0.f);
    for (int k = 0; k < pageid::kZoneMarkers; ++k)
        m_page.zoneMarker(k)->hide();
    setOptionBoxes(m_page, false);
    m_page.InvalidateChart();
    m_page.KillTimer(kZoneTimer);
}

void ChartSimulation::ApplyZoneMarkerMove()
{
    const int k = m_sim.simMarker;
    const CMyMovableStatic *marker = k >= 1 ? m_page.zoneMarker(k - 1) : nullptr;
    // Where the operator let it go, not where a repaint since has put it.
    const int top = k >= 1 && k == m_releasedMarker ? m_releasedTop : marker ? marker->y() : 0;
    m_releasedMarker = 0;
    applyZoneMarkerMove(m_page.state(), m_sim, top, geometry());
    std::copy(m_sim.setPointChange.begin(), m_sim.setPointChange.end(), m_page.view().setPointChange.begin());
    m_page.InvalidateChart();
}

void ChartSimulation::OnZonePosition()
{
    if (m_bZonePositionMode) {
        m_page.unsetCursor();
        m_page.view().markMode = 0;
        m_bZonePositionMode = false;
        return;
    }
    QCheckBox *zones = m_page.optionBox(pageid::ZonesBox);
    if (!zones->isChecked()) {
        const QSignalBlocker quiet(zones);
        zones->setChecked(true);
    }
    m_page.view().markMode = 7;
    m_bZonePositionMode = true;
    m_page.view().entryClick.setX(100);
    m_page.view().entryByClick = true;
    m_page.state().showZones = QStringLiteral("1");
    m_page.InvalidateChart();
}

void ChartSimulation::moveMarkers(const ZoneOverlay &z)
{
    // Widgets are moved after the paint, never from inside it. A marker
    // released and not read yet stays where it was let go.
    const std::array<QRect, kMarkerSlots> rects = z.markerRect;
    QPointer<CProfilerViewerPage1> page(&m_page);
    QMetaObject::invokeMethod(
        this,
        [this, page, rects] {
            if (!page || !page->state().simulation)
                return;
            for (int k = 0; k < pageid::kZoneMarkers; ++k) {
                CMyMovableStatic *m = page->zoneMarker(k);
                QRect r = rects[size_t(k)];
                if (k + 1 == m_releasedMarker)
                    r.moveTop(m_releasedTop);
                m->setGeometry(r);
                m->repaint();
            }
            page->zoneMarker(0)->hide();
        },
        Qt::QueuedConnection);
}
