#pragma once
// The report printed into a PDF file the way the program prints it: a file
// printer (A4 paper loaded) given the run's sheet by report::preparePrinter,
// the page painted by report::paintReport.

#include "report/ReportPrinting.h"
#include "report/core/Report.h"
#include "viewer/core/RunState.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>

namespace testsupport {

// False when the file cannot be written.
inline bool printReportPdf(const QString &path, report::ReportView &view, viewer::RunState &state)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    report::preparePrinter(printer, state.channelNum);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    report::paintReport(painter, printer, view, state);
    return painter.end();
}

} // namespace testsupport
