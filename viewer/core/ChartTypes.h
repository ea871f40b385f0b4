#pragma once
// The chart's plain types: what differs between the screen chart and the
// printed one (ChartOptions), what the chart reads besides the run state
// (ChartInputs) and the layouts the axis and the time grid return. The
// geometry (ChartGeometry.h) and the drawer (ChartDrawer.h) both stand on
// this header; it includes neither.

#include "viewer/core/Annotation.h"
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
// printed chart draws at 2), the unused slots too (at the time origin), the
// background before the first entry of a type that has one, and the text
// colour; none: the surface's, as selected before.
struct AnnotationStyle {
    int size = 1;
    bool everySlot = false;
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

// What differs between the screen chart and the printed one. Every value is
// in design units unless it says device pixels; screen() gives the page's.
// The printed report passes its own chart rectangle in its own units with
// sx = sy = 1 and, for instance: hGridDx -10 and hGridTo / limitLineTo at
// the plot's right edge, a black grid, white label backgrounds, no loaded
// limits, limit labels at the plot's left edge 15 above their line after a
// blank (limitLabelLead), timeSkipsZero with its own label offsets,
// drawZoneOrigin and zonesStopAtRight without the entry line, names 12
// right and 50 up, curvesSkipShift and axisSkipsLastSample.
struct ChartOptions {
    float sx = 1.f; // device pixels per design unit, across
    float sy = 1.f; // and down

    // Plot rectangle (the run state's plotLeft/Bottom/Width/Height on the
    // page, which a zoom changes).
    int plotLeft = kPlotLeft;
    int plotBottom = kPlotBottomClose;
    int plotWidth = kPlotWidth;
    int plotHeight = kPlotHeightClose;

    // Clips (right and bottom edges excluded); empty = no clip.
    QRect plotClip = QRect(QPoint(30, 25), QPoint(1244, 499));       // grid, limits, zones, curves
    QRect degreeLabelClip = QRect(QPoint(0, 25), QPoint(29, 519));   // degree labels
    QRect timeLabelClip = QRect(QPoint(30, 500), QPoint(1244, 549)); // time labels

    // Temperature axis.
    bool axisSkipsLastSample = false; // the highest sample leaves out each channel's last one
    int hGridDx = 3;                  // horizontal grid, from plotLeft + hGridDx
    int hGridTo = 1244;               // to x
    QRgb gridColour = kChartGrid;
    // Dotted lines (grids, the difference curve's guides, a selected
    // annotation): the dot in design units, gaps twice that; 0: the
    // device's own dots, one pixel (the screen).
    int dotLength = 0;
    int degreeLabelX = 10;
    int degreeLabelDy = -5;
    QRgb axisLabelBackground = kChartGrey; // degree and time labels

    // Process-window lines.
    bool drawLoadedLimits = true; // the red short lines of the limits as loaded
    int loadedLimitDx = 15;       // from plotLeft + loadedLimitDx
    int loadedLimitTo = 144;
    int limitLineTo = 1244; // current lines run from plotLeft + limitLineStart
    int limitLabelX = 50;
    int limitLabelDy = -10;
    QString limitLabelLead; // put before each label's prefix (the report's blank)
    QRgb limitLabelBackground = kChartYellow;
    int markerX = 30; // threshold markers: x, y = line - markerDy, 14 px x markerHeight
    int markerDy = 6;
    int markerWidthPx = 14;
    int markerHeight = 12;

    // Time grid.
    int vLineTop = 25; // vertical grid and zone lines, from y (to plotBottom)
    int timeLabelY = kPlotBottomClose;
    int timeLabelDxLong = -20;  // device pixels left of the line, runs over 720 s
    int timeLabelDxShort = -20; // and shorter runs
    bool timeSkipsZero = false; // no line or label at 0 s
    // Time labels and zone names drawn with the grid; false when another
    // pass draws them at the same places (the printed simulated chart).
    bool gridTexts = true;

    // Zones.
    bool drawEntryLine = true;     // the oven-entry line
    bool drawZoneOrigin = false;   // a line at the zones' origin (the plot's left edge)
    bool zonesStopAtRight = false; // no boundary, name or set-point from plotLeft + plotWidth on
    bool zonesNeedLength = true;   // a zone of no length has no name and no set-point line
    // The oven entry and the lead-in as the page stored them
    // (ovenEntrySample, runZoneLength[1]) instead of found from the samples:
    // the printed report, which draws the zones the page placed.
    bool storedLeadIn = false;
    int zoneNameDx = 8;
    int zoneNameDy = -25; // from plotBottom
    QRgb zoneNameBackground = kChartYellow;

    // Curves.
    bool curvesSkipShift = false; // draw samples maxShift + 2 .. N - maxShift - 2 (else 0 .. N - 2)
                                  // Past this many samples per device pixel, each pixel column is drawn as
    // the run of its samples and joins (the same pixels within one); 0:
    // always every point.
    float denseSamplesPerPixel = 4.f;
    // The background's 2-pixel pen drawn as a 2 x 2 square along the line
    // (four one-pixel lines, as fast as thin curves); false: a wide QPen.
    bool widePenAsSquare = true;

    // Channel labels.
    int channelLabelX = 1150;
    int channelLabelY = 50;
    int channelLabelStep = 20;

    ChartFontSpec labelFont; // degree/time labels, zones, limits, caption
    ChartFontSpec channelFont{QStringLiteral("Times New Roman"), 14, 5, 0};      // channel labels
    ChartFontSpec deltaTFont{QStringLiteral("Times New Roman"), 14, 7, 400};     // the difference curve's texts
    ChartFontSpec annotationFont{QStringLiteral("Times New Roman"), 14, 7, 400}; // annotation texts
    ChartFontSpec spanFont{QStringLiteral("Times New Roman"), 16, 8, 400};       // cursor span times
    // Annotations are cut at this rectangle (design units, corners
    // included; empty: not cut).
    QRect annotationClip = QRect(QPoint(30, 25), QPoint(1245, kPlotBottomClose));
    AnnotationStyle annotationStyle;
    DeltaTPlaces deltaTPlaces;
    QRgb spanBackground = kChartYellow;
    // The span times' colour; none: the surface's (the report's, selected before).
    std::optional<QRgb> spanTextColour = kChartBlack;
    int spanLineDx = 3;
    int spanTextDx = -10;
    // The cursors themselves, drawn with the spans (the printed cursor
    // report; the screen's cursors are movable widgets).
    bool cursorLines = false;
    // The simulation's zone lines and set-points.
    QRgb simZoneColour = kChartRed;
    QRgb simSetPointColour = kChartBlue;
    // The printed simulated chart: its curves' width and its zone table's font.
    int simCurveWidth = 1;
    ChartFontSpec simZoneTableFont;

    // The page's chart: plot geometry and chart size from the run state.
    static ChartOptions screen(const RunState &state, float sx, float sy);

    int X(double design) const { return int(design * double(sx)); }
    int Y(double design) const { return int(design * double(sy)); }
    QRect device(const QRect &design) const; // corners scaled (right/bottom edges excluded)
};

// What the chart reads besides the run state.
struct ChartInputs {
    bool showLimits = false; // box 1109 checked (the report: showLimits "1")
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
