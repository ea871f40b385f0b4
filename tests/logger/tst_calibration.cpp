// The calibration check against the logger emulator's live frames.
#include "support/EmulatedPort.h"

#include "logger/Calibration.h"
#include "logger/core/LoggerDialogValues.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

using testsupport::EmulatedPort;
using testsupport::hexBytes;

namespace {
// A live frame with raw readings for inputs 1, 2, ...
QByteArray liveFrame(const QList<int> &raw, bool goodChecksum = true)
{
    logger::Bytes data(32, 0);
    for (int i = 0; i < raw.size(); ++i) {
        data[std::size_t(2 * i)] = std::uint8_t(raw[i] & 0xFF);
        data[std::size_t(2 * i + 1)] = std::uint8_t(raw[i] >> 8);
    }
    logger::Bytes f = logger::buildFrame(logger::LiveSampleFrame, data);
    if (!goodChecksum)
        f[f.size() - 2] ^= 0x01;
    return QByteArray(reinterpret_cast<const char *>(f.data()), qsizetype(f.size()));
}

const QStringList kZeros(12, QStringLiteral("0.0"));

// The twelve readings as the dialog shows them, in edits 1238 to 1249.
QStringList shownReadings(const CCalibration &dlg)
{
    QStringList t;
    for (int id = 1238; id <= 1249; ++id) {
        const auto *edit = dlg.findChild<QLineEdit *>(QStringLiteral("edit%1").arg(id));
        t << (edit ? edit->text() : QStringLiteral("(none)"));
    }
    return t;
}
} // namespace

class TestCalibration : public QObject {
    Q_OBJECT
private slots:
    void openingSendsNothing();
    void liveFrameTexts();
    void badChecksumIgnored();
    void streamDoesNotOverflow();
    void portMissing();
    void deviceVanishesWhileStreaming();
};

void TestCalibration::openingSendsNothing()
{
    EmulatedPort port;
    QVERIFY(port.started());
    msg::Recorder rec;
    CCalibration dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("仪器校验-Calibration"));
    dlg.show();
    QCOMPARE(shownReadings(dlg), kZeros);
    QVERIFY(dlg.isPortOpen());
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    QCOMPARE(dlg.geometry(), QRect(w / 2 - 210, 160, 420, 200));
    // Past its opening: the dialog has read and shown a frame sent after it,
    // and the logger has heard nothing from it meanwhile.
    port.emu->sendRaw(liveFrame({1000}));
    QTRY_COMPARE(shownReadings(dlg).value(0), QStringLiteral("100.0"));
    QVERIFY(port.emu->transcript().isEmpty());
    QVERIFY(port.emu->noiseReceived().isEmpty());
    QVERIFY(rec.boxes.isEmpty());
}

// The worked frame: readings 1000, 0, 474, 0, 0, 0, 2437, then zeros.
void TestCalibration::liveFrameTexts()
{
    EmulatedPort port;
    QVERIFY(port.started());
    CCalibration dlg;
    dlg.show();
    port.emu->sendRaw(hexBytes("68 2A 20 E8 03 00 00 DA 01 00 00 00 00 00 00 85 09"
                               " 00 00 00 00 00 00 00 00 00 00 00 00" // readings 8 to 13
                               " 00 00 00 00 00 00 06 16"));
    QTRY_COMPARE(shownReadings(dlg), (QStringList{"100.0", "  0.0", " 50.2", "  0.0", "  0.0", "  0.0", "243.7",
                                                  "  0.0", "  0.0", "  0.0", "  0.0", "  0.0"}));
    // Inputs 1 and 2 exactly on their reading points (50.9 and 1316.0) read
    // as the breakpoints 50 and 1300, as in the run viewer.
    port.emu->sendRaw(liveFrame({509, 13160}));
    QTRY_COMPARE(shownReadings(dlg).mid(0, 2), (QStringList{" 50.0", "1300.0"}));
}

void TestCalibration::badChecksumIgnored()
{
    EmulatedPort port;
    QVERIFY(port.started());
    CCalibration dlg;
    dlg.show();
    port.emu->sendRaw(liveFrame({0, 0, 0, 0, 0, 0, 1234}, false));
    QTRY_COMPARE(dlg.receiveCount(), std::size_t(37)); // read whole, and held
    QCOMPARE(shownReadings(dlg), kZeros);
    // A bad frame then a good one in the same burst: the good one shows.
    port.emu->sendRaw(liveFrame({0, 0, 0, 0, 0, 0, 1111}, false) + liveFrame({0, 0, 0, 0, 0, 0, 2222}));
    QTRY_COMPARE(shownReadings(dlg).at(6), QStringLiteral("222.2"));
}

// Far more frames than the 2400-byte buffer could ever hold side by side:
// every one is recognised and the last one is shown.
void TestCalibration::streamDoesNotOverflow()
{
    EmulatedPort port;
    QVERIFY(port.started());
    port.emu->setLiveGenerator([](qint64 n) {
        std::array<uint16_t, loggeremu::kLiveReadings> r{};
        r[0] = 1000;
        r[6] = uint16_t(n);
        r[11] = uint16_t(n % 7);
        return r;
    });
    CCalibration dlg;
    dlg.show();
    const int frames = 300;
    port.emu->startSampling(1);
    QVERIFY(QTest::qWaitFor([&] { return port.emu->bytesWritten() >= quint64(frames * 37); }, 10000));
    port.emu->stopSampling();
    QVERIFY(port.emu->waitForIdle(2000));
    const qint64 sent = qint64(port.emu->bytesWritten() / 37);
    QVERIFY(sent >= frames);
    QCOMPARE(qint64(port.emu->bytesWritten() % 37), qint64(0));
    const qint64 last = sent - 1;
    QTRY_COMPARE(shownReadings(dlg).at(6), logger::readingText(float(last) / 10.0f));
    QCOMPARE(shownReadings(dlg).at(0), QStringLiteral("100.0"));
    QCOMPARE(shownReadings(dlg).at(11), logger::readingText(float(last % 7) / 10.0f));
    QVERIFY(dlg.receiveCount() < 37);
}

void TestCalibration::portMissing()
{
    EmulatedPort port;
    EmulatedPort::pointAt(QStringLiteral("/dev/pyrotrace-no-such-port"));
    msg::Recorder rec;
    CCalibration dlg;
    dlg.show();
    QCOMPARE(rec.texts(), QStringList{logger::invalidPortText()});
    QCOMPARE(shownReadings(dlg), kZeros);
    QVERIFY(!dlg.isPortOpen());
}

// The adapter pulled out while frames stream in: one warning, in the port's
// frame, with the reason in the operator's words.
void TestCalibration::deviceVanishesWhileStreaming()
{
    EmulatedPort port;
    QVERIFY(port.started());
    port.emu->setLiveReadings({1000});
    msg::Recorder rec;
    CCalibration dlg;
    dlg.show();
    port.emu->startSampling(20);
    QTRY_COMPARE(shownReadings(dlg).value(0), QStringLiteral("100.0"));
    port.emu->unplug();
    QTRY_VERIFY(!dlg.isPortOpen());
    QTRY_COMPARE(rec.texts(),
                 QStringList{CSerialPort::CommErrorText(QStringLiteral("ReadFile()"), logger::portLostReason(), 3)});
    QCOMPARE(rec.boxes[0].caption, QStringLiteral("Application Error"));
    // A closed port hears of no more errors; what was already queued is
    // delivered before the count.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(rec.boxes.size(), 1);
}

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
