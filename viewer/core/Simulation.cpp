/*
 * Models how the open run's shown curves would change if heater-zone set-points were moved, and
 * gives the page everything it needs to draw and read the zone markers. zoneOverlay lays out the
 * boundaries, names, set-point lines and marker rectangles from the chart geometry.
 * placeZoneMarkers stores that layout into the simulation state and measures each shown channel's
 * ratio of temperature to set-point per zone. startSimulation must run first: it takes a snapshot
 * and copies the measured curves in whole degrees. Each applyZoneMarkerMove then reads one
 * marker's height back as a set-point change and calls simulateCurves, which adds that change,
 * shaped by channelModel's ramps, onto the simulated curves already held.
 */
#include "viewer/core/Simulation.h"

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/RunLoading.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace viewer {

namespace {

// Fill value for the marker positions and heights of zone positions at or beyond the zone count;
// it also serves as the right neighbour of the last marker slot, which puts such markers far to
// the right of the plot.
constexpr int kSimNoZone = 5000;

float finiteOr0(float value)
{
    return std::isfinite(value) ? value : 0.f;
}

} // namespace

QString simulationLimitText()
{
    return QStringLiteral("模拟曲线:\n因为运算量太大,只能运行两次,\n请关闭软件后,重启软件,再运行!");
}

SimGeometry simGeometry(const ChartGeometry &chart)
{
    SimGeometry g;
    g.plotLeft = chart.plotLeft;
    g.plotBottom = chart.plotBottom;
    g.pxPerSample = float(chart.pxPerSample);
    g.pxPerDegree = float(chart.pxPerDegree);
    g.sx = chart.sx;
    g.sy = chart.sy;
    g.entrySample = chart.entrySample;
    g.zoneEdges = chart.zoneEdges;
    return g;
}

int simZoneCount(const OvenContext &context)
{
    // A negative count gives 0, so every zone loop is skipped; a count above the slots is cut to
    // kZoneSlots - 1.
    return std::clamp(context.zoneCount, 0, kZoneSlots - 1);
}

ZoneOverlay zoneOverlay(const OvenContext &context, const SimulationState &simulation, const SimGeometry &g)
{
    ZoneOverlay o;
    const int z = simZoneCount(context);
    o.zoneCount = z;
    const int L = g.plotLeft, B = g.plotBottom;
    const float sx = g.sx, sy = g.sy;
    o.lineTop = wholeOf(25 * sy);
    o.lineBottom = wholeOf(B * sy);

    // Zone position s spans [edge(s), edge(s + 1)).
    const auto edge = [&](int k) { return k < g.zoneEdges.size() ? g.zoneEdges[k] : L; };

    // Zone ends and boundary lines.
    for (int s = 0; s < z; ++s) {
        // Only the first pass adds the plot's left edge, so boundaryX holds it once, ahead of the
        // zone ends.
        if (s == 0)
            o.boundaryX << wholeOf(L * sx);
        const int e = edge(s + 1);
        // Turns the zone end from design x into a sample count past the plot's left edge,
        // truncated; e.g. e - L = 300 at 2.5 design units per sample gives sample 120. With no
        // scale set, every end is 0.
        o.zoneEndSample[size_t(s)] = g.pxPerSample > 0.f ? wholeOf(float(e - L) / g.pxPerSample) : 0;
        if (s == z - 1)
            break; // the stretch after the oven: its end only
        o.boundaryX << wholeOf(e * sx);
        // Position z - 2 ends at the last heater zone's end, which gets a line but no name. For
        // example, z = 4 gives lines at L, e1, e2 and e3, and names Z1 and Z2 beside e1 and e2.
        if (s == z - 2)
            continue;
        o.names.append({QPoint(wholeOf((e + 8) * sx), wholeOf((B - 25) * sy)), conv::format("Z%d", s + 1)});
    }

    // Set-point lines and the markers' places.
    o.markerPos.fill(kSimNoZone);
    o.markerHeight.fill(kSimNoZone);
    for (int j = 0; j < z; ++j) {
        const int a = edge(j), b = edge(j + 1);
        // The height comes from the set-point in force (simSetPointOld), so after a reading the
        // overlay follows the newly read value.
        const int y = wholeOf(B - conv::asciiToInt(simulation.simSetPointOld[size_t(j)]) * g.pxPerDegree);
        o.markerPos[size_t(j)] = wholeOf(a * sx);
        o.markerHeight[size_t(j)] = wholeOf(y * sy);
        // Position 0 (the lead-in) and position z - 1 (after the oven) get a marker place but no
        // set-point line.
        if (j > 0 && j < z - 1)
            o.setPointLines << QLine(wholeOf(a * sx), wholeOf(y * sy), wholeOf(b * sx), wholeOf(y * sy));
    }
    for (int k = 1; k <= kMarkerSlots; ++k) {
        const int right = k < kMarkerSlots ? o.markerPos[size_t(k)] : kSimNoZone;
        // Each marker is centred between its own zone's start and the next one; e.g. starts at 100
        // and 140 with width 8 give x = 116. A slot whose next start is 5000 lands far right of
        // the plot.
        const int x = (o.markerPos[size_t(k - 1)] + right) / 2 - kZoneMarkerWidth / 2;
        o.markerRect[size_t(k - 1)] =
            QRect(x, o.markerHeight[size_t(k - 1)] - kZoneMarkerRaise, kZoneMarkerWidth, kZoneMarkerHeight);
    }
    return o;
}

ZoneOverlay placeZoneMarkers(const RunState &state, SimulationState &out, SimulationSession &session,
                             const SimGeometry &g)
{
    // Recomputes the layout from the set-points in force, so a dragged marker is put back where
    // its zone's set-point places it.
    const ZoneOverlay o = zoneOverlay(state.context, state.simulation, g);
    out.markerPos = o.markerPos;
    for (int s = 0; s < o.zoneCount; ++s)
        out.zoneEndSample[size_t(s)] = o.zoneEndSample[size_t(s)];

    const int n = storedSamples(state.samples);
    const float perSample = g.pxPerSample * g.sx;
    for (int ch = 0; ch < storedChannels(state.header); ++ch) {
        if (!state.isShown(ch))
            continue;
        for (int j = 0; j < o.zoneCount; ++j) {
            float ratio = 0.f;
            // The stretch after the oven keeps ratio 0; without a horizontal scale, no sample can
            // be found under the marker.
            if (j != o.zoneCount - 1 && perSample > 0.f) {
                // The left edge of the zone's marker (marker j + 1).
                const int p = (o.markerPos[size_t(j)] + o.markerPos[size_t(j + 1)]) / 2 - kZoneMarkerWidth / 2;
                // The sample under the marker's left edge: page x minus the scaled plot left,
                // divided by page pixels per sample, truncated. An index outside the run leaves
                // the ratio at 0.
                const int i = wholeOf((p - g.plotLeft * g.sx) / perSample);
                const double top = conv::asciiToDouble(state.context.topHeater[size_t(j)]);
                // E.g. a measured 180 degrees under a 200 degree set-point gives ratio 0.9; the
                // change later read for that zone is multiplied by it.
                if (i >= 0 && i < n && top != 0)
                    ratio = finiteOr0(float(state.samples.values[size_t(ch)][size_t(i)] / top));
            }
            session.zoneRatio[size_t(ch)][size_t(j)] = ratio;
        }
    }
    return o;
}

int zoneMarkerTop(int setPoint, const SimGeometry &g)
{
    const int y = wholeOf(g.plotBottom - setPoint * g.pxPerDegree);
    return wholeOf(y * g.sy) - kZoneMarkerRaise;
}

int zoneMarkerSetPoint(int top, int inForce, const SimGeometry &g)
{
    // An unmoved marker returns exactly its set-point in force, rather than relying on the
    // truncated inverse of a truncated placement.
    if (!(g.pxPerDegree > 0.f) || !(g.sy > 0.f) || zoneMarkerTop(inForce, g) == top)
        return inForce;
    // Inverts zoneMarkerTop; e.g. B = 500, pxPerDegree 2, sy 1 and top 88 give (500 - 100) / 2 =
    // 200, and zoneMarkerTop(200) is 88 again.
    return wholeOf((g.plotBottom - (top + kZoneMarkerRaise) / g.sy) / g.pxPerDegree);
}

std::optional<float> ZoneRamp::offset(int k) const
{
    // Rising edge: the offset climbs to delta at a; e.g. delta 10, rise 2 and a 20 give 4 at k =
    // 17.
    if (k >= s && k < a)
        return delta + (k - a) * rise;
    if (k >= a && k < b)
        return delta;
    // Falling edge, c included: fall is the next zone's slope, so the offset moves toward the next
    // plateau's delta.
    if (k >= b && k <= c)
        return delta + (k - b) * fall;
    return std::nullopt;
}

ChannelModel channelModel(const std::array<int, kMarkerSlots> &edges, int zoneCount, const ZoneValues &change,
                          const ZoneValues &ratio)
{
    const int z = std::clamp(zoneCount, 0, kMarkerSlots - 1);
    auto s = [&](int j) { return edges[size_t(j)]; };
    auto e = [&](int j) { return edges[size_t(j + 1)]; };
    auto len = [&](int j) { return e(j) - s(j); };
    // Each zone is split into fifths by integer division; e.g. edges 100 and 200 give a = 120, b =
    // 180 and c = 199, so the plateau is three fifths with a one-fifth ramp on each side.
    auto a = [&](int j) { return s(j) + len(j) / 5; };
    auto b = [&](int j) { return a(j) + (3 * len(j)) / 5; };
    auto c = [&](int j) { return e(j) - 1; };
    // The stretch after the oven has no change of its own.
    auto delta = [&](int j) { return j >= z - 1 ? 0.f : change[size_t(j)] * ratio[size_t(j)]; };
    // G_j, the slope from zone j - 1's plateau to zone j's; G_z = 0.
    auto slope = [&](int j) -> float {
        if (j >= z)
            return 0.f;
        // F and the gap from c(j - 1) to b(j) scale the step so that both ramps share one slope.
        // For two 100-sample zones (c(j - 1) = 199, b(j) = 280) and a step of 10: F = 2 and the
        // slope is 20 / 81, about 0.25. The fall then ends near 4.7 at 199 and the rise starts
        // near 5.1 at 200.
        const float F = float(float(len(j)) / float(len(j - 1)) + 1.0);
        return finiteOr0(float((delta(j) - delta(j - 1)) * F / float(b(j) - c(j - 1))));
    };

    ChannelModel m;
    // With fewer than two zones there is no zone between the lead-in and the stretch, so the model
    // is empty and first is 0.
    if (z < 2)
        return m;
    // Zone 1's rise before a_1 is left out, as simulateCurves starts no earlier than first.
    m.first = a(1);
    // Models positions 1 .. z - 1: the lead-in at 0 gets no ramp. The stretch after the oven has
    // delta 0 and fall 0, so it only ramps back from the last heater zone's change.
    for (int j = 1; j <= z - 1; ++j) {
        ZoneRamp r;
        r.s = s(j);
        r.a = a(j);
        r.b = b(j);
        r.c = c(j);
        r.delta = delta(j);
        r.rise = slope(j);
        r.fall = slope(j + 1);
        m.zones << r;
    }
    return m;
}

void simulateCurves(const RunState &state, SimulationState &out, const SimulationSession &session, int entrySample)
{
    const int z = simZoneCount(state.context);
    // Edge 0 is the page's oven entry and edge j is the end of position j - 1 as placeZoneMarkers
    // last stored it, so the ends come from the latest placement.
    out.zoneEdgeSample[0] = entrySample;
    for (int j = 1; j <= z; ++j)
        out.zoneEdgeSample[size_t(j)] = out.zoneEndSample[size_t(j - 1)];

    const int n = storedSamples(state.samples);
    for (int ch = 0; ch < storedChannels(state.header); ++ch) {
        if (!state.isShown(ch))
            continue;
        const ChannelModel m =
            channelModel(out.zoneEdgeSample, z, session.setPointChange, session.zoneRatio[size_t(ch)]);
        // A negative a_1 leaves this channel as it is.
        if (m.first < 0)
            continue;
        auto &sim = out.simSamples[size_t(ch)];
        for (const ZoneRamp &r : m.zones) {
            // Clamps each span to the stored samples; since from >= s and to <= c, k stays inside
            // the ramp and offset always has a value here.
            const int from = std::max(r.s, m.first), to = std::min(r.c, n - 1);
            for (int k = from; k <= to; ++k)
                sim[size_t(k)] = wholeOf(sim[size_t(k)] + *r.offset(k));
        }
    }
}

bool startSimulation(const RunState &state, SimulationState &out, float pxPerSample, QObject *parent)
{
    // The start count is shared by every call in the program run and rises before the check, so a
    // refused start counts too; with a limit of 2, the third start is refused.
    int &runs = RunState::simulationRuns();
    ++runs;
    if (runs > kSimulationStartLimit) {
        msg::show(parent, simulationLimitText());
        return false;
    }
    out.shown = true;

    // Clears every row, including rows past the stored channel count, before the measured samples
    // are copied in.
    for (auto &row : out.simSamples)
        row.fill(0);
    // simulatedCurves draws only from this snapshot, so later changes to the run's channels,
    // colours, show flags or time shifts do not alter the simulated drawing.
    out.simChannelCount = storedChannels(state.header);
    out.simPxPerSample = pxPerSample;
    out.simSampleCount = storedSamples(state.samples);
    out.simTCLocation = state.header.tcLocation;
    out.simChannelColour = state.channels.channelColour;
    out.simShow = state.channels.show;
    out.simTimeShift = state.deltaT.timeShift;
    for (int ch = 0; ch < out.simChannelCount; ++ch)
        for (int i = 0; i < out.simSampleCount; ++i)
            out.simSamples[size_t(ch)][size_t(i)] = wholeOf(state.samples.values[size_t(ch)][size_t(i)]);

    // Both lists start at the recipe's set-points, so a zone whose marker is
    // never read prints and draws its set-point in force.
    out.simSetPointOld = state.context.topHeater;
    out.simSetPoint = state.context.topHeater;
    return true;
}

void leaveSimulation(SimulationState &out, SimulationSession &session)
{
    out.shown = false;
    session.setPointChange.fill(0.f);
    out.simSetPointOld.fill(QStringLiteral(" "));
    out.simSetPoint.fill(QStringLiteral(" "));
}

bool applyZoneMarkerMove(const RunState &state, SimulationState &out, SimulationSession &session, int markerTop,
                         const SimGeometry &g)
{
    // Every change is cleared first, so this pass applies at most one zone's change, and earlier
    // readings, already in the curves, are not added again.
    session.setPointChange.fill(0.f);
    const int k = session.simMarker;
    bool read = false;
    if (k >= 1 && k <= kSetPointMarkers) {
        const size_t j = size_t(k - 1);
        const int inForce = conv::asciiToInt(out.simSetPointOld[j]);
        const int setPoint = zoneMarkerSetPoint(markerTop, inForce, g);
        out.simSetPoint[j] = conv::format("%d", setPoint);
        session.setPointChange[j] = float(setPoint - inForce);
        // The read value becomes the set-point in force, so the next reading of this marker
        // measures its change from here.
        out.simSetPointOld[j] = out.simSetPoint[j];
        read = true;
    } else if (k < 1 || k > kMarkerSlots) {
        session.simMarker = 0;
    }
    // Runs even without a reading; every change is then 0, so the curves keep their whole-degree
    // values.
    simulateCurves(state, out, session, g.entrySample);
    return read;
}

void analyseSimulatedProfile(const RunState &state, SampleGrid<float> &degrees, AnalysisResults &out)
{
    // The simulated whole degrees as reals (exactly); the analysis reads
    // the run's samples only.
    RunSamples run = runSamples(state);
    const int n = run.count();
    for (int ch = 0; ch < run.channelCount(); ++ch) {
        // degrees backs the spans, so it must outlive analyseProfile; only the first n samples of
        // each channel are written.
        std::copy_n(state.simulation.simSamples[size_t(ch)].begin(), n, degrees[size_t(ch)].begin());
        run.channels[size_t(ch)] = std::span<const float>(degrees[size_t(ch)].data(), size_t(n));
    }
    analyseProfile(run, state.window, out);
}

int simZoneMaximum(const OvenContext &context, const SimulationState &simulation)
{
    // Starting at 0 keeps the result from going negative.
    int top = 0;
    for (int j = 0; j < simZoneCount(context); ++j)
        for (const ZoneTexts *list : {&context.topHeater, &simulation.simSetPoint, &simulation.simSetPointOld})
            top = std::max(top, conv::asciiToInt((*list)[size_t(j)]));
    return top;
}

int simCurveMaximum(const RunState &state)
{
    int top = 0;
    const int n = storedSamples(state.samples);
    for (int ch = 0; ch < storedChannels(state.header); ++ch) {
        if (!state.isShown(ch))
            continue;
        for (int i = 0; i < n; ++i) {
            // A measured value raises the maximum only to its whole part, so 200.7 over a top of
            // 200 leaves 200.
            if (top < state.samples.values[size_t(ch)][size_t(i)])
                top = wholeOf(state.samples.values[size_t(ch)][size_t(i)]);
            top = std::max(top, state.simulation.simSamples[size_t(ch)][size_t(i)]);
        }
    }
    return top;
}

QList<SimCurve> simulatedCurves(const SimulationState &simulation, const SimGeometry &g)
{
    QList<SimCurve> curves;
    // The snapshot's counts are clamped to the array sizes before indexing.
    const int V = std::clamp(simulation.simChannelCount, 0, kChannels);
    const int n = std::clamp(simulation.simSampleCount, 0, kMaxSamples);
    for (int ch = 0; ch < V; ++ch) {
        // Stored channel ch maps to an input through the snapshot's TC location; colour and show
        // flag are looked up by input, the time shift by stored channel.
        const int input = runformat::inputOfChannel(simulation.simTCLocation, ch);
        if (input >= kChannels || !simulation.simShow[size_t(input)])
            continue;
        SimCurve curve;
        curve.colour = simulation.simChannelColour[size_t(input)];
        curve.points.reserve(n);
        const float left = g.plotLeft * g.sx, base = g.plotBottom * g.sy;
        const int shift = simulation.simTimeShift[size_t(ch)];
        // Uses the current scales, not simPxPerSample; e.g. left 30, 2 design units per sample, sx
        // 1 and shift 3 put sample 0 at x 36.
        for (int j = 0; j < n; ++j)
            curve.points << QPoint(wholeOf(left + (j + shift) * g.pxPerSample * g.sx),
                                   wholeOf(base - simulation.simSamples[size_t(ch)][size_t(j)] * g.pxPerDegree * g.sy));
        curves << curve;
    }
    return curves;
}

QRect simCurveClip(const PlotArea &plot, float sx, float sy)
{
    const int bottom = plot.chartSize == ChartSize::Open ? kPlotBottomOpen : kPlotBottomClose;
    const QPoint from(wholeOf(30 * sx), wholeOf(25 * sy)), to(wholeOf(1245 * sx), wholeOf(bottom * sy));
    // QRect's corner form includes the bottom-right point, so one pixel is taken off. With unit
    // scales and bottom 500, the clip is 1215 by 475 pixels from (30, 25).
    return QRect(from, to - QPoint(1, 1));
}

} // namespace viewer
