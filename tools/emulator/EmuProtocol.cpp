/*
 * Builds and parses the logger's wire frames: start byte, command, a one-byte length, the data, an
 * 8-bit sum over everything before it, and the end byte. Little-endian helpers pack and unpack 16-
 * and 32-bit fields. LoggerTime converts between four forms: its one-byte-per-field form, the
 * packed directory bit fields, the six clock bytes and a text form. RequestParser takes received
 * bytes one at a time into a buffer and calls back once for each complete frame it finds. Every
 * byte it skips is kept as noise and handed over with the next frame.
 */
#include "tools/emulator/EmuProtocol.h"

#include <QRegularExpression>

namespace loggeremu {

uint8_t sum8(const QByteArray &bytes)
{
    unsigned s = 0;
    for (char c : bytes)
        s += uint8_t(c);
    // The sum wraps, so bytes FF and 02 add to 0x101 and give 0x01.
    return uint8_t(s & 0xFF);
}

QByteArray frame(uint8_t cmd, const QByteArray &data)
{
    QByteArray f;
    f.reserve(data.size() + 5);
    f.append(char(kStart));
    f.append(char(cmd));
    f.append(char(uint8_t(data.size())));
    f.append(data);
    // The checksum covers start, command, LEN and data, because it is taken before the checksum
    // and end bytes are appended; frame(0x06, empty) gives 68 06 00 6E 16.
    f.append(char(sum8(f)));
    f.append(char(kEnd));
    return f;
}

void putU16(QByteArray &out, uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void putU32(QByteArray &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

uint16_t getU16(const QByteArray &in, int at)
{
    // A read that runs past the end returns 0 instead of failing, so a short payload reads as
    // zeros.
    if (at < 0 || at + 2 > in.size())
        return 0;
    return uint16_t(uint8_t(in[at]) | (uint8_t(in[at + 1]) << 8));
}

uint32_t getU32(const QByteArray &in, int at)
{
    if (at < 0 || at + 4 > in.size())
        return 0;
    uint32_t v = 0;
    // Builds from the highest byte down, so in[at] lands in the low 8 bits: bytes 78 56 34 12 give
    // 0x12345678.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(in[at + i]);
    return v;
}

uint32_t LoggerTime::packed() const
{
    // Layout: second in bits 0-5, minute 6-11, hour 12-16, day 17-21, month 22-25, year 26-31;
    // masking stops an oversized field from spilling into its neighbour.
    return uint32_t(second & 0x3F) | uint32_t(minute & 0x3F) << 6 | uint32_t(hour & 0x1F) << 12
           | uint32_t(day & 0x1F) << 17 | uint32_t(month & 0x0F) << 22 | uint32_t(year & 0x3F) << 26;
}

LoggerTime LoggerTime::fromPacked(uint32_t v)
{
    LoggerTime t;
    t.second = v & 0x3F;
    t.minute = (v >> 6) & 0x3F;
    t.hour = (v >> 12) & 0x1F;
    t.day = (v >> 17) & 0x1F;
    t.month = (v >> 22) & 0x0F;
    t.year = (v >> 26) & 0x3F;
    return t;
}

QByteArray LoggerTime::clockBytes() const
{
    QByteArray b;
    for (uint8_t v : {second, minute, hour, day, month, year})
        b.append(char(v));
    return b;
}

LoggerTime LoggerTime::fromClockBytes(const QByteArray &six)
{
    LoggerTime t;
    // Fewer than six bytes leave the default time unchanged.
    if (six.size() < 6)
        return t;
    t.second = uint8_t(six[0]);
    t.minute = uint8_t(six[1]);
    t.hour = uint8_t(six[2]);
    t.day = uint8_t(six[3]);
    t.month = uint8_t(six[4]);
    t.year = uint8_t(six[5]);
    return t;
}

bool LoggerTime::parse(const QString &text, LoggerTime *out)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})[ T](\d{1,2}):(\d{1,2}):(\d{1,2})\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const int year = m.captured(1).toInt();
    // The year must fit in one byte as year - 2000; the other fields are at most two digits and
    // are not checked against the calendar.
    if (year < 2000 || year > 2255)
        return false;
    LoggerTime t;
    t.year = uint8_t(year - 2000);
    t.month = uint8_t(m.captured(2).toInt());
    t.day = uint8_t(m.captured(3).toInt());
    t.hour = uint8_t(m.captured(4).toInt());
    t.minute = uint8_t(m.captured(5).toInt());
    t.second = uint8_t(m.captured(6).toInt());
    *out = t;
    return true;
}

QString LoggerTime::text() const
{
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", 2000 + year, month, day, hour, minute, second);
}

void RequestParser::feed(uint8_t b, const std::function<void(const ParsedFrame &)> &onFrame)
{
    m_buf.append(char(b));
    // A whole frame with a good checksum ending here wins, even when noise
    // before it held a start byte (whose LEN would otherwise swallow it).
    const int n = int(m_buf.size());
    // On each end byte, looks for the earliest start byte whose LEN makes a frame end exactly at
    // the newest byte with a matching sum; with 68 05 then 68 06 00 6E 16 buffered, s = 2 fits,
    // and 68 05 becomes noise.
    if (b == kEnd && n >= 5) {
        for (int s = 0; s + 5 <= n; ++s) {
            if (uint8_t(m_buf[s]) != kStart || uint8_t(m_buf[s + 2]) + 5 != n - s)
                continue;
            // The summed span runs from the start byte up to, but not including, the checksum and
            // end bytes.
            if (sum8(m_buf.mid(s, n - s - 2)) != uint8_t(m_buf[n - 2]))
                continue;
            m_noise.append(m_buf.left(s));
            m_buf.remove(0, s);
            break;
        }
    }
    scan(onFrame);
}

void RequestParser::scan(const std::function<void(const ParsedFrame &)> &onFrame)
{
    // Repeats until the buffer holds no complete candidate, so one fed byte can release several
    // frames.
    for (;;) {
        // Skip to a start byte.
        int lead = 0;
        while (lead < m_buf.size() && uint8_t(m_buf[lead]) != kStart)
            ++lead;
        if (lead > 0) {
            m_noise.append(m_buf.left(lead));
            m_buf.remove(0, lead);
        }
        // Start, command and LEN are needed before the frame's total size is known.
        if (m_buf.size() < 3)
            return;
        const int len = uint8_t(m_buf[2]);
        const int total = len + 5;
        if (m_buf.size() < total)
            return;
        // Only the end byte decides the framing; a frame with a bad sum is still delivered, with
        // checksumOk false.
        if (uint8_t(m_buf[total - 1]) != kEnd) {
            // Not a frame after all: give up this start byte.
            m_noise.append(m_buf.left(1));
            m_buf.remove(0, 1);
            continue;
        }
        ParsedFrame f;
        f.raw = m_buf.left(total);
        f.cmd = uint8_t(f.raw[1]);
        f.data = f.raw.mid(3, len);
        f.checksumOk = sum8(f.raw.left(total - 2)) == uint8_t(f.raw[total - 2]);
        // The noise gathered since the previous frame travels with this one and then starts
        // afresh.
        f.noise = m_noise;
        m_noise.clear();
        m_buf.remove(0, total);
        onFrame(f);
    }
}

void RequestParser::flushAsNoise()
{
    // The noise stays held until the next frame takes it or pendingNoise reads it.
    m_noise.append(m_buf);
    m_buf.clear();
}

} // namespace loggeremu
