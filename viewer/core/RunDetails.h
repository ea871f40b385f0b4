#pragma once
// The run details: the date and time of a run date text as the dialog shows
// them, the run date text built back from them, the key of the chosen
// recipe, and the save of a run's descriptive fields into its RunData row.
//
// A run date text reads "2012-07-23 09:05:30": year, month and day joined
// by "-", a blank, hour, minute and second joined by ":".

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

class QObject;

namespace viewer {

// The time of day of a run date text: hour = the two characters before the
// first ":", minute = the number after it, second = the two characters after
// the next ":". Missing parts are 0; a time that does not exist (25:00:00)
// gives 00:00:00.
QTime runTimeOfDay(QStringView dateText);
// The date of a run date text: year = the number before the first "-",
// month = the number after it, day = the two characters after the next "-".
// Invalid (null) when that is no date.
QDate runDay(QStringView dateText);

// "%d-%02d-%02d" and "%02d:%02d:%02d", and both joined by a blank.
QString dayText(QDate date);
QString timeOfDayText(QTime time);
QString runDateText(QDate date, QTime time);

// A key that names a row: digits only, at least one.
bool isValidKey(const QString &key);

struct RunDetailsValues {
    QString date;       // run date text
    QString comment;    // "Comment"
    QString recipeKey;  // RecipeID as text; not written unless isValidKey
    QString productKey; // ProductID as text; not written unless isValidKey
    QString userName;   // "User Name"
    QString location;   // "Location"
};

enum class SaveOutcome {
    Saved,  // the run's row was rewritten
    Empty,  // RunData holds no row: told, nothing written
    NoRun,  // no row has the run's id: nothing written, nothing told
    Failed, // a database error (told); the row is as it was
};

// On the first RunData row whose RunID equals `runId`: Date, Comment,
// RecipeID, ProductID, User Name and Location in one update. A key that is
// not valid (the list had no selection, the name is no longer stored)
// leaves the run's key as it was.
SaveOutcome saveRunDetails(const QString &runId, const RunDetailsValues &values, QObject *parent = nullptr);

// What the dialog's OK saves: the values typed with the keys of the chosen
// product and recipe, as their lists' entries carry them (none: the list has
// no selection, and the run keeps its key). Two names may read alike, so
// neither is looked up by its name.
struct RunDetailsChoice {
    RunDetailsValues values;
};

// "该曲线已不存在,无法保存!": the run's row has gone from the file.
QString runGoneText();

// The dialog's save of the run's row. A read or write the database refuses stops it with nothing written and one
// message (db::refusedSaveText of the database's text): Failed, and a later
// save writes everything. A key that could not be read is never taken for
// no choice. A run whose row has gone is told (runGoneText): NoRun.
SaveOutcome saveChosenRunDetails(const QString &runId, RunDetailsChoice choice, QObject *parent = nullptr);

} // namespace viewer
