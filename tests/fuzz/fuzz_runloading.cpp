// A stored run brought into the run state: the header texts as stored, the
// run sample text decoded into the grids, the sensor correction of the
// shown channels and the calibrator snap.

#include "FuzzInput.h"
#include "logger/runformat/RunFormat.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include <memory>

using namespace viewer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const auto state = std::make_unique<RunState>();
    RunState &s = *state;
    fuzz::Input in(data, size);
    s.header.validChannel = in.line();
    s.header.tcLocation = in.line();
    const std::uint16_t shown = in.u16();
    for (int i = 0; i < kChannels; ++i)
        s.channels.show[size_t(i)] = shown & (1u << i) ? true : false;
    const QByteArray text = in.rest();

    for (int k = -1; k <= kChannels; ++k) {
        const int input = runformat::inputOfChannel(s.header.tcLocation, k);
        FUZZ_CHECK(input >= 0 && input <= kNoInput);
    }

    const bool fits = decodeSampleText(s, text) == Decoded::Samples;
    FUZZ_CHECK(s.samples.count >= 0 && s.samples.count <= kMaxSamples);
    FUZZ_CHECK(s.header.channelCount >= 0 && s.header.channelCount <= kChannels);
    if (!fits)
        FUZZ_CHECK(s.samples.count == 0);
    applySensorCorrection(s.header, s.channels, s.samples);
    if (isCalibratorRun(s.header, s.samples))
        snapCalibratorSteps(s.samples);
    return 0;
}
