#include "viewer/core/RunOpen.h"

namespace viewer {

bool runOpenChain(RunOpenSteps &steps, const QString &runId, bool simulation, ReportMode reportMode, OpenKind kind)
{
    if (runId.isEmpty())
        steps.hideSwatches();
    const bool start = kind == OpenKind::PageStart;
    if (!start)
        steps.drawTimeCaption();
    // A refused read is never "no product": a click loads nothing over the
    // run shown, which stays whole with its chart. The page start has no
    // run of its own to keep: its loads find none (another viewer's run in
    // the shared state is never shown as this page's).
    const std::optional<QString> product = steps.runProductId();
    if (!product && !start)
        return false;
    steps.loadChannelSettings(product.value_or(QString()));
    steps.loadRunHeader();
    steps.showSwatchesByCapacity();
    if (start)
        steps.drawTimeCaption();
    // A selection of the delete mode is of the run it was made on: the run
    // opened has none, so a double click deletes none of its annotations.
    steps.clearAnnotationMarks();
    steps.loadAnnotations();
    steps.loadRecipe();
    steps.layoutLegend();
    if (const std::optional<QString> again = steps.runProductId())
        steps.syncShowAllBox(*again);
    if (simulation && !start)
        steps.leaveSimulation();
    else if (reportMode == ReportMode::Cursors)
        steps.analyseThresholdTimes();
    else
        steps.analyseProfile();
    if (!start)
        steps.invalidateChart();
    return true;
}

} // namespace viewer
