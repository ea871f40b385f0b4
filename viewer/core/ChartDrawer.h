#pragma once
// The temperature chart of the open run, drawn on any chart surface: the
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
// report's drawing context for the printed report. What paper draws
// differently is the options' (ChartTypes.h): the rules of their medium, and
// each step's places, fonts and pens. Drawing reads the run state and the
// geometry and writes neither.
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
#include "viewer/core/ChartTypes.h"
#include "viewer/core/DeltaT.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"
#include "viewer/core/Simulation.h"

#include <QByteArray>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

namespace viewer {

class BackgroundCurve;

// ---- temperature axis ----

AxisLayout temperatureAxisLayout(const PasteWindow &window, const ChartGeometry &g, const ChartInputs &in,
                                 const ChartOptions &o);

// ---- time grid, oven entry and zones ----

TimeLayout timeGridLayout(const OvenContext &context, const SimulationState &simulation, const ChartGeometry &g,
                          const ChartInputs &in, const ChartOptions &o);

// ---- curves ----

// The device points of stored channel c as drawn: every sample, or each
// pixel column reduced to first, highest, lowest and last point when dense.
QPolygon curvePoints(const SampleData &samples, const DifferenceCurve &deltaT, int channel, double pxPerDegree,
                     const ChartOptions &o);
// The same from the simulated samples (state.simulation.simSamples, whole degrees).
QPolygon simulatedCurvePoints(const RunState &state, int channel, double pxPerDegree, const ChartOptions &o);
// The background's points of background channel r.
QPolygon backgroundPoints(const BackgroundScale &background, const BackgroundCurve &bg, int r, double pxPerDegree,
                          const ChartOptions &o);
// Whether curves of this many design units per sample are reduced.
bool denseCurve(double pxPerSample, const ChartOptions &o);
// A reduced curve as the vertical run of each pixel column, each run
// reaching halfway along the joins to its neighbours: what the polyline
// through the points covers, within a pixel, drawn as one line a column.
QList<QLine> columnSpans(const QPolygon &points);

// ---- labels and caption ----

QList<ChartText> channelLabels(const RunHeader &header, const ChannelSettings &channels, const ChartOptions &o);
ChartText timeCaption(ChartSize size, const ChartOptions &o);

// Curve points kept from one paint to the next: each shown channel's (and
// background channel's) device points, computed once per samples, shown
// channels, time shifts, scales and plot size, and kept until one of those
// changes (the samples are part of the key, so a trim or a reload draws
// anew). Whoever owns the drawer owns one and passes it in.
class CurveCache {
public:
    const QPolygon &curve(const SampleData &samples, const DifferenceCurve &deltaT, const ChartGeometry &g,
                          const ChartOptions &o, int channel);
    const QPolygon &background(const BackgroundScale &background, const BackgroundCurve &bg, const ChartGeometry &g,
                               const ChartOptions &o, int r);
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
// The marks of the run's used annotations (on paper every slot) in cache
// order, in the options' style (annotations.style): each unselected one on
// its type's background (a type without one keeps the one before,
// style.firstBackground before the first).
QList<AnnotationMark> annotationMarks(const AnnotationTexts &annotations, const AnnotationFlags &selected,
                                      const ChartScales &sc, const ChartOptions &o);

// A cursor span of the cursor report: the line between two cursors' samples
// at a fixed temperature, and its time text above its middle (top left).
struct CursorSpan {
    QLine line;
    QPoint textAt;
    QString text;
};
// Red to blue at 25 degrees (text at 40) and green to black at 45 (text at
// 60), device pixels; the line from spans.lineDx right of each cursor's
// sample, the text from spans.textDx right of the middle of the two.
QList<CursorSpan> cursorSpans(const CursorResults &cursors, const ChartGeometry &g, const ChartOptions &o);

// A cursor as the printed cursor report draws it: a line 8 wide from the
// plot's bottom to its top, 5 right of its sample, and a disc over its top
// end (36 across, from 8 above the top to 28 below it).
struct CursorLine {
    QRgb colour = kChartBlack;
    QLine line;
    QRect disc; // left, top, right, bottom as given (right and bottom excluded)
};
// Red, blue, green and black (cursors 3, 2, 1, 0), device pixels.
QList<CursorLine> cursorLines(const CursorResults &cursorResults, const ChartGeometry &g, const ChartOptions &o);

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
    bool deltaT = false;                              // the difference curve held in state.deltaT.curve
    std::optional<QList<CursorSpan>> cursorSpans;     // cursor report mode, last
    QList<CursorLine> cursorLines;                    // with the spans (paper only)
};

// The printed simulated chart's table below the chart: "温区设定" at `at`,
// then for each heater zone k (1 .. zoneCount - 2) its name 60 below and
// 160 x (k - 1) right, its simulated top set-point 120 below and its recipe
// bottom set-point 170 below, both 10 further left; blue on white.
QList<ChartText> simZoneTable(const OvenContext &context, const SimulationState &simulation, QPoint at);

// Paints the chart from the run state and its geometry, reading both and
// writing neither, on a drawing surface (ChartSurface.h); a painter is
// drawn on through a PainterSurface.
class ChartDrawer {
public:
    explicit ChartDrawer(const ChartOptions &options) : m_o(options) {}
    const ChartOptions &options() const { return m_o; }

    // The chart page's frame: yellow plot, grey bands, status band and the
    // band captions (ChartSize::Open: the enlarged chart).
    void drawFrame(ChartSurface &s, bool open) const;

    AxisLayout drawTemperatureAxis(ChartSurface &s, const PasteWindow &window, const ChartGeometry &g,
                                   const ChartInputs &in) const;
    // The set-points drawn are the recipe's in red, or with
    // in.simulatedSetPoints the simulated ones in sim.setPointColour.
    TimeLayout drawTimeGrid(ChartSurface &s, const OvenContext &context, const SimulationState &simulation,
                            const ChartGeometry &g, const ChartInputs &in) const;
    // The printed chart's frame: thin top and right borders, then the two
    // axes 8 wide.
    void drawPlotFrame(ChartSurface &s) const;
    void drawCurves(ChartSurface &s, const RunState &state, const ChartGeometry &g, CurveCache *cache = nullptr) const;
    // The shown channels' simulated samples (state.simulation.simSamples) as the
    // measured curves are drawn, sim.curveWidth wide: the printed simulated
    // chart.
    void drawSimulatedSamples(ChartSurface &s, const RunState &state, const ChartGeometry &g) const;
    void drawBackgroundCurves(ChartSurface &s, const BackgroundScale &background, const BackgroundCurve &bg,
                              const ChartGeometry &g, CurveCache *cache = nullptr) const;
    // The temperature-difference curve held in deltaT.curve with its window
    // deltaTFrom .. deltaTTo (computed before, see computeDeltaT): the red
    // curve, "最大温差: %5.1f°C" at its maximum, "温差曲线", dotted guides
    // through the maximum (placed by options().deltaT.places) and, on paper,
    // the window's marks. The texts are red on the surface's background;
    // the text colour is black after it.
    void drawDeltaTCurve(ChartSurface &s, const DifferenceCurve &deltaT, const ChartGeometry &g) const;
    void drawChannelLabels(ChartSurface &s, const RunHeader &header, const ChannelSettings &channels) const;
    void drawTimeCaption(ChartSurface &s, ChartSize size) const;

    struct Result {
        AxisLayout axis;
        TimeLayout time;
    };
    // Axis, time grid, curves and the overlays in the chart's order; the
    // background when `bg` is given and set. No labels or caption.
    Result drawChart(ChartSurface &s, const RunState &state, const ChartGeometry &g, const ChartInputs &in,
                     const BackgroundCurve *bg, const ChartOverlays &overlays = {}, CurveCache *cache = nullptr) const;

    // The steps over the measured chart.
    void drawSimulationZones(ChartSurface &s, const ZoneOverlay &z) const;
    void drawSimulationCurves(ChartSurface &s, const SimulationFigure &f) const;
    void drawAnnotations(ChartSurface &s, const QList<AnnotationMark> &marks) const;
    // The cursor lines with their discs, then the spans with their times.
    void drawCursorMarks(ChartSurface &s, const QList<CursorLine> &lines, const QList<CursorSpan> &spans) const;
    // The simulated zone table (simZoneTable) in sim.zoneTableFont; the font,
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
