#include "viewer/core/RunState.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/Globals.h"

namespace viewer {

static_assert(kNoInput == runformat::kNoInput);

int &RunState::simulationRuns()
{
    return g_nSimulationRuns;
}

int RunState::inputOf(int k) const
{
    return runformat::inputOfChannel(tcLocation, k);
}

bool RunState::isShown(int k) const
{
    const int input = inputOf(k);
    return input < kChannels && show[input] == QLatin1String("-1");
}

void RunState::onPageConstructed()
{
    reportMode = 0;
}

void RunState::resetForPageStart()
{
    showTimeComp = QStringLiteral("0");
    showDeltaT = QStringLiteral("0");
    reportHighlight = QStringLiteral("0");
    showAnnotations = QStringLiteral("1");
    showZones = QStringLiteral("0");
    showLimits = QStringLiteral("0");
    setChartSize(QStringLiteral("close"));
    zoomDrag = false;
    show.fill(QStringLiteral("0"));
}

void RunState::setChartSize(const QString &size)
{
    chartSize = size;
    plotLeft = kPlotLeft;
    plotWidth = kPlotWidth;
    const bool open = size == QLatin1String("open");
    plotBottom = open ? kPlotBottomOpen : kPlotBottomClose;
    plotHeight = open ? kPlotHeightOpen : kPlotHeightClose;
}

RunState &runState()
{
    // Static storage: the sample grids are several megabytes.
    static RunState state;
    return state;
}

} // namespace viewer
