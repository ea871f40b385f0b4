#pragma once
// What the sampling-plan, logger-check and calibration dialogs show and send,
// as plain functions over the reply data so that no window is needed to test
// them.

#include "logger/core/LoggerFrame.h"
#include "logger/runformat/SensorCorrection.h"

#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

class QDateTime;

namespace logger {

// A real number as a dialog field shows it: up to six significant digits,
// no trailing zeros ("0.125", "1", "28").
QString realText(double v);

// The box shown when the serial port cannot be opened.
QString invalidPortText();

// Why a port stopped working when its device went away (an adapter pulled
// out, a logger switched off that powers the line), in the operator's words.
QString portLostReason();

// Why a port could not be opened, in the operator's words where the error
// is one of the usual ones (absent, in use); otherwise the system's text.
QString portOpenReason(QSerialPort::SerialPortError error, const QString &systemText);

// ---- sampling plan and clock ----

// Accepted entries (the sampling-plan dialog checks its fields against
// them). The period is compared in single precision, the way it is held, so
// that the smallest period 0.01 s is itself accepted.
inline constexpr float kMinPeriod = 0.01f;
inline constexpr float kMaxPeriod = 60.0f;
inline constexpr int kMinStart = 1;
inline constexpr int kMaxStart = 250;
// The end temperature is the logger's own, shown only, and checked too.
inline constexpr int kMinEnd = 0;
inline constexpr int kMaxEnd = 250;

// A PC time as the logger's clock fields (year modulo 100).
logger::LoggerTime loggerTime(const QDateTime &time);

// ---- logger check ----

inline constexpr int kThermocoupleRows = 6;

// ---- calibration check ----

inline constexpr int kLiveReadings = 13;
inline constexpr int kShownReadings = 12;
inline constexpr int kCorrectedReadings = runformat::kCorrectedInputs;

// Inputs 1 to 6 corrected and pulled onto a nearby check level; the others
// as read.
std::array<float, kLiveReadings> checkedReadings(ByteView data, const runformat::SensorCorrection &corr,
                                                 runformat::SegmentBounds bounds);

// A reading as the calibration check shows it ("%5.1f").
QString readingText(float v);

// The twelve texts the calibration check shows for a live frame.
QStringList liveReadingTexts(ByteView data, const runformat::SensorCorrection &corr, runformat::SegmentBounds bounds);

} // namespace logger
