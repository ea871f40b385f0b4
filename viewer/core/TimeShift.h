#pragma once
// Time compensation: a shift in samples per stored channel that draws every
// shown channel's peak at the position of the first shown channel's peak.

#include "viewer/core/AnalysisInput.h"

#include <QString>

#include <vector>

namespace viewer {

struct TimeShifts {
    bool on = false;        // the compensation box is checked
    std::vector<int> shift; // per stored channel; 0 for hidden channels and when off
    int maxShift = 0;       // largest absolute shift of the shown channels
};

// The shifts of the shown channels when `compensation` is on (the peak is
// the first sample that raises the running whole-number maximum), all 0
// otherwise. A channel's curve is drawn with sample i - shift at position i.
TimeShifts computeTimeShifts(const RunSamples &run, bool compensation);

} // namespace viewer
