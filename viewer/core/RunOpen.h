#pragma once
// The run-open chain of the chart page: the order in which opening a run
// reads the run and everything that belongs to it into the run state,
// analyses it and repaints. The page implements the steps (each one a call
// into the viewer core or a hook of the page); this file only fixes their
// order, so that tests can record it.
//
// A product or run click (and a date change, a deletion or the run details,
// which reopen the run they leave named):
//   1. no run id: hide the 16 swatches
//   2. draw the time caption
//   3. the run's product -> its channel settings (show flags before the
//      samples: only shown channels are corrected); at a click a read of
//      the product the database refused ends the chain here, before
//      anything of the run shown has changed: the page keeps showing it
//   4. the RunData header, samples, correction, calibrator snap, legend
//      layout (no run id: the run state is cleared, so it never holds
//      another run's samples under the new id)
//   5. swatches by logger capacity
//   6. annotations, none of them marked by the delete mode
//   7. recipe: zone count, zone lengths, set-points, paste limits
//   8. legend layout
//   9. the run's product again -> show-all box
//  10. simulation shown: leave it (which analyses the test results); else
//      the analysis of the report mode (0 profile, 1 threshold times)
//  11. repaint the chart band
// The page's start runs 1, 3, 4, 5, 2, 6, 7, 8, 9 and the analysis of the
// report mode; its first paint follows.

#include "viewer/core/PageModes.h"

#include <QString>

#include <optional>

namespace viewer {

class RunOpenSteps {
public:
    virtual ~RunOpenSteps() = default;
    virtual void hideSwatches() = 0;
    virtual void drawTimeCaption() = 0;
    // Of the run id the chain opens; nothing when the database refused the
    // read (told by the step's caller).
    virtual std::optional<QString> runProductId() = 0;
    virtual void loadChannelSettings(const QString &productId) = 0;
    virtual void loadRunHeader() = 0;
    virtual void showSwatchesByCapacity() = 0;
    virtual void clearAnnotationMarks() = 0;
    virtual void loadAnnotations() = 0;
    virtual void loadRecipe() = 0;
    virtual void layoutLegend() = 0;
    virtual void syncShowAllBox(const QString &productId) = 0;
    virtual void leaveSimulation() = 0;
    virtual void analyseProfile() = 0;
    virtual void analyseThresholdTimes() = 0;
    virtual void invalidateChart() = 0;
};

enum class OpenKind {
    Click,     // a product or run click and the reopening after a list change
    PageStart, // the page's first run
};

// Runs the chain for `runId` (already in the run state). False when a
// refused read of the run's product ended it before its first load.
bool runOpenChain(RunOpenSteps &steps, const QString &runId, bool simulation, ReportMode reportMode, OpenKind kind);

} // namespace viewer
