// The zone set-point simulation: zone layout and markers over a small oven,
// the model's ramps, marker readings, start limit and leaving, the drawing.
#include "viewer/core/Simulation.h"

#include "viewer/core/AnalysisState.h"
#include "viewer/core/ChartDrawer.h"

#include "shell/core/MessageBox.h"

#include <QtTest>

#include <memory>

using namespace viewer;

namespace {

// One stored channel on input 1, shown, constant at `level` for `n` samples;
// an oven of three heater zones (z = 5) with set-points 200, 220, 240.
std::unique_ptr<RunState> smallRun(float level = 100.f, int n = 500)
{
    auto s = std::make_unique<RunState>();
    s->header.tcLocation = QStringLiteral("#1000000000000000#");
    s->channels.show[0] = true;
    s->channels.channelColour[0] = qRgb(255, 0, 0);
    s->header.channelCount = 1;
    s->samples.count = n;
    for (int i = 0; i < n; ++i)
        s->samples.values[0][i] = level;
    s->context.zoneCount = 5;
    const char *top[] = {"50", "200", "220", "240", "50"};
    for (int j = 0; j < 5; ++j)
        s->context.topHeater[j] = s->simulation.simSetPointOld[j] = QString::fromLatin1(top[j]);
    // Lengths in cm: lead-in 70, three zones of 100, the stretch after the oven a copy.
    const char *len[] = {"", "70", "100", "100", "100", "100"};
    for (int j = 0; j < 6; ++j)
        s->context.runZoneLength[j] = QString::fromLatin1(len[j]);
    s->context.beltSpeed = QStringLiteral("60"); // 1 cm/s
    s->plot.setChartSize(viewer::ChartSize::Close);
    s->samples.periodSec = 1.f;
    return s;
}

// The geometry of one design unit a sample, a second and a degree on the
// run's plot, from chartGeometry(): as wide as the run, its axis to 50, the
// lead-in as stored (as paper takes it).
SimGeometry unitGeometry(const RunState &s, float sx, float sy)
{
    ChartOptions o = ChartOptions::screen(s, sx, sy);
    o.medium = ChartMedium::Paper;
    o.plotWidth = s.samples.count;
    o.plotHeight = 50;
    ChartInputs in;
    in.axisTop = 0;
    return simGeometry(chartGeometry(s, in, o));
}

ZoneValues ones()
{
    ZoneValues v;
    v.fill(1.f);
    return v;
}

} // namespace

class TestSimulation : public QObject {
    Q_OBJECT
private slots:
    void zoneLayout_smallOven();
    void layoutGuards();
    void model_workedExample();
    void curves_data();
    void curves();
    void markerReading();
    void startLimitAndLeave();
    void drawingAndAxis();
    void chartResizedWhileShown();
};

void TestSimulation::zoneLayout_smallOven()
{
    auto s = smallRun();
    SimulationSession sim;
    const SimGeometry g = unitGeometry(*s, 2.f, 1.5f);
    const ZoneOverlay o = placeZoneMarkers(*s, s->simulation, sim, g);

    // Lines at the plot's left edge, the start of each heater zone and the
    // end of the last one; names right of each heater zone's start.
    QCOMPARE(o.boundaryX, (QList<int>{60, 200, 400, 600, 800}));
    QCOMPARE(o.lineTop, 37);
    QCOMPARE(o.lineBottom, 750);
    QCOMPARE(o.names.size(), 3);
    QCOMPARE(o.names[0].text, QStringLiteral("Z1"));
    QCOMPARE(o.names[0].at, QPoint(216, 712));
    QCOMPARE(o.names[2].text, QStringLiteral("Z3"));
    QCOMPARE(o.names[2].at, QPoint(616, 712));

    // Zone ends in samples, the stretch after the oven included.
    const QList<int> ends{70, 170, 270, 370, 470};
    for (int j = 0; j < 5; ++j) {
        QCOMPARE(s->simulation.zoneEndSample[j], ends[j]);
        QCOMPARE(o.zoneEndSample[j], ends[j]);
    }
    QCOMPARE(s->simulation.markerPos[0], 60);
    QCOMPARE(s->simulation.markerPos[3], 600);
    QCOMPARE(s->simulation.markerPos[4], 800);
    QCOMPARE(s->simulation.markerPos[5], 5000);

    // Set-point lines of the heater zones only, at the set-point in force.
    QCOMPARE(o.setPointLines,
             (QList<QLine>{QLine(200, 450, 400, 450), QLine(400, 420, 600, 420), QLine(600, 390, 800, 390)}));
    // Marker k centred over zone k - 1, its top 12 px above the line.
    QCOMPARE(o.markerRect[1], QRect(296, 438, 8, 25));
    QCOMPARE(o.markerRect[3], QRect(696, 378, 8, 25));
    QCOMPARE(o.markerRect[4].x(), (800 + 5000) / 2 - 4);

    // Ratios: measured sample under the marker's left edge over the recipe set-point.
    QCOMPARE(sim.zoneRatio[0][1], 0.5f);
    QCOMPARE(sim.zoneRatio[0][3], 100.f / 240);
    QCOMPARE(sim.zoneRatio[0][4], 0.f); // the stretch after the oven
}

void TestSimulation::layoutGuards()
{
    // Belt speed 0: no zone has a width, nothing is infinite.
    auto s = smallRun();
    s->context.beltSpeed = QStringLiteral("0");
    SimulationSession sim;
    const ZoneOverlay o = placeZoneMarkers(*s, s->simulation, sim, unitGeometry(*s, 1.f, 1.f));
    for (int j = 0; j < 5; ++j)
        QCOMPARE(o.zoneEndSample[j], 0);

    // A top set-point of 0 or no number gives ratio 0; so does a marker outside the run.
    s = smallRun(100.f, 300);
    s->context.topHeater[1] = QStringLiteral("0");
    s->context.topHeater[2] = QStringLiteral("x");
    sim.zoneRatio[0].fill(7.f);
    placeZoneMarkers(*s, s->simulation, sim, unitGeometry(*s, 1.f, 1.f));
    QCOMPARE(sim.zoneRatio[0][1], 0.f);
    QCOMPARE(sim.zoneRatio[0][2], 0.f);
    QCOMPARE(sim.zoneRatio[0][3], 0.f); // marker at sample 316 of 300
    QCOMPARE(sim.zoneRatio[0][0], 2.f);

    // A zone of length 0: its neighbour's edge becomes a step, every slope finite.
    std::array<int, kMarkerSlots> edges{};
    const QList<int> e{80, 100, 200, 200, 300, 350};
    for (int j = 0; j < e.size(); ++j)
        edges[j] = e[j];
    ZoneValues change{};
    change[3] = 10;
    const ChannelModel m = channelModel(edges, 5, change, ones());
    for (const ZoneRamp &r : m.zones) {
        QVERIFY(std::isfinite(r.rise));
        QVERIFY(std::isfinite(r.fall));
    }
    QCOMPARE(*m.zones[2].offset(200), 10.f); // zone 3 starts on its plateau level
}

void TestSimulation::model_workedExample()
{
    // Heater zones 1..3 span samples 100-199, 200-299, 300-399; ratio 1;
    // zone 2 read 10 degrees above its set-point in force.
    std::array<int, kMarkerSlots> edges{};
    const QList<int> e{80, 100, 200, 300, 400, 450};
    for (int j = 0; j < e.size(); ++j)
        edges[j] = e[j];
    ZoneValues change{};
    change[2] = 10;
    const ChannelModel m = channelModel(edges, 5, change, ones());
    QCOMPARE(m.first, 120);
    QCOMPARE(m.zones.size(), 4);
    QCOMPARE(m.zones[1].rise, 20.f / 81);
    QCOMPARE(m.zones[1].fall, -20.f / 81);

    auto offset = [&](int k) {
        for (const ZoneRamp &r : m.zones)
            if (auto o = r.offset(k))
                return double(*o);
        return 0.0;
    };
    const struct {
        int k;
        double offset;
    } expected[] = {{150, 0},  {180, 0},     {199, 4.691}, {200, 5.062}, {219, 9.753}, {220, 10},
                    {279, 10}, {299, 5.309}, {300, 4.938}, {319, 0.247}, {320, 0},     {420, 0}};
    for (const auto &x : expected)
        QVERIFY2(qAbs(offset(x.k) - x.offset) < 0.001, qPrintable(QStringLiteral("sample %1").arg(x.k)));
}

void TestSimulation::curves_data()
{
    QTest::addColumn<float>("change");
    QTest::addColumn<QList<int>>("at");       // samples
    QTest::addColumn<QList<int>>("expected"); // simulated values there
    const QList<int> at{119, 199, 200, 250, 299, 300, 319, 320, 499};
    QTest::newRow("raised") << 10.f << at << QList<int>{200, 204, 205, 210, 205, 204, 200, 200, 200};
    // Offsets are added in reals and truncated toward zero.
    QTest::newRow("lowered") << -10.f << at << QList<int>{200, 195, 194, 190, 194, 195, 199, 200, 200};
    QTest::newRow("unchanged") << 0.f << at << QList<int>{200, 200, 200, 200, 200, 200, 200, 200, 200};
}

void TestSimulation::curves()
{
    QFETCH(float, change);
    QFETCH(QList<int>, at);
    QFETCH(QList<int>, expected);
    auto s = smallRun(200.f);
    const QList<int> ends{100, 200, 300, 400, 450};
    for (int j = 0; j < ends.size(); ++j)
        s->simulation.zoneEndSample[j] = ends[j];
    for (int i = 0; i < s->samples.count; ++i)
        s->simulation.simSamples[0][i] = 200;
    SimulationSession sim;
    sim.zoneRatio[0] = ones();
    sim.setPointChange[2] = change;
    simulateCurves(*s, s->simulation, sim, 80);
    QCOMPARE(s->simulation.zoneEdgeSample[0], 80);
    QCOMPARE(s->simulation.zoneEdgeSample[5], 450);
    for (int i = 0; i < at.size(); ++i)
        QCOMPARE(s->simulation.simSamples[0][at[i]], expected[i]);

    // No sample changes when the first heater zone's plateau starts before sample 0.
    s->simulation.zoneEndSample[0] = -50;
    s->simulation.zoneEndSample[1] = 10;
    sim.setPointChange[1] = 10;
    for (int i = 0; i < s->samples.count; ++i)
        s->simulation.simSamples[0][i] = 200;
    simulateCurves(*s, s->simulation, sim, 80);
    for (int i = 0; i < s->samples.count; ++i)
        QCOMPARE(s->simulation.simSamples[0][i], 200);
}

void TestSimulation::markerReading()
{
    auto s = smallRun(200.f);
    SimulationSession sim;
    const SimGeometry g = unitGeometry(*s, 1.f, 1.f);
    placeZoneMarkers(*s, s->simulation, sim, g);
    for (int i = 0; i < s->samples.count; ++i)
        s->simulation.simSamples[0][i] = 200;
    const int top = zoneMarkerTop(220, g); // zone 2's marker where it was placed
    QCOMPARE(top, 500 - 220 - 12);

    // Released where it stands: the set-point in force, no sample changes.
    sim.simMarker = 3;
    QVERIFY(applyZoneMarkerMove(*s, s->simulation, sim, top, g));
    QCOMPARE(s->simulation.simSetPoint[2], QStringLiteral("220"));
    QCOMPARE(sim.setPointChange[2], 0.f);
    QCOMPARE(s->simulation.simSamples[0][250], 200);

    // Ten pixels higher: ten degrees more, the plateau rises by ratio x 10.
    QVERIFY(applyZoneMarkerMove(*s, s->simulation, sim, top - 10, g));
    QCOMPARE(s->simulation.simSetPoint[2], QStringLiteral("230"));
    QCOMPARE(s->simulation.simSetPointOld[2], QStringLiteral("230"));
    QCOMPARE(sim.setPointChange[2], 10.f);
    const int plateau = s->simulation.zoneEndSample[1] + 50; // middle of zone 2
    QCOMPARE(s->simulation.simSamples[0][plateau], 200 + int(10 * (200.f / 220)));
    QCOMPARE(simZoneMaximum(s->context, s->simulation), 240);
    const auto degrees = std::make_unique<SampleGrid<float>>();
    analyseSimulatedProfile(*s, *degrees, s->results);       // the page's answer to the part after the move
    QCOMPARE(s->results.wavePeak[0], QStringLiteral("209")); // analysed from the simulated curve

    // Markers without a set-point entry read nothing; unknown numbers reset.
    sim.simMarker = 21;
    QVERIFY(!applyZoneMarkerMove(*s, s->simulation, sim, 0, g));
    QCOMPARE(sim.simMarker, 21);
    sim.simMarker = 23;
    QVERIFY(!applyZoneMarkerMove(*s, s->simulation, sim, 0, g));
    QCOMPARE(sim.simMarker, 0);
    QCOMPARE(sim.setPointChange[2], 0.f);

    // After leaving the measured curves are analysed again.
    leaveSimulation(s->simulation, sim);
    analyseProfile(*s, s->results);
    QCOMPARE(s->results.wavePeak[0], QStringLiteral("200"));
}

void TestSimulation::startLimitAndLeave()
{
    msg::Recorder boxes;
    RunState::simulationRuns() = 0;
    auto s = smallRun(100.7f, 10);
    s->samples.values[0][3] = -5.5f;
    s->deltaT.timeShift[0] = 2;
    SimulationSession sim;

    for (int round = 1; round <= 2; ++round) {
        QVERIFY(startSimulation(*s, s->simulation, 120.f));
        QVERIFY(s->simulation.shown);
        QCOMPARE(RunState::simulationRuns(), round);
        QCOMPARE(s->options, OptionSwitches{}); // the page's, which switches them when it hears of the start
        QCOMPARE(s->simulation.simSamples[0][0], 100);
        QCOMPARE(s->simulation.simSamples[0][3], -5);
        QCOMPARE(s->simulation.simSamples[0][10], 0);
        QCOMPARE(s->simulation.simChannelCount, 1);
        QCOMPARE(s->simulation.simSampleCount, 10);
        QCOMPARE(s->simulation.simPxPerSample, 120.f);
        QCOMPARE(s->simulation.simTimeShift[0], 2);
        QCOMPARE(s->simulation.simShow[0], true);
        // Both lists start at the recipe's set-points.
        QCOMPARE(s->simulation.simSetPoint, s->context.topHeater);
        QCOMPARE(s->simulation.simSetPointOld, s->context.topHeater);

        s->simulation.simSamples[0][0] = 150;
        sim.setPointChange[2] = 4;
        leaveSimulation(s->simulation, sim);
        QVERIFY(!s->simulation.shown);
        QCOMPARE(s->options, OptionSwitches{});
        QCOMPARE(sim.setPointChange[2], 0.f);
        for (int j = 0; j < kZoneSlots; ++j) {
            QCOMPARE(s->simulation.simSetPoint[j], QStringLiteral(" "));
            QCOMPARE(s->simulation.simSetPointOld[j], QStringLiteral(" "));
        }
        QCOMPARE(s->simulation.simSamples[0][0], 150); // kept until the next start
    }
    QVERIFY(boxes.boxes.isEmpty());

    // The third start is refused, told, and changes nothing but the count.
    QVERIFY(!startSimulation(*s, s->simulation, 120.f));
    QCOMPARE(RunState::simulationRuns(), 3);
    QCOMPARE(boxes.texts(), QStringList{"模拟曲线:\n因为运算量太大,只能运行两次,\n请关闭软件后,重启软件,再运行!"});
    QVERIFY(!s->simulation.shown);
    QCOMPARE(s->options.showZones, false);
    QCOMPARE(s->simulation.simSamples[0][0], 150);
    QCOMPARE(s->simulation.simSetPoint[1], QStringLiteral(" "));
    RunState::simulationRuns() = 0;
}

void TestSimulation::drawingAndAxis()
{
    auto s = smallRun(100.f, 4);
    s->samples.values[0][1] = 180.9f;
    RunState::simulationRuns() = 0;
    QVERIFY(startSimulation(*s, s->simulation, 1.f));
    s->simulation.simSamples[0][2] = 260;
    s->channels.show[0] = false; // hidden after the start: drawn by the snapshot's flags
    const SimGeometry g = unitGeometry(*s, 1.f, 1.f);
    QList<SimCurve> curves = simulatedCurves(s->simulation, g);
    QCOMPARE(curves.size(), 1);
    QCOMPARE(curves[0].colour, qRgb(255, 0, 0));
    QCOMPARE(curves[0].points, (QPolygon{QPoint(30, 400), QPoint(31, 320), QPoint(32, 240), QPoint(33, 400)}));
    QCOMPARE(simCurveClip(s->plot, 1.f, 1.f), QRect(QPoint(30, 25), QPoint(1244, 499)));

    // The axis covers the shown measured and simulated curves.
    QCOMPARE(simCurveMaximum(*s), 0);
    s->channels.show[0] = true;
    QCOMPARE(simCurveMaximum(*s), 260);
    s->simulation.simSamples[0][2] = 100;
    QCOMPARE(simCurveMaximum(*s), 180);
    RunState::simulationRuns() = 0;
}

void TestSimulation::chartResizedWhileShown()
{
    // Started on a chart 500 units wide (1 a sample), then zoomed to 1000
    // from x -200: the simulated curves and the zones follow the chart's
    // geometry of the paint, not the scale at the start.
    auto s = smallRun(100.f, 500);
    s->samples.periodSec = 1.f;
    ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    o.plotWidth = 500;
    ChartInputs in;
    in.showZones = true;
    const ChartGeometry start = chartGeometry(*s, in, o);
    s->placedZones = placedZones(start);
    RunState::simulationRuns() = 0;
    QVERIFY(startSimulation(*s, s->simulation, float(start.pxPerSample)));
    RunState::simulationRuns() = 0;
    o.plotLeft = -200;
    o.plotWidth = 1000;
    const ChartGeometry zoomed = chartGeometry(*s, in, o);
    const SimGeometry g = simGeometry(zoomed);

    const QList<SimCurve> curves = simulatedCurves(s->simulation, g);
    QCOMPARE(curves.size(), 1);
    QCOMPARE(curves[0].points[100], QPoint(0, 312)); // 1.88 units a degree (axis to 250)
    QCOMPARE(curves[0].points[499].x(), 798);

    // Entry at sample 0 (no lead-in), then 100 cm zones of 200 units.
    QCOMPARE(zoomed.zoneEdges, (QList<int>{-200, -200, 0, 200, 400, 600}));
    QCOMPARE(zoomed.zoneStarts, zoomed.zoneEdges.first(5));
    SimulationSession sim;
    const ZoneOverlay z = placeZoneMarkers(*s, s->simulation, sim, g);
    QCOMPARE(z.boundaryX, zoomed.zoneEdges.first(5));
    const QList<int> ends{0, 100, 200, 300, 400};
    for (int j = 0; j < 5; ++j)
        QCOMPARE(z.zoneEndSample[size_t(j)], ends[j]);
    QCOMPARE(z.setPointLines.first(), QLine(-200, 124, 0, 124));
}

QTEST_GUILESS_MAIN(TestSimulation)
#include "tst_simulation.moc"
