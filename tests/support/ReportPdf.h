#pragma once
// The report printed the way the program prints it: the write-back into the
// run state, the model built once, the page painted from it
// (report::paintReport); into a PDF file on a file printer (A4 paper
// loaded) given the run's sheet by report::preparePrinter, on any painter,
// or onto a recording drawing context.

#include "report/ReportPrinting.h"
#include "report/core/Report.h"
#include "viewer/core/RunState.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>

namespace testsupport {

// The print command's steps through `painter` (already begun on `device`).
inline void paintReportAs(QPainter &painter, const QPaintDevice &device, report::ReportView &view,
                          viewer::RunState &state)
{
    report::writeBackReportFigures(state);
    report::paintReport(painter, device, view, report::buildReportModel(state, view));
}

// The page drawn from its model onto `dc` (no write-back).
inline void printOnto(report::Dc &dc, report::ReportView &view, const viewer::RunState &state)
{
    view.OnPrint(dc, report::buildReportModel(state, view));
}

// False when the file cannot be written.
inline bool printReportPdf(const QString &path, report::ReportView &view, viewer::RunState &state)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    report::preparePrinter(printer, state.header.channelNum);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paintReportAs(painter, printer, view, state);
    return painter.end();
}

} // namespace testsupport
