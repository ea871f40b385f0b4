// Saved-query reads straight through SQLite, on the Qt driver's own
// connection handle; the values and texts read as the driver reads them.
#include "shell/db/Statement.h"

#include "shell/core/TextConv.h"
#include "shell/db/LiveSteps.h"
#include "shell/db/RecordTypes.h"
#include "shell/db/SavePath.h"

#include <QHash>
#include <QSet>
#include <QSqlDriver>

#include <sqlite3.h>

namespace db {

namespace {

// The statements alive on each connection, for finalizeAll. Never
// destroyed, so a statement that outlives it at exit still finds it.
QHash<sqlite3 *, QSet<Statement *>> &live()
{
    static auto *statements = new QHash<sqlite3 *, QSet<Statement *>>;
    return *statements;
}

// The sqlite3 pointer behind a Qt connection, or null when it is closed or its driver handle is
// not a sqlite3* (another driver).
sqlite3 *handleOf(const QSqlDatabase &database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    const QVariant v = database.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

} // namespace

Statement::~Statement()
{
    release();
}

// Finalizes the statement and drops it from its connection's live set, removing the set once
// empty; both pointers are nulled, so a second call does nothing more.
void Statement::release()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    if (m_db) {
        auto it = live().find(m_db);
        if (it != live().end()) {
            it->remove(this);
            if (it->isEmpty())
                live().erase(it);
        }
        m_db = nullptr;
    }
    m_pending = m_onRow = false;
}

void Statement::finalizeAll(const QSqlDatabase &database)
{
    sqlite3 *handle = handleOf(database);
    if (!handle)
        return;
    // take removes the whole set first, so release, with m_db cleared, does not touch the map
    // being walked; m_closed then makes later exec and next report the closed connection.
    const QSet<Statement *> statements = live().take(handle);
    for (Statement *s : statements) {
        s->m_db = nullptr; // already taken off the list
        s->release();
        s->m_closed = true;
    }
}

bool Statement::fail(const QString &fallback)
{
    // SQLite's own message wins and the fallback is used only when it gives none; the reset
    // readies the statement for another run.
    QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)).trimmed() : QString();
    if (text.isEmpty())
        text = fallback;
    m_error = text;
    m_errorCode = m_db ? sqlite3_extended_errcode(m_db) : 0;
    m_pending = m_onRow = false;
    if (m_stmt)
        sqlite3_reset(m_stmt);
    return false;
}

bool Statement::prepare(const QSqlDatabase &database, const QString &sql)
{
    // A reused Statement first drops its previous statement and its place in the live set.
    release();
    m_error.clear();
    m_errorCode = 0;
    m_closed = false;
    sqlite3 *handle = handleOf(database);
    if (!handle) {
        m_error = connectionClosedText();
        return false;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    // SQLite can succeed with no statement for text holding only blanks or comments; that is
    // treated as a failure too.
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        m_error = QString::fromUtf8(sqlite3_errmsg(handle)).trimmed();
        m_errorCode = sqlite3_extended_errcode(handle);
        if (m_error.isEmpty())
            m_error = QStringLiteral("The statement could not be prepared.");
        sqlite3_finalize(stmt);
        return false;
    }
    m_db = handle;
    m_stmt = stmt;
    live()[handle].insert(this);
    return true;
}

void Statement::bind(int position, const QVariant &value)
{
    if (!m_stmt)
        return;
    // SQLite refuses a bind on a statement stepped without a reset, so each bind resets it first,
    // ending any rows being read; earlier bindings stay in place.
    sqlite3_reset(m_stmt);
    m_pending = m_onRow = false;
    // Positions are zero-based here and one-based in SQLite: position 0 binds ?1.
    const int at = position + 1;
    if (value.isNull()) {
        sqlite3_bind_null(m_stmt, at);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool:
        sqlite3_bind_int64(m_stmt, at, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_stmt, at, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob64(m_stmt, at, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    // Any other type, QString included, is bound as UTF-8 text; SQLITE_TRANSIENT makes SQLite copy
    // the bytes before the local array goes away.
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text64(m_stmt, at, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
}

bool Statement::step()
{
    // Read-only statements pass through requireRead on every step, with their SQL.
    if (sqlite3_stmt_readonly(m_stmt))
        requireRead("Step", sqlite3_sql(m_stmt));
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    m_onRow = false;
    if (rc == SQLITE_DONE) {
        // The end releases the statement's read at once.
        sqlite3_reset(m_stmt);
        return false;
    }
    return fail(QStringLiteral("The database reported an error."));
}

bool Statement::exec()
{
    m_error.clear();
    m_errorCode = 0;
    if (!m_stmt) {
        m_error = m_closed ? connectionClosedText() : QStringLiteral("No statement is prepared.");
        return false;
    }
    // A write run while no db::Save has begun is reported through savePathFault with its SQL.
    if (!sqlite3_stmt_readonly(m_stmt) && !liveSteps().saveBegun)
        savePathFault(
            QStringLiteral("A database write outside a db::Save: %1").arg(QString::fromUtf8(sqlite3_sql(m_stmt))));
    sqlite3_reset(m_stmt);
    // The first row is fetched here and held by m_pending, so the caller's first next() returns it
    // without stepping; a failed step leaves m_error set, which the return reports.
    m_pending = step();
    return m_error.isEmpty();
}

bool Statement::next()
{
    if (m_pending) {
        m_pending = false;
        return true;
    }
    if (!m_stmt) {
        if (m_closed)
            m_error = connectionClosedText();
        return false;
    }
    // After the last row the statement has been reset, and a further step would run it again from
    // its first row; m_onRow stops that.
    if (!m_onRow)
        return false;
    return step();
}

void Statement::finish()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_pending = m_onRow = false;
}

bool Statement::isNull(int column) const
{
    // Off a row every column reads as NULL.
    return !m_onRow || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    if (!m_onRow || column < 0 || column >= sqlite3_column_count(m_stmt))
        return QVariant();
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_BLOB: {
        const void *bytes = sqlite3_column_blob(m_stmt, column);
        return QVariant(QByteArray(static_cast<const char *>(bytes), sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_NULL:
        // A NULL comes back as a null QString-typed variant, so callers see isNull() on a text
        // type.
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(columnText(column));
    }
}

QString Statement::columnText(int column) const
{
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(chars, sqlite3_column_bytes(m_stmt, column));
}

bool Statement::text(int column, QString &target) const
{
    // A text is its own text: read straight, without a value made first.
    if (m_onRow && column >= 0 && column < sqlite3_column_count(m_stmt)
        && sqlite3_column_type(m_stmt, column) == SQLITE_TEXT) {
        target = columnText(column);
        return true;
    }
    // Other types go through value(); a NULL returns false and leaves target as it was.
    const QVariant v = value(column);
    if (v.isNull())
        return false;
    target = conv::variantToText(v);
    return true;
}

bool Statement::bytes(int column, QByteArray &target) const
{
    if (m_onRow && column >= 0 && column < sqlite3_column_count(m_stmt)
        && sqlite3_column_type(m_stmt, column) == SQLITE_TEXT) {
        // The file's text as it is: SQLite hands UTF-8 texts over unchecked.
        const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        target = QByteArray(chars, sqlite3_column_bytes(m_stmt, column));
        return true;
    }
    // Non-text values become UTF-8 through conv::variantToUtf8; a NULL returns false with target
    // unchanged.
    const QVariant v = value(column);
    if (v.isNull())
        return false;
    target = conv::variantToUtf8(v);
    return true;
}

} // namespace db
