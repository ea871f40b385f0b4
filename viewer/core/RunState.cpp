/*
 * Implements the run state's small helpers: stored channel to physical input through runformat
 * over tcLocation, the shown test, the page-start reset, the plot rectangle per chart size, and
 * clamping counts to the grids' bounds.
 */
#include "viewer/core/RunState.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/Globals.h"

#include <algorithm>

namespace viewer {

// inputOf passes runformat's value through unchanged, so both constants must agree for callers'
// kNoInput checks to hold.
static_assert(kNoInput == runformat::kNoInput);

int &RunState::simulationRuns()
{
    return g_nSimulationRuns;
}

int RunHeader::inputOf(int k) const
{
    return runformat::inputOfChannel(tcLocation, k);
}

int RunState::inputOf(int k) const
{
    return header.inputOf(k);
}

bool RunState::isShown(int k) const
{
    return viewer::isShown(header, channels, k);
}

bool isShown(const RunHeader &header, const ChannelSettings &channels, int k)
{
    const int input = header.inputOf(k);
    // kNoInput (16) fails the bound, so a channel without an input counts as hidden and never
    // indexes show out of range.
    return input < kChannels && channels.show[size_t(input)];
}

void RunState::resetForPageStart()
{
    // Saved across the reset, since OptionSwitches{} would put TestResults back.
    const ReportMode mode = options.reportMode; // the page's construction sets it
    options = OptionSwitches{};
    options.reportMode = mode;
    plot.setChartSize(ChartSize::Close);
    channels.show.fill(false);
}

void PlotArea::setChartSize(ChartSize size)
{
    chartSize = size;
    plotLeft = kPlotLeft;
    plotWidth = kPlotWidth;
    const bool open = size == ChartSize::Open;
    plotBottom = open ? kPlotBottomOpen : kPlotBottomClose;
    plotHeight = open ? kPlotHeightOpen : kPlotHeightClose;
}

int storedChannels(const RunHeader &header)
{
    // Keeps loops inside the grids: a channelCount of 20 gives 16, and -1 gives 0.
    return std::clamp(header.channelCount, 0, kChannels);
}

int storedSamples(const SampleData &samples)
{
    return std::clamp(samples.count, 0, kMaxSamples);
}

} // namespace viewer
