#pragma once
// The saved queries of the program's own: each connection makes them when it
// opens and keeps them in the connection only (the file is not changed):
//   Run_Products_Query RunID, Date and ProductName of Data_Runs_Query's
//                      rows, with its product join only: the run lists'
//                      keys. A reader falls back on Data_Runs_Query where a
//                      connection lacks it.
// Below the connection and the recordset, which both need them, so neither
// reaches the schema checks above them.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// Their names.
const QStringList &ownQueryNames();

// Makes them on `database` (false with the reason in *error when the
// database refuses).
bool createOwnQueries(QSqlDatabase database, QString *error = nullptr);

// The condition, true of every row, that Run_Products_Query names and no
// other query does: the partial index RunData_Keys has it, so that only that
// query reads the index.
const QString &runKeysCondition();

} // namespace db
