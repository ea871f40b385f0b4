// A part writes a part of the run state it does not own through its context.
#include "viewer/ChartPart.h"

void showZones(const ChartPartContext &c)
{
    c.state.options.showZones = true;
}
