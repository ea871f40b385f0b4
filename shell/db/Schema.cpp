#include "shell/db/Schema.h"

#include "shell/db/Connection.h"
#include "shell/db/DbOperation.h"
#include "shell/db/Recordset.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

struct IndexDef {
    QString name;
    QString sql;
};

const QList<IndexDef> &indexDefs()
{
    static const QList<IndexDef> defs{
        {QStringLiteral("RunData_Header"),
         QStringLiteral("CREATE INDEX \"RunData_Header\" ON \"RunData\" (\"RunID\", \"Date\", \"LoggerSN\", "
                        "\"Comment\", \"Location\", \"User Name\", \"ProductID\", \"RecipeID\", "
                        "\"Sample Period\", \"TotalCounter\", \"ValidChannel\", \"TCLocation\", "
                        "\"ChannelNum\")")},
        // The run lists' keys alone, a fraction of the header index's size.
        // Partial (runKeysCondition), so that every other read of RunData keeps
        // the header index, which holds the columns it needs.
        {QStringLiteral("RunData_Keys"),
         QStringLiteral("CREATE INDEX \"RunData_Keys\" ON \"RunData\" (\"RunID\", \"Date\", \"ProductID\") WHERE ")
             + runKeysCondition()},
        // The same test as Recordset::IsNull and db::eachNull make, so the
        // database answers them from this index.
        {QStringLiteral("RunData_NoSamples"),
         QStringLiteral("CREATE INDEX \"RunData_NoSamples\" ON \"RunData\" (\"RunID\") "
                        "WHERE typeof(\"Run Data\") = 'null'")},
    };
    return defs;
}

QSet<QString> objectNames(QSqlDatabase database, const char *type)
{
    QSet<QString> names;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"));
    q.addBindValue(QString::fromLatin1(type));
    if (q.exec())
        while (q.next())
            names.insert(q.value(0).toString().toLower());
    return names;
}

} // namespace

bool hasOwnQuery(const QString &name, Connection *connection)
{
    Connection *c = connection ? connection : defaultConnection();
    if (!c || c->State() == 0)
        return false;
    QSqlQuery q(c->database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'view' AND name = ? COLLATE NOCASE"));
    q.addBindValue(name);
    return q.exec() && q.next();
}

const QStringList &indexNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const IndexDef &d : indexDefs())
            out << d.name;
        return out;
    }();
    return names;
}

bool createMissingIndexes(QSqlDatabase database, QString *error)
{
    const QSet<QString> present = objectNames(database, "index");
    for (const IndexDef &d : indexDefs()) {
        if (present.contains(d.name.toLower()))
            continue;
        QSqlQuery q(database);
        if (!q.exec(d.sql)) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

bool addMissingIndexes(Connection *connection, QString *error)
{
    if (!connection || connection->State() == 0) {
        if (error)
            *error = QStringLiteral("The database connection is not open.");
        return false;
    }
    try {
        Transaction tx(connection);
        if (!tx.IsActive())
            throw tx.beginFailure();
        if (!createMissingIndexes(connection->database(), error))
            return false; // the scope rolls back
        tx.Commit();
    } catch (const DbError &e) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

MissingObjects findMissingObjects(Connection *connection)
{
    QSet<QString> tables, views;
    if (connection && connection->State() != 0) {
        QSqlQuery q(connection->database());
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view')")))
            while (q.next())
                (q.value(0).toString() == QLatin1String("table") ? tables : views)
                    .insert(q.value(1).toString().toLower());
    }
    MissingObjects missing;
    if (connection && connection->State() != 0) {
        const QSet<QString> indexes = objectNames(connection->database(), "index");
        for (const QString &name : indexNames())
            if (!indexes.contains(name.toLower()))
                missing.indexes << name;
    }
    for (const QString &name : tableNames())
        if (!tables.contains(name.toLower()))
            missing.tables << name;
    for (const QString &name : queryNames())
        if (!views.contains(name.toLower()))
            missing.queries << name;
    return missing;
}

QString missingObjectsText(const MissingObjects &missing)
{
    QStringList lines;
    if (!missing.tables.isEmpty())
        lines << QStringLiteral("Missing tables: %1.").arg(missing.tables.join(QStringLiteral(", ")));
    if (!missing.queries.isEmpty())
        lines << QStringLiteral("Missing saved queries: %1.").arg(missing.queries.join(QStringLiteral(", ")));
    return lines.join(u'\n');
}

} // namespace db
