#pragma once
// A forward-only read of one SELECT straight through SQLite, on the handle
// of a connection the Qt driver opened. Saved queries of thousands of rows
// are read this way: the driver would turn every text into UTF-16 through
// SQLite and copy each row into a cache first, which costs more than the
// read itself.
//
// Values read as the driver reads them (an integer as qint64, a real as
// double, bytes as QByteArray, a text as QString, NULL as a null QString
// variant), and a text as conv::variantToText would turn that value.
//
// Every statement on a connection is finalized when the connection closes
// (Connection::Close): afterwards it reports the connection closed.
//
//   db::Statement s;
//   if (!s.prepare(database, "SELECT a FROM t WHERE b = ?")) fail(s.error());
//   s.bind(0, 42);
//   if (!s.exec()) fail(s.error());
//   while (s.next()) use(s.value(0));
//   if (!s.error().isEmpty()) fail(s.error());

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // False with error() when the connection is not an open SQLite one or
    // the SQL does not compile.
    bool prepare(const QSqlDatabase &database, const QString &sql);
    // Positions count from 0, as QSqlQuery::bindValue's.
    void bind(int position, const QVariant &value);
    // Runs the statement from its start and reads its first row, if any
    // (next() then stands on it); false with error() on a failure.
    bool exec();
    // The next row; false at the end, or on a failure (error() says which).
    bool next();
    // Ends the read, so the connection holds no read of it.
    void finish();

    QVariant value(int column) const;
    // The value's text; false (and `target` untouched) for a NULL.
    bool text(int column, QString &target) const;
    bool isNull(int column) const;
    // The value's stored bytes: a text's very bytes, valid UTF-8 or not
    // (text() shows each bad one as U+FFFD), any other value as
    // conv::variantToUtf8 gives it; false (and `target` untouched) for a NULL.
    bool bytes(int column, QByteArray &target) const;

    QString error() const { return m_error; }
    // SQLite's extended result code of that failure (0 for one of its own:
    // no statement, a closed connection).
    int errorCode() const { return m_errorCode; }

    // Finalizes every statement on `handle`'s connection (before it closes).
    static void finalizeAll(const QSqlDatabase &database);

private:
    void release();
    bool step();
    bool fail(const QString &fallback);
    // The current row's text of `column`, as SQLite gives it in UTF-8.
    QString columnText(int column) const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
    int m_errorCode = 0;
    bool m_pending = false; // exec() read a row next() has not returned yet
    bool m_onRow = false;
    bool m_closed = false; // the connection closed under the statement
};

} // namespace db
