/*
 * Picks the serial port the logger dialogs use from an ordered list of port names, and builds that
 * list. The list comes from the "SerialComm" group of the user's native settings when it holds any
 * non-blank entry, otherwise from the system's serial devices. The choice functions take the last
 * name in the list and read the digits after its "COM" prefix. ports() feeds portNames(),
 * systemLocation() and the header's Find* wrappers, so each of those calls reads the settings and
 * devices again. setProfileMap() replaces the group that ports() reads.
 */
#include "logger/core/PortDiscovery.h"
#include "shell/core/TextConv.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSettings>

#include <algorithm>

namespace logger {

int leadingInt(QStringView text)
{
    return conv::asciiToInt(text);
}

namespace {

const QString kCom = QStringLiteral("COM");
const QString kDefault = QStringLiteral("COM1");

// A missing list and an empty list both give "COM1".
QString lastOrDefault(const std::optional<QStringList> &names)
{
    if (!names || names->isEmpty())
        return kDefault;
    return names->last();
}

// The number in a port name for ordering ("COM12" -> 12; no digits -> 0).
int nameNumber(const QString &name)
{
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    const auto m = digits.match(name);
    return m.hasMatch() ? leadingInt(m.capturedView(1)) : 0;
}

} // namespace

QString FindSerialPortName(const std::optional<QStringList> &names)
{
    const QString last = lastOrDefault(names);
    // A last name without the prefix, such as "ttyUSB0", falls back to "COM1" instead of being
    // used.
    return last.startsWith(kCom) ? last : kDefault;
}

int FindSerialPort(const std::optional<QStringList> &names)
{
    // The name here always starts with "COM", so index 3 is the first digit: "COM3" gives "3",
    // which reads as 3.
    return leadingInt(QStringView(FindSerialPortName(names)).mid(3, 2));
}

int FindImportPagePort(const std::optional<QStringList> &names)
{
    const QString last = lastOrDefault(names);
    // Unlike FindSerialPort, the prefix is not checked, so "ttyUSB0" reads "US" and gives 0. Names
    // of three characters or fewer give 0.
    return last.size() > 3 ? leadingInt(QStringView(last).mid(3, 2)) : 0;
}

QList<PortEntry> numberSystemPorts(const QStringList &deviceNames, const QString &dev)
{
    QList<PortEntry> out;
    // Only ttyS0 and ttyS1 are looked for, and each keeps its own number. With only ttyS1 present,
    // the list is COM2 and there is no COM1.
    for (int n = 0; n < 2; ++n) {
        const QString uart = QStringLiteral("ttyS%1").arg(n);
        if (deviceNames.contains(uart))
            out.append({QStringLiteral("COM%1").arg(n + 1), dev + uart});
    }
    // Adapters: USB serial first, then ACM, each by kernel index.
    static const QRegularExpression adapter(QStringLiteral("^tty(USB|ACM)(\\d+)$"));
    // kind is 0 for USB and 1 for ACM, so sorting on kind puts every USB adapter first.
    struct Adapter {
        int kind;
        int index;
        QString name;
    };
    QList<Adapter> adapters;
    for (const QString &d : deviceNames) {
        const auto m = adapter.match(d);
        if (m.hasMatch())
            adapters.append({m.captured(1) == QLatin1String("USB") ? 0 : 1, m.captured(2).toInt(), d});
    }
    // Indexes compare as numbers, so ttyUSB10 comes after ttyUSB2. For ttyACM0, ttyUSB1 and
    // ttyUSB0 the result is COM3 ttyUSB0, COM4 ttyUSB1, COM5 ttyACM0.
    std::sort(adapters.begin(), adapters.end(),
              [](const Adapter &a, const Adapter &b) { return std::tie(a.kind, a.index) < std::tie(b.kind, b.index); });
    // Numbering starts at 3 even without ttyS devices, so an adapter's number does not depend on
    // them.
    int com = 3;
    for (const Adapter &a : adapters)
        out.append({QStringLiteral("COM%1").arg(com++), dev + a.name});
    return out;
}

QList<PortEntry> orderedEntries(QList<PortEntry> entries)
{
    // Names without digits get number 0 and sort first. A stable sort with a name tie-break gives
    // a fixed order for equal numbers.
    std::stable_sort(entries.begin(), entries.end(), [](const PortEntry &a, const PortEntry &b) {
        const int na = nameNumber(a.name), nb = nameNumber(b.name);
        return na != nb ? na < nb : a.name < b.name;
    });
    return entries;
}

QList<PortEntry> SerialPortDirectory::ports()
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, organisation(), application());
    s.beginGroup(group());
    QList<PortEntry> mapped;
    for (const QString &key : s.childKeys()) {
        const QString path = s.value(key).toString().trimmed();
        // Blank values are skipped. If every value is blank, the map counts as empty and the
        // system devices are used.
        if (!path.isEmpty())
            mapped.append({key, path});
    }
    s.endGroup();
    // A non-empty map replaces system discovery completely; the two are not merged.
    if (!mapped.isEmpty())
        return orderedEntries(mapped);

    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return numberSystemPorts(names);
}

QStringList SerialPortDirectory::portNames()
{
    QStringList names;
    for (const PortEntry &e : ports())
        names << e.name;
    return names;
}

QString SerialPortDirectory::systemLocation(int comNumber)
{
    // Zero or negative numbers would build names like "COM0" or "COM-1", which no entry should
    // carry.
    if (comNumber <= 0)
        return QString();
    const QString name = QStringLiteral("COM%1").arg(comNumber);
    for (const PortEntry &e : ports())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.path;
    return QString();
}

void SerialPortDirectory::setProfileMap(const QList<PortEntry> &entries)
{
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, organisation(), application());
    // Removing the group first drops keys missing from entries. An empty list leaves no group, so
    // ports() falls back to the system devices.
    s.remove(group());
    s.beginGroup(group());
    for (const PortEntry &e : entries)
        s.setValue(e.name, e.path);
    s.endGroup();
    // sync() writes to storage now, so a later ports() call sees the new map.
    s.sync();
}

} // namespace logger
