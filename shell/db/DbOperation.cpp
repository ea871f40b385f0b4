#include "shell/db/DbOperation.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Connection.h"
#include "shell/db/Cursors.h"
#include "shell/db/Recordset.h"
#include "shell/db/SavePath.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace db {

QString emptyTableText()
{
    return QStringLiteral("表内数据为空");
}

Cause causeOf(int sqliteCode)
{
    // SQLite finds, before a write, that the path no longer names the open
    // file (deleted, or another file in its place).
    if (sqliteCode == SQLITE_READONLY_DBMOVED)
        return Cause::Replaced;
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Locked;
    case SQLITE_FULL:
        return Cause::Full;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return Cause::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_IOERR: {
        // SQLite names no cause of a failed system call; the system tells
        // whether the file takes a write at all (it still does after a
        // passing fault of the disk).
        const Connection *c = defaultConnection();
        return c && c->fileWriteRefusal() != 0 ? Cause::Unwritable : Cause::Other;
    }
    default:
        return Cause::Other;
    }
}

QString fileFaultText(FileFault fault, const QString &path)
{
    const QString needed = QStringLiteral("本程序需要读写数据库文件。");
    switch (fault) {
    case FileFault::Missing:
        return noteWordedText(QStringLiteral("找不到数据库文件 %1。").arg(path));
    case FileFault::Folder:
        return noteWordedText(QStringLiteral("%1 是文件夹,不是数据库文件。").arg(path));
    case FileFault::NoReadPermission:
        return noteWordedText(QStringLiteral("没有读取 %1 的权限。").arg(path));
    case FileFault::NoWritePermission:
        return noteWordedText(QStringLiteral("没有写入 %1 的权限,").arg(path) + needed);
    case FileFault::ReadOnlyDisk:
        return noteWordedText(QStringLiteral("%1 所在的磁盘只能读取,").arg(path) + needed);
    case FileFault::Unchangeable:
        return noteWordedText(QStringLiteral("%1 被设为不可更改,").arg(path) + needed);
    case FileFault::ReadOnlyFormat:
        return noteWordedText(QStringLiteral("%1 的文件格式只允许读取,").arg(path) + needed);
    }
    return QString();
}

namespace {

// The opening of a refusal: what was refused, then its cause in brackets
// when it has one. Only a file that cannot be opened reads differently for
// a read and for a write.
QString refusedOpening(Cause cause, bool read)
{
    const QString opening = read ? QStringLiteral("数据库读取出错") : QStringLiteral("数据库写入出错");
    QString why;
    switch (cause) {
    case Cause::Locked:
        why = QStringLiteral("可能被其他程序占用");
        break;
    case Cause::Full:
        why = QStringLiteral("磁盘已满");
        break;
    case Cause::ReadOnly:
    case Cause::Replaced:
        why = read ? QStringLiteral("文件无法打开或已被替换") : QStringLiteral("文件只读或已被替换");
        break;
    case Cause::Damaged:
        why = QStringLiteral("文件已损坏");
        break;
    case Cause::Unwritable:
        why = QStringLiteral("文件无法写入");
        break;
    case Cause::Other:
        break;
    }
    return why.isEmpty() ? opening + QStringLiteral(",") : opening + QStringLiteral("(") + why + QStringLiteral("),");
}

} // namespace

QString writeRefusedText(Cause cause)
{
    return refusedOpening(cause, false);
}

QString refusedSaveText(Cause cause, const QString &databaseText)
{
    return refusedSaveText(cause, databaseText, QStringLiteral("没有保存。"));
}

QString refusedSaveText(Cause cause, const QString &databaseText, const QString &notSaved)
{
    // The connection keeps the file it opened: every later write is refused
    // too, and only a new start opens what the path names now.
    const QString restart = cause == Cause::Replaced
                                ? QStringLiteral("\n数据库文件已被删除或替换,请重新启动程序以使用该路径下的文件。")
                                : QString();
    return noteWordedText(writeRefusedText(cause) + notSaved + restart + QStringLiteral("\n") + databaseText);
}

QString refusedSaveText(const DbError &error)
{
    return refusedSaveText(causeOf(error.code()), error.text());
}

QString notDeletedText()
{
    return QStringLiteral("没有删除。");
}

QString readRefusedText(Cause cause)
{
    return refusedOpening(cause, true);
}

QString notReadText()
{
    return QStringLiteral("数据无法读取。");
}

QString refusedReadText(Cause cause, const QString &databaseText, const QString &notDone)
{
    return noteWordedText(readRefusedText(cause) + (notDone.isEmpty() ? notReadText() : notDone) + QStringLiteral("\n")
                          + databaseText);
}

QString refusedReadText(const DbError &error, const QString &notDone)
{
    return refusedReadText(causeOf(error.code()), error.text(), notDone);
}

namespace {
HeldErrors *g_held = nullptr;     // the innermost live hold (user-interface thread only)
Save *g_save = nullptr;           // the outermost live save
ReadStep *g_read = nullptr;       // the outermost live read step
HeldErrors *g_readHeld = nullptr; // its hold
} // namespace

HeldErrors::HeldErrors() : m_outer(g_held)
{
    g_held = this;
}

HeldErrors::~HeldErrors()
{
    g_held = m_outer;
}

bool HeldErrors::tellRefusal(QObject *parent, const QString &notSaved) const
{
    if (!any())
        return false;
    msg::show(parent, notSaved.isEmpty() ? refusedSaveText(causeOf(m_code), m_first)
                                         : refusedSaveText(causeOf(m_code), m_first, notSaved));
    return true;
}

void tell(QObject *parent, const DbError &error)
{
    if (!g_held) {
        msg::show(parent, refusedReadText(error));
        return;
    }
    if (!g_held->m_any) {
        g_held->m_any = true;
        g_held->m_first = error.text();
        g_held->m_code = error.code();
    }
    if (g_read && g_held == g_readHeld && causeOf(error.code()) == Cause::Locked)
        g_read->stopWaiting();
}

ReadStep::ReadStep(QObject *parent, bool &told, const QString &notDone)
    : m_parent(parent), m_told(&told), m_notDone(notDone), m_outer(g_read)
{
    if (m_outer) {
        // A page's flag that says its last refusal was told keeps the
        // outer step from telling this one's again.
        if (m_told != &m_ownFlag && *m_told)
            g_read->m_flagTold = true;
        return;
    }
    g_read = this;
    m_errors.emplace();
    g_readHeld = &*m_errors;
    setReadStepLive(true);
}

ReadStep::ReadStep(QObject *parent, const QString &notDone) : ReadStep(parent, m_ownFlag, notDone) {}

bool ReadStep::failed() const
{
    return m_outer ? m_outer->failed() : m_errors->any();
}

bool ReadStep::readable() const
{
    if (failed())
        return false;
    Connection *c = defaultConnection();
    if (!c || c->State() == 0) {
        tell(m_parent, DbError(connectionClosedText()));
        return false;
    }
    QSqlQuery q(c->database());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        tell(m_parent, DbError(sqlErrorText(q.lastError()), sqlErrorCode(q.lastError())));
        return false;
    }
    return true;
}

void ReadStep::stopWaiting()
{
    Connection *c = defaultConnection();
    if (m_busyTimeout >= 0 || !c || c->State() == 0)
        return;
    QSqlQuery q(c->database());
    if (q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next()) {
        m_busyTimeout = q.value(0).toInt();
        q.finish();
        q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    }
}

ReadStep::~ReadStep()
{
    if (m_outer) {
        // The refusal is the outer step's to tell, once, at its end; a flag
        // the outer step holds too is its to set then.
        if (m_told != g_read->m_told)
            *m_told = failed();
        return;
    }
    if (m_busyTimeout >= 0)
        if (Connection *c = defaultConnection(); c && c->State() != 0)
            QSqlQuery(c->database()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_busyTimeout));
    const bool failed = m_errors->any();
    const QString text = m_errors->m_first;
    const int code = m_errors->m_code;
    g_readHeld = nullptr;
    g_read = nullptr;
    setReadStepLive(false);
    m_errors.reset();
    if (failed && !*m_told && !m_flagTold)
        msg::show(m_parent, refusedReadText(causeOf(code), text, m_notDone));
    *m_told = failed;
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
            tell(parent, e);
        return Outcome::Failed;
    } catch (const EmptyStop &) {
        return Outcome::Stopped;
    }
}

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

Save::Save(QObject *parent, Connection *connection) : m_parent(parent), m_outer(g_save)
{
    if (m_outer)
        return;
    g_save = this;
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
        setSaveLive(true);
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
    g_save = nullptr;
    setSaveLive(false);
    for (const msg::HeldBoxes::Held &held : m_boxes->end())
        msg::showHeld(held);
    m_boxes.reset();
    const HeldErrors &errors = *m_errors;
    if (errors.any()) {
        const QString text = m_notSaved.isEmpty() ? refusedSaveText(causeOf(errors.m_code), errors.m_first)
                                                  : refusedSaveText(causeOf(errors.m_code), errors.m_first, m_notSaved);
        m_errors.reset();
        msg::show(m_parent, text);
    }
    m_errors.reset();
}

} // namespace db
