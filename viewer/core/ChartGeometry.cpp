/*
 * Works out the chart's layout from the run state and options: the plot box and scales, an axis
 * top rounded up to whole 50-degree steps, the oven-entry sample and x, the lead-in, and the zone
 * edges. chartGeometry calls chartTopTemperature unless an axis top is given, takes the entry from
 * the page's placement, a click or ovenEntrySample, then calls zoneEdgesOf. placedZones returns
 * the entry and lead-in in the form chartGeometry reads from state.placedZones on paper.
 */
#include "viewer/core/ChartGeometry.h"

#include "shell/core/TextConv.h"

#include <algorithm>
#include <cmath>

namespace viewer {

ChartGeometry chartGeometry(const RunState &state, const ChartInputs &in, const ChartOptions &o)
{
    ChartGeometry g;
    g.plotLeft = o.plotLeft;
    g.plotBottom = o.plotBottom;
    g.plotWidth = o.plotWidth;
    g.plotHeight = o.plotHeight;
    g.sx = o.sx;
    g.sy = o.sy;
    g.open = state.plot.chartSize == ChartSize::Open;

    const int n = storedSamples(state.samples);
    const int W = o.plotWidth;
    g.sampleCount = n;
    g.samplePeriod = double(state.samples.periodSec);
    g.timeAxis = n > 0 && periodUsable(state.samples);
    g.duration = g.timeAxis ? n * g.samplePeriod : 0.0;
    const double belt = conv::asciiToDouble(state.context.beltSpeed);
    g.beltSpeed = std::isfinite(belt) ? belt : 0.0;
    g.beltSpeedPerSecond = g.beltSpeed / 60.0;

    // An axis beyond any real temperature would only draw a wall of lines.
    const int top = std::clamp(in.axisTop ? *in.axisTop : chartTopTemperature(state, in, o), 0, 100000);
    // The axis always ends above the top: 243 gives 5 steps and 250 degrees, 250 gives 6 steps and
    // 300, and 0 gives 50, so pxPerDegree never divides by zero.
    g.steps = top / 50 + 1;
    g.topDegrees = 50 * g.steps;
    g.pxPerDegree = double(o.plotHeight) / g.topDegrees;
    g.pxPerSample = n > 0 ? double(W) / n : 0.0;
    g.pxPerSecond = g.duration > 0 ? double(W) / g.duration : 0.0;
    g.bgPxPerSample = std::isfinite(state.background.bgPxPerSample) ? double(state.background.bgPxPerSample) : 0.0;

    // Oven entry: as the page placed it (paper, which draws the zones the
    // page placed), from the zone-position click, or from the samples.
    const double pxs = g.pxPerSample;
    const PlacedZones &placed = state.placedZones;
    if (o.onPaper()) {
        // Clamped into the stored samples; with no samples the entry is 0.
        g.entrySample = std::clamp(placed.ovenEntrySample, 0, std::max(n - 1, 0));
        g.entryX = wholePosition(std::trunc(g.entrySample * pxs));
    } else if (in.entryClickX) {
        const double sx = o.sx;
        // The click is in device pixels: with sx 0.5, plotLeft 100 and a click at 150, d is 100,
        // entryX 200 design units, and with pxPerSample 2 entrySample 100.
        const int d = wholePosition(std::trunc(*in.entryClickX - o.plotLeft * sx));
        g.entryX = sx > 0 ? wholePosition(std::trunc(d / sx)) : 0;
        g.entrySample = pxs > 0 && sx > 0 ? wholePosition(std::trunc(d / (pxs * sx))) : 0;
    } else {
        g.entrySample = ovenEntrySample(state.header, state.samples);
        g.entryX = wholePosition(std::trunc(g.entrySample * pxs));
    }

    // The lead-in: cm travelled from the start of the recording to the entry.
    const double period = g.timeAxis ? g.samplePeriod : 0.0;
    // Belt speed is per minute, so entry 120 x period 0.5 s x 1 cm/s (60 per minute) gives the
    // lead-in "60".
    const QString found = conv::format("%d", wholePosition(std::trunc(g.entrySample * period * g.beltSpeedPerSecond)));
    const int z = state.context.zoneCount;
    g.zoneCount = z;
    // Limited to kZoneSlots - 1 so slot z exists for the copy below.
    g.zonesValid = z >= 2 && z < kZoneSlots;
    g.zoneLengths = state.context.runZoneLength;
    if (!o.onPaper())
        g.zoneLengths[1] = found;
    else if (placed.placed) // paper keeps the lead-in the page placed
        g.zoneLengths[1] = placed.leadIn;
    g.leadIn = g.zoneLengths[1];
    if (g.zonesValid)
        g.zoneLengths[size_t(z)] = g.zoneLengths[size_t(z - 1)];

    // Zone widths need a speed and a time scale.
    g.zoneEdges =
        zoneEdgesOf(o.plotLeft, std::clamp(z, 0, kZoneSlots - 1), g.zoneLengths, g.beltSpeedPerSecond, g.pxPerSecond);
    // Otherwise zoneStarts keeps its default and no zones are placed.
    if (g.zonesValid && g.beltSpeed > 0 && g.duration > 0)
        g.zoneStarts = g.zoneEdges.first(z);
    return g;
}

int chartTopTemperature(const RunState &state, const ChartInputs &in, const ChartOptions &o)
{
    int zoneMax = 0;
    const int zones = std::clamp(state.context.zoneCount, 0, kZoneSlots);
    for (int i = 0; i < zones; ++i)
        zoneMax = std::max(zoneMax, conv::asciiToInt(state.context.topHeater[i]));

    int top = 0;
    // Paper leaves each channel's last sample out of the highest.
    const int n = o.onPaper() ? std::max(storedSamples(state.samples) - 1, 0) : storedSamples(state.samples);
    const int channels = storedChannels(state.header);
    for (int c = 0; c < channels; ++c) {
        if (!state.isShown(c))
            continue;
        const auto &s = state.samples.values[c];
        // Starting from the top so far, a channel can only raise it.
        float highest = float(top);
        // A sample that is not a number or infinite is a failed reading: it
        // never sets the axis top.
        for (int i = 0; i < n; ++i)
            if (std::isfinite(s[i]) && highest < s[i])
                highest = s[i];
        if (float(top) < highest)
            top = wholePosition(std::trunc(highest));
    }
    if (in.showLimits && conv::asciiToInt(state.window.targetPeakTemp) > top)
        top = conv::asciiToInt(state.window.targetPeakTemp);
    if (in.showZones && zoneMax > top)
        top = zoneMax;
    // in.minimumTop is the floor even when no channel is shown.
    return std::max(top, in.minimumTop);
}

int ovenEntrySample(const RunHeader &header, const SampleData &samples)
{
    const int channels = storedChannels(header);
    const int n = storedSamples(samples);
    if (channels == 0)
        return 0;
    const auto average = [&](int i) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum = wholePosition(std::trunc(float(sum) + samples.values[c][i]));
        return sum / channels;
    };
    // A board already above 45 at sample 5 was in the oven from the start, so the entry is sample
    // 0; otherwise the first sample above 45, or 0 when none is.
    if (n > 5 && average(5) > 45)
        return 0;
    for (int i = 0; i < n; ++i)
        if (average(i) > 45)
            return i;
    return 0;
}

ChartScales ChartGeometry::scales() const
{
    ChartScales sc;
    sc.plotLeft = plotLeft;
    sc.plotBottom = plotBottom;
    sc.plotWidth = plotWidth;
    sc.plotHeight = plotHeight;
    sc.pxPerSample = float(pxPerSample);
    sc.pxPerDegree = float(pxPerDegree);
    sc.pxPerSecond = float(pxPerSecond);
    // Without a usable time axis the period is 0 even when the samples carry one.
    sc.samplePeriod = timeAxis ? float(samplePeriod) : 0.f;
    sc.sx = sx;
    sc.sy = sy;
    sc.open = open;
    return sc;
}

QList<int> zoneEdgesOf(int left, int count, const ZoneTexts &lengths, double beltSpeedPerSecond, double pxPerSecond)
{
    QList<int> edges{left};
    int x = left;
    // count + 1 edges, the first being `left`.
    for (int k = 1; k <= count && k < kZoneSlots; ++k) {
        // Length over speed gives seconds, times pixels per second gives width: 30 cm at 1 cm/s is
        // 30 s, at 2 px/s 60 design units.
        const double w = conv::asciiToDouble(lengths[size_t(k)]) / beltSpeedPerSecond * pxPerSecond;
        x = wholePosition(std::trunc((std::isfinite(w) ? w : 0.0) + x));
        edges << x;
    }
    return edges;
}

PlacedZones placedZones(const ChartGeometry &g)
{
    return PlacedZones{true, g.entrySample, g.zoneLengths[1]};
}

} // namespace viewer
