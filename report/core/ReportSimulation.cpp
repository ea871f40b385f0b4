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

constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kSpanBackground = 0xFFFFFFD4; // RGB(255,255,212)

} // namespace

void drawTemperatureScale(Dc &dc, RunState &s, const ChartRect &c, int highestSetPoint,
                          const std::function<int(int, int)> &sampleAt, int labelX)
{
    const int n = sampleCountOf(s);
    const int channels = storedChannels(s);
    int highest = 0;
    for (int ch = 0; ch < channels; ++ch) {
        if (!s.isShown(ch))
            continue;
        for (int k = 0; k < n - 1; ++k)
            highest = std::max(highest, sampleAt(ch, k));
    }
    if (on(s.showLimits))
        highest = std::max(highest, conv::asciiToInt(s.targetPeakTemp));
    if (on(s.showZones))
        highest = std::max(highest, highestSetPoint);

    const int bands = highest / 50 + 1;
    s.pxPerDegree = float(c.height) / float(bands * 50);
    const float band = float(c.height) / float(bands);
    const float B = float(c.bottom);

    dc.SelectFont(labelFont());
    dc.SelectPen(Pen{Pen::Dot, 0, kBlack});
    for (int b = 0; b < bands; ++b) {
        const int y = wholeOf(B - float(b) * band);
        dc.Line(c.left - 10, y, c.left + c.width, y);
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
        const float y = B - float(conv::asciiToInt(*value)) * s.pxPerDegree;
        dc.Line(c.left, wholeOf(y), c.left + c.width, wholeOf(y));
        dc.TextOut(c.left, wholeOf(y - 15.f), QString::fromUtf8(prefix) + *value + QStringLiteral(")"));
    }
}

void drawTimeGridPass(Dc &dc, RunState &s, const ChartRect &c, const viewer::ZoneTexts &setPoints, QRgb colour)
{
    const int n = sampleCountOf(s);
    const float speed = float(conv::asciiToDouble(s.beltSpeed)) / 60.f;
    s.samplePeriodSec = float(conv::asciiToDouble(s.samplePeriodMs)) / 1000.f;
    // A run without samples or without a period has no time scale.
    s.pxPerSample = n > 0 ? float(c.width) / float(n) : 0.f;
    const float duration = float(n) * s.samplePeriodSec;
    s.pxPerSecond = duration > 0.f ? float(c.width) / duration : 0.f;
    const float pps = s.pxPerSecond;
    const float pxs = s.pxPerSample;
    const float L = float(c.left), B = float(c.bottom);
    const int top = c.bottom - c.height, right = c.left + c.width;

    // Time labels, and the grid line of each.
    dc.SelectFont(labelFont());
    QList<int> times;
    if (duration / 720.f > 1.f) {
        const int step = int(duration / 12.f);
        for (int l = 1; l <= 12; ++l) {
            const int t = step * l;
            times << t;
            dc.TextOut(wholeOf(L + float(t) * pps - 70.f), c.bottom + 10,
                       conv::format("%d:%d:%d", t / 3600, t % 3600 / 60, t % 60));
        }
    } else {
        const int end = int(duration / 30.f + 1.f);
        for (int l = 1; l < end; ++l) {
            const int t = 30 * l;
            times << t;
            dc.TextOut(wholeOf(L + float(t) * pps - 40.f), c.bottom + 10, conv::format("0:%d:%d", t / 60, t % 60));
        }
    }
    dc.SelectPen(Pen{Pen::Dot, 0, kBlack});
    for (int t : times) {
        const int x = wholeOf(L + float(t) * pps);
        dc.Line(x, c.bottom, x, top);
    }

    dc.SetBkColor(kWhite);
    dc.SelectPen(Pen{});
    dc.Line(c.left, top, right, top);
    dc.Line(right, c.bottom, right, top);

    if (on(s.showZones)) {
        // Zone k runs from x[k] to x[k + 1]; segment 0 is the lead-in. A belt
        // that does not move puts no zone on the time axis.
        const int zones = zoneCountOf(s);
        std::array<int, viewer::kZoneSlots + 1> x{};
        x[0] = c.left;
        for (int k = 1; k < zones; ++k)
            x[size_t(k)] =
                speed > 0.f ? wholeOf(double(x[size_t(k - 1)])
                                      + conv::asciiToDouble(s.runZoneLength[size_t(k)]) / double(speed) * double(pps))
                            : right;
        dc.Line(x[0], c.bottom, x[0], top);
        for (int t = 0; t <= zones - 2; ++t) {
            const int at = x[size_t(t + 1)];
            if (at >= right)
                continue;
            dc.Line(at, c.bottom, at, top);
            if (t != zones - 2)
                dc.TextOut(at + 12, c.bottom - 50, conv::format("Z%d", t + 1));
        }
        for (int k = 1; k <= zones - 2; ++k) {
            dc.SelectPen(Pen{Pen::Solid, 0, colour});
            const int y = wholeOf(B - float(conv::asciiToInt(setPoints[size_t(k)])) * s.pxPerDegree);
            if (x[size_t(k)] < right)
                dc.Line(x[size_t(k)], y, std::min(x[size_t(k + 1)], right), y);
        }
    }

    dc.SelectPen(Pen{Pen::Solid, 8, kBlack});
    dc.Line(c.left, c.bottom, right, c.bottom);
    dc.Line(c.left, c.bottom, c.left, top);

    if (s.reportMode != 1)
        return;
    // Red, blue, green and black cursor; cursorSample holds black first.
    const std::pair<int, QRgb> cursors[] = {{3, kRed}, {2, kBlue}, {1, kGreen}, {0, kBlack}};
    for (const auto &[index, cursorColour] : cursors) {
        const float x = L + float(s.cursorSample[size_t(index)]) * pxs + 5.f;
        dc.SelectPen(Pen{Pen::Solid, 8, cursorColour});
        dc.Line(wholeOf(x), c.bottom, wholeOf(x), top);
        dc.SelectBrush(cursorColour);
        dc.Ellipse(wholeOf(x - 18.f), top - 8, wholeOf(x + 18.f), top + 28);
    }
    dc.SelectPen(Pen{});
    dc.SetBkColor(kSpanBackground);
    auto span = [&](int a, int b, float lineDegrees, float textDegrees, const QString &text) {
        const int sa = s.cursorSample[size_t(a)], sb = s.cursorSample[size_t(b)];
        const int y = wholeOf(B - lineDegrees * s.pxPerDegree);
        dc.Line(wholeOf(L + float(sa) * pxs), y, wholeOf(L + float(sb) * pxs), y);
        const int m = std::min(sa, sb);
        const int h = std::abs(sa - sb) / 2;
        dc.TextOut(wholeOf(L - 30.f + float(m) * pxs + float(h) * pxs), wholeOf(B - textDegrees * s.pxPerDegree), text);
    };
    span(3, 2, 25.f, 40.f, s.spanRedBlue);
    span(1, 0, 45.f, 60.f, s.spanGreenBlack);
}

void drawCurves(Dc &dc, RunState &s, const ChartRect &c, const std::function<float(int, int)> &valueAt, int penWidth)
{
    const int n = sampleCountOf(s);
    s.pxPerSample = n > 0 ? float(c.width) / float(n) : 0.f;
    const float pxs = s.pxPerSample;
    const float ppd = s.pxPerDegree;
    const float L = float(c.left), B = float(c.bottom);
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

void drawSimTemperatureAxis(Dc &dc, RunState &s, const ChartRect &c)
{
    int highestSetPoint = 0;
    const int zones = zoneCountOf(s);
    for (int k = 0; k < zones; ++k)
        highestSetPoint = std::max({highestSetPoint, conv::asciiToInt(s.simSetPoint[size_t(k)]),
                                    conv::asciiToInt(s.simSetPointOld[size_t(k)])});
    drawTemperatureScale(
        dc, s, c, highestSetPoint, [&s](int ch, int k) { return s.simSamples[size_t(ch)][size_t(k)]; }, 240);
}

void drawSimTimeGrid(Dc &dc, RunState &s, const ChartRect &c)
{
    drawTimeGridPass(dc, s, c, s.simSetPoint, kBlue);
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

void drawSimCurves(Dc &dc, RunState &s, const ChartRect &c)
{
    drawCurves(
        dc, s, c, [&s](int ch, int k) { return float(s.simSamples[size_t(ch)][size_t(k)]); }, 1);
}

} // namespace report
