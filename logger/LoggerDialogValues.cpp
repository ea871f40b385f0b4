/*
 * Turns reply bytes into the values the logger dialogs show, and entries into what they send, with
 * no widget involved. Two-byte fields are read through u16At; liveReadingTexts formats
 * checkedReadings, which corrects the output of liveReadings.
 */
#include "logger/LoggerDialogValues.h"

#include <QDateTime>
#include <QtGlobal>

namespace loggervalues {

namespace {
// Little-endian: bytes 0xE8, 0x03 give 1000. When the second byte lies past the end, 0 is
// returned, so short data decodes as zeros.
int u16At(Bytes data, std::size_t offset)
{
    if (offset + 1 >= data.size())
        return 0;
    return int(data[offset]) | (int(data[offset + 1]) << 8);
}
} // namespace

QString realText(double v) { return QString::asprintf("%.6g", v); }

SamplingPlan decodePlan(Bytes data)
{
    SamplingPlan plan;
    plan.periodSeconds = float(u16At(data, 0)) / 1000.0f;
    plan.startTemperature = u16At(data, 2);
    plan.endTemperature = u16At(data, 4);
    return plan;
}

bool periodInRange(float seconds) { return seconds >= kMinPeriod && seconds <= kMaxPeriod; }

bool startInRange(int celsius) { return celsius >= kMinStart && celsius <= kMaxStart; }

// Adding 0.5 before truncating rounds non-negative values: 0.0126 s gives about 13.1, kept as 13.
int periodMilliseconds(float seconds) { return int(double(seconds) * 1000.0 + 0.5); }

std::array<std::uint8_t, 6> clockData(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    return {std::uint8_t(t.second()), std::uint8_t(t.minute()), std::uint8_t(t.hour()),
            std::uint8_t(d.day()),    std::uint8_t(d.month()),  std::uint8_t(d.year() % 100)};
}

// Byte 32 or less gives 0, byte 35 gives 30, byte 42 or more gives 100.
int batteryPercent(int batteryByte) { return qBound(0, batteryByte * 10 - 320, 100); }

ThermocoupleState decodeThermocouples(Bytes data)
{
    ThermocoupleState s;
    // Only flag 1 counts as good; rows beyond shorter data stay unchecked, and fewer than 16 bytes
    // leave the internal temperature at 0.
    for (int k = 0; k < kThermocoupleRows && std::size_t(k) < data.size(); ++k)
        s.good[k] = data[k] == 1;
    if (data.size() > 15)
        s.internalTemperature = float(data[15]);
    return s;
}

std::array<float, kLiveReadings> liveReadings(Bytes data)
{
    std::array<float, kLiveReadings> r{};
    for (int i = 0; i < kLiveReadings; ++i)
        r[i] = float(u16At(data, std::size_t(2 * i))) / 10.0f;
    return r;
}

std::array<float, kLiveReadings> checkedReadings(Bytes data, const sensor::SensorCorrection &corr,
                                                 sensor::SegmentBounds bounds)
{
    auto r = liveReadings(data);
    // Correction comes before snapping, so the level is chosen from the corrected value.
    for (int i = 0; i < kCorrectedReadings; ++i)
        r[i] = corr.correct(i, r[i], bounds);
    for (int i = 0; i < kCorrectedReadings; ++i)
        r[i] = sensor::snapToCheckLevel(r[i]);
    return r;
}

QString readingText(float v) { return QString::asprintf("%5.1f", double(v)); }

QStringList liveReadingTexts(Bytes data, const sensor::SensorCorrection &corr,
                             sensor::SegmentBounds bounds)
{
    const auto r = checkedReadings(data, corr, bounds);
    QStringList texts;
    // The thirteenth reading is computed but gets no text.
    for (int i = 0; i < kShownReadings; ++i)
        texts << readingText(r[i]);
    return texts;
}

} // namespace loggervalues
