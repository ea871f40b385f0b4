#pragma once
// Program-wide values shared by the shell and the pages.

#include <QRect>

#include <functional>

// The main window's client area below the menu bar, in screen coordinates,
// as it is now: its width() and height() are the right-left and bottom-top
// of that area (the status bar is included). Pages place themselves from it
// when they open, so a page opened while the window is still being laid
// out takes the area the window has then, never a copy made earlier. The
// main window registers where it comes from (`owner` is the window, which
// takes its source away as it goes); empty while none is registered.
QRect mainClientRect();
void setMainClientSource(const void *owner, std::function<QRect()> source);
void clearMainClientSource(const void *owner);

// How many times the zone set-point simulation has been started in this run
// of the program; the hub sets it to 0 when it starts.
extern int g_nSimulationRuns;
