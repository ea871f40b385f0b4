// The chart's layouts: axis steps and grid, process-window lines and
// markers, time grid and labels, oven entry, lead-in and zones, curve points
// with their column reduction, channel labels, and degenerate runs.
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/ChartGeometry.h"
#include "viewer/core/Cursor.h"
#include "viewer/core/RunState.h"

#include <QtTest>

#include <limits>
#include <memory>

using namespace viewer;

namespace {

// One shown channel per entry of `peaks`, N samples rising linearly to the
// peak at the middle (the peak itself sits on sample N / 2).
std::unique_ptr<RunState> runWith(int n, const QList<float> &peaks, int periodMs = 1000)
{
    auto s = std::make_unique<RunState>();
    s->samples.count = n;
    s->header.channelCount = int(peaks.size());
    s->header.validChannel = QString::number(peaks.size());
    s->header.tcLocation = QStringLiteral("a") + QString(peaks.size(), u'1') + QString(16 - peaks.size(), u'0') + u'a';
    s->header.samplePeriodMs = QString::number(periodMs);
    s->samples.periodSec = float(periodMs) / 1000.f;
    s->header.channelNum = QStringLiteral("6");
    s->channels.show.fill(true);
    for (int c = 0; c < peaks.size(); ++c)
        for (int i = 0; i < n; ++i)
            s->samples.values[c][i] = i <= n / 2 ? peaks[c] * i / std::max(1, n / 2) : 20.f;
    s->plot.setChartSize(viewer::ChartSize::Close);
    return s;
}

// The column reduction done the plain way, point by point: each pixel
// column's first, highest, lowest and last point, a point equal to the one
// before left out. The dense curve must give exactly these points.
QPolygon reduceColumns(const QPolygon &points)
{
    QPolygon out;
    const auto push = [&](const QPoint &p) {
        if (out.isEmpty() || out.last() != p)
            out << p;
    };
    for (qsizetype i = 0; i < points.size();) {
        QPoint top = points[i], bottom = points[i];
        qsizetype j = i;
        for (; j < points.size() && points[j].x() == points[i].x(); ++j) {
            if (points[j].y() < top.y())
                top = points[j];
            if (points[j].y() > bottom.y())
                bottom = points[j];
        }
        for (const QPoint &p : {points[i], top, bottom, points[j - 1]})
            push(p);
        i = j;
    }
    return out;
}

QList<int> ys(const QList<QLine> &lines)
{
    QList<int> out;
    for (const QLine &l : lines)
        out << l.y1();
    return out;
}

QList<int> xs(const QList<QLine> &lines)
{
    QList<int> out;
    for (const QLine &l : lines)
        out << l.x1();
    return out;
}

QList<int> textYs(const QList<ChartText> &texts)
{
    QList<int> out;
    for (const ChartText &t : texts)
        out << t.at.y();
    return out;
}

QStringList textsOf(const QList<ChartText> &texts)
{
    QStringList out;
    for (const ChartText &t : texts)
        out << t.text;
    return out;
}

// The worked run: 600 samples of 1 s, two channels averaging above 45
// degrees from sample 80, a 3-zone oven of 100/150/200 cm at 120 cm/min.
std::unique_ptr<RunState> zoneRun()
{
    auto s = runWith(600, {245.3f, 200.f});
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 600; ++i)
            s->samples.values[c][i] = i < 80 ? 30.f : (i == 300 && c == 0 ? 245.3f : 150.f);
    s->context.beltSpeed = QStringLiteral("120");
    s->context.zoneCount = 5;
    s->context.topHeater = {"50", "180", "220", "250", "50"};
    s->context.runZoneLength = {"", "31", "100", "150", "200", "38"};
    s->window.targetPeakTemp = QStringLiteral("235");
    return s;
}

} // namespace

class TestChartLayout : public QObject {
    Q_OBJECT
private slots:
    void axis_data();
    void axis();
    void limitLinesAndMarkers();
    void thresholdMarkerRoundTrip_data();
    void thresholdMarkerRoundTrip();
    void timeGrid_data();
    void timeGrid();
    void entryAndZones();
    void entryDetection_data();
    void entryDetection();
    void curves();
    void reduceColumns_keepsEachColumnsRun();
    void channelLabelsByCapacity();
    void degenerateRuns();
    void nonFiniteSamples_data();
    void nonFiniteSamples();
    void periodBeyondTheLogger_data();
    void periodBeyondTheLogger();
};

void TestChartLayout::axis_data()
{
    QTest::addColumn<float>("peak");
    QTest::addColumn<bool>("limits");
    QTest::addColumn<bool>("zones");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<int>>("grid");
    QTest::addColumn<QList<int>>("labels");
    const QList<int> grid250{500, 406, 312, 218, 124};
    const QList<int> labels250{495, 401, 307, 213, 119, 25};
    const QList<int> grid300{500, 421, 343, 265, 186, 108};
    const QList<int> labels300{495, 416, 338, 260, 181, 103, 25};
    QTest::newRow("249.6") << 249.6f << false << false << 5 << grid250 << labels250;
    QTest::newRow("250") << 250.f << false << false << 6 << grid300 << labels300;
    QTest::newRow("255") << 255.f << false << false << 6 << grid300 << labels300;
    QTest::newRow("280") << 280.f << false << false << 6 << grid300 << labels300;
    // Target peak 280 raises a 100-degree run only with the limits box.
    QTest::newRow("peak raises") << 100.f << true << false << 6 << grid300 << labels300;
    QTest::newRow("peak ignored") << 100.f << false << false << 3 << QList<int>{500, 343, 186}
                                  << QList<int>{495, 338, 181, 25};
    // The highest set-point (255) raises it only with the zones box.
    QTest::newRow("zones raise") << 100.f << false << true << 6 << grid300 << labels300;
}

void TestChartLayout::axis()
{
    QFETCH(float, peak);
    QFETCH(bool, limits);
    QFETCH(bool, zones);
    auto s = runWith(100, {peak});
    s->samples.values[0][3] = -400.f; // negatives never lower the axis
    s->window.targetPeakTemp = QStringLiteral("280");
    s->context.zoneCount = 4;
    s->context.topHeater = {"50", "255", "120", "50"};
    ChartInputs in;
    in.showLimits = limits;
    in.showZones = zones;
    const AxisLayout a = temperatureAxisLayout(s->window, chartGeometry(*s, in, ChartOptions::screen(*s, 1.f, 1.f)), in,
                                               ChartOptions::screen(*s, 1.f, 1.f));
    QTEST(a.steps, "steps");
    QCOMPARE(a.pxPerDegree, 470.f / float(50 * a.steps));
    QTEST(ys(a.grid), "grid");
    QTEST(textYs(a.labels), "labels");
    QCOMPARE(a.grid.first().x1(), 33);
    QCOMPARE(a.grid.first().x2(), 1244);
    QCOMPARE(a.labels.last().text, QString::number(50 * a.steps));
    QCOMPARE(a.labels.first().at.x(), 10);
}

void TestChartLayout::limitLinesAndMarkers()
{
    auto s = runWith(100, {250.f, 400.f});
    s->channels.show[1] = false; // a hidden channel does not raise the axis
    s->window.soakEndT = QStringLiteral("150");
    s->window.targetPeakTemp = QStringLiteral("235");
    s->window.liquidousTemp = QStringLiteral("183.9");
    s->window.soakStartT = QStringLiteral("100");
    ChartInputs in;
    in.showLimits = true;
    in.loaded = {QStringLiteral("183"), QStringLiteral("235.5"), QStringLiteral("100"), QStringLiteral("150")};
    const AxisLayout a = temperatureAxisLayout(s->window, chartGeometry(*s, in, ChartOptions::screen(*s, 1.f, 1.f)), in,
                                               ChartOptions::screen(*s, 1.f, 1.f));
    QCOMPARE(a.topDegrees, 300);
    // Current lines: soak end, target peak, dip temperature (its whole part), soak start.
    QCOMPARE(ys(a.currentLines), (QList<int>{265, 131, 213, 343}));
    QCOMPARE(a.currentLines[0].x1(), 60);
    QCOMPARE(a.currentLines[0].x2(), 1244);
    QCOMPARE(textsOf(a.currentLabels),
             (QStringList{"均温结束 (150)", "波峰最高温度 (235)", "浸锡温度 (183.9)", "均温开始 (100)"}));
    QCOMPARE(a.currentLabels[2].at, QPoint(50, 203));
    // Loaded: red short lines; the target peak by its real value 235.5.
    QCOMPARE(ys(a.loadedLines), (QList<int>{265, 131, 213, 343}));
    QCOMPARE(a.loadedLines[1].y1(), int(500 - 235.5 * 470 / 300));
    QCOMPARE(a.loadedLines[0].x1(), 45);
    QCOMPARE(a.loadedLines[0].x2(), 144);
    QCOMPARE(a.loadedLabels[0].colour, kChartRed);
    // Markers 14 px wide, 12 high, 6 above their line; the dip marker by the real value.
    QCOMPARE(a.markers[AxisLiquidous], QRect(30, int(500 - 183.9 * 470 / 300 - 6), 14, 12));
    QCOMPARE(a.markers[AxisSoakEnd]->y(), 259);
    QCOMPARE(a.markers[AxisReference]->y(), 337); // "100"

    // In cursor mode the current lines start 2 units right of the plot's edge.
    in.limitLineStart = 2;
    QCOMPARE(temperatureAxisLayout(s->window, chartGeometry(*s, in, ChartOptions::screen(*s, 1.f, 1.f)), in,
                                   ChartOptions::screen(*s, 1.f, 1.f))
                 .currentLines[0]
                 .x1(),
             32);
    in.showLimits = false;
    const AxisLayout off = temperatureAxisLayout(s->window, chartGeometry(*s, in, ChartOptions::screen(*s, 1.f, 1.f)),
                                                 in, ChartOptions::screen(*s, 1.f, 1.f));
    QVERIFY(off.currentLines.isEmpty() && off.loadedLines.isEmpty() && !off.markers[AxisSoakEnd]);
}

void TestChartLayout::thresholdMarkerRoundTrip_data()
{
    QTest::addColumn<float>("sy");
    QTest::newRow("page scale 1") << 1.f;
    QTest::newRow("page scale 0.8") << 0.8f;
    QTest::newRow("page scale 1.25") << 1.25f;
}

void TestChartLayout::thresholdMarkerRoundTrip()
{
    // A marker where the axis placed it reads back its own value at any page
    // scale (the reference marker, on an axis to 300 degrees).
    QFETCH(float, sy);
    auto s = runWith(100, {250.f});
    const ChartOptions o = ChartOptions::screen(*s, 1.f, sy);
    ChartInputs in;
    in.showLimits = true;
    const ChartGeometry g = chartGeometry(*s, in, o);
    QCOMPARE(g.topDegrees, 300);
    for (int v : {0, 100, 150, 183, 245, 299}) {
        in.refMarkerTemp = QString::number(v);
        const std::optional<QRect> marker = temperatureAxisLayout(s->window, g, in, o).markers[AxisReference];
        QVERIFY(marker);
        QCOMPARE(markerTemperature(marker->top(), g.scales()), std::optional<int>(v));
        if (sy == 1.f && v == 183)
            QCOMPARE(marker->top(), 207);
    }
}

void TestChartLayout::timeGrid_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("labels"); // first, second, last
    QTest::newRow("1000 s") << 1000 << QList<int>{30, 129, 229, 328, 428, 528, 627, 727, 826, 926, 1026, 1125, 1225}
                            << QStringList{"0:0:0", "0:1:23", "0:16:36"};
    QList<int> every60, every50, long721{30, 129, 229, 329};
    for (int x = 30; x <= 1230; x += 60)
        every60 << x;
    for (int x = 30; x <= 1230; x += 50)
        every50 << x;
    QTest::newRow("600 s") << 600 << every60 << QStringList{"0:0:0", "0:0:30", "0:10:0"};
    QTest::newRow("720 s") << 720 << every50 << QStringList{"0:0:0", "0:0:30", "0:12:0"};
    QTest::newRow("721 s") << 721 << long721 << QStringList{"0:0:0", "0:1:0", "0:12:0"};
}

void TestChartLayout::timeGrid()
{
    QFETCH(int, n);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, labels);
    auto s = runWith(n, {100.f});
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    const TimeLayout t = timeGridLayout(s->context, s->simulation, chartGeometry(*s, ChartInputs{}, o), {}, o);
    const QList<int> got = xs(t.grid);
    if (n == 721) {
        QCOMPARE(got.size(), 13);
        QCOMPARE(got.mid(0, 4), lines);
        QCOMPARE(got.last(), 1228);
    } else {
        QCOMPARE(got, lines);
    }
    QCOMPARE(t.grid.first().y1(), 25);
    QCOMPARE(t.grid.first().y2(), 500);
    QCOMPARE(t.labels.size(), t.grid.size());
    QCOMPARE((QStringList{t.labels[0].text, t.labels[1].text, t.labels.last().text}), labels);
    QCOMPARE(t.labels[1].at, QPoint(got[1] - 20, 500));
    QCOMPARE(t.pxPerSample, 1200.f / float(n));
}

void TestChartLayout::entryAndZones()
{
    auto s = zoneRun();
    ChartInputs in;
    in.showLimits = in.showZones = true;
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    const AxisLayout a = temperatureAxisLayout(s->window, chartGeometry(*s, in, o), in, o);
    QCOMPARE(a.topDegrees, 300); // 245 raised by the 250 set-point
    const TimeLayout t = timeGridLayout(s->context, s->simulation, chartGeometry(*s, in, o), in, o);
    QCOMPARE(t.pxPerSecond, 2.f);
    QCOMPARE(t.beltSpeedPerSecond, 2.f);
    QCOMPARE(t.entrySample, 80);
    QCOMPARE(t.entryX, 160);
    // The lead-in is the distance to the entry: 80 s at 2 cm/s. Zone 1
    // starts at the entry line, as the report places it.
    QCOMPARE(t.leadIn, QStringLiteral("160"));
    QCOMPARE(t.lastLength, QStringLiteral("200"));
    QCOMPARE(t.entryLine->x1(), 190);
    QCOMPARE(xs(t.boundaries), (QList<int>{190, 290, 440, 640}));
    QCOMPARE(textsOf(t.names), (QStringList{"Z1", "Z2", "Z3"}));
    QCOMPARE(t.names[0].at, QPoint(198, 475));
    QCOMPARE(t.names[2].at, QPoint(448, 475));
    QCOMPARE(ys(t.setPoints), (QList<int>{218, 155, 108}));
    QCOMPARE(t.setPoints[0], QLine(190, 218, 290, 218));
    QCOMPARE(t.setPoints[2], QLine(440, 108, 640, 108));
    QCOMPARE(t.zoneStarts, (QList<int>{30, 190, 290, 440, 640}));

    // A run hot from the start enters at sample 0: lead-in 0, never negative.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 600; ++i)
            s->samples.values[c][i] = 150.f;
    const TimeLayout hot = timeGridLayout(s->context, s->simulation, chartGeometry(*s, in, o), in, o);
    QCOMPARE(hot.entrySample, 0);
    QCOMPARE(hot.leadIn, QStringLiteral("0"));
    QCOMPARE(xs(hot.boundaries).first(), 30);

    // The zone-position click overrides the detection.
    in.entryClickX = 250;
    const TimeLayout click = timeGridLayout(s->context, s->simulation, chartGeometry(*s, in, o), in, o);
    QCOMPARE(click.entryX, 220);
    QCOMPARE(click.entrySample, 110);
    QCOMPARE(click.leadIn, QStringLiteral("220"));
    QCOMPARE(click.entryLine->x1(), 250);

    // On paper: origin line, no entry line, names further right (the
    // report's offset), nothing at or beyond the right edge; the entry and
    // lead-in are the ones the page placed.
    ChartOptions screen = o;
    screen.plotWidth = 500; // right edge 530: zone 3 (440 .. 640) is cut there
    s->samples.count = 250; // keep 2 units per second
    in.entryClickX = 190;   // entry at sample 80 again
    s->placedZones = placedZones(chartGeometry(*s, in, screen));
    ChartOptions paper = screen;
    paper.medium = ChartMedium::Paper;
    paper.zones.nameDx = 12;
    const TimeLayout r = timeGridLayout(s->context, s->simulation, chartGeometry(*s, in, paper), in, paper);
    QVERIFY(!r.entryLine);
    QCOMPARE(xs(r.boundaries), (QList<int>{30, 190, 290, 440}));
    QCOMPARE(r.names[2].at.x(), 452);
    QCOMPARE(r.setPoints.last(), QLine(440, 108, 530, 108));

    // A zone of no length (no row for it, or a NULL length) is drawn as no
    // room: neither its name nor its set-point, the next zone starts there.
    auto gap = zoneRun();
    gap->context.runZoneLength[3].clear();
    in.entryClickX.reset();
    const TimeLayout g = timeGridLayout(gap->context, gap->simulation, chartGeometry(*gap, in, o), in, o);
    QCOMPARE(g.zoneStarts, (QList<int>{30, 190, 290, 290, 490}));
    QCOMPARE(textsOf(g.names), (QStringList{"Z1", "Z3"}));
    QCOMPARE(g.setPoints, (QList<QLine>{QLine(190, 218, 290, 218), QLine(290, 108, 490, 108)}));
}

void TestChartLayout::entryDetection_data()
{
    QTest::addColumn<QList<float>>("first"); // channel 0 from sample 10 on
    QTest::addColumn<QList<float>>("second");
    QTest::addColumn<int>("entry");
    // 44 + 46.8 -> 90 -> 45, not above 45; 46 + 46 -> 92 -> 46.
    QTest::newRow("45 is not above") << QList<float>{44.9f} << QList<float>{46.8f} << 0;
    QTest::newRow("46 enters") << QList<float>{46.f} << QList<float>{46.f} << 10;
}

void TestChartLayout::entryDetection()
{
    QFETCH(QList<float>, first);
    QFETCH(QList<float>, second);
    auto s = runWith(50, {20.f, 20.f});
    for (int i = 0; i < 50; ++i) {
        s->samples.values[0][i] = i >= 10 ? first[0] : 20.f;
        s->samples.values[1][i] = i >= 10 ? second[0] : 20.f;
    }
    s->channels.show[1] = false; // every stored channel counts, shown or not
    QTEST(ovenEntrySample(s->header, s->samples), "entry");
    // Hot at sample 5: the entry stays at 0 even though the average rises later.
    s->samples.values[0][5] = s->samples.values[1][5] = 60.f;
    QCOMPARE(ovenEntrySample(s->header, s->samples), 0);
}

void TestChartLayout::curves()
{
    auto s = runWith(3, {100.f});
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    const double pxd = 470.0 / 150;
    QCOMPARE(curvePoints(s->samples, s->deltaT, 0, pxd, o).size(), 2); // N 3: one segment, the last sample left out
    s->samples.count = 2;
    QVERIFY(curvePoints(s->samples, s->deltaT, 0, pxd, o).isEmpty());

    auto z = zoneRun();
    const double zpxd = 470.0 / 300;
    const QPolygon plain = curvePoints(z->samples, z->deltaT, 0, zpxd, o);
    QCOMPARE(plain.size(), 599);
    z->samples.values[0][100] = 183.4f;
    QCOMPARE(curvePoints(z->samples, z->deltaT, 0, zpxd, o)[100], QPoint(230, 212));
    z->deltaT.timeShift[0] = 3;
    QCOMPARE(curvePoints(z->samples, z->deltaT, 0, zpxd, o)[100], QPoint(236, 212));

    // Paper leaves out maxShift + 2 samples at the start and maxShift + 1 at the end.
    ChartOptions paper = o;
    paper.medium = ChartMedium::Paper;
    z->deltaT.maxTimeShift = 3;
    const QPolygon trimmed = curvePoints(z->samples, z->deltaT, 0, zpxd, paper);
    QCOMPARE(trimmed.size(), (600 - 3 - 2) - (3 + 2) + 1);
    QCOMPARE(trimmed.first().x(), int(30 + (5 + 3) * 2.0));
}

void TestChartLayout::reduceColumns_keepsEachColumnsRun()
{
    QPolygon points;
    // Column 0: 5, 1, 9, 4; column 1: 3, 3; column 2: 7.
    for (const QPoint &p : {QPoint(0, 5), QPoint(0, 6), QPoint(0, 1), QPoint(0, 2), QPoint(0, 9), QPoint(0, 4),
                            QPoint(1, 3), QPoint(1, 3), QPoint(2, 7)})
        points << p;
    const QPolygon kept{
        QList<QPoint>{QPoint(0, 5), QPoint(0, 1), QPoint(0, 9), QPoint(0, 4), QPoint(1, 3), QPoint(2, 7)}};
    QCOMPARE(reduceColumns(points), kept);

    // As runs: each column's run reaches halfway along the joins (4 -> 3
    // and 3 -> 7); a gap of more than a column keeps its line.
    QCOMPARE(columnSpans(kept), (QList<QLine>{QLine(0, 1, 0, 9), QLine(1, 3, 1, 5), QLine(2, 5, 2, 7)}));
    QCOMPARE(columnSpans(QPolygon{QList<QPoint>{QPoint(0, 1), QPoint(3, 5)}}),
             (QList<QLine>{QLine(0, 1, 0, 1), QLine(0, 1, 3, 5), QLine(3, 5, 3, 5)}));

    // 18000 samples on 1200 units: dense, at most four points per column.
    auto s = runWith(18000, {260.f});
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    const QPolygon reduced = curvePoints(s->samples, s->deltaT, 0, 470.0 / 300, o);
    QVERIFY(reduced.size() <= 4 * 1201);
    ChartOptions every = o;
    every.curves.denseSamplesPerPixel = 0;
    const QPolygon all = curvePoints(s->samples, s->deltaT, 0, 470.0 / 300, every);
    QCOMPARE(all.size(), 17999);
    // The dense path finds the columns without visiting every sample's
    // point: the same points as reducing every sample's.
    QCOMPARE(reduced, reduceColumns(all));
    // Also on a jagged, shifted curve, where a column's first, highest,
    // lowest and last samples all differ.
    for (int i = 0; i < 18000; ++i)
        s->samples.values[0][i] = float((i * 7919) % 283) + 0.5f * float(i % 3);
    s->deltaT.maxTimeShift = 5;
    s->deltaT.timeShift[0] = 3;
    QCOMPARE(curvePoints(s->samples, s->deltaT, 0, 470.0 / 300, o),
             reduceColumns(curvePoints(s->samples, s->deltaT, 0, 470.0 / 300, every)));
}

void TestChartLayout::channelLabelsByCapacity()
{
    auto s = runWith(10, {100.f, 100.f, 100.f});
    s->header.tcLocation = QStringLiteral("a1100101000000000a"); // inputs 1, 2, 5 and 7 recorded
    s->header.channelNum = QStringLiteral("6");
    s->channels.channelLabel[0] = QStringLiteral("Top");
    s->channels.channelLabel[2] = QStringLiteral("not recorded");
    s->channels.channelLabel[4] = QStringLiteral("Wave");
    s->channels.channelLabel[6] = QStringLiteral("beyond capacity");
    s->channels.channelColour[4] = qRgb(1, 2, 3);
    const QList<ChartText> labels = channelLabels(s->header, s->channels, ChartOptions::screen(*s, 1.f, 1.f));
    QCOMPARE(textsOf(labels), (QStringList{"#1 (Top)", "#5 (Wave)"}));
    QCOMPARE(labels[0].at, QPoint(1150, 50));
    QCOMPARE(labels[1].at, QPoint(1150, 130));
    QCOMPARE(labels[1].colour, qRgb(1, 2, 3));
    QCOMPARE(timeCaption(viewer::ChartSize::Open, ChartOptions::screen(*s, 1.5f, 1.f)).at, QPoint(870, 895));
}

void TestChartLayout::degenerateRuns()
{
    // No samples at all, a belt speed of 0 and a sample period of 0.
    auto s = runWith(0, {});
    s->context.zoneCount = 5;
    s->context.topHeater = {"50", "180", "220", "250", "50"};
    s->context.runZoneLength = {"", "31", "100", "150", "200", "38"};
    ChartInputs in;
    in.showZones = in.showLimits = true;
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    const AxisLayout a = temperatureAxisLayout(s->window, chartGeometry(*s, in, o), in, o);
    const TimeLayout t = timeGridLayout(s->context, s->simulation, chartGeometry(*s, in, o), in, o);
    QCOMPARE(t.pxPerSample, 0.f);
    QCOMPARE(t.pxPerSecond, 0.f);
    QCOMPARE(xs(t.grid), QList<int>{30});
    QCOMPARE(t.entrySample, 0);
    QVERIFY(t.boundaries.isEmpty() && t.setPoints.isEmpty());
    QVERIFY(t.entryLine);
    QVERIFY(curvePoints(s->samples, s->deltaT, 0, 1.0, o).isEmpty());

    auto z = zoneRun();
    z->context.beltSpeed = QStringLiteral("0");
    const TimeLayout still = timeGridLayout(z->context, z->simulation, chartGeometry(*z, in, o), in, o);
    QCOMPARE(still.leadIn, QStringLiteral("0"));
    QVERIFY(still.boundaries.isEmpty() && still.setPoints.isEmpty() && still.zoneStarts.isEmpty());
    z->context.beltSpeed = QStringLiteral("120");
    z->header.samplePeriodMs.clear();
    z->samples.periodSec = 0.f;
    const TimeLayout noPeriod = timeGridLayout(z->context, z->simulation, chartGeometry(*z, in, o), in, o);
    QCOMPARE(noPeriod.pxPerSecond, 0.f);
    QVERIFY(noPeriod.boundaries.isEmpty());
    // A zone count beyond the lists draws no zones and keeps every entry inside them.
    z->header.samplePeriodMs = QStringLiteral("1000");
    z->samples.periodSec = 1.f;
    z->context.zoneCount = kZoneSlots + 3;
    const TimeLayout many = timeGridLayout(z->context, z->simulation, chartGeometry(*z, in, o), in, o);
    QVERIFY(many.boundaries.isEmpty() && many.lastLength.isEmpty());
}

void TestChartLayout::periodBeyondTheLogger_data()
{
    QTest::addColumn<float>("period");
    QTest::addColumn<bool>("timeAxis");
    QTest::addColumn<QString>("lastLabel");
    QTest::newRow("60 s, the longest") << 60.f << true << "10:0:0";
    QTest::newRow("61 s") << 61.f << false << "0:0:0";
    QTest::newRow("1e9 s") << 1e9f << false << "0:0:0";
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << false << "0:0:0";
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << false << "0:0:0";
    QTest::newRow("negative") << -1.f << false << "0:0:0";
}

void TestChartLayout::periodBeyondTheLogger()
{
    // A stored period the logger cannot record shows the run without a time
    // axis: its curves, no time labels past the origin, no zones.
    QFETCH(float, period);
    QFETCH(bool, timeAxis);
    QFETCH(QString, lastLabel);
    auto z = zoneRun();
    z->samples.periodSec = period;
    ChartInputs in;
    in.showZones = true;
    const ChartOptions o = ChartOptions::screen(*z, 1.f, 1.f);
    const ChartGeometry g = chartGeometry(*z, in, o);
    QCOMPARE(g.timeAxis, timeAxis);
    const TimeLayout t = timeGridLayout(z->context, z->simulation, g, in, o);
    QCOMPARE(t.labels.last().text, lastLabel);
    QCOMPARE(t.labels.size(), timeAxis ? 13 : 1);
    QCOMPARE(t.boundaries.isEmpty(), !timeAxis);
    QCOMPARE(g.pxPerSecond > 0, timeAxis);
    QCOMPARE(g.scales().samplePeriod > 0, timeAxis);
    QCOMPARE(g.leadIn, timeAxis ? QStringLiteral("9600") : QStringLiteral("0"));
    QCOMPARE(curvePoints(z->samples, z->deltaT, 0, g.pxPerDegree, o).size(), 599);
}

// A failed reading (infinite or not a number) neither sets the axis top nor
// leaves the curve: the curve holds the previous good value through it.
void TestChartLayout::nonFiniteSamples_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<float>("bad");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int n : {600, 18000}) {
        QTest::addRow("%d, inf", n) << n << inf;
        QTest::addRow("%d, -inf", n) << n << -inf;
        QTest::addRow("%d, nan", n) << n << nan;
    }
}

void TestChartLayout::nonFiniteSamples()
{
    QFETCH(int, n);
    QFETCH(float, bad);
    auto held = runWith(n, {245.3f});
    held->samples.values[0][101] = held->samples.values[0][102] = held->samples.values[0][100];
    auto s = runWith(n, {245.3f});
    s->samples.values[0][101] = s->samples.values[0][102] = bad;
    s->samples.values[0][n - 1] = bad;
    ChartInputs in;
    const ChartOptions o = ChartOptions::screen(*s, 1.f, 1.f);
    QCOMPARE(chartTopTemperature(*s, in, o), chartTopTemperature(*held, in, o));
    const ChartGeometry g = chartGeometry(*held, in, o);
    QCOMPARE(chartGeometry(*s, in, o).pxPerDegree, g.pxPerDegree);
    QCOMPARE(curvePoints(s->samples, s->deltaT, 0, g.pxPerDegree, o),
             curvePoints(held->samples, held->deltaT, 0, g.pxPerDegree, o));
}

QTEST_GUILESS_MAIN(TestChartLayout)
#include "tst_chartlayout.moc"
