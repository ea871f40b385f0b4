/*
 * Turns serial-port errors, PC times and live-sample frames into what the dialogs show or send.
 * The live path decodes a frame, corrects and snaps the first kCorrectedReadings readings in
 * checkedReadings, then formats the first kShownReadings of them in liveReadingTexts.
 */
#include "logger/core/LoggerDialogValues.h"

#include <QDateTime>

#include <limits>

namespace logger {

QString realText(double v)
{
    // %.6g also switches to exponent form for very small or large values, e.g. 0.00001 shows
    // "1e-05".
    return QString::asprintf("%.6g", v);
}

QString invalidPortText()
{
    return QStringLiteral("Invalid port number");
}

QString portOpenReason(QSerialPort::SerialPortError error, const QString &systemText)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return QStringLiteral("找不到串口设备");
    case QSerialPort::PermissionError:
        return QStringLiteral("串口正被其他程序使用,或没有使用它的权限");
    case QSerialPort::OpenError:
        return QStringLiteral("串口已经打开");
    case QSerialPort::ResourceError:
        // A resource error at open reads as the device having gone, so it shares the lost-port
        // text.
        return portLostReason();
    default:
        return systemText;
    }
}

QString portLostReason()
{
    return QStringLiteral("串口设备已断开(串口线或转换器被拔出,或设备已断电)");
}

logger::LoggerTime loggerTime(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    logger::LoggerTime lt;
    // Only the year modulo 100 is kept; the century is lost.
    lt.year = unsigned(d.year() % 100);
    lt.month = unsigned(d.month());
    lt.day = unsigned(d.day());
    lt.hour = unsigned(t.hour());
    lt.minute = unsigned(t.minute());
    lt.second = unsigned(t.second());
    return lt;
}

std::array<float, kLiveReadings> checkedReadings(ByteView data, const runformat::SensorCorrection &corr,
                                                 runformat::SegmentBounds bounds)
{
    // A view shorter than a live sample decodes as all zero, so every reading then starts at 0.0.
    const auto sample = logger::LiveSample::decode(data);
    std::array<float, kLiveReadings> r{};
    for (int i = 0; i < kLiveReadings; ++i)
        r[i] = sample.degrees(i);
    // Order matters: correction works on the decoded degrees and snapping on the corrected value;
    // readings from kCorrectedReadings on stay as decoded.
    for (int i = 0; i < kCorrectedReadings; ++i)
        r[i] = corr.correct(i, r[i], bounds);
    for (int i = 0; i < kCorrectedReadings; ++i)
        r[i] = runformat::snapToCheckLevel(r[i]);
    return r;
}

QString readingText(float v)
{
    // Width five, one decimal: 7.5 shows " 7.5".
    return QString::asprintf("%5.1f", double(v));
}

QStringList liveReadingTexts(ByteView data, const runformat::SensorCorrection &corr, runformat::SegmentBounds bounds)
{
    const auto r = checkedReadings(data, corr, bounds);
    QStringList texts;
    for (int i = 0; i < kShownReadings; ++i)
        texts << readingText(r[i]);
    return texts;
}

} // namespace logger
