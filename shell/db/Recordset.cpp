#include "shell/db/Recordset.h"

#include "shell/core/TextConv.h"
#include "shell/db/Connection.h"
#include "shell/db/OwnQueries.h"
#include "shell/db/SavePath.h"
#include "shell/db/Statement.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace db {

const QStringList &tableNames()
{
    static const QStringList names{QStringLiteral("RunData"),
                                   QStringLiteral("Annotations"),
                                   QStringLiteral("Products"),
                                   QStringLiteral("ProductLoggerSettings"),
                                   QStringLiteral("Recipe"),
                                   QStringLiteral("RecipeSettings"),
                                   QStringLiteral("OvenManufacturers"),
                                   QStringLiteral("OvenModels"),
                                   QStringLiteral("OvenZones"),
                                   QStringLiteral("SolderSuppliers"),
                                   QStringLiteral("SolderPastes"),
                                   QStringLiteral("SystemSettings"),
                                   QStringLiteral("LoggerTypes")};
    return names;
}

const QStringList &queryNames()
{
    static const QStringList names{QStringLiteral("Data_Runs_Query"), QStringLiteral("Available_Ovens_Query"),
                                   QStringLiteral("Solder_Pastes_Query")};
    return names;
}

namespace {

QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// The driver's native code of an SQLite error (0 when it gave none).
int sqlErrorCode(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

QString sqlErrorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = QStringLiteral("The database reported an error.");
    return t;
}

} // namespace

Where Where::textIs(const Field &column, const QString &text)
{
    return Where(Kind::Text, column, text);
}

Where Where::isNull(const Field &column)
{
    return Where(Kind::Null, column, QString());
}

Where Where::bytesAre(const Field &column, const QByteArray &bytes)
{
    Where w(Kind::Bytes, column, QString());
    w.m_bytes = bytes;
    return w;
}

std::optional<qint64> keyOfText(const QString &text)
{
    bool isNumber = false;
    const qint64 n = text.toLongLong(&isNumber);
    if (!isNumber || QString::number(n) != text)
        return std::nullopt;
    return n;
}

Where Where::numberIn(const Field &column, const QList<qint64> &numbers)
{
    Where w(Kind::Numbers, column, QString());
    w.m_numbers = numbers;
    return w;
}

Where Where::reading(const QList<Field> &columns) const
{
    Where w = *this;
    w.m_reading = columns;
    return w;
}

namespace {

// ---- What both cursors share ------------------------------------------------

// The source of a recordset: a table or a saved query on one connection, its
// columns, the rows held (a condition added to every row query, and its
// values) and the statements prepared for it.
struct RecordSource {
    QSqlDatabase database;
    QString name;
    bool view = false;
    QStringList columns;
    int rowidColumn = -1; // a table's INTEGER PRIMARY KEY column, which is the rowid
    QString filter;
    QList<QVariant> filterArgs;
    QHash<QString, QSqlQuery> statements;

    [[noreturn]] void fail(const QString &text, int code = 0) const { throw DbError(text, code); }
    [[noreturn]] void fail(const QSqlError &e) const { throw DbError(sqlErrorText(e), sqlErrorCode(e)); }
    [[noreturn]] void fail(const Statement &s) const { throw DbError(s.error(), s.errorCode()); }

    int column(const Field &field) const
    {
        if (field.byPosition()) {
            if (field.position() >= columns.size())
                fail(QStringLiteral("Item cannot be found: %1 has no column at position %2.")
                         .arg(name)
                         .arg(field.position()));
            return field.position();
        }
        // The name as the file spells it is the usual case, and the quick one.
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i] == field.name())
                return i;
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(field.name(), Qt::CaseInsensitive) == 0)
                return i;
        fail(QStringLiteral("Item cannot be found: %1 has no column named '%2'.").arg(name, field.name()));
    }

    QSqlQuery &statement(const QString &sql)
    {
        auto it = statements.find(sql);
        if (it == statements.end()) {
            QSqlQuery q(database);
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                fail(q.lastError());
            it = statements.insert(sql, q);
        }
        return it.value();
    }

    // Runs a prepared statement; the caller reads its first row, if any,
    // and must finish() it.
    QSqlQuery &run(const QString &sql, const QList<QVariant> &args)
    {
        QSqlQuery &q = statement(sql);
        for (int i = 0; i < args.size(); ++i)
            q.bindValue(i, args[i]);
        if (!q.exec()) {
            const QSqlError e = q.lastError();
            q.finish();
            fail(e);
        }
        return q;
    }

    // The first column of the first result row; `found` tells whether there was one.
    QVariant one(const QString &sql, const QList<QVariant> &args, bool *found = nullptr)
    {
        QSqlQuery &q = run(sql, args);
        const bool has = q.next();
        const QVariant v = has ? q.value(0) : QVariant();
        q.finish();
        if (found)
            *found = has;
        return v;
    }

    void setWhere(const Where &where);
};

void RecordSource::setWhere(const Where &where)
{
    if (where.kind() == Where::Kind::All)
        return;
    int col = -1;
    try {
        col = column(where.column());
    } catch (const DbError &) {
        return; // the first read of the column reports it
    }
    const QString c = quoted(columns[col]);
    if (where.kind() == Where::Kind::Null) {
        // typeof() reads the stored type only, never a long value.
        filter = QStringLiteral("typeof(%1) = 'null'").arg(c);
        return;
    }
    if (where.kind() == Where::Kind::Numbers) {
        if (where.numbers().isEmpty()) {
            filter = QStringLiteral("0");
            return;
        }
        QStringList marks;
        for (qint64 n : where.numbers()) {
            marks << QStringLiteral("?");
            filterArgs << n;
        }
        // A table seeks each row by its key. A saved query scans its
        // covering index instead ("+" keeps the key's own index out):
        // seeking the table row would walk the long value stored
        // before the columns it reads.
        const QString lhs = col == rowidColumn ? QStringLiteral("rowid") : view ? u'+' + c : c;
        filter = QStringLiteral("%1 IN (%2)").arg(lhs, marks.join(u','));
        if (view) {
            // The range of the numbers lets the database seek that index
            // to the first of them and stop after the last, instead of
            // reading it through: for an integer column every row of
            // the list lies inside it.
            const auto [low, high] = std::minmax_element(where.numbers().begin(), where.numbers().end());
            filter = QStringLiteral("%1 BETWEEN ? AND ? AND %2").arg(c, filter);
            filterArgs.prepend(*high);
            filterArgs.prepend(*low);
        }
        return;
    }
    const bool bytes = where.kind() == Where::Kind::Bytes;
    if (col == rowidColumn) {
        // The rowid is always an integer: only its decimal text matches.
        if (const std::optional<qint64> id = keyOfText(bytes ? QString::fromUtf8(where.bytes()) : where.text())) {
            filter = QStringLiteral("rowid = ?");
            filterArgs << *id;
        } else {
            filter = QStringLiteral("0");
        }
        return;
    }
    // A superset of the rows whose text equals the wanted one: an
    // integer or a text reads as its SQL text; a real or bytes may read
    // otherwise (conv::variantToText), so those are always held.
    // By bytes the same: a text's stored bytes, an integer's text.
    // A text stored in bytes that are not UTF-8 reads with U+FFFD in
    // place of each bad byte, so no stored bytes equal a wanted text that
    // holds U+FFFD: every text is held then.
    const bool replaced = !bytes && where.text().contains(QChar::ReplacementCharacter);
    filter = QStringLiteral("(CAST(%1 AS %2) = ? OR typeof(%1) IN ('real', 'blob'%3))")
                 .arg(c, bytes ? QStringLiteral("BLOB") : QStringLiteral("TEXT"),
                      replaced ? QStringLiteral(", 'text'") : QString());
    filterArgs << (bytes ? QVariant(where.bytes()) : QVariant(where.text()));
}

// The position of a recordset and the reading of its current row, by
// column number (the recordset has checked that it is open and found the
// column). Two engines: a table's cursor (TableCursor), which stands on a
// row by its rowid and may hold an edit, and a saved query's stream
// (QueryCursor), read row by row from one statement.
class Cursor {
public:
    explicit Cursor(RecordSource &source) : src(source) {}
    virtual ~Cursor() = default;
    Cursor(const Cursor &) = delete;
    Cursor &operator=(const Cursor &) = delete;

    // BOF is set only when the recordset holds no row.
    bool bof = true;
    bool eof = true;
    QHash<int, qint64> chunkAt; // GetChunk offsets on this row

    // To the first row after the open (an empty recordset at BOF and EOF).
    virtual void start() = 0;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual void moveLast() = 0;

    // Fails unless there is a current row to read.
    virtual void requireRow() const = 0;
    virtual bool isNull(int col) = 0;
    // The pending value where there is one, else the stored one.
    virtual QVariant value(int col) = 0;
    virtual bool text(int col, QString &target) = 0;
    virtual QByteArray textBytes(int col) = 0;
    virtual qint64 actualSize(int col) = 0;
    // The value GetChunk takes its chunk from: of a byte value the bytes
    // from `offset`, at most `count`; any other value as it is.
    virtual QVariant chunkValue(int col, qint64 offset, qint64 count) = 0;

protected:
    RecordSource &src;
};

// ---- A table's cursor ----------------------------------------------------------

// Stands on a row by its rowid; every read fetches the value from the
// database at that moment. Holds the pending changes of the current row,
// or of the row being added, until Update or the next move.
class TableCursor final : public Cursor {
public:
    using Cursor::Cursor;

    void start() override { seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1", {}); }

    void moveFirst() override
    {
        commitPending();
        if (!seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1", {})) {
            clearRowState();
            bof = eof = true;
            src.fail(QStringLiteral("Cannot move to the first row: %1 holds no row.").arg(src.name));
        }
    }

    void moveNext() override
    {
        if (eof && !adding)
            src.fail(QStringLiteral("Cannot move to the next row: %1 is at its end.").arg(src.name));
        commitPending();
        const qint64 from = rowid;
        if (!seekHeld("SELECT rowid FROM %1 WHERE rowid > ? AND %2 ORDER BY rowid LIMIT 1", {from})) {
            clearRowState();
            eof = true;
        }
    }

    void moveLast() override
    {
        commitPending();
        if (!seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid DESC LIMIT 1", {})) {
            clearRowState();
            bof = eof = true;
        }
    }

    // A live row, or the row being added.
    void requireRow() const override
    {
        if (adding)
            return;
        if (bof || eof)
            src.fail(QStringLiteral("There is no current row in %1: the recordset is at its %2.")
                         .arg(src.name, bof ? QStringLiteral("beginning") : QStringLiteral("end")));
        if (deleted)
            src.fail(QStringLiteral("The current row of %1 has been deleted.").arg(src.name));
    }

    bool isNull(int col) override
    {
        if (put.contains(col))
            return put.value(col).isNull();
        if (adding)
            return true; // nothing stored yet
        // typeof() reads the stored type only; "IS NULL" would load the value.
        return stored(col, "typeof(%1) = 'null'").toLongLong() != 0;
    }

    QVariant value(int col) override { return put.contains(col) ? put.value(col) : stored(col); }

    bool text(int col, QString &target) override
    {
        const QVariant v = value(col);
        if (v.isNull())
            return false;
        target = conv::variantToText(v);
        return true;
    }

    QByteArray textBytes(int col) override
    {
        const QVariant v = value(col);
        if (v.typeId() == QMetaType::QString && !put.contains(col) && !adding)
            // A stored text as the file holds it, not as it reads in UTF-16.
            return stored(col, "CAST(%1 AS BLOB)").toByteArray();
        return conv::variantToUtf8(v);
    }

    qint64 actualSize(int col) override
    {
        if (put.contains(col) || adding)
            return sizeOf(value(col));
        // Sizes come from the database without loading the value.
        return stored(col, "CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'blob' THEN length(%1) "
                           "ELSE length(CAST(%1 AS BLOB)) END")
            .toLongLong();
    }

    QVariant chunkValue(int col, qint64 offset, qint64 count) override
    {
        if (put.contains(col) || adding) {
            const QVariant v = value(col);
            return v.typeId() == QMetaType::QByteArray ? QVariant(v.toByteArray().mid(offset, count)) : v;
        }
        // Only the asked part of a byte value leaves the database. A chunk
        // of the whole value is read as the plain column, which SQLite
        // serves several times faster than substr() of it.
        const QString c = quoted(src.columns[col]);
        const qint64 size = actualSize(col);
        bool found = false;
        QVariant v;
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

    // ---- The edit ----

    void putValue(int col, const QVariant &v)
    {
        requireRow();
        setPut(col, v);
        appending.remove(col);
        chunkAt.remove(col);
    }

    void appendChunk(int col, const QByteArray &bytes)
    {
        requireRow();
        if (appending.contains(col)) {
            setPut(col, put.value(col).toByteArray() + bytes);
        } else {
            setPut(col, bytes);
            appending.insert(col);
        }
        chunkAt.remove(col);
    }

    void addNew()
    {
        commitPending();
        clearRowState();
        adding = true;
    }

    void update() { commitPending(); }

    void remove()
    {
        if (adding)
            src.fail(QStringLiteral("There is no stored row to delete in %1: a new row is being added.").arg(src.name));
        requireRow();
        requireSave("Delete", src.name);
        QSqlQuery &q = src.run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(src.name)), {rowid});
        const int removed = q.numRowsAffected();
        q.finish();
        clearRowState();
        deleted = true;
        if (removed == 0)
            src.fail(QStringLiteral("The current row of %1 has been deleted.").arg(src.name));
    }

private:
    static qint64 sizeOf(const QVariant &v)
    {
        if (v.isNull())
            return 0;
        if (v.typeId() == QMetaType::QByteArray)
            return v.toByteArray().size();
        return conv::variantToText(v).toUtf8().size();
    }

    void clearRowState()
    {
        adding = false;
        putOrder.clear();
        put.clear();
        appending.clear();
        chunkAt.clear();
        deleted = false;
    }

    void setRow(qint64 id)
    {
        clearRowState();
        rowid = id;
        bof = eof = false;
    }

    // A rowid query of the held rows: `pattern` has %1 for the table and
    // %2 for the filter condition ("1" when every row is held). Moves to
    // the row it finds; false when there is none.
    bool seekHeld(const char *pattern, QList<QVariant> args)
    {
        args << src.filterArgs;
        bool found = false;
        const QVariant id = src.one(
            QString::fromLatin1(pattern).arg(quoted(src.name), src.filter.isEmpty() ? QStringLiteral("1") : src.filter),
            args, &found);
        if (found)
            setRow(id.toLongLong());
        return found;
    }

    // The current stored value of a column (not the pending one).
    QVariant stored(int col, const char *expression = "%1")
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

    void setPut(int col, const QVariant &value)
    {
        if (!put.contains(col))
            putOrder << col;
        put.insert(col, value);
    }

    void commitPending();

    qint64 rowid = 0;
    bool deleted = false;
    bool adding = false;
    QList<int> putOrder;
    QHash<int, QVariant> put;
    QSet<int> appending; // columns whose AppendChunk appends
};

void TableCursor::commitPending()
{
    if (!adding && put.isEmpty())
        return;
    requireSave(adding ? "AddNew" : "Update", src.name);
    // Whatever happens, the pending changes are used up.
    const bool add = adding;
    const QList<int> order = putOrder;
    const QHash<int, QVariant> values = put;
    adding = false;
    putOrder.clear();
    put.clear();
    appending.clear();
    chunkAt.clear();

    QList<QVariant> args;
    for (int c : order)
        args << values.value(c);
    const QString table = quoted(src.name);
    if (add) {
        QString sql;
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
        const QVariant id = q.lastInsertId();
        q.finish();
        setRow(id.toLongLong());
        return;
    }
    QStringList sets;
    for (int c : order)
        sets << quoted(src.columns[c]) + QStringLiteral(" = ?");
    args << rowid;
    QSqlQuery &q = src.run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(u',')), args);
    const int changed = q.numRowsAffected();
    q.finish();
    if (changed == 0) {
        deleted = true;
        src.fail(QStringLiteral("The row to update in %1 has been deleted.").arg(src.name));
    }
}

// ---- A saved query's stream ----------------------------------------------------

// Reads the query row by row from one statement, which holds the current
// row; after MoveLast, which reads the query to its end, the last row is
// kept as a copy. Read-only.
class QueryCursor final : public Cursor {
public:
    using Cursor::Cursor;

    // The columns the query reads: those `where` names (a name the source
    // lacks is reported when it is read), or all of them. Then the
    // statement of the held rows.
    void prepare(const Where &where)
    {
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
        if (names.isEmpty())
            names << QStringLiteral("NULL"); // a row still counts as a row
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(u','), quoted(src.name));
        if (!src.filter.isEmpty())
            sql += QStringLiteral(" WHERE ") + src.filter;
        if (!query.prepare(src.database, sql))
            src.fail(query);
    }

    void start() override { restart(); }

    void moveFirst() override
    {
        // Just opened or rerun, the query already stands there.
        if (atFirst)
            return;
        if (!restart())
            src.fail(QStringLiteral("Cannot move to the first row: %1 holds no row.").arg(src.name));
    }

    void moveNext() override
    {
        if (eof)
            src.fail(QStringLiteral("Cannot move to the next row: %1 is at its end.").arg(src.name));
        chunkAt.clear();
        if (!fetch())
            eof = true;
    }

    void moveLast() override
    {
        // Read on to the last row. An empty query stays as it is.
        if (!restart())
            return;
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

    void requireRow() const override
    {
        if (bof || eof)
            src.fail(QStringLiteral("There is no current row in %1: the recordset is at its %2.")
                         .arg(src.name, bof ? QStringLiteral("beginning") : QStringLiteral("end")));
    }

    bool isNull(int col) override { return kept ? value(col).isNull() : query.isNull(readAt(col)); }

    QVariant value(int col) override
    {
        const int at = readAt(col);
        return kept ? keptRow.value(at) : query.value(at);
    }

    bool text(int col, QString &target) override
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

    QByteArray textBytes(int col) override
    {
        QByteArray out;
        if (!kept) {
            query.bytes(readAt(col), out);
            return out;
        }
        return conv::variantToUtf8(value(col));
    }

    qint64 actualSize(int col) override
    {
        const QVariant v = value(col);
        if (v.isNull())
            return 0;
        if (v.typeId() == QMetaType::QByteArray)
            return v.toByteArray().size();
        return conv::variantToText(v).toUtf8().size();
    }

    QVariant chunkValue(int col, qint64 offset, qint64 count) override
    {
        const QVariant v = value(col);
        return v.typeId() == QMetaType::QByteArray ? QVariant(v.toByteArray().mid(offset, count)) : v;
    }

private:
    // Moves the query to its next row; false at its end.
    bool fetch()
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

    // Runs the query again from its first row; false when it holds none.
    bool restart()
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

    // A column's place in the query, which must read it.
    int readAt(int col) const
    {
        const int at = viewAt.value(col, -1);
        if (at < 0)
            src.fail(
                QStringLiteral("The column '%1' of %2 is not read by this recordset.").arg(src.columns[col], src.name));
        return at;
    }

    Statement query;
    QList<int> viewColumns; // the columns the query reads, in its order
    QList<int> viewAt;      // by column: its place in the query, -1 when not read
    bool kept = false;      // the current row is keptRow (after MoveLast)
    QList<QVariant> keptRow;
    bool atFirst = false; // the query has just been run and stands on its first row
};

} // namespace

// ---- The recordset ---------------------------------------------------------------

struct Recordset::Impl {
    bool open = false;
    bool sourceEmpty = true;
    RecordSource source;
    std::unique_ptr<Cursor> cursor;
    TableCursor *table = nullptr; // the cursor, when the source is a table

    void requireOpen() const
    {
        if (!open)
            source.fail(QStringLiteral("The recordset is not open."));
        if (!source.database.isOpen())
            source.fail(QStringLiteral("The database connection is closed."));
    }

    // The open table's cursor, which may write.
    TableCursor &writable() const
    {
        requireOpen();
        if (!table)
            source.fail(QStringLiteral("The saved query %1 is read-only.").arg(source.name));
        return *table;
    }

    int column(const Field &field) const
    {
        requireOpen();
        return source.column(field);
    }

    // The cursor, standing on a row to read.
    Cursor &row() const
    {
        requireOpen();
        cursor->requireRow();
        return *cursor;
    }
};

Recordset::Recordset() : d(std::make_unique<Impl>()) {}

Recordset::~Recordset() = default;

void Recordset::Open(const QString &source, Connection *connection)
{
    Open(source, Where(), connection);
}

void Recordset::Open(const QString &source, const Where &where, Connection *connection)
{
    Close();
    QString wanted = source.trimmed();
    static const QString prefix = QStringLiteral("SELECT * FROM ");
    if (wanted.startsWith(prefix, Qt::CaseInsensitive))
        wanted = wanted.mid(prefix.size()).trimmed();
    QString canonical;
    bool view = false;
    for (const QString &n : tableNames())
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            canonical = n;
    for (const QStringList *names : {&queryNames(), &ownQueryNames()})
        for (const QString &n : *names)
            if (n.compare(wanted, Qt::CaseInsensitive) == 0) {
                canonical = n;
                view = true;
            }
    if (canonical.isEmpty())
        throw DbError(QStringLiteral("The table or query '%1' does not exist.").arg(wanted));
    Connection *c = connection ? connection : defaultConnection();
    if (!c || c->State() == 0)
        throw DbError(QStringLiteral("The database connection is not open."));

    auto fresh = std::make_unique<Impl>();
    Impl &r = *fresh;
    RecordSource &src = r.source;
    src.database = c->database();
    src.name = canonical;
    src.view = view;
    r.open = true;
    {
        QSqlQuery &q =
            src.run(QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?) ORDER BY cid"), {canonical});
        int keys = 0, key = -1;
        while (q.next()) {
            if (q.value(2).toInt() > 0) {
                ++keys;
                if (q.value(1).toString() == QLatin1String("INTEGER"))
                    key = int(src.columns.size());
            }
            src.columns << q.value(0).toString();
        }
        q.finish();
        if (!view && keys == 1)
            src.rowidColumn = key;
    }
    if (src.columns.isEmpty())
        throw DbError(QStringLiteral("The table or query '%1' does not exist in the database.").arg(canonical));
    src.setWhere(where);
    if (view) {
        auto query = std::make_unique<QueryCursor>(src);
        query->prepare(where);
        r.cursor = std::move(query);
    } else {
        auto table = std::make_unique<TableCursor>(src);
        r.table = table.get();
        r.cursor = std::move(table);
    }
    r.cursor->start();
    if (src.filter.isEmpty() || !r.cursor->bof) {
        r.sourceEmpty = r.cursor->bof;
    } else {
        bool found = false;
        src.one(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(canonical)), {}, &found);
        r.sourceEmpty = !found;
    }
    d = std::move(fresh);
}

void Recordset::Close()
{
    d = std::make_unique<Impl>();
}

bool Recordset::IsBOF() const
{
    d->requireOpen();
    return d->cursor->bof;
}

bool Recordset::IsEOF() const
{
    d->requireOpen();
    return d->cursor->eof;
}

bool Recordset::IsSourceEmpty() const
{
    d->requireOpen();
    return d->sourceEmpty;
}

void Recordset::MoveFirst()
{
    d->requireOpen();
    d->cursor->moveFirst();
}

void Recordset::MoveNext()
{
    d->requireOpen();
    d->cursor->moveNext();
}

void Recordset::MoveLast()
{
    d->requireOpen();
    d->cursor->moveLast();
}

bool Recordset::IsNull(const Field &field)
{
    const int col = d->column(field);
    return d->row().isNull(col);
}

QVariant Recordset::GetValue(const Field &field)
{
    const int col = d->column(field);
    return d->row().value(col);
}

bool Recordset::GetText(const Field &field, QString &target)
{
    const int col = d->column(field);
    return d->row().text(col, target);
}

QString Recordset::Text(const Field &field)
{
    QString out;
    GetText(field, out);
    return out;
}

bool Recordset::Matches(const Field &field, const QString &wanted)
{
    const QVariant v = GetValue(field);
    return !v.isNull() && conv::variantToText(v) == wanted;
}

QByteArray Recordset::TextBytes(const Field &field)
{
    const int col = d->column(field);
    return d->row().textBytes(col);
}

bool Recordset::MatchesBytes(const Field &field, const QByteArray &wanted)
{
    return !IsNull(field) && TextBytes(field) == wanted;
}

void Recordset::PutText(const Field &field, const QString &value)
{
    d->writable().putValue(d->column(field), value);
}
void Recordset::PutLong(const Field &field, qint32 value)
{
    d->writable().putValue(d->column(field), int(value));
}
void Recordset::PutDouble(const Field &field, double value)
{
    d->writable().putValue(d->column(field), value);
}
void Recordset::PutSingle(const Field &field, float value)
{
    d->writable().putValue(d->column(field), conv::singleToDouble(value));
}
void Recordset::PutBytes(const Field &field, const QByteArray &value)
{
    d->writable().putValue(d->column(field), value);
}

void Recordset::AddNew()
{
    d->writable().addNew();
}

void Recordset::Update()
{
    d->writable().update();
}

void Recordset::Delete()
{
    d->writable().remove();
}

qint64 Recordset::ActualSize(const Field &field)
{
    const int col = d->column(field);
    return d->row().actualSize(col);
}

QVariant Recordset::GetChunk(const Field &field, qint64 count)
{
    const int col = d->column(field);
    Cursor &c = d->row();
    const qint64 offset = c.chunkAt.value(col, 0);
    if (count <= 0)
        return QVariant();
    const QVariant v = c.chunkValue(col, offset, count);
    if (v.isNull())
        return QVariant();
    if (v.typeId() != QMetaType::QByteArray)
        return conv::variantToText(v);
    const QByteArray bytes = v.toByteArray();
    if (bytes.isEmpty())
        return QVariant();
    c.chunkAt.insert(col, offset + bytes.size());
    return bytes;
}

void Recordset::AppendChunk(const Field &field, const QByteArray &bytes)
{
    TableCursor &t = d->writable();
    t.appendChunk(d->column(field), bytes);
}

} // namespace db
