/*
 * Writes the open run's samples as comma-separated text into a folder on the desktop. exportRunCsv
 * builds the path from the desktop folder it is given and exportFileName, then writes the bytes
 * that exportText builds. exportText stamps each line with sampleTimestamp, which parses the run
 * date text again for every sample. The desktop folder is one process-wide value: setDesktopFolder
 * sets it and desktopFolder reads it.
 */
#include "viewer/core/RunExport.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

QString &desktopOverride()
{
    // Function-local static, so every caller shares one value; it stays empty until
    // setDesktopFolder sets it.
    static QString path;
    return path;
}

} // namespace

QString exportFileName(QTime time)
{
    return conv::format("%02d%02d%02d", time.hour(), time.minute(), time.second()) + QStringLiteral(".CSV");
}

QString exportFailedText()
{
    return QStringLiteral("Open report file failed!");
}

QString exportFailedCaption()
{
    return QStringLiteral("Information");
}

QString desktopFolder()
{
    if (!desktopOverride().isEmpty())
        return desktopOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void setDesktopFolder(const QString &path)
{
    desktopOverride() = path;
}

QString sampleTimestamp(const QString &dateText, int i, float samplePeriod)
{
    const std::optional<runformat::RunDate> date = runformat::readRunDate(dateText);
    if (!date)
        return QStringLiteral(",");
    const QDateTime start = date->start();
    const float offset = float(i) * samplePeriod;
    constexpr float kMillennium = 3.2e10f; // seconds
    // The cast truncates toward zero: sample 3 at a period of 0.5 s gives an offset of 1.5, so 1
    // second is added to the start.
    const qint64 seconds = std::isfinite(offset) && std::abs(offset) < kMillennium ? qint64(offset) : 0;
    const QDateTime at = start.addSecs(seconds);
    return at.toString(QStringLiteral("yy-MM-dd")) + QLatin1Char(',') + at.toString(QStringLiteral("HH:mm:ss"));
}

QByteArray exportText(const RunState &state, const QString &dateText)
{
    QByteArray text;
    const int n = storedSamples(state.samples);
    const int V = storedChannels(state.header);
    // The shown channels are collected once, in channel order, so every line lists the same
    // columns.
    QList<int> shown;
    for (int ch = 0; ch < V; ++ch)
        if (state.isShown(ch))
            shown << ch;
    // Example: ten stored samples give lines only for i from 0 to 4.
    for (int i = 0; i + 5 < n; ++i) {
        text += sampleTimestamp(dateText, i, state.samples.periodSec).toLatin1();
        text += ',';
        for (int ch : shown) {
            text += conv::format("%6.2f", double(state.samples.values[size_t(ch)][size_t(i)])).toLatin1();
            text += ',';
        }
        text += "\r\n";
    }
    return text;
}

QString exportRunCsv(const RunState &state, const QString &dateText, QTime time, const QString &desktop,
                     QObject *parent)
{
    // An empty desktop skips the write but still ends in the failure message and an empty return.
    bool ok = !desktop.isEmpty();
    const QString folder = desktop + QLatin1Char('/') + exportFolderName();
    const QString path = folder + QLatin1Char('/') + exportFileName(time);
    if (ok) {
        // mkpath's result is not checked; a folder that cannot be made shows up as the open
        // failing.
        QDir().mkpath(folder);
        QSaveFile file(path);
        ok = file.open(QIODevice::WriteOnly) && file.write(exportText(state, dateText)) >= 0 && file.commit();
    }
    if (!ok) {
        msg::show(parent, exportFailedText(), exportFailedCaption());
        return {};
    }
    return path;
}

} // namespace viewer
