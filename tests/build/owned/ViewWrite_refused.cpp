// A part writes the page's mark mode through its context.
#include "viewer/ChartPart.h"

void enterTextMode(const ChartPartContext &c)
{
    c.view.markMode = viewer::MarkMode::Text;
}
