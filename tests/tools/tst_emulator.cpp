// The logger emulator seen from the program's side of the pseudo-terminal:
// a plain raw file descriptor on the slave path, frames checked byte for
// byte against hand-computed ones.

#include "tools/emulator/LoggerEmulator.h"
#include "tools/emulator/Scenario.h"

#include "support/TestSupport.h"

#include "support/Bytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace loggeremu;

namespace {

// Short alias for testsupport::hexBytes, so the frame literals below read as hex text.
QByteArray hex(const char *text)
{
    return testsupport::hexBytes(text);
}

// The program's end of the line.
class Client {
public:
    // Opens the slave path read-write, without making it the controlling terminal and
    // non-blocking, so read() below waits only inside poll(); a failed open leaves m_fd at -1,
    // which isOpen() reports and the tests check.
    explicit Client(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0) {
            termios t{};
            tcgetattr(m_fd, &t);
            // Raw mode turns off echo, line buffering and character translation, so every byte
            // reaches read() and the emulator exactly as it was written.
            cfmakeraw(&t);
            tcsetattr(m_fd, TCSANOW, &t);
        }
    }
    ~Client() { close(); }
    bool isOpen() const { return m_fd >= 0; }
    // Resets m_fd to -1 after closing, so the destructor after an explicit close() does not close
    // the descriptor a second time.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // QCOMPARE_GE fails the running test and returns from send() only when write() reports an
    // error; any non-negative count passes.
    void send(const QByteArray &bytes) { QCOMPARE_GE(::write(m_fd, bytes.constData(), bytes.size()), 0); }

    // Reads until `want` bytes have come or `timeoutMs` has passed; with
    // want = -1, until nothing more comes for quietMs.
    QByteArray read(int want, int timeoutMs = 2000, int quietMs = 150)
    {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        // Counts only the read() calls of this call that returned data, so reads() tells how many
        // pieces the last reply came in; timingFaultsAndPacing checks it.
        m_reads = 0;
        while (t.elapsed() < timeoutMs && (want < 0 || got.size() < want)) {
            pollfd p{m_fd, POLLIN, 0};
            // With a wanted count poll() waits out the rest of the time-out, e.g. read(6, 2000)
            // after 300 ms waits at most 1700 ms more; with want = -1 it waits quietMs, and a
            // quiet spell ends the read.
            const int wait = want < 0 ? quietMs : int(timeoutMs - t.elapsed());
            // A time-out with a wanted count goes back to the while test, which stops once
            // timeoutMs has passed; std::max keeps the wait from going negative when elapsed
            // overshoots.
            if (::poll(&p, 1, std::max(wait, 0)) <= 0) {
                if (want < 0)
                    break;
                continue;
            }
            char buf[4096];
            // Reads no more than is still wanted, so bytes of a following frame stay on the line
            // for the next read(); e.g. want 9 with 4 already got reads at most 5.
            const int room = want < 0 ? int(sizeof buf) : std::min<int>(sizeof buf, want - got.size());
            const ssize_t n = ::read(m_fd, buf, size_t(room));
            // A read returning 0 or -1 on the non-blocking descriptor is ignored, and the loop
            // polls again.
            if (n > 0) {
                got.append(buf, int(n));
                ++m_reads;
            }
        }
        return got;
    }
    // A reply shorter than `want` comes back as it is after the 2 s limit, so the comparison
    // against the expected frame shows the partial bytes.
    QByteArray ask(const QByteArray &request, int want)
    {
        send(request);
        return read(want);
    }
    int reads() const { return m_reads; }

private:
    int m_fd = -1;
    int m_reads = 0;
};

// Vector runs: C1 (2024-02-29 23:59:58, 4000 bytes, 500 ms, inputs 1 and 3)
// and C2 (2023-05-17 14:32:09, 12000 bytes, 1000 ms, inputs 1 to 6).
Run runC1()
{
    // Mask 0x0005 sets bits 0 and 2, inputs 1 and 3, and 1000 samples of two 16-bit values make
    // the 4000 bytes; the six time fields run seconds first.
    return Run::fromSamples({58, 59, 23, 29, 2, 24}, 500, 0x0005, std::vector<std::vector<uint16_t>>(1000, {250, 251}));
}
Run runC2()
{
    // Mask 0x003F sets bits 0 to 5, six inputs: 1000 samples × 6 × 2 bytes = 12000.
    return Run::fromSamples({9, 32, 14, 17, 5, 23}, 1000, 0x003F,
                            std::vector<std::vector<uint16_t>>(1000, {1, 2, 3, 4, 5, 6}));
}
// 450 bytes on input 1: 225 samples 0, 1, 2 ...
Run run450()
{
    // Sample i is i * 7, so the values run 0, 7, 14 up to 224 * 7 = 1568; 225 samples of one
    // 16-bit input make the 450 bytes.
    std::vector<std::vector<uint16_t>> s;
    for (uint16_t i = 0; i < 225; ++i)
        s.push_back({uint16_t(i * 7)});
    // Mask 0x0001 is input 1 alone; block reads split the 450 bytes as 224 + 224 + 2.
    return Run::fromSamples({0, 0, 10, 1, 6, 24}, 250, 0x0001, s);
}

} // namespace

// Each test starts its own LoggerEmulator and talks to it through Client on the slave path, so no
// state carries over; checks of bytesWritten come after waitForRequests and waitForIdle, since
// replies are written apart from the test's own steps.
class TestEmulator : public QObject {
    Q_OBJECT

private slots:
    void replies_data();
    void replies();
    void directoryAndBlocks();
    void setCommandsChangeTheLogger();
    void deleteModes();
    void transcript();
    void faults_data();
    void faults();
    void faultOccurrences();
    void timingFaultsAndPacing();
    void liveFrames();
    void closeAndReopen();
    void unplugged();
    void writesNeverBlock();
    void scenarioFile();
    void demoRuns();
    void commandLine();
};

void TestEmulator::replies_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    // Each row pairs one request frame with the exact reply expected from the state replies() sets
    // up, checksum and end byte included.
    QTest::newRow("plan 0.5 s 180") << hex("6807006F16") << hex("688706F401B40000009E16");
    QTest::newRow("clock") << hex("6808007016") << hex("6888063A3B171D0218B916");
    QTest::newRow("select slot 1, T=450") << hex("680401016E16") << hex("688404C2010000B316");
    QTest::newRow("status") << hex("680C007416") << hex("688C0100F516");
    QTest::newRow("battery 37") << hex("6806006E16") << hex("6886012514 16");
    QTest::newRow("thermocouples") << hex("6810007816")
                                   << hex("68 90 10 01 01 00 01 02 01 00 00 00 00 00 00 00 00 00 1C 2A 16");
}

void TestEmulator::replies()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    LoggerEmulator emu;
    // The state every row's reply is read from: plan, clock, the 450-byte run in slot 1, status,
    // battery and thermocouples; each row uses only part of it.
    emu.setSamplingPlan({500, 180, 0});
    emu.setClock({58, 59, 23, 29, 2, 24}, false);
    emu.setRun(1, run450());
    emu.setStatus(0);
    emu.setBattery(37);
    emu.setThermocouples({1, 1, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 28);
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    QVERIFY(c.isOpen());
    // Comparing in spaced hex makes a mismatch show which byte differs.
    QCOMPARE(c.ask(request, reply.size()).toHex(' '), reply.toHex(' '));
    // Waiting until idle first makes sure nothing further was pending; a count above the reply
    // size would mean an extra frame.
    QVERIFY(emu.waitForIdle(2000));
    QCOMPARE(emu.bytesWritten(), quint64(reply.size())); // nothing more
}

void TestEmulator::directoryAndBlocks()
{
    LoggerEmulator emu;
    emu.setRun(0, runC1());
    emu.setRun(1, runC2());
    QVERIFY(emu.start());
    Client c(emu.slavePath());

    // The directory: C1 and C2 in slots 0 and 1, 18 empty slots, checksum FE.
    const QByteArray dir = c.ask(hex("6802006A16"), 245);
    // 245 bytes = 3 header bytes + 240 of directory (20 slots of 12) + checksum and end byte; the
    // checks cut it as 3 + 12 + 12 + 216 + 2, the 216 being the 18 empty slots.
    QCOMPARE(dir.size(), 245);
    QCOMPARE(dir.left(3), hex("6882F0"));
    QCOMPARE(dir.mid(3, 12).toHex(' '), hex("FA7EBB60A00F0000F4010500").toHex(' '));
    QCOMPARE(dir.mid(15, 12).toHex(' '), hex("09E8625DE02E0000E8033F00").toHex(' '));
    QCOMPARE(dir.mid(27, 216), QByteArray(216, '\0'));
    QCOMPARE(dir.right(2), hex("FE16"));

    // A run of 450 bytes reads as 224, 224 and 2 bytes.
    emu.setRun(3, run450());
    // Selecting slot 3 answers 9 bytes; the three data blocks are then asked for at successive
    // offsets.
    QCOMPARE(c.ask(hex("6804010370 16"), 9), hex("688404C2010000B316"));
    QByteArray all;
    const QByteArray requests[] = {hex("68050400000000 7116"), hex("680504E0000000 5116"), hex("680504C0010000 3216")};
    const int lengths[] = {224, 224, 2};
    // A block frame is its data plus 5 bytes: three leading bytes (the second the command 0x85,
    // the third the data length), then a checksum over everything before it and an end byte, so
    // 229, 229 and 7 bytes here.
    for (int b = 0; b < 3; ++b) {
        const QByteArray f = c.ask(requests[b], lengths[b] + 5);
        QCOMPARE(f.size(), lengths[b] + 5);
        QCOMPARE(int(uint8_t(f[1])), 0x85);
        QCOMPARE(int(uint8_t(f[2])), lengths[b]);
        QCOMPARE(uint8_t(f[f.size() - 2]), sum8(f.left(f.size() - 2)));
        all += f.mid(3, lengths[b]);
    }
    // The three payloads joined must give back the run's 450 bytes in order.
    QCOMPARE(all, run450().data);

    // The last-block vector: inputs 1 and 3, twelve bytes.
    Run d;
    // A 12-byte run read as one short block: 12 + 5 = 17 bytes.
    d.mask = 0x0005;
    d.data = hex("FD00E803993AD0070401FFFF");
    emu.setRun(4, d);
    QCOMPARE(c.ask(hex("6804010471 16"), 9), hex("6884040C000000FC16"));
    QCOMPARE(c.ask(hex("68050400000000 7116"), 17).toHex(' '), hex("68850CFD00E803993AD0070401FFFF8E16").toHex(' '));
    // Past the end: an empty block. An empty slot has no bytes.
    QCOMPARE(c.ask(hex("680504E0000000 5116"), 5), hex("688500ED16"));
    // Slot 5 was never set; its select reply keeps the 9-byte form.
    QCOMPARE(c.ask(hex("6804010572 16"), 9), hex("68840400000000F016"));

    // Counts that differ from the data: the SelectRun reply follows selectBytes,
    // the missing bytes read as zero.
    Run big = d;
    // selectBytes makes the select reply claim 16 bytes while data holds 12; the block read of 16
    // + 5 = 21 bytes gets the 12 data bytes and then four zeros.
    big.selectBytes = 16;
    emu.setRun(4, big);
    QCOMPARE(c.ask(hex("6804010471 16"), 9), hex("68840410000000 0016"));
    QCOMPARE(c.ask(hex("68050400000000 7116"), 21).mid(3, 16), d.data + QByteArray(4, '\0'));
    // The last select chose slot 4, and the block reads since then leave it selected.
    QCOMPARE(emu.selectedSlot(), 4);
}

void TestEmulator::setCommandsChangeTheLogger()
{
    LoggerEmulator emu;
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    // Set commands are not answered.
    c.send(hex("680106E80364000000BE16")); // 1 s, 100 °C
    c.send(hex("6803063A3B171D02183416")); // 2024-02-29 23:59:58
    c.send(hex("680D0178EE16"));
    // All three sets must be taken before the state is read, and the emulator idle before
    // bytesWritten, since a zero count would also be seen before a reply had time to go out.
    QVERIFY(emu.waitForRequests(3, 2000));
    QVERIFY(emu.waitForIdle(2000));
    QCOMPARE(emu.bytesWritten(), quint64(0));
    QCOMPARE(int(emu.samplingPlan().periodMs), 1000);
    QCOMPARE(int(emu.samplingPlan().startC), 100);
    // lastOption keeps the one data byte of the third frame.
    QCOMPARE(emu.lastOption(), std::optional<uint8_t>(0x78));
    QCOMPARE(c.ask(hex("6807006F16"), 11), hex("688706E80364000000 4416"));
    // The clock was set frozen-from-default, so it keeps the time it was given.
    QCOMPARE(c.ask(hex("6808007016"), 11), hex("6888063A3B171D0218B916"));

    // A running clock moves on with its source, whole seconds only.
    std::atomic<qint64> ms = 5000;
    // The source lambda reads ms while the test moves it between asks, hence the atomic; the
    // running clock counts from the source's value when it is set, 5000.
    emu.setClockSource([&] { return ms.load(); });
    emu.setClock({58, 59, 23, 29, 2, 24}, true);
    // 999 ms is under a whole second, so the clock still reads the time it was set to.
    ms += 999;
    QCOMPARE(c.ask(hex("6808007016"), 11).mid(3, 6).toHex(' '), hex("3A3B171D0218").toHex(' '));
    // Now 999 + 1001 = 2000 ms have passed: two seconds past 23:59:58 rolls over midnight, and the
    // expected fields show day and month moving on too.
    ms += 1001;
    const QByteArray f = c.ask(hex("6808007016"), 11);
    QCOMPARE(f.mid(3, 6).toHex(' '), hex("000000 010318").toHex(' ')); // 2024-03-01 00:00:00
    // A time the program sets runs on from its own moment.
    c.send(hex("6803063A3B171D02183416"));
    // Eight requests so far: three sets, the plan query, three clock queries and this set; waiting
    // for it before moving ms makes the set take its moment at the old source value.
    QVERIFY(emu.waitForRequests(8, 2000));
    // 3000 ms after that set the clock reads three seconds past the set time, not the earlier
    // running time plus three.
    ms += 3000;
    QCOMPARE(c.ask(hex("6808007016"), 11).mid(3, 6).toHex(' '), hex("010000 010318").toHex(' '));
}

void TestEmulator::deleteModes()
{
    // Both modes start from four identical runs in slots 0 to 3 and delete slot 1.
    for (auto mode : {LoggerEmulator::DeleteMode::Clear, LoggerEmulator::DeleteMode::Compact}) {
        LoggerEmulator emu;
        emu.setDeleteMode(mode);
        for (int s = 0; s < 4; ++s)
            emu.setRun(s, run450());
        QVERIFY(emu.start());
        Client c(emu.slavePath());
        c.send(hex("6809010173 16")); // delete slot 1
        QVERIFY(emu.waitForRequests(1, 2000));
        // Clear empties only slot 1; Compact moves the later runs down, so slot 1 holds a run
        // again and the last one, slot 3, is empty.
        if (mode == LoggerEmulator::DeleteMode::Clear) {
            QVERIFY(!emu.run(1));
            QVERIFY(emu.run(3));
        } else {
            QVERIFY(emu.run(1));
            QVERIFY(!emu.run(3));
        }
        // After this command all 240 directory bytes are zero in either mode.
        c.send(hex("680A007216"));
        QVERIFY(emu.waitForRequests(2, 2000));
        QCOMPARE(emu.directoryBytes(), QByteArray(240, '\0'));
    }
}

void TestEmulator::transcript()
{
    LoggerEmulator emu;
    emu.setRun(2, run450());
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    // Noise (with 68 and 16 in it) before a request, a bad checksum, two
    // requests in one write.
    c.send(hex("1668 00 16") + hex("6802006A16"));
    // The 245-byte directory reply is read off so it does not mix with later replies.
    c.read(245);
    // The bad-checksum request is recorded but unanswered, so bytesWritten stays at 245 once idle.
    c.send(hex("6806006F16")); // checksum off by one: no answer
    QVERIFY(emu.waitForRequests(2, 2000));
    QVERIFY(emu.waitForIdle(2000));
    QCOMPARE(emu.bytesWritten(), quint64(245));
    // Two requests in one write are both answered: 9 bytes for the select, 229 for the block.
    c.send(hex("680401026F16") + hex("68050400000000 7116"));
    c.read(9 + 229);
    QVERIFY(emu.waitForRequests(4, 2000));
    const QList<Request> t = emu.transcript();
    QStringList briefs;
    for (const Request &r : t)
        briefs << r.brief();
    // Entries are in arrival order, the unanswered bad-checksum request included.
    QCOMPARE(briefs, (QStringList{"02", "06", "04 02", "05 00000000"}));
    // The junk before the first request is kept as that request's noise, apart from its raw frame.
    QCOMPARE(t[0].noise, hex("16680016"));
    QCOMPARE(t[0].raw, hex("6802006A16"));
    QVERIFY(t[0].checksumOk);
    QVERIFY(!t[1].checksumOk);
    // msecs is a receipt time, so a later request never carries an earlier one.
    QVERIFY(t[3].msecs >= t[0].msecs);

    // A request cut short is noise once the line stays quiet; the next one is still read.
    c.send(hex("680504E0"));
    // Polled, since the cut-short bytes count as noise only after the line has stayed quiet for a
    // while.
    QTRY_COMPARE(emu.noiseReceived(), hex("680504E0"));
    c.send(hex("6806006E16"));
    QCOMPARE(c.read(6), hex("6886012514 16"));
    QVERIFY(emu.waitForRequests(5, 2000));
    QCOMPARE(emu.transcript().last().brief(), QStringLiteral("06"));
    // The cut-short bytes reappear as the noise ahead of the next request, which is answered as
    // usual.
    QCOMPARE(emu.transcript().last().noise, hex("680504E0"));

    // clearTranscript empties the record at once.
    emu.clearTranscript();
    QVERIFY(emu.transcript().isEmpty());
}

void TestEmulator::faults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("param");
    QTest::addColumn<QByteArray>("bytes");
    // The rows give the fault kind, its param (-1 where none is used), its own bytes and exactly
    // what reaches the line for one battery reply.
    QTest::addColumn<QByteArray>("expected");
    // The battery reply 68 86 01 25 14 16 with each fault.
    QTest::newRow("bad checksum") << int(Fault::BadChecksum) << -1 << QByteArray() << hex("688601251516");
    QTest::newRow("silence") << int(Fault::Silence) << -1 << QByteArray() << QByteArray();
    QTest::newRow("short, last byte") << int(Fault::ShortFrame) << -1 << QByteArray() << hex("6886012514");
    // param 2 drops the byte at index 2, the LEN byte, instead of the last one.
    QTest::newRow("short, LEN byte") << int(Fault::ShortFrame) << 2 << QByteArray() << hex("6886251416");
    QTest::newRow("wrong length 2") << int(Fault::WrongLength) << 2 << QByteArray() << hex("68860225001516");
    QTest::newRow("wrong length 0") << int(Fault::WrongLength) << 0 << QByteArray() << hex("6886 00EE16");
    QTest::newRow("wrong command") << int(Fault::WrongCommand) << 0x83 << QByteArray() << hex("688301251116");
    QTest::newRow("duplicate") << int(Fault::Duplicate) << -1 << QByteArray() << hex("688601251416688601251416");
    QTest::newRow("noise") << int(Fault::Noise) << -1 << QByteArray() << hex("166800681655 688601251416");
    QTest::newRow("own noise") << int(Fault::Noise) << -1 << hex("68") << hex("68 688601251416");
    // Split and dribble change only the timing, so the bytes that arrive equal the whole reply.
    QTest::newRow("split") << int(Fault::Split) << 1 << QByteArray() << hex("688601251416");
    QTest::newRow("dribble") << int(Fault::Dribble) << -1 << QByteArray() << hex("688601251416");
}

void TestEmulator::faults()
{
    QFETCH(int, kind);
    QFETCH(int, param);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    LoggerEmulator emu;
    emu.setBattery(37);
    // With the second ask below this shows the fault hits the first battery reply and no later
    // one; gapMs spaces the pieces of split and dribble replies.
    Fault f = Fault::make(Fault::Kind(kind), 0, 1);
    f.param = param;
    f.bytes = bytes;
    f.gapMs = 5;
    emu.addFault(ReadBattery, f);
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    c.send(hex("6806006E16"));
    QVERIFY(emu.waitForRequests(1, 2000));
    QVERIFY(emu.waitForIdle(2000)); // the whole reply, gaps and all, is written
    // The faulted frame is what counts as written, so for silence the count is 0 and read(0)
    // returns at once.
    QCOMPARE(emu.bytesWritten(), quint64(expected.size()));
    QCOMPARE(c.read(int(expected.size())).toHex(' '), expected.toHex(' '));
    // The fault hit once; the next reply is whole again.
    QCOMPARE(c.ask(hex("6806006E16"), 6), hex("688601251416"));
    QVERIFY(emu.waitForIdle(2000));
    // The faulted bytes plus the 6-byte good reply, nothing beyond.
    QCOMPARE(emu.bytesWritten(), quint64(expected.size() + 6)); // nothing more
}

void TestEmulator::faultOccurrences()
{
    LoggerEmulator emu;
    emu.setRun(0, run450());
    // The second block request gets a bad checksum, once.
    emu.addFault(ReadDataBlock, Fault::badChecksum(1, 1));
    // Every other status reply is lost, drawn from the seeded generator.
    Fault lossy = Fault::silence(0, 0);
    // Each status reply is dropped with chance 0.5, so the loop below checks only that the
    // answered count lies well inside 0 to 30.
    lossy.probability = 0.5;
    emu.addFault(QueryLoggerStatus, lossy);
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    // Selects slot 0, which holds the 450-byte run.
    QCOMPARE(c.ask(hex("680401006D16"), 9), hex("688404C2010000B316"));
    // A good block frame is 224 + 5 = 229 bytes with the checksum at index 227, over the first 227
    // bytes.
    auto block = [&](const QByteArray &req) {
        const QByteArray f = c.ask(req, 229);
        return f.size() == 229 && uint8_t(f[227]) == sum8(f.left(227));
    };
    const QByteArray at224 = hex("680504E0000000 5116");
    QVERIFY(block(hex("68050400000000 7116")));
    // The second block request is the faulted one; asking the same offset again gets a good frame,
    // and later ones stay good.
    QVERIFY(!block(at224));
    QVERIFY(block(at224)); // asked again: good this time
    QVERIFY(block(hex("68050400000000 7116")));

    // Each request is taken and its reply, if any, written before the next.
    int answered = 0;
    for (int i = 0; i < 30; ++i) {
        const quint64 before = emu.bytesWritten();
        c.send(hex("680C007416"));
        // Five requests came before the loop (the select and four block reads), so round i waits
        // for the (6 + i)-th.
        QVERIFY(emu.waitForRequests(5 + i + 1, 2000));
        QVERIFY(emu.waitForIdle(2000));
        // Only a reply actually written is read; reading after a dropped one would wait out the 2
        // s time-out for nothing.
        if (emu.bytesWritten() > before) {
            QCOMPARE(c.read(6), hex("688C0100F516"));
            ++answered;
        }
    }
    // With 30 draws at 0.5 the count is expected near 15; 5 and 25 leave wide room either side.
    QVERIFY2(answered > 5 && answered < 25, qPrintable(QString::number(answered)));

    // With the faults cleared the status request is answered at once.
    emu.clearFaults();
    QCOMPARE(c.ask(hex("680C007416"), 6), hex("688C0100F516"));
}

void TestEmulator::timingFaultsAndPacing()
{
    LoggerEmulator emu;
    // The first battery reply is held back 120 ms; the check allows 10 ms less for timer rounding.
    emu.addFault(ReadBattery, Fault::latency(120, 0, 1));
    // The plan reply is cut after its first byte and the rest follows later; the check after the
    // first byte asks only 100 ms, leaving room for time already spent.
    emu.addFault(ReadSamplingPlan, Fault::split(1, 150));
    QVERIFY(emu.start());
    Client c(emu.slavePath());

    QElapsedTimer t;
    t.start();
    QCOMPARE(c.ask(hex("6806006E16"), 6).size(), 6);
    QVERIFY2(t.elapsed() >= 110, qPrintable(QString::number(t.elapsed())));

    // A split reply arrives as two reads: the first byte, then the rest.
    c.send(hex("6807006F16"));
    QCOMPARE(c.read(1), hex("68"));
    t.restart();
    // The remaining 10 bytes of the 11-byte plan reply.
    QCOMPARE(c.read(10).size(), 10);
    QVERIFY2(t.elapsed() >= 100, qPrintable(QString::number(t.elapsed())));

    // At 115200 baud the 245-byte directory takes over 20 ms on the wire.
    emu.setPacing(LoggerEmulator::kBytesPerMs115200);
    t.restart();
    QCOMPARE(c.ask(hex("6802006A16"), 245).size(), 245);
    // 19 ms sits just under the 20 ms of the comment above; reads() > 1 shows the paced reply came
    // in pieces.
    QVERIFY2(t.elapsed() >= 19, qPrintable(QString::number(t.elapsed())));
    QVERIFY(c.reads() > 1);
}

void TestEmulator::liveFrames()
{
    LoggerEmulator emu;
    // Readings 0, 2 and 6 are set, the rest zero.
    std::array<uint16_t, kLiveReadings> r{};
    r[0] = 1000;
    r[2] = 474;
    r[6] = 2437;
    emu.setLiveReadings(r);
    emu.addFault(LiveSample, Fault::badChecksum(1, 1)); // the second frame is spoilt
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    // Before startSampling no live frame is written.
    QVERIFY(!emu.isSampling()); // not sampling: silent
    QCOMPARE(emu.bytesWritten(), quint64(0));
    emu.startSampling(20);
    // Three 37-byte frames; the fault spoils the second.
    const QByteArray frames = c.read(3 * 37);
    emu.stopSampling();
    // 17 leading bytes, 18 zero bytes and 2 closing ones make 37; the checksum is at index 35, the
    // end byte at 36.
    const QByteArray f1 = hex("682A20E8030000DA01000000000000 8509") + QByteArray(12 + 6, '\0') + hex("0616");
    QCOMPARE(frames.left(37).toHex(' '), f1.toHex(' '));
    // The spoilt frame differs from the first only at index 35, its checksum.
    QCOMPARE(frames.mid(37, 37).toHex(' '), QByteArray(f1).replace(35, 1, "\x07").toHex(' '));
    // The third frame is whole again: the fault hit only once.
    QCOMPARE(frames.mid(74, 37), f1);
    // A frame may have been on its way; none follows the stop.
    QVERIFY(emu.waitForIdle(2000));
    // Frames written after the three but before the stop took hold come whole, so rest is a whole
    // number of 37-byte frames.
    const int rest = int(emu.bytesWritten()) - int(frames.size());
    QCOMPARE(rest % 37, 0);
    QCOMPARE(c.read(rest).size(), rest);
    QVERIFY(emu.waitForIdle(2000));
    // No byte beyond them once idle: nothing was written after the stop.
    QCOMPARE(emu.bytesWritten(), quint64(frames.size() + rest));
}

void TestEmulator::closeAndReopen()
{
    // Holding the slave: the program's close is no hang-up, and bytes sent
    // meanwhile wait for its next open.
    {
        LoggerEmulator emu;
        emu.setBattery(37);
        QVERIFY(emu.start());
        // Each round opens and closes a new Client; with the slave held by the emulator these
        // closes count as no hang-up.
        for (int round = 0; round < 3; ++round) {
            Client c(emu.slavePath());
            QCOMPARE(c.ask(hex("6806006E16"), 6), hex("688601251416"));
        }
        // Sent with no Client open; it stays on the line and is the first thing the next open
        // reads.
        emu.sendRaw(hex("DEAD"));
        QVERIFY(emu.waitForIdle(2000));
        Client c(emu.slavePath());
        QCOMPARE(c.read(2), hex("DEAD"));
        QCOMPARE(emu.hangups(), 0);
        // The three battery requests of the rounds; raw bytes sent by the emulator are no request.
        QCOMPARE(emu.transcript().size(), 3);
    }
    // Without holding: each close is seen, each reopen serves again.
    {
        LoggerEmulator::Options o;
        o.holdSlave = false;
        LoggerEmulator emu(o);
        emu.setBattery(37);
        QVERIFY(emu.start());
        for (int round = 1; round <= 3; ++round) {
            {
                Client c(emu.slavePath());
                QCOMPARE(c.ask(hex("6806006E16"), 6), hex("688601251416"));
                // Polled, since the emulator's view of the slave catches up with the open after
                // it.
                QTRY_VERIFY(emu.slaveOpen());
            }
            // The count rises by one per closed Client, so round n waits for n.
            QTRY_COMPARE(emu.hangups(), round);
            QVERIFY(!emu.slaveOpen());
        }
    }
}

// Pulled out, by hand or as the fault of a request: the request gets no
// reply and the program's end of the line hangs up.
void TestEmulator::unplugged()
{
    // Both ways must end alike: unplugged() turns true and the line stays quiet.
    for (bool byFault : {false, true}) {
        LoggerEmulator emu;
        emu.setBattery(37);
        QVERIFY(emu.start());
        Client c(emu.slavePath());
        QCOMPARE(c.ask(hex("6806006E16"), 6), hex("688601251416"));
        if (byFault) {
            // Added after the first good reply, so it hits the second battery request, which is
            // recorded (transcript size 2) but unanswered; a plain unplug leaves 1.
            emu.addFault(ReadBattery, Fault::unplug());
            c.send(hex("6806006E16"));
        } else {
            emu.unplug();
        }
        QTRY_VERIFY(emu.unplugged());
        // read(-1, 200) returns after 150 ms of quiet or 200 ms in all; empty means no reply came.
        QVERIFY(c.read(-1, 200).isEmpty());
        QCOMPARE(emu.transcript().size(), byFault ? 2 : 1);
    }
}

void TestEmulator::writesNeverBlock()
{
    // The program does not read: the emulator keeps taking requests, and
    // stops at once when asked.
    LoggerEmulator emu;
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    // 256 KiB the test never reads; the pseudo-terminal fills long before, leaving the emulator's
    // output pending.
    emu.sendRaw(QByteArray(256 * 1024, 'x'));
    for (int i = 0; i < 50; ++i)
        c.send(hex("6802006A16"));
    // Requests are still taken while output is stuck.
    QVERIFY(emu.waitForRequests(50, 3000));
    // Idle is not reached while output is pending, so a 100 ms wait must fail.
    QVERIFY(!emu.waitForIdle(100));
    QVERIFY(emu.bytesWritten() < 256 * 1024);
    // It stops without writing out what the program never read.
    emu.stop();
    QVERIFY(!emu.isRunning());
    // stop() returns with the backlog unwritten; the count is still under 256 KiB.
    QVERIFY(emu.bytesWritten() < 256 * 1024);
}

void TestEmulator::scenarioFile()
{
    LoggerEmulator emu;
    QString error;
    int live = 0;
    QVERIFY2(applyScenario(R"({
        "plan": {"periodMs": 125, "startC": 150, "endC": 0},
        "clock": "2024-02-29 23:59:58",
        "battery": 121, "internalC": 28, "thermocouples": [1, 1, 0, 1, 2, 1],
        "live": {"intervalMs": 250, "readings": [1000, 0, 474]},
        "runs": [
          {"slot": 0, "start": "2024-02-29 23:59:58", "periodMs": 500, "inputs": [1, 3],
           "samples": [[253, 1000], [15001, 2000], [260, 65535]]},
          {"slot": 1, "packed": "FFFFFFFF", "mask": 1, "hex": "0102 0304", "selectBytes": 8},
          {"slot": 2, "start": "2023-05-17 14:32:09", "periodMs": 1000, "inputs": [1, 2],
           "profile": {"seconds": 120, "seed": 3}}
        ],
        "faults": [{"command": "86", "kind": "badChecksum"}, {"command": 6, "kind": "latency", "ms": 1}]
    })",
                           emu, &error, &live),
             qPrintable(error));
    // The live interval comes back through the last argument, not into emu.
    QCOMPARE(live, 250);
    QCOMPARE(int(emu.samplingPlan().periodMs), 125);
    QCOMPARE(int(emu.battery()), 121);
    QCOMPARE(emu.clock().text(), QStringLiteral("2024-02-29 23:59:58"));
    // Three samples of two inputs make 3 × 2 × 2 = 12 data bytes.
    QCOMPARE(emu.run(0)->data, hex("FD00E803993AD0070401FFFF"));
    QCOMPARE(emu.run(0)->directoryEntry(), hex("FA7EBB600C000000F4010500"));
    QCOMPARE(emu.run(1)->directoryEntry(), hex("FFFFFFFF04000000E8030100"));
    // selectBytes sets the select count to 8 while the hex data holds 4 bytes.
    QCOMPARE(emu.run(1)->selectCount(), 8u);
    // 120 s at 1000 ms on two inputs: 120 samples × 2 inputs × 2 bytes = 480.
    QCOMPARE(emu.run(2)->data.size(), 120 * 2 * 2);
    QVERIFY(emu.start());
    Client c(emu.slavePath());
    // Served after start, the replies carry the scenario's battery, faults and plan.
    QCOMPARE(c.ask(hex("6806006E16"), 6), hex("688601796816")); // checksum 68
    QCOMPARE(c.ask(hex("6807006F16"), 11), hex("6887067D00960000000816"));

    const struct {
        const char *json;
        const char *message;
    } bad[] = {
        {"[1]", "the scenario must be a JSON object"},
        {"{\"runs\": [{\"slot\": 20, \"start\": \"2024-01-01 00:00:00\", \"mask\": 1, \"hex\": \"\"}]}",
         "runs[0].slot: 20 is outside 0 to 19"},
        {"{\"runs\": [{\"slot\": 0, \"start\": \"2024-01-01 00:00:00\", \"inputs\": [17], \"hex\": \"\"}]}",
         "runs[0].inputs[0]: 17 is outside 1 to 16"},
        {"{\"runs\": [{\"slot\": 0, \"start\": \"yesterday\", \"mask\": 1, \"hex\": \"\"}]}",
         "runs[0].start: a time \"YYYY-MM-DD hh:mm:ss\" is needed"},
        {"{\"runs\": [{\"slot\": 0, \"start\": \"2024-01-01 00:00:00\", \"inputs\": [1, 2], \"samples\": [[1]]}]}",
         "runs[0].samples[0]: 1 values for 2 inputs"},
        {"{\"faults\": [{\"command\": 6, \"kind\": \"gremlins\"}]}", "faults[0].kind: unknown fault \"gremlins\""},
    };
    // Each bad scenario goes to a fresh emulator, and the error must match exactly, naming the
    // JSON path and the reason.
    for (const auto &b : bad) {
        LoggerEmulator e;
        QString why;
        QVERIFY(!applyScenario(b.json, e, &why));
        QCOMPARE(why, QString::fromUtf8(b.message));
    }
    // A JSON syntax error reports where parsing stopped, beginning "offset ".
    QVERIFY(!applyScenario("{", emu, &error));
    QVERIFY(error.startsWith(QLatin1String("offset ")));
    // A file that cannot be read reports its path first.
    QVERIFY(!loadScenarioFile(QStringLiteral("/nonexistent/x.json"), emu, &error));
    QVERIFY(error.startsWith(QLatin1String("/nonexistent/x.json: ")));
}

void TestEmulator::demoRuns()
{
    LoggerEmulator emu;
    // loadDemo fills some of the kSlots slots; exactly three must hold runs.
    loadDemo(emu);
    int runs = 0;
    for (int s = 0; s < kSlots; ++s) {
        const auto r = emu.run(s);
        if (!r)
            continue;
        ++runs;
        const int v = r->inputs();
        QVERIFY(v > 0);
        // The data length is a whole number of samples: 2 bytes for each of the v inputs.
        QCOMPARE(r->data.size() % (2 * v), 0);
        const int samples = r->data.size() / (2 * v);
        QVERIFY(samples >= 200 && samples <= 18000); // importable
        for (int j = 0; j < v; ++j) {
            double peak = 0, beforeWave = 0;
            int peakAt = 0;
            for (int i = 0; i < samples; ++i) {
                // Sample i of input j is at byte (i × v + j) × 2; the test reads values as tenths,
                // so 2500 becomes 250.0.
                const double t = getU16(r->data, (i * v + j) * 2) / 10.0;
                if (t > peak) {
                    peak = t;
                    peakAt = i;
                }
            }
            // Preheat plateau: 10 s before the peak, before either wave.
            const int pre = peakAt - int(10000 / r->periodMs);
            // A peak inside the first 10 s would leave no plateau to check.
            QVERIFY(pre > 0);
            beforeWave = getU16(r->data, (pre * v + j) * 2) / 10.0;
            const double first = getU16(r->data, j * 2) / 10.0;
            const double last = getU16(r->data, ((samples - 1) * v + j) * 2) / 10.0;
            QVERIFY2(peak >= 235 && peak <= 262, qPrintable(QString::number(peak)));
            QVERIFY2(beforeWave >= 95 && beforeWave <= 135, qPrintable(QString::number(beforeWave)));
            QVERIFY(first < 35);
            QVERIFY2(last < 120, qPrintable(QString::number(last)));
        }
    }
    QCOMPARE(runs, 3);
    // Same seed, same run; the probes of a run differ a little.
    const Run a = waveSolderRun({}, 500, 0x3, 150, 120, 250, 9);
    QCOMPARE(waveSolderRun({}, 500, 0x3, 150, 120, 250, 9).data, a.data);
    QVERIFY(getU16(a.data, 200 * 4) != getU16(a.data, 200 * 4 + 2));
}

void TestEmulator::commandLine()
{
    const QString exe = testsupport::binaryDir() + QStringLiteral("/logger-emulator");
    QTemporaryDir tmp;
    const QString link = tmp.filePath(QStringLiteral("logger"));
    QProcess p;
    // --link also offers the pseudo-terminal under the fixed path `link`; the first line the
    // process prints is read as the slave path.
    p.start(exe, {QStringLiteral("--quiet"), QStringLiteral("--link"), link});
    QVERIFY(p.waitForStarted());
    // Polled, since the path line appears only after the process has started its terminal.
    QTRY_VERIFY(p.canReadLine());
    const QString path = QString::fromLocal8Bit(p.readLine()).trimmed();
    QVERIFY2(path.startsWith(QLatin1String("/dev/pts/")), qPrintable(path));
    {
        Client c(path);
        QVERIFY(c.isOpen());
        const QByteArray dir = c.ask(hex("6802006A16"), 245);
        QCOMPARE(dir.size(), 245);
        // A fresh process serves demo runs, so the first slot entry is not all zero.
        QVERIFY(dir.mid(3, 12) != QByteArray(12, '\0')); // demo runs
    }
    // The program's own port opens the fixed name.
    QTRY_VERIFY(QFileInfo(link).isSymLink());
    {
        QSerialPort port;
        port.setPortName(link);
        port.setBaudRate(115200);
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        port.write(hex("6806006E16"));
        QByteArray got;
        // Bytes accumulate until six came; the next check makes sure no more than the 6-byte reply
        // arrived.
        QTRY_VERIFY((got += port.readAll()).size() >= 6);
        QCOMPARE(got.size(), 6);
        QCOMPARE(got.left(3), hex("688601"));
    }
    // terminate() asks for a clean stop: exit code 0 and the link removed.
    p.terminate();
    QVERIFY(p.waitForFinished(3000));
    QCOMPARE(p.exitCode(), 0);
    // exists() follows the link, so isSymLink() is checked too, to catch a link left pointing
    // nowhere.
    QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());

    QProcess h;
    h.start(exe, {QStringLiteral("--help")});
    QVERIFY(h.waitForFinished(3000));
    QVERIFY(h.readAllStandardOutput().contains("--scenario FILE"));
    QProcess bad;
    bad.start(exe, {QStringLiteral("--scenario"), QStringLiteral("/nonexistent.json")});
    QVERIFY(bad.waitForFinished(3000));
    // A scenario file that cannot be loaded ends the process with 1 and its path on stderr.
    QCOMPARE(bad.exitCode(), 1);
    QVERIFY(bad.readAllStandardError().contains("/nonexistent.json"));
}

QTEST_MAIN(TestEmulator)
#include "tst_emulator.moc"
