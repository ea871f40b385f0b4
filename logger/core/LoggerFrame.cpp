/*
 * Builds and checks the logger's frames, converts bytes to hex text and back, makes every request
 * frame, finds replies in the incoming byte stream and decodes their data. Requests go out through
 * buildFrame. Replies arrive one byte at a time at ReplyRecogniser::push, which tests the tail of
 * its buffer with checkFrame against the dialog's ReplyTest list. The data bytes it returns go to
 * the decode functions. The recogniser's buffer and its queue of due reply commands are its
 * changing state, so await() must be called for a request before that reply's bytes arrive.
 */
#include "logger/core/LoggerFrame.h"

#include <algorithm>
#include <bit>

namespace logger {

// ---- Frames -----------------------------------------------------------

std::uint8_t checksum(ByteView bytes)
{
    // The sum is held in an unsigned and masked once at the end, e.g. 68 + 06 + 00 gives 0x6E.
    unsigned sum = 0;
    for (std::uint8_t b : bytes)
        sum += b;
    return std::uint8_t(sum & 0xFF);
}

Bytes buildFrame(std::uint8_t command, ByteView data)
{
    // Data longer than 255 bytes is cut so that LEN fits one byte; the excess is not sent.
    const std::size_t len = std::min<std::size_t>(data.size(), 255);
    Bytes f;
    f.reserve(len + kFrameOverhead);
    f.push_back(kFrameStart);
    f.push_back(command);
    f.push_back(std::uint8_t(len));
    f.insert(f.end(), data.begin(), data.begin() + std::ptrdiff_t(len));
    // The checksum covers start, command, LEN and data, never itself or the end byte: command 06
    // with no data gives 68 06 00 6E 16.
    f.push_back(checksum(f));
    f.push_back(kFrameEnd);
    return f;
}

FrameCheck checkFrame(ByteView frame, std::uint8_t command, bool checkLength)
{
    const std::size_t f = frame.size();
    if (f < kFrameOverhead || frame[0] != kFrameStart || frame[1] != command || frame[f - 1] != kFrameEnd)
        return FrameCheck::NotFramed;
    // With checkLength false the LEN byte is not read; only the caller's frame size fixes where
    // the data ends.
    if (checkLength && std::size_t(frame[2]) != f - kFrameOverhead)
        return FrameCheck::NotFramed;
    // The checksum sits at f - 2, so first(f - 2) is everything before it.
    return checksum(frame.first(f - 2)) == frame[f - 2] ? FrameCheck::Good : FrameCheck::BadChecksum;
}

QString bytesToHexText(ByteView bytes)
{
    // Uppercase digits with no separator: bytes 68 0A give "680A".
    static const char digits[] = "0123456789ABCDEF";
    QString s;
    s.reserve(int(bytes.size() * 2));
    for (std::uint8_t b : bytes) {
        s.append(QLatin1Char(digits[b >> 4]));
        s.append(QLatin1Char(digits[b & 0x0F]));
    }
    return s;
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

int HexTextToBytes(std::string_view text, std::uint8_t *out, std::size_t capacity)
{
    std::size_t i = 0;
    std::size_t j = 0;
    // Blanks are skipped only between pairs, so "6 8" stops at the pair '6', ' ' and yields no
    // byte.
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // A lone last character is dropped: "681" gives the single byte 0x68.
        if (i + 1 >= text.size())
            break;
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        // A full buffer ends decoding; the count written so far is returned.
        if (j >= capacity)
            break;
        out[j++] = std::uint8_t(hi * 16 + lo);
        i += 2;
    }
    return int(j);
}

Bytes HexTextToBytes(std::string_view text)
{
    // At most text.size() / 2 bytes can be decoded; the +1 keeps the buffer non-empty for empty
    // text, and the resize trims it to the count actually written.
    Bytes out(text.size() / 2 + 1);
    out.resize(std::size_t(HexTextToBytes(text, out.data(), out.size())));
    return out;
}

// ---- Logger time --------------------------------------------------------

LoggerTime clockFromBytes(ByteView b)
{
    LoggerTime t;
    // A short view gives a default LoggerTime.
    if (b.size() < std::size_t(kClockReplyLength))
        return t;
    t.second = b[0];
    t.minute = b[1];
    t.hour = b[2];
    t.day = b[3];
    t.month = b[4];
    t.year = b[5];
    return t;
}

std::array<std::uint8_t, 6> clockToBytes(const LoggerTime &t)
{
    // Same order as clockFromBytes reads; each field keeps only its low byte.
    return {std::uint8_t(t.second), std::uint8_t(t.minute), std::uint8_t(t.hour),
            std::uint8_t(t.day),    std::uint8_t(t.month),  std::uint8_t(t.year)};
}

// ---- Requests -------------------------------------------------------------

namespace {

Bytes u32Data(std::uint32_t v)
{
    // Little-endian: 0x00012345 goes out as 45 23 01 00.
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

Bytes oneByte(std::uint8_t command, int value)
{
    // Only the low byte of the value is sent, so slot 256 would go out as 0.
    const std::uint8_t d[1] = {std::uint8_t(value)};
    return buildFrame(command, d);
}

} // namespace

Bytes requestReadRunDirectory()
{
    return buildFrame(ReadRunDirectory);
}
Bytes requestSelectRun(int slot)
{
    return oneByte(SelectRun, slot);
}
Bytes requestReadDataAt(std::uint32_t offset)
{
    return buildFrame(ReadDataBlock, u32Data(offset));
}
Bytes requestReadBattery()
{
    return buildFrame(ReadBattery);
}
Bytes requestReadSamplingPlan()
{
    return buildFrame(ReadSamplingPlan);
}
Bytes requestReadLoggerClock()
{
    return buildFrame(ReadLoggerClock);
}

Bytes requestSetSamplingPlan(std::uint16_t periodMs, std::uint16_t start)
{
    // Period and start temperature as little-endian u16, then two zero bytes where the plan reply
    // carries its end temperature.
    const Bytes d = {
        std::uint8_t(periodMs), std::uint8_t(periodMs >> 8), std::uint8_t(start), std::uint8_t(start >> 8), 0, 0};
    return buildFrame(SetSamplingPlan, d);
}

Bytes requestSetLoggerClock(const LoggerTime &t)
{
    return buildFrame(SetLoggerClock, clockToBytes(t));
}
Bytes requestDeleteRun(int slot)
{
    return oneByte(DeleteRun, slot);
}
Bytes requestDeleteAllRuns()
{
    return buildFrame(DeleteAllRuns);
}
Bytes requestQueryLoggerStatus()
{
    return buildFrame(QueryLoggerStatus);
}
Bytes requestSetLoggerOption()
{
    return oneByte(SetLoggerOption, kLoggerOption);
}
Bytes requestTestThermocouples()
{
    return buildFrame(TestThermocouples);
}

std::optional<std::uint16_t> periodSecondsToMs(float seconds)
{
    // The product is taken in float before widening: 65.535 s gives 65535, while 65.536 s reaches
    // 65536.5 and is refused.
    const double ms = double(seconds * 1000.0f) + 0.5;
    // NaN fails both tests; so does an infinity or a value the u16 cannot hold.
    if (!(ms >= 0.0 && ms < 65536.0))
        return std::nullopt;
    return std::uint16_t(ms);
}

// ---- Reply recognition ------------------------------------------------------

std::vector<ReplyTest> runListTests(int expectedBlockLength)
{
    // Order is priority: when two tests both match with a good checksum at the same byte, the
    // earlier one wins.
    return {{replyCommand(QueryLoggerStatus), kStatusReplyLength, true},
            {replyCommand(ReadRunDirectory), kDirectoryReplyLength, true},
            {replyCommand(SelectRun), kSelectRunReplyLength, true},
            {replyCommand(ReadDataBlock), expectedBlockLength, false}};
}

std::vector<ReplyTest> samplingPlanTests()
{
    return {{replyCommand(ReadSamplingPlan), kSamplingPlanReplyLength, true},
            {replyCommand(ReadLoggerClock), kClockReplyLength, true}};
}

std::vector<ReplyTest> loggerCheckTests()
{
    return {{replyCommand(ReadBattery), kBatteryReplyLength, true},
            {replyCommand(TestThermocouples), kThermocoupleReplyLength, true}};
}

std::vector<ReplyTest> calibrationTests()
{
    // Live frames come unasked, so their command has no reply bit.
    return {{LiveSampleFrame, kLiveSampleLength, true}};
}

ReplyRecogniser::ReplyRecogniser(std::vector<ReplyTest> tests, std::size_t capacity)
    : m_tests(std::move(tests)), m_capacity(capacity)
{
    // Storage is reserved once for the largest size push lets the buffer reach, so later pushes do
    // not grow it.
    m_buffer.reserve(std::max(m_capacity, longestFrame()));
}

std::size_t ReplyRecogniser::longestFrame() const
{
    // The bare 5-byte overhead is the floor; the directory test's 240 data bytes make it 245.
    std::size_t longest = kFrameOverhead;
    for (const ReplyTest &t : m_tests)
        longest = std::max(longest, std::size_t(std::max(t.length, 0)) + kFrameOverhead);
    return longest;
}

void ReplyRecogniser::await(std::uint8_t replyCommand)
{
    // Due replies queue in request order; push only ever looks at the front one.
    m_awaited.push_back(replyCommand);
}

std::optional<RecognisedReply> ReplyRecogniser::push(std::uint8_t byte)
{
    // Keep the buffer bounded: a tail test never looks further back than the
    // longest frame, so older bytes can go without changing any result.
    const std::size_t longest = longestFrame();
    // When full, the last longest - 1 bytes are kept, so with the new byte a whole longest frame
    // still fits: with capacity 1024 and longest 245, 1024 bytes shrink to 244, then become 245.
    if (m_buffer.size() >= std::max(m_capacity, longest))
        m_buffer.erase(m_buffer.begin(), m_buffer.end() - std::ptrdiff_t(longest - 1));
    m_buffer.push_back(byte);

    if (!m_awaited.empty()) {
        const auto due = std::find_if(m_tests.begin(), m_tests.end(),
                                      [&](const ReplyTest &t) { return t.command == m_awaited.front(); });
        // While a tested reply is due, only its test runs for this byte; the general tests below
        // are skipped.
        if (due != m_tests.end())
            return pushAwaited(*due);
        // This same byte then goes through every general test below in the same call.
        m_awaited.erase(m_awaited.begin()); // a reply this dialog never tests for is not waited for
    }

    const std::uint8_t *b = m_buffer.data();
    const std::size_t n = m_buffer.size();
    const ReplyTest *bad = nullptr;
    for (const ReplyTest &t : m_tests) {
        // LEN is a single byte, so such a length can never frame.
        if (t.length < 0 || t.length > 255)
            continue;
        const std::size_t f = std::size_t(t.length) + kFrameOverhead;
        if (n < f)
            continue;
        // s is where a frame of this test would begin if its end byte were the newest byte.
        const std::size_t s = n - f;
        const FrameCheck check = checkFrame(ByteView(b + s, f), t.command, t.checkLength);
        if (check == FrameCheck::NotFramed)
            continue;
        if (check == FrameCheck::BadChecksum) {
            // On equal lengths the earlier test is kept.
            if (!bad || t.length > bad->length)
                bad = &t;
            continue;
        }
        // Data lies between LEN at s + 2 and the checksum at n - 2.
        RecognisedReply r{t.command, true, Bytes(b + s + 3, b + n - 2), f};
        m_buffer.clear();
        return r;
    }
    if (bad) {
        const std::size_t f = std::size_t(bad->length) + kFrameOverhead;
        // The buffer is kept on a bad checksum, so a longer frame around these bytes can still
        // match on a later byte.
        return RecognisedReply{bad->command, false, Bytes(b + n - f + 3, b + n - 2), f};
    }
    return std::nullopt;
}

std::optional<RecognisedReply> ReplyRecogniser::pushAwaited(const ReplyTest &t)
{
    // Such a test can never frame, so the reply stays due.
    if (t.length < 0 || t.length > 255)
        return std::nullopt;
    const std::uint8_t *b = m_buffer.data();
    const std::size_t n = m_buffer.size();
    const std::size_t f = std::size_t(t.length) + kFrameOverhead;
    if (n < f)
        return std::nullopt;
    const std::size_t s = n - f;
    const FrameCheck check = checkFrame(ByteView(b + s, f), t.command, t.checkLength);
    // Not framed yet: the reply stays due and the buffer grows.
    if (check == FrameCheck::NotFramed)
        return std::nullopt;
    // Unlike the general path, a framing match ends the wait and clears the buffer whether the
    // checksum is good or bad.
    RecognisedReply r{t.command, check == FrameCheck::Good, Bytes(b + s + 3, b + n - 2), f};
    m_awaited.erase(m_awaited.begin());
    m_buffer.clear();
    return r;
}

// ---- Reply data -------------------------------------------------------------

RunDirectoryEntry RunDirectoryEntry::decode(ByteView d)
{
    RunDirectoryEntry e;
    // A short view gives an all-zero entry.
    if (d.size() < std::size_t(kDirectoryEntrySize))
        return e;
    // Offsets 0, 4, 8 and 10: start time, byte count, period, channel mask.
    e.packedTime = u32At(d, 0);
    e.byteCount = u32At(d, 4);
    e.periodMs = u16At(d, 8);
    e.channelMask = u16At(d, 10);
    return e;
}

std::uint32_t RunDirectoryEntry::samplesPerChannel() const
{
    const int v = inputs();
    // Two bytes per sample per input: 1200 bytes over 3 inputs give 200 samples.
    return v == 0 ? 0 : byteCount / std::uint32_t(2 * v);
}

std::vector<RunDirectoryEntry> decodeRunDirectory(ByteView data)
{
    std::vector<RunDirectoryEntry> entries;
    // At most 20 slots are read; a trailing partial entry is ignored.
    for (std::size_t k = 0; k + kDirectoryEntrySize <= data.size() && k < std::size_t(kDirectoryReplyLength);
         k += kDirectoryEntrySize)
        entries.push_back(RunDirectoryEntry::decode(data.subspan(k, kDirectoryEntrySize)));
    return entries;
}

QString periodSecondsText(std::uint32_t ms)
{
    // ms / 1000 is an exact binary tie at two decimals only for x.125, x.375,
    // x.625 and x.875; those round up (0.125 s shows "0.13"), every other
    // value as the C library rounds it.
    if (ms % 125 == 0 && ms % 10 == 5) {
        // 1375 ms gives 137 + 1 = 138 hundredths, shown as "1.38".
        const std::uint32_t hundredths = ms / 10 + 1;
        return QString::asprintf("%u.%02u", hundredths / 100, hundredths % 100);
    }
    return QString::asprintf("%1.2f", double(ms) / 1000.0);
}

SamplingPlan SamplingPlan::decode(ByteView d)
{
    if (d.size() < std::size_t(kSamplingPlanReplyLength))
        return {};
    // Three little-endian u16 in order: period, start, end.
    return {u16At(d, 0), u16At(d, 2), u16At(d, 4)};
}

int batteryBar(std::uint8_t b)
{
    // 32 or below gives 0 and 42 or above gives 100; 37 gives 50.
    return std::clamp(int(b) * 10 - 320, 0, 100);
}

ThermocoupleTest ThermocoupleTest::decode(ByteView d)
{
    ThermocoupleTest t;
    if (d.size() < std::size_t(kThermocoupleReplyLength))
        return t;
    // Only a byte of exactly 1 counts as good; byte 15 is the internal temperature.
    for (std::size_t k = 0; k < 15; ++k)
        t.good[k] = d[k] == 1;
    t.internalTemperature = d[15];
    return t;
}

LiveSample LiveSample::decode(ByteView d)
{
    LiveSample s;
    if (d.size() < std::size_t(kLiveSampleLength))
        return s;
    // Thirteen u16 fill bytes 0 to 25; bytes 26 to 31 of the 32 are not read.
    for (std::size_t i = 0; i < s.raw.size(); ++i)
        s.raw[i] = u16At(d, 2 * i);
    return s;
}

} // namespace logger
