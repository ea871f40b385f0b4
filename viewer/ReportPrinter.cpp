#include "viewer/ReportPrinter.h"

#include "viewer/core/Printer.h"
#include "viewer/core/RunState.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace viewer {

void chooseReportPrinter()
{
    setReportPrinter(choosePrinter(runState().channelNum, QPrinterInfo::availablePrinterNames()));
}

void applyReportPrinter(QPrinter &printer)
{
    const QString name = reportPrinter();
    if (!name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull())
        printer.setPrinterName(name);
}

} // namespace viewer
