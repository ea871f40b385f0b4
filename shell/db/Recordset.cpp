/*
 * A Recordset owns one Impl and replaces it whole: Close puts in a closed one, and Open builds a
 * new one and swaps it in only when every step has passed. Open matches the name against the table
 * and query lists and checks the connection and the read. It then reads the column list, picks a
 * QueryCursor for a saved query or a TableCursor for a table, and starts it. Every later call
 * checks the Impl is open; writes go through writable, which refuses saved queries.
 */
#include "shell/db/Recordset.h"

#include "shell/core/TextConv.h"
#include "shell/db/Connection.h"
#include "shell/db/Cursors.h"
#include "shell/db/OwnQueries.h"

#include <QSqlQuery>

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

// ---- The recordset ---------------------------------------------------------------

struct Recordset::Impl {
    // False in the Impl made by the constructor and by Close, so every call but Open fails.
    bool open = false;
    bool sourceEmpty = true;
    RecordSource source;
    std::unique_ptr<Cursor> cursor;
    // Not owned: it points into `cursor`. It stays null for a saved query, which makes writable
    // refuse.
    TableCursor *table = nullptr; // the cursor, when the source is a table

    void requireOpen() const
    {
        // Both checks are needed, since the connection may close after the open.
        if (!open)
            source.fail(QStringLiteral("The recordset is not open."));
        if (!source.database.isOpen())
            source.fail(connectionClosedText());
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
        // Checked before the cursor is touched, since a closed Impl has none.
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
    // The old Impl is released before anything can throw, so a failed open leaves the recordset
    // closed.
    Close();
    QString wanted = source.trimmed();
    // "select * from rundata" becomes "rundata", which the lists below spell "RunData".
    static const QString prefix = QStringLiteral("SELECT * FROM ");
    if (wanted.startsWith(prefix, Qt::CaseInsensitive))
        wanted = wanted.mid(prefix.size()).trimmed();
    QString canonical;
    bool view = false;
    for (const QString &n : tableNames())
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            canonical = n;
    // The program's own queries open as read-only views too.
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
        throw DbError(connectionClosedText());
    requireRead("Open", canonical);

    // Filled apart from `d`, which gets it only at the end: a throw below leaves the closed Impl
    // from Close.
    auto fresh = std::make_unique<Impl>();
    Impl &r = *fresh;
    RecordSource &src = r.source;
    src.database = c->database();
    src.name = canonical;
    src.view = view;
    r.open = true;
    {
        // One row per column in cid order, so a column's place in src.columns is its Field
        // position; pk above 0 marks a key column.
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
        // A rowid column only for a table whose single key column is INTEGER. A key of two columns
        // gives keys 2 and none. A single TEXT key gives keys 1 but leaves key at -1.
        if (!view && keys == 1)
            src.rowidColumn = key;
    }
    if (src.columns.isEmpty())
        throw DbError(QStringLiteral("The table or query '%1' does not exist in the database.").arg(canonical));
    // Set before the cursor is made, since a query cursor's prepare and both cursors' start read
    // it.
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
    // Without a filter, or when the filter found a row, BOF after the start answers. A filter that
    // found none does not say the table is empty, so one row of the whole table is asked for.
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
    // `out` starts empty and GetText leaves it so on NULL, which makes a NULL read "".
    GetText(field, out);
    return out;
}

bool Recordset::Matches(const Field &field, const QString &wanted)
{
    const QVariant v = GetValue(field);
    // Uses GetValue, not GetText, so a NULL cannot take a previous value.
    return !v.isNull() && conv::variantToText(v) == wanted;
}

QByteArray Recordset::TextBytes(const Field &field)
{
    const int col = d->column(field);
    return d->row().textBytes(col);
}

bool Recordset::MatchesBytes(const Field &field, const QByteArray &wanted)
{
    // The NULL test comes first, since TextBytes gives empty bytes for NULL, which would equal an
    // empty `wanted`.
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

void Recordset::PutValue(const Field &field, const QVariant &value)
{
    d->writable().putValue(d->column(field), value);
}

void Recordset::PutKept(const Field &field, const std::optional<QVariant> &kept, const QString &shown,
                        const QVariant &fresh)
{
    // The kept value is written only when it reads as the shown text. A kept NULL with shown ""
    // writes NULL. A kept 5 with shown "5" writes the kept 5 as stored, but with shown "6" writes
    // `fresh`. With no kept value, `fresh` is written.
    const bool asShown = kept && (kept->isNull() ? shown.isEmpty() : conv::variantToText(*kept) == shown);
    PutValue(field, asShown ? *kept : fresh);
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
    // The offset is read before the count test, so a count of 0 or less returns a null QVariant
    // without moving it.
    const qint64 offset = c.chunkAt.value(col, 0);
    if (count <= 0)
        return QVariant();
    const QVariant v = c.chunkValue(col, offset, count);
    if (v.isNull())
        return QVariant();
    // A value that is not bytes comes back whole as text on every call, and its offset never
    // moves.
    if (v.typeId() != QMetaType::QByteArray)
        return conv::variantToText(v);
    const QByteArray bytes = v.toByteArray();
    if (bytes.isEmpty())
        return QVariant();
    // A 10-byte value read 4 at a time gives 4, 4 and 2 bytes from offsets 0, 4 and 8; the fourth
    // call slices at 10, gets nothing, and returns null.
    c.chunkAt.insert(col, offset + bytes.size());
    return bytes;
}

void Recordset::AppendChunk(const Field &field, const QByteArray &bytes)
{
    TableCursor &t = d->writable();
    t.appendChunk(d->column(field), bytes);
}

} // namespace db
