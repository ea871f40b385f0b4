// The shared sensor correction and the check-level snap.
#include "logger/runformat/SensorCorrection.h"

#include <QtTest>

using runformat::SegmentBounds;
using runformat::SensorCorrection;

class TestSensorCorrection : public QObject {
    Q_OBJECT
private slots:
    void readingPointsMapToBreakpoints();
    void outsideTheTable();
    void correct_data();
    void correct();
    void snap_data();
    void snap();
};

// Reading point m(j) = T(j) - O(j) in single precision. With the lower bound
// inclusive, each maps to T(j) for every row; with both bounds exclusive it
// stays as read, so the points are exactly those; the last point is the
// segment end and stays as read.
void TestSensorCorrection::readingPointsMapToBreakpoints()
{
    const SensorCorrection c;
    for (int r = 0; r < runformat::kCorrectedInputs; ++r) {
        for (int j = 0; j < runformat::kSegments; ++j) {
            const float m = runformat::kBreakpointTemperature[j] - runformat::kOffset[r][j];
            const QString where = QStringLiteral("row %1 point %2").arg(r).arg(j);
            QVERIFY2(qAbs(c.correct(r, m) - runformat::kBreakpointTemperature[j]) < 1e-3f, qPrintable(where));
            QVERIFY2(c.correct(r, m, SegmentBounds::Exclusive) == m, qPrintable(where));
        }
        const float last =
            runformat::kBreakpointTemperature[runformat::kSegments] - runformat::kOffset[r][runformat::kSegments];
        QCOMPARE(c.correct(r, last), last);
    }
}

void TestSensorCorrection::outsideTheTable()
{
    const SensorCorrection c;
    QCOMPARE(c.correct(0, 10.0f), 10.0f);     // below m(0)
    QCOMPARE(c.correct(0, 1500.0f), 1500.0f); // above m(15)
    QCOMPARE(c.correct(6, 100.0f), 100.0f);   // input 7 has no row
    QCOMPARE(c.correct(-1, 100.0f), 100.0f);
}

void TestSensorCorrection::correct_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<float>("reading");
    QTest::addColumn<float>("inclusive");
    QTest::addColumn<float>("exclusive");
    // Between points both bound rules agree.
    QTest::newRow("in1 100.0") << 0 << 100.0f << 99.002f << 99.002f;
    QTest::newRow("in3 47.4") << 2 << 47.4f << 47.7127f << 47.7127f;
    QTest::newRow("in3 56.1") << 2 << 56.1f << 56.3618f << 56.3618f;
    QTest::newRow("in2 1316.1") << 1 << 1316.1f << 1300.098f << 1300.098f;
    QTest::newRow("in2 25.0 below") << 1 << 25.0f << 25.0f << 25.0f;
    // Exactly on a reading point only the inclusive rule corrects.
    QTest::newRow("in1 50.9 point") << 0 << 50.9f << 50.0f << 50.9f;
    QTest::newRow("in2 1316.0 point") << 1 << 1316.0f << 1300.0f << 1316.0f;
    QTest::newRow("in2 31.0 first point") << 1 << 31.0f << 32.0f << 31.0f;
}

void TestSensorCorrection::correct()
{
    QFETCH(int, input);
    QFETCH(float, reading);
    QFETCH(float, inclusive);
    QFETCH(float, exclusive);
    const SensorCorrection c;
    QVERIFY(qAbs(c.correct(input, reading, SegmentBounds::LowerInclusive) - inclusive) < 1e-3f);
    QVERIFY(qAbs(c.correct(input, reading, SegmentBounds::Exclusive) - exclusive) < 1e-3f);
}

void TestSensorCorrection::snap_data()
{
    QTest::addColumn<float>("v");
    QTest::addColumn<float>("snapped");
    QTest::newRow("just below 50") << 47.75f << 50.25f;
    QTest::newRow("exact level") << 100.0f << 100.0f;
    QTest::newRow("5.9 above") << 55.9f << 50.3f;       // trunc(5.9) = 5 < 6
    QTest::newRow("6.9 below stays") << 43.1f << 43.1f; // trunc(6.9) = 6
    QTest::newRow("6.0 above stays") << 56.0f << 56.0f;
    QTest::newRow("top level") << 1352.5f << 1350.1667f;
    QTest::newRow("beyond top stays") << 1400.0f << 1400.0f;
    QTest::newRow("zero stays") << 0.0f << 0.0f;
    QTest::newRow("between levels stays") << 75.0f << 75.0f;
}

void TestSensorCorrection::snap()
{
    QFETCH(float, v);
    QFETCH(float, snapped);
    QVERIFY2(qAbs(runformat::snapToCheckLevel(v) - snapped) < 1e-3f,
             qPrintable(QString::number(runformat::snapToCheckLevel(v))));
}

QTEST_GUILESS_MAIN(TestSensorCorrection)
#include "tst_sensorcorrection.moc"
