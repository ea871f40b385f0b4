#include "viewer/core/RunState.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/Globals.h"

#include <algorithm>

namespace viewer {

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
    return input < kChannels && channels.show[size_t(input)];
}

void RunState::onPageConstructed()
{
    options.reportMode = ReportMode::TestResults;
}

void RunState::resetForPageStart()
{
    const ReportMode mode = options.reportMode; // the page's construction sets it
    options = OptionSwitches{};
    options.reportMode = mode;
    setChartSize(ChartSize::Close);
    channels.show.fill(false);
}

void RunState::setChartSize(ChartSize size)
{
    plot.chartSize = size;
    plot.plotLeft = kPlotLeft;
    plot.plotWidth = kPlotWidth;
    const bool open = size == ChartSize::Open;
    plot.plotBottom = open ? kPlotBottomOpen : kPlotBottomClose;
    plot.plotHeight = open ? kPlotHeightOpen : kPlotHeightClose;
}

int storedChannels(const RunState &state)
{
    return std::clamp(state.header.channelCount, 0, kChannels);
}

RunState &runState()
{
    // Static storage: the sample grids are several megabytes.
    static RunState state;
    return state;
}

} // namespace viewer
