#pragma once
// Running SQL scripts: how the starter database and the test databases are
// made from the schema and seed files. The program itself never creates a
// table; it only opens the file it is given.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// Splits SQL text into statements at semicolons that stand outside quotes
// and comments; statements holding only blanks and comments are dropped.
QStringList splitSqlStatements(const QString &sql);

// Runs every statement of `sql` on `database`, stopping at the first one
// that fails (false, with the statement and the reason in *error).
bool runSqlScript(QSqlDatabase database, const QString &sql, QString *error);

// Writes a new SQLite file at `path` (replacing a file there) from the
// schema and the seed text (empty for a database without rows). The file
// appears only once it is complete.
bool createDatabaseFile(const QString &path, const QString &schemaSql, const QString &seedSql, QString *error);

} // namespace db
