// The zone set-point simulation on the chart page inside the run viewer
// window: the window hosts the page with the starter run; starting ticks the
// option boxes and shows the zone markers at their set-points; a released
// marker changes its zone's set-point and the simulated curve; leaving
// restores the boxes; the third start is refused; the zone position mode;
// a marker dragged on the page in either report mode, read by timer 5 after
// the repaints the page's other timers ask for.
#include "viewer/ChartSimulation.h"
#include "viewer/ProfileViewer.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunState.h"

#include "controls/MyMovableStatic.h"
#include "shell/Scaling.h"
#include "shell/core/Globals.h"
#include "shell/core/MessageBox.h"
#include "support/ChartPageFixture.h"
#include "support/Database.h"
#include "support/OpenViewers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace viewer;

namespace {

bool menuChecked(CProfilerViewerPage1 &page, int id)
{
    std::unique_ptr<QMenu> menu(page.CreateContextMenu());
    for (QAction *a : menu->actions())
        if (a->data().toInt() == id)
            return a->isEnabled() && a->isChecked();
    return false;
}

// Renders the page and lets the markers move to their places.
void repaint(CProfilerViewerPage1 &page)
{
    page.RenderPage();
    QCoreApplication::processEvents();
}

// Lets the page paint what it was asked to, then the markers move after it.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestChartSimulation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void viewerHostsThePage();
    void startMarkerRelease_leave();
    void markerDragSetsTheSetPoint_data();
    void markerDragSetsTheSetPoint();
    void thirdStartRefused();
    void zonePositionMode();

private:
    CProfilerViewerPage1 &openPage();

    std::unique_ptr<scaling::ScopedMetrics> m_metrics;
    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<msg::Recorder> m_boxes;
    // The run state the viewers are opened on.
    const std::unique_ptr<RunState> m_state = std::make_unique<RunState>();
};

void TestChartSimulation::initTestCase()
{
    m_metrics = std::make_unique<scaling::ScopedMetrics>(testsupport::oneToOne());
}

void TestChartSimulation::cleanupTestCase()
{
    m_metrics.reset();
}

void TestChartSimulation::init()
{
    m_db = std::make_unique<testsupport::DatabaseFixture>();
    QVERIFY(m_db->ok());
    m_boxes = std::make_unique<msg::Recorder>();
    RunState::simulationRuns() = 0;
    m_state->simulation.shown = false;
}

void TestChartSimulation::cleanup()
{
    testsupport::closeOpenViewers();
    m_boxes.reset();
    m_db.reset();
}

CProfilerViewerPage1 &TestChartSimulation::openPage()
{
    CProfileViewer *v = CProfileViewer::open(nullptr, *m_state);
    auto *page = qobject_cast<CProfilerViewerPage1 *>(v->page());
    Q_ASSERT(page);
    return *page;
}

void TestChartSimulation::viewerHostsThePage()
{
    CProfileViewer *v = CProfileViewer::open(nullptr, *m_state);
    auto *page = qobject_cast<CProfilerViewerPage1 *>(v->page());
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), v->tabControl());
    QVERIFY(!page->isWindow());
    QVERIFY(page->isVisible());
    QCOMPARE(page->geometry(), QRect(QPoint(0, 25), v->tabControl()->size()));
    // Its simulation answers the page's menu: offered, not started.
    std::unique_ptr<QMenu> menu(page->CreateContextMenu());
    const auto actions = menu->actions();
    const auto sim = std::find_if(actions.begin(), actions.end(),
                                  [](const QAction *a) { return a->data().toInt() == menuid::Simulation; });
    QVERIFY(sim != actions.end());
    QVERIFY((*sim)->isEnabled() && (*sim)->isCheckable() && !(*sim)->isChecked());
    // The starter run is open and analysed.
    QCOMPARE(page->state().header.runId, QStringLiteral("1"));
    QCOMPARE(page->state().samples.count, 200);
    QCOMPARE(page->state().context.zoneCount, 6);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TestChartSimulation::startMarkerRelease_leave()
{
    CProfilerViewerPage1 &page = openPage();
    RunState &s = page.state();
    repaint(page);
    QVERIFY(!menuChecked(page, menuid::Simulation));
    // The results as the page's analysis of the simulated or the measured curves gives them.
    const auto degrees = std::make_unique<SampleGrid<float>>();
    const auto analysed = [&](bool simulated) {
        AnalysisResults r;
        if (simulated)
            analyseSimulatedProfile(s, *degrees, r);
        else
            analyseProfile(s, r);
        return r;
    };

    page.OnCommand(menuid::Simulation);
    QVERIFY(s.simulation.shown);
    QVERIFY(menuChecked(page, menuid::Simulation));
    for (int id : {pageid::LimitsBox, pageid::ZonesBox, pageid::HighlightBox})
        QVERIFY(page.optionBox(id)->isChecked());
    QVERIFY(s.options.showLimits && s.options.showZones && s.options.reportHighlight);
    QVERIFY(!page.optionBox(pageid::LimitsBox)->isEnabled());
    QVERIFY(page.isTimerActive(PageTimer::ZoneMarkers));
    for (int id = pageid::MarkerTargetPeak; id <= pageid::MarkerSoakStart; ++id)
        QVERIFY(page.thresholdMarker(id)->isHidden());

    // Markers over the heater zones at their set-points; the lead-in's hidden.
    repaint(page);
    const SimGeometry g = simGeometry(page.chartGeometry());
    QVERIFY(page.zoneMarker(0)->isHidden());
    for (int k = 2; k <= 5; ++k) {
        const CMyMovableStatic *m = page.zoneMarker(k - 1);
        QVERIFY(!m->isHidden());
        QCOMPARE(m->geometry(), QRect((s.simulation.markerPos[k - 1] + s.simulation.markerPos[k]) / 2 - 4,
                                      zoneMarkerTop(s.context.topHeater[k - 1].toInt(), g), 8, 25));
        // A drag keeps it centred over the zone starts of the run state.
        QCOMPARE(
            dragTarget(zoneMarkerItem(k), {}, m->pos(), {}, 1.f, 1.f, s.simulation.markerPos, s.plot.chartSize)->x(),
            m->x());
    }

    // Marker 3 (zone 2, set-point 110) clicked, dragged 40 pixels up and released.
    CMyMovableStatic *marker = page.zoneMarker(2);
    const int mid = (s.simulation.zoneEndSample[1] + s.simulation.zoneEndSample[2]) / 2;
    const int before = s.simulation.simSamples[0][mid];
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(4, 4));
    marker->move(marker->x(), marker->y() - 40);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(page.view().zoneMarkerMoved);
    page.OnTimer(PageTimer::ZoneMarkers);
    QVERIFY(!page.view().zoneMarkerMoved);
    const int newSetPoint = s.simulation.simSetPoint[2].toInt();
    QCOMPARE(newSetPoint, zoneMarkerSetPoint(marker->y(), 110, g));
    QVERIFY(newSetPoint > 110);
    QCOMPARE(s.simulation.simSetPointOld[2], s.simulation.simSetPoint[2]);
    QCOMPARE(page.view().simulation.setPointChange[2], float(newSetPoint - 110));
    QVERIFY(s.simulation.simSamples[0][mid] > before);
    QCOMPARE(s.simulation.simSamples[0][5], int(s.samples.values[0][5])); // the lead-in never changes
    QVERIFY(s.results == analysed(true));
    QVERIFY(!(s.results == analysed(false)));
    // The next repaint stands the marker on its new set-point line, the axis over both.
    repaint(page);
    QCOMPARE(marker->y(), zoneMarkerTop(newSetPoint, g));
    QVERIFY(page.lastChart().axis.topDegrees > simZoneMaximum(s.context, s.simulation));
    // Painting again places the same figures and draws the same picture.
    const QImage painted = page.backBuffer().copy();
    const auto markerPos = s.simulation.markerPos;
    const auto zoneEnds = s.simulation.zoneEndSample;
    const auto simulated = s.simulation.simSamples;
    const auto ratios = page.simulation().session().zoneRatio;
    repaint(page);
    QVERIFY(page.backBuffer() == painted);
    QVERIFY(s.simulation.markerPos == markerPos);
    QVERIFY(s.simulation.zoneEndSample == zoneEnds);
    QVERIFY(s.simulation.simSamples == simulated);
    QVERIFY(page.simulation().session().zoneRatio == ratios);
    QCOMPARE(marker->y(), zoneMarkerTop(newSetPoint, g));

    page.OnCommand(menuid::Simulation);
    QVERIFY(!s.simulation.shown);
    QVERIFY(!menuChecked(page, menuid::Simulation));
    for (int id : {pageid::LimitsBox, pageid::ZonesBox, pageid::HighlightBox})
        QVERIFY(!page.optionBox(id)->isChecked());
    QVERIFY(!s.options.showLimits && !s.options.showZones && !s.options.reportHighlight);
    QVERIFY(page.optionBox(pageid::LimitsBox)->isEnabled());
    QVERIFY(!page.isTimerActive(PageTimer::ZoneMarkers));
    for (int k = 0; k < pageid::kZoneMarkers; ++k)
        QVERIFY(page.zoneMarker(k)->isHidden());
    QCOMPARE(s.simulation.simSetPoint[2], QStringLiteral(" "));
    QCOMPARE(page.view().simulation.setPointChange[2], 0.f);
    QVERIFY(s.results == analysed(false));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void TestChartSimulation::markerDragSetsTheSetPoint_data()
{
    QTest::addColumn<int>("modeSwitches"); // report-mode switches before the simulation starts
    QTest::newRow("test results") << 0;
    QTest::newRow("cursor report") << 1;                      // timer 3 repaints first
    QTest::newRow("test results after the cursor mode") << 2; // timer 4 may repaint first
}

void TestChartSimulation::markerDragSetsTheSetPoint()
{
    QFETCH(int, modeSwitches);
    testsupport::ChartPage p;
    p.start();
    p->move(0, 0); // a marker follows the mouse only above the chart's bottom on the screen
    RunState &s = p.state;
    for (int k = 0; k < modeSwitches; ++k)
        p->OnCommand(menuid::ReportMode);
    p->OnCommand(menuid::Simulation);
    settle();
    const SimGeometry before = simGeometry(p->chartGeometry());

    // Marker 3 (zone 2, set-point 110) dragged 40 pixels up with the mouse.
    CMyMovableStatic *marker = p->zoneMarker(2);
    const int lineX = marker->x() + kZoneMarkerWidth / 2;
    const int oldLineY = marker->y() + kZoneMarkerRaise;
    QCOMPARE(QColor(p->backBuffer().pixel(lineX, oldLineY)), QColor(Qt::blue));
    const int mid = (s.simulation.zoneEndSample[1] + s.simulation.zoneEndSample[2]) / 2;
    const auto measured = s.simulation.simSamples;
    const QPoint grip(4, 4), up(4, 4 - 40);
    QTest::mousePress(marker, Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, up, marker->mapToGlobal(up), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(marker, &drag);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, grip);
    const int released = marker->y();
    QCOMPARE(released, oldLineY - kZoneMarkerRaise - 40);

    // The page's other timers running tick before timer 5 does, each paint
    // they ask for done; then timer 5 and its paint.
    for (PageTimer id : kPageTimers)
        if (id != PageTimer::ZoneMarkers && p->isTimerActive(id))
            p->OnTimer(id);
    settle();
    QCOMPARE(marker->y(), released); // it stays where it was let go
    p->OnTimer(PageTimer::ZoneMarkers);
    settle();

    const int setPoint = s.simulation.simSetPoint[2].toInt();
    QCOMPARE(setPoint, zoneMarkerSetPoint(released, 110, before));
    QVERIFY(setPoint > 110);
    QCOMPARE(s.simulation.simSetPointOld[2], s.simulation.simSetPoint[2]);
    // Marker and line stand at the new set-point on the axis of the last paint.
    const SimGeometry after = simGeometry(p->chartGeometry());
    QCOMPARE(marker->y(), zoneMarkerTop(setPoint, after));
    QCOMPARE(QColor(p->backBuffer().pixel(lineX, marker->y() + kZoneMarkerRaise)), QColor(Qt::blue));
    QVERIFY(QColor(p->backBuffer().pixel(lineX, oldLineY)) != QColor(Qt::blue));
    // The simulated curve rose in the zone, the lead-in stayed.
    QVERIFY(s.simulation.simSamples[0][mid] > measured[0][mid]);
    QCOMPARE(s.simulation.simSamples[0][5], measured[0][5]);
}

void TestChartSimulation::thirdStartRefused()
{
    CProfilerViewerPage1 &page = openPage();
    for (int round = 0; round < 2; ++round) {
        page.OnCommand(menuid::Simulation);
        QVERIFY(page.state().simulation.shown);
        page.OnCommand(menuid::Simulation);
    }
    page.OnCommand(menuid::Simulation);
    QCOMPARE(m_boxes->texts(), QStringList{simulationLimitText()});
    QVERIFY(!page.state().simulation.shown);
    QCOMPARE(RunState::simulationRuns(), 3);
    QVERIFY(!page.isTimerActive(PageTimer::ZoneMarkers));
    QVERIFY(page.optionBox(pageid::LimitsBox)->isEnabled());
    for (int k = 0; k < pageid::kZoneMarkers; ++k)
        QVERIFY(page.zoneMarker(k)->isHidden());
}

void TestChartSimulation::zonePositionMode()
{
    CProfilerViewerPage1 &page = openPage();
    page.OnCommand(menuid::ZonePosition);
    QVERIFY(menuChecked(page, menuid::ZonePosition));
    QCOMPARE(page.view().markMode, MarkMode::ZonePosition);
    QVERIFY(page.view().simulation.entryByClick);
    QCOMPARE(page.view().simulation.entryClick.x(), 100);
    QVERIFY(page.optionBox(pageid::ZonesBox)->isChecked());
    QCOMPARE(page.state().options.showZones, true);
    page.OnCommand(menuid::ZonePosition);
    QVERIFY(!menuChecked(page, menuid::ZonePosition));
    QCOMPARE(page.view().markMode, MarkMode::Zoom);
    QVERIFY(page.view().simulation.entryByClick); // the entry stays where it was last put
}

QTEST_MAIN(TestChartSimulation)
#include "tst_chartsimulation.moc"
