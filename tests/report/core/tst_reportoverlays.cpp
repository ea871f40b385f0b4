// The report's temperature-difference curve and annotations on a recording
// drawing context: the values written back, the maximum inside a window
// bounded to the run, its label and marks, the annotation figures and
// backgrounds, and the two switches.

#include "report/core/Report.h"
#include "report/core/ReportOverlays.h"
#include "support/DcReading.h"
#include "viewer/core/RunState.h"

#include <QtTest>

#include <memory>

using namespace report;
using viewer::RunState;

namespace {

// Chart 330/1700, 2300 x 1350; 1150 samples give 2 units per sample, and
// 4.5 units per degree, 4 per second.
const ChartRect kChart{330, 1700, 2300, 1350};

// Stored channels 0..2 on inputs 1..3, all shown, at 180, 185 and 190 °C;
// the difference curve shown.
std::unique_ptr<RunState> makeRun()
{
    auto s = std::make_unique<RunState>();
    s->header.channelNum = QStringLiteral("6");
    s->header.channelCount = 3;
    s->header.tcLocation = QStringLiteral("a1110000000000000a");
    s->channels.show.fill(false);
    s->channels.show[0] = s->channels.show[1] = s->channels.show[2] = true;
    s->samples.count = 1150;
    for (int c = 0; c < 3; ++c)
        std::fill_n(s->samples.values[c].begin(), 1150, 180.f + 5.f * float(c));
    s->deltaT.deltaTFrom = 0;
    s->deltaT.deltaTTo = 1150;
    s->options.showDeltaT = true;
    return s;
}

// The chart's geometry in kChart: 2 units a sample, 4 a second, 4.5 a degree.
viewer::ChartGeometry chartOf(const RunState &s)
{
    viewer::ChartGeometry g;
    g.plotLeft = kChart.left;
    g.plotBottom = kChart.bottom;
    g.plotWidth = kChart.width;
    g.plotHeight = kChart.height;
    g.sampleCount = s.samples.count;
    g.pxPerSample = double(kChart.width) / s.samples.count;
    g.pxPerDegree = 4.5;
    g.pxPerSecond = 4.0;
    return g;
}

QList<DcOp> ofKind(const Dc &dc, DcOp::Kind kind)
{
    QList<DcOp> out;
    for (const DcOp &op : dc.ops())
        if (op.kind == kind)
            out.append(op);
    return out;
}

bool hasLine(const Dc &dc, QLine l, QRgb colour, Pen::Style style = Pen::Solid)
{
    for (const DcOp &op : ofKind(dc, DcOp::Line))
        if (op.line == l && op.pen.colour == colour && op.pen.style == style)
            return true;
    return false;
}

} // namespace

class TestReportOverlays : public QObject {
    Q_OBJECT

private slots:
    void differencePerSample_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("three shown") << "three";
        QTest::newRow("none shown") << "none";
        QTest::newRow("shifted") << "shift";
    }
    void differencePerSample()
    {
        QFETCH(QString, kind);
        auto s = makeRun();
        if (kind == QLatin1String("three")) {
            computeReportDeltaT(*s, s->deltaT);
            QCOMPARE(s->deltaT.curve[0], 10.f);
            QCOMPARE(s->deltaT.curve[1149], 10.f);
        } else if (kind == QLatin1String("none")) {
            s->channels.show.fill(false);
            computeReportDeltaT(*s, s->deltaT);
            QCOMPARE(s->deltaT.curve[500], -1500.f);
        } else {
            // Channel 2 shifted by 2: at i it gives its sample i - 2, and
            // near the start, where i - 2 lies before the run, nothing.
            s->samples.values[2][498] = 200.f;
            s->deltaT.timeShift[2] = 2;
            computeReportDeltaT(*s, s->deltaT);
            QCOMPARE(s->deltaT.curve[500], 20.f);
            QCOMPARE(s->deltaT.curve[498], 10.f);
            QCOMPARE(s->deltaT.curve[1], 5.f); // 185 - 180 without channel 2
        }
    }

    void maximumAndItsLabel_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("sample");
        QTest::newRow("right half") << 100 << 900 << 12.34f << 700;
        QTest::newRow("empty window") << 900 << 100 << 0.f << 0;
        // A window reaching past the run is cut to it: the stale values
        // beyond the run's end are never read.
        QTest::newRow("beyond the run") << -50 << 5000 << 12.34f << 700;
    }
    void maximumAndItsLabel()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(float, value);
        QFETCH(int, sample);
        auto s = makeRun();
        s->samples.values[2][700] = 192.34f;
        s->samples.values[2][800] = 192.34f; // the same again: the first one wins
        s->deltaT.curve[1200] = 999.f;
        s->deltaT.deltaTFrom = from;
        s->deltaT.deltaTTo = to;
        const DeltaTMaximum m = computeReportDeltaT(*s, s->deltaT);
        QCOMPARE(m.sample, sample);
        QVERIFY(qAbs(m.value - value) < 1e-3f);
        QVERIFY(m.from >= 0 && m.to <= 1150);

        Dc dc(nullptr, true);
        drawDeltaTCurve(dc, *s, chartOf(*s));
        QCOMPARE(float(chartOf(*s).pxPerSample), 2.f);
        const QList<DcOp> texts = ofKind(dc, DcOp::Text);
        QCOMPARE(texts.size(), 2);
        if (sample == 700) {
            QCOMPARE(texts[0].text, QStringLiteral("最大温差:  12.3°C"));
            QCOMPARE(texts[0].at, QPoint(1430, 1509)); // 300 left of the maximum in the run's second half
        } else {
            QCOMPARE(texts[0].text, QStringLiteral("最大温差:   0.0°C"));
            QCOMPARE(texts[0].at, QPoint(360, 1565));
        }
        QCOMPARE(texts[0].textColour, kRed);
        QCOMPARE(texts[0].font, overlayFont());
        QCOMPARE(texts[1].text, QStringLiteral("温差曲线"));
        QCOMPARE(texts[1].at, QPoint(360, 1605)); // 50 above the curve at sample maxShift + 5
        QCOMPARE(testsupport::nextText(dc).textColour, kBlack);
        // Dotted guides through the maximum.
        const int x = 330 + 2 * sample;
        QVERIFY(hasLine(dc, QLine(x, 1700, x, 350), kRed, Pen::Dot));
        const int y = int(1700 - 4.5f * value);
        QVERIFY(hasLine(dc, QLine(320, y, 2630, y), kRed, Pen::Dot));
    }

    void curveAndWindowMarks()
    {
        auto s = makeRun();
        s->deltaT.maxTimeShift = 3;
        s->deltaT.deltaTFrom = 100;
        s->deltaT.deltaTTo = 900;
        computeReportDeltaT(*s, s->deltaT); // the report's write-back, before it draws
        Dc dc(nullptr, true);
        drawDeltaTCurve(dc, *s, chartOf(*s));
        // The curve runs from sample S + 2 to N - S - 2, in red at 10 degrees.
        QVERIFY(hasLine(dc, QLine(340, 1655, 342, 1655), kRed));
        QVERIFY(hasLine(dc, QLine(2618, 1655, 2620, 1655), kRed));
        QVERIFY(!hasLine(dc, QLine(338, 1655, 340, 1655), kRed));
        QVERIFY(!hasLine(dc, QLine(2620, 1655, 2622, 1655), kRed));
        QVERIFY(hasLine(dc, QLine(530, 1700, 530, 350), kRed));
        QVERIFY(hasLine(dc, QLine(2130, 1700, 2130, 350), kRed));
        const QList<DcOp> marks = ofKind(dc, DcOp::Rectangle);
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks[0].rect, QRect(QPoint(523, 1690), QPoint(537, 1710)));
        QCOMPARE(marks[1].rect, QRect(QPoint(2123, 1690), QPoint(2137, 1710)));
        QCOMPARE(marks[0].brush, kRed);
    }

    void noSamples()
    {
        // A run without samples: no curve, the maximum 0 at sample 0 with its
        // label, guides and window marks on the axes.
        auto s = makeRun();
        s->samples.count = 0;
        Dc dc(nullptr, true);
        viewer::ChartGeometry g = chartOf(*s);
        g.pxPerSample = 0;
        drawDeltaTCurve(dc, *s, g);
        const QList<DcOp> texts = ofKind(dc, DcOp::Text);
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0].text, QStringLiteral("最大温差:   0.0°C"));
        QCOMPARE(texts[0].at, QPoint(360, 1565));
        QVERIFY(hasLine(dc, QLine(330, 1700, 330, 350), kRed, Pen::Dot));
        QCOMPARE(ofKind(dc, DcOp::Rectangle).size(), 2);
    }

    void annotations()
    {
        auto s = makeRun();
        s->annotations.entries[0] = {"3", "slope", "10", "150", "40", "200"};
        s->annotations.entries[1] = {"0", "note", "10", "150", "40", "200"};
        s->annotations.entries[2] = {"7", "odd", "0", "0", "0", "0"};
        Dc dc(nullptr, true);
        dc.SetTextColor(0xFF0000FF); // as a simulated zone table leaves it
        drawAnnotations(dc, *s, chartOf(*s));
        const DcOp *slope = testsupport::dcText(dc, QStringLiteral("slope"));
        QVERIFY(slope);
        QCOMPARE(slope->at, QPoint(506, 780));
        QCOMPARE(slope->background, qRgb(0, 235, 255));
        QCOMPARE(slope->textColour, QRgb(0xFF0000FF)); // not set here
        QCOMPARE(slope->font, overlayFont());
        QVERIFY(hasLine(dc, QLine(370, 1025, 490, 800), kBlack));
        QVERIFY(hasLine(dc, QLine(354, 1025, 386, 1025), kBlack)); // cross at the start
        QVERIFY(hasLine(dc, QLine(490, 784, 490, 816), kBlack));   // and at the end
        const DcOp *note = testsupport::dcText(dc, QStringLiteral("note"));
        QCOMPARE(note->at, QPoint(490, 800));
        QCOMPARE(note->background, qRgb(230, 230, 230));
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("odd"))->background, qRgb(230, 230, 230)); // keeps the previous
        // Slot 0 has two crosses; slot 1 one; every slot, empty ones too, a line and a cross.
        QCOMPARE(ofKind(dc, DcOp::Line).size(), 5 + 3 * 29);
    }

    void switches_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("draws");
        QTest::newRow("off") << false << false;
        QTest::newRow("on") << true << true;
    }
    void switches()
    {
        QFETCH(bool, option);
        QFETCH(bool, draws);
        auto s = makeRun();
        s->options.showDeltaT = s->options.showAnnotations = option;
        s->deltaT.curve[5] = 77.f;
        writeBackReportFigures(*s, s->results, s->deltaT);
        Dc curve(nullptr, true);
        drawDeltaTCurve(curve, *s, chartOf(*s));
        QCOMPARE(!curve.ops().isEmpty(), draws);
        QCOMPARE(s->deltaT.curve[5], draws ? 10.f : 77.f);
        Dc notes(nullptr, true);
        drawAnnotations(notes, *s, chartOf(*s));
        QCOMPARE(!notes.ops().isEmpty(), draws);
    }
};

QTEST_GUILESS_MAIN(TestReportOverlays)
#include "tst_reportoverlays.moc"
