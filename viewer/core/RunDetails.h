#pragma once
// The run details: the run date text built from the day and time the dialog
// shows (a stored one is read with runformat::readRunDate), the key of the
// chosen recipe, and the save of a run's descriptive fields into its RunData
// row.
//
// A run date text reads "2012-07-23 09:05:30": year, month and day joined
// by "-", a blank, hour, minute and second joined by ":".

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QObject;

namespace viewer {

// "%d-%02d-%02d" and "%02d:%02d:%02d", and both joined by a blank.
QString dayText(QDate date);
QString timeOfDayText(QTime time);
QString runDateText(QDate date, QTime time);

// A key that names a row: digits only, at least one.
bool isValidKey(const QString &key);

// The fields a save writes: only those the operator changed are set; a field
// left empty keeps its stored value, bytes and all.
struct RunDetailsValues {
    std::optional<QString> date;     // run date text
    std::optional<QString> comment;  // "Comment"
    QString recipeKey;               // RecipeID as text; not written unless isValidKey
    QString productKey;              // ProductID as text; not written unless isValidKey
    std::optional<QString> userName; // "User Name"
    std::optional<QString> location; // "Location"
};

enum class SaveOutcome {
    Saved,  // the run's row was rewritten
    Empty,  // RunData holds no row: told, nothing written
    NoRun,  // no row has the run's id: nothing written, nothing told
    Failed, // a database error (told); the row is as it was
};

// On the first RunData row whose RunID equals `runId`: the fields given of
// Date, Comment, RecipeID, ProductID, User Name and Location in one update
// (none given: the row is found and left as it is). A key that is not valid
// (the list had no selection, the name is no longer stored) leaves the
// run's key as it was. It runs as a db::Save (or a part of the live one).
SaveOutcome saveRunDetails(const QString &runId, const RunDetailsValues &values, QObject *parent = nullptr);

// What the dialog's OK saves: the values changed, with the keys of the
// product and recipe when the operator chose others, as their lists' entries
// carry them (none: the run keeps its key). Two names may read alike, so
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
