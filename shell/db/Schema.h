#pragma once
// Whether a database file is the program's: the thirteen tables and three
// saved queries must all be there, under their names, each with every
// column the program reads. The program never creates them; a file without
// them is refused at start-up.
//
// Beside them the program keeps indexes of its own, for speed only: they
// change no table, column or saved query. A file without them is not
// refused; they are added at start-up.
//   RunData_Header     every RunData column but "Run Data", in RunID
//                      order: Data_Runs_Query (the run lists' texts) and the
//                      header reads take their columns from it, never
//                      walking the long value stored before most of them in
//                      the row;
//   RunData_Keys       RunID, Date and ProductID: the run lists' keys, read
//                      by Run_Products_Query only;
//   RunData_NoSamples  the runs without samples, found without reading any.
//
// Each connection also has the saved queries of the program's own
// (shell/db/OwnQueries.h).

#include "shell/db/OwnQueries.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Connection;

namespace db {

// A column the program reads that a table or saved query of the file lacks.
struct MissingColumn {
    QString object; // the table or saved query
    QString column;
    bool operator==(const MissingColumn &) const = default;
};

struct MissingObjects {
    QStringList tables;  // in the order of db::tableNames()
    QStringList queries; // in the order of db::queryNames()
    // Of the tables and saved queries there, in their order and the order of
    // db::objectColumns().
    QList<MissingColumn> columns;
    QStringList indexes; // in the order of db::indexNames(); added, not refused
    // No table, saved query or column is missing (the file is the program's).
    bool isEmpty() const { return tables.isEmpty() && queries.isEmpty() && columns.isEmpty(); }
};

// The columns of table or saved query `name` (one of db::tableNames() or
// db::queryNames()), as the program names them; empty for any other name.
const QStringList &objectColumns(const QString &name);

// The program's own indexes, as named in the file.
const QStringList &indexNames();

// Whether the connection (the default one when none is given) has the
// program's own saved query `name`.
bool hasOwnQuery(const QString &name, Connection *connection = nullptr);

// The tables, saved queries and columns the open connection's file lacks
// (names compared as the database compares them, without regard to letter
// case). A file that cannot be read lacks all of them; a saved query whose
// columns cannot be read lacks all its columns. Reads only.
MissingObjects findMissingObjects(Connection *connection);

// "缺少数据表 A、B。" and "缺少查询 C。" on one line each
// (only the lines that name something), then a line for each missing
// column: "数据表 RunData 缺少列 \"TCLocation\"。" (a saved query:
// "查询 Data_Runs_Query 缺少列 \"Comment\"。").
QString missingObjectsText(const MissingObjects &missing);

// Creates the program's indexes that `database` lacks, on the caller's
// transaction (false at the first failure, with its reason in *error).
bool createMissingIndexes(QSqlDatabase database, QString *error = nullptr);
// The same at start-up, in one transaction of its own: all of them are
// added, or none (false, with the reason in *error).
bool addMissingIndexes(Connection *connection, QString *error = nullptr);

} // namespace db
