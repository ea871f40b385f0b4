// Values the logger dialogs show and send, without any window.
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/ReplyTimer.h"
#include "logger/core/RunDownload.h"
#include "shell/db/Wording.h"

#include <QDateTime>
#include <QtTest>

#include <vector>

using namespace logger;

namespace {
// Data bytes of a live frame with raw readings for inputs 1, 2, ...
std::vector<std::uint8_t> liveData(const QList<int> &raw)
{
    // Each reading is written low byte first into two bytes, so 1000 becomes 0xE8 then 0x03. The
    // 32 bytes leave room for the thirteen readings these tests pass, and unused bytes stay zero.
    std::vector<std::uint8_t> d(32, 0);
    for (int i = 0; i < raw.size(); ++i) {
        d[2 * i] = std::uint8_t(raw[i] & 0xFF);
        d[2 * i + 1] = std::uint8_t(raw[i] >> 8);
    }
    return d;
}
} // namespace

class TestLoggerValues : public QObject {
    Q_OBJECT
private slots:
    void realTexts();
    void periodMilliseconds_data();
    void periodMilliseconds();
    void clockFields();
    void liveReading_data();
    void liveReading();
    void liveFrameTexts();
    void operatorTexts_data();
    void operatorTexts();
};

// realText drops trailing zeros and a bare point, and 0.1f, which a float cannot hold exactly,
// still shows as 0.1.
void TestLoggerValues::realTexts()
{
    QCOMPARE(realText(0.125f), QStringLiteral("0.125"));
    QCOMPARE(realText(1.0f), QStringLiteral("1"));
    QCOMPARE(realText(0.1f), QStringLiteral("0.1"));
    QCOMPARE(realText(28.0f), QStringLiteral("28"));
    QCOMPARE(realText(60.0f), QStringLiteral("60"));
}

// The milliseconds sent for a period (the dialog's range check comes first).
void TestLoggerValues::periodMilliseconds_data()
{
    QTest::addColumn<QString>("periodText");
    QTest::addColumn<int>("ms");
    QTest::newRow("0.125") << "0.125" << 125;
    QTest::newRow("0.01 minimum") << "0.01" << 10;
    QTest::newRow("1") << "1" << 1000;
    QTest::newRow("60 maximum") << "60" << 60000;
    // periodSecondsToMs itself does no range check, so 0.005 still gives 5 and 61 gives 61000.
    // Fractional milliseconds are rounded: 0.0096 gives 10 (9.6 ms) and 0.0125 gives 13 (12.5 ms,
    // half up).
    QTest::newRow("0.0096") << "0.0096" << 10;
    QTest::newRow("0.005") << "0.005" << 5;
    QTest::newRow("61") << "61" << 61000;
    QTest::newRow("half up") << "0.0125" << 13;
}

void TestLoggerValues::periodMilliseconds()
{
    QFETCH(QString, periodText);
    // An empty result would compare as 0, and every row expects a positive count.
    QTEST(int(logger::periodSecondsToMs(periodText.toFloat()).value_or(0)), "ms");
}

void TestLoggerValues::clockFields()
{
    // A leap day just before midnight puts each clock field near its top. The request is compared
    // as hex text, byte for byte.
    const auto t = loggerTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    QCOMPARE(logger::bytesToHexText(logger::requestSetLoggerClock(t)), QStringLiteral("6803063A3B171D02183416"));
    // A year past the century wraps in the run date text: 2105 is shown as 2005.
    const auto u = loggerTime(QDateTime(QDate(2105, 1, 1), QTime(5, 6, 7)));
    QCOMPARE(runformat::runDateText(u), QStringLiteral("2005-01-01 05:06:07"));
}

void TestLoggerValues::liveReading_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("shown");
    // Texts are five characters wide with one decimal, padded on the left. Inputs 1 to 3 go
    // through the default SensorCorrection and are snapped to a table point when close to one.
    // Inputs 7 and 12 show the raw count divided by ten.
    QTest::newRow("1000 in1, corrected and snapped") << 1000 << 1 << "100.0";
    QTest::newRow("474 in3") << 474 << 3 << " 50.2";
    QTest::newRow("250 in2 below table") << 250 << 2 << " 25.0";
    QTest::newRow("13160 in2 on the 1300 point") << 13160 << 2 << "1300.0";
    QTest::newRow("13161 in2") << 13161 << 2 << "1300.0";
    QTest::newRow("509 in1 on the 50 point") << 509 << 1 << " 50.0";
    QTest::newRow("499 in1") << 499 << 1 << " 50.0";
    // When no table point is close enough, the corrected value is shown as is, here 43.1.
    QTest::newRow("440 in1 too far to snap") << 440 << 1 << " 43.1";
    QTest::newRow("561 in3") << 561 << 3 << " 56.4";
    QTest::newRow("2437 in7 as read") << 2437 << 7 << "243.7";
    QTest::newRow("499 in7 not snapped") << 499 << 7 << " 49.9";
    QTest::newRow("0 in1") << 0 << 1 << "  0.0";
    QTest::newRow("0 in12") << 0 << 12 << "  0.0";
    // 6553.5 takes six characters, so the width is a minimum and not a cut.
    QTest::newRow("65535 in12") << 65535 << 12 << "6553.5";
}

void TestLoggerValues::liveReading()
{
    QFETCH(int, raw);
    QFETCH(int, input);
    // Thirteen readings are built with only the tested input set, and the other readings stay
    // zero.
    QList<int> raws(13, 0);
    raws[input - 1] = raw;
    const auto data = liveData(raws);
    const runformat::SensorCorrection corr;
    const QStringList texts = liveReadingTexts(data, corr, runformat::SegmentBounds::LowerInclusive);
    // The count is checked before indexing, so a short list fails here rather than reading out of
    // range.
    QCOMPARE(texts.size(), 12);
    QTEST(texts[input - 1], "shown");
}

// A whole live frame: the thirteenth reading is never shown.
void TestLoggerValues::liveFrameTexts()
{
    // The 999 in the thirteenth place would show if it were read, so its absence in the compare
    // proves the cut.
    const auto data = liveData({1000, 0, 474, 0, 0, 0, 2437, 0, 0, 0, 0, 0, 999});
    const runformat::SensorCorrection corr;
    const QStringList texts = liveReadingTexts(data, corr, runformat::SegmentBounds::LowerInclusive);
    QCOMPARE(texts, (QStringList{"100.0", "  0.0", " 50.2", "  0.0", "  0.0", "  0.0", "243.7", "  0.0", "  0.0",
                                 "  0.0", "  0.0", "  0.0"}));
}

// What the operator is told about the port, the logger and a download.
void TestLoggerValues::operatorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    using F = RunDownload::Failure;
    // Each download text below except Changed carries this line. It comes last in all of them
    // except the store refusal.
    const QString stays = QStringLiteral("\n这组数据仍在记录仪中,可以重新导入。");
    // The same wording serves a ResourceError on opening and a port lost later, and it heads the
    // PortLost download failure.
    const QString lost = QStringLiteral("串口设备已断开(串口线或转换器被拔出,或设备已断电)");
    QTest::newRow("no port") << portOpenReason(QSerialPort::DeviceNotFoundError, "system") << "找不到串口设备";
    QTest::newRow("port refused") << portOpenReason(QSerialPort::PermissionError, "system")
                                  << "串口正被其他程序使用,或没有使用它的权限";
    QTest::newRow("port open") << portOpenReason(QSerialPort::OpenError, "system") << "串口已经打开";
    QTest::newRow("port gone") << portOpenReason(QSerialPort::ResourceError, "system") << lost;
    // An error with no wording of its own falls back to the system's text that was passed in.
    QTest::newRow("other: the system's") << portOpenReason(QSerialPort::UnknownError, "system") << "system";
    QTest::newRow("port lost") << portLostReason() << lost;
    QTest::newRow("no reply") << ReplyTimer::noReplyText() << "记录仪没有应答,请检查连接后重试";
    QTest::newRow("download: no answer") << RunDownload::failureText(F::NoAnswer)
                                         << "记录仪没有应答,数据导入失败,没有保存数据。" + stays;
    QTest::newRow("download: bad blocks")
        << RunDownload::failureText(F::BadBlocks) << "数据多次校验出错,数据导入失败,没有保存数据。" + stays;
    // The byte count the logger reported is set into the text.
    QTest::newRow("download: bad size") << RunDownload::failureText(F::BadSize, 1000)
                                        << "记录仪报告的数据长度(1000字节)与这组数据的采样点数和通道数不符,"
                                           "不能导入,没有保存数据。"
                                               + stays;
    QTest::newRow("download: changed") << RunDownload::failureText(F::Changed)
                                       << "记录仪中的这组数据已经改变(已被删除,或换了记录仪),请刷新清单后重新导入,"
                                          "没有保存数据。";
    QTest::newRow("download: out of step")
        << RunDownload::failureText(F::OutOfStep)
        << "记录仪的应答与请求不符(重复或过时的应答),数据导入失败,没有保存数据。" + stays;
    QTest::newRow("download: port lost") << RunDownload::failureText(F::PortLost)
                                         << lost + ",数据导入失败,没有保存数据。" + stays;
    QTest::newRow("download: not stored") << RunDownload::failureText(F::None) << "数据导入失败,没有保存数据。" + stays;
    // A refused store, as its save tells it.
    QTest::newRow("store refused: full") << db::refusedSaveText(db::Cause::Full, "database or disk is full",
                                                                RunDownload::failureText(F::None))
                                         << "数据库写入出错(磁盘已满),数据导入失败,没有保存数据。" + stays
                                                + "\ndatabase or disk is full";
    // An abandoned download keeps its run in the logger, as a failed one does.
    QTest::newRow("download: abandoned") << RunDownload::abandonedText() << "数据导入已中止,没有保存数据。" + stays;
}

void TestLoggerValues::operatorTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// Runs the slots with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestLoggerValues)
#include "tst_loggervalues.moc"
