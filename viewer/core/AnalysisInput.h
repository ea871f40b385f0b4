#pragma once
// What the run analyses, the cursor read-outs and the annotation geometry
// read: the samples of the open run per stored channel with their show
// flags, and the chart's geometry and scales. Plain values, so that the
// computations can be called on small hand-made runs as well as on the
// run state (AnalysisState.h fills these from it).

#include "viewer/core/Whole.h"

#include <QString>

#include <span>
#include <vector>

namespace viewer {

// A run's samples as the analyses see them.
struct RunSamples {
    // One span per stored channel (at most 16 are read), each holding at
    // least sampleCount samples in degrees Celsius.
    std::vector<std::span<const float>> channels;
    // Per stored channel: it has an input that is shown. Missing
    // entries count as hidden.
    std::vector<bool> shown;
    int sampleCount = 0;
    float samplePeriod = 0.f; // seconds

    // Stored channels read: channels.size(), at most 16.
    int channelCount() const;
    // Samples read per channel: sampleCount, never more than a channel holds.
    int count() const;
    bool isShown(int c) const { return c >= 0 && c < int(shown.size()) && shown[size_t(c)]; }
    float at(int c, int i) const { return channels[size_t(c)][size_t(i)]; }
};

// The chart's plot rectangle (design units of the 1280 x 948 page), its
// scales and the page's screen scale. Page points are pixels.
struct ChartScales {
    int plotLeft = 30;
    int plotBottom = 500;
    int plotWidth = 1200;
    int plotHeight = 470;
    float pxPerSample = 0.f;  // design units per sample
    float pxPerDegree = 0.f;  // design units per degree
    float pxPerSecond = 0.f;  // design units per second
    float samplePeriod = 0.f; // seconds
    float sx = 1.f;           // page pixels per design unit, across
    float sy = 1.f;           // and down
    bool open = false;        // the enlarged chart
};

// The running whole maximum the analysis keeps over values[from, to):
// starting from `start`, every value above it (with `orEqual`, at or above
// it) makes it that value's whole number (wholeOf). The whole number only
// grows with the value, so that is the whole number of the largest value
// where that one passes the start, and the start otherwise; NaN never
// passes.
int runningWholeMax(std::span<const float> values, int from, int to, int start, bool orEqual);

} // namespace viewer
