#include "shell/db/Connection.h"

#include "shell/db/Cursors.h"
#include "shell/db/OwnQueries.h"
#include "shell/db/Statement.h"
#include "shell/db/Wording.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace db {

namespace {
Connection *g_default = nullptr;
}

Connection *defaultConnection()
{
    return g_default;
}
void setDefaultConnection(Connection *connection)
{
    g_default = connection;
}

} // namespace db

namespace {

bool isReadOnlyError(const QSqlError &e)
{
    // SQLITE_READONLY and its extended codes.
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xff) == 8;
}

// Whether the file takes a write: one harmless change in a transaction that
// is rolled back. A file SQLite must treat as read-only (a read-only mount,
// a file format it may only read) opens without complaint and fails only
// here. Another process's lock gives no answer; the file is taken then.
bool refusesWrites(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    bool refused = false;
    if (q.exec(QStringLiteral("BEGIN"))) {
        QSqlQuery version(db);
        if (version.exec(QStringLiteral("PRAGMA user_version")) && version.next()) {
            const qint64 v = version.value(0).toLongLong();
            version.finish();
            QSqlQuery write(db);
            refused =
                !write.exec(QStringLiteral("PRAGMA user_version = %1").arg(v)) && isReadOnlyError(write.lastError());
        }
        q.exec(QStringLiteral("ROLLBACK"));
    }
    q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(Connection::kBusyTimeoutMs));
    return refused;
}

// The system's answer to a read or a write of the file at `path`: 0 when
// it may, else the error number. Root passes every permission test but not
// a read-only disk or an unchangeable file.
int accessRefusal(const QString &path, bool write)
{
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(path).constData(), write ? W_OK : R_OK) == 0)
        return 0;
    return errno != 0 ? errno : EACCES;
#else
    const QFileInfo fi(path);
    return (write ? fi.isWritable() : fi.isReadable()) ? 0 : EACCES;
#endif
}

// Why a file that takes no write refuses it, by the system's error number.
db::FileFault writeFault(int error)
{
    switch (error) {
    case EROFS:
        return db::FileFault::ReadOnlyDisk;
    case EPERM:
        return db::FileFault::Unchangeable;
    default:
        return db::FileFault::NoWritePermission;
    }
}

} // namespace

Connection::Connection(const QString &name) : m_name(name) {}

Connection::~Connection()
{
    Close();
    if (m_added) {
        m_added = false;
        QSqlDatabase::removeDatabase(m_name);
    }
}

bool Connection::Open(const QString &path)
{
    m_error.clear();
    m_errorCode = 0;
    m_path.clear();
    const QFileInfo fi(path);
    const QString file = fi.absoluteFilePath();
    if (!fi.exists() || !fi.isFile()) {
        m_error = db::fileFaultText(fi.isDir() ? db::FileFault::Folder : db::FileFault::Missing, file);
        return false;
    }
    if (accessRefusal(file, false) != 0) {
        m_error = db::fileFaultText(db::FileFault::NoReadPermission, file);
        return false;
    }
    if (const int refusal = accessRefusal(file, true); refusal != 0) {
        m_error = db::fileFaultText(writeFault(refusal), file);
        return false;
    }
    if (!m_added) {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_added = true;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // Opening again closes the file first.
    if (db.isOpen())
        db::Statement::finalizeAll(db);
    // mode=rw: the driver refuses (rather than creates) a file that vanished
    // between the check above and the open.
    const QString uri = QStringLiteral("file:%1?mode=rw").arg(QString::fromUtf8(QUrl::toPercentEncoding(file, "/")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    db.setDatabaseName(uri);
    if (!db.open()) {
        m_error = db.lastError().text();
        m_errorCode = db::sqlErrorCode(db.lastError());
        return false;
    }
    // A file that is not a database fails at its first read, not at open.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        m_error = probe.lastError().text();
        m_errorCode = db::sqlErrorCode(probe.lastError());
        db.close();
        return false;
    }
    probe.finish();
    if (refusesWrites(db)) {
        m_error = db::fileFaultText(db::FileFault::ReadOnlyFormat, file);
        db.close();
        return false;
    }
    m_path = file;
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // For speed only: without it the lists read Data_Runs_Query.
    QString error;
    if (!db::createOwnQueries(db, &error))
        qWarning("Run_Products_Query not made: %s", qPrintable(error));
    return true;
}

int Connection::fileWriteRefusal() const
{
    return State() != 0 && !m_path.isEmpty() ? accessRefusal(m_path, true) : 0;
}

bool Connection::InTransaction() const
{
    if (State() == 0)
        return false;
    // SQLite refuses BEGIN inside a transaction; the probe's own one is
    // ended at once and takes no lock.
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("BEGIN")))
        return true;
    q.exec(QStringLiteral("COMMIT"));
    return false;
}

int Connection::State() const
{
    if (!m_added)
        return 0;
    return QSqlDatabase::database(m_name, false).isOpen() ? 1 : 0;
}

void Connection::Close()
{
    if (!m_added)
        return;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
        // SQLite keeps a connection with live statements open.
        db::Statement::finalizeAll(db);
        db.close();
    }
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}
