// A part reads the view through its context and asks the page for the mark
// mode.
#include "viewer/ChartPart.h"

viewer::MarkMode enterTextMode(const ChartPartContext &c)
{
    c.setMarkMode(viewer::MarkMode::Text);
    return c.view.markMode;
}
