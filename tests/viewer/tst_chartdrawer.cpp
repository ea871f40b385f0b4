// The chart painted into an image: frame colours, grid, a limit line, a
// zone line and a set-point, curve and background colours, labels; and the
// column reduction of dense curves against drawing every point.
#include "viewer/core/Background.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/DeltaT.h"
#include "viewer/core/RunState.h"
#include "viewer/core/Simulation.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace viewer;

namespace {

constexpr QRgb kFirst = 0xFF2040E0;  // channel 1
constexpr QRgb kSecond = 0xFF10A010; // channel 2

// 600 samples of 1 s; channel 1 flat at 120 and channel 2 at 150 degrees
// from sample 80; a 3-zone oven at 120 cm/min; limits on a 300-degree axis.
std::unique_ptr<RunState> chartRun()
{
    auto s = std::make_unique<RunState>();
    s->plot.setChartSize(viewer::ChartSize::Close);
    s->header.runId = s->header.loadedRunId = QStringLiteral("7");
    s->samples.count = 600;
    s->header.channelCount = 2;
    s->header.validChannel = QStringLiteral("2");
    s->header.tcLocation = QStringLiteral("a1100000000000000a");
    s->header.channelNum = QStringLiteral("6");
    s->header.samplePeriodMs = QStringLiteral("1000");
    s->samples.periodSec = 1.f;
    s->channels.show[0] = s->channels.show[1] = true;
    s->channels.channelColour[0] = kFirst;
    s->channels.channelColour[1] = kSecond;
    s->channels.channelLabel[0] = QStringLiteral("Top");
    for (int i = 0; i < 600; ++i) {
        s->samples.values[0][i] = i < 80 ? 30.f : 120.f;
        s->samples.values[1][i] = i < 80 ? 30.f : 150.f;
    }
    s->samples.values[1][300] = 245.f;
    s->context.beltSpeed = QStringLiteral("120");
    s->context.zoneCount = 5;
    s->context.topHeater = {"50", "180", "220", "250", "50"};
    s->context.runZoneLength = {"", "31", "100", "150", "200", "38"};
    s->window.soakEndT = QStringLiteral("100");
    s->window.targetPeakTemp = QStringLiteral("235");
    s->window.liquidousTemp = QStringLiteral("183");
    s->window.soakStartT = QStringLiteral("60");
    return s;
}

QImage blank(QSize size = QSize(1280, 948))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool anyPixel(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// Every non-white pixel of `a` has a pixel of its colour in `b` at most one
// pixel away.
int unmatched(const QImage &a, const QImage &b)
{
    int misses = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb c = a.pixel(x, y);
            if (c == 0xFFFFFFFF)
                continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.width() && v < b.height() && b.pixel(u, v) == c;
                }
            misses += found ? 0 : 1;
        }
    return misses;
}

} // namespace

class TestChartDrawer : public QObject {
    Q_OBJECT
private slots:
    void pixelsOfAChart();
    void scalesStored();
    void paintingWritesNothing_andRepeats();
    void simulationFigures_paintedOrNot();
    void differenceCurve();
    void backgroundSquarePen_asWidePen();
    void backgroundOfStoredValues_data();
    void backgroundOfStoredValues();
    void denseCurves_sameAsEveryPoint_data();
    void denseCurves_sameAsEveryPoint();
};

void TestChartDrawer::pixelsOfAChart()
{
    auto s = chartRun();
    BackgroundCurve bg;
    // The background: channel 1 captured in its colour, drawn 2 px wide over
    // the current curves, keeping that colour when the channel's changes.
    bg.set(*s, s->background, 2.f);
    s->channels.channelColour[0] = 0xFFE0A000;

    ChartInputs in;
    in.showLimits = in.showZones = true;
    in.loaded = {s->window.liquidousTemp, s->window.targetPeakTemp, s->window.soakStartT, s->window.soakEndT};
    const ChartDrawer drawer(ChartOptions::screen(*s, 1.f, 1.f));
    QImage image = blank();
    {
        QPainter p(&image);
        PainterSurface surface(p);
        drawer.drawFrame(surface, false);
        drawer.drawChart(surface, *s, chartGeometry(*s, in, drawer.options()), in, &bg);
        drawer.drawChannelLabels(surface, s->header, s->channels);
        drawer.drawTimeCaption(surface, s->plot.chartSize);
    }
    QCOMPARE(image.pixel(600, 300), kChartYellow);
    QCOMPARE(image.pixel(20, 300), kChartGrey);
    QCOMPARE(image.pixel(1260, 300), kChartGrey);
    QCOMPARE(image.pixel(600, 530), kChartTeal);
    QVERIFY(anyPixel(image, QRect(33, 421, 1244 - 33, 1), kChartGrid));          // dotted grid at 50 degrees
    QCOMPARE(image.pixel(700, 213), kChartBlack);                                // current line of 183 degrees
    QCOMPARE(image.pixel(47, 213), kChartRed);                                   // its loaded line
    QCOMPARE(image.pixel(440, 450), kChartBlack);                                // start of zone 3
    QCOMPARE(image.pixel(190, 450), kChartBlack);                                // the oven entry
    QCOMPARE(image.pixel(350, 155), kChartRed);                                  // zone 2's set-point 220
    QCOMPARE(image.pixel(400, 265), kSecond);                                    // channel 2 at 150
    QCOMPARE(image.pixel(400, 312), kFirst);                                     // background over channel 1
    QVERIFY(image.pixel(400, 311) == kFirst || image.pixel(400, 313) == kFirst); // 2 px
    QVERIFY(anyPixel(image, QRect(1150, 50, 100, 14), 0xFFE0A000));              // "#1 (Top)" in the channel's colour
    QVERIFY(anyPixel(image, QRect(580, 510, 120, 12), kChartBlack));             // the caption
    QVERIFY(anyPixel(image, QRect(0, 25, 30, 480), kChartBlack));                // degree labels
    QCOMPARE(image.pixel(700, 350), kChartYellow);
}

void TestChartDrawer::scalesStored()
{
    auto s = chartRun();
    ChartInputs in;
    in.showZones = true;
    const ChartDrawer drawer(ChartOptions::screen(*s, 1.5f, 1.041139f));
    QImage image = blank(QSize(1920, 987));
    QPainter p(&image);
    PainterSurface surface(p);
    // The page keeps the zones as placed before it paints; the drawing writes nothing.
    const ChartGeometry g = chartGeometry(*s, in, drawer.options());
    s->placedZones = placedZones(g);
    drawer.drawChart(surface, *s, g, in, nullptr);
    QCOMPARE(float(g.pxPerDegree), 470.f / 300.f);
    QCOMPARE(g.pxPerSample, 2.0);
    QCOMPARE(g.pxPerSecond, 2.0);
    QCOMPARE(s->samples.periodSec, 1.f);
    QVERIFY(s->placedZones.placed);
    QCOMPARE(s->placedZones.ovenEntrySample, 80);
    QCOMPARE(s->placedZones.leadIn, QStringLiteral("160"));
    QCOMPARE(g.zoneLengths[5], QStringLiteral("200"));
    p.end();
    // Design x 440 (zone 3's start) on a 1.5 scale.
    QCOMPARE(image.pixel(660, int(450 * 1.041139f)), kChartBlack);
}

void TestChartDrawer::paintingWritesNothing_andRepeats()
{
    auto s = chartRun();
    BackgroundCurve bg;
    bg.set(*s, s->background, 2.f);
    s->placedZones = PlacedZones{true, 3, QStringLiteral("7")};
    ChartInputs in;
    in.showLimits = in.showZones = true;
    const ChartDrawer drawer(ChartOptions::screen(*s, 1.f, 1.f));
    const ChartGeometry g = chartGeometry(*s, in, drawer.options());
    const auto before = std::make_unique<RunState>(*s);
    CurveCache cache;
    QImage once = blank(), twice = blank(), uncached = blank();
    {
        QPainter p(&once);
        PainterSurface surface(p);
        drawer.drawChart(surface, *s, g, in, &bg, {}, &cache);
    }
    QCOMPARE(cache.computed(), 4); // two curves, two background channels
    {
        QPainter p(&twice);
        PainterSurface surface(p);
        drawer.drawChart(surface, *s, g, in, &bg, {}, &cache);
        drawer.drawChart(surface, *s, g, in, &bg, {}, &cache);
    }
    {
        QPainter p(&uncached);
        PainterSurface surface(p);
        drawer.drawChart(surface, *s, g, in, &bg);
    }
    QCOMPARE(cache.computed(), 4); // kept
    QVERIFY(once == twice);
    QVERIFY(once == uncached);
    // Nothing written: entry, lead-in and the samples as they were.
    QCOMPARE(s->placedZones, before->placedZones);
    QCOMPARE(s->context.runZoneLength, before->context.runZoneLength);
    QVERIFY(std::memcmp(s->samples.values.data(), before->samples.values.data(), sizeof s->samples.values) == 0);
    QCOMPARE(chartGeometry(*s, in, drawer.options()), g);
    QCOMPARE(g.entrySample, 80);
    QCOMPARE(g.leadIn, QStringLiteral("160"));

    // A changed sample, shift or scale computes that curve again, and only it.
    s->samples.values[1][10] = 31.f;
    QImage changed = blank();
    {
        QPainter p(&changed);
        PainterSurface surface(p);
        drawer.drawChart(surface, *s, g, in, &bg, {}, &cache);
    }
    QCOMPARE(cache.computed(), 5);
    s->deltaT.timeShift[0] = 2;
    ChartGeometry taller = g;
    taller.pxPerDegree = 1.0;
    {
        QPainter p(&changed);
        PainterSurface surface(p);
        drawer.drawCurves(surface, *s, taller, &cache);
    }
    QCOMPARE(cache.computed(), 7);
}

void TestChartDrawer::simulationFigures_paintedOrNot()
{
    auto s = chartRun();
    ChartInputs in;
    in.showLimits = in.showZones = true;
    const ChartDrawer drawer(ChartOptions::screen(*s, 1.f, 1.f));
    const ChartGeometry g = chartGeometry(*s, in, drawer.options());
    s->placedZones = placedZones(g);
    RunState::simulationRuns() = 0;
    QVERIFY(startSimulation(*s, s->simulation, float(g.pxPerSample)));
    RunState::simulationRuns() = 0;
    s->simulation.simSamples[0][200] = 200;
    s->simulation.simSetPoint[2] = QStringLiteral("200");
    const auto figures = [&] {
        const SimGeometry sg = simGeometry(g);
        return std::pair{zoneOverlay(s->context, s->simulation, sg), simulatedCurves(s->simulation, sg)};
    };
    const auto [zones, curves] = figures();
    QCOMPARE(zones.boundaryX.size(), 5); // the plot's edge, three heater zones, the oven's end
    QCOMPARE(curves.size(), 2);

    // The normal chart, then the enlarged one at another scale.
    s->plot.setChartSize(viewer::ChartSize::Open);
    const ChartDrawer open(ChartOptions::screen(*s, 1.5f, 1.2f));
    const ChartGeometry openG = chartGeometry(*s, in, open.options());
    s->plot.setChartSize(viewer::ChartSize::Close);
    QImage image = blank(QSize(1920, 1200));
    {
        QPainter p(&image);
        PainterSurface surface(p);
        drawer.drawChart(surface, *s, g, in, nullptr);
        open.drawChart(surface, *s, openG, in, nullptr);
    }
    const auto [paintedZones, paintedCurves] = figures();
    QCOMPARE(paintedZones.boundaryX, zones.boundaryX);
    QCOMPARE(paintedZones.names.size(), zones.names.size());
    QCOMPARE(paintedZones.setPointLines, zones.setPointLines);
    QCOMPARE(paintedZones.markerPos, zones.markerPos);
    QCOMPARE(paintedZones.markerHeight, zones.markerHeight);
    QCOMPARE(paintedZones.zoneEndSample, zones.zoneEndSample);
    QCOMPARE(paintedZones.markerRect, zones.markerRect);
    QCOMPARE(paintedCurves.size(), curves.size());
    for (int c = 0; c < curves.size(); ++c) {
        QCOMPARE(paintedCurves[c].colour, curves[c].colour);
        QCOMPARE(paintedCurves[c].points, curves[c].points);
    }
}

void TestChartDrawer::differenceCurve()
{
    // The spread 30 from sample 80, 125 at sample 300 (245 - 120), the
    // window 100 .. 500; drawn from state.deltaT.curve as computed before.
    auto s = chartRun();
    RunSamples run;
    run.sampleCount = 600;
    run.channels = {std::span<const float>(s->samples.values[0]), std::span<const float>(s->samples.values[1])};
    run.shown = {true, true};
    fillDeltaT(run, s->deltaT.timeShift, s->deltaT.curve);
    s->deltaT.deltaTFrom = 100;
    s->deltaT.deltaTTo = 500;
    ChartInputs in;
    const ChartDrawer drawer(ChartOptions::screen(*s, 1.f, 1.f));
    ChartOverlays overlays;
    overlays.deltaT = true;
    QImage image = blank();
    {
        QPainter p(&image);
        PainterSurface surface(p);
        drawer.drawChart(surface, *s, chartGeometry(*s, in, drawer.options()), in, nullptr, overlays);
    }
    QCOMPARE(image.pixel(700, 443), kChartRed);                    // the curve at 30 degrees (1.88 a degree)
    QVERIFY(anyPixel(image, QRect(630, 320, 1, 100), kChartRed));  // dotted guide through the maximum
    QVERIFY(anyPixel(image, QRect(700, 265, 100, 1), kChartRed));  // and across at 125 degrees
    QVERIFY(anyPixel(image, QRect(650, 208, 100, 14), kChartRed)); // "最大温差: 125.0°C"
    QVERIFY(anyPixel(image, QRect(60, 480, 60, 14), kChartRed));   // "温差曲线" 20 above the curve at sample 5
    QVERIFY(!anyPixel(image, QRect(0, 0, 30, 948), kChartRed));    // clipped to the plot band
}

void TestChartDrawer::backgroundSquarePen_asWidePen()
{
    auto s = chartRun();
    s->channels.show[1] = false; // one curve: no colour covers another
    BackgroundCurve bg;
    bg.set(*s, s->background, 2.f);
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    const ChartGeometry g = chartGeometry(*s, {}, o);
    QImage a = blank(), b = blank();
    {
        QPainter p(&a);
        PainterSurface surface(p);
        ChartDrawer(o).drawBackgroundCurves(surface, s->background, bg, g);
    }
    {
        // The same curves through a 2-pixel QPen, in the plot's clip.
        QPainter p(&b);
        PainterSurface surface(p);
        surface.setClip(o.device(o.plotClip));
        for (int r = 0; r < bg.channelCount(); ++r) {
            if (!bg.show(bg.inputOf(r)))
                continue;
            surface.setPen({bg.colour(bg.inputOf(r)), 2});
            surface.polyline(backgroundPoints(s->background, bg, r, g.pxPerDegree, o));
        }
    }
    QCOMPARE(unmatched(a, b), 0);
    QCOMPARE(unmatched(b, a), 0);
}

void TestChartDrawer::backgroundOfStoredValues_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("kept");
    QTest::newRow("finite") << 245.9f << 245;
    QTest::newRow("huge") << 1e30f << INT_MAX;
    // A failed reading holds the value before it, as the run's curves do.
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 120;
    QTest::newRow("infinite, negative") << -std::numeric_limits<float>::infinity() << 120;
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 120;
}

void TestChartDrawer::backgroundOfStoredValues()
{
    // One sample of the captured run holds any stored value: it is kept in
    // whole degrees within range, and the rest of the curve is drawn as usual.
    QFETCH(float, value);
    QFETCH(int, kept);
    auto s = chartRun();
    s->channels.show[1] = false;
    s->samples.values[0][300] = value;
    BackgroundCurve bg;
    bg.set(*s, s->background, 2.f);
    QCOMPARE(bg.sample(0, 300), kept);
    QCOMPARE(bg.sample(0, 299), 120);
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    QImage image = blank();
    {
        QPainter p(&image);
        PainterSurface surface(p);
        ChartDrawer(o).drawBackgroundCurves(surface, s->background, bg, chartGeometry(*s, {}, o));
    }
    QVERIFY(anyPixel(image, QRect(100, 0, 100, 948), kFirst)); // samples 35 .. 85
    QVERIFY(anyPixel(image, QRect(700, 0, 100, 948), kFirst)); // samples 335 .. 385
    QVERIFY(!anyPixel(image, QRect(0, 0, 1280, 20), kFirst));  // kept inside the plot
}

void TestChartDrawer::denseCurves_sameAsEveryPoint_data()
{
    QTest::addColumn<float>("sx");
    QTest::addColumn<float>("sy");
    QTest::addColumn<int>("shift");
    QTest::newRow("1280 x 1030") << 1.f << 1.f << 0;
    QTest::newRow("1920 x 1080, shifted") << 1.5f << 1.041139f << 37;
    QTest::newRow("1024 x 768") << 0.8f << 0.75f << -5;
}

void TestChartDrawer::denseCurves_sameAsEveryPoint()
{
    QFETCH(float, sx);
    QFETCH(float, sy);
    QFETCH(int, shift);
    auto s = chartRun();
    s->samples.count = 18000;
    s->header.channelCount = 3;
    s->header.tcLocation = QStringLiteral("a1110000000000000a");
    s->channels.show[2] = true;
    s->channels.channelColour[2] = 0xFFC02020;
    s->deltaT.timeShift[1] = shift;
    // Noisy profiles: a ramp with spikes of a few degrees to a few dozen.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 18000; ++i) {
            const double base = 25 + 230 * std::sin(3.14159 * i / 18000.0);
            s->samples.values[c][i] = float(base + ((i * 7919 + c * 104729) % 61) * (i % 97 == 0 ? 0.9 : 0.1) - 3 * c);
        }
    ChartOptions dense = ChartOptions::screen(*s, sx, sy);
    ChartOptions every = dense;
    every.curves.denseSamplesPerPixel = 0;
    const QSize size(int(1280 * sx), int(948 * sy));
    // One channel at a time: where curves cross, the one drawn last covers
    // the others, which would hide a difference or make one up.
    for (int shown = 0; shown < 3; ++shown) {
        for (int c = 0; c < 3; ++c)
            s->channels.show[c] = c == shown ? true : false;
        QImage a = blank(size), b = blank(size);
        {
            QPainter p(&a);
            PainterSurface surface(p);
            ChartDrawer(dense).drawCurves(surface, *s, chartGeometry(*s, {}, dense));
        }
        {
            QPainter p(&b);
            PainterSurface surface(p);
            ChartDrawer(every).drawCurves(surface, *s, chartGeometry(*s, {}, every));
        }
        QCOMPARE(unmatched(a, b), 0);
        QCOMPARE(unmatched(b, a), 0);
        QVERIFY(anyPixel(a, QRect(0, 0, size.width(), size.height()), s->channels.channelColour[shown]));
    }
}

QTEST_MAIN(TestChartDrawer)
#include "tst_chartdrawer.moc"
