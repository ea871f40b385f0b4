#include <QtTest>

#include "logger/SerialPort.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/PortDiscovery.h"
#include "logger/core/RunDownload.h"
#include "logger/core/RunImport.h"
#include "shell/core/MessageBox.h"
#include "support/EmulatedPort.h"
#include "support/PortSend.h"

// The serial port, the frames and the reply recogniser together, against the
// logger emulator on a pseudo-terminal.

using testsupport::send;

namespace {

// A receiving side as the dialogs have it: every byte into a recogniser,
// every good reply kept.
class Receiver : public CSerialPortOwner {
public:
    static constexpr std::size_t kCapacity = 1024;
    explicit Receiver(std::vector<logger::ReplyTest> tests) : recogniser(std::move(tests), kCapacity) {}
    void OnSerialByte(std::uint8_t byte, int) override
    {
        if (auto r = recogniser.push(byte)) {
            if (r->checksumOk)
                replies.push_back(*r);
            else
                bad.push_back(*r);
            if (onReply)
                onReply(*r);
        }
    }
    logger::ReplyRecogniser recogniser;
    std::vector<logger::RecognisedReply> replies;
    std::vector<logger::RecognisedReply> bad;
    std::function<void(const logger::RecognisedReply &)> onReply;
};

// A download as the run list runs it: every byte to the state machine, its
// requests out at once, its last wait noted.
class Download : public CSerialPortOwner {
public:
    explicit Download(CSerialPort &port) : m_port(port) {}
    void OnSerialByte(std::uint8_t byte, int) override
    {
        const std::uint8_t b[1] = {byte};
        apply(download.onBytes(logger::ByteView(b, 1)));
    }
    void apply(const logger::RunDownload::Step &step)
    {
        if (!step.send.isEmpty())
            m_port.SendBytes(reinterpret_cast<const std::uint8_t *>(step.send.constData()), int(step.send.size()));
        if (step.wait != logger::RunDownload::Wait::Keep)
            wait = step.wait;
    }
    logger::RunDownload download;
    logger::RunDownload::Wait wait = logger::RunDownload::Wait::None;

private:
    CSerialPort &m_port;
};

QStringList briefs(const loggeremu::LoggerEmulator &emu)
{
    QStringList out;
    for (const auto &r : emu.transcript())
        out << r.brief();
    return out;
}

} // namespace

class TestLoggerLink : public QObject {
    Q_OBJECT
    testsupport::EmulatedPort m_port;
    loggeremu::LoggerEmulator &m_emu = *m_port.emu;

private slots:
    void initTestCase()
    {
        QVERIFY(m_port.started());
        QCOMPARE(logger::SerialPortDirectory::FindSerialPort(), 3);
    }
    void init()
    {
        m_emu.clearFaults();
        m_emu.clearTranscript();
    }

    void loggerCheckRoundTrip()
    {
        m_emu.setBattery(37);
        std::array<std::uint8_t, 15> flags{1, 1, 0, 1, 2, 1};
        m_emu.setThermocouples(flags, 28);
        Receiver rx(logger::loggerCheckTests());
        CSerialPort port;
        rx.onReply = [&](const logger::RecognisedReply &) { port.RequestClose(); };

        QVERIFY(port.OpenPort(&rx, logger::SerialPortDirectory::FindSerialPort()));
        QVERIFY(port.StartMonitor());
        QVERIFY(send(port, logger::requestReadBattery()));
        QVERIFY(send(port, logger::requestSetLoggerOption()));
        QTRY_VERIFY(!port.IsOpen());
        QCOMPARE(rx.replies.size(), std::size_t(1));
        QCOMPARE(rx.replies[0].command, std::uint8_t(0x86));
        QCOMPARE(logger::batteryBar(rx.replies[0].data[0]), 50);
        QCOMPARE(briefs(m_emu), (QStringList{"06", "0D 78"}));

        // The same object again, for the thermocouple test, with the reply
        // split in two.
        m_emu.addFault(logger::TestThermocouples, loggeremu::Fault::split(5, 30));
        QVERIFY(port.OpenPort(&rx, 3));
        QVERIFY(port.StartMonitor());
        QVERIFY(send(port, logger::requestTestThermocouples()));
        QTRY_VERIFY(!port.IsOpen());
        QCOMPARE(rx.replies.size(), std::size_t(2));
        const auto tc = logger::ThermocoupleTest::decode(rx.replies[1].data);
        QCOMPARE(tc.good[3], true);
        QCOMPARE(tc.good[4], false);
        QCOMPARE(tc.internalTemperature, std::uint8_t(28));
    }

    void samplingPlanBackToBack()
    {
        // The plan reply comes back at once while the clock request is still
        // being handed over; nothing of it may be lost.
        m_emu.setSamplingPlan({125, 150, 0});
        Receiver rx(logger::samplingPlanTests());
        CSerialPort port;
        QVERIFY(port.OpenPort(&rx, 3));
        QVERIFY(port.StartMonitor());
        const logger::LoggerTime t{24, 2, 29, 23, 59, 58};
        QVERIFY(send(port, logger::requestReadSamplingPlan()));
        QVERIFY(send(port, logger::requestSetLoggerClock(t)));
        QTRY_COMPARE(rx.replies.size(), std::size_t(1));
        const auto plan = logger::SamplingPlan::decode(rx.replies[0].data);
        QCOMPARE(plan.periodMs, 125);
        QCOMPARE(plan.startTemperature, 150);
        QVERIFY(m_emu.waitForRequests(2, 2000));
        QCOMPARE(briefs(m_emu), (QStringList{"07", "03 3a3b171d0218"}));

        // The clock set is the clock read back.
        QVERIFY(send(port, logger::requestReadLoggerClock()));
        QTRY_COMPARE(rx.replies.size(), std::size_t(2));
        QCOMPARE(runformat::runDateText(logger::clockFromBytes(rx.replies[1].data)),
                 QStringLiteral("2024-02-29 23:59:58"));
        port.RequestClose();
    }

    void directoryAndBlockTransfer()
    {
        // A run of 452 bytes (three blocks, the last of 4 bytes) in slot 4;
        // the first block comes back once with a bad checksum and is asked
        // for again at the same offset. The download is the run list's own
        // state machine, fed every byte the port delivers.
        loggeremu::Run run;
        run.start = loggeremu::LoggerTime{9, 32, 14, 17, 5, 23};
        run.periodMs = 500;
        run.mask = 0x0005;
        for (int i = 0; i < 452; ++i)
            run.data.append(char(i % 251));
        m_emu.clearAllRuns();
        m_emu.setRun(4, run);
        m_emu.addFault(logger::ReadDataBlock, loggeremu::Fault::badChecksum());

        Receiver rx(logger::runListTests(-1));
        CSerialPort port;
        rx.recogniser.await(logger::replyCommand(logger::ReadRunDirectory));
        QVERIFY(port.OpenPort(&rx, 3));
        QVERIFY(port.StartMonitor());
        QVERIFY(send(port, logger::requestReadRunDirectory()));
        QTRY_COMPARE(rx.replies.size(), std::size_t(1));
        const auto entries = logger::decodeRunDirectory(rx.replies[0].data);
        const QStringList slot4 = logger::rowTexts(logger::makeRow(4, entries[4]));
        QCOMPARE(slot4[0], QStringLiteral("2023-05-17 14:32:09"));
        QCOMPARE(slot4[1], QStringLiteral("113"));
        QCOMPARE(slot4[4], QStringLiteral("1010000000000000"));
        // An empty slot, as the run list shows it.
        const QStringList empty = logger::rowTexts(logger::makeRow(0, entries[0]));
        QCOMPARE(empty[0], QStringLiteral("2000-01-01 00:00:00"));
        QCOMPARE(empty[1], QStringLiteral("0"));
        QCOMPARE(empty[4], QStringLiteral("0000000000000000"));

        Download dl(port);
        QVERIFY(port.OpenPort(&dl, 3));
        QVERIFY(port.StartMonitor());
        dl.apply(dl.download.start(4, int(entries[4].samplesPerChannel()), entries[4].inputs()));
        QTRY_COMPARE(dl.download.state(), logger::RunDownload::State::Verifying);
        QCOMPARE(dl.wait, logger::RunDownload::Wait::Quiet);
        // Nothing more comes: the line is quiet, and the run is complete.
        QVERIFY(m_emu.waitForIdle(2000));
        QCoreApplication::processEvents();
        dl.apply(dl.download.onQuiet());
        QCOMPARE(dl.download.state(), logger::RunDownload::State::Complete);
        QCOMPARE(dl.download.raw(), run.data);
        QCOMPARE(briefs(m_emu),
                 (QStringList{"02", "04 04", "05 00000000", "05 00000000", "05 e0000000", "05 c0010000"}));
        port.RequestClose();
    }

    void liveFramesAtAHighRate()
    {
        // Two hundred frames a second, every third one corrupted: the good
        // ones are all recognised and the receive buffer stays small.
        std::array<std::uint16_t, 13> readings{1000, 0, 474, 0, 0, 0, 2437};
        m_emu.setLiveReadings(readings);
        loggeremu::Fault corrupt = loggeremu::Fault::badChecksum(0, 0);
        corrupt.probability = 0.33;
        m_emu.addFault(logger::LiveSampleFrame, corrupt);
        Receiver rx(logger::calibrationTests());
        std::size_t largest = 0;
        CSerialPort port;
        QVERIFY(port.OpenPort(&rx, 3));
        QVERIFY(port.StartMonitor());
        // The buffer's size as each frame, good or bad, is recognised.
        rx.onReply = [&](const logger::RecognisedReply &) { largest = std::max(largest, rx.recogniser.count()); };
        m_emu.startSampling(5);
        QTRY_VERIFY_WITH_TIMEOUT(rx.replies.size() > 50 && !rx.bad.empty(), 20000);
        m_emu.stopSampling();
        port.RequestClose();
        QVERIFY(largest <= Receiver::kCapacity);
        const auto live = logger::LiveSample::decode(rx.replies.back().data);
        QCOMPARE(live.raw[6], 2437);
    }
};

QTEST_MAIN(TestLoggerLink)
#include "tst_loggerlink.moc"
