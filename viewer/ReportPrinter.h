#pragma once
// The program's own printer for the test report (see viewer/core/Printer.h):
// chosen when a run viewer opens, after its chart page has loaded the first
// run, and put on every printer object the report previews or prints on.

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace viewer {

// Picks the report printer among the system's printers by the open run's
// logger capacity `channelNum`; none of the preferred ones installed: the
// system default.
void chooseReportPrinter(const QString &channelNum);
// Puts the chosen printer on `printer` when it is still installed; otherwise
// `printer` keeps the system's default printer it was made with.
void applyReportPrinter(QPrinter &printer);
// Where the choice reads the system's printer names (tests replace it).
std::function<QStringList()> &printerList();

} // namespace viewer
