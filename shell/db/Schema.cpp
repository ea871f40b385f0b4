#include "shell/db/Schema.h"

#include "shell/db/Connection.h"
#include "shell/db/Recordset.h"

#include <QSet>
#include <QSqlQuery>

namespace db {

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
