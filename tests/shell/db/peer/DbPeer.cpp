// A second process on a database file, for the tests: it opens the file
// given as its argument, prints "ready", then runs one line of standard
// input at a time and answers each on one line of standard output:
//   an SQL statement  -> "ok", "ok <first column of the first row>" or
//                        "error <text>"
//   sleep <ms>        -> "ok" once the time has passed
// Whatever locks its statements leave it holding it keeps until a later
// line ends them or the process ends. It never waits for a lock.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin), out(stdout);
    if (argc < 2) {
        out << "error no database given\n";
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!db.open()) {
        out << "error " << db.lastError().text() << '\n';
        return 1;
    }
    out << "ready\n";
    out.flush();
    QString line;
    while (in.readLineInto(&line)) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("sleep "))) {
            QThread::msleep(line.mid(6).toULong());
            out << "ok\n";
        } else {
            QSqlQuery q(db);
            if (!q.exec(line)) {
                const QSqlError e = q.lastError();
                out << "error " << (e.databaseText().isEmpty() ? e.text() : e.databaseText()) << '\n';
            } else if (q.isSelect() && q.next()) {
                out << "ok " << q.value(0).toString() << '\n';
            } else {
                out << "ok\n";
            }
        }
        out.flush();
    }
    return 0;
}
