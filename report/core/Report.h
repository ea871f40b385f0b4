#pragma once
// The test report: one page documenting the run the run state holds (the
// run loaded last in any viewer window), drawn in report units by OnPrint
// on a printer, the print preview or a PDF file.
//
// A print or preview first makes the report's write-back into the run
// state (writeBackReportFigures), then builds the report's model once
// (buildReportModel): the run's texts and the company name read from the
// database, the print date, the page family by the logger capacity (the
// run's ChannelNum: "4" and "6" the landscape pages, "8" to "14" the
// portrait pages), the chart rectangle and its geometry, and the product
// photo. Nothing of one print stays for the next. OnPrint paints the page
// from the const model alone: the frame and the page text of the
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

// What one report page is painted from, built once per print or preview
// and read only while it paints.
struct ReportModel {
    const viewer::RunState &state; // read only
    ReportTexts texts;             // the run's texts and the company name
    QDate printDate;               // the date printed in the header
    PageFamily family = PageFamily::None;
    ChartRect chart;                // the chart rectangle of the family, report mode and zones
    viewer::ChartGeometry geometry; // reportGeometry of the chart rectangle
    ProductPhoto photo;
    bool refused = false; // the database refused one of its reads (told): nothing is printed from it
};

// The model of `state` with the texts and the date given, no database read:
// the page family by the capacity, and for a family with a layout the chart
// rectangle and its geometry. No photo.
ReportModel reportModel(const viewer::RunState &state, const ReportTexts &texts, const QDate &printDate);

// The print's model: the run's texts (LoadRunInfo) and the company name
// (LoadCompanyName) read afresh, today's date, the layout (reportModel) and
// for a family with a layout the product photo. Its reads are one
// db::ReadStep (or part of the live one): a refusal is told once, to
// `parent`, and sets `refused`.
ReportModel buildReportModel(const viewer::RunState &state, QObject *parent = nullptr);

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
// Draws it from the model's texts and date in the heading, the turned and
// the body font, which stays selected.
void drawHeaderBlock(Dc &dc, const ReportModel &model, const HeaderBlock &b);

// Draws the page from the model: it reads the database no more, and writes
// nothing (writeBackReportFigures makes the report's write-back into the run
// state before the model is built). Each routine below marks itself on the
// drawing context and draws from the model alone.
void OnPrint(Dc &dc, const ReportModel &model);

// Test-results page: frame (solid black pen, left selected) and text.
void DrawResultsFrameLandscape(Dc &dc, const ReportModel &model);
void DrawResultsPageLandscape(Dc &dc, const ReportModel &model);
void DrawResultsFramePortrait(Dc &dc, const ReportModel &model);
void DrawResultsPagePortrait(Dc &dc, const ReportModel &model);

// The measured chart in the model's chart rectangle (ReportChart.cpp).
void DrawTemperatureAxis(Dc &dc, const ReportModel &model);
void DrawTimeGrid(Dc &dc, const ReportModel &model);
void DrawProbeCurves(Dc &dc, const ReportModel &model);

// Cursor-table page (ReportCursorPage.h), simulated chart
// (ReportSimulation.h), the overlays (ReportOverlays.h) and the product
// photo (ReportPhoto.h), in the chart rectangle where they draw on it.
void DrawCursorFrameLandscape(Dc &dc, const ReportModel &model);
void DrawCursorPageLandscape(Dc &dc, const ReportModel &model);
void DrawCursorFramePortrait(Dc &dc, const ReportModel &model);
void DrawCursorPagePortrait(Dc &dc, const ReportModel &model);
void DrawSimTemperatureAxis(Dc &dc, const ReportModel &model);
void DrawSimTimeGrid(Dc &dc, const ReportModel &model);
void DrawSimZoneTableLandscape(Dc &dc, const ReportModel &model);
void DrawSimZoneTablePortrait(Dc &dc, const ReportModel &model);
void DrawSimCurves(Dc &dc, const ReportModel &model);
void DrawDeltaTCurve(Dc &dc, const ReportModel &model);
void DrawAnnotations(Dc &dc, const ReportModel &model);
void DrawProductPicture(Dc &dc, const ReportModel &model);

// The page of a capacity without a layout.
void DrawNoLayoutPage(Dc &dc, const ReportModel &model);

// What the report writes back into the run state, the print command's step
// before the model is built (never while drawing): the levelness of a
// test-results page and the temperature-difference curve. The chart scales
// stay the viewer's: the report draws with a geometry of its own. It reads
// `state` and writes the two parts of it it is given.
void writeBackReportFigures(const viewer::RunState &state, viewer::AnalysisResults &results,
                            viewer::DifferenceCurve &deltaT);

// Paints the report of `model` on `device` through `painter` (already begun
// on it): report units from the device's resolution, then OnPrint.
void paintReport(QPainter &painter, const QPaintDevice &device, const ReportModel &model);

} // namespace report
