// The stored run formats: sample text from raw logger bytes, the packed
// start time and its date text, the channel mask texts, the value groups
// (a value written reads back as written), and the sensor correction and
// check-level snap of any reading.

#include "FuzzInput.h"
#include "logger/runformat/RunFormat.h"
#include "logger/runformat/SensorCorrection.h"

using namespace runformat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Input in(data, size);
    const int inputs = in.byte() % (kMaxInputs + 2); // 0 and 17 are refused
    const std::uint32_t packed = in.u32();
    const std::uint16_t mask = in.u16();
    const float reading = in.real();
    const QByteArray raw = in.rest();

    const QByteArray text = sampleText(raw, inputs);
    if (inputs >= 1 && inputs <= kMaxInputs)
        FUZZ_CHECK(text.size() == raw.size() / (2 * inputs) * inputs * 5);
    else
        FUZZ_CHECK(text.isEmpty());
    for (char c : text)
        FUZZ_CHECK(c >= '0' && c <= '9');

    const LoggerTime t = unpackStartTime(packed);
    FUZZ_CHECK(runDateText(t).size() >= 19);

    FUZZ_CHECK(channelText(mask).size() == kMaxInputs);
    FUZZ_CHECK(tcLocationText(mask).size() == kMaxInputs + 2);
    FUZZ_CHECK(recordedInputs(mask) == channelText(mask).count(QLatin1Char('1')));

    // A value the stored group can hold reads back as exactly that value.
    if (const auto tenths = groupTenths(reading)) {
        FUZZ_CHECK(*tenths >= kMinGroupTenths && *tenths <= kMaxGroupTenths);
        char group[kGroupChars];
        writeGroup(group, *tenths);
        FUZZ_CHECK(groupValue(group) == reading);
    }
    if (text.size() >= kGroupChars)
        groupValue(text.constData());
    FUZZ_CHECK(wholeSamples(text.size(), inputs) * inputs * kGroupChars <= text.size());
    FUZZ_CHECK(sampleTextIn(storedRunData(text)).toByteArray() == text);

    static const SensorCorrection correction;
    for (int i = -1; i <= kCorrectedInputs; ++i) {
        correction.correct(i, reading);
        correction.correct(i, reading, SegmentBounds::Exclusive);
    }
    snapToCheckLevel(reading);
    return 0;
}
