#include "viewer/core/RunOpen.h"

namespace viewer {

void runOpenChain(RunOpenSteps &steps, const QString &runId, bool simulation, ReportMode reportMode, OpenKind kind)
{
    if (runId.isEmpty())
        steps.hideSwatches();
    const bool start = kind == OpenKind::PageStart;
    if (!start)
        steps.drawTimeCaption();
    steps.loadChannelSettings(steps.runProductId());
    steps.loadRunHeader();
    steps.showSwatchesByCapacity();
    if (start) {
        steps.drawTimeCaption();
        steps.clearAnnotationMarks();
    }
    steps.loadAnnotations();
    steps.loadRecipe();
    steps.layoutLegend();
    steps.syncShowAllBox(steps.runProductId());
    if (simulation && !start)
        steps.leaveSimulation();
    else if (reportMode == ReportMode::Cursors)
        steps.analyseThresholdTimes();
    else
        steps.analyseProfile();
    if (!start)
        steps.invalidateChart();
}

} // namespace viewer
