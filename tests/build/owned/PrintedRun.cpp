// A print command is given the printed run made from the state; its
// write-back writes through it, its paint reads the state const.
#include "report/ReportPrinting.h"
#include "viewer/core/RunState.h"

const viewer::RunState &printOnce(report::PrintedRun run)
{
    run.writeBack();
    return run.state;
}

void printDirect(QWidget *from, viewer::RunState &state)
{
    printOnce(report::PrintedRun(state));
    report::OnPrintCommand(57608, from, report::PrintedRun(state));
}
