// A step given the printed run const writes the report's figures back.
#include "report/ReportPrinting.h"

void paint(const report::PrintedRun &run)
{
    run.writeBack();
}
