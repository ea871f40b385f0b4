#include "viewer/core/Analysis.h"

#include "shell/core/TextConv.h"
#include "viewer/core/RunState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace viewer {

namespace {

constexpr int kMaxChannels = 16;

// Samples of one stored channel, n of them.
struct Channel {
    std::span<const float> s;
    int n = 0;
    float operator()(int i) const { return s[size_t(i)]; }
    // The sample that tells whether the run ends above a temperature: the
    // fifth from the end, or the first of a shorter run; none when empty.
    std::optional<float> nearEnd() const
    {
        if (n <= 0)
            return std::nullopt;
        return s[size_t(std::max(n - 5, 0))];
    }
};

template <class Pred> std::optional<int> firstIn(const Channel &ch, int from, int to, Pred pred)
{
    for (int i = std::max(from, 0); i < std::min(to, ch.n); ++i)
        if (pred(ch(i)))
            return i;
    return std::nullopt;
}

// The time of k samples, in single precision as the chart keeps it.
float timeOf(int k, float period)
{
    return float(k) * period;
}

QString oneDecimal(double v)
{
    return conv::format("%3.1f", v);
}
QString whole(int v)
{
    return conv::format("%d", v);
}

} // namespace

int runningWholeMax(std::span<const float> values, int from, int to, int start, bool orEqual)
{
    from = std::max(from, 0);
    to = std::min(to, int(values.size()));
    // Four maxima side by side; "v > m ? v : m" passes NaN by, and the sign
    // of a zero, which these can leave either way, has no whole number of
    // its own.
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    float m0 = kNone, m1 = kNone, m2 = kNone, m3 = kNone;
    const float *v = values.data();
    int i = from;
    for (; i + 4 <= to; i += 4) {
        m0 = v[i] > m0 ? v[i] : m0;
        m1 = v[i + 1] > m1 ? v[i + 1] : m1;
        m2 = v[i + 2] > m2 ? v[i + 2] : m2;
        m3 = v[i + 3] > m3 ? v[i + 3] : m3;
    }
    for (; i < to; ++i)
        m0 = v[i] > m0 ? v[i] : m0;
    m0 = m1 > m0 ? m1 : m0;
    m2 = m3 > m2 ? m3 : m2;
    const float largest = m2 > m0 ? m2 : m0;
    const bool passes = orEqual ? float(start) <= largest : float(start) < largest;
    return passes ? wholeOf(largest) : start;
}

int RunSamples::channelCount() const
{
    return std::min(int(channels.size()), kMaxChannels);
}

int RunSamples::count() const
{
    int n = std::max(sampleCount, 0);
    for (int c = 0; c < channelCount(); ++c)
        n = std::min(n, int(channels[size_t(c)].size()));
    return n;
}

ProfileResults analyseProfile(const RunSamples &run, const ProcessWindow &window)
{
    const int V = run.channelCount();
    const int n = run.count();
    const float P = run.samplePeriod;
    const double D = conv::asciiToDouble(window.liquidousTemp);
    const int Dint = conv::asciiToInt(window.liquidousTemp);

    ProfileResults r;
    r.channels.resize(size_t(V));
    std::vector<Channel> ch(static_cast<size_t>(V));
    for (int c = 0; c < V; ++c)
        ch[size_t(c)] = {run.channels[size_t(c)], n};

    // Per channel, as the steps leave them for the later steps.
    std::vector<int> trough(size_t(V), 100), peak(size_t(V), 0), secondPeak(size_t(V), 0);
    std::vector<int> waveEntry(size_t(V), 0), preheatMax(size_t(V), 0);

    for (int c = 0; c < V; ++c) {
        const Channel &s = ch[size_t(c)];
        // Dip crossings: first sample above D, and the last one above D after sample 10.
        const int firstAbove = firstIn(s, 0, n, [&](float v) { return v > D; }).value_or(0);
        std::optional<int> lastAbove;
        for (int i = n - 1; i > 10; --i)
            if (s(i) > D) {
                lastAbove = i;
                break;
            }
        // Trough between the waves: the lowest sample below the whole dip temperature.
        int troughValue = Dint;
        if (lastAbove)
            for (int i = firstAbove; i < *lastAbove; ++i)
                if (troughValue > s(i)) {
                    troughValue = wholeOf(s(i));
                    trough[size_t(c)] = i;
                }
        // Wave peak from the trough on.
        const int pk = runningWholeMax(s.s, trough[size_t(c)], n, 0, false);
        peak[size_t(c)] = pk;
        r.channels[size_t(c)].wavePeak = whole(pk);
    }

    // Peak difference over the shown channels, from the peak texts.
    std::optional<double> mx, mn;
    for (int c = 0; c < V; ++c) {
        if (!run.isShown(c))
            continue;
        const double v = conv::asciiToDouble(r.channels[size_t(c)].wavePeak);
        if (!mx) {
            mx = mn = v;
            continue;
        }
        if (v > *mx)
            mx = v;
        if (v < *mn)
            mn = v;
    }
    r.peakDiff = mx ? oneDecimal(*mx - *mn) : QStringLiteral("0.0");

    for (int c = 0; c < V; ++c) {
        const Channel &s = ch[size_t(c)];
        // Secondary peak: before the trough, 5 samples short of it.
        secondPeak[size_t(c)] =
            runningWholeMax(s.s, 0, std::min(trough[size_t(c)] - 5, n), n > 0 ? wholeOf(s(0)) : 0, false);
        // Wave entry: 30 samples before the first sample above 220 degrees.
        waveEntry[size_t(c)] = firstIn(s, 30, n, [](float v) { return v > 220.0; }).value_or(30) - 30;
    }

    // The earliest wave entry after sample 100 over every stored channel,
    // shown or not, ends the preheat window 50 samples before it.
    int W = 90000;
    for (int c = 0; c < V; ++c)
        if (waveEntry[size_t(c)] > 100 && waveEntry[size_t(c)] < W)
            W = waveEntry[size_t(c)];

    for (int c = 0; c < V; ++c) {
        const Channel &s = ch[size_t(c)];
        const int pm = runningWholeMax(s.s, 0, std::min(W - 50, n), n > 0 ? wholeOf(s(0)) : 0, true);
        preheatMax[size_t(c)] = pm;
        r.channels[size_t(c)].preheatMax = whole(pm);
    }

    r.preheatStart = window.soakStartT;
    r.preheatEnd = window.soakEndT;
    const double S = conv::asciiToDouble(r.preheatStart);
    const double E = conv::asciiToDouble(r.preheatEnd);

    for (int c = 0; c < V; ++c) {
        const Channel &s = ch[size_t(c)];
        ChannelProfile &out = r.channels[size_t(c)];
        const int pm = preheatMax[size_t(c)];
        const int a = firstIn(s, 0, n, [&](float v) { return v >= S; }).value_or(0);
        // A preheat maximum inside the band ends the rise there.
        const QString endT = (S < pm && pm < E) ? whole(pm) : r.preheatEnd;
        const double endValue = conv::asciiToDouble(endT);
        const std::optional<int> b = firstIn(s, 0, n, [&](float v) { return v >= endValue; });
        // A rise whose end is not found, or lies before its start, has no length.
        const float t = (b && *b >= a) ? timeOf(*b - a, P) : 0.f;
        const int w = wholeOf(t);
        out.riseTime = conv::format("%02d:%02d:%02d", w / 3600, (w % 3600) / 60, w % 60);
        out.riseRate = t > 0.f ? oneDecimal((E - S) / double(t)) : QStringLiteral("0.0");
        out.riseTimeSec = oneDecimal(t);
        if (S > pm) {
            out.riseTime = QStringLiteral("00:00:00");
            out.riseRate = QStringLiteral("0.0");
        }
    }

    for (int c = 0; c < V; ++c) {
        const Channel &s = ch[size_t(c)];
        ChannelProfile &out = r.channels[size_t(c)];
        const std::optional<float> endSample = s.nearEnd();
        const bool endsAbove = endSample && *endSample > D;

        // Secondary wave: from the first sample above D to the first below D before the trough.
        const int f = firstIn(s, 0, n, [&](float v) { return v > D; }).value_or(0);
        const int e = firstIn(s, f, trough[size_t(c)], [&](float v) { return v < D; }).value_or(0);
        QString txt = oneDecimal(timeOf(e - f, P));
        if (D > peak[size_t(c)])
            txt = QStringLiteral("0.0");
        if (endsAbove)
            txt = QStringLiteral("0.0");
        if (std::abs(conv::asciiToInt(txt)) > 30) {
            // No secondary wave of that length: the main wave is searched from the wave entry.
            txt = QStringLiteral("0.0");
            trough[size_t(c)] = waveEntry[size_t(c)];
        }
        if (conv::asciiToInt(txt) < 0)
            txt = QStringLiteral("0.0");
        if (D > secondPeak[size_t(c)])
            txt = QStringLiteral("0.0");
        // A dip end that was not found leaves a small negative time ("-0.5"): none.
        if (txt.startsWith(u'-'))
            txt = QStringLiteral("0.0");
        out.secondDipTime = txt;

        // Main wave: at or above D from the trough, down to D at least 10 samples later.
        const int st = firstIn(s, trough[size_t(c)], n, [&](float v) { return v >= D; }).value_or(0);
        const std::optional<int> en = firstIn(s, st + 10, n, [&](float v) { return v <= D; });
        txt = en ? oneDecimal(timeOf(*en - st, P)) : QStringLiteral("0.0");
        if (D > peak[size_t(c)])
            txt = QStringLiteral("0.0");
        if (endsAbove)
            txt = QStringLiteral("0.0");
        out.mainDipTime = txt;
    }

    // Without a usable period the times have no scale: blank, as the time axis is.
    if (!periodUsable(P))
        for (ChannelProfile &out : r.channels)
            for (QString *t : {&out.riseTime, &out.riseTimeSec, &out.riseRate, &out.secondDipTime, &out.mainDipTime})
                t->clear();
    return r;
}

ThresholdResults analyseThresholdTimes(const RunSamples &run, const ProcessWindow &window)
{
    const int V = run.channelCount();
    const int n = run.count();
    const float P = run.samplePeriod;

    ThresholdResults r;
    r.threshold = {window.soakStartT, window.soakEndT, window.liquidousTemp};
    r.thresholdPeak.resize(size_t(V));
    for (auto &column : r.timeAbove)
        column.resize(size_t(V));

    for (int c = 0; c < V; ++c) {
        const Channel s{run.channels[size_t(c)], n};
        // Peak, and the last sample at or above the running whole peak.
        int pk = n > 0 ? wholeOf(s(0)) : 0;
        int pi = 0;
        for (int i = 0; i < n; ++i)
            if (pk <= s(i)) {
                pk = wholeOf(s(i));
                pi = i;
            }
        r.thresholdPeak[size_t(c)] = whole(pk);

        const std::optional<float> endSample = s.nearEnd();
        for (int j = 0; j < kThresholdCount; ++j) {
            const double T = conv::asciiToDouble(r.threshold[size_t(j)]);
            const int first = firstIn(s, 0, n, [&](float v) { return v >= T; }).value_or(0);
            const std::optional<int> last = firstIn(s, pi, n, [&](float v) { return v <= T; });
            // A channel that does not come back down is above the threshold to the run's end.
            QString txt = oneDecimal(timeOf(last.value_or(n) - first, P));
            if (T > pk)
                txt = QStringLiteral("0.0.0");
            if (endSample && *endSample > T)
                txt = oneDecimal(timeOf(n - first, P));
            r.timeAbove[size_t(j)][size_t(c)] = periodUsable(P) ? txt : QString();
        }
    }
    return r;
}

QString spreadOfShownChannels(std::span<const float> values, const std::vector<bool> &shown, int count)
{
    float largest = 0.f;
    float smallest = 1500.f;
    const int m = std::min({count, int(values.size()), kMaxChannels});
    for (int c = 0; c < m; ++c) {
        if (!(c < int(shown.size()) && shown[size_t(c)]))
            continue;
        const float v = values[size_t(c)];
        if (v > largest)
            largest = v;
        if (v < smallest)
            smallest = v;
    }
    return oneDecimal(double(largest) - double(smallest));
}

} // namespace viewer
