#pragma once
// The test report: one page documenting the run the run state holds (the
// run loaded last in any viewer window), drawn in report units by OnPrint
// on a printer, the print preview or a PDF file.
//
// A print or preview first makes the report's write-back into the run
// state (writeBackReportFigures), then builds the report's model once
// (buildReportModel): the run's texts and the company name read from the
// database, the page family by the logger capacity (the run's ChannelNum:
// "4" and "6" the landscape pages, "8" to "14" the portrait pages), the
// chart rectangle and its geometry, and the product photo. OnPrint paints
// the page from the model alone: the frame and the page text of the
// test-results page or the cursor-table page, then the chart (measured, or
// simulated while a simulation is shown), and last the temperature-
// difference curve, the annotations and the product photo. A capacity
// without a page layout (an empty one too) gives a page that says so and
// nothing else; before a run is opened the page says that no run is open.

#include "report/core/ReportDc.h"
#include "report/core/ReportLayout.h"
#include "report/core/ReportPhoto.h"
#include "report/core/ReportTexts.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/PageModes.h"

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

// The report chart's one geometry in `rect`: the measured chart's, or while
// a simulation is shown the simulated one's axis (simAxisTop).
viewer::ChartGeometry reportGeometry(const viewer::RunState &state, const ChartRect &rect);

// Highlight rule of a tested value: highlighted when the option is on and
// the value is not strictly between its limits (numbers as atof reads them).
bool isHighlighted(const QString &value, const QString &low, const QString &high, bool option);

// The levelness: the spread of the shown channels' main-wave dip times,
// "%3.1f" seconds. Dip texts not above "0.0" (compared as text: "0.0" and
// negative ones) are left out of the minimum, and a minimum left at 100 s
// counts as 0. Empty for a run whose period gives no time axis.
QString levelness(const viewer::RunState &state);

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

// What one report page is painted from, built once per print or preview.
struct ReportModel {
    const viewer::RunState &state; // read only
    ReportTexts texts;             // the run's texts and the company name
    PageFamily family = PageFamily::None;
    ChartRect chart;                // the chart rectangle of the family, report mode and zones
    viewer::ChartGeometry geometry; // reportGeometry of the chart rectangle
    ProductPhoto photo;
};

// Reads the run's texts (LoadRunInfo) and the company name (LoadCompanyName)
// into the texts `view` printed last (a company name the table does not
// give stays), the product photo, and works out the chart rectangle and its
// geometry. Messages of the database steps go to `parent`.
ReportModel buildReportModel(const viewer::RunState &state, const ReportView &view, QObject *parent = nullptr);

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
    // The chart geometry of the page being drawn: the model's, or for a
    // routine drawn on its own reportGeometry of the chart rectangle, worked
    // out once after setChart.
    std::optional<viewer::ChartGeometry> m_geometry;
    const viewer::ChartGeometry &geometry(const viewer::RunState &state);

    ChartRect chart() const { return {m_nChartLeft, m_nChartBottom, m_nChartWidth, m_nChartHeight}; }
    void setChart(const ChartRect &r);

    // Draws the page from the model: it reads the database no more, and
    // writes nothing into the run state (writeBackReportFigures makes the
    // report's write-back before the model is built).
    void OnPrint(Dc &dc, const ReportModel &model);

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
    void DrawProductPicture(Dc &dc, const viewer::RunState &state, const ProductPhoto &photo);

    // The page of a capacity without a layout.
    void DrawNoLayoutPage(Dc &dc, const viewer::RunState &state);

private:
    void drawResultsFrame(Dc &dc, const viewer::RunState &state, bool portrait);
    void drawResultsPage(Dc &dc, const viewer::RunState &state, const ResultsLayout &l);
    void drawZoneBox(Dc &dc, const viewer::RunState &state);
};

ReportView &reportView();

// What the report writes back into the run state, the print command's step
// before the model is built (never while drawing): the levelness of a
// test-results page and the temperature-difference curve. The chart scales
// stay the viewer's: the report draws with a geometry of its own.
void writeBackReportFigures(viewer::RunState &state);

// Paints the report of `model` on `device` through `painter` (already begun
// on it): report units from the device's resolution, then OnPrint.
void paintReport(QPainter &painter, const QPaintDevice &device, ReportView &view, const ReportModel &model);

} // namespace report
