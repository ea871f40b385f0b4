#include "viewer/core/TimeShift.h"

#include <algorithm>
#include <cstdlib>

namespace viewer {

TimeShifts computeTimeShifts(const RunSamples &run, bool compensation)
{
    const int V = run.channelCount();
    const int n = run.count();
    TimeShifts r;
    r.shift.assign(size_t(V), 0);
    if (!compensation)
        return r;
    r.on = true;

    // Peak index per shown channel; a later sample of the same whole part but
    // a larger fraction still moves it, as the maximum is kept whole.
    std::vector<int> peakIndex(size_t(V), 0);
    int reference = -1;
    for (int c = 0; c < V; ++c) {
        if (!run.isShown(c))
            continue;
        if (reference < 0)
            reference = c;
        int pk = 0;
        for (int i = 0; i < n; ++i)
            if (pk < run.at(c, i)) {
                pk = wholeOf(run.at(c, i));
                peakIndex[size_t(c)] = i;
            }
    }
    if (reference < 0)
        return r;
    for (int c = 0; c < V; ++c) {
        if (!run.isShown(c))
            continue;
        r.shift[size_t(c)] = peakIndex[size_t(reference)] - peakIndex[size_t(c)];
        r.maxShift = std::max(r.maxShift, std::abs(r.shift[size_t(c)]));
    }
    return r;
}

} // namespace viewer
