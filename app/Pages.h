#pragma once
namespace viewer {
struct RunState;
}

// Registers every subsystem's pages with the hub's page registry; the run
// viewers and the print commands share `runState`, which outlives them.
void registerAllPages(viewer::RunState &runState);
