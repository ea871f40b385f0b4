#pragma once
// The temperature chart of the open run, painted into any QPainter: the
// chart page's back buffer, the printed report, an image.
//
// The chart is laid out in design units (the page's 1280 x 948 space, or the
// report's own units) and every drawn coordinate is the design value times
// the scale factor of its axis, truncated toward zero. The scales, the axis
// top, the oven entry and the zones come from one ChartGeometry, computed by
// chartGeometry() before anything is drawn. Each drawing step has a pure
// layout function that returns the lines, texts and points it draws (tests
// call these directly) and a drawer member that paints it on a drawing
// surface (ChartSurface.h): a painter for the screen and images, the
// report's drawing context for the printed report, whose differences
// (places, fonts, pens, the cursor lines, the simulated chart's set-points
// and zone table) are options. Drawing reads the run state and the geometry
// and writes neither.
//
// Order of one chart (drawChart): temperature axis (horizontal grid, degree
// labels, process-window lines, threshold marker places) -> time grid
// (vertical grid, time labels, oven entry, zones with their set-points) ->
// simulated zones -> curves -> simulated curves -> annotations ->
// temperature-difference curve -> background curves (2 px, over the current
// curves) -> cursor spans. The
// page draws the channel labels and the time caption after that, also while
// a handle is dragged.
//
// Zone origin: zones are laid out from the plot's left edge (the start of the
// recording). The lead-in (runZoneLength[1]) is the distance the board
// travelled before the oven entry, entry sample x sample period x belt speed
// in cm, so zone 1 starts at the oven-entry line; the screen and the report
// place the zones the same way from the same lengths.
//
// Degenerate data draw nothing wrong: no samples, no channels, a sample
// period or belt speed of 0 give zero scales, no curves and no zones (the
// entry line stays), never a division by zero.

#include "viewer/core/Annotation.h"
#include "viewer/core/ChartGeometry.h"
#include "viewer/core/ChartSurface.h"
#include "viewer/core/DeltaT.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"
#include "viewer/core/Simulation.h"

#include <QByteArray>
#include <QFont>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class QPainter;

namespace viewer {

class BackgroundCurve;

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

// ---- geometry ----

// The one geometry of a chart: scales, axis top (the highest shown sample,
// raised by the target peak with limits shown, the highest zone set-point
// with zones shown, and in.minimumTop), oven entry, lead-in and zone starts.
ChartGeometry chartGeometry(const RunState &state, const ChartInputs &in, const ChartOptions &o);

// ---- temperature axis ----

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

// Highest shown sample (whole degrees, from 0), then raised by the target
// peak (limits shown) and the highest zone set-point (zones shown).
int chartTopTemperature(const RunState &state, const ChartInputs &in, const ChartOptions &o);
AxisLayout temperatureAxisLayout(const RunState &state, const ChartGeometry &g, const ChartInputs &in,
                                 const ChartOptions &o);
// The same with the geometry chartGeometry(state, in, o).
AxisLayout temperatureAxisLayout(const RunState &state, const ChartInputs &in, const ChartOptions &o);

// ---- time grid, oven entry and zones ----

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

// The oven entry: the first sample whose channel average (a running whole
// sum over every stored channel) exceeds 45 degrees, or sample 0 when that
// already holds at sample 5.
int ovenEntrySample(const RunState &state);
TimeLayout timeGridLayout(const RunState &state, const ChartGeometry &g, const ChartInputs &in, const ChartOptions &o);
// The same with the geometry chartGeometry(state, in, o) at the axis' scale.
TimeLayout timeGridLayout(const RunState &state, const ChartInputs &in, const ChartOptions &o, const AxisLayout &axis);

// ---- curves ----

// Design units per degree of an axis: plotHeight / topDegrees, exactly.
double degreeScale(const AxisLayout &axis, const ChartOptions &o);
// The device points of stored channel c as drawn: every sample, or each
// pixel column reduced to first, highest, lowest and last point when dense.
QPolygon curvePoints(const RunState &state, int channel, double pxPerDegree, const ChartOptions &o);
// The same from the simulated samples (state.simSamples, whole degrees).
QPolygon simulatedCurvePoints(const RunState &state, int channel, double pxPerDegree, const ChartOptions &o);
// The background's points of background channel r.
QPolygon backgroundPoints(const RunState &state, const BackgroundCurve &bg, int r, double pxPerDegree,
                          const ChartOptions &o);
// The reduction itself, on points whose x never decreases.
QPolygon reduceColumns(const QPolygon &points);
// Whether curves of this many design units per sample are reduced.
bool denseCurve(double pxPerSample, const ChartOptions &o);
// A reduced curve as the vertical run of each pixel column, each run
// reaching halfway along the joins to its neighbours: what the polyline
// through the points covers, within a pixel, drawn as one line a column.
QList<QLine> columnSpans(const QPolygon &points);

// ---- labels and caption ----

QList<ChartText> channelLabels(const RunState &state, const ChartOptions &o);
ChartText timeCaption(const QString &chartSize, const ChartOptions &o);

// Curve points kept from one paint to the next: each shown channel's (and
// background channel's) device points, computed once per run, shown
// channels, time shifts, scales and plot size, and kept until one of those
// changes. Whoever owns the drawer owns one and passes it in; clear() it
// when the samples change under the same run (a trim, a reload).
class CurveCache {
public:
    const QPolygon &curve(const RunState &state, const ChartGeometry &g, const ChartOptions &o, int channel);
    const QPolygon &background(const RunState &state, const BackgroundCurve &bg, const ChartGeometry &g,
                               const ChartOptions &o, int r);
    void clear();
    // Curves computed since the cache was made (each reuse is not counted).
    int computed() const { return m_computed; }

private:
    struct Slot {
        QByteArray key;
        QPolygon points;
    };
    std::array<Slot, kChannels> m_curves, m_background;
    int m_computed = 0;
};

// ---- the steps over the measured chart ----

// One annotation as drawn: its figure, text and background (none: the
// surface's); a selected one is drawn dotted on no background, after the
// others.
struct AnnotationMark {
    AnnotationFigure figure;
    QString text;
    std::optional<QRgb> background = kChartWhite;
    bool selected = false;
};
// The marks of the run's used annotations (every slot with
// style.everySlot) in cache order, each unselected one on its type's
// background (a type without one keeps the one before, style.firstBackground
// before the first).
QList<AnnotationMark> annotationMarks(const RunState &state, const AnnotationFlags &selected, const ChartScales &sc,
                                      const AnnotationStyle &style = {});

// A cursor span of the cursor report: the line between two cursors' samples
// at a fixed temperature, and its time text above its middle (top left).
struct CursorSpan {
    QLine line;
    QPoint textAt;
    QString text;
};
// Red to blue at 25 degrees (text at 40) and green to black at 45 (text at
// 60), device pixels; the line from spanLineDx right of each cursor's
// sample, the text from spanTextDx right of the middle of the two.
QList<CursorSpan> cursorSpans(const RunState &state, const ChartGeometry &g, const ChartOptions &o);

// A cursor as the printed cursor report draws it: a line 8 wide from the
// plot's bottom to its top, 5 right of its sample, and a disc over its top
// end (36 across, from 8 above the top to 28 below it).
struct CursorLine {
    QRgb colour = kChartBlack;
    QLine line;
    QRect disc; // left, top, right, bottom as given (right and bottom excluded)
};
// Red, blue, green and black (cursors 3, 2, 1, 0), device pixels.
QList<CursorLine> cursorLines(const RunState &state, const ChartGeometry &g, const ChartOptions &o);

// The simulation as drawn while it is shown: the zone layout of this paint
// and the simulated curves with their clip (device pixels).
struct SimulationFigure {
    ZoneOverlay zones;
    QList<SimCurve> curves;
    QRect curveClip;
};

// What is drawn over the measured chart, as plain figures worked out before
// the paint (an empty one draws nothing).
struct ChartOverlays {
    std::optional<SimulationFigure> simulation;       // zones after the time grid, curves after the measured ones
    std::optional<QList<AnnotationMark>> annotations; // when shown
    bool deltaT = false;                              // the difference curve held in state.deltaT
    std::optional<QList<CursorSpan>> cursorSpans;     // cursor report mode, last
    QList<CursorLine> cursorLines;                    // with the spans (paper only)
};

// The printed simulated chart's table below the chart: "温区设定" at `at`,
// then for each heater zone k (1 .. zoneCount - 2) its name 60 below and
// 160 x (k - 1) right, its simulated top set-point 120 below and its recipe
// bottom set-point 170 below, both 10 further left; blue on white.
QList<ChartText> simZoneTable(const RunState &state, QPoint at);

// Paints the chart from the run state and its geometry, reading both and
// writing neither, on a drawing surface (ChartSurface.h); each step takes
// a QPainter too, drawn through a PainterSurface.
class ChartDrawer {
public:
    explicit ChartDrawer(const ChartOptions &options) : m_o(options) {}
    const ChartOptions &options() const { return m_o; }

    // The chart page's frame: yellow plot, grey bands, status band and the
    // band captions ("open": the enlarged chart).
    void drawFrame(ChartSurface &s, bool open) const;
    void drawFrame(QPainter &p, bool open) const;

    AxisLayout drawTemperatureAxis(ChartSurface &s, const RunState &state, const ChartGeometry &g,
                                   const ChartInputs &in) const;
    AxisLayout drawTemperatureAxis(QPainter &p, const RunState &state, const ChartGeometry &g,
                                   const ChartInputs &in) const;
    // The set-points drawn are the recipe's in red, or with
    // in.simulatedSetPoints the simulated ones in simSetPointColour.
    TimeLayout drawTimeGrid(ChartSurface &s, const RunState &state, const ChartGeometry &g,
                            const ChartInputs &in) const;
    TimeLayout drawTimeGrid(QPainter &p, const RunState &state, const ChartGeometry &g, const ChartInputs &in) const;
    // The printed chart's frame: thin top and right borders, then the two
    // axes 8 wide.
    void drawPlotFrame(ChartSurface &s) const;
    void drawCurves(ChartSurface &s, const RunState &state, const ChartGeometry &g, CurveCache *cache = nullptr) const;
    void drawCurves(QPainter &p, const RunState &state, const ChartGeometry &g, CurveCache *cache = nullptr) const;
    // The shown channels' simulated samples (state.simSamples) as the
    // measured curves are drawn, simCurveWidth wide: the printed simulated
    // chart.
    void drawSimulatedSamples(ChartSurface &s, const RunState &state, const ChartGeometry &g) const;
    void drawBackgroundCurves(ChartSurface &s, const RunState &state, const BackgroundCurve &bg, const ChartGeometry &g,
                              CurveCache *cache = nullptr) const;
    void drawBackgroundCurves(QPainter &p, const RunState &state, const BackgroundCurve &bg, const ChartGeometry &g,
                              CurveCache *cache = nullptr) const;
    // The temperature-difference curve held in state.deltaT with its window
    // deltaTFrom .. deltaTTo (computed before, see computeDeltaT): the red
    // curve, "最大温差: %5.1f°C" at its maximum, "温差曲线", dotted guides
    // through the maximum (placed by options().deltaTPlaces) and, on paper,
    // the window's marks. The texts are red on the surface's background;
    // the text colour is black after it.
    void drawDeltaTCurve(ChartSurface &s, const RunState &state, const ChartGeometry &g) const;
    void drawDeltaTCurve(QPainter &p, const RunState &state, const ChartGeometry &g) const;
    void drawChannelLabels(ChartSurface &s, const RunState &state) const;
    void drawChannelLabels(QPainter &p, const RunState &state) const;
    void drawTimeCaption(ChartSurface &s, const QString &chartSize) const;
    void drawTimeCaption(QPainter &p, const QString &chartSize) const;

    struct Result {
        AxisLayout axis;
        TimeLayout time;
    };
    // Axis, time grid, curves and the overlays in the chart's order; the
    // background when `bg` is given and set. No labels or caption.
    Result drawChart(ChartSurface &s, const RunState &state, const ChartGeometry &g, const ChartInputs &in,
                     const BackgroundCurve *bg, const ChartOverlays &overlays = {}, CurveCache *cache = nullptr) const;
    Result drawChart(QPainter &p, const RunState &state, const ChartGeometry &g, const ChartInputs &in,
                     const BackgroundCurve *bg, const ChartOverlays &overlays = {}, CurveCache *cache = nullptr) const;

    // The steps over the measured chart.
    void drawSimulationZones(ChartSurface &s, const ZoneOverlay &z) const;
    void drawSimulationCurves(ChartSurface &s, const SimulationFigure &f) const;
    void drawAnnotations(ChartSurface &s, const QList<AnnotationMark> &marks) const;
    void drawAnnotations(QPainter &p, const QList<AnnotationMark> &marks) const;
    // The cursor lines with their discs, then the spans with their times.
    void drawCursorMarks(ChartSurface &s, const QList<CursorLine> &lines, const QList<CursorSpan> &spans) const;
    // The simulated zone table (simZoneTable) in simZoneTableFont; the font,
    // the white text background and the blue text colour are selected even
    // for an empty table, and stay.
    void drawSimZoneTable(ChartSurface &s, const QList<ChartText> &table) const;

private:
    void setClip(ChartSurface &s, const QRect &design) const;
    void drawTexts(ChartSurface &s, const QList<ChartText> &texts, const ChartFontSpec &font,
                   const QRect &clipDesign = QRect()) const;
    void drawLines(ChartSurface &s, const QList<QLine> &lines, QRgb colour, bool dotted, const QRect &clipDesign) const;
    void drawChannelCurves(ChartSurface &s, const RunState &state, const ChartGeometry &g, bool simulated,
                           CurveCache *cache) const;

    ChartOptions m_o;
};

} // namespace viewer
