// The run list's serial-communications control on a pseudo-terminal.

#include "logger/MSComm.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/PortDiscovery.h"
#include "support/EmulatedPort.h"

#include <QtTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The line's speed and stop bits as its terminal holds them, "baud,stop" (a
// pseudo-terminal keeps 8 data bits and no parity, whatever it is given).
QString lineSettings(int fd)
{
    termios t{};
    // If the attributes cannot be read, the result is an empty string, which matches no expected
    // row, so the comparison fails.
    if (tcgetattr(fd, &t) != 0)
        return QString();
    const speed_t speed = cfgetospeed(&t);
    // Only three speeds are named here; any other output speed reads as -1, so a line left at an
    // unexpected speed fails the comparison instead of passing by chance.
    const int baud = speed == B115200 ? 115200 : speed == B19200 ? 19200 : speed == B9600 ? 9600 : -1;
    // CSTOPB decides the stop-bit count, so "9600,E,7,2" shows as "9600,2" even though the parity
    // and data bits it asked for are not kept.
    return QStringLiteral("%1,%2").arg(baud).arg(t.c_cflag & CSTOPB ? 2 : 1);
}

} // namespace

class TestMSComm : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::EmulatedPort> m_port;

    // Port, input mode, buffer size and settings are all set before the port opens; the threshold
    // and input length are set after it.
    void setUp(CMSComm &comm)
    {
        comm.setCommPort(3);
        comm.setInputMode(1);
        comm.setInBufferSize(1024);
        // A failing QVERIFY here returns only from setUp; the failure is still recorded, but the
        // calling test goes on running.
        QVERIFY(comm.setSettings(QStringLiteral("115200,N,8,1")));
        QVERIFY2(comm.setPortOpen(true), qPrintable(comm.errorText()));
        comm.setRThreshold(1);
        comm.setInputLen(0);
    }

private slots:
    void init()
    {
        // Each test gets its own emulated port, so nothing left on one test's line reaches the
        // next.
        m_port = std::make_unique<testsupport::EmulatedPort>();
        QVERIFY(m_port->started());
    }

    void cleanup() { m_port.reset(); }

    // The settings the port opens with; a refused text leaves them as they
    // were (the control's 9600,N,8,1). The line shows the speed and stop bits.
    void settings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("line");
        QTest::newRow("the logger's") << "115200,N,8,1" << true << "115200,1";
        QTest::newRow("even, 7, 2") << "9600,E,7,2" << true << "9600,2";
        QTest::newRow("lower-case parity") << "19200,o,8,1" << true << "19200,1";
        QTest::newRow("bad parity") << "115200,X,8,1" << false << "9600,1";
        QTest::newRow("bad baud") << "fast,N,8,1" << false << "9600,1";
        QTest::newRow("9 data bits") << "115200,N,9,1" << false << "9600,1";
        QTest::newRow("three fields") << "115200,N,8" << false << "9600,1";
        QTest::newRow("stop 3") << "115200,N,8,3" << false << "9600,1";
    }

    void settings()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, line);
        // A handle of the test's own on the line, taken before the port
        // holds it alone.
        const int fd = ::open(m_port->emu->slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        CMSComm comm;
        comm.setCommPort(3);
        QCOMPARE(comm.setSettings(text), ok);
        QVERIFY2(comm.setPortOpen(true), qPrintable(comm.errorText()));
        // The line is read while the control still has the port open, so it shows the settings the
        // port actually opened with.
        const QString shown = lineSettings(fd);
        ::close(fd);
        QCOMPARE(shown, line);
    }

    void receivesEverythingInBoundedChunks()
    {
        CMSComm comm;
        QByteArray got;
        int largest = 0;
        connect(&comm, &CMSComm::eventRaised, this, [&] {
            // Every event raised during this test must be a receive event; any other kind fails
            // inside the handler.
            QCOMPARE(comm.CommEvent(), CMSComm::comEvReceive);
            const QByteArray chunk = comm.Input();
            largest = qMax(largest, int(chunk.size()));
            got += chunk;
        });
        setUp(comm);
        QByteArray sent;
        // The value i*13 wraps modulo 256, and since 13 is odd, every 256 consecutive bytes cover
        // all byte values. The 3000 bytes are more than the 1024-byte input buffer, so at least
        // three chunks must arrive.
        for (int i = 0; i < 3000; ++i)
            sent.append(char(i * 13));
        m_port->emu->sendRaw(sent);
        QTRY_COMPARE(got.size(), sent.size());
        QCOMPARE(got, sent);
        // The largest chunk may not exceed the 1024 set with setInBufferSize.
        QVERIFY(largest <= 1024);
    }

    void openingDiscardsStaleInput()
    {
        CMSComm comm;
        setUp(comm);
        // With the port closed, the 11 bytes of "stale bytes" stay unread on the line until the
        // next open.
        comm.setPortOpen(false);
        m_port->emu->sendRaw(QByteArray("stale bytes"));
        QTRY_COMPARE(m_port->emu->waitingAtProgram(), 11); // on the line, unread

        QByteArray got;
        connect(&comm, &CMSComm::eventRaised, this, [&] { got += comm.Input(); });
        QVERIFY(comm.setPortOpen(true));
        m_port->emu->sendRaw(QByteArray("fresh"));
        // The received text must equal "fresh" exactly, so any stale byte that came through on
        // reopening would fail this comparison.
        QTRY_COMPARE(got, QByteArray("fresh"));
    }

    void closingFlushesFirst()
    {
        CMSComm comm;
        setUp(comm);
        // Many requests queued, the port closed at once: every one arrives.
        for (int i = 0; i < 60; ++i) {
            // Slot i % 20 cycles through 0 to 19; the last request, i = 59, names slot 19, which
            // is 0x13 and gives the "09 13" checked below.
            const logger::Bytes f = logger::requestDeleteRun(i % 20);
            QVERIFY(comm.setOutput(QByteArray(reinterpret_cast<const char *>(f.data()), qsizetype(f.size()))));
        }
        comm.setPortOpen(false);
        QVERIFY(!comm.PortOpen());
        QVERIFY(m_port->emu->waitForRequests(60, 3000));
        QCOMPARE(m_port->emu->transcript().last().brief(), QStringLiteral("09 13"));
    }

    void absentDeviceIsRefused()
    {
        // COM3 points at a device that does not exist, so opening fails with a text naming both
        // the port and its path.
        logger::SerialPortDirectory::setProfileMap({{QStringLiteral("COM3"), QStringLiteral("/dev/pts/none")}});
        CMSComm comm;
        comm.setCommPort(3);
        QVERIFY(!comm.setPortOpen(true));
        QVERIFY(comm.errorText().startsWith(QStringLiteral("COM3 (/dev/pts/none)")));
        // COM8 is not in the map at all, which gives a different refusal.
        comm.setCommPort(8);
        QVERIFY(!comm.setPortOpen(true));
        QCOMPARE(comm.errorText(), QStringLiteral("COM8: no such port"));
        // With no port open, output is refused.
        QVERIFY(!comm.setOutput(QByteArray("x")));
    }
};

QTEST_MAIN(TestMSComm)
#include "tst_mscomm.moc"
