// The chart drawer: each step's layout function beside the step that draws
// it, the curve reduction and the curve cache. One file because the layouts
// and the steps share the truncation rules and option readings kept here
// once; the surfaces they draw on are in ChartSurface.cpp.

#include "viewer/core/ChartDrawer.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/TextConv.h"
#include "viewer/core/Background.h"
#include "viewer/core/Cursor.h"
#include "viewer/core/DeltaT.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

namespace viewer {

namespace {

// Positions are worked out in double precision, multiplying before
// dividing, so that values on whole units (a grid line at 265 on a
// 300-degree axis) do not fall a pixel short through a rounded scale.

int atoiOf(const QString &text)
{
    return conv::asciiToInt(text);
}

double atofOf(const QString &text)
{
    return conv::asciiToDouble(text);
}

bool isOpenChart(ChartSize size)
{
    return size == ChartSize::Open;
}

// One limit line of the axis: its text as loaded and as currently set, the label prefix, and its
// marker slot. The two flags choose whether a text is read as a double or as an int before it is
// placed. The current line itself is always placed by the int reading.
struct LimitRow {
    const QString *loaded;
    bool loadedReal; // the loaded line is placed by the real value
    const QString *current;
    const char *prefix;
    ChartMarker marker;
    bool markerReal; // the marker is placed by the real value
};

} // namespace

// ---- temperature axis ----

AxisLayout temperatureAxisLayout(const PasteWindow &window, const ChartGeometry &g, const ChartInputs &in,
                                 const ChartOptions &o)
{
    AxisLayout a;
    a.steps = g.steps;
    a.topDegrees = g.topDegrees;
    const int L = o.plotLeft, B = o.plotBottom, H = o.plotHeight;
    // The scale for a temperature: for example H = 400 and topDegrees = 300 give about 1.333
    // design units per degree.
    a.pxPerDegree = float(H) / float(a.topDegrees);
    const double sy = o.sy;

    // Device y of grid step k, counted up from the plot bottom. For example B = 480, H = 400,
    // steps = 6 and sy = 1 give 480 − 66.67 = 413.33 for k = 1, which is then passed through
    // wholePosition.
    const auto stepY = [&](int k) { return B * sy - (double(k) * H / a.steps) * sy; };
    // Lines run from step 0 up to steps − 1, so no grid line is drawn at the top of the axis. The
    // label loop below includes the top step.
    for (int k = 0; k < a.steps; ++k) {
        const int y = wholePosition(stepY(k));
        a.grid << QLine(o.X(L + o.axis.gridDx), y, o.X(o.axis.gridTo), y);
    }
    // Each label reads 50 × k whatever topDegrees is. For example 6 steps are labelled 0, 50, …,
    // 300.
    for (int k = 0; k <= a.steps; ++k)
        a.labels << ChartText{QPoint(o.X(o.axis.labelX), wholePosition(stepY(k) + o.axis.labelDy * sy)),
                              conv::format("%d", 50 * k), kChartBlack, o.axisLabelBackground};

    // Without limits the layout ends here. Its limit lists stay empty and its markers keep their
    // defaults.
    if (!in.showLimits)
        return a;
    // The height of a value on the axis, in device pixels.
    const auto valueY = [&](double v) { return B * sy - (v * H / a.topDegrees) * sy; };
    // Soak end and target peak place their loaded line by the real value and their marker by the
    // int value. Liquidous and soak start do the opposite.
    const LimitRow rows[] = {
        {&in.loaded.soakEndT, true, &window.soakEndT, "均温结束 (", AxisSoakEnd, false},
        {&in.loaded.targetPeakTemp, true, &window.targetPeakTemp, "波峰最高温度 (", AxisTargetPeak, false},
        {&in.loaded.liquidousTemp, false, &window.liquidousTemp, "浸锡温度 (", AxisLiquidous, true},
        {&in.loaded.soakStartT, false, &window.soakStartT, "均温开始 (", AxisSoakStart, true},
    };
    // Builds the text "lead + prefix + value + )" at the limit's height, moved down by labelDy.
    // The loaded and current labels differ only in colour.
    const auto label = [&](double yv, const QString &value, const char *prefix, QRgb colour) {
        return ChartText{QPoint(o.X(o.limits.labelX), wholePosition(yv + o.limits.labelDy * sy)),
                         o.limits.labelLead + QString::fromUtf8(prefix) + value + QLatin1Char(')'), colour,
                         o.limits.labelBackground};
    };
    // Only the screen shows the limits as loaded beside the current ones.
    if (!o.onPaper()) {
        for (const LimitRow &r : rows) {
            // Each loaded line is read by its row's loadedReal flag, so the red lines can sit a
            // fraction of a degree away from the black current ones.
            const double yv = valueY(r.loadedReal ? atofOf(*r.loaded) : atoiOf(*r.loaded));
            a.loadedLines << QLine(o.X(L + o.limits.loadedDx), wholePosition(yv), o.X(o.limits.loadedTo),
                                   wholePosition(yv));
            a.loadedLabels << label(yv, *r.loaded, r.prefix, kChartRed);
        }
    }
    const auto markerRect = [&](double yv) {
        // The marker's top sits markerDy above the line. Its width is already in device pixels,
        // while its height is scaled through o.Y.
        return QRect(o.X(o.limits.markerX), wholePosition(yv - o.limits.markerDy * sy), o.limits.markerWidthPx,
                     o.Y(o.limits.markerHeight));
    };
    for (const LimitRow &r : rows) {
        // Current lines always use the int reading of the text. Only the marker of the two
        // markerReal rows uses the real value.
        const double yv = valueY(atoiOf(*r.current));
        a.currentLines << QLine(o.X(L + in.limitLineStart), wholePosition(yv), o.X(o.limits.lineTo), wholePosition(yv));
        a.currentLabels << label(yv, *r.current, r.prefix, kChartBlack);
        a.markers[r.marker] = markerRect(valueY(r.markerReal ? atofOf(*r.current) : atoiOf(*r.current)));
    }
    // The reference marker has no line or label. Only its rectangle is set, from refMarkerTemp
    // read as an int.
    a.markers[AxisReference] = markerRect(valueY(atoiOf(in.refMarkerTemp)));
    return a;
}

// ---- time grid, oven entry and zones ----

TimeLayout timeGridLayout(const OvenContext &context, const SimulationState &simulation, const ChartGeometry &g,
                          const ChartInputs &in, const ChartOptions &o)
{
    TimeLayout t;
    const int L = o.plotLeft, B = o.plotBottom, W = o.plotWidth;
    const double sx = o.sx;
    // The geometry values are narrowed to float when copied into the layout.
    const double duration = g.duration; // D, seconds; 0 without a time axis
    t.beltSpeedPerSecond = float(g.beltSpeedPerSecond);
    t.samplePeriod = float(g.samplePeriod);
    t.pxPerSample = float(g.pxPerSample);
    t.pxPerSecond = float(g.pxPerSecond);

    // Page x of second `sec` (design units times the scale).
    const auto timeX = [&](double sec) { return L * sx + (duration > 0 ? sec * W / duration : 0.0) * sx; };
    // Runs longer than 720 s get 13 evenly spaced lines; shorter ones get a line every 30 s. For
    // example duration 900 gives a tick of trunc(75) = 75 and lines at 0, 75, …, 900. Duration 300
    // gives trunc(11) = 11 lines at 0, 30, …, 300.
    const bool longRun = duration / 720.0 > 1.0;
    // Seconds of each line; a run without a time axis has only the origin.
    // The period is at most a minute, so 12 ticks of the longest run stay far
    // inside int.
    QList<int> times;
    if (longRun) {
        const int tick = wholePosition(std::trunc(duration / 12.0));
        for (int k = 0; k <= 12; ++k)
            times << k * tick;
    } else {
        const int lines = wholePosition(std::trunc(duration / 30.0 + 1.0));
        for (int k = 0; k < lines; ++k)
            times << 30 * k;
    }
    for (int sec : times) {
        if (o.onPaper() && sec == 0)
            continue; // paper draws no line or label at 0 s
        const double x = timeX(sec);
        t.grid << QLine(wholePosition(x), o.Y(o.time.lineTop), wholePosition(x), o.Y(B));
        // Fields are not zero-padded. For example 65 s shows as "0:1:5" on a short run, and 3725 s
        // shows as "1:2:5" on a long one.
        const QString text = longRun ? conv::format("%d:%d:%d", sec / 3600, sec % 3600 / 60, sec % 3600 % 60)
                                     : conv::format("0:%d:%d", sec / 60, sec % 60);
        t.labels << ChartText{
            QPoint(wholePosition(x + (longRun ? o.time.labelDxLong : o.time.labelDxShort)), o.Y(o.time.labelY)), text,
            kChartBlack, o.axisLabelBackground};
    }

    // The entry sample, entry x, lead-in, last zone length and zone starts are copied before the
    // showZones test, so callers get them even when zones are hidden.
    t.entrySample = g.entrySample;
    t.entryX = g.entryX;
    t.leadIn = g.leadIn;
    const int z = g.zoneCount;
    // The length stored after the last zone, at index zoneCount, or an empty text when the zones
    // are not valid.
    t.lastLength = g.zonesValid ? g.zoneLengths[size_t(z)] : QString();
    t.zoneStarts = g.zoneStarts;
    if (!in.showZones)
        return t;
    // The screen marks the oven entry; paper marks the zones' origin instead.
    if (!o.onPaper())
        t.entryLine = QLine(o.X(L + t.entryX), o.Y(o.time.lineTop), o.X(L + t.entryX), o.Y(B));
    // Without zone starts only the entry line (screen) is drawn; no boundaries, names or
    // set-points are built.
    if (t.zoneStarts.isEmpty())
        return t;
    const int right = L + W;
    const auto line = [&](int x) { return QLine(o.X(x), o.Y(o.time.lineTop), o.X(x), o.Y(B)); };
    if (o.onPaper())
        t.boundaries << line(t.zoneStarts[0]);
    // Paper draws no boundary, name or set-point from the plot's right edge on.
    for (int s = 0; s <= z - 2; ++s) {
        const int w = t.zoneStarts[s + 1];
        if (o.onPaper() && w >= right)
            continue;
        t.boundaries << line(w);
        // A zone of no length (none stored) has no room for its name.
        if (s != z - 2 && t.zoneStarts[s + 2] > w)
            t.names << ChartText{QPoint(o.X(w + o.zones.nameDx), o.Y(B + o.zones.nameDy)), conv::format("Z%d", s + 1),
                                 kChartBlack, o.zones.nameBackground};
    }
    // Set-points cover zones 1 .. z − 2, each drawn from its start to the next start. Paper skips
    // a zone starting at or past the right edge and cuts the others at that edge.
    for (int u = 1; u <= z - 2; ++u) {
        const int a = t.zoneStarts[u];
        int b = t.zoneStarts[u + 1];
        if (b <= a)
            continue; // no length: no set-point line
        if (o.onPaper()) {
            if (a >= right)
                continue;
            b = std::min(b, right);
        }
        // The set-point text comes from the simulation when simulated set-points are asked for,
        // and from the top heater settings otherwise.
        const ZoneTexts &setPoint = in.simulatedSetPoints ? simulation.simSetPoint : context.topHeater;
        // The height is worked out in design units and truncated before scaling. For example B =
        // 480, a set-point of 200 and 1.333 units per degree give trunc(213.33) = 213.
        const int y = wholePosition(std::trunc(B - double(atoiOf(setPoint[u])) * g.pxPerDegree));
        t.setPoints << QLine(o.X(a), o.Y(y), o.X(b), o.Y(y));
    }
    return t;
}

// ---- curves ----

QList<QLine> columnSpans(const QPolygon &points)
{
    // Turns a polyline into one vertical run per x column. The points must keep equal x values
    // next to each other, as the reductions produce them.
    QList<QLine> out;
    out.reserve(points.size() / 2 + 2);
    qsizetype prevSpan = -1;
    int prevX = 0, prevLastY = 0;
    for (qsizetype i = 0; i < points.size();) {
        const int x = points[i].x();
        const int firstY = points[i].y();
        int top = firstY, bottom = firstY;
        qsizetype j = i;
        // Gathers every consecutive point of column x and keeps the lowest and highest y among
        // them.
        for (; j < points.size() && points[j].x() == x; ++j) {
            top = std::min(top, points[j].y());
            bottom = std::max(bottom, points[j].y());
        }
        if (prevSpan >= 0) {
            // For example column 10 ending at y 40 and column 11 starting at y 60 meet at mid 50.
            // Column 10's run grows to reach 50, and column 11's run starts at 50.
            if (x == prevX + 1) {
                // A join to the next column crosses over halfway: each
                // column's run reaches the middle of it.
                const int mid = (prevLastY + firstY) / 2;
                QLine &prev = out[prevSpan];
                prev.setLine(prevX, std::min(prev.y1(), mid), prevX, std::max(prev.y2(), mid));
                top = std::min(top, mid);
                bottom = std::max(bottom, mid);
            } else {
                // A column that skips x values is joined by a slanted line from the last y of the
                // previous column to the first y of this one.
                out << QLine(prevX, prevLastY, x, firstY);
            }
        }
        out << QLine(x, top, x, bottom);
        // Remembered so the next adjacent column can widen this run in place.
        prevSpan = out.size() - 1;
        prevX = x;
        // The column's last point, not its bottom, is where the next join starts.
        prevLastY = points[j - 1].y();
        i = j;
    }
    return out;
}

bool denseCurve(double pxPerSample, const ChartOptions &o)
{
    // Samples per device pixel is 1 / devicePx. For example 0.25 units per sample at sx = 1 gives
    // 4 samples per pixel, which counts as dense when the limit is below 4. A limit of 0 or less
    // turns reduction off.
    const double devicePx = pxPerSample * o.sx;
    const float limit = o.curves.denseSamplesPerPixel;
    return limit > 0 && devicePx > 0 && 1.0 / devicePx > limit;
}

namespace {

bool dense(double pxPerSample, const ChartOptions &o)
{
    return denseCurve(pxPerSample, o);
}

// A curve: the polyline of its points, or the run of each pixel column
// when they were reduced.
void drawCurve(ChartSurface &s, const QPolygon &points, bool reduced)
{
    // Reduced points share x within a column, so they are drawn as the column runs; otherwise the
    // plain polyline is drawn.
    if (reduced)
        s.lines(columnSpans(points));
    else
        s.polyline(points);
}

} // namespace

namespace {

// The reduced points of a dense curve, column by column, without visiting
// each sample's position: samples first .. last, sample j at device x
// xOf(j) (never decreasing, about base + j x step) and y yOf(value at(j)),
// which falls as the value rises. Each column gives its first point, its
// highest and lowest point and its last point; the columns are found with
// xOf itself, so every sample lands in the column the full curve has it in.
template <class XOf, class At, class YOf>
void denseColumns(int first, int last, double base, double step, XOf xOf, At at, YOf yOf, QPolygon &out)
{
    // A point equal to the one before it is dropped. A flat column therefore adds one point rather
    // than four.
    const auto push = [&](const QPoint &p) {
        if (out.isEmpty() || out.last() != p)
            out << p;
    };
    for (int j = first; j <= last;) {
        const int x = xOf(j);
        // The first sample of the next column: estimated, then set exactly.
        int k = int(std::clamp(std::ceil((x + 1 - base) / step), double(j + 1), double(last + 1)));
        // xOf rounds, so the guess can be off by a sample either way. These two loops move k back
        // or forward until xOf(k − 1) is x and xOf(k) is past it.
        while (k > j + 1 && xOf(k - 1) > x)
            --k;
        while (k <= last && xOf(k) == x)
            ++k;
        // Only < is used, so the same code serves the float run samples and the int background
        // samples.
        auto low = at(j), high = at(j);
        for (int i = j + 1; i < k; ++i) {
            const auto v = at(i);
            low = v < low ? v : low;
            high = high < v ? v : high;
        }
        // Because yOf falls as the value rises, high gives the column's smallest y and low its
        // largest. The first and last samples keep the joins to the neighbouring columns right.
        push(QPoint(x, yOf(at(j))));
        push(QPoint(x, yOf(high)));
        push(QPoint(x, yOf(low)));
        push(QPoint(x, yOf(at(k - 1))));
        j = k;
    }
}

} // namespace

namespace {

// The device points of stored channel c from its samples at(0 .. N - 1):
// every sample, or each pixel column reduced when dense.
template <class At>
QPolygon channelPoints(const SampleData &samples, const DifferenceCurve &deltaT, int channel, At sampleAt,
                       double pxPerDegree, const ChartOptions &o)
{
    const int n = storedSamples(samples);
    // On screen the last stored sample (n − 1) is not drawn.
    int first = 0, last = n - 2;
    // Paper leaves out the ends the time shifts move.
    if (o.onPaper()) {
        // For example n = 1000 and maxTimeShift = 5 give samples 7 .. 993 on paper. When last is
        // not above first nothing is drawn.
        first = deltaT.maxTimeShift + 2;
        last = n - deltaT.maxTimeShift - 2;
    }
    first = std::max(first, 0);
    if (last <= first)
        return {};
    const double W = o.plotWidth;
    const double sx = o.sx, sy = o.sy;
    const double left = o.plotLeft * sx, bottom = o.plotBottom * sy;
    const double pxd = pxPerDegree;
    const int shift = deltaT.timeShift[channel];
    // The run is spread over the plot width, so sample j sits (j + shift) × W / n units from the
    // left. The channel's time shift moves the whole curve sideways.
    const auto xOf = [&](int j) { return wholePosition(left + (double(j + shift) * W / n) * sx); };
    const auto yOf = [&](float v) { return wholePosition(bottom - pxd * v * sy); };
    const auto point = [&](int j) { return QPoint(xOf(j), yOf(sampleAt(j))); };
    QPolygon points;
    if (dense(W / n, o)) {
        // Four points per device column plus a little room, the most denseColumns can push.
        points.reserve(4 * (o.X(W) + 2));
        const double step = W * sx / n;
        // The base includes the shift so that denseColumns' first guess for each column agrees
        // with xOf.
        denseColumns(first, last, left + shift * step, step, xOf, sampleAt, yOf, points);
    } else {
        points.resize(last - first + 1);
        for (int j = first; j <= last; ++j)
            points[j - first] = point(j);
    }
    return points;
}

} // namespace

QPolygon curvePoints(const SampleData &samples, const DifferenceCurve &deltaT, int channel, double pxPerDegree,
                     const ChartOptions &o)
{
    const int n = storedSamples(samples);
    // No samples or a channel outside 0 .. kChannels − 1 gives an empty polygon, which the drawers
    // skip.
    if (n <= 0 || channel < 0 || channel >= kChannels)
        return {};
    const auto &stored = samples.values[channel];
    // A sample that is not a number or infinite is a failed reading: the
    // curve holds the last good value through it (0 before the first),
    // rather than drawing a line off the chart and back.
    std::vector<float> held;
    // The copy is made only when some sample is not finite. Otherwise the lambda reads the stored
    // samples directly. For example 5, NaN, 7 becomes 5, 5, 7, and a leading NaN becomes 0.
    if (!std::all_of(stored.begin(), stored.begin() + n, [](float v) { return std::isfinite(v); })) {
        held.assign(stored.begin(), stored.begin() + n);
        float good = 0.f;
        for (float &v : held)
            v = std::isfinite(v) ? (good = v) : good;
    }
    return channelPoints(
        samples, deltaT, channel, [&](int i) { return held.empty() ? stored[i] : held[size_t(i)]; }, pxPerDegree, o);
}

QPolygon simulatedCurvePoints(const RunState &state, int channel, double pxPerDegree, const ChartOptions &o)
{
    const int n = storedSamples(state.samples);
    if (n <= 0 || channel < 0 || channel >= kChannels)
        return {};
    const auto &simulated = state.simulation.simSamples[size_t(channel)];
    // Simulated values are read through the run's own sample count and time shifts, so they line
    // up with the recorded curves.
    return channelPoints(
        state.samples, state.deltaT, channel, [&](int i) { return float(simulated[size_t(i)]); }, pxPerDegree, o);
}

QPolygon backgroundPoints(const BackgroundScale &background, const BackgroundCurve &bg, int r, double pxPerDegree,
                          const ChartOptions &o)
{
    // The captured count is clamped to the grid size. A background of fewer than 2 samples, or a
    // channel index out of range, gives no points.
    const int n = std::clamp(background.bgSampleCount, 0, kMaxSamples);
    if (n < 2 || r < 0 || r >= kChannels)
        return {};
    const double sx = o.sx, sy = o.sy;
    const double left = o.plotLeft * sx, bottom = o.plotBottom * sy;
    const double pxs = background.bgPxPerSample;
    const int shift = bg.timeShift(r);
    // Unlike the run curves, x comes from the captured units per sample rather than the current
    // plot width / n, so the background keeps the spacing it was captured with. Every sample is
    // drawn, with no trimming on paper.
    const auto xOf = [&](int j) { return wholePosition(left + (j + shift) * pxs * sx); };
    const auto yOf = [&](int v) { return wholePosition(bottom - double(v) * pxPerDegree * sy); };
    const auto point = [&](int j) { return QPoint(xOf(j), yOf(bg.sample(r, j))); };
    QPolygon points;
    if (dense(pxs, o)) {
        const double step = pxs * sx;
        denseColumns(
            0, n - 1, left + shift * step, step, xOf, [&](int i) { return bg.sample(r, i); }, yOf, points);
    } else {
        points.resize(n);
        for (int j = 0; j < n; ++j)
            points[j] = point(j);
    }
    return points;
}

// ---- labels and caption ----

QList<ChartText> channelLabels(const RunHeader &header, const ChannelSettings &channels, const ChartOptions &o)
{
    QList<ChartText> out;
    // Only inputs up to the header's channel count, at most kChannels, are labelled. An input is
    // labelled only when it is marked Recorded and its label text is not empty.
    const int capacity = std::min(atoiOf(header.channelNum), kChannels);
    for (int i = 0; i < capacity; ++i) {
        if (runformat::inputMark(header.tcLocation, i) != runformat::InputMark::Recorded)
            continue;
        if (channels.channelLabel[i].isEmpty())
            continue;
        const QString text = conv::format("#%d (", i + 1) + channels.channelLabel[i] + QLatin1Char(')');
        const ChartOptions::ChannelLabels &l = o.channelLabels;
        // Each label's row is set by its input index i, so an input without a label leaves its row
        // empty. Input index 2 reads "#3 (label)".
        out << ChartText{QPoint(o.X(l.x), wholePosition(l.y * double(o.sy) + l.step * i * double(o.sy))), text,
                         channels.channelColour[i], kChartYellow};
    }
    return out;
}

ChartText timeCaption(ChartSize chartSize, const ChartOptions &o)
{
    // The caption sits at fixed design positions, lower on the enlarged chart.
    return ChartText{QPoint(o.X(580), o.Y(isOpenChart(chartSize) ? 895 : 510)), QStringLiteral("(Time M:SS >>>>>>)"),
                     kChartBlack, kChartGrey};
}

// ---- painting ----

void ChartDrawer::setClip(ChartSurface &s, const QRect &design) const
{
    // An empty design rectangle is handed on as an empty QRect; any other is scaled to device
    // units.
    s.setClip(design.isEmpty() ? QRect() : m_o.device(design));
}

void ChartDrawer::drawTexts(ChartSurface &s, const QList<ChartText> &texts, const ChartFontSpec &font,
                            const QRect &clipDesign) const
{
    // An empty list returns before any clip or font is set on the surface.
    if (texts.isEmpty())
        return;
    setClip(s, clipDesign);
    s.setFont(font);
    for (const ChartText &t : texts) {
        // Empty texts are skipped, so a layout can leave a slot blank without drawing a background
        // box.
        if (t.text.isEmpty())
            continue;
        s.setTextColour(t.colour);
        s.setTextBackground(t.background);
        s.text(t.at, t.text);
    }
}

void ChartDrawer::drawLines(ChartSurface &s, const QList<QLine> &lines, QRgb colour, bool dotted,
                            const QRect &clipDesign) const
{
    if (lines.isEmpty())
        return;
    setClip(s, clipDesign);
    // Pen width 0 and the option's dot length; dotted is used for grid lines.
    s.setPen({colour, 0, dotted, m_o.dotLength});
    s.lines(lines);
}

void ChartDrawer::drawFrame(ChartSurface &s, bool open) const
{
    const SurfaceStep step(s);
    const auto rect = [&](int x, int y, int w, int h) { return m_o.device(QRect(x, y, w, h)); };
    // The side bands and the bottom band reach y 885 when enlarged and 500 otherwise. The status
    // strip sits below them.
    const int bands = open ? 885 : 500;
    const int status = open ? 910 : 525;
    s.setClip(QRect());
    // The yellow body is filled first and the grey borders are painted over its edges.
    s.fill(rect(0, 10, 1280, open ? 900 : 500), kChartYellow);
    s.fill(rect(0, 0, 30, bands), kChartGrey);
    s.fill(rect(0, 0, 1280, 25), kChartGrey);
    s.fill(rect(0, bands, 1280, 25), kChartGrey);
    s.fill(rect(1245, 0, 30, bands), kChartGrey);
    // The strip's height is 18 device pixels, not scaled by Y, unlike the other fills.
    s.fill(QRect(m_o.X(0), m_o.Y(status), m_o.X(1280), 18), kChartTeal);
    const ChartFontSpec frameFont{QStringLiteral("Times New Roman"), 16, 8, 400};
    const auto at = [&](int x, int y) { return QPoint(m_o.X(x), m_o.Y(y)); };
    drawTexts(s,
              {ChartText{at(80, status), QStringLiteral("开始日期:"), kChartWhite, kChartTeal},
               ChartText{at(320, status), QStringLiteral("截止日期:"), kChartWhite, kChartTeal},
               ChartText{at(600, 6), QStringLiteral("________"), kChartBlack, kChartGrey},
               ChartText{at(600, 4), QStringLiteral("温度曲线"), kChartBlack, kChartGrey},
               ChartText{at(80, 4), QStringLiteral("时间补偿"), kChartBlack, kChartGrey}},
              frameFont);
}

AxisLayout ChartDrawer::drawTemperatureAxis(ChartSurface &s, const PasteWindow &window, const ChartGeometry &g,
                                            const ChartInputs &in) const
{
    const SurfaceStep step(s);
    // Only the lines and labels are drawn here. The markers are returned in the layout for the
    // caller.
    AxisLayout a = temperatureAxisLayout(window, g, in, m_o);
    drawLines(s, a.grid, m_o.gridColour, true, m_o.plotClip);
    drawTexts(s, a.labels, m_o.labelFont, m_o.axis.labelClip);
    drawLines(s, a.loadedLines, kChartRed, false, m_o.plotClip);
    drawTexts(s, a.loadedLabels, m_o.labelFont, m_o.plotClip);
    // Each current line with its label, as the markers follow them.
    for (qsizetype i = 0; i < a.currentLines.size(); ++i) {
        drawLines(s, {a.currentLines[i]}, kChartBlack, false, m_o.plotClip);
        drawTexts(s, {a.currentLabels[i]}, m_o.labelFont, m_o.plotClip);
    }
    return a;
}

TimeLayout ChartDrawer::drawTimeGrid(ChartSurface &s, const OvenContext &context, const SimulationState &simulation,
                                     const ChartGeometry &g, const ChartInputs &in) const
{
    const SurfaceStep step(s);
    TimeLayout t = timeGridLayout(context, simulation, g, in, m_o);
    drawLines(s, t.grid, m_o.gridColour, true, m_o.plotClip);
    if (m_o.time.texts)
        drawTexts(s, t.labels, m_o.labelFont, m_o.time.labelClip);
    QList<QLine> black = t.boundaries;
    // The entry line is put first so that it and the zone boundaries are drawn in black in one
    // call.
    if (t.entryLine)
        black.prepend(*t.entryLine);
    drawLines(s, black, kChartBlack, false, m_o.plotClip);
    if (m_o.time.texts)
        drawTexts(s, t.names, m_o.labelFont, m_o.plotClip);
    // Simulated set-points take the simulation colour and loaded ones red.
    drawLines(s, t.setPoints, in.simulatedSetPoints ? m_o.sim.setPointColour : kChartRed, false, m_o.plotClip);
    return t;
}

void ChartDrawer::drawPlotFrame(ChartSurface &s) const
{
    const SurfaceStep step(s);
    const int left = m_o.X(m_o.plotLeft), right = m_o.X(m_o.plotLeft + m_o.plotWidth);
    const int bottom = m_o.Y(m_o.plotBottom), top = m_o.Y(m_o.plotBottom - m_o.plotHeight);
    s.setClip(QRect());
    // The top and right edges use the default pen, while the bottom and left axes use a black pen
    // X(8) wide.
    s.setPen({});
    s.line(QLine(left, top, right, top));
    s.line(QLine(right, bottom, right, top));
    s.setPen({kChartBlack, m_o.X(8)});
    s.line(QLine(left, bottom, right, bottom));
    s.line(QLine(left, bottom, left, top));
}

void ChartDrawer::drawChannelCurves(ChartSurface &s, const RunState &state, const ChartGeometry &g, bool simulated,
                                    CurveCache *cache) const
{
    const SurfaceStep step(s);
    setClip(s, m_o.plotClip);
    const int channels = storedChannels(state.header);
    // One reduction choice for every channel, taken from the geometry's units per sample. With no
    // samples the curves are never treated as reduced.
    const bool reduced = g.sampleCount > 0 && dense(g.pxPerSample, m_o);
    for (int c = 0; c < channels; ++c) {
        if (!state.isShown(c))
            continue;
        // Simulated curves are never cached. Recorded ones come from the cache when one is given
        // and are computed afresh otherwise.
        const QPolygon points = simulated ? simulatedCurvePoints(state, c, g.pxPerDegree, m_o)
                                : cache   ? cache->curve(state.samples, state.deltaT, g, m_o, c)
                                          : curvePoints(state.samples, state.deltaT, c, g.pxPerDegree, m_o);
        if (points.size() < 2)
            continue;
        // c counts stored channels, so the colour is looked up by the input it maps to. Simulated
        // curves use a wider pen.
        s.setPen({state.channels.channelColour[state.inputOf(c)], simulated ? m_o.sim.curveWidth : 0});
        drawCurve(s, points, reduced);
    }
}

void ChartDrawer::drawCurves(ChartSurface &s, const RunState &state, const ChartGeometry &g, CurveCache *cache) const
{
    drawChannelCurves(s, state, g, false, cache);
}

void ChartDrawer::drawSimulatedSamples(ChartSurface &s, const RunState &state, const ChartGeometry &g) const
{
    drawChannelCurves(s, state, g, true, nullptr);
}

void ChartDrawer::drawBackgroundCurves(ChartSurface &s, const BackgroundScale &background, const BackgroundCurve &bg,
                                       const ChartGeometry &g, CurveCache *cache) const
{
    const SurfaceStep step(s);
    setClip(s, m_o.plotClip);
    // The captured count is clamped so a bad capture cannot index past the per-input arrays.
    const int channels = std::clamp(bg.channelCount(), 0, kChannels);
    const bool reduced = dense(g.bgPxPerSample, m_o);
    for (int r = 0; r < channels; ++r) {
        // The input is found through the mask captured with the background, not the open run's
        // mask. Results of kChannels or more are skipped.
        const int input = bg.inputOf(r);
        if (input >= kChannels || !bg.show(input))
            continue;
        const QPolygon points = cache ? cache->background(background, bg, g, m_o, r)
                                      : backgroundPoints(background, bg, r, g.pxPerDegree, m_o);
        if (points.size() < 2)
            continue;
        // The 2-pixel pen as what it covers, two pixels across the line in
        // either direction: the one-pixel line and its copy one pixel up and
        // to the left (as fast as the thin curves).
        s.setPen({bg.colour(input)});
        drawCurve(s, points, reduced);
        drawCurve(s, points.translated(-1, -1), reduced);
    }
}

void ChartDrawer::drawDeltaTCurve(ChartSurface &s, const DifferenceCurve &deltaT, const ChartGeometry &g) const
{
    // The number of samples comes from the geometry. A negative count is treated as 0.
    const int n = std::max(g.sampleCount, 0);
    // Paper draws the texts, guides and marks of a run without samples too
    // (the maximum 0 at sample 0, on the axes).
    if (n == 0 && !m_o.onPaper())
        return;
    // Views the first n values of the difference curve; its storage must hold at least n values.
    const std::span<const float> curve(deltaT.curve.data(), size_t(n));
    const ChartScales sc = g.scales();
    DeltaTCurve d;
    d.pxPerSample = sc.pxPerSample;
    // The maximum is searched within the run's from–to window, which is kept inside the run.
    const DeltaTMaximum m = deltaTMaximum(curve, n, deltaT.deltaTFrom, deltaT.deltaTTo);
    d.from = m.from; // the window kept inside the run
    d.to = m.to;
    d.maximum = m.value;
    d.maximumIndex = m.sample;
    const DeltaTMarks marks = deltaTMarks(d, curve, n, deltaT.maxTimeShift, sc, m_o.deltaT.places, m_o.medium);

    QPolygon points;
    // Each segment adds its end point, and the first segment also adds its start. For example
    // firstSegment 3, endSegment 6 and n 10 give the points of samples 3, 4, 5 and 6.
    for (int i = std::max(marks.firstSegment, 0); i < marks.endSegment && i + 1 < n; ++i) {
        if (points.isEmpty())
            points << deltaTPoint(d, sc, i, curve[size_t(i)]);
        points << deltaTPoint(d, sc, i + 1, curve[size_t(i + 1)]);
    }
    const SurfaceStep step(s);
    s.setClip(marks.clip);
    s.setFont(m_o.deltaT.font);
    s.setPen({kChartRed});
    s.polyline(points);
    s.setTextColour(kChartRed);
    s.text(marks.maximumTextAt, marks.maximumText);
    s.text(marks.nameTextAt, marks.nameText);
    s.setPen({kChartRed, 0, true, m_o.dotLength});
    s.line(marks.maximumVertical);
    s.line(marks.maximumHorizontal);
    // The text colour is set back to black for whatever is drawn next.
    s.setTextColour(kChartBlack);
    if (marks.windowLines.isEmpty())
        return;
    s.setPen({kChartRed});
    s.setBrush(kChartRed);
    // Each window line has a filled red rectangle at the same index in windowMarkers.
    for (qsizetype i = 0; i < marks.windowLines.size(); ++i) {
        s.line(marks.windowLines[i]);
        const QRect &r = marks.windowMarkers[i];
        s.rectangle(r.left(), r.top(), r.right(), r.bottom());
    }
}

void ChartDrawer::drawChannelLabels(ChartSurface &s, const RunHeader &header, const ChannelSettings &channels) const
{
    const SurfaceStep step(s);
    drawTexts(s, channelLabels(header, channels, m_o), m_o.channelLabels.font);
}

void ChartDrawer::drawTimeCaption(ChartSurface &s, ChartSize chartSize) const
{
    const SurfaceStep step(s);
    drawTexts(s, {timeCaption(chartSize, m_o)}, m_o.labelFont);
}

QList<AnnotationMark> annotationMarks(const AnnotationTexts &annotations, const AnnotationFlags &selected,
                                      const ChartScales &sc, const ChartOptions &o)
{
    // Paper lists every slot, the unused ones at the time origin.
    const AnnotationStyle &style = o.annotations.style;
    const bool everySlot = o.onPaper();
    QList<AnnotationMark> marks;
    // The background carries from slot to slot. A selected slot, or one whose type gives no
    // background (0), keeps the last one set, starting from the style's first background.
    std::optional<QRgb> background = style.firstBackground;
    for (int i = 0; i < kAnnotationCacheSize; ++i) {
        const AnnotationEntry &entry = annotations.entries[size_t(i)];
        const bool picked = selected[size_t(i)];
        // No colour has alpha 0: it marks a type without a background.
        const QRgb typed = annotationBackground(entry[0], 0);
        // This update runs before the unused test, so a skipped slot can still set the background
        // for the slots after it.
        if (!picked && typed != 0)
            background = typed;
        if (!everySlot && !annotationFigure(entry, sc))
            continue; // unused
        // entry[1] is the mark's text. On paper an unused slot is still listed, at the time
        // origin.
        marks.append({annotationFigureOf(entry, sc, style.size), entry[1], background, picked});
    }
    return marks;
}

QList<CursorSpan> cursorSpans(const CursorResults &cursors, const ChartGeometry &g, const ChartOptions &o)
{
    const double sx = o.sx, sy = o.sy;
    const double pxs = float(g.pxPerSample), pxd = float(g.pxPerDegree);
    // Device x of cursor sample i, moved right by the style's lineDx.
    const auto xOf = [&](int i) { return wholePosition(g.plotLeft * sx + o.spans.lineDx * sx + i * pxs * sx); };
    const auto yOf = [&](double v) { return wholePosition(g.plotBottom * sy - v * pxd * sy); };
    // A horizontal line at the given height between two cursors, with its text at their midpoint.
    // For example samples 100 and 40 give lo 40 and half 30, so the text is at sample 70 plus
    // textDx, raised to textDegrees.
    const auto span = [&](int a, int b, double degrees, double textDegrees, const QString &text) {
        const int y = yOf(degrees);
        const int lo = std::min(a, b), half = std::abs(a - b) / 2;
        const int x = wholePosition(g.plotLeft * sx + o.spans.textDx * sx + lo * pxs * sx + half * pxs * sx);
        return CursorSpan{QLine(xOf(a), y, xOf(b), y), QPoint(x, yOf(textDegrees)), text};
    };
    const auto &c = cursors.cursorSample;
    // Red to blue sits at 25° with its text at 40°; green to black sits at 45° with its text at
    // 60°.
    return {span(c[kRed], c[kBlue], 25, 40, cursors.spanRedBlue),
            span(c[kGreen], c[kBlack], 45, 60, cursors.spanGreenBlack)};
}

void ChartDrawer::drawSimulationZones(ChartSurface &s, const ZoneOverlay &z) const
{
    const SurfaceStep step(s);
    s.setClip(QRect());
    s.setPen({m_o.sim.zoneColour});
    // Boundaries are already in device pixels, so they are drawn without scaling and with no clip.
    for (int x : z.boundaryX)
        s.line(QLine(x, z.lineTop, x, z.lineBottom));
    s.setTextColour(m_o.sim.zoneColour);
    s.setTextBackground(m_o.zones.nameBackground);
    s.setFont(ChartFontSpec{QString(), 0, 0, 0}); // the names in the application's own font
    for (const ZoneOverlay::Name &n : z.names)
        s.text(n.at, n.text);
    s.setPen({m_o.sim.setPointColour});
    s.lines(z.setPointLines);
}

void ChartDrawer::drawSimulationCurves(ChartSurface &s, const SimulationFigure &f) const
{
    const SurfaceStep step(s);
    s.setClip(f.curveClip);
    for (const SimCurve &c : f.curves) {
        // Every simulated curve uses a 2-pixel pen in its own colour, clipped to the figure's
        // curve area.
        s.setPen({c.colour, 2});
        s.polyline(c.points);
    }
}

QList<ChartText> simZoneTable(const OvenContext &context, const SimulationState &simulation, QPoint at)
{
    QList<ChartText> out{{at, QStringLiteral("温区设定"), kChartBlue, kChartWhite}};
    // Zones 1 .. zoneCount − 2, capped by the slot count. With fewer than 3 zones only the heading
    // is built.
    const int last = std::min(context.zoneCount - 2, kZoneSlots - 1);
    for (int k = 1; k <= last; ++k) {
        // Columns are 160 units apart starting at the heading's x. Under each zone name come the
        // simulated set-point and the bottom heater text.
        const int x = at.x() + 160 * (k - 1);
        out << ChartText{QPoint(x, at.y() + 60), conv::format("Z%d", k), kChartBlue, kChartWhite}
            << ChartText{QPoint(x - 10, at.y() + 120), simulation.simSetPoint[size_t(k)], kChartBlue, kChartWhite}
            << ChartText{QPoint(x - 10, at.y() + 170), context.bottomHeater[size_t(k)], kChartBlue, kChartWhite};
    }
    return out;
}

void ChartDrawer::drawSimZoneTable(ChartSurface &s, const QList<ChartText> &table) const
{
    const SurfaceStep step(s);
    // Selected even without a table: what is drawn next keeps them.
    s.setFont(m_o.sim.zoneTableFont);
    s.setTextBackground(kChartWhite);
    s.setTextColour(kChartBlue);
    drawTexts(s, table, m_o.sim.zoneTableFont);
}

void ChartDrawer::drawAnnotations(ChartSurface &s, const QList<AnnotationMark> &marks) const
{
    const SurfaceStep step(s);
    const QRect &c = m_o.annotations.clip;
    // The annotation clip is scaled corner by corner through X and Y. An empty one clears the
    // clip.
    s.setClip(c.isEmpty()
                  ? QRect()
                  : QRect(QPoint(m_o.X(c.left()), m_o.Y(c.top())), QPoint(m_o.X(c.right()), m_o.Y(c.bottom()))));
    s.setFont(m_o.annotations.font);
    // Without a style colour the text colour is whatever an earlier step left set.
    if (m_o.annotations.style.textColour)
        s.setTextColour(*m_o.annotations.style.textColour);
    const auto draw = [&](const AnnotationMark &m) {
        const AnnotationFigure &f = m.figure;
        const auto cross = [&s](QPoint at, int h) {
            s.line(QLine(at.x() - h, at.y(), at.x() + h, at.y()));
            s.line(QLine(at.x(), at.y() - h, at.x(), at.y() + h));
        };
        s.line(QLine(f.start, f.end));
        cross(f.start, f.crossHalf);
        if (f.crossAtEnd)
            cross(f.end, f.crossHalf);
        // The text's top left corner is the figure's text point.
        s.text(f.textAt, m.text);
    };
    // Unselected marks solid on their backgrounds, then the selected ones dotted on none.
    s.setPen({});
    for (const AnnotationMark &m : marks)
        if (!m.selected) {
            // A mark without a background keeps the one set for the mark before it.
            if (m.background)
                s.setTextBackground(*m.background);
            draw(m);
        }
    // With nothing selected the dotted pass and its background change are skipped.
    if (std::none_of(marks.begin(), marks.end(), [](const AnnotationMark &m) { return m.selected; }))
        return;
    s.setPen({kChartBlack, 0, true, m_o.dotLength});
    s.setTextBackground(std::nullopt);
    for (const AnnotationMark &m : marks)
        if (m.selected)
            draw(m);
}

QList<CursorLine> cursorLines(const CursorResults &cursorResults, const ChartGeometry &g, const ChartOptions &o)
{
    const double sx = o.sx;
    // Units per sample are rounded to float first, as the other cursor positions are.
    const double pxs = float(g.pxPerSample);
    const int bottom = o.Y(g.plotBottom), top = o.Y(g.plotBottom - g.plotHeight);
    const struct {
        int cursor;
        QRgb colour;
    } cursors[] = {
        {kRed, qRgb(255, 0, 0)}, {kBlue, qRgb(0, 0, 255)}, {kGreen, qRgb(0, 255, 0)}, {kBlack, qRgb(0, 0, 0)}};
    QList<CursorLine> out;
    for (const auto &c : cursors) {
        // Cursor x is the plot's left edge plus sample × units per sample, plus 5 design units.
        const double x = g.plotLeft * sx + cursorResults.cursorSample[size_t(c.cursor)] * pxs * sx + 5 * sx;
        // The disc is 36 design units wide, centred on the line, reaching from 8 units above the
        // plot top to 28 below it.
        out << CursorLine{c.colour, QLine(wholeOf(x), bottom, wholeOf(x), top),
                          QRect(QPoint(wholeOf(x - 18 * sx), o.Y(g.plotBottom - g.plotHeight - 8)),
                                QPoint(wholeOf(x + 18 * sx), o.Y(g.plotBottom - g.plotHeight + 28)))};
    }
    return out;
}

void ChartDrawer::drawCursorMarks(ChartSurface &s, const QList<CursorLine> &lines, const QList<CursorSpan> &spans) const
{
    const SurfaceStep step(s);
    for (const CursorLine &c : lines) {
        s.setPen({c.colour, 8});
        s.line(c.line);
        s.setBrush(c.colour);
        s.ellipse(c.disc.left(), c.disc.top(), c.disc.right(), c.disc.bottom());
    }
    // With no spans, only the cursor lines and discs are drawn; the span font and background are
    // left unchanged.
    if (spans.isEmpty())
        return;
    s.setPen({});
    s.setTextBackground(m_o.spans.background);
    s.setFont(m_o.spans.font);
    if (m_o.spans.textColour)
        s.setTextColour(*m_o.spans.textColour);
    for (const CursorSpan &span : spans) {
        s.line(span.line);
        s.text(span.textAt, span.text);
    }
}

ChartDrawer::Result ChartDrawer::drawChart(ChartSurface &s, const RunState &state, const ChartGeometry &g,
                                           const ChartInputs &in, const BackgroundCurve *bg,
                                           const ChartOverlays &overlays, CurveCache *cache) const
{
    // The layers are painted in a fixed order, so a later layer lands on top: axis, time grid,
    // simulation zones, run curves, simulated curves, annotations, difference curve, background
    // curves, and cursor marks last.
    Result r;
    r.axis = drawTemperatureAxis(s, state.window, g, in);
    r.time = drawTimeGrid(s, state.context, state.simulation, g, in);
    if (overlays.simulation)
        drawSimulationZones(s, overlays.simulation->zones);
    drawCurves(s, state, g, cache);
    if (overlays.simulation)
        drawSimulationCurves(s, *overlays.simulation);
    if (overlays.annotations)
        drawAnnotations(s, *overlays.annotations);
    if (overlays.deltaT)
        drawDeltaTCurve(s, state.deltaT, g);
    // The background is painted only once a curve has been captured. It uses the scale stored in
    // the run state.
    if (bg && bg->isSet())
        drawBackgroundCurves(s, state.background, *bg, g, cache);
    // Cursor marks are drawn when spans are asked for or any cursor line exists. Missing spans are
    // drawn as an empty list.
    if (overlays.cursorSpans || !overlays.cursorLines.isEmpty())
        drawCursorMarks(s, overlays.cursorLines, overlays.cursorSpans.value_or(QList<CursorSpan>()));
    return r;
}

} // namespace viewer

namespace viewer {

namespace {

// The key of a kept curve: every value its points are computed from, the
// samples by a hash of their bits (exact enough that a changed sample
// always changes it in practice, and cheap beside reducing the curve).
class KeyWriter {
public:
    template <class T> KeyWriter &operator<<(const T &v)
    {
        // Appends the value's raw bytes, so only plain value types give a meaningful key.
        m_key.append(reinterpret_cast<const char *>(&v), sizeof v);
        return *this;
    }
    KeyWriter &operator<<(const QString &v)
    {
        m_key.append(reinterpret_cast<const char *>(v.constData()), v.size() * qsizetype(sizeof(QChar)));
        // A zero byte ends each string, so two adjacent strings cannot run together into the same
        // key.
        m_key.append('\0');
        return *this;
    }
    template <class At> KeyWriter &samples(int n, At at)
    {
        // Two hash lanes: even-indexed samples go into a and odd-indexed ones into b. With an odd
        // count the last sample goes into a. Both lanes and n are appended, so curves of different
        // lengths differ.
        quint64 a = 0x9E3779B97F4A7C15ull, b = 0xC2B2AE3D27D4EB4Full;
        for (int i = 0; i + 1 < n; i += 2) {
            a = (a ^ quint64(at(i))) * 0x100000001B3ull;
            b = (b ^ quint64(at(i + 1))) * 0x100000001B3ull;
        }
        if (n % 2)
            a = (a ^ quint64(at(n - 1))) * 0x100000001B3ull;
        return *this << a << b << n;
    }
    QByteArray key() const { return m_key; }

private:
    QByteArray m_key;
};

KeyWriter &scaleKey(KeyWriter &k, const ChartGeometry &g, const ChartOptions &o)
{
    // Every plot, scale and density value that the computed points depend on, shared by the run
    // and background keys.
    return k << o.plotLeft << o.plotBottom << o.plotWidth << o.sx << o.sy << o.medium << o.curves.denseSamplesPerPixel
             << g.pxPerDegree << g.sampleCount;
}

} // namespace

const QPolygon &CurveCache::curve(const SampleData &samples, const DifferenceCurve &deltaT, const ChartGeometry &g,
                                  const ChartOptions &o, int channel)
{
    // Out-of-range channels get a shared empty polygon rather than a slot.
    static const QPolygon none;
    if (channel < 0 || channel >= kChannels)
        return none;
    const int n = storedSamples(samples);
    const auto &s = samples.values[size_t(channel)];
    KeyWriter k;
    // Besides the scale, the key holds the sample count, this channel's time shift and the largest
    // shift, since paper trimming depends on the latter.
    scaleKey(k, g, o) << samples.count << deltaT.timeShift[size_t(channel)] << deltaT.maxTimeShift;
    k.samples(n, [&](int i) {
        quint32 bits;
        // Floats are hashed by their bit pattern, so a changed NaN or a sign of zero also changes
        // the key.
        std::memcpy(&bits, &s[size_t(i)], sizeof bits);
        return bits;
    });
    Slot &slot = m_curves[size_t(channel)];
    QByteArray key = k.key();
    // The points are recomputed only when the key differs; m_computed counts these recomputations.
    // The returned reference points into the slot and is replaced at the next change for that
    // channel.
    if (slot.key != key) {
        slot.points = curvePoints(samples, deltaT, channel, g.pxPerDegree, o);
        slot.key = std::move(key);
        ++m_computed;
    }
    return slot.points;
}

const QPolygon &CurveCache::background(const BackgroundScale &background, const BackgroundCurve &bg,
                                       const ChartGeometry &g, const ChartOptions &o, int r)
{
    static const QPolygon none;
    if (r < 0 || r >= kChannels)
        return none;
    const int n = std::clamp(background.bgSampleCount, 0, kMaxSamples);
    KeyWriter k;
    // The background key holds the captured count, the captured units per sample and the channel's
    // time shift. The samples are hashed as their int values.
    scaleKey(k, g, o) << background.bgSampleCount << background.bgPxPerSample << bg.timeShift(r);
    k.samples(n, [&](int i) { return quint32(bg.sample(r, i)); });
    Slot &slot = m_background[size_t(r)];
    QByteArray key = k.key();
    if (slot.key != key) {
        slot.points = backgroundPoints(background, bg, r, g.pxPerDegree, o);
        slot.key = std::move(key);
        ++m_computed;
    }
    return slot.points;
}

} // namespace viewer
