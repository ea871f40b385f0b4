/*
 * Picks the report printer from a preference order that depends on the capacity text and keeps the
 * choice in a function-local static. choosePrinter tries each preferred name as written and then
 * with its blanks replaced by "_", and returns the spelling found.
 */
#include "viewer/core/Printer.h"

namespace viewer {

namespace {

QString &chosen()
{
    static QString name;
    return name;
}

} // namespace

QStringList preferredPrinters(const QString &channelNum)
{
    if (channelNum == QLatin1String("6"))
        return {xpsWriterName()};
    return {faxPrinterName(), imageWriterName()};
}

QString choosePrinter(const QString &channelNum, const QStringList &available)
{
    for (const QString &name : preferredPrinters(channelNum)) {
        if (available.contains(name))
            return name;
        // For example "Microsoft XPS Document Writer" is also tried as
        // "Microsoft_XPS_Document_Writer".
        QString queue = name;
        queue.replace(QLatin1Char(' '), QLatin1Char('_'));
        if (available.contains(queue))
            return queue;
    }
    return {};
}

QString reportPrinter()
{
    return chosen();
}

void setReportPrinter(const QString &name)
{
    chosen() = name;
}

} // namespace viewer
