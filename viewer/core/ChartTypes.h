#pragma once
// The chart's plain types: how a chart is drawn (ChartOptions: the medium,
// the scales, the plot and each drawing step's places, fonts and colours),
// what the chart reads besides the run state (ChartInputs) and the layouts
// the axis and the time grid return. The geometry (ChartGeometry.h) and the
// drawer (ChartDrawer.h) both stand on this header; it includes neither.

#include "viewer/core/Annotation.h"
#include "viewer/core/ChartMedium.h"
#include "viewer/core/ChartSurface.h"
#include "viewer/core/DeltaT.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"
#include "viewer/core/Whole.h"

#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

namespace viewer {

// How annotations are drawn: the figures `size` times the screen's (the
// printed chart draws at 2), the background before the first entry of a
// type that has one, and the text colour; none: the surface's, as selected
// before.
struct AnnotationStyle {
    int size = 1;
    std::optional<QRgb> firstBackground = kAnnotationFirstBackground;
    std::optional<QRgb> textColour = kChartBlack;
};

// One text, anchored at its top-left corner (device pixels), drawn on an
// opaque box of its background colour.
struct ChartText {
    QPoint at;
    QString text;
    QRgb colour = kChartBlack;
    QRgb background = kChartYellow;
    bool operator==(const ChartText &) const = default;
};

// How a chart is drawn: on which medium, at which scale, in which plot, and
// for each drawing step (ChartDrawer.h) the places, fonts and colours it
// uses, one group a step. Every value is in design units unless it says
// device pixels. screen() gives the chart page's options, and the
// printed report makes its own (report::reportChartOptions): its chart
// rectangle in report units with sx = sy = 1, no clips, a black grid, white
// label backgrounds and its own places and fonts.
//
// What paper draws differently beyond those values is the medium's, read
// where it applies (onPaper()), not a switch of its own:
// - the geometry takes the oven entry and the lead-in as the page placed
//   them (the run state's placedZones) instead of finding them from the
//   samples, and the axis top leaves out each channel's last sample;
// - no limits as loaded (the screen's red short lines);
// - no time line or label at 0 s;
// - no oven-entry line but a line at the zones' origin (the plot's left
//   edge), and no zone boundary, name or set-point from the plot's right
//   edge on;
// - the curves leave out the shifted ends: samples maxShift + 2 ..
//   N - maxShift - 2 (the screen's 0 .. N - 2);
// - the difference curve is not cut at the plot band, marks its window, and
//   is drawn (its texts, guides and marks) for a run without samples too;
// - annotations fill every slot, the unused ones at the time origin.
struct ChartOptions {
    ChartMedium medium = ChartMedium::Screen;
    float sx = 1.f; // device pixels per design unit, across
    float sy = 1.f; // and down

    // Plot rectangle (the run state's plotLeft/Bottom/Width/Height on the
    // page, which a zoom changes).
    int plotLeft = kPlotLeft;
    int plotBottom = kPlotBottomClose;
    int plotWidth = kPlotWidth;
    int plotHeight = kPlotHeightClose;

    // What several steps share. The plot's clip (grids, limits, zones,
    // curves; its right and bottom edges excluded, as the label clips';
    // empty: none). The grids' colour. Dotted lines (grids, the difference curve's
    // guides, a selected annotation): the dot in design units, gaps twice
    // that; 0: the device's own dots, one pixel (the screen). The font of
    // the degree and time labels, zone names, limit labels and the caption,
    // and the degree and time labels' background.
    QRect plotClip = QRect(QPoint(30, 25), QPoint(1244, 499));
    QRgb gridColour = kChartGrid;
    int dotLength = 0;
    ChartFontSpec labelFont;
    QRgb axisLabelBackground = kChartGrey;

    // Temperature axis: horizontal grid and degree labels.
    struct Axis {
        int gridDx = 3;    // the grid from plotLeft + gridDx
        int gridTo = 1244; // to x
        int labelX = 10;
        int labelDy = -5;
        QRect labelClip = QRect(QPoint(0, 25), QPoint(29, 519));
    } axis;

    // Process-window lines, their labels and the threshold markers' places.
    struct Limits {
        int loadedDx = 15; // the limits as loaded, from plotLeft + loadedDx
        int loadedTo = 144;
        int lineTo = 1244; // the current lines, from plotLeft + ChartInputs::limitLineStart
        int labelX = 50;
        int labelDy = -10;
        QString labelLead; // put before each label's prefix (the report's blank)
        QRgb labelBackground = kChartYellow;
        int markerX = 30; // threshold markers: x, y = line - markerDy, markerWidthPx px x markerHeight
        int markerDy = 6;
        int markerWidthPx = 14;
        int markerHeight = 12;
    } limits;

    // Time grid and its labels.
    struct Time {
        int lineTop = 25; // the vertical grid and the zone lines, from y (to plotBottom)
        int labelY = kPlotBottomClose;
        int labelDxLong = -20;  // device pixels left of the line, runs over 720 s
        int labelDxShort = -20; // and shorter runs
        QRect labelClip = QRect(QPoint(30, 500), QPoint(1244, 549));
        // Time labels and zone names drawn with the grid; false when another
        // pass draws them at the same places (the printed simulated chart).
        bool texts = true;
    } time;

    // Zones (the oven entry, boundaries, names and set-points).
    struct Zones {
        int nameDx = 8;
        int nameDy = -25; // from plotBottom
        QRgb nameBackground = kChartYellow;
    } zones;

    // Curves.
    struct Curves {
        // Past this many samples per device pixel, each pixel column is drawn
        // as the run of its samples and joins (the same pixels within one);
        // 0: always every point.
        float denseSamplesPerPixel = 4.f;
    } curves;

    // Channel labels.
    struct ChannelLabels {
        int x = 1150;
        int y = 50;
        int step = 20;
        ChartFontSpec font{QStringLiteral("Times New Roman"), 14, 5, 0};
    } channelLabels;

    // Annotations: cut at `clip` (corners included; empty: not cut).
    struct Annotations {
        ChartFontSpec font{QStringLiteral("Times New Roman"), 14, 7, 400};
        QRect clip = QRect(QPoint(30, 25), QPoint(1245, kPlotBottomClose));
        AnnotationStyle style;
    } annotations;

    // The temperature-difference curve's texts and guides.
    struct DeltaT {
        ChartFontSpec font{QStringLiteral("Times New Roman"), 14, 7, 400};
        DeltaTPlaces places;
    } deltaT;

    // Cursor spans: the line from lineDx right of each cursor's sample, the
    // time from textDx right of the middle of the two.
    struct Spans {
        ChartFontSpec font{QStringLiteral("Times New Roman"), 16, 8, 400};
        QRgb background = kChartYellow;
        // The times' colour; none: the surface's (the report's, selected before).
        std::optional<QRgb> textColour = kChartBlack;
        int lineDx = 3;
        int textDx = -10;
    } spans;

    // The simulation: its zone lines and set-points; the printed simulated
    // chart's curve width and zone table font.
    struct Simulation {
        QRgb zoneColour = kChartRed;
        QRgb setPointColour = kChartBlue;
        int curveWidth = 1;
        ChartFontSpec zoneTableFont;
    } sim;

    // The page's chart: plot geometry and chart size from the run state.
    static ChartOptions screen(const RunState &state, float sx, float sy);

    bool onPaper() const { return medium == ChartMedium::Paper; }
    int X(double design) const { return int(design * double(sx)); }
    int Y(double design) const { return int(design * double(sy)); }
    QRect device(const QRect &design) const; // corners scaled (right/bottom edges excluded)
};

// What the chart reads besides the run state.
struct ChartInputs {
    bool showLimits = false; // box 1109 checked (the report: showLimits)
    bool showZones = false;  // box 1110 checked
    PasteReference loaded;   // the four limits as loaded with the run
    int limitLineStart = 30; // current limit lines start this far right of the plot's left edge
    QString refMarkerTemp = QStringLiteral("100");
    // Page x (device pixels) of the zone-position click; empty: the oven
    // entry is found from the samples.
    std::optional<int> entryClickX;
    // The axis reaches at least this temperature (the simulation's curves
    // and set-points).
    int minimumTop = 0;
    // The axis top as the caller found it, instead of from the samples (the
    // printed simulation, whose axis covers the simulated curves alone).
    std::optional<int> axisTop;
    // The time grid's set-points are the simulated ones (simSetPoint), not
    // the recipe's (the printed simulated chart).
    bool simulatedSetPoints = false;
    bool operator==(const ChartInputs &) const = default;
};

// ---- layouts ----

// Threshold markers the axis places, in this order.
enum ChartMarker { AxisSoakEnd, AxisTargetPeak, AxisLiquidous, AxisSoakStart, AxisReference, kChartMarkers };

struct AxisLayout {
    int steps = 1;            // 50-degree bands
    int topDegrees = 50;      // steps x 50
    float pxPerDegree = 0.f;  // plotHeight / topDegrees
    QList<QLine> grid;        // device pixels, dotted
    QList<ChartText> labels;  // "0", "50", ...
    QList<QLine> loadedLines; // red, with loadedLabels (limits shown only)
    QList<ChartText> loadedLabels;
    QList<QLine> currentLines; // black, with currentLabels
    QList<ChartText> currentLabels;
    std::array<std::optional<QRect>, kChartMarkers> markers; // where the markers go (limits shown only)
};

struct TimeLayout {
    float samplePeriod = 0.f;       // seconds
    float pxPerSample = 0.f;        // plotWidth / N (0 without samples)
    float pxPerSecond = 0.f;        // plotWidth / (N x period) (0 when that is 0)
    float beltSpeedPerSecond = 0.f; // cm/s
    QList<QLine> grid;              // device pixels, dotted
    QList<ChartText> labels;        // "h:m:s" / "0:m:s"
    int entrySample = 0;            // g_nOvenEntrySample
    int entryX = 0;                 // design offset of the entry from plotLeft
    QString leadIn;                 // runZoneLength[1]
    QString lastLength;             // runZoneLength[z] (= [z - 1])
    QList<int> zoneStarts;          // design x of the zone positions' starts, 0 .. z - 1 (zones drawable)
    std::optional<QLine> entryLine; // zones shown
    QList<QLine> boundaries;        // black
    QList<ChartText> names;         // "Z1" ..
    QList<QLine> setPoints;         // red
};

} // namespace viewer
