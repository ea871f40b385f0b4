// Annotation texts, positions, selection and rows, on the normal chart of a
// 40-sample run at 1 s (30 units per sample and per second, 470 / 300 units
// per degree, page scale 1).
#include "viewer/core/Annotation.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "support/Database.h"

#include <QtTest>

using namespace viewer;
using testsupport::DatabaseFixture;

namespace {

ChartScales chart(float pxPerSample = 30.f, float period = 1.f)
{
    ChartScales sc;
    sc.pxPerSample = pxPerSample;
    sc.pxPerSecond = pxPerSample / period;
    sc.pxPerDegree = 470.f / 300.f;
    sc.samplePeriod = period;
    return sc;
}

// A cache entry as loading makes it from a row stored from these points.
AnnotationEntry entry(int type, QPoint down, QPoint last)
{
    const StoredPoint s = storedPoint(down, chart()), e = storedPoint(last, chart());
    return {QString::number(type),       "x",
            conv::realToText(s.seconds), conv::realToText(s.degrees),
            conv::realToText(e.seconds), conv::realToText(e.degrees)};
}

QStringList texts(const AnnotationCache &cache)
{
    QStringList out;
    for (const AnnotationEntry &e : cache)
        if (!e[0].isEmpty())
            out << e[1];
    return out;
}

} // namespace

class TestAnnotation : public QObject {
    Q_OBJECT
private slots:
    void gestureTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPoint>("down");
        QTest::addColumn<QPoint>("last");
        QTest::addColumn<float>("pxPerSample");
        QTest::addColumn<float>("period");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("expected"); // empty: no text (refused)
        const QPoint p(330, 200);
        // (500 - 200) / 1.5666667 = 191.49.
        QTest::newRow("temperature") << 1 << p << p << 30.f << 1.f << 40 << "191.5°C";
        // 150 units = 5 s, + 0.05 held in single precision: 5.0500002, tenths ".1".
        QTest::newRow("time") << 2 << p << QPoint(480, 200) << 30.f << 1.f << 40 << "0:0:5.1";
        QTest::newRow("time of an hour") << 2 << p << QPoint(630, 200) << 1.f << 12.f << 40 << "0:60:0.1";
        QTest::newRow("time over an hour") << 2 << p << QPoint(607, 200) << 1.f << 13.f << 40 << "1:0:1.1";
        // 5.92 s + 0.05: the tenths round up to a whole second, which carries (not 0:0:5.0).
        QTest::newRow("tenths carry") << 2 << p << QPoint(480, 200) << 30.f << 1.184f << 40 << "0:0:6.0";
        // 100 px / 1.5666667 = 63.83 degrees over 5 s; the run's twelfth is under an hour.
        QTest::newRow("slope") << 3 << p << QPoint(480, 100) << 30.f << 1.f << 40 << "12.8°C/Sec";
        // 14400 x 3 s / 12 = 3600 s: still per second; 14520 samples: 3630 s, per minute
        // (450 s = 7 whole minutes).
        QTest::newRow("slope, 12 h run") << 3 << p << QPoint(480, 100) << 1.f << 3.f << 14400 << "0.1°C/Sec";
        QTest::newRow("slope, longer run") << 3 << p << QPoint(480, 100) << 1.f << 3.f << 14520 << "9.1°C/Min";
        // Under one second (or one minute) the slope has no finite value: refused, not "inf".
        QTest::newRow("slope under a second") << 3 << p << QPoint(340, 100) << 30.f << 1.f << 40 << "";
        QTest::newRow("slope under a minute") << 3 << p << QPoint(340, 100) << 1.f << 3.f << 14520 << "";
        QTest::newRow("time and temperature") << 4 << p << p << 30.f << 1.f << 40 << "0:0:10.1-191.5°C";
    }

    void gestureTexts()
    {
        QFETCH(int, type);
        QFETCH(QPoint, down);
        QFETCH(QPoint, last);
        QFETCH(float, pxPerSample);
        QFETCH(float, period);
        QFETCH(int, samples);
        QFETCH(QString, expected);
        const auto text = gestureText(AnnotationType(type), down, last, samples, chart(pxPerSample, period));
        QCOMPARE(text.value_or(QString()), expected);
    }

    // Scales far beyond any the geometry makes (a period of centuries, a page
    // scale near 0): the texts keep their shape, a time stops at the largest
    // whole second, a distance is never negative and a run's twelfth past the
    // int range is counted per minute.
    void extremeScales_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("period");
        QTest::addColumn<float>("scale"); // page pixels per design unit, across and down
        QTest::addColumn<QString>("expected");
        const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
        // 5 samples of 3e9 s; the fraction past the int range read "1..." and carried.
        QTest::newRow("time past the int range") << 2 << 3e9f << 1.f << "596523:12:0.0";
        QTest::newRow("infinite time") << 2 << inf << 1.f << "596523:12:0.0";
        QTest::newRow("time not a number") << 2 << nan << 1.f << "0:0:0.1"; // as a drag of no length
        QTest::newRow("time and temperature past the int range") << 4 << 1.5e9f << 1.f << "596523:12:0.0-191.5°C";
        // The drag spans more design units than an int counts, right to left.
        QTest::newRow("time over a page scale near 0") << 2 << 1.f << 1e-30f << "19884:6:32.0";
        QTest::newRow("slope over a page scale near 0") << 3 << 1.f << 1e-30f << "19.1°C/Sec";
        QTest::newRow("slope of a run past the int range") << 3 << 1e30f << 1.f << "0.0°C/Min";
    }

    void extremeScales()
    {
        QFETCH(int, type);
        QFETCH(float, period);
        QFETCH(float, scale);
        QFETCH(QString, expected);
        ChartScales sc = chart(30.f, period);
        sc.sx = sc.sy = scale;
        const auto text = gestureText(AnnotationType(type), {330, 200}, {480, 300}, 40, sc);
        QCOMPARE(text.value_or(QString()), expected);
    }

    // Stored points far off the chart (a database written by another tool) are
    // drawn at most 1e9 pixels away: the crosses and the text beside them stay
    // in the int range, on the screen and on paper (twice the size).
    void farStoredPoints_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QPoint>("end");
        QTest::newRow("right, below") << "1e300"
                                      << "-1e300" << QPoint(1000000000, 1000000000);
        QTest::newRow("left, above") << "-1e300"
                                     << "1e300" << QPoint(-1000000000, -1000000000);
    }

    void farStoredPoints()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QPoint, end);
        for (const int size : {1, 2}) {
            const AnnotationFigure f = annotationFigureOf({"3", "x", "10", "0", x, y}, chart(), size);
            QCOMPARE(f.start, QPoint(330, 500));
            QCOMPARE(f.end, end);
            QCOMPARE(f.textAt, end + QPoint(8, -10) * size);
        }
    }

    void positions()
    {
        // Stored to two decimals and drawn from them: 191.4894 is stored as 191.49,
        // whose height 300.001 truncates to the pixel above. After a zoom the point is
        // where the zoomed plot puts that time.
        const StoredPoint s = storedPoint({330, 200}, chart());
        QCOMPARE(s, (StoredPoint{10.0, 191.49}));
        QCOMPARE(pagePoint(s, chart()), QPoint(330, 199));
        QCOMPARE(pagePoint(storedPoint({330, 350}, chart()), chart()), QPoint(330, 350)); // 95.7447 -> 95.74
        ChartScales zoomed = chart();
        zoomed.plotLeft = -1170;
        zoomed.pxPerSecond *= 4;
        QCOMPARE(pagePoint(s, zoomed).x(), -1170 + 1200);

        // Time and slope draw a cross at the end too, and their text beside it. The
        // end (480, 100) is stored as 255.32 degrees, which lies just above pixel 100.
        const auto slope = annotationFigure(entry(3, {330, 200}, {480, 100}), chart());
        QVERIFY(slope && slope->crossAtEnd);
        QCOMPARE(slope->end, QPoint(480, 99));
        QCOMPARE(slope->textAt, QPoint(488, 89));
        const auto temperature = annotationFigure(entry(1, {330, 200}, {330, 200}), chart());
        QVERIFY(temperature && !temperature->crossAtEnd);
        QCOMPARE(temperature->textAt, QPoint(330, 199));
        QVERIFY(!annotationFigure(AnnotationEntry{}, chart()));
        QCOMPARE(annotationBackground("3", kAnnotationFirstBackground), qRgb(0, 235, 255));
        QCOMPARE(annotationBackground("", qRgb(1, 2, 3)), qRgb(1, 2, 3));
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("down");
        QTest::addColumn<QPoint>("last");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<bool>("hit");
        // The leader line from (330, 200) to (480, 100), extended: less than 6 px above or below.
        QTest::newRow("5 px off") << QPoint(330, 200) << QPoint(480, 100) << QPoint(405, 155) << true;
        QTest::newRow("7 px off") << QPoint(330, 200) << QPoint(480, 100) << QPoint(405, 157) << false;
        QTest::newRow("on its extension") << QPoint(330, 200) << QPoint(480, 100) << QPoint(630, 2) << true;
        // A click without drag: its point (the line has no slope).
        QTest::newRow("click near") << QPoint(330, 200) << QPoint(330, 200) << QPoint(333, 204) << true;
        QTest::newRow("click beside") << QPoint(330, 200) << QPoint(330, 200) << QPoint(340, 200) << false;
        // A vertical drag: anywhere along it.
        QTest::newRow("vertical, between") << QPoint(330, 200) << QPoint(330, 100) << QPoint(331, 150) << true;
        QTest::newRow("vertical, beyond") << QPoint(330, 200) << QPoint(330, 100) << QPoint(331, 90) << false;
    }

    void hitTest()
    {
        QFETCH(QPoint, down);
        QFETCH(QPoint, last);
        QFETCH(QPoint, click);
        QFETCH(bool, hit);
        QCOMPARE(annotationHit(entry(1, down, last), click, chart()), hit);
        // An unused entry is never hit, even at its (0, 0) point.
        QVERIFY(!annotationHit(AnnotationEntry{}, pagePoint({}, chart()), chart()));
    }

    void storedAndReloaded()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        msg::Recorder rec;
        AnnotationCache cache;
        QCOMPARE(loadAnnotations("7", cache), 0); // empty table: nothing, no message

        // Rows of two runs interleaved.
        const ChartScales sc = chart();
        QCOMPARE(addGestureAnnotation("7", AnnotationType::Temperature, {330, 200}, {330, 200}, 40, sc),
                 AddOutcome::Added);
        QCOMPARE(addAnnotation("8", AnnotationType::Text, "other run", {330, 200}, {400, 150}, sc), AddOutcome::Added);
        QCOMPARE(addGestureAnnotation("7", AnnotationType::Slope, {330, 200}, {480, 100}, 40, sc), AddOutcome::Added);
        QCOMPARE(addAnnotation("7", AnnotationType::Text, "note", {330, 200}, {330, 200}, sc), AddOutcome::Added);
        QVERIFY(rec.boxes.isEmpty());

        QCOMPARE(loadAnnotations("7", cache), 3);
        QCOMPARE(cache[0], (AnnotationEntry{"1", "191.5°C", "10", "191.49", "10", "191.49"}));
        QCOMPARE(cache[1], (AnnotationEntry{"3", "12.8°C/Sec", "10", "191.49", "15", "255.32"}));
        QCOMPARE(texts(cache), (QStringList{"191.5°C", "12.8°C/Sec", "note"}));
        QCOMPARE(fx.scalar("SELECT RunID FROM Annotations WHERE Text = 'note'").toInt(), 7);

        // Refused: a text annotation without text, a slope without finite value; each told.
        QCOMPARE(addAnnotation("7", AnnotationType::Text, "", {330, 200}, {330, 200}, sc), AddOutcome::EmptyText);
        QCOMPARE(addGestureAnnotation("7", AnnotationType::Slope, {330, 200}, {331, 100}, 40, sc),
                 AddOutcome::TooShort);
        QCOMPARE(rec.texts(), (QStringList{"批注文字为空!", "拖动的时间太短, 不能计算斜率!"}));
        QCOMPARE(loadAnnotations("7", cache), 3);
        QCOMPARE(addAnnotation("", AnnotationType::Text, "no run", {330, 200}, {330, 200}, sc), AddOutcome::NoRun);

        // Flagged entries are the run's rows in table order: entry 1 is the slope.
        AnnotationFlags flags{};
        QCOMPARE(deleteSelectedAnnotations("7", flags), DeleteOutcome::Nothing);
        flags[1] = true;
        QCOMPARE(deleteSelectedAnnotations("7", flags), DeleteOutcome::Deleted);
        loadAnnotations("7", cache);
        QCOMPARE(texts(cache), (QStringList{"191.5°C", "note"}));

        // Deleting all takes the run's rows only, and empties the cache.
        QCOMPARE(deleteAllAnnotations("7", cache), DeleteOutcome::Deleted);
        QCOMPARE(texts(cache), QStringList());
        QCOMPARE(loadAnnotations("7", cache), 0);
        QCOMPARE(loadAnnotations("8", cache), 1);
        QCOMPARE(cache[0][1], QString("other run"));
        QCOMPARE(rec.boxes.size(), 2);
    }

    void atMostTheCacheSizePerRun()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        msg::Recorder rec;
        for (int i = 0; i < kAnnotationCacheSize; ++i)
            QVERIFY(fx.exec(QString("INSERT INTO Annotations VALUES (7, 0, 'n%1', 1, 2, 3, 4)").arg(i)));
        const ChartScales sc = chart();
        QCOMPARE(addAnnotation("7", AnnotationType::Text, "one more", {330, 200}, {330, 200}, sc), AddOutcome::Full);
        QCOMPARE(rec.texts(), QStringList{"每个测试最多可存30个批注!"});
        QCOMPARE(addAnnotation("8", AnnotationType::Text, "other run", {330, 200}, {330, 200}, sc), AddOutcome::Added);

        // A table that already holds more (written before the limit) loads the first 30.
        QVERIFY(fx.exec("INSERT INTO Annotations VALUES (7, 0, 'n30', 1, 2, 3, 4)"));
        AnnotationCache cache;
        QCOMPARE(loadAnnotations("7", cache), kAnnotationCacheSize);
        QCOMPARE(cache[29][1], QString("n29"));
        QCOMPARE(cache[0][2], QString("1"));
    }
};

QTEST_GUILESS_MAIN(TestAnnotation)
#include "tst_annotation.moc"
