/*
 * Chooses the report printer by channel count from a replaceable list of system printers, and sets
 * the choice on a printer object only while that printer is still installed.
 */
#include "viewer/ReportPrinter.h"

#include "viewer/core/Printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace viewer {

std::function<QStringList()> &printerList()
{
    // Made once, at the first call; a test replaces it by assigning through the returned
    // reference.
    static std::function<QStringList()> list = [] { return QPrinterInfo::availablePrinterNames(); };
    return list;
}

void chooseReportPrinter(const QString &channelNum)
{
    setReportPrinter(choosePrinter(channelNum, printerList()()));
}

void applyReportPrinter(QPrinter &printer)
{
    const QString name = reportPrinter();
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull())
        printer.setPrinterName(name);
}

} // namespace viewer
