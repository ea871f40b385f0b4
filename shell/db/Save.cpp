#include "shell/db/Save.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Connection.h"
#include "shell/db/Cursors.h"
#include "shell/db/LiveSteps.h"
#include "shell/db/SavePath.h"
#include "shell/db/Wording.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

Outcome savedBlock(QObject *parent, const std::function<void()> &steps, Connection *connection, const QString &notSaved)
{
    // A save of its own, or a part of the live one: the write lock is taken
    // once, and a refusal is told once when the save ends. A save that
    // could not take the lock runs none of the steps.
    Save save(parent, connection);
    save.setNotSavedText(notSaved);
    if (!save.ok()) {
        save.finish();
        return Outcome::Failed;
    }
    Outcome outcome = Outcome::Done;
    {
        // Within the save the block's own writes are undone on its error or
        // empty test, whatever the save goes on with.
        Transaction tx(connection);
        if (!began(tx, parent))
            outcome = Outcome::Failed;
        else
            try {
                steps();
                tx.Commit();
            } catch (const DbError &e) {
                tx.Rollback();
                tell(parent, e);
                outcome = Outcome::Failed;
            } catch (const EmptyStop &) {
                tx.Rollback();
                outcome = Outcome::Stopped;
            }
    }
    if (!save.finish())
        return Outcome::Failed;
    return outcome;
}

} // namespace

Outcome atomicBlock(QObject *parent, const std::function<void()> &steps, Connection *connection)
{
    return savedBlock(parent, steps, connection, QString());
}

Outcome deleteBlock(QObject *parent, const std::function<void()> &steps, Connection *connection)
{
    return savedBlock(parent, steps, connection, notDeletedText());
}

namespace {

// Runs one statement; the error it met, with an empty text when it ran.
DbError runStatement(Connection *c, const QString &sql)
{
    if (!c || c->State() == 0)
        return DbError(connectionClosedText());
    QSqlQuery q(c->database());
    if (q.exec(sql))
        return DbError(QString());
    const QSqlError e = q.lastError();
    return DbError(e.databaseText().isEmpty() ? e.text() : e.databaseText(), sqlErrorCode(e));
}

// The wait cursor while a save waits for the file (windows only).
class WaitCursor {
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

} // namespace

Transaction::Transaction(Connection *connection) : m_connection(connection ? connection : defaultConnection())
{
    if (!m_connection || m_connection->State() == 0) {
        m_beginError = connectionClosedText();
        return;
    }
    DbError begun(QString{});
    m_outermost = m_connection->scopeDepth() == 0;
    if (m_outermost) {
        // IMMEDIATE takes the write lock now, waiting for another writer up
        // to the busy time-out; a deferred start would take it at the first
        // write after a read, where SQLite cannot wait and fails at once.
        begun = runStatement(m_connection, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        static int counter = 0;
        m_savepoint = QStringLiteral("pyro_tx_%1").arg(++counter);
        begun = runStatement(m_connection, QStringLiteral("SAVEPOINT ") + m_savepoint);
    }
    m_beginError = begun.text();
    m_beginCode = begun.code();
    m_active = m_beginError.isEmpty();
    if (m_active)
        m_connection->enterScope();
}

Transaction::~Transaction()
{
    Rollback();
}

DbError Transaction::beginFailure() const
{
    return DbError(m_beginError, m_beginCode);
}

void Transaction::Commit()
{
    if (!m_beginError.isEmpty())
        throw beginFailure();
    if (!m_active)
        return;
    const DbError error =
        runStatement(m_connection, m_outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    if (!error.text().isEmpty()) {
        Rollback();
        throw error;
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
    tell(parent, tx.beginFailure());
    return false;
}

Save::Save(QObject *parent, Connection *connection) : m_parent(parent), m_outer(liveSteps().save)
{
    if (m_outer)
        return;
    liveSteps().save = this;
    // The boxes the save shows wait until it has ended and let the lock go;
    // a question cannot wait and is asked now, a fault of the save path.
    m_boxes = std::make_unique<msg::HeldBoxes>();
    m_boxes->onQuestion = [](const msg::Box &box) {
        savePathFault(QStringLiteral("A question asked inside a live db::Save: %1").arg(box.text));
    };
    m_errors.emplace();
    {
        const WaitCursor wait;
        m_transaction.emplace(connection);
    }
    // Writes pass the save path's check only inside the transaction: after a
    // start that failed they would land outside it, one by one.
    if (m_transaction->IsActive())
        liveSteps().saveBegun = true;
    else
        tell(parent, m_transaction->beginFailure());
}

Save::~Save()
{
    if (!m_outer && !m_finished)
        end(false);
}

bool Save::ok() const
{
    if (m_outer)
        return m_outer->ok();
    if (m_finished)
        return m_landed;
    return m_transaction->IsActive() && !m_errors->any();
}

bool Save::finish()
{
    if (m_outer)
        return ok();
    if (!m_finished)
        end(true);
    return m_landed;
}

void Save::setNotSavedText(const QString &text)
{
    if (!m_outer)
        m_notSaved = text;
}

void Save::end(bool keep)
{
    if (keep && ok()) {
        try {
            const WaitCursor wait;
            m_transaction->Commit();
            m_landed = true;
        } catch (const DbError &e) {
            tell(m_parent, e);
        }
    }
    m_finished = true;
    // Whatever did not land is undone before the operator reads why, and
    // the errors of what follows the save are shown as usual again.
    m_transaction.reset();
    liveSteps().save = nullptr;
    liveSteps().saveBegun = false;
    for (const msg::HeldBoxes::Held &held : m_boxes->end())
        msg::showHeld(held);
    m_boxes.reset();
    const HeldErrors &errors = *m_errors;
    if (errors.any()) {
        const QString text = refusedSaveText(causeOf(errors.m_code), errors.m_first, m_notSaved);
        m_errors.reset();
        msg::show(m_parent, text);
    }
    m_errors.reset();
}

} // namespace db
