/*
 * A forward-only cursor over a saved query, read through one prepared SELECT. prepare must run
 * first: it picks the columns the Where reads and maps each source position to its place in the
 * statement. restart binds the filter's arguments and reruns the statement, and fetch steps it.
 * moveLast copies the last row into keptRow, because the finished statement no longer holds it;
 * while `kept` is set, every read comes from that copy instead of the statement.
 */
#include "shell/core/TextConv.h"
#include "shell/db/Cursors.h"

namespace db {

void QueryCursor::prepare(const Where &where)
{
    // One flag per source column, all set when the Where names none. A named column the source
    // lacks is skipped, so it stays unread and readAt fails on it later. Example: columns RunID,
    // Date, ProductName read as {Date} give read [false,true,false], viewAt [-1,0,-1] and
    // viewColumns [1].
    QList<bool> read(src.columns.size(), where.columns().isEmpty());
    for (const Field &f : where.columns()) {
        try {
            read[src.column(f)] = true;
        } catch (const DbError &) {
        }
    }
    QStringList names;
    viewAt = QList<int>(src.columns.size(), -1);
    for (int i = 0; i < src.columns.size(); ++i)
        if (read[i]) {
            viewAt[i] = int(viewColumns.size());
            viewColumns << i;
            names << quoted(src.columns[i]);
        }
    // Every named column was missing, and the statement still needs a select list.
    if (names.isEmpty())
        names << QStringLiteral("NULL"); // a row still counts as a row
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(u','), quoted(src.name));
    if (!src.filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + src.filter;
    if (!query.prepare(src.database, sql))
        src.fail(query);
}

void QueryCursor::start()
{
    restart();
}

// atFirst holds only from restart until the next fetch; after any step the query must be rerun.
void QueryCursor::moveFirst()
{
    // Just opened or rerun, the query already stands there.
    if (atFirst)
        return;
    if (!restart())
        src.fail(QStringLiteral("Cannot move to the first row: %1 holds no row.").arg(src.name));
}

void QueryCursor::moveNext()
{
    if (eof)
        src.fail(QStringLiteral("Cannot move to the next row: %1 is at its end.").arg(src.name));
    // A new row starts GetChunk again at offset 0.
    chunkAt.clear();
    if (!fetch())
        eof = true;
}

void QueryCursor::moveLast()
{
    // Read on to the last row. An empty query stays as it is.
    if (!restart())
        return;
    // After the last fetch the statement is finished, so the values are copied while it still
    // stands on the row. They are read by statement position, the same positions readAt gives.
    QList<QVariant> last;
    do {
        last.clear();
        for (qsizetype i = 0; i < viewColumns.size(); ++i)
            last << query.value(int(i));
    } while (fetch());
    keptRow = last;
    kept = true;
    bof = eof = false;
}

void QueryCursor::requireRow() const
{
    if (bof || eof)
        src.fail(QStringLiteral("There is no current row in %1: the recordset is at its %2.")
                     .arg(src.name, bof ? QStringLiteral("beginning") : QStringLiteral("end")));
}

bool QueryCursor::isNull(int col)
{
    return kept ? value(col).isNull() : query.isNull(readAt(col));
}

QVariant QueryCursor::value(int col)
{
    const int at = readAt(col);
    return kept ? keptRow.value(at) : query.value(at);
}

// In the kept branch a NULL returns false and leaves `target` as it was, as the statement path
// does.
bool QueryCursor::text(int col, QString &target)
{
    // The text comes straight from the statement, the same text the
    // value would give.
    if (!kept)
        return query.text(readAt(col), target);
    const QVariant v = value(col);
    if (v.isNull())
        return false;
    target = conv::variantToText(v);
    return true;
}

QByteArray QueryCursor::textBytes(int col)
{
    QByteArray out;
    if (!kept) {
        query.bytes(readAt(col), out);
        return out;
    }
    return conv::variantToUtf8(value(col));
}

qint64 QueryCursor::actualSize(int col)
{
    const QVariant v = value(col);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().size();
    return conv::variantToText(v).toUtf8().size();
}

// A byte value is sliced; once `offset` reaches its end the slice is empty, which GetChunk reads
// as exhausted. Any other value comes back whole.
QVariant QueryCursor::chunkValue(int col, qint64 offset, qint64 count)
{
    const QVariant v = value(col);
    return v.typeId() == QMetaType::QByteArray ? QVariant(v.toByteArray().mid(offset, count)) : v;
}

// Each step leaves the copied row and the first-row state. The error is taken before finish, and
// empty error text means a plain end of rows.
bool QueryCursor::fetch()
{
    kept = false;
    atFirst = false;
    if (query.next())
        return true;
    const DbError error(query.error(), query.errorCode());
    query.finish();
    keptRow.clear();
    if (!error.text().isEmpty())
        throw error;
    return false;
}

// The statement is finished before it is rebound, and the filter's arguments are bound by
// position. A failed exec throws only after finish.
bool QueryCursor::restart()
{
    query.finish();
    for (int i = 0; i < src.filterArgs.size(); ++i)
        query.bind(i, src.filterArgs[i]);
    if (!query.exec()) {
        const DbError error(query.error(), query.errorCode());
        query.finish();
        throw error;
    }
    chunkAt.clear();
    if (!fetch()) {
        bof = eof = true;
        return false;
    }
    bof = eof = false;
    atFirst = true;
    return true;
}

int QueryCursor::readAt(int col) const
{
    // A column that prepare left unread maps to -1.
    const int at = viewAt.value(col, -1);
    if (at < 0)
        src.fail(
            QStringLiteral("The column '%1' of %2 is not read by this recordset.").arg(src.columns[col], src.name));
    return at;
}

} // namespace db
