#include "shell/db/Recordset.h"

#include "shell/core/TextConv.h"
#include "shell/db/Connection.h"
#include "shell/db/OwnQueries.h"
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

struct Recordset::Impl {
    QSqlDatabase database;
    QString name;
    bool open = false;
    bool view = false;
    QStringList columns;
    int rowidColumn = -1; // the INTEGER PRIMARY KEY column, which is the rowid

    bool sourceEmpty = true;
    // The rows held: a condition added to every row query, and its values.
    QString filter;
    QList<QVariant> filterArgs;

    // Position. A table row is known by its rowid. A query is read row by
    // row from one statement; its current row is kept.
    bool bof = true;
    bool eof = true;
    qint64 rowid = 0;
    bool deleted = false;
    Statement viewQuery;
    QList<int> viewColumns; // the columns the query reads, in its order
    QList<int> viewAt;      // by column: its place in the query, -1 when not read
    // The current row is read from the query, where its statement holds it;
    // after MoveLast, which reads the query to its end, from a copy.
    bool viewKept = false;
    QList<QVariant> viewRow;
    // The query has just been run and stands on its first row.
    bool viewAtFirst = false;

    // Pending changes of the current row, or of the row being added.
    bool adding = false;
    QList<int> putOrder;
    QHash<int, QVariant> put;
    QSet<int> appending;        // columns whose AppendChunk appends
    QHash<int, qint64> chunkAt; // GetChunk offsets on this row

    QHash<QString, QSqlQuery> statements;

    [[noreturn]] void fail(const QString &text, int code = 0) const { throw DbError(text, code); }
    [[noreturn]] void fail(const QSqlError &e) const { throw DbError(sqlErrorText(e), sqlErrorCode(e)); }
    [[noreturn]] void fail(const Statement &s) const { throw DbError(s.error(), s.errorCode()); }

    void requireOpen() const
    {
        if (!open)
            fail(QStringLiteral("The recordset is not open."));
        if (!database.isOpen())
            fail(QStringLiteral("The database connection is closed."));
    }

    void requireWritable() const
    {
        requireOpen();
        if (view)
            fail(QStringLiteral("The saved query %1 is read-only.").arg(name));
    }

    // A current row to read or write: a live row, or the row being added.
    void requireRow() const
    {
        requireOpen();
        if (adding)
            return;
        if (bof || eof)
            fail(QStringLiteral("There is no current row in %1: the recordset is at its %2.")
                     .arg(name, bof ? QStringLiteral("beginning") : QStringLiteral("end")));
        if (deleted)
            fail(QStringLiteral("The current row of %1 has been deleted.").arg(name));
    }

    int column(const Field &field) const
    {
        requireOpen();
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

    // Moves to the first table row with a rowid after `after` (or the
    // first/last row); false when there is none.
    bool seekTable(const QString &sql, const QList<QVariant> &args)
    {
        bool found = false;
        const QVariant id = one(sql, args, &found);
        if (found)
            setRow(id.toLongLong());
        return found;
    }

    QString tableSql(const char *pattern) const { return QString::fromLatin1(pattern).arg(quoted(name)); }

    // A rowid query of the held rows: `pattern` has %1 for the table and
    // %2 for the filter condition ("1" when every row is held).
    bool seekHeld(const char *pattern, QList<QVariant> args)
    {
        args << filterArgs;
        return seekTable(
            QString::fromLatin1(pattern).arg(quoted(name), filter.isEmpty() ? QStringLiteral("1") : filter), args);
    }

    // The columns a saved query reads: those `where` names (a name the
    // source lacks is reported when it is read), or all of them.
    void setViewColumns(const Where &where)
    {
        QList<bool> read(columns.size(), where.columns().isEmpty());
        for (const Field &f : where.columns()) {
            try {
                read[column(f)] = true;
            } catch (const DbError &) {
            }
        }
        viewColumns.clear();
        viewAt = QList<int>(columns.size(), -1);
        for (int i = 0; i < columns.size(); ++i)
            if (read[i]) {
                viewAt[i] = int(viewColumns.size());
                viewColumns << i;
            }
    }

    void setWhere(const Where &where)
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
        filter = QStringLiteral("(CAST(%1 AS %2) = ? OR typeof(%1) IN ('real', 'blob'))")
                     .arg(c, bytes ? QStringLiteral("BLOB") : QStringLiteral("TEXT"));
        filterArgs << (bytes ? QVariant(where.bytes()) : QVariant(where.text()));
    }

    // Moves the query to its next row; false at its end.
    bool fetchView()
    {
        viewKept = false;
        viewAtFirst = false;
        if (viewQuery.next())
            return true;
        const DbError error(viewQuery.error(), viewQuery.errorCode());
        viewQuery.finish();
        viewRow.clear();
        if (!error.text().isEmpty())
            throw error;
        return false;
    }

    // Runs the query again from its first row; false when it holds none.
    bool restartView()
    {
        viewQuery.finish();
        for (int i = 0; i < filterArgs.size(); ++i)
            viewQuery.bind(i, filterArgs[i]);
        if (!viewQuery.exec()) {
            const DbError error(viewQuery.error(), viewQuery.errorCode());
            viewQuery.finish();
            throw error;
        }
        clearRowState();
        if (!fetchView()) {
            bof = eof = true;
            return false;
        }
        bof = eof = false;
        viewAtFirst = true;
        return true;
    }

    // A saved query's column: its place in the query, which must read it.
    int readAt(int col) const
    {
        const int at = viewAt.value(col, -1);
        if (at < 0)
            fail(QStringLiteral("The column '%1' of %2 is not read by this recordset.").arg(columns[col], name));
        return at;
    }

    // The current stored value of a column (not the pending one).
    QVariant stored(int col, const char *expression = "%1")
    {
        if (view) {
            const int at = readAt(col);
            return viewKept ? viewRow.value(at) : viewQuery.value(at);
        }
        if (adding)
            return QVariant();
        const QString expr = QString::fromLatin1(expression).arg(quoted(columns[col]));
        bool found = false;
        // A range of one rowid rather than "rowid = ?": with it the database
        // reads the column from an index that holds it, where there is one,
        // instead of walking a long value stored before it in the row.
        const QVariant v =
            one(QStringLiteral("SELECT %1 FROM %2 WHERE rowid >= ? AND rowid <= ?").arg(expr, quoted(name)),
                {rowid, rowid}, &found);
        if (!found)
            fail(QStringLiteral("The current row of %1 has been deleted.").arg(name));
        return v;
    }

    void setPut(int col, const QVariant &value)
    {
        if (!put.contains(col))
            putOrder << col;
        put.insert(col, value);
    }

    void putValue(const Field &field, const QVariant &value)
    {
        requireWritable();
        const int col = column(field);
        requireRow();
        setPut(col, value);
        appending.remove(col);
        chunkAt.remove(col);
    }

    void commitPending();
};

void Recordset::Impl::commitPending()
{
    if (!adding && put.isEmpty())
        return;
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
    if (add) {
        QString sql;
        if (order.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(name));
        } else {
            QStringList cols, marks;
            for (int c : order) {
                cols << quoted(columns[c]);
                marks << QStringLiteral("?");
            }
            sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(name), cols.join(u','), marks.join(u','));
        }
        QSqlQuery &q = run(sql, args);
        const QVariant id = q.lastInsertId();
        q.finish();
        setRow(id.toLongLong());
        return;
    }
    QStringList sets;
    for (int c : order)
        sets << quoted(columns[c]) + QStringLiteral(" = ?");
    args << rowid;
    QSqlQuery &q = run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(name), sets.join(u',')), args);
    const int changed = q.numRowsAffected();
    q.finish();
    if (changed == 0) {
        deleted = true;
        fail(QStringLiteral("The row to update in %1 has been deleted.").arg(name));
    }
}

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
    r.database = c->database();
    r.name = canonical;
    r.view = view;
    r.open = true;
    {
        QSqlQuery &q =
            r.run(QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?) ORDER BY cid"), {canonical});
        int keys = 0, key = -1;
        while (q.next()) {
            if (q.value(2).toInt() > 0) {
                ++keys;
                if (q.value(1).toString() == QLatin1String("INTEGER"))
                    key = int(r.columns.size());
            }
            r.columns << q.value(0).toString();
        }
        q.finish();
        if (!view && keys == 1)
            r.rowidColumn = key;
    }
    if (r.columns.isEmpty())
        throw DbError(QStringLiteral("The table or query '%1' does not exist in the database.").arg(canonical));
    r.setWhere(where);
    if (view) {
        r.setViewColumns(where);
        QStringList read;
        for (int i : r.viewColumns)
            read << quoted(r.columns[i]);
        if (read.isEmpty())
            read << QStringLiteral("NULL"); // a row still counts as a row
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(read.join(u','), quoted(canonical));
        if (!r.filter.isEmpty())
            sql += QStringLiteral(" WHERE ") + r.filter;
        if (!r.viewQuery.prepare(r.database, sql))
            r.fail(r.viewQuery);
        r.restartView();
    } else {
        r.seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1", {});
    }
    if (r.filter.isEmpty() || !r.bof) {
        r.sourceEmpty = r.bof;
    } else {
        bool found = false;
        r.one(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(canonical)), {}, &found);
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
    return d->bof;
}

bool Recordset::IsEOF() const
{
    d->requireOpen();
    return d->eof;
}

bool Recordset::IsSourceEmpty() const
{
    d->requireOpen();
    return d->sourceEmpty;
}

void Recordset::MoveFirst()
{
    d->requireOpen();
    d->commitPending();
    if (d->view) {
        // Just opened or rerun, the query already stands there.
        if (d->viewAtFirst)
            return;
        if (!d->restartView())
            d->fail(QStringLiteral("Cannot move to the first row: %1 holds no row.").arg(d->name));
        return;
    }
    if (!d->seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1", {})) {
        d->clearRowState();
        d->bof = d->eof = true;
        d->fail(QStringLiteral("Cannot move to the first row: %1 holds no row.").arg(d->name));
    }
}

void Recordset::MoveNext()
{
    d->requireOpen();
    if (d->eof && !d->adding)
        d->fail(QStringLiteral("Cannot move to the next row: %1 is at its end.").arg(d->name));
    d->commitPending();
    if (d->view) {
        d->clearRowState();
        if (!d->fetchView())
            d->eof = true;
        return;
    }
    const qint64 from = d->rowid;
    if (!d->seekHeld("SELECT rowid FROM %1 WHERE rowid > ? AND %2 ORDER BY rowid LIMIT 1", {from})) {
        d->clearRowState();
        d->eof = true;
    }
}

void Recordset::MoveLast()
{
    d->requireOpen();
    d->commitPending();
    if (d->view) {
        // Read on to the last row. An empty query stays as it is.
        if (!d->restartView())
            return;
        QList<QVariant> last;
        do {
            last.clear();
            for (qsizetype i = 0; i < d->viewColumns.size(); ++i)
                last << d->viewQuery.value(int(i));
        } while (d->fetchView());
        d->viewRow = last;
        d->viewKept = true;
        d->bof = d->eof = false;
        return;
    }
    if (!d->seekHeld("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid DESC LIMIT 1", {})) {
        d->clearRowState();
        d->bof = d->eof = true;
    }
}

bool Recordset::IsNull(const Field &field)
{
    const int col = d->column(field);
    d->requireRow();
    if (d->put.contains(col))
        return d->put.value(col).isNull();
    if (d->view && !d->viewKept)
        return d->viewQuery.isNull(d->readAt(col));
    if (d->view || d->adding)
        return d->stored(col).isNull();
    // typeof() reads the stored type only; "IS NULL" would load the value.
    return d->stored(col, "typeof(%1) = 'null'").toLongLong() != 0;
}

QVariant Recordset::GetValue(const Field &field)
{
    const int col = d->column(field);
    d->requireRow();
    if (d->put.contains(col))
        return d->put.value(col);
    return d->stored(col);
}

bool Recordset::GetText(const Field &field, QString &target)
{
    if (d->view && !d->viewKept) {
        // A saved query's row is read-only: its text comes straight from
        // the statement, the same text the value would give.
        const int col = d->column(field);
        d->requireRow();
        return d->viewQuery.text(d->readAt(col), target);
    }
    const QVariant v = GetValue(field);
    if (v.isNull())
        return false;
    target = conv::variantToText(v);
    return true;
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
    d->requireRow();
    QByteArray out;
    if (d->view && !d->viewKept) {
        d->viewQuery.bytes(d->readAt(col), out);
        return out;
    }
    const QVariant v = GetValue(field);
    if (v.typeId() == QMetaType::QString && !d->put.contains(col) && !d->view && !d->adding)
        // A stored text as the file holds it, not as it reads in UTF-16.
        return d->stored(col, "CAST(%1 AS BLOB)").toByteArray();
    return conv::variantToUtf8(v);
}

bool Recordset::MatchesBytes(const Field &field, const QByteArray &wanted)
{
    return !IsNull(field) && TextBytes(field) == wanted;
}

void Recordset::PutText(const Field &field, const QString &value)
{
    d->putValue(field, value);
}
void Recordset::PutLong(const Field &field, qint32 value)
{
    d->putValue(field, int(value));
}
void Recordset::PutDouble(const Field &field, double value)
{
    d->putValue(field, value);
}
void Recordset::PutSingle(const Field &field, float value)
{
    d->putValue(field, conv::singleToDouble(value));
}
void Recordset::PutBytes(const Field &field, const QByteArray &value)
{
    d->putValue(field, value);
}

void Recordset::AddNew()
{
    d->requireWritable();
    d->commitPending();
    d->clearRowState();
    d->adding = true;
}

void Recordset::Update()
{
    d->requireWritable();
    d->commitPending();
}

void Recordset::Delete()
{
    d->requireWritable();
    if (d->adding)
        d->fail(QStringLiteral("There is no stored row to delete in %1: a new row is being added.").arg(d->name));
    d->requireRow();
    QSqlQuery &q = d->run(d->tableSql("DELETE FROM %1 WHERE rowid = ?"), {d->rowid});
    const int removed = q.numRowsAffected();
    q.finish();
    d->clearRowState();
    d->deleted = true;
    if (removed == 0)
        d->fail(QStringLiteral("The current row of %1 has been deleted.").arg(d->name));
}

qint64 Recordset::ActualSize(const Field &field)
{
    const int col = d->column(field);
    d->requireRow();
    QVariant v;
    if (d->put.contains(col) || d->view || d->adding) {
        v = d->put.contains(col) ? d->put.value(col) : d->stored(col);
        if (v.isNull())
            return 0;
        if (v.typeId() == QMetaType::QByteArray)
            return v.toByteArray().size();
        return conv::variantToText(v).toUtf8().size();
    }
    // Sizes come from the database without loading the value.
    return d
        ->stored(col, "CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'blob' THEN length(%1) "
                      "ELSE length(CAST(%1 AS BLOB)) END")
        .toLongLong();
}

QVariant Recordset::GetChunk(const Field &field, qint64 count)
{
    const int col = d->column(field);
    d->requireRow();
    const qint64 offset = d->chunkAt.value(col, 0);
    if (count <= 0)
        return QVariant();
    QVariant v;
    if (d->put.contains(col) || d->view || d->adding) {
        v = d->put.contains(col) ? d->put.value(col) : d->stored(col);
        if (v.typeId() == QMetaType::QByteArray)
            v = v.toByteArray().mid(offset, count);
    } else {
        // Only the asked part of a byte value leaves the database. A chunk
        // of the whole value is read as the plain column, which SQLite
        // serves several times faster than substr() of it.
        const QString c = quoted(d->columns[col]);
        const qint64 size = ActualSize(field);
        bool found = false;
        if (offset == 0 && count >= size)
            v = d->one(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(c, quoted(d->name)), {d->rowid}, &found);
        else
            v = d->one(QStringLiteral("SELECT CASE WHEN typeof(%1) = 'blob' THEN substr(%1, ?, ?) ELSE %1 END "
                                      "FROM %2 WHERE rowid = ?")
                           .arg(c, quoted(d->name)),
                       {offset + 1, count, d->rowid}, &found);
        if (!found)
            d->fail(QStringLiteral("The current row of %1 has been deleted.").arg(d->name));
    }
    if (v.isNull())
        return QVariant();
    if (v.typeId() != QMetaType::QByteArray)
        return conv::variantToText(v);
    const QByteArray bytes = v.toByteArray();
    if (bytes.isEmpty())
        return QVariant();
    d->chunkAt.insert(col, offset + bytes.size());
    return bytes;
}

void Recordset::AppendChunk(const Field &field, const QByteArray &bytes)
{
    d->requireWritable();
    const int col = d->column(field);
    d->requireRow();
    if (d->appending.contains(col)) {
        d->setPut(col, d->put.value(col).toByteArray() + bytes);
    } else {
        d->setPut(col, bytes);
        d->appending.insert(col);
    }
    d->chunkAt.remove(col);
}

} // namespace db
