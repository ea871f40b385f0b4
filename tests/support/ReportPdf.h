#pragma once
// The report printed the way the program prints it: the write-back into the
// run state, the model built once, the page painted from it
// (report::paintReport); into a PDF file on a file printer (A4 paper
// loaded) given the run's sheet by report::preparePrinter, on any painter,
// or onto a recording drawing context.

#include "report/ReportPrinting.h"
#include "report/core/Report.h"
#include "viewer/core/RunState.h"

#include <QDate>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>

namespace testsupport {

// The print's model, dated `printDate` when it is valid (today otherwise).
inline report::ReportModel reportModelOn(const viewer::RunState &state, const QDate &printDate)
{
    report::ReportModel model = report::buildReportModel(state);
    if (printDate.isValid())
        model.printDate = printDate;
    return model;
}

// The print command's steps through `painter` (already begun on `device`).
inline void paintReportAs(QPainter &painter, const QPaintDevice &device, viewer::RunState &state,
                          const QDate &printDate = QDate())
{
    report::writeBackReportFigures(state, state.results, state.deltaT);
    report::paintReport(painter, device, reportModelOn(state, printDate));
}

// The page drawn from its model onto `dc` (no write-back).
inline void printOnto(report::Dc &dc, const viewer::RunState &state, const QDate &printDate = QDate())
{
    report::OnPrint(dc, reportModelOn(state, printDate));
}

// False when the file cannot be written.
inline bool printReportPdf(const QString &path, viewer::RunState &state, const QDate &printDate = QDate())
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    report::preparePrinter(printer, state.header.channelNum);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paintReportAs(painter, printer, state, printDate);
    return painter.end();
}

} // namespace testsupport
