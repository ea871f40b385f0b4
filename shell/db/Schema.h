#pragma once
// Whether a database file is the program's: the thirteen tables and three
// saved queries must all be there, under their names. The program never
// creates them; a file without them is refused at start-up.

#include <QString>
#include <QStringList>

class Connection;

namespace db {

struct MissingObjects {
    QStringList tables;  // in the order of db::tableNames()
    QStringList queries; // in the order of db::queryNames()
    bool isEmpty() const { return tables.isEmpty() && queries.isEmpty(); }
};

// The tables and saved queries the open connection's file lacks (names
// compared as the database compares them, without regard to letter case).
// A file that cannot be read lacks all of them.
MissingObjects findMissingObjects(Connection *connection);

// "Missing tables: A, B." and "Missing saved queries: C." on one line each
// (only the lines that name something).
QString missingObjectsText(const MissingObjects &missing);

} // namespace db
