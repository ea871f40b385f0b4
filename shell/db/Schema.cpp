#include "shell/db/Schema.h"

#include "shell/db/Connection.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace db {

namespace {

// One of the program's own indexes: the name looked for in sqlite_master, and the full statement
// that creates it.
struct IndexDef {
    QString name;
    QString sql;
};

// Built on first use and kept for the program's life, so indexNames and the create loop share one
// list in one order.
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

// Every column of the program's tables and saved queries, by object.
const QHash<QString, QStringList> &columnsByObject()
{
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("RunData"),
         {"RunID", "Date", "LoggerSN", "Comment", "Run Data", "Location", "User Name", "ProductID", "RecipeID",
          "Sample Period", "TotalCounter", "ValidChannel", "TCLocation", "ChannelNum"}},
        {QStringLiteral("Annotations"), {"RunID", "Type", "Text", "Start_XPos", "Start_YPos", "End_XPos", "End_YPos"}},
        {QStringLiteral("Products"),
         {"ProductID", "ProductName", "Sample Period", "LoggerTypeID", "X Size", "Y Size", "ShowPic", "Picture"}},
        {QStringLiteral("ProductLoggerSettings"),
         {"ProductID", "Name", "Enabled", "ColourR", "ColourG", "ColourB", "Show", "ChannelLabel", "XPos", "YPos"}},
        {QStringLiteral("Recipe"),
         {"RecipeID",
          "Recipe Name",
          "OvenID",
          "PasteID",
          "Beltspeed",
          "AIR Or N2",
          "TopAndBottomSame",
          "DeltaTMax",
          "MaxPosSlope",
          "MaxNegSlope",
          "Soak Entry Temp",
          "Soak Exit Temp",
          "Soak Min Time",
          "Soak Max Time",
          "Dwell Time Min",
          "Dwell Time Max",
          "Topside Peak Max",
          "Topside Peak Min",
          "Topside At Wave Max",
          "Topside At Wave Min",
          "Parallelism Max",
          "Parallelism Min",
          "Beltspeed Min",
          "Beltspeed Max",
          "Beltspeed Datum",
          "Preheat Data",
          "Wave Checker Type"}},
        {QStringLiteral("RecipeSettings"), {"RecipeID", "Zone", "Top Heater", "Bottom Heater"}},
        {QStringLiteral("OvenManufacturers"), {"ManufacturerID", "ManufacturerName"}},
        {QStringLiteral("OvenModels"),
         {"OvenID", "ManufacturerID", "Model", "Number Zones", "Units", "Type", "Length Units", "Setpoint Units"}},
        {QStringLiteral("OvenZones"), {"OvenID", "Number", "Length"}},
        {QStringLiteral("SolderSuppliers"), {"SolderSupplierID", "SupplierName"}},
        {QStringLiteral("SolderPastes"),
         {"PasteID",          "SolderSupplierID", "PasteName",        "PasteTypeID",      "Liquidous Temp",
          "Soak StartT",      "Soak EndT",        "Min Reflow Rate",  "Max Reflow Rate",  "Target Reflow Rate",
          "Min Soak Rate",    "Max Soak  Rate",   "Target Soak Rate", "Min Ramp Rate",    "Max Ramp Rate",
          "Target Ramp Rate", "Min Soak Time",    "Max Soak Time",    "Target Soak Time", "Min TAL",
          "Max TAL",          "Target TAL",       "Min Peak Temp",    "Max Peak Temp",    "Target Peak Temp",
          "Min Cool Rate",    "Max Cool Rate",    "Target Cool Rate"}},
        {QStringLiteral("SystemSettings"), {"Company Name", "Last RecipeID", "Last ProductID"}},
        {QStringLiteral("LoggerTypes"), {"Name"}},
        {QStringLiteral("Data_Runs_Query"),
         {"RunID", "Date", "ProductName", "Recipe Name", "RecipeID", "ManufacturerName", "Model", "SupplierName",
          "PasteName", "Comment", "Location", "User Name", "LoggerSN"}},
        {QStringLiteral("Available_Ovens_Query"), {"OvenID", "ManufacturerID", "Model", "Number Zones"}},
        {QStringLiteral("Solder_Pastes_Query"), {"PasteID", "SolderSupplierID", "SupplierName", "PasteName"}},
    };
    return columns;
}

// The columns of `object` in the file, lower-cased; nothing when they
// cannot be read.
std::optional<QSet<QString>> columnsInFile(QSqlDatabase database, const QString &object)
{
    QSqlQuery q(database);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(object);
    if (!q.exec())
        return std::nullopt;
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString().toLower());
    // An error met while stepping ends the loop just as the last row does; this check keeps a
    // partial read from passing for the whole column list.
    if (q.lastError().isValid())
        return std::nullopt;
    return names;
}

// The lower-cased names of every sqlite_master entry of `type`; a failed query gives an empty set,
// so every index then counts as absent.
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

const QStringList &objectColumns(const QString &name)
{
    // Unknown names get this shared empty list, so the returned reference stays valid either way.
    static const QStringList none;
    const auto it = columnsByObject().constFind(name);
    return it == columnsByObject().cend() ? none : *it;
}

bool hasOwnQuery(const QString &name, Connection *connection)
{
    Connection *c = connection ? connection : defaultConnection();
    // No connection, or one whose State() is 0, has no saved query.
    if (!c || c->State() == 0)
        return false;
    QSqlQuery q(c->database());
    q.setForwardOnly(true);
    // Only the temp schema is searched, so the connection's own views are found and not the file's
    // objects; NOCASE matches the way SQLite compares names.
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

// An index already present by name is left as it is, whatever its definition; the rest are created
// in indexDefs order, and the first failure stops the loop with the later ones not tried.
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
            *error = connectionClosedText();
        return false;
    }
    try {
        Transaction tx(connection);
        // A transaction that could not begin becomes a DbError, so its text reaches *error through
        // the catch below.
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
    // When the connection is closed or this query fails, both sets stay empty, so every table and
    // saved query is reported missing.
    if (connection && connection->State() != 0) {
        QSqlQuery q(connection->database());
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view')")))
            while (q.next())
                (q.value(0).toString() == QLatin1String("table") ? tables : views)
                    .insert(q.value(1).toString().toLower());
    }
    MissingObjects missing;
    // Indexes are checked only on an open connection; a closed one reports no index missing while
    // all its tables and queries are.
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
    if (connection && connection->State() != 0)
        for (const QStringList *names : {&tableNames(), &queryNames()})
            for (const QString &name : *names) {
                // An absent object is reported once, as a table or query, and not again under each
                // of its columns.
                if (missing.tables.contains(name) || missing.queries.contains(name))
                    continue;
                // Columns are compared lower-cased; when the list cannot be read (nullopt) each
                // expected column is reported. Example: a RunData without TCLocation adds
                // {RunData, TCLocation}, after any earlier RunData columns that are missing.
                const std::optional<QSet<QString>> present = columnsInFile(connection->database(), name);
                for (const QString &column : objectColumns(name))
                    if (!present || !present->contains(column.toLower()))
                        missing.columns.append({name, column});
            }
    return missing;
}

QString missingObjectsText(const MissingObjects &missing)
{
    QStringList lines;
    if (!missing.tables.isEmpty())
        lines << QStringLiteral("缺少数据表 %1。").arg(missing.tables.join(u'、'));
    if (!missing.queries.isEmpty())
        lines << QStringLiteral("缺少查询 %1。").arg(missing.queries.join(u'、'));
    for (const MissingColumn &c : missing.columns)
        lines << (tableNames().contains(c.object) ? QStringLiteral("数据表 %1 缺少列 \"%2\"。")
                                                  : QStringLiteral("查询 %1 缺少列 \"%2\"。"))
                     .arg(c.object, c.column);
    return lines.join(u'\n');
}

} // namespace db
