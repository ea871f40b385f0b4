#pragma once
// Program-wide values shared by the shell and the pages.

#include <QRect>

// The main window's client area below the menu bar, in screen coordinates:
// its width() and height() are the right-left and bottom-top of that area
// (the status bar is included). Start-up records it once, when the
// maximised window has settled; later moves, restores or resizes of the
// window leave it as it is, so pages keep placing themselves from the area
// of the maximised window. Empty until start-up records it.
extern QRect g_rcMainClient;

// How many times the zone set-point simulation has been started in this run
// of the program; the hub sets it to 0 when it starts.
extern int g_nSimulationRuns;
