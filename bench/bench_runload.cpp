// Decoding and correcting the largest run (18000 samples x 16 channels,
// every channel shown) into the run state, against a plain parse of the same
// text into a float array (goal: under 30 ms).
//
//   bench_runload [rounds=20]

#include "bench/BenchRun.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSamples = viewer::kMaxSamples;
constexpr int kInputs = viewer::kChannels;

// A wave-soldering-like profile per channel: 25 to about 260 degrees and back.
int profileTenths(int r, int s)
{
    const int rise = r < 9000 ? r : 18000 - r;
    return 250 + rise * 26 / 10 + s * 7 + (r * 13 + s) % 5;
}

// The plain parse: five digits to a float, nothing else.
void plainParse(const QByteArray &text, std::vector<float> &out)
{
    const char *p = text.constData();
    const qsizetype groups = text.size() / 5;
    for (qsizetype i = 0; i < groups; ++i, p += 5) {
        const int v =
            (p[0] - '0') * 10000 + (p[1] - '0') * 1000 + (p[2] - '0') * 100 + (p[3] - '0') * 10 + (p[4] - '0');
        out[size_t(i)] = float(v / 10.0);
    }
}

template <class F> double bestMs(int rounds, F work)
{
    double best = 1e9;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QByteArray text = benchrun::sampleText(kSamples, kInputs, profileTenths);

    auto state = std::make_unique<viewer::RunState>();
    state->validChannel = QStringLiteral("16");
    state->tcLocation = QStringLiteral("a1111111111111111a");
    state->show.fill(QStringLiteral("-1"));

    bool ok = true;
    const double load = bestMs(rounds, [&] { ok = viewer::decodeRunSamples(*state, text) && ok; });
    std::vector<float> plain(size_t(kSamples) * kInputs);
    const double parse = bestMs(rounds, [&] { plainParse(text, plain); });

    if (!ok || state->sampleCount != kSamples || state->channelCount != kInputs) {
        std::fprintf(stderr, "the run was not decoded whole\n");
        return 1;
    }
    std::printf("run of %d samples x %d channels, %lld bytes, best of %d\n", kSamples, kInputs,
                static_cast<long long>(text.size()), rounds);
    std::printf("decode + correct: %8.2f ms (goal < 30 ms)%s\n", load, load < 30.0 ? "" : "  TOO SLOW");
    std::printf("plain parse:      %8.2f ms\n", parse);
    std::printf("ratio:            %8.2f\n", parse > 0 ? load / parse : 0.0);
    return 0;
}
