#pragma once
// The wave-solder analysis of a run: the test-results figures per stored
// channel (rise time and rate through the paste's soak band, preheat
// maximum, secondary-wave and main-wave dip times, wave peak) with the peak
// difference over the shown channels, the cursor-report figures (peak and
// time above three thresholds), and the spread of one value per channel
// over the shown channels.
//
// Texts are made exactly as the report prints them ("%d", "%3.1f",
// "HH:MM:SS", "0.0.0"). Running maxima and minima are whole numbers compared
// with the real sample, times are sample counts times the sample period in
// single precision. Every search stays inside the run; a search that finds
// nothing never yields a negative or infinite figure (see the .cpp). A run
// whose period gives no time axis (periodUsable) leaves every figure counted
// in seconds empty: rise time and rate, the dip times, the times above.

#include "viewer/core/AnalysisInput.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace viewer {

// The three paste limits the analyses read (texts as stored).
struct ProcessWindow {
    QString liquidousTemp; // dip temperature D
    QString soakStartT;    // soak band start S
    QString soakEndT;      // soak band end E
};

// Test-results figures of one stored channel.
struct ChannelProfile {
    QString wavePeak;      // "%d"
    QString preheatMax;    // "%d"
    QString riseTime;      // "HH:MM:SS"
    QString riseTimeSec;   // "%3.1f"
    QString riseRate;      // "%3.1f", degrees per second
    QString secondDipTime; // "%3.1f", seconds
    QString mainDipTime;   // "%3.1f", seconds
};

struct ProfileResults {
    std::vector<ChannelProfile> channels; // per stored channel
    QString peakDiff;                     // "%3.1f" over the shown channels; "0.0" when none
    QString preheatStart;                 // copy of soakStartT
    QString preheatEnd;                   // copy of soakEndT
};

// The test-results analysis (report mode 0).
ProfileResults analyseProfile(const RunSamples &run, const ProcessWindow &window);

inline constexpr int kThresholdCount = 3; // soak start, soak end, dip temperature

struct ThresholdResults {
    std::array<QString, kThresholdCount> threshold;              // the three limit texts
    std::vector<QString> thresholdPeak;                          // per stored channel, "%d"
    std::array<std::vector<QString>, kThresholdCount> timeAbove; // [threshold][stored channel]
};

// The cursor-report analysis (report mode 1): per stored channel the peak
// and the seconds at or above each threshold ("0.0.0" when the peak stays
// below it; up to the run's end when the channel does not come back down).
ThresholdResults analyseThresholdTimes(const RunSamples &run, const ProcessWindow &window);

// "%3.1f" of largest - smallest of values[c] over the shown stored channels
// c < count (largest from 0, smallest from 1500, strict comparisons), so
// "-1500.0" when none is shown, as the report's own curve gives.
QString spreadOfShownChannels(std::span<const float> values, const std::vector<bool> &shown, int count);

} // namespace viewer
