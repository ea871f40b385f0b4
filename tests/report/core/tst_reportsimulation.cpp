// The simulated chart of the report on a recording drawing context: the
// scale over the simulated set-points and samples, the blue set-point lines
// drawn after the recipe's red ones, the blue zone table and the colour it
// leaves, and the simulated curves.

#include "report/core/Report.h"
#include "report/core/ReportOverlays.h"
#include "report/core/ReportSimulation.h"
#include "support/DcReading.h"
#include "viewer/core/RunState.h"

#include <QtTest>

#include <memory>

using namespace report;
using viewer::RunState;

namespace {

// The model of `s` with its chart in `rect`, as a page routine draws it.
ReportModel modelIn(const RunState &s, const ChartRect &rect)
{
    ReportModel m = reportModel(s, {}, {});
    m.chart = rect;
    m.geometry = reportGeometry(s, rect);
    return m;
}

// The landscape test-results chart with zones shown.
const ChartRect kChart{330, 1500, 2300, 1150};

// Inputs 1 and 2 shown, input 3 recorded but hidden; 100 samples of 1 s,
// an oven of five zones 10 cm long behind a 10 cm lead-in at 60 cm/min:
// zone boundaries every 230 units from x 560.
std::unique_ptr<RunState> makeRun()
{
    auto s = std::make_unique<RunState>();
    s->header.channelNum = QStringLiteral("6");
    s->header.channelCount = 3;
    s->header.tcLocation = QStringLiteral("a1110000000000000a");
    s->channels.show.fill(false);
    s->channels.show[0] = s->channels.show[1] = true;
    s->channels.channelColour[0] = qRgb(255, 0, 255);
    s->channels.channelColour[1] = qRgb(0, 128, 0);
    s->samples.count = 100;
    s->header.samplePeriodMs = QStringLiteral("1000");
    s->samples.periodSec = 1.f;
    s->context.beltSpeed = QStringLiteral("60");
    for (int c = 0; c < 3; ++c) {
        std::fill_n(s->samples.values[c].begin(), 100, 100.f);
        std::fill_n(s->simulation.simSamples[c].begin(), 100, 240);
    }
    s->simulation.simSamples[1][50] = 249;
    s->simulation.simSamples[1][99] = 400; // the last sample is not looked at
    s->simulation.simSamples[2][10] = 500; // nor a hidden channel
    s->context.zoneCount = 7;
    s->options.showZones = true;
    s->options.showLimits = false;
    s->window.targetPeakTemp = QStringLiteral("260");
    for (int k = 0; k < 7; ++k) {
        const bool zone = k >= 1 && k <= 5;
        s->context.topHeater[k] = zone ? QStringLiteral("2%1").arg(k * 10) : QStringLiteral("50");
        s->context.bottomHeater[k] = zone ? QStringLiteral("1%1").arg(k * 10) : QStringLiteral("50");
        s->simulation.simSetPoint[k] = zone ? QStringLiteral("320") : QStringLiteral("50");
        s->simulation.simSetPointOld[k] = s->context.topHeater[k];
        s->context.runZoneLength[k] = QStringLiteral("10");
    }
    s->simulation.simSetPoint[3] = s->context.topHeater[3]; // unchanged by the simulation
    return s;
}

// The simulated chart's geometry in kChart.
viewer::ChartGeometry simChart(const RunState &s)
{
    viewer::ChartInputs in = reportChartInputs(s.options);
    in.axisTop = simAxisTop(s);
    return viewer::chartGeometry(s, in, reportChartOptions(kChart, s.header));
}

QList<DcOp> linesIn(const Dc &dc, QRgb colour)
{
    QList<DcOp> out;
    for (const DcOp &op : dc.ops())
        if (op.kind == DcOp::Line && op.pen.colour == colour)
            out.append(op);
    return out;
}

} // namespace

class TestReportSimulation : public QObject {
    Q_OBJECT

private slots:
    void scale_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<bool>("zones");
        QTest::addColumn<bool>("limits");
        QTest::addColumn<int>("top");
        QTest::newRow("set-points raised") << "6" << true << false << 350;
        QTest::newRow("zones off: the samples") << "6" << false << false << 250;
        QTest::newRow("target peak") << "6" << false << true << 300;
        QTest::newRow("portrait") << "8" << true << false << 350;
    }
    void scale()
    {
        QFETCH(QString, capacity);
        QFETCH(bool, zones);
        QFETCH(bool, limits);
        QFETCH(int, top);
        auto s = makeRun();
        s->header.channelNum = capacity;
        s->options.showZones = zones ? true : false;
        s->options.showLimits = limits ? true : false;
        Dc dc(nullptr, true);
        const viewer::ChartGeometry g = simChart(*s);
        drawSimTemperatureAxis(dc, *s, g);
        QCOMPARE(float(g.pxPerDegree), 1150.f / float(top));
        // Labels 0 .. top, always in the column at x 240.
        const DcOp *label = testsupport::dcText(dc, QString::number(top));
        QVERIFY(label);
        QCOMPARE(label->at.x(), 240);
        QVERIFY2(qAbs(label->at.y() - 345) <= 1, qPrintable(QString::number(label->at.y()))); // float bands
        QCOMPARE(label->font, chartLabelFont());
        QVERIFY(!testsupport::dcText(dc, QString::number(top + 50)));
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("0"))->at, QPoint(240, 1495));
    }

    void blueSetPointsOverRed()
    {
        auto s = makeRun();
        s->options.reportMode = viewer::ReportMode::Cursors;
        s->cursors.cursorSample = {10, 20, 40, 50};
        Dc dc(nullptr, true);
        const viewer::ChartGeometry g = simChart(*s);
        drawSimTemperatureAxis(dc, *s, g);
        drawTimeGridPass(dc, *s, g, false); // the measured time grid
        drawSimTimeGrid(dc, *s, g);
        QCOMPARE(float(g.pxPerSecond), 23.f);

        const float ppd = float(g.pxPerDegree);
        const QList<DcOp> blue = linesIn(dc, kBlue);
        QList<QLine> setPoints;
        for (const DcOp &op : blue)
            if (op.pen.width == 0)
                setPoints << op.line;
        QCOMPARE(setPoints.size(), 5);
        for (int k = 1; k <= 5; ++k) {
            const int y = int(1500 - ppd * (k == 3 ? 230 : 320));
            QCOMPARE(setPoints[k - 1], QLine(330 + 230 * k, y, 560 + 230 * k, y));
        }
        // Every blue set-point line comes after the red ones; the zone the
        // simulation left alone has both, the blue one on top.
        int lastRed = -1, firstBlue = -1;
        for (int i = 0; i < dc.ops().size(); ++i) {
            const DcOp &op = dc.ops()[i];
            if (op.kind != DcOp::Line || op.pen.width != 0)
                continue;
            if (op.pen.colour == kRed)
                lastRed = i;
            if (op.pen.colour == kBlue && firstBlue < 0)
                firstBlue = i;
        }
        QVERIFY(lastRed >= 0 && firstBlue > lastRed);
        const int y3 = int(1500 - ppd * 230);
        bool redThree = false;
        for (const DcOp &op : linesIn(dc, kRed))
            redThree |= op.line == QLine(1020, y3, 1250, y3);
        QVERIFY(redThree);

        // The repeated pass draws the cursors on top again: red at sample 50.
        int redCursors = 0;
        for (const DcOp &op : linesIn(dc, kRed))
            redCursors += op.pen.width == 8 && op.line == QLine(1485, 1500, 1485, 350);
        QCOMPARE(redCursors, 2);
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("Z5"))->at, QPoint(1480 + 12, 1450));
        QVERIFY(!testsupport::dcText(dc, QStringLiteral("Z6"))); // the lead-out has no name
    }

    void timeLabelsOnWhite()
    {
        // The cursor spans of the measured time grid leave their background
        // selected; the simulated pass still writes its time labels on white.
        auto s = makeRun();
        s->simulation.shown = true;
        s->options.reportMode = viewer::ReportMode::Cursors;
        s->cursors.spanRedBlue = QStringLiteral("0:0:10");
        const ReportModel model = modelIn(*s, kChart);
        Dc dc(nullptr, true);
        DrawSimTemperatureAxis(dc, model);
        DrawTimeGrid(dc, model);
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("0:0:10"))->background, qRgb(255, 255, 212));
        DrawSimTimeGrid(dc, model);
        const DcOp *label = testsupport::dcText(dc, QStringLiteral("0:0:30"));
        QVERIFY(label);
        QCOMPARE(label->background, kWhite);
        QCOMPARE(label->font, chartLabelFont());
    }

    void zoneTable()
    {
        auto s = makeRun();
        Dc dc(nullptr, true);
        drawSimZoneTable(dc, *s);
        QCOMPARE(testsupport::dcTexts(dc).size(), 1 + 5 * 3);
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("温区设定"))->at, QPoint(510, 1580));
        for (int k = 1; k <= 5; ++k) {
            const DcOp *name = testsupport::dcText(dc, QStringLiteral("Z%1").arg(k));
            QVERIFY(name);
            QCOMPARE(name->at, QPoint(510 + 160 * (k - 1), 1640));
            QCOMPARE(name->textColour, kBlue);
            QCOMPARE(name->background, kWhite);
            QCOMPARE(name->font, simZoneTableFont());
        }
        QCOMPARE(testsupport::dcTexts(dc)[2].text, QStringLiteral("320")); // Z1's simulated top set-point
        QCOMPARE(testsupport::dcTexts(dc)[2].at, QPoint(500, 1700));
        QCOMPARE(testsupport::dcTexts(dc)[3].text, QStringLiteral("110")); // and its recipe bottom set-point
        QCOMPARE(testsupport::dcTexts(dc)[3].at, QPoint(500, 1750));

        // Zones off: no table, but the text colour stays blue, and reaches
        // the annotations when the difference curve is off.
        s->options.showZones = false;
        Dc off(nullptr, true);
        drawSimZoneTable(off, *s);
        QVERIFY(testsupport::dcTexts(off).isEmpty());
        s->annotations.entries[0] = {"0", "note", "1", "1", "2", "2"};
        drawAnnotations(off, *s, simChart(*s));
        QCOMPARE(testsupport::dcText(off, QStringLiteral("note"))->textColour, kBlue);

        // The cursor report lists the zones in its own table.
        s->options.showZones = true;
        s->options.reportMode = viewer::ReportMode::Cursors;
        Dc cursor(nullptr, true);
        drawSimZoneTable(cursor, *s);
        QVERIFY(testsupport::dcTexts(cursor).isEmpty());
        QCOMPARE(testsupport::nextText(cursor).textColour, kBlue);
    }

    void curves()
    {
        auto s = makeRun();
        s->deltaT.maxTimeShift = 1;
        s->deltaT.timeShift[1] = 1;
        Dc dc(nullptr, true);
        const viewer::ChartGeometry g = simChart(*s);
        drawSimTemperatureAxis(dc, *s, g);
        drawSimCurves(dc, *s, g);
        const float ppd = float(g.pxPerDegree);
        QCOMPARE(float(g.pxPerSample), 23.f);
        const QList<DcOp> magenta = linesIn(dc, qRgb(255, 0, 255));
        const QList<DcOp> green = linesIn(dc, qRgb(0, 128, 0));
        // Samples S + 2 .. N - S - 2 of each shown channel, the hidden one none.
        QCOMPARE(magenta.size(), 100 - 3 - 3);
        QCOMPARE(green.size(), magenta.size());
        QCOMPARE(magenta.first().pen.width, 1);
        const int y = int(1500 - ppd * 240); // the simulated values, not the measured 100
        QCOMPARE(magenta.first().line, QLine(330 + 3 * 23, y, 330 + 4 * 23, y));
        QCOMPARE(green.first().line, QLine(330 + 4 * 23, y, 330 + 5 * 23, y)); // shifted one sample right
    }
};

QTEST_GUILESS_MAIN(TestReportSimulation)
#include "tst_reportsimulation.moc"
