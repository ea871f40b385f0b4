/*
 * Keeps one table's position as a rowid, found in rowid order among the rows its source's filter
 * holds, and reads each value from the database only when asked. Puts and appended chunks collect
 * in put, with putOrder recording the order in which columns were first put, until a move, addNew
 * or update runs commitPending, which writes them as one INSERT or UPDATE. Moves go through
 * seekHeld, and a row it finds becomes current through setRow, which drops any row state left from
 * before. Reads take a pending value first and a stored one through stored(), which fails when the
 * rowid is gone.
 */
#include "shell/core/TextConv.h"
#include "shell/db/Cursors.h"
#include "shell/db/SavePath.h"

namespace db {

void TableCursor::start()
{
    // Unlike moveFirst, nothing pending is committed here, and a table with no row leaves the
    // flags as they stand with no failure.
    seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1", {});
}

void TableCursor::moveFirst()
{
    commitPending();
    if (!seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1", {})) {
        clearRowState();
        bof = eof = true;
        src.fail(QStringLiteral("Cannot move to the first row: %1 holds no row.").arg(src.name));
    }
}

void TableCursor::moveNext()
{
    // While adding, a move from the end is allowed: the commit below inserts the row and stands on
    // it.
    if (eof && !adding)
        src.fail(QStringLiteral("Cannot move to the next row: %1 is at its end.").arg(src.name));
    commitPending();
    // Read after the commit, so after an add the search starts past the new row's own rowid.
    const qint64 from = rowid;
    if (!seekHeld("SELECT rowid FROM %1 WHERE rowid > ? AND %2 ORDER BY rowid LIMIT 1", {from})) {
        clearRowState();
        // Only eof is set at the end; bof keeps its value.
        eof = true;
    }
}

void TableCursor::moveLast()
{
    commitPending();
    if (!seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid DESC LIMIT 1", {})) {
        clearRowState();
        bof = eof = true;
    }
}

void TableCursor::requireRow() const
{
    // A new row has no stored row yet, so it takes puts whatever the flags say.
    if (adding)
        return;
    if (bof || eof)
        src.fail(QStringLiteral("There is no current row in %1: the recordset is at its %2.")
                     .arg(src.name, bof ? QStringLiteral("beginning") : QStringLiteral("end")));
    if (deleted)
        src.fail(QStringLiteral("The current row of %1 has been deleted.").arg(src.name));
}

bool TableCursor::isNull(int col)
{
    if (put.contains(col))
        return put.value(col).isNull();
    if (adding)
        return true; // nothing stored yet
    // typeof() reads the stored type only; "IS NULL" would load the value.
    return stored(col, "typeof(%1) = 'null'").toLongLong() != 0;
}

QVariant TableCursor::value(int col)
{
    return put.contains(col) ? put.value(col) : stored(col);
}

bool TableCursor::text(int col, QString &target)
{
    const QVariant v = value(col);
    if (v.isNull())
        return false;
    target = conv::variantToText(v);
    return true;
}

QByteArray TableCursor::textBytes(int col)
{
    const QVariant v = value(col);
    // Only a stored text is cast; a pending value or a new row's value goes through variantToUtf8
    // instead.
    if (v.typeId() == QMetaType::QString && !put.contains(col) && !adding)
        // A stored text as the file holds it, not as it reads in UTF-16.
        return stored(col, "CAST(%1 AS BLOB)").toByteArray();
    return conv::variantToUtf8(v);
}

qint64 TableCursor::actualSize(int col)
{
    if (put.contains(col) || adding)
        return sizeOf(value(col));
    // Sizes come from the database without loading the value.
    return stored(col, "CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'blob' THEN length(%1) "
                       "ELSE length(CAST(%1 AS BLOB)) END")
        .toLongLong();
}

QVariant TableCursor::chunkValue(int col, qint64 offset, qint64 count)
{
    if (put.contains(col) || adding) {
        const QVariant v = value(col);
        // A pending byte value is sliced here; a value of any other type comes back whole.
        return v.typeId() == QMetaType::QByteArray ? QVariant(v.toByteArray().mid(offset, count)) : v;
    }
    // Only the asked part of a byte value leaves the database. A chunk
    // of the whole value is read as the plain column, which SQLite
    // serves several times faster than substr() of it.
    const QString c = quoted(src.columns[col]);
    const qint64 size = actualSize(col);
    bool found = false;
    QVariant v;
    // A size of 10 read with offset 0 and count 10 takes the plain column; offset 4 and count 3
    // ask substr(value, 5, 3), because substr counts from 1.
    if (offset == 0 && count >= size)
        v = src.one(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(c, quoted(src.name)), {rowid}, &found);
    else
        v = src.one(QStringLiteral("SELECT CASE WHEN typeof(%1) = 'blob' THEN substr(%1, ?, ?) ELSE %1 END "
                                   "FROM %2 WHERE rowid = ?")
                        .arg(c, quoted(src.name)),
                    {offset + 1, count, rowid}, &found);
    if (!found)
        src.fail(QStringLiteral("The current row of %1 has been deleted.").arg(src.name));
    return v;
}

void TableCursor::putValue(int col, const QVariant &v)
{
    requireRow();
    setPut(col, v);
    // A whole value put replaces any chunks being appended to that column.
    appending.remove(col);
    chunkAt.remove(col);
}

void TableCursor::appendChunk(int col, const QByteArray &bytes)
{
    requireRow();
    // The first chunk since the last put replaces the value and later ones add to it: "ab" then
    // "cd" gives "abcd".
    if (appending.contains(col)) {
        setPut(col, put.value(col).toByteArray() + bytes);
    } else {
        setPut(col, bytes);
        appending.insert(col);
    }
    chunkAt.remove(col);
}

void TableCursor::addNew()
{
    commitPending();
    clearRowState();
    adding = true;
}

void TableCursor::update()
{
    commitPending();
}

void TableCursor::remove()
{
    if (adding)
        src.fail(QStringLiteral("There is no stored row to delete in %1: a new row is being added.").arg(src.name));
    requireRow();
    requireSave("Delete", src.name);
    QSqlQuery &q = src.run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(src.name)), {rowid});
    // Read before finish(), which ends the query.
    const int removed = q.numRowsAffected();
    q.finish();
    clearRowState();
    // Set after clearRowState, which would reset it.
    deleted = true;
    // No row removed means another step had already deleted this row.
    if (removed == 0)
        src.fail(QStringLiteral("The current row of %1 has been deleted.").arg(src.name));
}

qint64 TableCursor::sizeOf(const QVariant &v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().size();
    return conv::variantToText(v).toUtf8().size();
}

void TableCursor::clearRowState()
{
    // The rowid and the bof and eof flags are left alone; only the pending changes and the deleted
    // mark go.
    adding = false;
    putOrder.clear();
    put.clear();
    appending.clear();
    chunkAt.clear();
    deleted = false;
}

void TableCursor::setRow(qint64 id)
{
    clearRowState();
    rowid = id;
    bof = eof = false;
}

bool TableCursor::seekHeld(const char *pattern, QList<QVariant> args)
{
    // Filter arguments go last because the filter (%2) follows every other placeholder in each
    // pattern.
    args << src.filterArgs;
    bool found = false;
    const QVariant id = src.one(
        QString::fromLatin1(pattern).arg(quoted(src.name), src.filter.isEmpty() ? QStringLiteral("1") : src.filter),
        args, &found);
    if (found)
        setRow(id.toLongLong());
    return found;
}

QVariant TableCursor::stored(int col, const char *expression)
{
    if (adding)
        return QVariant();
    const QString expr = QString::fromLatin1(expression).arg(quoted(src.columns[col]));
    bool found = false;
    // A range of one rowid rather than "rowid = ?": with it the database
    // reads the column from an index that holds it, where there is one,
    // instead of walking a long value stored before it in the row.
    const QVariant v =
        src.one(QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ? AND rowid <= ?").arg(expr, quoted(src.name)),
                {rowid, rowid}, &found);
    if (!found)
        src.fail(QStringLiteral("The current row of %1 has been deleted.").arg(src.name));
    return v;
}

void TableCursor::setPut(int col, const QVariant &value)
{
    // A column put again keeps its first place: puts to 2, 0 and then 2 give the order 2, 0.
    if (!put.contains(col))
        putOrder << col;
    put.insert(col, value);
}

void TableCursor::commitPending()
{
    // Nothing pending: no save check and no statement.
    if (!adding && put.isEmpty())
        return;
    requireSave(adding ? "AddNew" : "Update", src.name);
    // Whatever happens, the pending changes are used up.
    const bool add = adding;
    // Copies are taken before the fields are cleared, so the statement below works from them.
    const QList<int> order = putOrder;
    const QHash<int, QVariant> values = put;
    adding = false;
    putOrder.clear();
    put.clear();
    appending.clear();
    chunkAt.clear();

    QList<QVariant> args;
    // Arguments follow putOrder, as do the column names and marks built below.
    for (int c : order)
        args << values.value(c);
    const QString table = quoted(src.name);
    if (add) {
        QString sql;
        // A new row with no value put still gets inserted, with every column at its default.
        if (order.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList cols, marks;
            for (int c : order) {
                cols << quoted(src.columns[c]);
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u','), marks.join(u','));
        }
        QSqlQuery &q = src.run(sql, args);
        // Read before finish(); the new row becomes current with bof and eof cleared.
        const QVariant id = q.lastInsertId();
        q.finish();
        setRow(id.toLongLong());
        return;
    }
    QStringList sets;
    for (int c : order)
        sets << quoted(src.columns[c]) + QStringLiteral(" = ?");
    // The rowid goes last, matching the placeholder of the WHERE clause.
    args << rowid;
    QSqlQuery &q = src.run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(u',')), args);
    const int changed = q.numRowsAffected();
    q.finish();
    // No row changed means the row was deleted under the cursor.
    if (changed == 0) {
        deleted = true;
        src.fail(QStringLiteral("The row to update in %1 has been deleted.").arg(src.name));
    }
}

} // namespace db
