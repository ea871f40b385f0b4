#pragma once
// The report's page layout, below the report and its pages: the page
// families and the sheet each prints on, the chart rectangle, the fonts,
// and how the viewer's chart drawer draws on paper (its options and inputs,
// the chart's frame). The pages include this, never Report.h.

#include "report/core/ReportDc.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/PageModes.h"

#include <QList>
#include <QPageSize>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace viewer {
struct RunState;
}

namespace report {

enum class PageFamily { None, Landscape, Portrait };
PageFamily pageFamily(const QString &capacity);

// The sheet a capacity prints on, its own custom size, the orientation
// left as it is (the wide size alone makes the landscape sheet): 299.9 mm
// wide x 207.9 mm high for "6" and also for "4", whose landscape page would
// not fit the printer's own paper; 212.1 x 294.0 mm for "8" to "14"; none
// (the printer's paper stays) for any other capacity.
std::optional<QPageSize> reportPaper(const QString &capacity);

struct ChartRect {
    int left = 0;   // x of the temperature axis
    int bottom = 0; // y of the time axis
    int width = 0;
    int height = 0;
    bool operator==(const ChartRect &) const = default;
};
// The chart rectangle of a page family (not None), report mode and zone display.
ChartRect chartRect(PageFamily family, viewer::ReportMode mode, bool zones);

// How the viewer's chart drawer draws the report's chart in `rect`: on
// paper (the medium's rules: zones from the chart's left edge as the run
// state holds them, curves without the samples a time shift leaves out, and
// the others ChartTypes.h lists), in report units, no clips, black dotted
// grids, white label boxes, labels left of and below the axes; the spans',
// the overlays' places, fonts and style, the simulated chart's curve width
// and zone table font.
viewer::ChartOptions reportChartOptions(const ChartRect &rect, const viewer::RunHeader &header);
// The same in the plot rectangle of `g`.
viewer::ChartOptions reportChartOptions(const viewer::ChartGeometry &g, const viewer::RunHeader &header);
viewer::ChartInputs reportChartInputs(const viewer::OptionSwitches &options);
// The label font of the chart: "Times New Roman" 32 x 16.
ReportFont chartLabelFont();

// A stored or worked-out figure as its cell prints it: nothing when its
// value is not finite or lies beyond what its field holds (a real beyond a
// float, realCell; a set-point beyond a 32-bit integer, wholeCell), as the
// paste chart draws nothing at it; any other text as it stands.
QString realCell(const QString &text);
QString wholeCell(const QString &text);
// The chart's frame on the drawing context, the same on the measured and
// the simulated chart: a white text background, the thin top and right
// borders and the axes 8 wide, then in the cursor report the cursor lines
// with their discs and the two spans with their times.
void drawChartFrame(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);

// A text at a layout's place.
void textAt(Dc &dc, const QPoint &at, const QString &s);
// The inside of a frame cell, its lines left out.
QRect cellInside(int left, int top, int right, int bottom);

// The table row of a shown stored channel: both pages number the shown
// channels' rows from 0, one row a channel, as far as the page's row slots
// go; a hidden channel has no row.
struct ChannelRow {
    int channel;
    int row;
    bool operator==(const ChannelRow &) const = default;
};
QList<ChannelRow> channelRows(const viewer::RunHeader &header, const viewer::ChannelSettings &channels, int rowSlots);

// The report fonts.
ReportFont headingFont();  // "新宋体" 48 x 24, weight 560
ReportFont verticalFont(); // the same turned 90 degrees counter-clockwise
ReportFont bodyFont();     // "新宋体" 36 x 24

// The fonts of the overlays ("Times New Roman" 36 x 18, weight 400: the
// texts of both) and of the simulated zone table ("新宋体" 36 x 24).
ReportFont overlayFont();
ReportFont simZoneTableFont();

} // namespace report
