#include "shell/db/DbOperation.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Connection.h"
#include "shell/db/Recordset.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

QString emptyTableText()
{
    return QStringLiteral("表内数据为空");
}

QString writeRefusedText()
{
    return QStringLiteral("数据库写入出错(可能被其他程序占用),");
}

QString refusedSaveText(const QString &databaseText)
{
    return writeRefusedText() + QStringLiteral("没有保存。\n") + databaseText;
}

namespace {
HeldErrors *g_held = nullptr; // the innermost live hold (user-interface thread only)
} // namespace

HeldErrors::HeldErrors() : m_outer(g_held)
{
    g_held = this;
}

HeldErrors::~HeldErrors()
{
    g_held = m_outer;
}

bool HeldErrors::tellRefusal(QObject *parent) const
{
    if (!any())
        return false;
    msg::show(parent, refusedSaveText(m_first));
    return true;
}

void tell(QObject *parent, const QString &text)
{
    if (!g_held) {
        msg::show(parent, text);
        return;
    }
    if (!g_held->any())
        g_held->m_first = text.isNull() ? QStringLiteral("") : text;
}

void stopIfEmpty(Recordset &rs, QObject *parent)
{
    if (rs.IsSourceEmpty()) {
        msg::show(parent, emptyTableText());
        throw EmptyStop();
    }
}

Outcome block(QObject *parent, const std::function<void()> &steps, Report report)
{
    try {
        steps();
        return Outcome::Done;
    } catch (const DbError &e) {
        if (report == Report::Shown)
            tell(parent, e.text());
        return Outcome::Failed;
    } catch (const EmptyStop &) {
        return Outcome::Stopped;
    }
}

Outcome atomicBlock(QObject *parent, const std::function<void()> &steps, Connection *connection)
{
    Transaction tx(connection);
    // A scope that could not begin (the file stayed locked for the whole
    // busy time-out) runs none of the steps: outside a transaction they
    // could land in part.
    if (!tx.IsActive()) {
        tell(parent, tx.beginError());
        return Outcome::Failed;
    }
    try {
        steps();
        tx.Commit();
        return Outcome::Done;
    } catch (const DbError &e) {
        tx.Rollback();
        tell(parent, e.text());
        return Outcome::Failed;
    } catch (const EmptyStop &) {
        tx.Rollback();
        return Outcome::Stopped;
    }
}

namespace {

QString runStatement(Connection *c, const QString &sql)
{
    if (!c || c->State() == 0)
        return QStringLiteral("The database connection is not open.");
    QSqlQuery q(c->database());
    if (q.exec(sql))
        return QString();
    const QSqlError e = q.lastError();
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

} // namespace

Transaction::Transaction(Connection *connection) : m_connection(connection ? connection : defaultConnection())
{
    if (!m_connection || m_connection->State() == 0) {
        m_beginError = QStringLiteral("The database connection is not open.");
        return;
    }
    m_outermost = m_connection->scopeDepth() == 0;
    if (m_outermost) {
        // IMMEDIATE takes the write lock now, waiting for another writer up
        // to the busy time-out; a deferred start would take it at the first
        // write after a read, where SQLite cannot wait and fails at once.
        m_beginError = runStatement(m_connection, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        static int counter = 0;
        m_savepoint = QStringLiteral("pyro_tx_%1").arg(++counter);
        m_beginError = runStatement(m_connection, QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    m_active = m_beginError.isEmpty();
    if (m_active)
        m_connection->enterScope();
}

Transaction::~Transaction()
{
    Rollback();
}

void Transaction::Commit()
{
    if (!m_beginError.isEmpty())
        throw DbError(m_beginError);
    if (!m_active)
        return;
    const QString error =
        runStatement(m_connection, m_outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    if (!error.isEmpty()) {
        Rollback();
        throw DbError(error);
    }
    m_active = false;
    m_connection->leaveScope();
}

void Transaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_connection->leaveScope();
    if (!m_outermost) {
        runStatement(m_connection, QStringLiteral("ROLLBACK TO ") + m_savepoint);
        runStatement(m_connection, QStringLiteral("RELEASE ") + m_savepoint);
        return;
    }
    // A plain ROLLBACK ends the transaction whatever state a failed COMMIT
    // left it in. Staying inside it would hold the lock against every other
    // process and keep every later write from reaching the file.
    runStatement(m_connection, QStringLiteral("ROLLBACK"));
    if (m_connection->InTransaction()) {
        runStatement(m_connection, QStringLiteral("ROLLBACK"));
        if (m_connection->InTransaction())
            qWarning("the database connection is still inside a transaction after ROLLBACK");
    }
}

bool began(const Transaction &tx, QObject *parent)
{
    if (tx.IsActive())
        return true;
    tell(parent, tx.beginError());
    return false;
}

} // namespace db
