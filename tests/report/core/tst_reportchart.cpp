// The report's chart: the viewer's chart drawer with the report's options
// (scale bands and labels, time labels, zones from the stored lengths,
// curves), and the report's own borders, axes and cursor lines.

#include "report/core/Report.h"
#include "report/core/ReportSurface.h"
#include "support/DcReading.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/RunState.h"

#include <QtTest>

#include <memory>

using namespace report;
using viewer::RunState;

namespace {

// The model of `s` with its chart in `rect`, as a page routine draws it.
ReportModel modelIn(const RunState &s, const ChartRect &rect)
{
    // An empty report model gets the test's chart rectangle, and its geometry is rebuilt from that
    // rectangle, so the scales follow the rectangle passed in rather than whatever the model held
    // before.
    ReportModel m = reportModel(s, {}, {});
    m.chart = rect;
    m.geometry = reportGeometry(s, rect);
    return m;
}

// Left 330 and bottom 1700, 2300 wide and 1350 high, so the plot's right edge is 2630 and its top
// 350; with 1150 samples this gives 2 units a sample.
constexpr ChartRect kRect{330, 1700, 2300, 1350};

// One shown channel on input 1, N samples of 100 degrees, period 500 ms.
std::unique_ptr<RunState> makeRun(int samples = 1150)
{
    // All other channels are hidden, so only channel 0's constant 100 degrees sets the scale
    // unless a test writes other samples.
    auto s = std::make_unique<RunState>();
    s->header.channelNum = QStringLiteral("6");
    s->header.validChannel = QStringLiteral("1");
    s->header.channelCount = 1;
    s->header.tcLocation = QStringLiteral("a1000000000000000a");
    s->channels.show.fill(false);
    s->channels.show[0] = true;
    s->samples.count = samples;
    for (int i = 0; i < samples; ++i)
        s->samples.values[0][i] = 100.f;
    // The period is stored twice, as the header's millisecond text and as seconds; the two must
    // agree (500 ms and 0.5 s).
    s->header.samplePeriodMs = QStringLiteral("500");
    s->samples.periodSec = 0.5f;
    s->context.beltSpeed = QStringLiteral("120");
    s->options.showZones = s->options.showLimits = false;
    return s;
}

// Gathers the anchor points of chart texts so a whole set of label positions can be compared in
// one step.
QList<QPoint> points(const QList<viewer::ChartText> &texts)
{
    QList<QPoint> out;
    for (const auto &t : texts)
        out << t.at;
    return out;
}

QStringList strings(const QList<viewer::ChartText> &texts)
{
    QStringList out;
    for (const auto &t : texts)
        out << t.text;
    return out;
}

} // namespace

class TestReportChart : public QObject {
    Q_OBJECT

private slots:
    void temperatureBands()
    {
        auto s = makeRun();
        // A peak of 249.6 degrees needs a scale up to 250: five steps of 50.
        s->samples.values[0][500] = 249.6f;
        s->samples.values[0][1149] = 400.f; // the last sample is never looked at
        viewer::ChartOptions o = reportChartOptions(kRect, s->header);
        viewer::AxisLayout a = viewer::temperatureAxisLayout(
            s->window, viewer::chartGeometry(*s, reportChartInputs(s->options), o), reportChartInputs(s->options), o);
        QCOMPARE(a.steps, 5);
        // The 1350 high chart over 250 degrees gives 1350 / 250 = 5.4 units a degree.
        QCOMPARE(a.pxPerDegree, 5.4f);
        QCOMPARE(strings(a.labels), (QStringList{"0", "50", "100", "150", "200", "250"}));
        // Each 50-degree step is 50 * 5.4 = 270 units; the lowest label sits 5 above the bottom
        // (1695), and each label above it is 270 higher.
        QCOMPARE(points(a.labels),
                 (QList<QPoint>{{240, 1695}, {240, 1425}, {240, 1155}, {240, 885}, {240, 615}, {240, 345}}));
        QCOMPARE(a.labels[0].background, kWhite);
        // The grid line starts at 320, 10 left of the chart's left edge, and runs to the right
        // edge at 2630.
        QCOMPARE(a.grid.first(), QLine(320, 1700, 2630, 1700));
        QCOMPARE(a.grid.size(), 5);

        // Portrait capacities put the labels at 210.
        s->header.channelNum = QStringLiteral("8");
        o = reportChartOptions(kRect, s->header);
        QCOMPARE(viewer::temperatureAxisLayout(s->window, viewer::chartGeometry(*s, reportChartInputs(s->options), o),
                                               reportChartInputs(s->options), o)
                     .labels[0]
                     .at.x(),
                 210);

        // The target peak raises the scale when the limits are shown.
        s->options.showLimits = true;
        s->window.targetPeakTemp = QStringLiteral("260");
        s->window.soakEndT = QStringLiteral("150");
        a = viewer::temperatureAxisLayout(s->window, viewer::chartGeometry(*s, reportChartInputs(s->options), o),
                                          reportChartInputs(s->options), o);
        // A 260 peak needs a scale up to 300: six steps of 50, and 1350 / 300 = 4.5 units a
        // degree.
        QCOMPARE(a.steps, 6);
        QCOMPARE(a.pxPerDegree, 4.5f);
        // The soak-end line at 150 degrees lies at 1700 - 150 * 4.5 = 1025; its label is placed 15
        // above, at 1010.
        QCOMPARE(a.currentLines.first(), QLine(330, 1025, 2630, 1025));
        QCOMPARE(a.currentLabels.first().text, QStringLiteral(" 均温结束 (150)"));
        QCOMPARE(a.currentLabels.first().at, QPoint(330, 1010));
        QVERIFY(a.loadedLines.isEmpty());

        // And so does a zone set-point when the zones are shown.
        s->options.showZones = true;
        s->context.zoneCount = 3;
        s->context.topHeater[1] = QStringLiteral("320");
        // A 320 set-point needs a scale up to 350: seven steps of 50.
        QCOMPARE(viewer::temperatureAxisLayout(s->window, viewer::chartGeometry(*s, reportChartInputs(s->options), o),
                                               reportChartInputs(s->options), o)
                     .steps,
                 7);
    }

    void timeLabels_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QPoint>("lastAt");
        // 1150 samples at 0.5 s make 575 s; at 30 s a label the last is 570 s (0:9:30), at 330 +
        // 570 * 4 = 2610, and the label sits 40 to its left.
        QTest::newRow("575 s") << 1150 << 19 << "0:0:30"
                               << "0:9:30" << QPoint(2570, 1710);
        QTest::newRow("600 s") << 1200 << 20 << "0:0:30"
                               << "0:10:0" << QPoint(-1, -1);
        QTest::newRow("720 s") << 1440 << 24 << "0:0:30"
                               << "0:12:0" << QPoint(-1, -1);
        // 2000 samples make 1000 s; the labels come every 83 s, the twelfth at 996 s (0:16:36).
        QTest::newRow("1000 s") << 2000 << 12 << "0:1:23"
                                << "0:16:36" << QPoint(2550, 1710);
    }
    void timeLabels()
    {
        QFETCH(int, samples);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QPoint, lastAt);
        auto s = makeRun(samples);
        const viewer::ChartOptions o = reportChartOptions(kRect, s->header);
        const viewer::AxisLayout a = viewer::temperatureAxisLayout(
            s->window, viewer::chartGeometry(*s, reportChartInputs(s->options), o), reportChartInputs(s->options), o);
        const viewer::TimeLayout t = viewer::timeGridLayout(s->context, s->simulation,
                                                            viewer::chartGeometry(*s, reportChartInputs(s->options), o),
                                                            reportChartInputs(s->options), o);
        QCOMPARE(t.labels.size(), count);
        QCOMPARE(t.grid.size(), count);
        QCOMPARE(t.labels.first().text, first);
        QCOMPARE(t.labels.last().text, last);
        // A point of (-1, -1) in the data means the last label's position is not checked for that
        // row.
        if (lastAt.x() >= 0)
            QCOMPARE(t.labels.last().at, lastAt);
        if (samples == 1150) {
            // The third label, at 90 s, is at 330 + 90 * 4 - 40 = 650.
            QCOMPARE(t.labels[2].at, QPoint(650, 1710));
            QCOMPARE(t.labels[0].background, kWhite);
        }
        if (samples == 2000)
            QCOMPARE(t.labels.first().at, QPoint(450, 1710));
    }

    void zonesFromTheStoredLengths()
    {
        auto s = makeRun();
        s->options.showZones = true;
        s->context.zoneCount = 4;
        s->context.runZoneLength[1] = QStringLiteral("40");
        s->context.runZoneLength[2] = QStringLiteral("100");
        s->context.runZoneLength[3] = QStringLiteral("60");
        s->context.topHeater = {QStringLiteral("50"), QStringLiteral("200"), QStringLiteral("250"),
                                QStringLiteral("50")};
        const viewer::ChartOptions o = reportChartOptions(kRect, s->header);
        const viewer::AxisLayout a = viewer::temperatureAxisLayout(
            s->window, viewer::chartGeometry(*s, reportChartInputs(s->options), o), reportChartInputs(s->options), o);
        const viewer::TimeLayout t = viewer::timeGridLayout(s->context, s->simulation,
                                                            viewer::chartGeometry(*s, reportChartInputs(s->options), o),
                                                            reportChartInputs(s->options), o);
        // 575 s spread over 2300 units gives 4 units a second.
        QCOMPARE(t.pxPerSecond, 4.f);
        QList<int> xs;
        for (const QLine &l : t.boundaries) {
            xs << l.x1();
            QCOMPARE(l.y1(), 350);
            QCOMPARE(l.y2(), 1700);
        }
        // Each stored length gives 2 units here, so 40, 100 and 60 add steps of 80, 200 and 120 to
        // 330.
        QCOMPARE(xs, (QList<int>{330, 410, 610, 730}));
        QCOMPARE(strings(t.names), (QStringList{"Z1", "Z2"}));
        // Each zone's name is printed 12 right of the boundary where it starts, and 50 above the
        // chart's bottom.
        QCOMPARE(points(t.names), (QList<QPoint>{{422, 1650}, {622, 1650}}));
        // The set-point heights use the axis scale computed above, so they stay correct if the
        // scale changes.
        const int y1 = int(1700 - 200 * a.pxPerDegree), y2 = int(1700 - 250 * a.pxPerDegree);
        QCOMPARE(t.setPoints, (QList<QLine>{{410, y1, 610, y1}, {610, y2, 730, y2}}));
        QVERIFY(!t.entryLine);

        // A zone that starts at the right edge or beyond gets nothing.
        s->context.runZoneLength[3] = QStringLiteral("10000");
        const viewer::TimeLayout cut = viewer::timeGridLayout(
            s->context, s->simulation, viewer::chartGeometry(*s, reportChartInputs(s->options), o),
            reportChartInputs(s->options), o);
        // The zone starting past the right edge loses its boundary line, and the set-point before
        // it is cut off at the right edge, 2630.
        QCOMPARE(cut.boundaries.size(), 3);
        QCOMPARE(cut.setPoints.last(), QLine(610, y2, 2630, y2));

        // A zone of no length has no room for its name, nor a set-point line:
        // on paper as on the screen, no name printed over the next one's.
        s->context.runZoneLength[3] = QString();
        const viewer::TimeLayout none = viewer::timeGridLayout(
            s->context, s->simulation, viewer::chartGeometry(*s, reportChartInputs(s->options), o),
            reportChartInputs(s->options), o);
        QCOMPARE(strings(none.names), (QStringList{"Z1"}));
        QCOMPARE(none.setPoints, (QList<QLine>{{410, y1, 610, y1}}));

        // Drawing the grid leaves the stored lengths as they were.
        const ReportModel model = modelIn(*s, kRect);
        // The Dc records every drawing call it receives; the test reads those calls back through
        // dc.ops().
        Dc dc(nullptr, true);
        DrawTemperatureAxis(dc, model);
        DrawTimeGrid(dc, model);
        QCOMPARE(s->context.runZoneLength[1], QStringLiteral("40"));
        QCOMPARE(s->samples.periodSec, 0.5f);
        // The scales are the report's own geometry.
        QCOMPARE(model.geometry.pxPerSample, 2.0);
        QCOMPARE(model.geometry.pxPerSecond, 4.0);
    }

    void bordersAxesAndCursors()
    {
        auto s = makeRun();
        s->cursors.cursorSample = {400, 350, 300, 100}; // black, green, blue, red
        s->cursors.spanRedBlue = QStringLiteral("0:1:40");
        // Mode 0 draws only the borders and axes; mode 1 also draws the cursor lines and their
        // discs.
        for (int mode : {0, 1}) {
            s->options.reportMode = viewer::ReportMode(mode);
            const ReportModel model = modelIn(*s, {330, 1500, 2300, 1150});
            Dc dc(nullptr, true);
            DrawTemperatureAxis(dc, model);
            DrawTimeGrid(dc, model);
            QList<DcOp> lines, discs;
            for (const DcOp &op : dc.ops()) {
                if (op.kind == DcOp::Line)
                    lines << op;
                else if (op.kind == DcOp::Ellipse)
                    discs << op;
            }
            // This chart is 1150 high above a bottom of 1500, so its top is again 350.
            QCOMPARE(lines[0].line, QLine(330, 350, 2630, 350)); // top and right borders, thin
            QCOMPARE(lines[1].line, QLine(2630, 1500, 2630, 350));
            QCOMPARE(lines[1].pen, Pen{});
            QCOMPARE(lines[2].line, QLine(330, 1500, 2630, 1500)); // the axes, 8 wide
            QCOMPARE(lines[3].line, QLine(330, 1500, 330, 350));
            QCOMPARE(lines[3].pen.width, 8);
            if (mode == 0) {
                QVERIFY(discs.isEmpty());
                QCOMPARE(lines.size(), 4);
                continue;
            }
            QCOMPARE(discs.size(), 4);
            // The red cursor is drawn first, even though it is listed last in cursorSample.
            QCOMPARE(lines[4].line, QLine(535, 1500, 535, 350)); // red first
            QCOMPARE(lines[4].pen, (Pen{Pen::Solid, 8, qRgb(255, 0, 0)}));
            // The disc is 36 wide and centred on the red cursor's x of 535.
            QCOMPARE(discs[0].rect, QRect(QPoint(517, 342), QPoint(553, 378)));
            QCOMPARE(discs[0].brush, qRgb(255, 0, 0));
            const DcOp *span = testsupport::dcText(dc, QStringLiteral("0:1:40"));
            QVERIFY(span);
            QCOMPARE(span->at.x(), 700);
            QCOMPARE(span->background, qRgb(255, 255, 212));
        }
    }

    void surfaceCallsAreDcCalls()
    {
        // What the drawer selects and draws on the report's context: a Dc
        // call each, the selections kept after the step (the next routine
        // draws with them), a fill that gives back the pen and brush.
        Dc dc(nullptr, true);
        // The surface passes each drawing call straight to the Dc; the set calls change only what
        // is selected and record nothing.
        DcSurface s(dc);
        {
            const viewer::SurfaceStep step(s);
            // The third field of this pen asks for a dotted line, as the recorded pen below shows.
            s.setPen({kRed, 0, true});
            s.setFont({QStringLiteral("新宋体"), 36, 24, 0});
            s.setTextColour(kBlack);
            s.setTextBackground(kYellow);
            s.polyline(QPolygon({QPoint(0, 0), QPoint(10, 5), QPoint(20, 0)}));
            s.setTextBackground(std::nullopt); // on what is there; the colour stays selected
            s.text(QPoint(3, 4), QStringLiteral("t"));
            s.setBrush(kBlack);
            s.fill(QRect(10, 20, 30, 40), kWhite);
        }
        const QList<DcOp> &ops = dc.ops();
        // Only the two segments of the polyline, the text and the fill are recorded, so the
        // setters add no operations.
        QCOMPARE(ops.size(), 4);
        QCOMPARE(ops[0].line, QLine(0, 0, 10, 5));
        QCOMPARE(ops[1].line, QLine(10, 5, 20, 0));
        QCOMPARE(ops[1].pen, (Pen{Pen::Dot, 0, kRed}));
        QCOMPARE(ops[2].at, QPoint(3, 4));
        QCOMPARE(ops[2].font, (ReportFont{QStringLiteral("新宋体"), 36, 24, 0, 0}));
        QCOMPARE(ops[2].background, kYellow);
        QCOMPARE(ops[3].kind, DcOp::Rectangle);
        // The fill records its exclusive corner (40, 60), whereas QRect(10, 20, 30, 40) has
        // bottomRight() at (39, 59).
        QCOMPARE(ops[3].rect, QRect(QPoint(10, 20), QPoint(40, 60)));
        QCOMPARE(ops[3].brush, kWhite);
        // After the step the pen and brush stay selected, since the next routine draws with them;
        // the fill's white brush has been put back to black.
        QCOMPARE(dc.pen(), (Pen{Pen::Dot, 0, kRed}));
        QCOMPARE(dc.brush(), kBlack);
        QCOMPARE(testsupport::nextText(dc).background, kYellow);
    }

    void noTextBackground_isTransparentWhateverRanBefore()
    {
        // A step's "none" draws its texts on what is there, though the step
        // before left an opaque box selected; the Dc is handed back opaque.
        Dc dc(nullptr, true);
        DcSurface s(dc);
        // The first pass leaves an opaque yellow box selected, and the second pass asks for no
        // background at all.
        for (const std::optional<QRgb> background : {std::optional<QRgb>(kYellow), std::optional<QRgb>()}) {
            const viewer::SurfaceStep step(s);
            s.setTextBackground(background);
            s.text(QPoint(0, 0), QStringLiteral("t"));
        }
        const QList<DcOp> texts = testsupport::dcTexts(dc);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].transparent, false);
        QCOMPARE(texts[0].background, kYellow);
        QCOMPARE(texts[1].transparent, true);
        QVERIFY(!testsupport::nextText(dc).transparent);
    }

    void curvesLeaveOutTheShiftedEnds()
    {
        auto s = makeRun();
        // With a maximum shift of 3 and this channel shifted by 3, the curve starts at sample 3 +
        // 2 + 3 = 8, at x 330 + 8 * 2 = 346.
        s->deltaT.maxTimeShift = 3;
        s->deltaT.timeShift[0] = 3;
        const viewer::ChartOptions o = reportChartOptions(kRect, s->header);
        const viewer::ChartGeometry g = viewer::chartGeometry(*s, reportChartInputs(s->options), o);
        const QPolygon p = viewer::curvePoints(s->samples, s->deltaT, 0, g.pxPerDegree, o);
        QVERIFY(!p.isEmpty());
        QCOMPARE(p.first(), QPoint(346, int(1700 - 100 * g.pxPerDegree)));
        // The curve ends at sample 1150 - 3 - 2 + 3 = 1148, at x 2626.
        QCOMPARE(p.last().x(), 330 + (1150 - 3 - 2 + 3) * 2);

        // A hidden channel draws nothing.
        s->channels.show[0] = false;
        // With no channel shown, the axis falls back to a single step.
        QCOMPARE(viewer::temperatureAxisLayout(s->window, viewer::chartGeometry(*s, reportChartInputs(s->options), o),
                                               reportChartInputs(s->options), o)
                     .steps,
                 1);
    }
};

QTEST_GUILESS_MAIN(TestReportChart)
#include "tst_reportchart.moc"
