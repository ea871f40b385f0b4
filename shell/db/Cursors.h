#pragma once
// The two engines of db::Recordset and what they share; within shell/db
// only. Over a table a cursor that stands on a row by its rowid and holds
// the pending edit (TableCursor, shell/db/TableCursor.cpp); over a saved
// query a read-only statement stream (QueryCursor, shell/db/QueryCursor.cpp).
// Both read by column number from their RecordSource.

#include "shell/db/RecordTypes.h"
#include "shell/db/Statement.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace db {

// An identifier in double quotes, as SQL takes a table or column name.
QString quoted(const QString &identifier);
// The driver's native code of an SQLite error (0 when it gave none).
int sqlErrorCode(const QSqlError &e);
// The database's text of an error, or the driver's where it gave none.
QString sqlErrorText(const QSqlError &e);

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
        // A write has passed requireSave: a save is live then.
        requireRead("Read", name);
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

    void start() override;
    void moveFirst() override;
    void moveNext() override;
    void moveLast() override;

    // A live row, or the row being added.
    void requireRow() const override;
    bool isNull(int col) override;
    QVariant value(int col) override;
    bool text(int col, QString &target) override;
    QByteArray textBytes(int col) override;
    qint64 actualSize(int col) override;
    QVariant chunkValue(int col, qint64 offset, qint64 count) override;

    // ---- The edit ----

    void putValue(int col, const QVariant &v);
    void appendChunk(int col, const QByteArray &bytes);
    void addNew();
    void update();
    void remove();

private:
    static qint64 sizeOf(const QVariant &v);
    void clearRowState();
    void setRow(qint64 id);
    // A rowid query of the held rows: `pattern` has %1 for the table and
    // %2 for the filter condition ("1" when every row is held). Moves to
    // the row it finds; false when there is none.
    bool seekHeld(const char *pattern, QList<QVariant> args);
    // The current stored value of a column (not the pending one).
    QVariant stored(int col, const char *expression = "%1");
    void setPut(int col, const QVariant &value);
    void commitPending();

    qint64 rowid = 0;
    bool deleted = false;
    bool adding = false;
    QList<int> putOrder;
    QHash<int, QVariant> put;
    QSet<int> appending; // columns whose AppendChunk appends
};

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
    void prepare(const Where &where);

    void start() override;
    void moveFirst() override;
    void moveNext() override;
    void moveLast() override;

    void requireRow() const override;
    bool isNull(int col) override;
    QVariant value(int col) override;
    bool text(int col, QString &target) override;
    QByteArray textBytes(int col) override;
    qint64 actualSize(int col) override;
    QVariant chunkValue(int col, qint64 offset, qint64 count) override;

private:
    // Moves the query to its next row; false at its end.
    bool fetch();
    // Runs the query again from its first row; false when it holds none.
    bool restart();
    // A column's place in the query, which must read it.
    int readAt(int col) const;

    Statement query;
    QList<int> viewColumns; // the columns the query reads, in its order
    QList<int> viewAt;      // by column: its place in the query, -1 when not read
    bool kept = false;      // the current row is keptRow (after MoveLast)
    QList<QVariant> keptRow;
    bool atFirst = false; // the query has just been run and stands on its first row
};

} // namespace db
