#pragma once
// The comma-separated export of the open run's samples into the folder
// "quelmarData" on the desktop. One line per sample (the last five are not
// exported), no header:
//   yy-MM-dd,HH:mm:ss,  then "%6.2f," per shown stored channel,  then CR LF.
// The file is named after the run's time of day, "HHMMSS.CSV", from three
// numbers only. A file of that name is replaced whole: the new file is
// written beside it and renamed over it, so an export that fails leaves the
// earlier file as it was.

#include "viewer/core/RunState.h"

#include <QByteArray>
#include <QString>
#include <QTime>

class QObject;

namespace viewer {

// "%02d%02d%02d.CSV" of hour, minute and second.
QString exportFileName(QTime time);
inline QString exportFolderName()
{
    return QStringLiteral("quelmarData");
}
// "Open report file failed!", caption "Information".
QString exportFailedText();
QString exportFailedCaption();

// The desktop folder: the platform's desktop location, or the folder set
// with setDesktopFolder (tests); empty when none is known.
QString desktopFolder();
// Puts `path` in place of the platform's desktop; empty restores it.
void setDesktopFolder(const QString &path);

// The clock date and time of sample i of a run that started at run date
// text `dateText`: start plus trunc(i x period) whole seconds (period in
// seconds, state.samples.periodSec; an offset without a finite value or
// beyond a thousand years gives the start), local time, formatted
// "yy-MM-dd,HH:mm:ss". A text that is no run date (runformat::readRunDate)
// gives no date and no time: ",".
QString sampleTimestamp(const QString &dateText, int i, float samplePeriod);

// The file's text for the state's samples, channel flags and sample period.
QByteArray exportText(const RunState &state, const QString &dateText);

// Writes exportText into <desktop>/quelmarData/exportFileName(time) (the
// folder made when missing). Returns the file's path, or empty after the
// failure message (no desktop folder, folder or file not writable).
QString exportRunCsv(const RunState &state, const QString &dateText, QTime time, const QString &desktop,
                     QObject *parent = nullptr);

} // namespace viewer
