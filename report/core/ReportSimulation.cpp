#include "report/core/ReportSimulation.h"

#include "shell/db/TextConv.h"
#include "viewer/core/AnalysisInput.h"

#include <algorithm>
#include <cstdlib>

using viewer::RunState;
using viewer::wholeOf;

namespace report {

ReportFont labelFont()
{
    return {QStringLiteral("Times New Roman"), 32, 16, 400, 0};
}
ReportFont simZoneTableFont()
{
    return {QStringLiteral("新宋体"), 36, 24, 0, 0};
}

namespace {

int sampleCountOf(const RunState &s)
{
    return std::clamp(s.sampleCount, 0, viewer::kMaxSamples);
}
int zoneCountOf(const RunState &s)
{
    return std::clamp(s.zoneCount, 0, viewer::kZoneSlots);
}
bool on(const QString &option)
{
    return option == QLatin1String("1");
}

} // namespace

int simAxisTop(const RunState &s)
{
    const int n = sampleCountOf(s);
    const int channels = storedChannels(s);
    int highest = 0;
    for (int ch = 0; ch < channels; ++ch) {
        if (!s.isShown(ch))
            continue;
        for (int k = 0; k < n - 1; ++k)
            highest = std::max(highest, s.simSamples[size_t(ch)][size_t(k)]);
    }
    if (on(s.showLimits))
        highest = std::max(highest, conv::asciiToInt(s.targetPeakTemp));
    if (on(s.showZones)) {
        const int zones = zoneCountOf(s);
        for (int k = 0; k < zones; ++k)
            highest = std::max(
                {highest, conv::asciiToInt(s.simSetPoint[size_t(k)]), conv::asciiToInt(s.simSetPointOld[size_t(k)])});
    }
    return highest;
}

void drawTemperatureScale(Dc &dc, const RunState &s, const viewer::ChartGeometry &g, int labelX)
{
    const int bands = g.steps;
    const float pxPerDegree = float(g.pxPerDegree);
    const float band = float(g.plotHeight) / float(bands);
    const float B = float(g.plotBottom);

    dc.SelectFont(labelFont());
    dc.SelectPen(Pen{Pen::Dot, 0, kBlack});
    for (int b = 0; b < bands; ++b) {
        const int y = wholeOf(B - float(b) * band);
        dc.Line(g.plotLeft - 10, y, g.plotLeft + g.plotWidth, y);
    }
    for (int m = 0; m <= bands; ++m) {
        dc.SetBkColor(kWhite);
        dc.TextOut(labelX, wholeOf(B - float(m) * band - 5.f), QString::number(m * 50));
    }

    if (!on(s.showLimits))
        return;
    dc.SelectPen(Pen{});
    dc.SetBkColor(kWhite);
    const std::pair<const QString *, const char *> limits[] = {{&s.soakEndT, " 均温结束 ("},
                                                               {&s.targetPeakTemp, " 波峰最高温度 ("},
                                                               {&s.liquidousTemp, " 浸锡温度 ("},
                                                               {&s.soakStartT, " 均温开始 ("}};
    for (const auto &[value, prefix] : limits) {
        const float y = B - float(conv::asciiToInt(*value)) * pxPerDegree;
        dc.Line(g.plotLeft, wholeOf(y), g.plotLeft + g.plotWidth, wholeOf(y));
        dc.TextOut(g.plotLeft, wholeOf(y - 15.f), QString::fromUtf8(prefix) + *value + QStringLiteral(")"));
    }
}

void drawTimeGridPass(Dc &dc, const RunState &s, const viewer::ChartGeometry &g, const viewer::ZoneTexts &setPoints,
                      QRgb colour)
{
    // A run without samples or without a time axis has no time scale.
    const float duration = float(g.duration);
    const float pps = float(g.pxPerSecond);
    const float ppd = float(g.pxPerDegree);
    const float L = float(g.plotLeft), B = float(g.plotBottom);
    const int left = g.plotLeft, bottom = g.plotBottom;
    const int top = g.plotBottom - g.plotHeight, right = g.plotLeft + g.plotWidth;

    // Time labels, and the grid line of each. The duration is at most
    // 18000 samples of a minute, so the ticks stay far inside int.
    dc.SelectFont(labelFont());
    QList<int> times;
    if (duration / 720.f > 1.f) {
        const int step = wholeOf(duration / 12.f);
        for (int l = 1; l <= 12; ++l) {
            const int t = step * l;
            times << t;
            dc.TextOut(wholeOf(L + float(t) * pps - 70.f), bottom + 10,
                       conv::format("%d:%d:%d", t / 3600, t % 3600 / 60, t % 60));
        }
    } else {
        const int end = wholeOf(duration / 30.f + 1.f);
        for (int l = 1; l < end; ++l) {
            const int t = 30 * l;
            times << t;
            dc.TextOut(wholeOf(L + float(t) * pps - 40.f), bottom + 10, conv::format("0:%d:%d", t / 60, t % 60));
        }
    }
    dc.SelectPen(Pen{Pen::Dot, 0, kBlack});
    for (int t : times) {
        const int x = wholeOf(L + float(t) * pps);
        dc.Line(x, bottom, x, top);
    }

    dc.SetBkColor(kWhite);
    dc.SelectPen(Pen{});
    dc.Line(left, top, right, top);
    dc.Line(right, bottom, right, top);

    if (on(s.showZones)) {
        // Zone k runs from the geometry's start k to start k + 1; segment 0 is
        // the lead-in. Zones without width (a belt that does not move) stand
        // at the right edge, where none is drawn.
        const int zones = zoneCountOf(s);
        const auto x = [&](int k) {
            if (k == 0)
                return left;
            return k < g.zoneStarts.size() ? g.zoneStarts[k] : right;
        };
        dc.Line(x(0), bottom, x(0), top);
        for (int t = 0; t <= zones - 2; ++t) {
            const int at = x(t + 1);
            if (at >= right)
                continue;
            dc.Line(at, bottom, at, top);
            if (t != zones - 2)
                dc.TextOut(at + 12, bottom - 50, conv::format("Z%d", t + 1));
        }
        for (int k = 1; k <= zones - 2; ++k) {
            dc.SelectPen(Pen{Pen::Solid, 0, colour});
            const int y = wholeOf(B - float(conv::asciiToInt(setPoints[size_t(k)])) * ppd);
            if (x(k) < right)
                dc.Line(x(k), y, std::min(x(k + 1), right), y);
        }
    }

    dc.SelectPen(Pen{Pen::Solid, 8, kBlack});
    dc.Line(left, bottom, right, bottom);
    dc.Line(left, bottom, left, top);

    drawCursorLines(dc, s, g);
}

void drawCurves(Dc &dc, const RunState &s, const viewer::ChartGeometry &g,
                const std::function<float(int, int)> &valueAt, int penWidth)
{
    const int n = sampleCountOf(s);
    const float pxs = float(g.pxPerSample);
    const float ppd = float(g.pxPerDegree);
    const float L = float(g.plotLeft), B = float(g.plotBottom);
    const int S = s.maxTimeShift;
    const int channels = storedChannels(s);
    for (int ch = 0; ch < channels; ++ch) {
        if (!s.isShown(ch))
            continue;
        dc.SelectPen(Pen{Pen::Solid, penWidth, s.channelColour[size_t(s.inputOf(ch))]});
        const int d = s.timeShift[size_t(ch)];
        for (int j = std::max(S + 2, 0); j < n - S - 2 && j + 1 < n; ++j)
            dc.Line(wholeOf(L + float(j + d) * pxs), wholeOf(B - ppd * valueAt(ch, j)),
                    wholeOf(L + float(j + d + 1) * pxs), wholeOf(B - ppd * valueAt(ch, j + 1)));
    }
}

void drawSimTemperatureAxis(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    drawTemperatureScale(dc, s, g, 240);
}

void drawSimTimeGrid(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    drawTimeGridPass(dc, s, g, s.simSetPoint, kBlue);
}

void drawSimZoneTable(Dc &dc, const RunState &s)
{
    dc.SelectFont(simZoneTableFont());
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kBlue);
    if (!on(s.showZones) || s.reportMode == 1)
        return;
    dc.TextOut(510, 1580, QStringLiteral("温区设定"));
    const int last = std::min(s.zoneCount - 2, viewer::kZoneSlots - 1);
    for (int k = 1; k <= last; ++k) {
        const int x = 160 * (k - 1);
        dc.TextOut(510 + x, 1640, conv::format("Z%d", k));
        dc.TextOut(500 + x, 1700, s.simSetPoint[size_t(k)]);
        dc.TextOut(500 + x, 1750, s.bottomHeater[size_t(k)]);
    }
}

void drawSimCurves(Dc &dc, const RunState &s, const viewer::ChartGeometry &g)
{
    drawCurves(
        dc, s, g, [&s](int ch, int k) { return float(s.simSamples[size_t(ch)][size_t(k)]); }, 1);
}

} // namespace report
