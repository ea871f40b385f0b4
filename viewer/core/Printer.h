#pragma once
// The program's own printer for the test report. When a run viewer opens it
// picks, among the printers the system has, the first of a short order of
// preference that depends on the logger capacity of the open run; preview
// and print then lay the report out on that printer. No name of the order
// installed: the system's default printer. The desktop's default printer is
// never changed.

#include <QString>
#include <QStringList>

namespace viewer {

inline QString xpsWriterName()
{
    return QStringLiteral("Microsoft XPS Document Writer");
}
inline QString imageWriterName()
{
    return QStringLiteral("Microsoft Office Document Image Writer");
}
inline QString faxPrinterName()
{
    return QStringLiteral("Fax");
}

// The names tried, in order: capacity "6" the XPS writer only; any other
// capacity (also none) "Fax", then the document image writer.
QStringList preferredPrinters(const QString &channelNum);

// The first preferred printer among `available` (a print queue may spell
// the blanks of a name as "_", since queue names cannot hold blanks), as it
// is spelt there; empty when none is available.
QString choosePrinter(const QString &channelNum, const QStringList &available);

// The printer the report uses; empty: the system's default.
QString reportPrinter();
void setReportPrinter(const QString &name);

} // namespace viewer
