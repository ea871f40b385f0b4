// A print command given the run state itself: the printed run, which the
// print writes back into, is made explicitly.
#include "report/ReportPrinting.h"
#include "viewer/core/RunState.h"

void printDirect(QWidget *from, viewer::RunState &state)
{
    report::OnPrintCommand(57608, from, state);
}
