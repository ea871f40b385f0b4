// The two whole-number clamps at the ends of their ranges: figures keep the
// whole int range, chart positions stop at 1e9 either way.
#include "viewer/core/Whole.h"

#include <QtTest>

#include <climits>
#include <limits>

using namespace viewer;

class TestWhole : public QObject {
    Q_OBJECT
private slots:
    void boundaries_data();
    void boundaries();
};

// Both functions drop the fraction toward zero and map NaN to 0; wholeOf then saturates at INT_MIN
// and INT_MAX, while wholePosition stops at plus or minus 1e9.
void TestWhole::boundaries_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("position");
    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0 << 0;
    QTest::newRow("2.9") << 2.9 << 2 << 2;
    QTest::newRow("-2.9") << -2.9 << -2 << -2;
    QTest::newRow("just below 1e9") << 999999999.9 << 999999999 << 999999999;
    QTest::newRow("1e9") << 1.0e9 << 1000000000 << 1000000000;
    QTest::newRow("-1e9") << -1.0e9 << -1000000000 << -1000000000;
    // 1.5e9 fits in an int, so only the position is clamped: the figure stays 1500000000 while the
    // position becomes 1000000000.
    QTest::newRow("1.5e9") << 1.5e9 << 1500000000 << 1000000000;
    QTest::newRow("-1.5e9") << -1.5e9 << -1500000000 << -1000000000;
    QTest::newRow("INT_MAX") << double(INT_MAX) << INT_MAX << 1000000000;
    QTest::newRow("INT_MIN") << double(INT_MIN) << INT_MIN << -1000000000;
    // 3e9 lies past INT_MAX, so the figure saturates at INT_MAX rather than overflowing, and the
    // position still stops at 1e9.
    QTest::newRow("3e9") << 3.0e9 << INT_MAX << 1000000000;
    QTest::newRow("-3e9") << -3.0e9 << INT_MIN << -1000000000;
    QTest::newRow("+inf") << inf << INT_MAX << 1000000000;
    QTest::newRow("-inf") << -inf << INT_MIN << -1000000000;
}

void TestWhole::boundaries()
{
    QFETCH(double, value);
    QFETCH(int, figure);
    QFETCH(int, position);
    QCOMPARE(wholeOf(value), figure);
    QCOMPARE(wholePosition(value), position);
}

// The functions under test need no application object, so no QApplication is created.
QTEST_APPLESS_MAIN(TestWhole)
#include "tst_whole.moc"
