#pragma once
// The run list's database steps: the run dates already stored, the imported
// marks of the list rows, and the storing of a downloaded run. They read and
// write through the shared connection, so tests run them without a dialog.

#include "logger/core/RunImport.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QObject;

namespace logger {

// The `Date` of every row of the saved query Data_Runs_Query, in table order
// (a NULL adds nothing). An empty query shows "表内数据为空" and gives none.
// `read`, when given, says whether the dates were read: false when a
// database error (shown) ended the read, so that no run may count as not
// imported yet.
QSet<QString> loadRunDates(QObject *parent = nullptr, bool *read = nullptr);

// The imported mark of each row: its run date text is one of the stored
// dates, the whole text exactly.
QList<bool> importedMarks(const QStringList &rowDates, const QSet<QString> &storedDates);

// Stores a downloaded run as one new RunData row, its header columns and its
// run sample text together in one transaction: the row lands whole or not
// at all. `raw` must be exactly the run the row promises (samples x inputs x
// 2 bytes); anything else is refused before the database is touched.
// It is one save (db::Save): it waits for another program's lock once, and
// a refusal is told in one box: the sentence of the cause, that the run was
// not stored and stays in the logger, then the database's own text. Returns
// the new row's RunID, or 0 when nothing was stored (told to `parent`).
qint64 storeRun(const RunListRow &row, int productId, int recipeId, const QByteArray &raw, QObject *parent = nullptr);

// Whether `raw` is the whole run `row` promises.
bool wholeRun(const RunListRow &row, const QByteArray &raw);

} // namespace logger
