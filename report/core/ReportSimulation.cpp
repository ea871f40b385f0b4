/*
 * Builds the simulated chart's steps from chart-drawer calls on a DcSurface around the report's
 * Dc, each with reportChartOptions for its geometry. simAxisTop computes a value from the run
 * state alone. The drawing functions read the state and geometry and keep nothing between calls.
 */
#include "report/core/ReportSimulation.h"

#include "report/core/ReportSurface.h"
#include "shell/core/TextConv.h"
#include "viewer/core/ChartDrawer.h"

#include <algorithm>

using viewer::RunState;

namespace report {

int simAxisTop(const RunState &s)
{
    const int n = viewer::storedSamples(s.samples);
    const int channels = viewer::storedChannels(s.header);
    // Starts at 0, so negative samples and set-points never lower the top below 0.
    int highest = 0;
    for (int ch = 0; ch < channels; ++ch) {
        if (!s.isShown(ch))
            continue;
        // k stops at n - 2, leaving each channel's last stored sample out; with n of 1 or less no
        // samples count.
        for (int k = 0; k < n - 1; ++k)
            highest = std::max(highest, s.simulation.simSamples[size_t(ch)][size_t(k)]);
    }
    if (s.options.showLimits)
        highest = std::max(highest, conv::asciiToInt(s.window.targetPeakTemp));
    if (s.options.showZones) {
        // zoneCount is clamped to 0 to kZoneSlots, so a negative count reads no set-points and a
        // large one never indexes past the slots. For example, samples peaking at 245, a target
        // peak "250" and set-points up to "260" give a top of 260.
        const int zones = std::clamp(s.context.zoneCount, 0, viewer::kZoneSlots);
        for (int k = 0; k < zones; ++k)
            highest = std::max({highest, conv::asciiToInt(s.simulation.simSetPoint[size_t(k)]),
                                conv::asciiToInt(s.simulation.simSetPointOld[size_t(k)])});
    }
    return highest;
}

void drawTimeGridPass(Dc &dc, const RunState &s, const viewer::ChartGeometry &g, bool simulated)
{
    viewer::ChartInputs in = reportChartInputs(s.options);
    in.simulatedSetPoints = simulated;
    DcSurface surface(dc);
    viewer::ChartDrawer(reportChartOptions(g, s.header)).drawTimeGrid(surface, s.context, s.simulation, g, in);
    // The frame is drawn after the grid, so its lines lie over the grid's ends.
    drawChartFrame(dc, s, g);
}

void drawSimTemperatureAxis(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    viewer::ChartOptions o = reportChartOptions(g, s.header);
    // The label x is fixed at 240 whatever the geometry sets, so the simulated scale's labels keep
    // one column.
    o.axis.labelX = 240;
    DcSurface surface(dc);
    viewer::ChartDrawer(o).drawTemperatureAxis(surface, s.window, g, reportChartInputs(s.options));
}

void drawSimTimeGrid(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    drawTimeGridPass(dc, s, g, true);
}

void drawSimZoneTable(Dc &dc, const RunState &s)
{
    // With zones off, or in the cursor report, the drawer still gets the call but with an empty
    // table.
    const bool table = s.options.showZones && s.options.reportMode != viewer::ReportMode::Cursors;
    DcSurface surface(dc);
    viewer::ChartDrawer(reportChartOptions(ChartRect{}, s.header))
        .drawSimZoneTable(surface, table ? viewer::simZoneTable(s.context, s.simulation, QPoint(510, 1580))
                                         : QList<viewer::ChartText>());
}

void drawSimCurves(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    DcSurface surface(dc);
    viewer::ChartDrawer(reportChartOptions(g, s.header)).drawSimulatedSamples(surface, s, g);
}

} // namespace report
