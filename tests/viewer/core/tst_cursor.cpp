// Read-out, zoom and cursor-table figures on the normal chart (left 30,
// bottom 500, width 1200, height 470, page scale 1) of a 40-sample run at
// 1 s: 30 units per sample, 470 / 300 units per degree.
#include "viewer/core/Cursor.h"

#include <QtTest>

Q_DECLARE_METATYPE(viewer::PlotRect)

using namespace viewer;

namespace {

ChartScales chart(float pxPerSample = 30.f, float period = 1.f)
{
    ChartScales sc;
    sc.pxPerSample = pxPerSample;
    sc.pxPerDegree = 470.f / 300.f;
    sc.samplePeriod = period;
    return sc;
}

} // namespace

class TestCursor : public QObject {
    Q_OBJECT
private slots:
    void readout_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<float>("pxPerSample");
        QTest::addColumn<float>("period");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("expected"); // empty: no read-out
        // 300 units = 10 samples = 10 s (+ 0.05, truncated); (500 - 200) / 1.5666667 = 191.49.
        QTest::newRow("inside") << QPoint(330, 200) << 30.f << 1.f << false << "00;00;10-191`C";
        // Up to 3600 s the hours stay "00" and the minutes run to 60.
        QTest::newRow("3600 s") << QPoint(330, 200) << 1.f << 12.f << false << "00;60;00-191`C";
        QTest::newRow("3601 s") << QPoint(307, 200) << 1.f << 13.f << false << "01;00;01-191`C";
        QTest::newRow("over the axis") << QPoint(25, 200) << 30.f << 1.f << false << "";
        QTest::newRow("below the normal band") << QPoint(330, 500) << 30.f << 1.f << false << "";
        QTest::newRow("inside the enlarged band") << QPoint(330, 500) << 30.f << 1.f << true << "00;00;10-0`C";
        QTest::newRow("no scales before a run") << QPoint(330, 200) << 0.f << 0.f << false << "";
        // A run without a time axis: the time blank, the temperature in its place.
        QTest::newRow("no time axis") << QPoint(330, 200) << 30.f << 0.f << false << "  ;  ;  -191`C";
    }

    void readout()
    {
        QFETCH(QPoint, at);
        QFETCH(float, pxPerSample);
        QFETCH(float, period);
        QFETCH(bool, open);
        QFETCH(QString, expected);
        ChartScales sc = chart(pxPerSample, period);
        sc.open = open;
        QCOMPARE(readoutText(at, sc).value_or(QString()), expected);
    }

    void zoom_data()
    {
        QTest::addColumn<QPoint>("down");
        QTest::addColumn<QPoint>("up");
        QTest::addColumn<bool>("zooms");
        QTest::addColumn<PlotRect>("expected");
        // 1200 / 300 = 4 across, 470 / 200 = 2 down; the selection's left edge (330)
        // lands on 30 and its lower edge (300) on 500.
        QTest::newRow("inside") << QPoint(330, 100) << QPoint(630, 300) << true << PlotRect{-1170, 900, 4800, 940};
        QTest::newRow("dragged backwards")
            << QPoint(630, 300) << QPoint(330, 100) << true << PlotRect{-1170, 900, 4800, 940};
        // Taller than the plot (580 px > 470): the factor stays 1 instead of 0, which
        // would leave a plot of no height. The plot is only shifted.
        QTest::newRow("larger than the plot")
            << QPoint(20, 20) << QPoint(700, 600) << true << PlotRect{40, 400, 1200, 470};
        QTest::newRow("under 10 px") << QPoint(330, 100) << QPoint(339, 300) << false << PlotRect{};
    }

    void zoom()
    {
        QFETCH(QPoint, down);
        QFETCH(QPoint, up);
        QFETCH(bool, zooms);
        QFETCH(PlotRect, expected);
        const std::optional<PlotRect> z = zoomIn(PlotRect{}, down, up, 1.f, 1.f);
        QCOMPARE(z.has_value(), zooms);
        if (z)
            QCOMPARE(*z, expected);
    }

    void cursorTable()
    {
        // Channel 0 = 2i; channel 1 = 100 + i, drawn 3 samples later (shift 3).
        // Handles at 30, 42, 60, 330: samples black 0, green 0 (12 units < one
        // sample), blue 1, red 10. Temperatures are read 2 samples on, less the shift,
        // kept inside the run (channel 1 at black: sample -1 -> 0).
        std::vector<float> c0, c1;
        for (int i = 0; i < 40; ++i) {
            c0.push_back(2.f * i);
            c1.push_back(100.f + i);
        }
        RunSamples run;
        run.channels = {c0, c1};
        run.shown = {true, true};
        run.sampleCount = 40;
        run.samplePeriod = 1.f;
        const std::vector<int> shift{0, 3};
        const CursorReadout r = cursorReadout(run, shift, {30, 42, 60, 330}, chart(), 1.f, "2023-01-10 23:59:55");
        QCOMPARE(r.sample, (std::array<int, 4>{0, 0, 1, 10}));
        QCOMPARE(r.tempBlack, (std::vector<QString>{"  4.0", "100.0"}));
        QCOMPARE(r.tempGreen, (std::vector<QString>{"  4.0", "100.0"}));
        QCOMPARE(r.tempBlue, (std::vector<QString>{"  6.0", "100.0"}));
        QCOMPARE(r.tempRed, (std::vector<QString>{" 24.0", "109.0"}));
        QCOMPARE(r.deltaRB, (std::vector<QString>{" 18.0", "  9.0"}));
        QCOMPARE(r.rateRB, (std::vector<QString>{"  2.0", "  1.0"})); // over 9 s
        // Green and black on one sample: a span of 0 s has no rate (not 0 / 0).
        QCOMPARE(r.deltaGK, (std::vector<QString>{"  0.0", "  0.0"}));
        QCOMPARE(r.rateGK, (std::vector<QString>{"  0.0", "  0.0"}));
        QCOMPARE(r.spanRedBlue, QString("0:0:9"));
        QCOMPARE(r.spanGreenBlack, QString("0:0:0"));
        QCOMPARE(r.deltaT, (std::array<QString, 4>{"96.0", "96.0", "94.0", "85.0"}));
        QCOMPARE(r.time, (std::array<QString, 4>{"23:59:55", "23:59:55", "23:59:56", "00:00:05"}));
        QCOMPARE(r.date, (std::array<QString, 4>{"23-01-10", "23-01-10", "23-01-10", "23-01-11"}));

        // A red handle dragged past the run's end reads the last sample (39: 78).
        QCOMPARE(cursorReadout(run, shift, {30, 42, 60, 2000}, chart(), 1.f, "").tempRed[0], QString(" 78.0"));

        // A period whose spans leave the int range gives no time axis: the
        // spans are blank for either sign (under UBSan, the negative one
        // once negated the lowest int).
        for (const float period : {1e30f, -1e30f}) {
            const CursorReadout far = cursorReadout(run, shift, {30, 42, 60, 330}, chart(), period, "");
            QCOMPARE(far.spanRedBlue, QString());
            QCOMPARE(far.spanGreenBlack, QString());
        }
    }

    void spansAndClock()
    {
        QCOMPARE(spanText(125), QString("0:2:5"));
        QCOMPARE(spanText(3600), QString("0:60:0"));
        QCOMPARE(spanText(3725), QString("1:2:5"));
        QCOMPARE(cursorClockTime("2023-01-10 08:00:00", 90, 2.f), QString("08:03:00"));
        QCOMPARE(cursorClockTime("", 0, 1.f), QString());
        QCOMPARE(cursorClockDate("10:11:12", 0, 1.f), QString()); // no date part
    }

    void thresholdMarkerReading()
    {
        // A marker moved 47 px up from 183 on the normal page reads
        // (494 - 160) / 1.5666667 = 213.19; without a degree scale, nothing.
        ChartScales sc = chart();
        QCOMPARE(markerTemperature(160, sc), std::optional<int>(213));
        sc.pxPerDegree = 0.f;
        QCOMPARE(markerTemperature(100, sc), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestCursor)
#include "tst_cursor.moc"
