#include "viewer/core/Cursor.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/TextConv.h"
#include "viewer/core/RunState.h"

#include <QDateTime>

#include <algorithm>
#include <cstdlib>

namespace viewer {

namespace {

// The time text of the read-out: "00;mm;ss" up to 3600 s, "hh;mm;ss" above.
QString readoutTime(int s)
{
    if (s <= 3600)
        return conv::format("00;%02d;%02d", s / 60, s % 60);
    return conv::format("%02d;%02d;%02d", s / 3600, (s % 3600) / 60, s % 60);
}

std::optional<QDateTime> clockAt(const QString &runDate, int sample, float samplePeriod)
{
    const std::optional<runformat::RunDate> date = runformat::readRunDate(runDate);
    if (!date)
        return std::nullopt;
    const int offset = wholeOf(double(sample) * double(samplePeriod));
    return date->start().addSecs(offset); // local time, daylight saving as the system has it
}

} // namespace

std::optional<QString> readoutText(QPoint at, const ChartScales &sc)
{
    if (!(sc.pxPerSample > 0.f) || !(sc.pxPerDegree > 0.f) || !(sc.sx > 0.f) || !(sc.sy > 0.f))
        return std::nullopt;
    const float x = float(at.x()), y = float(at.y());
    const float bandBottom = sc.open ? 885.f : 500.f;
    if (!(x > 25.f * sc.sx && x < 1240.f * sc.sx && y > 25.f * sc.sy && y < bandBottom * sc.sy))
        return std::nullopt;
    const int fromLeft = std::abs(wholeOf(x / sc.sx - float(sc.plotLeft)));
    const int s = wholeOf(float(fromLeft) / sc.pxPerSample * sc.samplePeriod + 0.05);
    const int t = wholeOf((float(sc.plotBottom) - y / sc.sy) / sc.pxPerDegree);
    // Without a time axis the time is blank, the temperature in its place.
    const QString time = periodUsable(sc.samplePeriod) ? readoutTime(s) : QStringLiteral("  ;  ;  ");
    return time + conv::format("-%d", t) + QStringLiteral("`C");
}

QString readoutStartText()
{
    return QStringLiteral("000°C");
}

std::optional<PlotRect> zoomIn(const PlotRect &plot, QPoint down, QPoint up, float sx, float sy)
{
    const int dx = std::abs(down.x() - up.x());
    const int dy = std::abs(down.y() - up.y());
    if (dx < 10 || dy < 10 || !(sx > 0.f) || !(sy > 0.f))
        return std::nullopt;
    // A selection larger than the plot keeps the scale (factor 1) instead of
    // shrinking the plot to nothing.
    const int fx = std::max(plot.width / dx, 1);
    const int fy = std::max(plot.height / dy, 1);
    const int xl = std::min(down.x(), up.x());
    const int yb = std::max(down.y(), up.y());
    PlotRect z;
    z.width = plot.width * fx;
    z.height = plot.height * fy;
    z.left = wholeOf(float(plot.left * fx + plot.left) - float(fx * xl) / sx);
    z.bottom = wholeOf(float(plot.bottom * fy + plot.bottom) - float(fy * yb) / sy);
    return z;
}

QString spanText(int t)
{
    if (t <= 3600)
        return conv::format("0:%d:%d", t / 60, t % 60);
    return conv::format("%d:%d:%d", t / 3600, (t % 3600) / 60, t % 60);
}

CursorReadout cursorReadout(const RunSamples &run, std::span<const int> shift,
                            const std::array<int, kCursorCount> &handleLeft, const ChartScales &sc, float samplePeriod,
                            const QString &runDate)
{
    CursorReadout r;
    const float perSample = sc.pxPerSample * sc.sx;
    for (int k = 0; k < kCursorCount; ++k)
        r.sample[size_t(k)] =
            perSample > 0.f ? wholeOf((float(handleLeft[size_t(k)]) - float(sc.plotLeft) * sc.sx) / perSample) : 0;

    // Spans between the pairs in whole seconds.
    const double period = samplePeriod;
    // The magnitude is taken before the whole number: a span beyond the int
    // range is the range's end, never the negation of its lowest value.
    const int tRB = wholeOf(std::abs(period * (double(r.sample[kRed]) - r.sample[kBlue])));
    const int tGK = wholeOf(std::abs(period * (double(r.sample[kGreen]) - r.sample[kBlack])));
    r.spanRedBlue = spanText(tRB);
    r.spanGreenBlack = spanText(tGK);

    const int V = run.channelCount();
    const int n = run.count();
    std::array<std::vector<float>, kCursorCount> temp;
    for (auto &t : temp)
        t.assign(size_t(V), 0.f);
    for (int c = 0; c < V; ++c) {
        const int sh = c < int(shift.size()) ? shift[size_t(c)] : 0;
        for (int k = 0; k < kCursorCount; ++k) {
            // A handle beyond either end of the run reads the run's end sample there.
            const int j = std::clamp(r.sample[size_t(k)] + 2 - sh, 0, std::max(n - 1, 0));
            temp[size_t(k)][size_t(c)] = n > 0 ? run.at(c, j) : 0.f;
        }
    }

    auto texts = [&](int k) {
        std::vector<QString> out;
        for (float v : temp[size_t(k)])
            out.push_back(conv::format("%5.1f", double(v)));
        return out;
    };
    r.tempBlack = texts(kBlack);
    r.tempGreen = texts(kGreen);
    r.tempBlue = texts(kBlue);
    r.tempRed = texts(kRed);
    for (int c = 0; c < V; ++c) {
        const float rb = temp[kRed][size_t(c)] - temp[kBlue][size_t(c)];
        const float gk = temp[kGreen][size_t(c)] - temp[kBlack][size_t(c)];
        r.deltaRB.push_back(conv::format("%5.1f", double(rb)));
        r.deltaGK.push_back(conv::format("%5.1f", double(gk)));
        // A span under one whole second has no rate: 0.
        r.rateRB.push_back(conv::format("%5.1f", tRB > 0 ? double(rb / float(tRB)) : 0.0));
        r.rateGK.push_back(conv::format("%5.1f", tGK > 0 ? double(gk / float(tGK)) : 0.0));
    }

    for (int k = 0; k < kCursorCount; ++k) {
        r.deltaT[size_t(k)] = spreadOfShownChannels(temp[size_t(k)], run.shown, V);
        r.time[size_t(k)] = cursorClockTime(runDate, r.sample[size_t(k)], samplePeriod);
        r.date[size_t(k)] = cursorClockDate(runDate, r.sample[size_t(k)], samplePeriod);
    }

    // Without a usable period the spans, the rates and the clock times have
    // no scale: blank, as the time axis is.
    if (!periodUsable(samplePeriod)) {
        r.spanRedBlue.clear();
        r.spanGreenBlack.clear();
        for (auto *rates : {&r.rateRB, &r.rateGK})
            for (QString &t : *rates)
                t.clear();
        for (auto *clock : {&r.time, &r.date})
            for (QString &t : *clock)
                t.clear();
    }
    return r;
}

QString cursorClockTime(const QString &runDate, int sample, float samplePeriod)
{
    const auto at = clockAt(runDate, sample, samplePeriod);
    return at ? at->toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString cursorClockDate(const QString &runDate, int sample, float samplePeriod)
{
    const auto at = clockAt(runDate, sample, samplePeriod);
    return at ? at->toString(QStringLiteral("yy-MM-dd")) : QString();
}

std::optional<int> markerTemperature(int top, const ChartScales &sc)
{
    const double perDegree = double(sc.pxPerDegree) * sc.sy;
    if (!(perDegree > 0.0))
        return std::nullopt;
    // The marker's top is 6 design units above its line, truncated to a pixel
    // below the line's height; a small allowance absorbs the float rounding.
    const double value = (double(sc.plotBottom) * sc.sy - 6.0 * sc.sy - double(top)) / perDegree;
    return wholeOf(value + 1e-3);
}

} // namespace viewer
