#pragma once
// Program-wide values shared by the shell and the pages.

#include <QRect>

// The main window's client area below the menu bar, in screen coordinates,
// recorded once when the maximised window has settled. Its width() and
// height() are the right-left and bottom-top of that area (the status bar is
// included). Pages place themselves from it. Empty until start-up records it.
extern QRect g_rcMainClient;

// How many times the zone set-point simulation has been started in this run
// of the program; the hub sets it to 0 when it starts.
extern int g_nSimulationRuns;
