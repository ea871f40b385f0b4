// The two analyses of a run (test results and times above the thresholds)
// and the spread over the shown channels, on any samples: NaN, infinities
// and huge values included, any sample period, any paste limit texts.

#include "FuzzInput.h"
#include "viewer/core/Analysis.h"

#include <vector>

using namespace viewer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input in(data, size);
    const int channels = 1 + in.byte() % 16;
    // Bit 0: raw float bits, else tenths of a degree as the logger gives them.
    const bool rawBits = in.byte() & 1;
    const std::uint16_t shownMask = in.u16();
    const float period = in.real();
    ProcessWindow window{in.line(), in.line(), in.line()};

    std::vector<std::vector<float>> samples(static_cast<size_t>(channels));
    while (!in.atEnd())
        for (auto &c : samples)
            c.push_back(rawBits ? in.real() : float(in.u16()) / 10.f);

    RunSamples run;
    run.sampleCount = int(samples[0].size());
    run.samplePeriod = period;
    for (int c = 0; c < channels; ++c) {
        run.channels.emplace_back(samples[size_t(c)]);
        run.shown.push_back(shownMask & (1u << c));
    }

    const ProfileResults profile = analyseProfile(run, window);
    FUZZ_CHECK(int(profile.channels.size()) == channels);
    const ThresholdResults times = analyseThresholdTimes(run, window);
    FUZZ_CHECK(int(times.thresholdPeak.size()) == channels);

    std::vector<float> first;
    for (const auto &c : samples)
        first.push_back(c.empty() ? 0.f : c[0]);
    spreadOfShownChannels(first, run.shown, channels);
    return 0;
}
