// The paste profile chart's geometry, against figures worked out by hand.

#include "catalogue/core/PasteChart.h"

#include <QtTest>
#include <climits>

using Points = QList<QPoint>;

namespace {

// The places of the chart that hold something, by name.
QStringList placed(const catalogue::PasteChart &g)
{
    // Names every part the chart places in a fixed order: profile points, then markers, then texts
    // and lines. An unset optional adds nothing, so comparing this list against a full chart's
    // list gives the missing parts.
    QStringList out;
    for (std::size_t i = 0; i < g.profile.size(); ++i)
        if (g.profile[i])
            out << QStringLiteral("point %1").arg(i);
    for (std::size_t i = 0; i < g.markers.size(); ++i)
        if (g.markers[i])
            out << QStringLiteral("marker %1").arg(i);
    // Pairs each optional text anchor and line with its name. Converting an optional to bool tells
    // whether it was placed.
    const struct {
        const char *name;
        bool at;
    } items[] = {{"S text", bool(g.soakStartTextAt)},
                 {"E text", bool(g.soakEndTextAt)},
                 {"L text", bool(g.dipTextAt)},
                 {"P text", bool(g.peakTextAt)},
                 {"P line", bool(g.peak)},
                 {"S line", bool(g.bandStart)},
                 {"E line", bool(g.bandEnd)},
                 {"L line", bool(g.dip)}};
    for (const auto &item : items)
        if (item.at)
            out << QString::fromLatin1(item.name);
    return out;
}

} // namespace

// The expected figures follow from a 295-pixel plot height (5 gridlines 59 px apart). For peak 250
// this gives a scale of 295/(250+7) = 1.147860 and a top label of 257.0.
class TestPasteChart : public QObject {
    Q_OBJECT

private slots:
    // A value v sits at y = 490 − v·scale, with the fraction dropped. For example, soak start 40
    // gives 490 − 45.91 = 444.09, so 444. Peak−20 = 230 gives 225.99, so 225, the centre of marker
    // 2.
    void geometry_data()
    {
        QTest::addColumn<int>("peak");
        QTest::addColumn<float>("soakStart");
        QTest::addColumn<float>("soakEnd");
        QTest::addColumn<float>("dip");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<Points>("profile");
        QTest::addColumn<QList<int>>("peakLineAndLabel");
        QTest::addColumn<QList<int>>("bandLabels");
        QTest::addColumn<QList<int>>("dipLineAndLabel");

        QTest::newRow("new supplier's paste")
            << 250 << 40.0f << 120.0f << 225.0f << 1.147860f
            << QStringList{"0.0", "51.4", "102.8", "154.2", "205.6", "257.0"}
            << Points{{81, 465}, {181, 444}, {331, 352}, {581, 386}, {591, 225}, {601, 260}, {621, 214}, {691, 375}}
            << QList<int>{203, 206} << QList<int>{431, 339} << QList<int>{231, 218};
        // Peak 240 gives a scale of 295/247 = 1.194332 and labels in steps of 49.4. The dip line
        // at 230 lands at 490 − 274.70, so 215, with its label 13 px above at 202.
        QTest::newRow("wizard defaults") << 240 << 50.0f << 120.0f << 230.0f << 1.194332f
                                         << QStringList{"0.0", "49.4", "98.8", "148.2", "197.6", "247.0"}
                                         << Points{{81, 465},  {181, 430}, {331, 346}, {581, 382},
                                                   {591, 227}, {601, 263}, {621, 215}, {691, 382}}
                                         << QList<int>{203, 206} << QList<int>{417, 333} << QList<int>{215, 202};
    }

    void geometry()
    {
        QFETCH(int, peak);
        QFETCH(float, soakStart);
        QFETCH(float, soakEnd);
        QFETCH(float, dip);
        QFETCH(float, scale);
        QFETCH(QStringList, labels);
        QFETCH(Points, profile);
        QFETCH(QList<int>, peakLineAndLabel);
        QFETCH(QList<int>, bandLabels);
        QFETCH(QList<int>, dipLineAndLabel);

        const auto g = catalogue::pasteChartGeometry(peak, soakStart, soakEnd, dip);
        QVERIFY(std::fabs(g.scale - scale) < 1e-5f);
        // Grid rows climb 59 px per step from line y 489. Each label sits 6 px above its line at x
        // 50, so row 5's line is at 194.
        for (int i = 0; i < 6; ++i) {
            const auto &row = g.grid[std::size_t(i)];
            QCOMPARE(row.label, labels[i]);
            QCOMPARE(row.labelAt, QPoint(50, 483 - 59 * i));
            QCOMPARE(row.lineY, 489 - 59 * i);
        }
        // Every value is a number here, so the profile is drawn as one unbroken piece.
        QCOMPARE(g.profilePieces(), QList<QPolygon>{QPolygon(profile)});
        for (std::size_t i = 0; i < g.profile.size(); ++i)
            QCOMPARE(g.profile[i], std::optional<QPoint>(profile[qsizetype(i)]));

        // The peak line lands near 203 for both pastes, because the top of the grid is the peak
        // plus 7.
        QCOMPARE(g.peak->lineY, peakLineAndLabel[0]);
        QCOMPARE(g.peak->labelY, peakLineAndLabel[1]);
        QCOMPARE(g.bandStart->lineY, profile[1].y());
        QCOMPARE(g.bandStart->labelY, bandLabels[0]);
        QCOMPARE(g.bandEnd->lineY, profile[2].y());
        QCOMPARE(g.bandEnd->labelY, bandLabels[1]);
        QCOMPARE(g.dip->lineY, dipLineAndLabel[0]);
        QCOMPARE(g.dip->labelY, dipLineAndLabel[1]);

        // Markers: 8 x 8 boxes centred on the band points and on P-20, P-10.
        const QPoint centres[] = {profile[1], profile[2], profile[4], profile[6]};
        for (int i = 0; i < 4; ++i) {
            const QRect &m = *g.markers[std::size_t(i)];
            QCOMPARE(m.size(), QSize(8, 8));
            QCOMPARE(m.topLeft(), centres[i] - QPoint(4, 4));
        }
        // The S and E texts sit 20 px above their band points, 10 px left of each point.
        QCOMPARE(g.soakStartTextAt, QPoint(171, profile[1].y() - 20));
        QCOMPARE(g.soakEndTextAt, QPoint(321, profile[2].y() - 20));
        QCOMPARE(g.dipTextAt, QPoint(720, dipLineAndLabel[0]));
        QCOMPARE(g.peakTextAt, QPoint(720, peakLineAndLabel[0]));

        // The page clips its drawing to the data area: all of an expected
        // paste lies inside it.
        const QRect area = catalogue::PasteChart::kDataArea;
        for (const auto &pt : g.profile)
            QVERIFY(area.contains(*pt));
        for (const auto &m : g.markers)
            QVERIFY(area.contains(*m));
        for (const auto &pt : {g.soakStartTextAt, g.soakEndTextAt, g.dipTextAt, g.peakTextAt})
            QVERIFY(area.contains(*pt));
        for (const auto *r : {&g.peak, &g.bandStart, &g.bandEnd, &g.dip})
            QVERIFY(area.contains(QPoint(81, (*r)->lineY)) && area.contains(QPoint(750, (*r)->lineY))
                    && area.contains(QPoint(90, (*r)->labelY)));
    }

    // Values above the grid's top are not clipped; a peak with no scale
    // gives a flat chart instead of a division by zero.
    void edges()
    {
        // A soak end of 300 against a top of 107.0 lands at 490 − 300·295/107 ≈ −337, above the
        // top line at 194, and is left there.
        const auto high = catalogue::pasteChartGeometry(100, 40, 300, 225);
        QVERIFY(high.profile[2]->y() < 195);
        QCOMPARE(high.grid[5].label, QStringLiteral("107.0"));

        // A peak at or below −7 gives scale 0. Every value then sits on the base line, e.g. soak
        // start at (181, 490), and every label reads 0.0.
        const auto none = catalogue::pasteChartGeometry(-7, 40, 120, 225);
        QCOMPARE(none.scale, 0.0f);
        QCOMPARE(none.profile[1], QPoint(181, 490));
        QCOMPARE(none.grid[5].label, QStringLiteral("0.0"));

        // Peaks at the int limits: a scale and labels, no overflow.
        const auto huge = catalogue::pasteChartGeometry(INT_MAX, 40, 120, 225);
        QVERIFY(huge.scale > 0.0f && huge.scale < 1e-6f);
        QCOMPARE(huge.grid[5].label, QStringLiteral("2147483648.0"));
        QCOMPARE(catalogue::pasteChartGeometry(INT_MIN, 40, 120, 225).scale, 0.0f);
    }

    // A stored value that is not a finite number, or lies beyond a float, has
    // no place on the chart: nothing is drawn at it (not at 0), and the
    // profile breaks around its points. Any other text is the run time's
    // number (0 when it is none).
    void valuesThatAreNoNumber_data()
    {
        // missing lists the parts of a full chart that must be absent. pieces lists the runs of
        // the profile that must be drawn.
        QTest::addColumn<QStringList>("values"); // dip, soak start, soak end, peak as stored
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QList<Points>>("pieces");
        const Points whole{{81, 465},  {181, 444}, {331, 352}, {581, 386},
                           {591, 225}, {601, 260}, {621, 214}, {691, 375}};
        QTest::newRow("numbers") << QStringList{"225", "40", "120", "250"} << QStringList() << QList<Points>{whole};
        // Losing point 1 leaves point 0 alone, and it is not drawn as a piece, so the profile
        // starts at point 2.
        QTest::newRow("soak start -inf") << QStringList{"225", "-inf", "120", "250"}
                                         << QStringList{"point 1", "marker 0", "S text", "S line"}
                                         << QList<Points>{whole.mid(2)};
        // Point 3 goes with soak end too, splitting the profile into points 0–1 and 4–7.
        QTest::newRow("soak end inf") << QStringList{"225", "40", "inf", "250"}
                                      << QStringList{"point 2", "point 3", "marker 1", "E text", "E line"}
                                      << QList<Points>{whole.mid(0, 2), whole.mid(4)};
        // The dip places only its line and text, so the profile stays whole.
        QTest::newRow("dip nan") << QStringList{"nan", "40", "120", "250"} << QStringList{"L text", "L line"}
                                 << QList<Points>{whole};
        // Points 4 to 7 and markers 2 and 3 all rest on the peak, so they all go. The leading
        // blank in the text does not stop it counting as −Infinity.
        QTest::newRow("peak -Infinity") << QStringList{"225", "40", "120", " -Infinity"}
                                        << QStringList{"point 4",  "point 5",  "point 6", "point 7",
                                                       "marker 2", "marker 3", "P text",  "P line"}
                                        << QList<Points>{whole.mid(0, 4)};
        QTest::newRow("all of them") << QStringList{"NaN", "+inf", "-inf", "inf"}
                                     << QStringList{"point 1",  "point 2", "point 3",  "point 4",  "point 5",
                                                    "point 6",  "point 7", "marker 0", "marker 1", "marker 2",
                                                    "marker 3", "S text",  "E text",   "L text",   "P text",
                                                    "P line",   "S line",  "E line",   "L line"}
                                     << QList<Points>();
        // No number at all is still a place (0); a number beyond a float
        // has none, as one that is not finite.
        QTest::newRow("text and huge") << QStringList{"abc", "", "1e300", "250"}
                                       << QStringList{"point 2", "point 3", "marker 1", "E text", "E line"}
                                       << QList<Points>{{whole[0], {181, 490}}, whole.mid(4)};
        // A number within a float's range, however far off the plot, is
        // placed at the edge beyond it.
        const int far = -1000000000;
        // 3e38 times the scale lies far outside an int. Points 2 and 3 are therefore placed at
        // −1000000000 rather than being dropped.
        QTest::newRow("far but a float")
            << QStringList{"225", "40", "3e38", "250"} << QStringList()
            << QList<Points>{{whole[0], whole[1], {331, far}, {581, far}, whole[4], whole[5], whole[6], whole[7]}};
    }

    void valuesThatAreNoNumber()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, missing);
        QFETCH(QList<Points>, pieces);
        // The peak text only decides whether peak-based parts exist. Scale and placement still use
        // 250.
        const auto peak = catalogue::pasteChartValue(values[3]);
        const auto g = catalogue::pasteChartGeometry(250, catalogue::pasteChartValue(values[1]),
                                                     catalogue::pasteChartValue(values[2]),
                                                     catalogue::pasteChartValue(values[0]), peak.has_value());
        // All-zero values still place every part, so this chart supplies the full list of names to
        // subtract from.
        const auto every = catalogue::pasteChartGeometry(250, 0, 0, 0);
        QStringList absent = placed(every);
        for (const QString &p : placed(g))
            absent.removeOne(p);
        QCOMPARE(absent, missing);
        QList<Points> drawn;
        for (const QPolygon &piece : g.profilePieces())
            drawn << Points(piece.begin(), piece.end());
        QCOMPARE(drawn, pieces);
    }
};

QTEST_GUILESS_MAIN(TestPasteChart)
#include "tst_pastechart.moc"
