#include "shell/db/Recordset.h"

#include "shell/db/Connection.h"
#include "shell/db/TextConv.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

struct Recordset::Impl {
    QSqlDatabase database;
    QString name;
    bool open = false;
    bool view = false;
    QStringList columns;

    // Position. A table row is known by its rowid; a query row by index.
    bool bof = true;
    bool eof = true;
    qint64 rowid = 0;
    bool deleted = false;
    QList<QList<QVariant>> viewRows;
    qsizetype viewIndex = -1;

    // Pending changes of the current row, or of the row being added.
    bool adding = false;
    QList<int> putOrder;
    QHash<int, QVariant> put;
    QSet<int> appending;        // columns whose AppendChunk appends
    QHash<int, qint64> chunkAt; // GetChunk offsets on this row

    QHash<QString, QSqlQuery> statements;

    [[noreturn]] void fail(const QString &text) const { throw DbError(text); }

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
                fail(sqlErrorText(q.lastError()));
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
            const QString text = sqlErrorText(q.lastError());
            q.finish();
            fail(text);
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

    // The current stored value of a column (not the pending one).
    QVariant stored(int col, const char *expression = "%1")
    {
        if (view)
            return viewRows[viewIndex][col];
        if (adding)
            return QVariant();
        const QString expr = QString::fromLatin1(expression).arg(quoted(columns[col]));
        bool found = false;
        const QVariant v =
            one(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(expr, quoted(name)), {rowid}, &found);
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
    for (const QString &n : queryNames())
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
        QSqlQuery &q = r.run(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {canonical});
        while (q.next())
            r.columns << q.value(0).toString();
        q.finish();
    }
    if (r.columns.isEmpty())
        throw DbError(QStringLiteral("The table or query '%1' does not exist in the database.").arg(canonical));
    if (view) {
        QSqlQuery &q = r.run(QStringLiteral("SELECT * FROM %1").arg(quoted(canonical)), {});
        while (q.next()) {
            QList<QVariant> row;
            const int n = q.record().count();
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            r.viewRows << row;
        }
        q.finish();
        if (!r.viewRows.isEmpty()) {
            r.viewIndex = 0;
            r.bof = r.eof = false;
        }
    } else {
        r.seekTable(r.tableSql("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1"), {});
    }
    d = std::move(fresh);
}

void Recordset::Close()
{
    d = std::make_unique<Impl>();
}

bool Recordset::IsOpen() const
{
    return d->open;
}

QString Recordset::Name() const
{
    return d->open ? d->name : QString();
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

void Recordset::MoveFirst()
{
    d->requireOpen();
    d->commitPending();
    if (d->view) {
        if (d->viewRows.isEmpty())
            d->fail(QStringLiteral("Cannot move to the first row: %1 holds no row.").arg(d->name));
        d->clearRowState();
        d->viewIndex = 0;
        d->bof = d->eof = false;
        return;
    }
    if (!d->seekTable(d->tableSql("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1"), {})) {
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
        if (++d->viewIndex >= d->viewRows.size()) {
            d->viewIndex = d->viewRows.size();
            d->eof = true;
        }
        return;
    }
    const qint64 from = d->rowid;
    if (!d->seekTable(d->tableSql("SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 1"), {from})) {
        d->clearRowState();
        d->eof = true;
    }
}

void Recordset::MoveLast()
{
    d->requireOpen();
    d->commitPending();
    if (d->view) {
        d->clearRowState();
        if (!d->viewRows.isEmpty()) {
            d->viewIndex = d->viewRows.size() - 1;
            d->bof = d->eof = false;
        }
        return;
    }
    if (!d->seekTable(d->tableSql("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1"), {})) {
        d->clearRowState();
        d->bof = d->eof = true;
    }
}

int Recordset::FieldCount() const
{
    d->requireOpen();
    return int(d->columns.size());
}

QString Recordset::FieldName(int position) const
{
    return d->columns.value(d->column(position));
}

bool Recordset::IsNull(const Field &field)
{
    const int col = d->column(field);
    d->requireRow();
    if (d->put.contains(col))
        return d->put.value(col).isNull();
    if (d->view || d->adding)
        return d->stored(col).isNull();
    return d->stored(col, "%1 IS NULL").toLongLong() != 0;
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
void Recordset::PutNull(const Field &field)
{
    d->putValue(field, QVariant());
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
