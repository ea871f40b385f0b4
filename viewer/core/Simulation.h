#pragma once
// The zone set-point simulation: what the open run would have looked like
// with other top-heater set-points. While it is shown every heater zone has
// a marker at the height of its set-point; a marker released at another
// height sets a new set-point for its zone, and every shown curve moves by
// the change times the channel's ratio (measured temperature over recipe
// set-point) in the middle three fifths of the zone, with linear ramps
// across the last fifth of one zone and the first fifth of the next. The
// simulated curves live in whole degrees in state.simulation.simSamples.
//
// The chart page drives it:
//   start / leave (menu "模拟曲线->优化[测试报告]", or a product or run click
//   while it is shown):
//     if (!state.simulation.shown) {
//         if (!startSimulation(state, g.pxPerSample, this)) return;   // refused: told, nothing else changes
//         hide the threshold markers, show the 22 zone markers, tick
//         1109/1110/1111, disable 1109, invalidate, start timer 5;
//     } else {
//         leaveSimulation(state, m_sim);
//         hide the zone markers, untick 1109/1110/1111, enable 1109,
//         invalidate, stop timer 5;
//     }
//   repaint request while state.simulation.shown:
//     const ZoneOverlay z = placeZoneMarkers(state, state.simulation, m_sim, g); // move the markers
//   paint while shown: the axis with simZoneMaximum and simCurveMaximum, the
//   time grid, zoneOverlay(state.context, state.simulation, g), the measured
//   curves, then simulatedCurves(state.simulation, g).
//   marker k clicked: m_sim.simMarker = k.
//   timer 5 finding a released marker: clear the flag, invalidate, then
//     applyZoneMarkerMove(state, m_sim, top, g);
//   top is the marker's top when it was let go, kept for this reading (a
//   repaint places the markers from the set-points in force), or where it
//   stands when it was not let go since.
// After each step the page runs the analysis into the results, which it
// owns: the simulated one after a start and a reading
// (analyseSimulatedProfile), the measured test-results one after leaving.
// Marker positions are page pixels (the markers are children of the page),
// so the read-back is the inverse of the placement and needs no allowance
// for the page's place on the screen.

#include "viewer/core/ChartGeometry.h"
#include "viewer/core/RunState.h"

#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class QObject;

namespace viewer {

// Simulation starts allowed in one program run.
inline constexpr int kSimulationStartLimit = 2;
// Marker size in page pixels, and how far its top stands above the set-point line.
inline constexpr int kZoneMarkerWidth = 8, kZoneMarkerHeight = 25, kZoneMarkerRaise = 12;
// Markers that read a set-point: 1 .. 20 (zone positions 0 .. 19).
inline constexpr int kSetPointMarkers = kZoneSlots;

// "模拟曲线:\n因为运算量太大,只能运行两次,\n请关闭软件后,重启软件,再运行!"
QString simulationLimitText();

using ZoneValues = std::array<float, kMarkerSlots>;

// The chart page's own simulation values (one set per page).
struct SimulationSession {
    ZoneValues setPointChange{};                   // m_fSetPointChange: degrees, last reading
    std::array<ZoneValues, kChannels> zoneRatio{}; // m_fZoneRatio [stored channel][zone position]
    int simMarker = 0;                             // m_nSimMarker: marker 1..22 last clicked, 0 none
};

// The chart's geometry as the simulation reads it.
struct SimGeometry {
    int plotLeft = 0;         // L, design units
    int plotBottom = 0;       // B, design units
    float pxPerSample = 0.f;  // design units per sample
    float pxPerDegree = 0.f;  // design units per degree
    float sx = 1.f, sy = 1.f; // page pixels per design unit
    int entrySample = 0;      // the oven entry: where the simulated zones start
    // Design x of zone position j's start at [j] and of the last one's end
    // at [z] (the geometry's zoneEdges).
    QList<int> zoneEdges;
};

// The chart's geometry as the simulation reads it.
SimGeometry simGeometry(const ChartGeometry &chart);

// The zone count the simulation works with: state.context.zoneCount kept inside the
// zone lists (0 .. kZoneSlots - 1).
int simZoneCount(const OvenContext &context);

// One repaint's zone layout of the simulation, in page pixels.
struct ZoneOverlay {
    int zoneCount = 0;
    // Vertical lines: the plot's left edge, the start of every heater zone
    // and the end of the last heater zone; all from lineTop to lineBottom.
    QList<int> boundaryX;
    int lineTop = 0, lineBottom = 0;
    // "Z1" .. "Z(z-2)", each just right of the start of its heater zone.
    struct Name {
        QPoint at;
        QString text;
    };
    QList<Name> names;
    // The set-point in force of each heater zone, across the zone.
    QList<QLine> setPointLines;
    // By zone position: x of the zone's start and y of its set-point line
    // (5000 at or beyond the zone count).
    std::array<int, kMarkerSlots> markerPos{};
    std::array<int, kMarkerSlots> markerHeight{};
    // By zone position 0 .. z - 1: the sample at which the zone ends. The
    // last entry (the stretch after the oven) is the same loop's next end,
    // with the stretch's length from the zone-length list.
    std::array<int, kMarkerSlots> zoneEndSample{};
    // Marker k (1..22) at [k - 1]: centred over zone position k - 1, its top
    // 12 pixels above the set-point line. Marker 1 (the lead-in) is hidden.
    std::array<QRect, kMarkerSlots> markerRect{};
};

// The layout of the current repaint (nothing written).
ZoneOverlay zoneOverlay(const OvenContext &context, const SimulationState &simulation, const SimGeometry &g);

// The layout, written into state.simulation.markerPos and state.simulation.zoneEndSample, and the
// zone ratios of the shown channels into session.zoneRatio: the measured
// sample under the left edge of the zone's marker over the zone's recipe
// top set-point; 0 for the stretch after the oven, for a marker outside the
// run, and for a set-point of 0 or no number.
ZoneOverlay placeZoneMarkers(const RunState &state, SimulationState &out, SimulationSession &session,
                             const SimGeometry &g);

// Page y of the top of a zone marker standing for `setPoint`.
int zoneMarkerTop(int setPoint, const SimGeometry &g);
// The set-point a marker whose top is at page y `top` stands for: `inForce`
// when the marker stands where that set-point places it, else the inverse of
// the placement, trunc((B - (top + 12) / sy) / pxd). `inForce` when the scale
// is not set.
int zoneMarkerSetPoint(int top, int inForce, const SimGeometry &g);

// One heater zone (or the stretch after the oven) of the model, for one
// channel and one reading.
struct ZoneRamp {
    int s = 0;         // first sample
    int a = 0;         // plateau start
    int b = 0;         // plateau end (first sample of the falling edge)
    int c = 0;         // last sample
    float delta = 0.f; // level change on the plateau
    float rise = 0.f;  // slope of the rising edge, per sample
    float fall = 0.f;  // slope of the falling edge, per sample
    // The offset sample k gets from this zone; none outside [s, c].
    std::optional<float> offset(int k) const;
};

// The model of one channel: edges [0] = oven entry, [j] = end of zone
// position j - 1 (j = 1..z); zones 1 .. z - 1 with the changes times the
// channel's ratios. Slopes that have no finite value (a zone of length 0)
// are 0, so such an edge is a step.
struct ChannelModel {
    int first = 0; // a_1: no sample before it changes; none at all when negative
    QList<ZoneRamp> zones;
};
ChannelModel channelModel(const std::array<int, kMarkerSlots> &edges, int zoneCount, const ZoneValues &change,
                          const ZoneValues &ratio);

// The model over every shown stored channel (the current show flags): edges
// into state.simulation.zoneEdgeSample from the oven entry `entrySample` (the
// page's geometry's) on, then each sample from a_1 to the run's end in
// each zone's span changes to trunc(sample + offset).
void simulateCurves(const RunState &state, SimulationState &out, const SimulationSession &session, int entrySample);

// Starting: the count of starts rises; above the limit the message is shown
// and nothing else changes (false). Otherwise the simulation is shown, the
// channel snapshot is taken, the simulated curves are trunc of the measured
// ones, and both set-point lists start as the recipe's top set-points; the
// caller then runs the simulated analysis (analyseSimulatedProfile).
// `pxPerSample` is the chart geometry's scale the snapshot is drawn at. The
// page ticks its limits, zones and highlight options when it hears of the
// start.
bool startSimulation(const RunState &state, SimulationState &out, float pxPerSample, QObject *parent = nullptr);
// Leaving: not shown, the changes 0, both set-point lists " " (one blank);
// the caller then runs the test-results analysis of the measured curves,
// whatever the report mode. The simulated curves and the snapshot stay. The
// page clears the three options when it hears of it.
void leaveSimulation(SimulationState &out, SimulationSession &session);

// A released marker: the changes 0; marker session.simMarker = k in 1..20
// reads its set-point from its top at page y `markerTop` into simSetPoint,
// its change and simSetPointOld; k 0 or above 22 becomes 0. Then the model;
// the caller then runs the simulated analysis. True when a set-point was
// read.
bool applyZoneMarkerMove(const RunState &state, SimulationState &out, SimulationSession &session, int markerTop,
                         const SimGeometry &g);

// The test-results analysis over the simulated curves (the current sample
// count, channels and show flags), into the same result fields. The
// simulated whole degrees are read as reals from `degrees`, storage the
// caller keeps for all its analyses (made once; what it held before is
// never read).
void analyseSimulatedProfile(const RunState &state, SampleGrid<float> &degrees, AnalysisResults &out);

// The simulation's temperature axis: the zone maximum over the recipe's,
// the read and the in-force set-points of zones 0 .. z - 1, and the curve
// maximum over the measured and the simulated samples of the shown channels
// (each from 0, as the chart's own axis takes them).
int simZoneMaximum(const OvenContext &context, const SimulationState &simulation);
int simCurveMaximum(const RunState &state);

// The simulated curves as drawn: the channels, colours and time shifts of
// the snapshot, x and y by the chart's current scales (the chart's size or
// zoom may change while the simulation is shown), through the last sample;
// clipped to simCurveClip.
struct SimCurve {
    QRgb colour = 0;
    QPolygon points;
};
QList<SimCurve> simulatedCurves(const SimulationState &simulation, const SimGeometry &g);
QRect simCurveClip(const PlotArea &plot, float sx, float sy);

} // namespace viewer
