#pragma once
// The chart's geometry: one plain value, computed by chartGeometry()
// from the run (samples, period in seconds, belt speed,
// zones), the plot rectangle and the options. The screen chart, the printed
// chart, the simulated chart, the temperature-difference curve, cursors,
// annotations and the export read it; none of them works out a scale, the
// axis top, the oven entry or a zone boundary on its own.
//
// A run without a time scale (no samples, a period of 0, not a number or
// beyond kMaxSamplePeriodSec) keeps its curves but has no time axis: its
// duration and units per second are 0 and no zone is drawable.

#include "viewer/core/AnalysisInput.h"
#include "viewer/core/ChartTypes.h"
#include "viewer/core/RunState.h"

#include <QList>
#include <QString>

namespace viewer {

struct ChartGeometry {
    // Plot rectangle in design units, and device pixels per design unit.
    int plotLeft = 0;
    int plotBottom = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    float sx = 1.f;
    float sy = 1.f;
    bool open = false; // the enlarged chart

    // The run.
    int sampleCount = 0;             // 0 .. kMaxSamples
    double samplePeriod = 0.0;       // seconds, as loaded (state.samples.periodSec)
    bool timeAxis = false;           // the period is usable for a time axis
    double duration = 0.0;           // sampleCount x samplePeriod; 0 without a time axis
    double beltSpeed = 0.0;          // cm/min
    double beltSpeedPerSecond = 0.0; // cm/s

    // Scales, design units.
    int steps = 1;             // 50-degree bands of the temperature axis
    int topDegrees = 50;       // steps x 50
    double pxPerDegree = 0.0;  // plotHeight / topDegrees
    double pxPerSample = 0.0;  // plotWidth / sampleCount (0 without samples)
    double pxPerSecond = 0.0;  // plotWidth / duration (0 without a time axis)
    double bgPxPerSample = 0.; // the background curve's units per sample

    // Oven entry and zones.
    int entrySample = 0;     // the oven entry
    int entryX = 0;          // its design offset from plotLeft
    QString leadIn;          // cm travelled before the entry (runZoneLength[1])
    int zoneCount = 0;       // state.context.zoneCount
    bool zonesValid = false; // 2 <= zoneCount < kZoneSlots
    ZoneTexts zoneLengths;   // runZoneLength with [1] = leadIn and [z] = [z - 1]
    // Design x of the zone positions' starts, 0 .. z - 1; empty when the
    // zones have no width (no belt speed or no time axis).
    QList<int> zoneStarts;
    // The same edges for any zone count the lists hold (0 .. kZoneSlots - 1)
    // and the end of the last position, z + 1 values; a zone without a
    // finite width adds nothing. zoneStarts is its first z when drawable.
    QList<int> zoneEdges;

    // The scales as the cursors, annotations and read-outs take them.
    ChartScales scales() const;
    bool operator==(const ChartGeometry &) const = default;
};

// The one geometry of a chart: scales, axis top (the highest shown sample,
// raised by the target peak with limits shown, the highest zone set-point
// with zones shown, and in.minimumTop), oven entry, lead-in and zone starts.
ChartGeometry chartGeometry(const RunState &state, const ChartInputs &in, const ChartOptions &o);

// Highest shown sample (whole degrees, from 0; on paper without each
// channel's last), then raised by the target peak (limits shown) and the
// highest zone set-point (zones shown).
int chartTopTemperature(const RunState &state, const ChartInputs &in, const ChartOptions &o);

// The oven entry: the first sample whose channel average (a running whole
// sum over every stored channel) exceeds 45 degrees, or sample 0 when that
// already holds at sample 5.
int ovenEntrySample(const RunHeader &header, const SampleData &samples);

// Zone edges from `left`: edge 0 is `left`, edge k the truncated sum of
// edge k - 1 and the width of zone-length entry k (cm over cm per second
// gives seconds, times units per second), for k = 1 .. count.
QList<int> zoneEdgesOf(int left, int count, const ZoneTexts &lengths, double beltSpeedPerSecond, double pxPerSecond);

// The zones as geometry `g` places them (its oven entry and lead-in), which
// the printed report draws (it may print after the page has closed; the
// page's parts and the simulation read the page's own geometry). The chart
// page keeps them in the run state when it works out its figures.
PlacedZones placedZones(const ChartGeometry &g);

} // namespace viewer
