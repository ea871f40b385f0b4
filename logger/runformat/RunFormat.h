#pragma once
// The stored forms of a run, written by the logger side and read back by the
// viewer and the report: the logger time and the run date text, the channel
// mask and the `TCLocation` text, and the run sample text with its stored
// bytes. Every writer and reader of these forms is here, so what one writes
// the other takes back.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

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

// "20" + year ("%d", "0" in front below 10) + "-MM-DD hh:mm:ss", each "%02d";
// a month or day of 0 is written "01".
QString runDateText(const LoggerTime &t);

// A run date text read back, the one reader of it: the run list, the run
// details, the cursor clock (screen and report) and the export all read a
// stored date through it.
//   day:  year = the number before the first "-", month = the number after
//         it, day = the two characters after the next "-";
//   time: hour = the two characters before the first ":", minute = the
//         number after it, second = the two characters after the next ":".
// It is a run date when the day is a real day of a year from 1 to 9999 and
// the time, when the text has a ":", a real time of day (a bare day reads
// as its midnight); anything else ("not a date", an empty text, 2024-13-45,
// 25:61:61, year 0 or 12000, a bare number) reads as none.
struct RunDate {
    QDate day;
    QTime time;
    QDateTime start() const { return QDateTime(day, time); } // local time
    bool operator==(const RunDate &) const = default;
};
std::optional<RunDate> readRunDate(QStringView text);
// The day part alone (a date bound "%d-%02d-%02d" reads the same way).
std::optional<QDate> readRunDay(QStringView text);

// The channel mask: bit i set = input i + 1 recorded.
int recordedInputs(std::uint16_t mask);     // number of set bits
QString channelText(std::uint16_t mask);    // 16 characters "0"/"1", input 1 first
QString tcLocationText(std::uint16_t mask); // "a" + channel text + "a"

// The input of a stored channel that has none.
inline constexpr int kNoInput = 16;

// What a `TCLocation` text says of physical input `input` (from 0): its
// character input + 1 ("1" recorded, "0" not recorded). A text too short
// for it, a negative input or any other character there says neither.
// Inputs past the sixteenth read on into the text (the trailing filler).
enum class InputMark { Recorded, NotRecorded, Unmarked };
InputMark inputMark(QStringView tcLocation, int input);

// The physical input (0..15) of stored channel k over a `TCLocation` text:
// the input of the (k + 1)-th "1" among characters 1..16 (characters 0 and
// 17 are fillers; missing characters count as "0"). kNoInput when there is
// none.
int inputOfChannel(QStringView tcLocation, int k);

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

// One value of the sample text: five characters, "%05d" of tenths of a
// degree, so -9999 .. 99999 tenths fit.
inline constexpr int kGroupChars = 5;
inline constexpr int kMinGroupTenths = -9999;
inline constexpr int kMaxGroupTenths = 99999;

// Writes "%05d" of `tenths` (kMinGroupTenths .. kMaxGroupTenths) into
// out[0 .. 4]. The one writer of a group: the import and trimming use it.
void writeGroup(char *out, int tenths);

// The value in degrees of the group at p[0 .. 4]: the run time's atof of
// the five characters / 10, in single precision (the leading number, or 0).
// Five digits, as the import writes them, take the quick way (inline: a
// run holds up to 288,000 of them); anything else goes through the run
// time's conversion.
float groupValueOfText(const char *p);
inline float groupValue(const char *p)
{
    static_assert(kGroupChars == 5);
    static_assert(std::endian::native == std::endian::little);
    // The first four characters at once: a byte below '0' borrows into its
    // high bit when '0' is taken off, one above '9' carries into it when
    // 0x46 is added, and one of 0x80 or more has it already.
    std::uint32_t four;
    std::memcpy(&four, p, 4);
    const std::uint32_t digits = four - 0x30303030u;
    const unsigned d4 = unsigned(static_cast<unsigned char>(p[4])) - unsigned('0');
    if ((((four + 0x46464646u) | digits | four) & 0x80808080u) != 0 || d4 > 9)
        return groupValueOfText(p);
    // Digit pairs, then the four digits (the first character is the lowest byte).
    const std::uint32_t pairs = ((digits * 10) + (digits >> 8)) & 0x00FF00FFu;
    const int v = int(((pairs & 0xFFu) * 100 + (pairs >> 16)) * 10 + d4);
    return float(double(v) / 10.0);
}

// Whether stored bytes can be a sample text at all: every byte a printable
// ASCII character. A group that is no number still reads (its leading
// number, or 0); bytes that are no text (random bytes, another program's
// binary data) are no run's samples.
bool isSampleText(QByteArrayView text);

// The tenths that a value in degrees is written as, when the group written
// reads back (groupValue) as exactly that value; empty for a value the
// stored format cannot hold: not finite, outside the group's range or not a
// whole number of tenths.
std::optional<int> groupTenths(float degrees);

// Stored channels of a run: the run time's atoi of its `ValidChannel`.
int storedChannels(QStringView validChannel);

// Whole samples in a sample text of `length` characters and `channels`
// stored channels: length / 5 / channels (an incomplete last sample does
// not count); 0 for channels <= 0.
qsizetype wholeSamples(qsizetype length, int channels);

// The column `Run Data` (the table's fifth) by position, as it is read and
// written.
inline constexpr int kRunDataColumn = 4;

// The stored bytes of a sample text: the text and a terminating zero.
QByteArray storedRunData(QByteArray text);

// The sample text of stored bytes: up to the first zero byte, read in
// place (a view of `stored`, which must outlive it).
QByteArrayView sampleTextIn(const QByteArray &stored);

} // namespace runformat
