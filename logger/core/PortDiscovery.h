#pragma once
// Which serial port the logger dialogs use.
//
// The choice works on an ordered list of port names ("COM1", "COM3", ...):
// the last one is taken. The rules are pure functions over that list so they
// can be tested as a table. The list itself comes from SerialPortDirectory:
// an explicit "SerialComm" group in the program's profile (entries
// "COMn=/dev/..."; this pins an adapter to a number and is how tests point a
// port at an emulator), otherwise the system's serial devices numbered in a
// stable way: ttyS0 -> COM1, ttyS1 -> COM2, USB and ACM adapters from COM3 up.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace logger {

// The C library's atoi (conv::asciiToInt): leading blanks, an optional sign,
// then digits; 0 when there are none, clamped to the int range.
int leadingInt(QStringView text);

// The port name the logger dialogs settle on: the last name, "COM1" when the
// list is missing, empty or its last name does not begin with "COM".
QString FindSerialPortName(const std::optional<QStringList> &names);
// Its number: at most the two characters after "COM", read as an integer
// (COM12 -> 12, COM123 -> 12, COMX -> 0).
int FindSerialPort(const std::optional<QStringList> &names);

// The data-import page's variant: the last name whatever its prefix ("COM1"
// when none), and the integer of its fourth and fifth characters.
int FindImportPagePort(const std::optional<QStringList> &names);

struct PortEntry {
    QString name; // "COM3"
    QString path; // "/dev/ttyUSB0"
    bool operator==(const PortEntry &) const = default;
};

// Numbers system device names (as QSerialPortInfo::portName gives them):
// ttyS0 -> COM1, ttyS1 -> COM2, then ttyUSB* and ttyACM* by kernel index from
// COM3 up. Other devices are left out. `dev` is prefixed to form the path.
QList<PortEntry> numberSystemPorts(const QStringList &deviceNames, const QString &dev = QStringLiteral("/dev/"));

// Entries of a "SerialComm" map, ordered by their number ("COM2" before
// "COM10"), ties by name.
QList<PortEntry> orderedEntries(QList<PortEntry> entries);

// The serial ports of this machine.
class SerialPortDirectory {
public:
    // The profile the map is read from: organisation and application of the
    // program's settings.
    static QString organisation() { return QStringLiteral("Local AppWizard-Generated Applications"); }
    static QString application() { return QStringLiteral("Quelmar3"); }
    static QString group() { return QStringLiteral("SerialComm"); }

    // All ports in ascending number: the profile map when it has entries,
    // otherwise the system's devices.
    static QList<PortEntry> ports();
    // Their names in that order (the list the choice rules work on).
    static QStringList portNames();
    // The device path of "COM" + number; empty when there is none.
    static QString systemLocation(int comNumber);

    // Writes the profile map (replacing it); an empty list removes it.
    static void setProfileMap(const QList<PortEntry> &entries);

    // The choices made on this machine's list.
    static int FindSerialPort() { return logger::FindSerialPort(portNames()); }
    static QString FindSerialPortName() { return logger::FindSerialPortName(portNames()); }
    static int FindImportPagePort() { return logger::FindImportPagePort(portNames()); }
};

} // namespace logger
