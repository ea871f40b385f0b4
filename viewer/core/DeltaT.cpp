/*
 * Computes the temperature-difference curve and places it on the page. fillDeltaT writes each
 * sample's spread of the shown, time-shifted channels into the caller's buffer. deltaTMaximum
 * finds the largest value inside a clamped window. computeDeltaT ties both to the marker lines'
 * page x through the chart scales. deltaTPoint and deltaTMarks then read the DeltaTCurve that
 * computeDeltaT returned, so it must run first.
 */
#include "viewer/core/DeltaT.h"

#include "shell/core/TextConv.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace viewer {

namespace {

// Page x to sample: the plot's left edge is scaled to device pixels before subtracting, then the
// result is divided by design units per sample and by sx; x 160, plotLeft 30, sx 2, pxs 0.5 gives
// 100.
int sampleAt(int x, const ChartScales &sc, float pxs)
{
    return wholeOf((float(x) - float(sc.plotLeft) * sc.sx) / pxs / sc.sx);
}

// Temperature to page y, counted up from the plot's bottom; plotBottom 500, sy 1, pxPerDegree 2, v
// 100 gives 300.
int yOf(const ChartScales &sc, float v)
{
    return wholeOf(float(sc.plotBottom) * sc.sy - v * sc.pxPerDegree * sc.sy);
}

} // namespace

void fillDeltaT(const RunSamples &run, std::span<const int> shift, std::span<float> curve)
{
    const int n = std::min(run.count(), int(curve.size()));
    const int V = run.channelCount();
    // A sample that is not a number or infinite is a failed reading: its
    // channel holds its last good value through it (0 before the first), as
    // the curves do.
    std::vector<float> held(size_t(std::max(V, 0)), 0.f);
    for (int i = 0; i < n; ++i) {
        // These start values make a sample with no contributing channel come out as 0 - 1500. A
        // single channel gives 0, and a reading below 0 never raises largest.
        float largest = 0.f;
        float smallest = 1500.f;
        for (int c = 0; c < V; ++c) {
            if (!run.isShown(c))
                continue;
            // A channel shifted by s reads its own sample i - s, so its curve lines up with the
            // others in time.
            const int j = i - (c < int(shift.size()) ? shift[size_t(c)] : 0);
            if (j < 0 || j >= n)
                continue; // shifted off the run here
            const float stored = run.at(c, j);
            // The assignment inside the condition records each finite reading as the channel's
            // held value for later failed ones.
            const float v = std::isfinite(stored) ? (held[size_t(c)] = stored) : held[size_t(c)];
            if (v > largest)
                largest = v;
            if (v < smallest)
                smallest = v;
        }
        curve[size_t(i)] = largest - smallest;
    }
}

DeltaTMaximum deltaTMaximum(std::span<const float> curve, int n, int from, int to)
{
    DeltaTMaximum m;
    // n is bounded by the buffer, so the window never reads past the curve.
    n = std::clamp(n, 0, int(curve.size()));
    m.from = std::clamp(from, 0, n);
    m.to = std::clamp(to, 0, n);
    for (int i = m.from; i < m.to; ++i)
        if (m.value < curve[size_t(i)]) {
            m.value = curve[size_t(i)];
            m.sample = i;
        }
    return m;
}

DeltaTCurve computeDeltaT(const RunSamples &run, std::span<const int> shift, std::span<float> curve, int lineX1,
                          int lineX2, const ChartScales &scales)
{
    DeltaTCurve d;
    const int n = std::min(run.count(), int(curve.size()));
    if (n <= 0)
        return d;
    d.pxPerSample = scales.pxPerSample; // the chart geometry's
    // Without scales the window stays 0..0, so the maximum is 0 at sample 0, but the curve is
    // still filled.
    if (d.pxPerSample > 0.f && scales.sx > 0.f) {
        d.from = sampleAt(lineX1, scales, d.pxPerSample);
        d.to = sampleAt(lineX2, scales, d.pxPerSample);
        // The lines may be dragged past each other; swapping keeps from at or below to.
        if (lineX1 > lineX2)
            std::swap(d.from, d.to);
    }

    fillDeltaT(run, shift, curve);
    const DeltaTMaximum m = deltaTMaximum(curve, n, d.from, d.to);
    d.maximum = m.value;
    d.maximumIndex = m.sample;
    return d;
}

QPoint deltaTPoint(const DeltaTCurve &d, const ChartScales &scales, int i, float v)
{
    return {wholeOf(float(scales.plotLeft) * scales.sx + float(i) * d.pxPerSample * scales.sx), yOf(scales, v)};
}

DeltaTMarks deltaTMarks(const DeltaTCurve &d, std::span<const float> curve, int sampleCount, int maxShift,
                        const ChartScales &scales, const DeltaTPlaces &places, ChartMedium medium)
{
    const ChartScales &sc = scales;
    DeltaTMarks m;
    // The screen cuts the curve at its plot band; paper draws it uncut.
    if (medium == ChartMedium::Screen) {
        const int bandBottom = sc.open ? 885 : 500;
        const int left = wholeOf(30 * sc.sx), top = wholeOf(25 * sc.sy);
        m.clip = QRect(left, top, wholeOf(1245 * sc.sx) - left, wholeOf(bandBottom * sc.sy) - top);
    }

    const int n = std::min(sampleCount, int(curve.size()));
    // Segments skip maxShift + 2 samples at each end, where shifted channels drop out. With n 100
    // and maxShift 3 that gives 5..95; the max keeps the range empty for short runs.
    m.firstSegment = maxShift + 2;
    m.endSegment = std::max(m.firstSegment, n - maxShift - 2);

    m.maximumText = QStringLiteral("最大温差: ") + conv::format("%5.1f", double(d.maximum)) + QStringLiteral("°C");
    // A maximum in the run's second half gets its text to the left, so it stays inside the plot.
    const int k = d.maximumIndex > n / 2 ? places.maximumDxLate : places.maximumDxEarly;
    m.maximumTextAt = {wholeOf(float(sc.plotLeft + k) * sc.sx + float(d.maximumIndex) * d.pxPerSample * sc.sx),
                       yOf(sc, d.maximum + 30.f)};

    m.nameText = QStringLiteral("温差曲线");
    const int nameSample = maxShift + 5;
    // An out-of-range name sample puts the name at the curve's 0 level.
    const float nameValue = nameSample >= 0 && nameSample < n ? curve[size_t(nameSample)] : 0.f;
    m.nameTextAt = {wholeOf(float(sc.plotLeft + 30) * sc.sx),
                    wholeOf(float(sc.plotBottom + places.nameDy) * sc.sy - nameValue * sc.pxPerDegree * sc.sy)};

    const QPoint at = deltaTPoint(d, sc, d.maximumIndex, d.maximum);
    const int bottom = wholeOf(float(sc.plotBottom) * sc.sy);
    const int top = wholeOf(float(sc.plotBottom - sc.plotHeight) * sc.sy);
    m.maximumVertical = QLine(at.x(), bottom, at.x(), top);
    m.maximumHorizontal = QLine(wholeOf(float(sc.plotLeft + places.guideDx) * sc.sx), at.y(),
                                wholeOf(float(places.guideTo) * sc.sx), at.y());
    // Paper marks the window's edges at the bottom of the plot.
    if (medium == ChartMedium::Paper) {
        // Each window marker is 14 x 20 design units, centred on the plot's bottom at the edge's
        // x.
        const int dx = wholeOf(7 * sc.sx), dy = wholeOf(10 * sc.sy);
        for (int edge : {d.from, d.to}) {
            const int x = deltaTPoint(d, sc, edge, 0.f).x();
            m.windowLines << QLine(x, bottom, x, top);
            m.windowMarkers << QRect(QPoint(x - dx, bottom - dy), QPoint(x + dx, bottom + dy));
        }
    }
    return m;
}

} // namespace viewer
