#pragma once
// The test report: one page documenting the run the run state holds (the
// run loaded last in any viewer window), drawn in report units by OnPrint
// on a printer, the print preview or a PDF file.
//
// OnPrint loads the run's texts and the company name, then by the logger
// capacity (the run's ChannelNum) chooses the page family: "4" and "6" the
// landscape pages, "8" to "14" the portrait pages. It sets the chart
// rectangle, draws the frame and the page text of the test-results page
// (report mode 0) or the cursor-table page (mode 1), then the chart
// (measured, or simulated while a simulation is shown), and last the
// temperature-difference curve, the annotations and the product photo.
// A capacity without a page layout (none before a run is opened) gives a
// page that says so and nothing else.

#include "report/core/ReportDc.h"
#include "report/core/ReportTexts.h"
#include "viewer/core/ChartDrawer.h"

#include <QDate>
#include <QPageSize>
#include <QString>

#include <optional>

class QObject;
class QPainter;
class QPaintDevice;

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
ChartRect chartRect(PageFamily family, int mode, bool zones);

// How the viewer's chart drawer draws the report's chart in `rect`: on
// paper (the medium's rules: zones from the chart's left edge as the run
// state holds them, curves without the samples a time shift leaves out, and
// the others ChartTypes.h lists), in report units, no clips, black dotted
// grids, white label boxes, labels left of and below the axes; the spans',
// the overlays' places, fonts and style, the simulated chart's curve width
// and zone table font.
viewer::ChartOptions reportChartOptions(const ChartRect &rect, const viewer::RunState &state);
// The same in the plot rectangle of `g`.
viewer::ChartOptions reportChartOptions(const viewer::ChartGeometry &g, const viewer::RunState &state);
viewer::ChartInputs reportChartInputs(const viewer::RunState &state);
// The report chart's one geometry in `rect`: the measured chart's, or while
// a simulation is shown the simulated one's axis (simAxisTop).
viewer::ChartGeometry reportGeometry(const viewer::RunState &state, const ChartRect &rect);
// The label font of the chart: "Times New Roman" 32 x 16.
ReportFont chartLabelFont();
// The chart's frame on the drawing context, the same on the measured and
// the simulated chart: a white text background, the thin top and right
// borders and the axes 8 wide, then in the cursor report the cursor lines
// with their discs and the two spans with their times.
void drawChartFrame(Dc &dc, const viewer::RunState &state, const viewer::ChartGeometry &g);

// Highlight rule of a tested value: highlighted when the option is "1" and
// the value is not strictly between its limits (numbers as atof reads them).
bool isHighlighted(const QString &value, const QString &low, const QString &high, const QString &option);

// The levelness: the spread of the shown channels' main-wave dip times,
// "%3.1f" seconds. Dip texts not above "0.0" (compared as text: "0.0" and
// negative ones) are left out of the minimum, and a minimum left at 100 s
// counts as 0. Empty for a run whose period gives no time axis.
QString levelness(const viewer::RunState &state);

// Stored channels of the run, 0..16.
int storedChannels(const viewer::RunState &state);

// The report fonts.
ReportFont headingFont();  // "新宋体" 48 x 24, weight 560
ReportFont verticalFont(); // the same turned 90 degrees counter-clockwise
ReportFont bodyFont();     // "新宋体" 36 x 24

class ReportView;

// Where the header, the data-collection details and the sign-off go, which
// both report pages print, and the texts in which the pages differ.
struct HeaderPlaces {
    QPoint date, location, file, process, company, product, detailsHeading, photoLabel, probeHeading, tempTitle;
    QPoint details; // first line; one every 45
    QPoint signOff[3];
};
struct HeaderBlock {
    HeaderPlaces at;     // each page's layout holds its places
    int timeTitleY;      // the time-axis title, at x 1250
    ReportFont vertical; // the turned temperature-axis title
    QString photoText;   // over the product photo
    QString pasteLabel;  // the solder's details line, blank-padded like the others
};
// Draws it in the heading, the turned and the body font, which stays selected.
void drawHeaderBlock(Dc &dc, const viewer::RunState &state, const ReportView &view, const HeaderBlock &b);

struct ResultsLayout;

// The view's report members and drawing routines. The program keeps one
// (reportView()); texts and chart rectangle stay from one report to the next.
class ReportView : public ReportTexts {
public:
    int m_nChartLeft = 0;
    int m_nChartBottom = 0;
    int m_nChartWidth = 0;
    int m_nChartHeight = 0;
    int m_nSkippedRows = 0;
    QString m_strXSize; // the product photo's board size
    QString m_strYSize;

    // The date printed in the header; invalid: today (tests set one).
    QDate m_printDate;
    // The chart geometry of the page being drawn (reportGeometry of the
    // chart rectangle), computed by its first chart step.
    std::optional<viewer::ChartGeometry> m_geometry;
    const viewer::ChartGeometry &geometry(const viewer::RunState &state);

    ChartRect chart() const { return {m_nChartLeft, m_nChartBottom, m_nChartWidth, m_nChartHeight}; }
    void setChart(const ChartRect &r);

    // Draws the page. Messages of the database steps go to `parent`. It
    // reads the run state and writes nothing into it (writeBackReportFigures
    // makes the report's write-back before).
    void OnPrint(Dc &dc, const viewer::RunState &state, QObject *parent = nullptr);

    // Test-results page: frame (solid black pen, left selected) and text.
    void DrawResultsFrameLandscape(Dc &dc, const viewer::RunState &state);
    void DrawResultsPageLandscape(Dc &dc, const viewer::RunState &state);
    void DrawResultsFramePortrait(Dc &dc, const viewer::RunState &state);
    void DrawResultsPagePortrait(Dc &dc, const viewer::RunState &state);

    // The measured chart in the chart rectangle (ReportChart.cpp).
    void DrawTemperatureAxis(Dc &dc, const viewer::RunState &state);
    void DrawTimeGrid(Dc &dc, const viewer::RunState &state);
    void DrawProbeCurves(Dc &dc, const viewer::RunState &state);

    // Cursor-table page (ReportCursorPage.h), simulated chart
    // (ReportSimulation.h), the overlays (ReportOverlays.h) and the product
    // photo (ReportPhoto.h), in the chart rectangle where they draw on it.
    void DrawCursorFrameLandscape(Dc &dc, const viewer::RunState &state);
    void DrawCursorPageLandscape(Dc &dc, const viewer::RunState &state);
    void DrawCursorFramePortrait(Dc &dc, const viewer::RunState &state);
    void DrawCursorPagePortrait(Dc &dc, const viewer::RunState &state);
    void DrawSimTemperatureAxis(Dc &dc, const viewer::RunState &state);
    void DrawSimTimeGrid(Dc &dc, const viewer::RunState &state);
    void DrawSimZoneTableLandscape(Dc &dc, const viewer::RunState &state);
    void DrawSimZoneTablePortrait(Dc &dc, const viewer::RunState &state);
    void DrawSimCurves(Dc &dc, const viewer::RunState &state);
    void DrawDeltaTCurve(Dc &dc, const viewer::RunState &state);
    void DrawAnnotations(Dc &dc, const viewer::RunState &state);
    void DrawProductPicture(Dc &dc, const viewer::RunState &state, QObject *parent);

    // The page of a capacity without a layout.
    void DrawNoLayoutPage(Dc &dc, const viewer::RunState &state);

private:
    void drawResultsFrame(Dc &dc, const viewer::RunState &state, bool portrait);
    void drawResultsPage(Dc &dc, const viewer::RunState &state, const ResultsLayout &l);
    void drawZoneBox(Dc &dc, const viewer::RunState &state);
};

ReportView &reportView();

// What the report writes back into the run state, computed before it draws
// (never while drawing): the levelness of a test-results page and the
// temperature-difference curve. The chart scales stay the viewer's: the
// report draws with a geometry of its own.
void writeBackReportFigures(viewer::RunState &state);

// Paints the report on `device` through `painter` (already begun on it):
// report units from the device's resolution, writeBackReportFigures, then
// OnPrint.
void paintReport(QPainter &painter, const QPaintDevice &device, ReportView &view, viewer::RunState &state,
                 QObject *parent = nullptr);

} // namespace report
