/*
 * Tests how a serial port is chosen and located. The tests cover pure choice functions over an
 * optional list of port names, the COMn numbering given to system devices, and a profile map that,
 * when set, replaces the system list and its paths. The fixture's ScopedProfile holds the settings
 * file, and initTestCase checks it before any slot writes the map. profileMapDecidesListAndPaths
 * clears the map at its end, leaving the system list in force.
 */
#include <QtTest>

#include "logger/core/PortDiscovery.h"
#include "support/TestSupport.h"

using namespace logger;

// Lets the optional list, including nullopt for an unreadable list, be a QTest data column.
Q_DECLARE_METATYPE(std::optional<QStringList>)

class TestPortDiscovery : public QObject {
    Q_OBJECT
    testsupport::ScopedProfile m_profileDir;

private slots:
    void initTestCase()
    {
        // Never the real user profile.
        QVERIFY(m_profileDir.isValid());
    }

    void choice_data()
    {
        QTest::addColumn<std::optional<QStringList>>("names");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("portName");
        QTest::addColumn<int>("importPort");
        auto row = [](const char *name, std::optional<QStringList> l, int p, const char *pn, int ip) {
            QTest::newRow(name) << l << p << QString::fromLatin1(pn) << ip;
        };
        // FindSerialPort and FindSerialPortName look at the last name, which counts only if it
        // starts with upper-case COM. Otherwise 1 and COM1 are used, as for an empty or unreadable
        // list.
        row("COM1, COM3", QStringList{"COM1", "COM3"}, 3, "COM3", 3);
        row("none", QStringList{}, 1, "COM1", 1);
        row("unreadable", std::nullopt, 1, "COM1", 1);
        // FindImportPagePort reads the digits after the first three characters whatever they are,
        // so ABC5 gives 5 and com4 gives 4.
        row("last not COM", QStringList{"COM1", "ABC5"}, 1, "COM1", 5);
        row("COM12", QStringList{"COM12"}, 12, "COM12", 12);
        // At most two digits are read, and reading stops at a non-digit, while the name itself is
        // kept. COM123 gives 12, COM1X gives 1, and COMX and bare COM give 0.
        row("COM123 reads two digits", QStringList{"COM123"}, 12, "COM123", 12);
        row("COMX", QStringList{"COMX"}, 0, "COMX", 0);
        row("COM1X", QStringList{"COM1X"}, 1, "COM1X", 1);
        row("lower case is not COM", QStringList{"com4"}, 1, "COM1", 4);
        row("bare COM", QStringList{"COM"}, 0, "COM", 0);
    }
    void choice()
    {
        QFETCH(std::optional<QStringList>, names);
        QTEST(FindSerialPort(names), "port");
        QTEST(FindSerialPortName(names), "portName");
        QTEST(FindImportPagePort(names), "importPort");
    }

    void systemNumbering()
    {
        // ttyS0 and ttyS1 take COM1 and COM2, USB adapters follow in number order, then ACM
        // devices. ttyS4 and ttyAMA0 get no entry.
        const QStringList devices{"ttyACM0", "ttyUSB1", "ttyS1", "ttyS4", "ttyUSB0", "ttyS0", "ttyAMA0"};
        const QList<PortEntry> expected{{"COM1", "/dev/ttyS0"},
                                        {"COM2", "/dev/ttyS1"},
                                        {"COM3", "/dev/ttyUSB0"},
                                        {"COM4", "/dev/ttyUSB1"},
                                        {"COM5", "/dev/ttyACM0"}};
        QCOMPARE(numberSystemPorts(devices), expected);
        // A lone adapter still starts at COM3, so the import page accepts it.
        QCOMPARE(numberSystemPorts({"ttyUSB0"}), (QList<PortEntry>{{"COM3", "/dev/ttyUSB0"}}));
        QVERIFY(numberSystemPorts({}).isEmpty());
    }

    void profileMapDecidesListAndPaths()
    {
        SerialPortDirectory::setProfileMap({{"COM10", "/dev/ttyUSB7"}, {"COM3", "/dev/pts/7"}, {"COM2", "/dev/ttyS1"}});
        // Names come in port-number order, so COM10 follows COM3, and the highest number is the
        // port chosen.
        QCOMPARE(SerialPortDirectory::portNames(), (QStringList{"COM2", "COM3", "COM10"}));
        QCOMPARE(SerialPortDirectory::FindSerialPort(), 10);
        QCOMPARE(SerialPortDirectory::systemLocation(3), QStringLiteral("/dev/pts/7"));
        QCOMPARE(SerialPortDirectory::systemLocation(10), QStringLiteral("/dev/ttyUSB7"));
        QVERIFY(SerialPortDirectory::systemLocation(4).isEmpty());
        QVERIFY(SerialPortDirectory::systemLocation(0).isEmpty());

        // The profile file is the test's own, not the user's.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, SerialPortDirectory::organisation(),
                    SerialPortDirectory::application());
        QVERIFY(s.fileName().startsWith(m_profileDir.path()));

        SerialPortDirectory::setProfileMap({{"COM3", "/dev/pts/9"}});
        QCOMPARE(SerialPortDirectory::portNames(), QStringList{"COM3"});
        QCOMPARE(SerialPortDirectory::FindImportPagePort(), 3);
        SerialPortDirectory::setProfileMap({});
        // Without a map the list is the system's, whatever this machine has.
        for (const PortEntry &e : SerialPortDirectory::ports())
            QVERIFY(e.path.startsWith("/dev/tty"));
    }
};

QTEST_GUILESS_MAIN(TestPortDiscovery)
#include "tst_portdiscovery.moc"
