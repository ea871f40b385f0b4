/*
 * Turns SQL text into statements and runs them in order, and builds a new SQLite file from schema
 * and seed scripts. splitSqlStatements is a one-pass scanner that tracks quotes and comments so
 * only top-level semicolons split; runSqlScript executes its output; createDatabaseFile runs both
 * scripts, plus the program's indexes, in one transaction on a private connection to a side file
 * that replaces `path` only after the commit.
 */
#include "shell/db/SqlScript.h"

#include "shell/db/Schema.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

QStringList splitSqlStatements(const QString &sql)
{
    QStringList out;
    QString current;
    bool meaningful = false; // current holds more than blanks and comments
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        // A line comment runs to the newline, which is left for the next pass; comments alone
        // never make a statement meaningful.
        if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            current += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u'/' && next == u'*') {
            // An unclosed block comment takes in the rest of the text.
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            current += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // A quoted span is copied whole, so a semicolon inside it never splits, and an unclosed
        // quote runs to the end. Example: VALUES('a;b'); -- x; gives one statement, VALUES('a;b'),
        // and the trailing comment alone is dropped.
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote stands for itself inside the quotes.
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype stop = j < n ? j + 1 : n;
            current += sql.mid(i, stop - i);
            meaningful = true;
            i = stop - 1;
            continue;
        }
        if (c == u';') {
            if (meaningful)
                out << current.trimmed();
            current.clear();
            meaningful = false;
            continue;
        }
        current += c;
        if (!c.isSpace())
            meaningful = true;
    }
    if (meaningful)
        out << current.trimmed();
    return out;
}

bool runSqlScript(QSqlDatabase database, const QString &sql, QString *error)
{
    for (const QString &statement : splitSqlStatements(sql)) {
        QSqlQuery q(database);
        if (!q.exec(statement)) {
            if (error)
                *error = QStringLiteral("%1\nin: %2").arg(q.lastError().text(), statement.left(200));
            return false;
        }
    }
    return true;
}

namespace {
bool objectExists(QSqlDatabase database, const QString &name)
{
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"));
    q.addBindValue(name);
    return q.exec() && q.next();
}
} // namespace

bool createDatabaseFile(const QString &path, const QString &schemaSql, const QString &seedSql, QString *error)
{
    static QAtomicInt counter;
    // Each call gets its own Qt connection name, so repeated or concurrent calls never share one.
    const QString name = QStringLiteral("pyro-create-%1").arg(counter.fetchAndAddRelaxed(1));
    const QString temp = path + QStringLiteral(".part");
    // A leftover side file is removed first, since SQLite would otherwise open it and add to its
    // old contents.
    QFile::remove(temp);
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(temp);
        if (!database.open()) {
            if (error)
                *error = database.lastError().text();
        } else {
            // One transaction: one write to disk for the whole file.
            // The program's own indexes come with the tables (a file made
            // from another schema text without RunData gets none).
            ok = database.transaction() && runSqlScript(database, schemaSql, error)
                 && (!objectExists(database, QStringLiteral("RunData")) || createMissingIndexes(database, error))
                 && runSqlScript(database, seedSql, error);
            if (ok && !database.commit()) {
                ok = false;
                if (error)
                    *error = database.lastError().text();
            }
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (ok) {
        // QFile::rename does not overwrite an existing file, so the old one is removed first.
        QFile::remove(path);
        ok = QFile::rename(temp, path);
        if (!ok && error)
            *error = QStringLiteral("Cannot write %1").arg(path);
    }
    if (!ok)
        QFile::remove(temp);
    return ok;
}

} // namespace db
