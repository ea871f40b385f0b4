#pragma once
// What the sampling-plan, logger-check and calibration dialogs show and send,
// as plain functions over the reply data so that no window is needed to test
// them.

#include "logger/SensorCorrection.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

class QDateTime;

namespace loggervalues {

using Bytes = std::span<const std::uint8_t>;

// A real number as a dialog field shows it: up to six significant digits,
// no trailing zeros ("0.125", "1", "28").
QString realText(double v);

// ---- sampling plan and clock ----

struct SamplingPlan {
    float periodSeconds = 0;
    int startTemperature = 0;
    int endTemperature = 0;
};

// The plan of a plan reply's six data bytes (period in ms, start, end).
SamplingPlan decodePlan(Bytes data);

// Accepted entries. The period is compared in single precision, the way it
// is held, so that the smallest period 0.01 s is itself accepted.
inline constexpr float kMinPeriod = 0.01f;
inline constexpr float kMaxPeriod = 60.0f;
inline constexpr int kMinStart = 1;
inline constexpr int kMaxStart = 250;

bool periodInRange(float seconds);
bool startInRange(int celsius);

// The period sent to the logger, in whole milliseconds (rounded half up).
int periodMilliseconds(float seconds);

// The six data bytes of a clock setting: second, minute, hour, day, month,
// year modulo 100.
std::array<std::uint8_t, 6> clockData(const QDateTime &time);

// ---- logger check ----

// The battery bar's position for a battery byte: b * 10 - 320 within 0..100.
int batteryPercent(int batteryByte);

inline constexpr int kThermocoupleRows = 6;

struct ThermocoupleState {
    // Row k is checked when input k + 1 reports a good thermocouple (flag 1).
    std::array<bool, kThermocoupleRows> good{};
    float internalTemperature = 0;
};

// The state of a thermocouple-test reply's 16 data bytes.
ThermocoupleState decodeThermocouples(Bytes data);

// ---- calibration check ----

inline constexpr int kLiveReadings = 13;
inline constexpr int kShownReadings = 12;
inline constexpr int kCorrectedReadings = sensor::kCorrectedInputs;

// Readings in °C of a live frame's 32 data bytes, inputs 1 to 13.
std::array<float, kLiveReadings> liveReadings(Bytes data);

// Inputs 1 to 6 corrected and pulled onto a nearby check level; the others
// as read.
std::array<float, kLiveReadings> checkedReadings(Bytes data, const sensor::SensorCorrection &corr,
                                                 sensor::SegmentBounds bounds);

// A reading as the calibration check shows it ("%5.1f").
QString readingText(float v);

// The twelve texts the calibration check shows for a live frame.
QStringList liveReadingTexts(Bytes data, const sensor::SensorCorrection &corr,
                             sensor::SegmentBounds bounds);

} // namespace loggervalues
