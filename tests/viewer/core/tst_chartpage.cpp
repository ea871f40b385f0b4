// The chart page's frame without its widgets: the drag rule of the
// draggable statics.
#include "viewer/core/ChartPage.h"

#include <QtTest>

#include <algorithm>

using namespace viewer;
using Target = std::optional<QPoint>;
// Registers the optional point with Qt's meta-type system so it can serve as a data column and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(Target)

class TestChartPage : public QObject {
    Q_OBJECT
private slots:
    void dragTable_data();
    void dragTable();
};

void TestChartPage::dragTable_data()
{
    QTest::addColumn<DragItem>("item");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<ChartSize>("chartSize");
    // An empty Target means the drag is refused. A set Target is the position the item should move
    // to.
    QTest::addColumn<Target>("target");

    const ChartSize close = ChartSize::Close, open = ChartSize::Open;
    const DragItem cursor = DragItem::TimeCursor, threshold = DragItem::ThresholdMarker;
    const DragItem zone1 = zoneMarkerItem(1), zone22 = zoneMarkerItem(22);
    QTest::newRow("time cursor") << cursor << QPoint(500, 300) << QPoint(480, 7) << QPoint(520, 350) << close
                                 << Target(QPoint(500, 4));
    QTest::newRow("threshold") << threshold << QPoint(500, 200) << QPoint(3, 180) << QPoint(10, 230) << close
                               << Target(QPoint(30, 210));
    QTest::newRow("zone 1") << zone1 << QPoint(0, 200) << QPoint(0, 180) << QPoint(0, 230) << close
                            << Target(QPoint(136, 210));
    QTest::newRow("zone 22 after the last")
        << zone22 << QPoint(0, 200) << QPoint(0, 180) << QPoint(0, 230) << close << Target(QPoint(3096, 210));
    // The limit rows pin the cut-off. With close, a mouse y of 496 still moves and 497 is refused.
    // With open, 894 moves and 895 is refused.
    QTest::newRow("close at limit") << zone1 << QPoint(0, 450) << QPoint(0, 400) << QPoint(0, 496) << close
                                    << Target(QPoint(136, 446));
    QTest::newRow("close past limit") << zone1 << QPoint(0, 450) << QPoint(0, 400) << QPoint(0, 497) << close
                                      << Target();
    QTest::newRow("open at limit") << zone1 << QPoint(0, 850) << QPoint(0, 800) << QPoint(0, 894) << open
                                   << Target(QPoint(136, 844));
    QTest::newRow("open past limit") << zone1 << QPoint(0, 850) << QPoint(0, 800) << QPoint(0, 895) << open << Target();
    // The same 497 that close refuses is accepted when the chart is open, so the limit depends on
    // the chart size.
    QTest::newRow("open allows 497") << zone1 << QPoint(0, 450) << QPoint(0, 400) << QPoint(0, 497) << open
                                     << Target(QPoint(136, 447));
    QTest::newRow("none") << DragItem::None << QPoint(0, 0) << QPoint(0, 0) << QPoint(5, 5) << close << Target();
    // A raw DragItem value beyond the zone items yields no target, just as None does.
    QTest::newRow("past the zone markers")
        << DragItem(25) << QPoint(0, 0) << QPoint(0, 0) << QPoint(5, 5) << close << Target();
}

void TestChartPage::dragTable()
{
    QFETCH(DragItem, item);
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, start);
    QFETCH(QPoint, mouse);
    QFETCH(ChartSize, chartSize);
    QFETCH(Target, target);
    // The 22 zone positions all start as kNoZone. Only zones 1, 2 and 22 get real positions, which
    // the zone rows depend on.
    int markers[22];
    std::fill(std::begin(markers), std::end(markers), kNoZone);
    markers[0] = 100;
    markers[1] = 181;
    markers[21] = 1200;
    // Every row shares these two scale arguments, so the expected points hold only for 1.0 and
    // 942/948.
    const Target got = dragTarget(item, anchor, start, mouse, 1.0f, 942.0f / 948.0f, markers, chartSize);
    // Presence is compared first, so got is dereferenced only when both sides hold a point.
    QCOMPARE(got.has_value(), target.has_value());
    if (target)
        QCOMPARE(*got, *target);
}

QTEST_GUILESS_MAIN(TestChartPage)
#include "tst_chartpage.moc"
