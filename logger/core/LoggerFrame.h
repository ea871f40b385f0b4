#pragma once
// The logger's wire format: one frame for every exchange,
//   68 | command | LEN | LEN data bytes | checksum | 16
// where the checksum is the low byte of the sum of everything before it.
// Numbers inside the data are unsigned little-endian; there is no escaping.
// Everything here is plain computation: frame building, the request set,
// reply recognition in a byte stream and decoding of the reply data.

#include "logger/runformat/RunFormat.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace logger {

using runformat::LoggerTime;

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline constexpr std::uint8_t kFrameStart = 0x68;
inline constexpr std::uint8_t kFrameEnd = 0x16;
inline constexpr std::size_t kFrameOverhead = 5; // start, command, LEN, checksum, end

// Commands of the logger. A reply carries the request's command with bit 7 set.
enum Command : std::uint8_t {
    SetSamplingPlan = 0x01,
    ReadRunDirectory = 0x02,
    SetLoggerClock = 0x03,
    SelectRun = 0x04,
    ReadDataBlock = 0x05,
    ReadBattery = 0x06,
    ReadSamplingPlan = 0x07,
    ReadLoggerClock = 0x08,
    DeleteRun = 0x09,
    DeleteAllRuns = 0x0A,
    QueryLoggerStatus = 0x0C,
    SetLoggerOption = 0x0D,
    TestThermocouples = 0x10,
    LiveSampleFrame = 0x2A, // sent by the logger, unasked, while it samples
};

constexpr std::uint8_t replyCommand(std::uint8_t request)
{
    return request | 0x80;
}

// Data lengths of the replies.
inline constexpr int kDirectorySlots = 20;
inline constexpr int kDirectoryEntrySize = 12;
inline constexpr int kDirectoryReplyLength = kDirectorySlots * kDirectoryEntrySize; // 240
inline constexpr int kSelectRunReplyLength = 4;
inline constexpr int kBlockSize = 224;
inline constexpr int kBatteryReplyLength = 1;
inline constexpr int kSamplingPlanReplyLength = 6;
inline constexpr int kClockReplyLength = 6;
inline constexpr int kStatusReplyLength = 1;
inline constexpr int kThermocoupleReplyLength = 16;
inline constexpr int kLiveSampleLength = 32;
inline constexpr std::uint8_t kLoggerOption = 0x78;

// ---- Frames -----------------------------------------------------------

// Low 8 bits of the sum of the bytes.
std::uint8_t checksum(ByteView bytes);

// 68, command, LEN, data, checksum, 16. The data must not exceed 255 bytes.
Bytes buildFrame(std::uint8_t command, ByteView data = {});

// How a received frame (all of it, start to end) reads as a reply with
// `command`: its framing first (start, command and end bytes, and with
// `checkLength` its LEN byte as the length of the data it holds), then its
// checksum. The one test of a frame: the recogniser and the download take it.
enum class FrameCheck { NotFramed, BadChecksum, Good };
FrameCheck checkFrame(ByteView frame, std::uint8_t command, bool checkLength = true);

// The dialogs build their requests as text: every byte "%02X", no separator.
QString bytesToHexText(ByteView bytes);

// Turns hex text back into bytes: blanks are skipped; it stops at a single
// trailing character or at a pair that is not two hex digits (either case).
// Writes at most `capacity` bytes into `out`; returns the number written.
int HexTextToBytes(std::string_view text, std::uint8_t *out, std::size_t capacity);
Bytes HexTextToBytes(std::string_view text);

// ---- Logger time and the run date text --------------------------------

// Six clock bytes in wire order: second, minute, hour, day, month, year - 2000.
LoggerTime clockFromBytes(ByteView six);
std::array<std::uint8_t, 6> clockToBytes(const LoggerTime &t);

// ---- Requests -----------------------------------------------------------

Bytes requestReadRunDirectory();
Bytes requestSelectRun(int slot);
Bytes requestReadDataAt(std::uint32_t offset);
Bytes requestReadBattery();
Bytes requestReadSamplingPlan();
Bytes requestReadLoggerClock();
Bytes requestSetSamplingPlan(std::uint16_t periodMs, std::uint16_t startTemperature);
Bytes requestSetLoggerClock(const LoggerTime &t);
Bytes requestDeleteRun(int slot);
Bytes requestDeleteAllRuns();
Bytes requestQueryLoggerStatus();
Bytes requestSetLoggerOption();
Bytes requestTestThermocouples();

// The plan's period in seconds (as the dialog holds it) to the milliseconds
// sent: the integer part of period * 1000 + 0.5. Nothing for a period that
// is not a number or whose milliseconds do not fit the frame's u16.
std::optional<std::uint16_t> periodSecondsToMs(float seconds);

// ---- Reply recognition -----------------------------------------------------

// One tail test: a reply with this command and this many data bytes.
// The data-block reply is matched without looking at its LEN byte.
struct ReplyTest {
    std::uint8_t command = 0;
    int length = 0;
    bool checkLength = true;
};

// The tail tests of each receiving dialog, in its order.
std::vector<ReplyTest> runListTests(int expectedBlockLength);
std::vector<ReplyTest> samplingPlanTests();
std::vector<ReplyTest> loggerCheckTests();
std::vector<ReplyTest> calibrationTests();

struct RecognisedReply {
    std::uint8_t command = 0;
    bool checksumOk = false;
    Bytes data; // the frame's data bytes (also given for a bad checksum)
    std::size_t frameLength = 0;
};

// Recognises replies in the received byte stream: after every byte, each
// tail test looks back from the newest byte at its fixed distances, so noise
// and replies nobody waits for are skipped without any resynchronisation.
//
// The first test in order whose framing matches and whose checksum is good
// decides. A framing match with a bad checksum does not stop the later tests
// for that byte: otherwise the tail of a data block that happens to read
// "68 8C 01 xx" would hide the block itself and it would never be asked for
// again. When no test has a good checksum, the longest framing match is
// reported with checksumOk false (the shorter one lies inside its data).
//
// After a reply with a good checksum the buffer restarts. It is bounded: when
// full, only the newest bytes a tail test can still need are kept.
//
// A dialog that has sent requests says which replies are due (await()). While
// one is due, only the first due reply is looked for, at its command and
// length: a shorter frame-like run of bytes inside it (a status reply inside
// a directory, a battery reply inside a thermocouple reply) neither matches
// nor restarts the buffer. A framing match of the due reply ends its wait,
// good checksum or bad. With nothing due, every test runs as above.
class ReplyRecogniser {
public:
    explicit ReplyRecogniser(std::vector<ReplyTest> tests = {}, std::size_t capacity = 1024);

    // Appends one byte and runs the tail tests.
    std::optional<RecognisedReply> push(std::uint8_t byte);

    // A reply now due (by its reply command), behind those already due.
    void await(std::uint8_t replyCommand);
    void clearAwaited() { m_awaited.clear(); }
    std::size_t awaitedCount() const { return m_awaited.size(); }

    // Forgets everything received and every reply due (a port that starts
    // afresh).
    void reset()
    {
        m_buffer.clear();
        m_awaited.clear();
    }

    std::size_t count() const { return m_buffer.size(); }

private:
    std::size_t longestFrame() const;
    std::optional<RecognisedReply> pushAwaited(const ReplyTest &test);

    std::vector<ReplyTest> m_tests;
    std::size_t m_capacity;
    Bytes m_buffer;
    std::vector<std::uint8_t> m_awaited;
};

// ---- Reply data ---------------------------------------------------------

inline std::uint16_t u16At(ByteView d, std::size_t off)
{
    return std::uint16_t(d[off] | (d[off + 1] << 8));
}
inline std::uint32_t u32At(ByteView d, std::size_t off)
{
    return std::uint32_t(d[off]) | std::uint32_t(d[off + 1]) << 8 | std::uint32_t(d[off + 2]) << 16
           | std::uint32_t(d[off + 3]) << 24;
}

// The decoders below read their records from views of the stated size; a
// shorter view reads as all zero (the recogniser never hands one over).

// One slot of the run directory (12 bytes).
struct RunDirectoryEntry {
    std::uint32_t packedTime = 0;
    std::uint32_t byteCount = 0;
    std::uint16_t periodMs = 0;
    std::uint16_t channelMask = 0;

    static RunDirectoryEntry decode(ByteView twelve);

    LoggerTime startTime() const { return runformat::unpackStartTime(packedTime); }
    QString dateText() const { return runDateText(startTime()); }
    int inputs() const { return runformat::recordedInputs(channelMask); }
    // Byte count / (2 * recorded inputs), or 0 when none is recorded.
    std::uint32_t samplesPerChannel() const;
};

// The 20 entries of a directory reply (240 data bytes).
std::vector<RunDirectoryEntry> decodeRunDirectory(ByteView data);

// "%1.2f" of milliseconds as seconds; an exact tie (x.xx5) rounds up.
QString periodSecondsText(std::uint32_t ms);

struct SamplingPlan {
    std::uint16_t periodMs = 0;
    std::uint16_t startTemperature = 0;
    std::uint16_t endTemperature = 0;
    static SamplingPlan decode(ByteView six);
};

// Battery bar position: b * 10 - 320, kept within 0 to 100.
int batteryBar(std::uint8_t battery);

struct ThermocoupleTest {
    std::array<bool, 15> good{}; // inputs 1 to 15: data byte == 1
    std::uint8_t internalTemperature = 0;
    static ThermocoupleTest decode(ByteView sixteen);
};

// Thirteen readings in tenths of a degree; the first twelve are inputs 1 to 12.
struct LiveSample {
    std::array<std::uint16_t, 13> raw{};
    static LiveSample decode(ByteView thirtyTwo);
    float degrees(int i) const { return float(raw[std::size_t(i)]) / 10.0f; }
};

} // namespace logger
