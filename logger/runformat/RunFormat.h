#pragma once
// The stored forms of a run that the logger side writes and the viewer and
// the report read: the logger time and the run date text, the channel mask
// and the `TCLocation` text, and the run sample text.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace runformat {

// A logger time as its fields, exactly as received (no range checks).
struct LoggerTime {
    unsigned year = 0; // years since 2000
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    bool operator==(const LoggerTime &) const = default;
};

// The packed start time of a directory entry:
//   s | m << 6 | h << 12 | d << 17 | mo << 22 | (y - 2000) << 26
LoggerTime unpackStartTime(std::uint32_t packed);
std::uint32_t packStartTime(const LoggerTime &t);

// "20" + year ("%d", "0" in front below 10) + "-MM-DD hh:mm:ss", each "%02d";
// a month or day of 0 is written "01".
QString runDateText(const LoggerTime &t);

// The channel mask: bit i set = input i + 1 recorded.
int recordedInputs(std::uint16_t mask);                 // number of set bits
std::vector<int> recordedInputList(std::uint16_t mask); // input numbers 1..16, ascending
QString channelText(std::uint16_t mask);                // 16 characters "0"/"1", input 1 first
QString tcLocationText(std::uint16_t mask);             // "a" + channel text + "a"

// Values above this are glitches of the logger and are replaced.
constexpr int kMaxValidValue = 15000;

// The largest run there is: 18000 samples of 16 inputs, 2 bytes a value.
constexpr int kMaxInputs = 16;
constexpr int kMaxSamples = 18000;
constexpr std::uint32_t kMaxRunBytes = std::uint32_t(kMaxSamples) * kMaxInputs * 2;

// The run sample text: every sample in turn, within it every recorded input,
// "%05d" of the value in tenths of a degree. A value above 15000 takes the
// same input's value of the previous sample (as already replaced); in the
// first sample, where there is none, it takes the first later value of that
// input that is not above 15000, and keeps its own value when the input has
// none. `raw` holds samples x inputs little-endian u16; a short buffer gives
// only the whole samples it holds. Inputs outside 1 to 16 give nothing.
QByteArray sampleText(const QByteArray &raw, int inputs);

} // namespace runformat
