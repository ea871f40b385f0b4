#include "controls/MyMovableStatic.h"
#include "shell/Scaling.h"

#include <QtTest>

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

void TestMyMovableStatic::dragWithMouse()
{
    scaling::ScopedMetrics metrics(kScreen);
    QWidget page;
    page.resize(600, 400);
    auto *handle = new CMyMovableStatic(&page);
    handle->setGeometry(100, 20, 8, 25);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The rule of a time cursor handle: along its line only.
    handle->setDragRule([&](QPoint anchor, QPoint start, QPoint mouse) {
        return QPoint(mouse.x() - anchor.x() + start.x(), int(handle->ScaleY() * 5));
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
