#include "shell/db/OwnQueries.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

const QString &runKeysCondition()
{
    static const QString condition = QStringLiteral("\"RunID\" IS NOT NULL OR \"RunID\" IS NULL");
    return condition;
}

const QStringList &ownQueryNames()
{
    static const QStringList names{QStringLiteral("Run_Products_Query")};
    return names;
}

bool createOwnQueries(QSqlDatabase database, QString *error)
{
    // Data_Runs_Query's rows with their product name only, joined the same
    // way: the run lists' keys without the recipe, oven and paste joins
    // the other columns need, read from RunData_Keys (its condition named,
    // true of every row). A temporary view: the file is not changed.
    QSqlQuery q(database);
    if (q.exec(
            QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS \"Run_Products_Query\" AS "
                           "SELECT r.\"RunID\" AS \"RunID\", r.\"Date\" AS \"Date\", "
                           "COALESCE(p.\"ProductName\", '') AS \"ProductName\" "
                           "FROM main.\"RunData\" r LEFT JOIN main.\"Products\" p ON p.\"ProductID\" = r.\"ProductID\" "
                           "WHERE ")
            + runKeysCondition() + QStringLiteral(" ORDER BY r.\"RunID\"")))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace db
