#include "shell/db/Connection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace db {

namespace {
Connection *g_default = nullptr;
}

Connection *defaultConnection() { return g_default; }
void setDefaultConnection(Connection *connection) { g_default = connection; }

} // namespace db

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
    m_path = path;
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile()) {
        m_error = QStringLiteral("Could not find file '%1'.").arg(fi.absoluteFilePath());
        return false;
    }
    if (!fi.isReadable() || !fi.isWritable()) {
        m_error = QStringLiteral("The file '%1' cannot be opened for reading and writing.")
                      .arg(fi.absoluteFilePath());
        return false;
    }
    if (!m_added) {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_added = true;
    }
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // mode=rw: the driver refuses (rather than creates) a file that vanished
    // between the check above and the open.
    const QString uri = QStringLiteral("file:%1?mode=rw")
                            .arg(QString::fromUtf8(QUrl::toPercentEncoding(fi.absoluteFilePath(), "/")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    db.setDatabaseName(uri);
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    // A file that is not a database fails at its first read, not at open.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        m_error = probe.lastError().text();
        db.close();
        return false;
    }
    probe.finish();
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    return true;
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
    if (db.isOpen())
        db.close();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}
