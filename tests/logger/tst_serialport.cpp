#include "support/Bytes.h"

#include <QSignalSpy>
#include <QtTest>

#include "logger/SerialPort.h"
#include "logger/core/LoggerDialogValues.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/PortDiscovery.h"
#include "logger/core/ReplyTimer.h"
#include "shell/core/MessageBox.h"
#include "support/PortSend.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

using testsupport::send;

namespace {

// A pseudo-terminal playing the far end of the line. The test keeps its own
// handle on the slave side, so the port's close is no hang-up.
class Pty {
public:
    Pty()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        m_path = QString::fromLocal8Bit(ptsname(m_master));
        makeRaw(m_master);
        m_hold = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
        if (m_hold >= 0)
            makeRaw(m_hold);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() { closeAll(); }

    bool ok() const { return m_master >= 0 && m_hold >= 0; }
    QString path() const { return m_path; }

    void write(const QByteArray &b) { QCOMPARE_GE(::write(m_master, b.constData(), size_t(b.size())), 0); }

    // Everything the program has written, waiting up to `ms` for `want` bytes.
    QByteArray read(int want, int ms = 2000)
    {
        QElapsedTimer t;
        t.start();
        while (m_received.size() < want && t.elapsed() < ms) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && (p.revents & POLLIN)) {
                char buf[512];
                const ssize_t n = ::read(m_master, buf, sizeof buf);
                if (n > 0)
                    m_received.append(buf, qsizetype(n));
            }
        }
        return m_received;
    }

    // The bytes the far end wrote that wait on the line, unread by anyone (the
    // input queue the port's side shares with the test's own handle).
    int waiting() const
    {
        int n = 0;
        return ::ioctl(m_hold, FIONREAD, &n) == 0 ? n : -1;
    }
    // Waits, without running the event loop, until `n` bytes wait unread.
    bool waitUntilWaiting(int n, int ms = 2000) const
    {
        QElapsedTimer t;
        t.start();
        while (waiting() < n && t.elapsed() < ms) {
            pollfd p{m_hold, POLLIN, 0};
            ::poll(&p, 1, 5);
        }
        return waiting() == n;
    }

    // The device goes away.
    void closeAll()
    {
        if (m_hold >= 0)
            ::close(m_hold);
        if (m_master >= 0)
            ::close(m_master);
        m_hold = m_master = -1;
    }

private:
    static void makeRaw(int fd)
    {
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }

    int m_master = -1;
    int m_hold = -1;
    QString m_path;
    QByteArray m_received;
};

class Owner : public CSerialPortOwner {
public:
    void OnSerialByte(std::uint8_t byte, int port) override
    {
        bytes.append(char(byte));
        ports.insert(port);
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offThread = true;
        if (onByte)
            onByte(byte);
    }
    QByteArray bytes;
    QSet<int> ports;
    bool offThread = false;
    std::function<void(std::uint8_t)> onByte;
};

QByteArray pattern(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char(i * 7 % 256));
    return b;
}

QByteArray qb(const logger::Bytes &b)
{
    return testsupport::toByteArray(b);
}

} // namespace

class TestSerialPort : public QObject {
    Q_OBJECT
    testsupport::ScopedProfile m_profileDir;

    void pointCom3At(const QString &path) { logger::SerialPortDirectory::setProfileMap({{"COM3", path}}); }

private slots:
    void initTestCase() { QVERIFY(m_profileDir.isValid()); }

    void errorText()
    {
        QCOMPARE(CSerialPort::CommErrorText("SetCommState()", "X", 3),
                 QStringLiteral("WARNING:  SetCommState() Failed with the following error: \nX\nPort: 3\n"));
    }

    void refusedOpensStartNothing()
    {
        msg::Recorder rec;
        Owner owner;
        CSerialPort port;
        pointCom3At("/dev/pts/does-not-exist");
        QVERIFY(!port.OpenPort(&owner, 3));
        QVERIFY(!port.IsOpen());
        QVERIFY(!port.StartMonitor());
        QVERIFY(!send(port, logger::requestReadBattery()));
        QVERIFY(!port.OpenPort(&owner, 4)); // not in the directory
        Pty pty;
        QVERIFY(pty.ok());
        pointCom3At(pty.path());
        QVERIFY(!port.OpenPort(nullptr, 3));
        QVERIFY(!port.OpenPort(&owner, 0));
        QVERIFY(!port.OpenPort(&owner, 300));
        QVERIFY(rec.boxes.isEmpty()); // refusals carry no message of their own

        // The next open of the same object works; a second object on the
        // same device is refused (in use).
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());
        CSerialPort other;
        QVERIFY(!other.OpenPort(&owner, 3));
        QVERIFY(rec.boxes.isEmpty());
        // The port is the device COM3 names: what it sends reaches that line.
        QVERIFY(send(port, logger::requestReadBattery()));
        QTRY_COMPARE(pty.read(int(logger::requestReadBattery().size()), 20), qb(logger::requestReadBattery()));
    }

    void bytesArriveOneByOneInOrderOnTheUiThread()
    {
        Pty pty;
        QVERIFY(pty.ok());
        pointCom3At(pty.path());
        Owner owner;
        CSerialPort port;
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());
        const QByteArray data = pattern(3000);
        // A chunk at a time, each once the one before has been handed over:
        // the line never holds more than it can take.
        for (int off = 0; off < data.size(); off += 700) {
            pty.write(data.mid(off, 700));
            QTRY_COMPARE_WITH_TIMEOUT(owner.bytes.size(), std::min(off + 700, int(data.size())), 5000);
        }
        QCOMPARE(owner.bytes, data);
        QVERIFY(!owner.offThread);
        QCOMPARE(owner.ports, QSet<int>{3});
    }

    void framesGoOutWholeInOrderAndCloseFlushes()
    {
        Pty pty;
        QVERIFY(pty.ok());
        pointCom3At(pty.path());
        Owner owner;
        CSerialPort port;
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());
        // Two frames handed over back to back, then the close at once, with
        // no event loop in between.
        const logger::Bytes a = logger::requestReadSamplingPlan();
        const logger::Bytes b = logger::requestSetLoggerClock({24, 2, 29, 23, 59, 58});
        QVERIFY(send(port, a));
        QVERIFY(send(port, b));
        QTest::ignoreMessage(QtWarningMsg, "CSerialPort: 513 bytes do not fit the write buffer of 512");
        QVERIFY(!send(port, logger::Bytes(513, 0))); // more than the write buffer
        port.RequestClose();
        QVERIFY(!port.IsOpen());
        QCOMPARE(pty.read(int(a.size() + b.size())).toHex(' '), (qb(a) + qb(b)).toHex(' '));
    }

    void writingKeepsUnreadInput()
    {
        Pty pty;
        QVERIFY(pty.ok());
        pointCom3At(pty.path());
        Owner owner;
        CSerialPort port;
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());
        // A fast reply to the first request is already waiting, unread, when
        // the second request is written.
        QVERIFY(send(port, logger::requestReadBattery()));
        const QByteArray reply = QByteArray::fromHex("688601251416");
        pty.write(reply);
        QVERIFY(pty.waitUntilWaiting(int(reply.size())));
        QVERIFY(owner.bytes.isEmpty());
        QVERIFY(send(port, logger::requestSetLoggerOption()));
        QTRY_COMPARE(owner.bytes, reply);
        QCOMPARE(pty.read(12), qb(logger::requestReadBattery()) + qb(logger::requestSetLoggerOption()));
    }

    void closeFromTheHandlerStopsDeliveryAndReopenWorks()
    {
        Pty pty;
        QVERIFY(pty.ok());
        pointCom3At(pty.path());
        Owner owner;
        CSerialPort port;
        QSignalSpy closed(&port, &CSerialPort::portClosed);
        owner.onByte = [&](std::uint8_t) { port.RequestClose(); };
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());
        // The whole chunk is on the line before the port reads any of it.
        const QByteArray first = pattern(40);
        pty.write(first);
        QVERIFY(pty.waitUntilWaiting(int(first.size())));
        QTRY_VERIFY(!port.IsOpen());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(owner.bytes, first); // the chunk in hand, nothing after
        pty.write("more");
        QVERIFY(pty.waitUntilWaiting(4));
        QCoreApplication::processEvents();
        QCOMPARE(pty.waiting(), 4); // the closed port reads nothing
        QCOMPARE(owner.bytes, first);

        // Stale bytes written while closed are discarded at the next open.
        owner.onByte = nullptr;
        owner.bytes.clear();
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());
        QCOMPARE(pty.waiting(), 0);
        pty.write("fresh");
        QTRY_COMPARE(owner.bytes, QByteArray("fresh"));
    }

    void destroyedFromTheHandler()
    {
        Pty pty;
        QVERIFY(pty.ok());
        pointCom3At(pty.path());
        Owner owner;
        auto *port = new CSerialPort;
        owner.onByte = [&](std::uint8_t) {
            delete port;
            port = nullptr;
        };
        QVERIFY(port->OpenPort(&owner, 3));
        QVERIFY(port->StartMonitor());
        pty.write("abc");
        QTRY_VERIFY(port == nullptr);
        QCOMPARE(owner.bytes, QByteArray("a"));
    }

    void silentLoggerTimesOut()
    {
        Pty pty;
        QVERIFY(pty.ok());
        pointCom3At(pty.path());
        Owner owner;
        CSerialPort port;
        logger::ReplyTimer wait;
        QSignalSpy expired(&wait, &logger::ReplyTimer::timedOut);
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());

        // A reply in time stops the wait.
        owner.onByte = [&](std::uint8_t) { wait.stop(); };
        QVERIFY(send(port, logger::requestReadBattery()));
        wait.start(300);
        pty.write(QByteArray::fromHex("688601251416"));
        QTRY_COMPARE(owner.bytes.size(), 6);
        QVERIFY(!wait.isActive()); // stopped: it cannot expire any more
        QCOMPARE(expired.size(), 0);

        // No reply: the wait ends by itself.
        QVERIFY(send(port, logger::requestTestThermocouples()));
        wait.start(100);
        QTRY_COMPARE(expired.size(), 1);
        QVERIFY(!wait.isActive()); // once only
        QVERIFY(!logger::ReplyTimer::noReplyText().isEmpty());
    }

    void lostDeviceShowsTheWarning()
    {
        msg::Recorder rec;
        auto pty = std::make_unique<Pty>();
        QVERIFY(pty->ok());
        pointCom3At(pty->path());
        Owner owner;
        CSerialPort port;
        QSignalSpy lost(&port, &CSerialPort::portLost);
        QVERIFY(port.OpenPort(&owner, 3));
        QVERIFY(port.StartMonitor());
        pty.reset();
        QTRY_VERIFY(!port.IsOpen());
        // A closed port hears of no more errors; what was already queued is
        // delivered before the count.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(lost.size(), 1);
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes[0].caption, QStringLiteral("Application Error"));
        // The warning frame, with the reason in the operator's words.
        QCOMPARE(rec.boxes[0].text, QStringLiteral("WARNING:  ReadFile() Failed with the following error: \n")
                                        + logger::portLostReason() + QStringLiteral("\nPort: 3\n"));
        QCOMPARE(rec.boxes[0].icon, msg::Icon::Critical);
    }
};

QTEST_MAIN(TestSerialPort)
#include "tst_serialport.moc"
