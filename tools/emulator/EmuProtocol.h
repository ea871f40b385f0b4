#pragma once
// The logger's side of the wire protocol, kept apart from the program's own
// frame code so that tests of one check the other.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace loggeremu {

constexpr uint8_t kStart = 0x68;
constexpr uint8_t kEnd = 0x16;
constexpr int kSlots = 20;
constexpr int kEntrySize = 12;
constexpr int kBlockSize = 224;
constexpr int kLiveReadings = 13;

// Commands the program sends.
enum Command : uint8_t {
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
    LiveSample = 0x2A, // sent unasked by the logger while it samples
};

constexpr uint8_t replyTo(uint8_t cmd)
{
    return uint8_t(cmd | 0x80);
}

// Low 8 bits of the sum of all bytes.
uint8_t sum8(const QByteArray &bytes);

// 68 cmd LEN data checksum 16.
QByteArray frame(uint8_t cmd, const QByteArray &data);

void putU16(QByteArray &out, uint16_t v);
void putU32(QByteArray &out, uint32_t v);
uint16_t getU16(const QByteArray &in, int at);
uint32_t getU32(const QByteArray &in, int at);

// Logger date and time as the logger keeps them: one byte per field, the
// year as year - 2000. Fields are not range-checked.
struct LoggerTime {
    uint8_t second = 0, minute = 0, hour = 0, day = 1, month = 1, year = 24;

    uint32_t packed() const; // directory start-time bit fields
    static LoggerTime fromPacked(uint32_t v);
    QByteArray clockBytes() const; // sec, min, hour, day, month, year
    static LoggerTime fromClockBytes(const QByteArray &six);
    // "YYYY-MM-DD hh:mm:ss" (four-digit year); false when it does not parse.
    static bool parse(const QString &text, LoggerTime *out);
    QString text() const;
    bool operator==(const LoggerTime &o) const = default;
};

// One request as the emulator's parser saw it.
struct ParsedFrame {
    uint8_t cmd = 0;
    QByteArray data;
    QByteArray raw;   // the whole frame as received
    QByteArray noise; // bytes skipped before its start byte
    bool checksumOk = false;
};

// Byte-at-a-time request parser: syncs on 68, takes cmd and LEN, LEN data
// bytes, the checksum and expects 16. A candidate whose end byte is not 16
// gives up its start byte as noise and the scan resumes after it; a good
// frame that ends at the newest byte is taken whatever came before it.
class RequestParser {
public:
    void feed(uint8_t b, const std::function<void(const ParsedFrame &)> &onFrame);
    // Everything held so far becomes noise (used after a pause mid-frame).
    void flushAsNoise();
    bool idle() const { return m_buf.isEmpty(); }
    QByteArray pendingNoise() const { return m_noise; }

private:
    void scan(const std::function<void(const ParsedFrame &)> &onFrame);
    QByteArray m_buf;
    QByteArray m_noise;
};

} // namespace loggeremu
