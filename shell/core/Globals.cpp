/*
 * Defines the program-wide main client area and simulation run count.
 */
#include "shell/core/Globals.h"

QRect g_rcMainClient;
int g_nSimulationRuns = 0;
