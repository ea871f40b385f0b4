/*
 * Encodes and decodes the stored forms of a run. The packed logger start time becomes the run date
 * text, and readRunDate parses that text back into a QDate and QTime. The channel mask becomes
 * "0"/"1" text that inputMark and inputOfChannel read back. Raw little-endian samples become
 * five-character groups through writeGroup, which groupTenths reuses to check that a value
 * survives groupValue. storedRunData appends the terminating zero and sampleTextIn strips it
 * again.
 */
#include "logger/runformat/RunFormat.h"

#include <algorithm>

#include "shell/core/TextConv.h"

#include <bit>
#include <cmath>
#include <vector>

namespace runformat {

// Field widths are 6, 6, 5, 5, 4 and 6 bits; for example, v = 65 gives second 65 & 63 = 1 and
// minute 65 >> 6 = 1.
LoggerTime unpackStartTime(std::uint32_t v)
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

QString runDateText(const LoggerTime &t)
{
    // Six bits allow years 0..63: year 5 becomes "2005" and year 12 becomes "2012".
    const QString year = t.year < 10 ? QStringLiteral("0%1").arg(t.year) : QString::number(t.year);
    return QStringLiteral("20") + year
           + QString::asprintf("-%02u-%02u %02u:%02u:%02u", t.month == 0 ? 1u : t.month, t.day == 0 ? 1u : t.day,
                               t.hour, t.minute, t.second);
}

std::optional<QDate> readRunDay(QStringView text)
{
    const qsizetype d = text.indexOf(u'-');
    // When there is no first '-', e is -1 as well, so one test covers both missing dashes.
    const qsizetype e = d < 0 ? -1 : text.indexOf(u'-', d + 1);
    if (e < 0)
        return std::nullopt;
    const int year = conv::asciiToInt(text.left(d));
    const int month = conv::asciiToInt(text.mid(d + 1));
    const int day = conv::asciiToInt(text.mid(e + 1, 2));
    const QDate date(year, month, day);
    // QDate is invalid for out-of-range parts, so "2024-13-45" fails on month 13; the year bounds
    // also drop year 0 and five-digit years.
    if (!date.isValid() || year < 1 || year > 9999)
        return std::nullopt;
    return date;
}

std::optional<RunDate> readRunDate(QStringView text)
{
    const std::optional<QDate> day = readRunDay(text);
    if (!day)
        return std::nullopt;
    const qsizetype p = text.indexOf(u':');
    if (p < 0)
        return RunDate{*day, QTime(0, 0)}; // a bare day
    const qsizetype q = text.indexOf(u':', p + 1);
    // An hour needs two characters before the first ':'; for "2024-01-02 07:08:09", p is 13 and
    // the hour is read from "07".
    if (p < 2 || q < 0)
        return std::nullopt;
    const int hour = conv::asciiToInt(text.mid(p - 2, 2));
    const int minute = conv::asciiToInt(text.mid(p + 1));
    const int second = conv::asciiToInt(text.mid(q + 1, 2));
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    return RunDate{*day, time};
}

int recordedInputs(std::uint16_t mask)
{
    return std::popcount(mask);
}

QString channelText(std::uint16_t mask)
{
    QString s(16, QLatin1Char('0'));
    for (int i = 0; i < 16; ++i)
        if (mask & (1u << i))
            s[i] = QLatin1Char('1');
    return s;
}

QString tcLocationText(std::uint16_t mask)
{
    return QStringLiteral("a") + channelText(mask) + QStringLiteral("a");
}

QByteArray sampleText(const QByteArray &raw, int inputs)
{
    // Bounding inputs keeps the divisor below non-zero and sizes `previous` to at most 16.
    if (inputs <= 0 || inputs > kMaxInputs)
        return {};
    const auto *p = reinterpret_cast<const unsigned char *>(raw.constData());
    // Trailing bytes of an incomplete sample are dropped; for example, 1601 bytes of 4 inputs give
    // 200 samples.
    const qsizetype samples = raw.size() / (2 * inputs);
    auto value = [&](qsizetype i, int j) {
        const qsizetype at = 2 * (i * inputs + j);
        return int(p[at]) + 256 * int(p[at + 1]);
    };

    QByteArray text;
    text.resize(samples * inputs * kGroupChars);
    char *out = text.data();
    std::vector<int> previous(std::size_t(inputs), 0);
    for (qsizetype i = 0; i < samples; ++i) {
        for (int j = 0; j < inputs; ++j) {
            int v = value(i, j);
            // Example for one input: 15001, 200, 16000 is written as 200, 200, 200. The first
            // value takes the first later valid value, and the third takes the previous, already
            // replaced value.
            if (v > kMaxValidValue) {
                if (i > 0) {
                    v = previous[std::size_t(j)];
                } else {
                    for (qsizetype k = 1; k < samples; ++k) {
                        const int later = value(k, j);
                        if (later <= kMaxValidValue) {
                            v = later;
                            break;
                        }
                    }
                }
            }
            // The replaced value is what is remembered, so a string of glitches keeps repeating
            // the last good value.
            previous[std::size_t(j)] = v;
            writeGroup(out, v);
            out += kGroupChars;
        }
    }
    return text;
}

InputMark inputMark(QStringView tcLocation, int input)
{
    // Character 0 is the leading filler, so input i needs index i + 1 inside the text.
    if (input < 0 || input >= tcLocation.size() - 1)
        return InputMark::Unmarked;
    const QChar c = tcLocation[qsizetype(input) + 1];
    return c == u'1' ? InputMark::Recorded : c == u'0' ? InputMark::NotRecorded : InputMark::Unmarked;
}

int inputOfChannel(QStringView tcLocation, int k)
{
    if (k < 0)
        return kNoInput;
    int count = 0;
    // Only the first 16 inputs are counted; for example, over "a0101…", k = 1 is the second '1',
    // at index 4, which is input 3.
    for (int i = 0; i < kMaxInputs; ++i)
        if (inputMark(tcLocation, i) == InputMark::Recorded && ++count == k + 1)
            return i;
    return kNoInput;
}

void writeGroup(char *out, int tenths)
{
    // "%05d": a minus sign takes the first of the five places.
    const bool negative = tenths < 0;
    // Digits fill the five places from the right. A negative value then puts '-' over the first
    // place: -12 becomes "00012" and then "-0012".
    unsigned v = negative ? unsigned(-tenths) : unsigned(tenths);
    for (int d = kGroupChars - 1; d >= 0; --d, v /= 10)
        out[d] = char('0' + v % 10);
    if (negative)
        out[0] = '-';
}

float groupValueOfText(const char *p)
{
    // The division is done in double and only then narrowed to single precision.
    return float(conv::asciiToDouble(QByteArrayView(p, kGroupChars)) / 10.0);
}

bool isSampleText(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::optional<int> groupTenths(float degrees)
{
    const double tenths = std::round(double(degrees) * 10.0); // false for nan below
    // The inverted test also refuses infinities and anything outside -9999..99999 tenths.
    if (!(tenths >= kMinGroupTenths && tenths <= kMaxGroupTenths))
        return std::nullopt;
    const int t = int(tenths);
    char group[kGroupChars];
    writeGroup(group, t);
    // The round trip refuses values that are not whole tenths; for example, 12.34 rounds to 123
    // tenths, which reads back as 12.3.
    if (groupValue(group) != degrees)
        return std::nullopt;
    return t;
}

int storedChannels(QStringView validChannel)
{
    return conv::asciiToInt(validChannel);
}

qsizetype wholeSamples(qsizetype length, int channels)
{
    if (channels <= 0 || length <= 0)
        return 0;
    // For example, 1000 characters of 4 channels give 1000 / 5 / 4 = 50 samples.
    return length / kGroupChars / channels;
}

QByteArray storedRunData(QByteArray text)
{
    // The text is taken by value, so the zero is appended to the parameter and not to the caller's
    // array.
    text.append('\0');
    return text;
}

QByteArrayView sampleTextIn(const QByteArray &stored)
{
    const qsizetype zero = stored.indexOf('\0');
    // Bytes without a zero are taken whole.
    return QByteArrayView(stored).first(zero < 0 ? stored.size() : zero);
}

} // namespace runformat
