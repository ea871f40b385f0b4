#pragma once
// The program's one database connection: an SQLite file opened read-write.
// Opening never creates a file; a missing or unreadable database, and one
// that cannot be written, is an error, told by its cause (db::FileFault).

#include <QSqlDatabase>
#include <QString>

class Connection;

namespace db {
// The connection recordsets and transactions use when given none: the
// program's one connection, set by the application at start-up (and by the
// test fixtures). Null before that.
Connection *defaultConnection();
void setDefaultConnection(Connection *connection);
} // namespace db

class Connection {
public:
    // How long a statement waits for another process's lock before it fails
    // with "database is locked".
    static constexpr int kBusyTimeoutMs = 5000;

    explicit Connection(const QString &name = QStringLiteral("pyrotrace"));
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens `path` (relative paths from the working directory). On failure
    // returns false and leaves a readable reason in error(), and the
    // database's result code in errorCode() when the database refused (0
    // for a reason of the program's own).
    bool Open(const QString &path);
    // True while the connection is inside a transaction, false in autocommit
    // (and when closed).
    bool InTransaction() const;
    // 0 when closed, 1 when open (the states the callers test).
    int State() const;
    void Close();

    QString error() const { return m_error; }
    int errorCode() const { return m_errorCode; }
    // Why the open file takes no write now, as the system tells: its error
    // number (EACCES, EROFS, EPERM for a file made unchangeable...), 0 when
    // the file can be written and while the connection is closed.
    int fileWriteRefusal() const;
    // The Qt handle; valid while the connection exists.
    QSqlDatabase database() const;

    // The transaction scopes open on the connection (db::Transaction keeps
    // the count: the outermost one begins and ends the transaction).
    int scopeDepth() const { return m_scopes; }
    void enterScope() { ++m_scopes; }
    void leaveScope() { m_scopes = m_scopes > 0 ? m_scopes - 1 : 0; }

private:
    QString m_name;
    QString m_path; // the open file's absolute path
    QString m_error;
    int m_errorCode = 0;
    bool m_added = false;
    int m_scopes = 0;
};
