#include "controls/MyMovableStatic.h"
#include "shell/Scaling.h"

#include <QtTest>

using Target = std::optional<QPoint>;
Q_DECLARE_METATYPE(Target)

namespace {

const scaling::SystemMetrics kScreen{1280, 1024, 19, 19, 1};

// A mouse move with no button down, delivered whatever the mouse tracking.
void moveWithoutButton(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

} // namespace

class TestMyMovableStatic : public QObject {
    Q_OBJECT
private slots:
    void scales();
    void dragTable_data();
    void dragTable();
    void dragWithMouse();
    void constructingResetsDragging();
};

void TestMyMovableStatic::scales()
{
    scaling::ScopedMetrics metrics(kScreen);
    CMyMovableStatic s;
    QCOMPARE(s.ScaleX(), 1.0f);
    QCOMPARE(s.ScaleY(), 942.0f / 948.0f);
}

void TestMyMovableStatic::dragTable_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<QString>("chartSize");
    QTest::addColumn<Target>("target");

    const QString close("close"), open("open");
    QTest::newRow("time cursor") << 1 << QPoint(500, 300) << QPoint(480, 7) << QPoint(520, 350) << close
                                 << Target(QPoint(500, 4));
    QTest::newRow("threshold") << 2 << QPoint(500, 200) << QPoint(3, 180) << QPoint(10, 230) << close
                               << Target(QPoint(30, 210));
    QTest::newRow("zone 1") << 3 << QPoint(0, 200) << QPoint(0, 180) << QPoint(0, 230) << close
                            << Target(QPoint(136, 210));
    QTest::newRow("zone 22 after the last")
        << 24 << QPoint(0, 200) << QPoint(0, 180) << QPoint(0, 230) << close << Target(QPoint(3096, 210));
    QTest::newRow("close at limit") << 3 << QPoint(0, 450) << QPoint(0, 400) << QPoint(0, 496) << close
                                    << Target(QPoint(136, 446));
    QTest::newRow("close past limit") << 3 << QPoint(0, 450) << QPoint(0, 400) << QPoint(0, 497) << close << Target();
    QTest::newRow("open at limit") << 3 << QPoint(0, 850) << QPoint(0, 800) << QPoint(0, 894) << open
                                   << Target(QPoint(136, 844));
    QTest::newRow("open past limit") << 3 << QPoint(0, 850) << QPoint(0, 800) << QPoint(0, 895) << open << Target();
    QTest::newRow("open allows 497") << 3 << QPoint(0, 450) << QPoint(0, 400) << QPoint(0, 497) << open
                                     << Target(QPoint(136, 447));
    QTest::newRow("item 0") << 0 << QPoint(0, 0) << QPoint(0, 0) << QPoint(5, 5) << close << Target();
    QTest::newRow("item 25") << 25 << QPoint(0, 0) << QPoint(0, 0) << QPoint(5, 5) << close << Target();
}

void TestMyMovableStatic::dragTable()
{
    QFETCH(int, item);
    QFETCH(QPoint, anchor);
    QFETCH(QPoint, start);
    QFETCH(QPoint, mouse);
    QFETCH(QString, chartSize);
    QFETCH(Target, target);
    int markers[22];
    std::fill(std::begin(markers), std::end(markers), CMyMovableStatic::kNoZone);
    markers[0] = 100;
    markers[1] = 181;
    markers[21] = 1200;
    const Target got =
        CMyMovableStatic::DragTarget(item, anchor, start, mouse, 1.0f, 942.0f / 948.0f, markers, chartSize);
    QCOMPARE(got.has_value(), target.has_value());
    if (target)
        QCOMPARE(*got, *target);
}

void TestMyMovableStatic::dragWithMouse()
{
    scaling::ScopedMetrics metrics(kScreen);
    QWidget page;
    page.resize(600, 400);
    auto *handle = new CMyMovableStatic(&page);
    handle->setGeometry(100, 20, 8, 25);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const int markers[CMyMovableStatic::kMarkerCount] = {};
    handle->setDragRule([&](QPoint anchor, QPoint start, QPoint mouse) {
        return CMyMovableStatic::DragTarget(1, anchor, start, mouse, handle->ScaleX(), handle->ScaleY(), markers,
                                            QStringLiteral("close"));
    });
    QSignalSpy started(handle, &CMyMovableStatic::dragStarted), ended(handle, &CMyMovableStatic::dragEnded);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(4, 10));
    QCOMPARE(started.size(), 1);
    QTest::mouseMove(handle, QPoint(34, 60)); // 30 right, 50 down
    QCOMPARE(handle->pos(), QPoint(130, 4));  // the time cursor keeps to its line
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(4, 10));
    // Every release tells the owner, whatever was dragged.
    QCOMPARE(ended.size(), 1);

    // Without a drag, moves do nothing.
    moveWithoutButton(handle, QPoint(60, 10));
    QCOMPARE(handle->pos(), QPoint(130, 4));
}

void TestMyMovableStatic::constructingResetsDragging()
{
    // A new static is not being dragged: a move leaves it where it is.
    CMyMovableStatic another;
    another.setGeometry(10, 10, 8, 8);
    another.setDragRule([](QPoint, QPoint, QPoint mouse) { return std::optional<QPoint>(mouse); });
    moveWithoutButton(&another, QPoint(40, 40));
    QCOMPARE(another.pos(), QPoint(10, 10));
    // Without a drag rule a pressed static stays where it is.
    another.setDragRule({});
    QTest::mousePress(&another, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(&another, QPoint(40, 40));
    QCOMPARE(another.pos(), QPoint(10, 10));
}

QTEST_MAIN(TestMyMovableStatic)
#include "tst_mymovablestatic.moc"
