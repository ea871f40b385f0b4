// Values the logger dialogs show and send, without any window.
#include "logger/LoggerDialogValues.h"

#include <QDateTime>
#include <QtTest>

#include <vector>

using namespace loggervalues;

namespace {
// Splits on spaces, skipping empty pieces, and parses each piece as base-16, so "7D 00" becomes
// {0x7D, 0x00}; a piece that does not parse gives 0, and a value above 0xFF keeps only its low
// byte.
std::vector<std::uint8_t> hex(const QString &text)
{
    std::vector<std::uint8_t> out;
    for (const QString &b : text.split(u' ', Qt::SkipEmptyParts))
        out.push_back(std::uint8_t(b.toUInt(nullptr, 16)));
    return out;
}

// Data bytes of a live frame with raw readings for inputs 1, 2, ...
std::vector<std::uint8_t> liveData(const QList<int> &raw)
{
    // Thirty-two zero bytes hold up to sixteen two-byte readings; the tests pass at most thirteen,
    // and any reading not given stays 0.
    std::vector<std::uint8_t> d(32, 0);
    for (int i = 0; i < raw.size(); ++i) {
        // Each reading goes in low byte first: 1000 is 0x03E8 and lands as E8 03.
        d[2 * i] = std::uint8_t(raw[i] & 0xFF);
        d[2 * i + 1] = std::uint8_t(raw[i] >> 8);
    }
    return d;
}
} // namespace

// Each `_data` slot builds a table whose columns `QFETCH` and `QTEST` read by name in the slot of
// the same name, one run per row.
class TestLoggerValues : public QObject {
    Q_OBJECT
private slots:
    void realTexts();
    void planReply_data();
    void planReply();
    void planRange_data();
    void planRange();
    void clockData();
    void battery_data();
    void battery();
    void thermocouples();
    void liveReading_data();
    void liveReading();
    void liveFrameTexts();
};

void TestLoggerValues::realTexts()
{
    QCOMPARE(realText(0.125f), QStringLiteral("0.125"));
    QCOMPARE(realText(1.0f), QStringLiteral("1"));
    QCOMPARE(realText(0.1f), QStringLiteral("0.1"));
    QCOMPARE(realText(28.0f), QStringLiteral("28"));
    QCOMPARE(realText(60.0f), QStringLiteral("60"));
}

void TestLoggerValues::planReply_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    // Each field is two bytes, low byte first: the period in milliseconds, then the start
    // temperature, then the end temperature. So "60 EA" is 0xEA60 = 60000 ms, shown as "60", and
    // "FA 00" is 250.
    QTest::newRow("125 ms") << "7D 00 96 00 00 00" << "0.125" << 150 << 0;
    QTest::newRow("500 ms") << "F4 01 B4 00 00 00" << "0.5" << 180 << 0;
    QTest::newRow("60 s") << "60 EA FA 00 C8 00" << "60" << 250 << 200;
    QTest::newRow("10 ms") << "0A 00 01 00 00 00" << "0.01" << 1 << 0;
}

void TestLoggerValues::planReply()
{
    QFETCH(QString, data);
    const auto bytes = hex(data);
    const SamplingPlan p = decodePlan(bytes);
    QTEST(realText(p.periodSeconds), "period");
    QTEST(p.startTemperature, "start");
    QTEST(p.endTemperature, "end");
}

// Range checks in single precision, and the milliseconds sent.
void TestLoggerValues::planRange_data()
{
    QTest::addColumn<QString>("periodText");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("periodOk");
    QTest::addColumn<bool>("startOk");
    QTest::addColumn<int>("ms");
    // The range checks work on the float seconds, not on the rounded milliseconds. So 0.0096
    // rounds to 10 ms yet is still refused. A period of 0.0125 gives 12.5 ms, which is sent as 13.
    QTest::newRow("0.125/150") << "0.125" << 150 << true << true << 125;
    QTest::newRow("0.01 minimum") << "0.01" << 1 << true << true << 10;
    QTest::newRow("60 maximum") << "60" << 250 << true << true << 60000;
    QTest::newRow("0.0096") << "0.0096" << 150 << false << true << 10;
    QTest::newRow("0.005") << "0.005" << 150 << false << true << 5;
    QTest::newRow("61") << "61" << 100 << false << true << 61000;
    QTest::newRow("start 0") << "1" << 0 << true << false << 1000;
    QTest::newRow("start 251") << "1" << 251 << true << false << 1000;
    QTest::newRow("half up") << "0.0125" << 1 << true << true << 13;
}

void TestLoggerValues::planRange()
{
    QFETCH(QString, periodText);
    QFETCH(int, start);
    // `toFloat` gives single precision, the same precision the range checks are stated in.
    const float period = periodText.toFloat();
    QTEST(periodInRange(period), "periodOk");
    QTEST(startInRange(start), "startOk");
    QTEST(periodMilliseconds(period), "ms");
}

void TestLoggerValues::clockData()
{
    // The bytes are seconds, minutes, hours, day, month, then the year minus 2000: 58 = 0x3A, 59 =
    // 0x3B, 23 = 0x17, 29 = 0x1D, 2, 24 = 0x18. The 2105 case gives 05, so only the last two year
    // digits are kept.
    const auto d = loggervalues::clockData(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    QCOMPARE(std::vector<std::uint8_t>(d.begin(), d.end()), hex("3A 3B 17 1D 02 18"));
    const auto e = loggervalues::clockData(QDateTime(QDate(2105, 1, 1), QTime(5, 6, 7)));
    QCOMPARE(std::vector<std::uint8_t>(e.begin(), e.end()), hex("07 06 05 01 01 05"));
}

void TestLoggerValues::battery_data()
{
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("bar");
    // The bar stays 0 up to 32, climbs ten per step to 100 at 42, and stays at 100 above that, up
    // to 255.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("30") << 30 << 0;
    QTest::newRow("32") << 32 << 0;
    QTest::newRow("33") << 33 << 10;
    QTest::newRow("37") << 37 << 50;
    QTest::newRow("42") << 42 << 100;
    QTest::newRow("45") << 45 << 100;
    QTest::newRow("121") << 121 << 100;
    QTest::newRow("255") << 255 << 100;
}

void TestLoggerValues::battery()
{
    QFETCH(int, b);
    QTEST(batteryPercent(b), "bar");
}

void TestLoggerValues::thermocouples()
{
    // Only the first six of the sixteen bytes count as channel flags, and only the value 01 marks
    // a channel good; 02 and FF read as not good. The last byte is the internal temperature, 0x1C
    // = 28.
    const auto s = decodeThermocouples(hex("01 01 00 01 02 01 01 01 01 00 00 00 00 00 00 1C"));
    QCOMPARE(s.good, (std::array<bool, 6>{true, true, false, true, false, true}));
    QCOMPARE(realText(s.internalTemperature), QStringLiteral("28"));
    const auto none = decodeThermocouples(hex("00 FF 02 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    QCOMPARE(none.good, (std::array<bool, 6>{}));
    QCOMPARE(realText(none.internalTemperature), QStringLiteral("0"));
}

void TestLoggerValues::liveReading_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("shown");
    // Inputs 1 to 3 go through the correction and snap to a table point when close, so 499 and 509
    // both show 50.0 while 440 does not snap. Input 7 and higher show raw/10 as read. Each text is
    // one decimal, padded to five characters.
    QTest::newRow("1000 in1, corrected and snapped") << 1000 << 1 << "100.0";
    QTest::newRow("474 in3") << 474 << 3 << " 50.2";
    QTest::newRow("250 in2 below table") << 250 << 2 << " 25.0";
    QTest::newRow("13160 in2 on the 1300 point") << 13160 << 2 << "1300.0";
    QTest::newRow("13161 in2") << 13161 << 2 << "1300.0";
    QTest::newRow("509 in1 on the 50 point") << 509 << 1 << " 50.0";
    QTest::newRow("499 in1") << 499 << 1 << " 50.0";
    QTest::newRow("440 in1 too far to snap") << 440 << 1 << " 43.1";
    QTest::newRow("561 in3") << 561 << 3 << " 56.4";
    QTest::newRow("2437 in7 as read") << 2437 << 7 << "243.7";
    QTest::newRow("499 in7 not snapped") << 499 << 7 << " 49.9";
    QTest::newRow("0 in1") << 0 << 1 << "  0.0";
    QTest::newRow("0 in12") << 0 << 12 << "  0.0";
    QTest::newRow("65535 in12") << 65535 << 12 << "6553.5";
}

void TestLoggerValues::liveReading()
{
    QFETCH(int, raw);
    QFETCH(int, input);
    // `input` counts from 1, so it is shifted to a zero-based index; every other reading stays 0.
    QList<int> raws(13, 0);
    raws[input - 1] = raw;
    const auto data = liveData(raws);
    // A default-constructed correction, the same one for every row.
    const sensor::SensorCorrection corr;
    const QStringList texts =
        liveReadingTexts(data, corr, sensor::SegmentBounds::LowerInclusive);
    // Twelve texts come back even though the frame carries thirteen readings.
    QCOMPARE(texts.size(), 12);
    QTEST(texts[input - 1], "shown");
}

// A whole live frame: the thirteenth reading is never shown.
void TestLoggerValues::liveFrameTexts()
{
    const auto data = liveData({1000, 0, 474, 0, 0, 0, 2437, 0, 0, 0, 0, 0, 999});
    const sensor::SensorCorrection corr;
    const QStringList texts = liveReadingTexts(data, corr, sensor::SegmentBounds::LowerInclusive);
    QCOMPARE(texts, (QStringList{"100.0", "  0.0", " 50.2", "  0.0", "  0.0", "  0.0", "243.7",
                                 "  0.0", "  0.0", "  0.0", "  0.0", "  0.0"}));
}

QTEST_MAIN(TestLoggerValues)
#include "tst_loggervalues.moc"
