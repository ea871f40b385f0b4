#pragma once
// The table scans the pages repeat, written once. Each helper runs one
// operation of the table-access rules:
//   - the opening block opens "SELECT * FROM <table>";
//   - the working block makes the empty test (an empty table shows
//     "表内数据为空" and ends the operation, unless the scan is told to
//     skip it), then reads the rows in table order: a scan for a value
//     reads only the rows the database finds may hold it;
//   - columns are compared as text, exactly (Recordset::Matches: a NULL
//     never matches), or by their stored bytes (the ...Bytes scans), and
//     the first match wins where one row is wanted;
//   - a database error ends its block with a message box that says in the
//     program's words what could not be read, then its text (db::block,
//     db::tell), shown to `parent`; a table that cannot be opened ends
//     the whole scan after that one message (Outcome::Failed).
// The callbacks run on the current row, so they may read it, or put values
// and Update it; a callback that throws DbError ends the block like any
// database step.
//
//   QString name = db::lookup("Recipe", "RecipeID", id, "Recipe Name", this);
//   QStringList names = db::columnOf("Products", "ProductName", this);

#include "shell/core/Names.h"
#include "shell/db/Block.h"
#include "shell/db/Recordset.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace db {

enum class EmptyTest { Stop, Skip };

struct ScanResult {
    Outcome outcome = Outcome::Done; // Stopped: the caller ends its operation too
    int rows = 0;                    // rows the callback ran on
    bool stopped() const { return outcome == Outcome::Stopped; }
    // The database refused the read (told): no row count is an answer then.
    bool failed() const { return outcome == Outcome::Failed; }
    bool found() const { return rows > 0; }
};

using RowFn = std::function<void(Recordset &row)>;

// The first row whose `column` equals `text`: `onRow` runs on it.
ScanResult firstMatch(const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                      QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop);
// Every row whose `column` equals `text`, in table order.
ScanResult eachMatch(const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                     QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop);
// Every row whose `column` is NULL, in table order (the test never reads
// a long value).
ScanResult eachNull(const QString &table, const Field &column, const RowFn &onRow, QObject *parent = nullptr,
                    EmptyTest empty = EmptyTest::Stop);
// Every row, in table order.
ScanResult eachRow(const QString &table, const RowFn &onRow, QObject *parent = nullptr,
                   EmptyTest empty = EmptyTest::Stop);
// The same reading only `columns` of each row: a saved query then works out
// no other, and the callback reads no other.
ScanResult eachRow(const QString &table, const QList<Field> &columns, const RowFn &onRow, QObject *parent = nullptr,
                   EmptyTest empty = EmptyTest::Stop);
// The same by the very bytes stored (Recordset::TextBytes): the first row
// whose `column` holds exactly `bytes`, and every such row in table order
// reading only `columns` (and the compared one). A name another program
// stored in bytes that are not valid UTF-8 is found by its own bytes, never
// by another name that reads alike.
ScanResult firstMatchBytes(const QString &table, const Field &column, const QByteArray &bytes, const RowFn &onRow,
                           QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop);
ScanResult eachMatchBytes(const QString &table, const QList<Field> &columns, const Field &column,
                          const QByteArray &bytes, const RowFn &onRow, QObject *parent = nullptr,
                          EmptyTest empty = EmptyTest::Stop);
// Every row whose `column` (an integer: a key, an id) holds one of
// `numbers`, in table order, reading only `columns` (and the compared
// one). The database finds them by its index, however large the table.
ScanResult eachOf(const QString &table, const QList<Field> &columns, const Field &column, const QList<qint64> &numbers,
                  const RowFn &onRow, QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop);
// The first row only (settings tables of one row).
ScanResult firstRow(const QString &table, const RowFn &onRow, QObject *parent = nullptr,
                    EmptyTest empty = EmptyTest::Stop);

// The text of `valueColumn` on the first row whose `keyColumn` equals
// `key` (a name by its key, a key by its name); "" when no row matches or
// the value is NULL. `result` (optional) tells whether the table was empty
// or the read failed: a failed read gives "" too, and only `result` tells it
// from no match.
QString lookup(const QString &table, const Field &keyColumn, const QString &key, const Field &valueColumn,
               QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop, ScanResult *result = nullptr);
// The same with the empty test, `read` (optional) set to whether the
// database answered: the lookup a save makes before it writes, which must
// not take a refused read for no match.
QString lookup(const QString &table, const Field &keyColumn, const QString &key, const Field &valueColumn,
               QObject *parent, bool *read);

// `column` of every row in table order, as list fills read it: a NULL
// reads as empty.
QStringList columnOf(const QString &table, const Field &column, QObject *parent = nullptr,
                     EmptyTest empty = EmptyTest::Stop, ScanResult *result = nullptr);

// Every row's `nameColumn` beside its `keyColumn`, in table order, for a
// list that shows the name and finds the chosen row again by its key.
QList<names::Keyed> keyedColumn(const QString &table, const Field &nameColumn, const Field &keyColumn,
                                QObject *parent = nullptr, ScanResult *result = nullptr);
// The same of the rows whose `column` holds `text`, as eachMatch finds them
// (the models of a maker, the pastes of a supplier).
QList<names::Keyed> keyedMatches(const QString &table, const Field &column, const QString &text,
                                 const Field &nameColumn, const Field &keyColumn, QObject *parent = nullptr);

// The same scans on a recordset the caller keeps (to go on writing the
// row after the scan, or to keep a page's own recordset objects).
ScanResult firstMatch(Recordset &rs, const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                      QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop);
ScanResult eachMatch(Recordset &rs, const QString &table, const Field &column, const QString &text, const RowFn &onRow,
                     QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop);
ScanResult eachRow(Recordset &rs, const QString &table, const RowFn &onRow, QObject *parent = nullptr,
                   EmptyTest empty = EmptyTest::Stop);
ScanResult eachNull(Recordset &rs, const QString &table, const Field &column, const RowFn &onRow,
                    QObject *parent = nullptr, EmptyTest empty = EmptyTest::Stop);
ScanResult firstRow(Recordset &rs, const QString &table, const RowFn &onRow, QObject *parent = nullptr,
                    EmptyTest empty = EmptyTest::Stop);

} // namespace db
