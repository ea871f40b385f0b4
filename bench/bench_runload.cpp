// Decoding and correcting the largest run (18000 samples x 16 channels,
// every channel shown) into the run state (goal: under 30 ms), beside a
// plain parse of the same text into a float array, the floor any decoding
// of it stands on, and the ratio of the two. Each time is the median of the
// rounds, the best round beside it.
//
//   bench_runload [rounds=20]

#include "bench/BenchRun.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include <QByteArray>
#include <QCoreApplication>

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
    const benchrun::Rounds load = benchrun::timeRounds(
        rounds, [&] { ok = viewer::decodeRunSamples(*state, text) == viewer::Decoded::Samples && ok; });
    std::vector<float> plain(size_t(kSamples) * kInputs);
    const benchrun::Rounds parse = benchrun::timeRounds(rounds, [&] { plainParse(text, plain); });

    if (!ok || state->sampleCount != kSamples || state->channelCount != kInputs) {
        std::fprintf(stderr, "the run was not decoded whole\n");
        return 1;
    }
    std::printf("run of %d samples x %d channels, %lld bytes, median of %d rounds\n", kSamples, kInputs,
                static_cast<long long>(text.size()), rounds);
    benchrun::printTiming("decode + correct", 16, load, {30, "ms", true});
    // The plain parse is the floor the decoding is weighed against, not a
    // figure with a goal of its own: it is printed with the decoding's.
    std::printf("    against a plain parse of the same text: %.2f ms (best %.2f), the decoding %.2f x it\n",
                parse.median(), parse.best(), parse.median() > 0 ? load.median() / parse.median() : 0.0);
    return 0;
}
