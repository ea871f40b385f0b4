/*
 * Supplies throwaway databases and process-wide test scaffolding. makeDatabase builds a database
 * file from the source tree's schema, plus optional seed rows, and DatabaseFixture opens it on its
 * own connection, which it makes the default until it is destroyed. DatabasePeer drives a second
 * process over one-line requests and replies on its standard streams. LockWaits,
 * WritesOutsideSaves and Unchangeable each change shared state (the default SQLite file system,
 * the Qt message handler and an environment variable, a file attribute) in their constructor and
 * undo it in their destructor, so their lifetimes should nest.
 */
#include "support/Database.h"

#include "shell/db/Connection.h"
#include "shell/db/SqlScript.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

namespace testsupport {

namespace {

// Set only by the WritesOutsideSaves constructor; dropWriteOutsideSave calls it unchecked, so that
// handler must be installed only while one of those objects lives.
QtMessageHandler g_previousHandler = nullptr;

void dropWriteOutsideSave(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only warnings starting with this exact prefix are dropped; every other message goes on to
    // the handler that was installed before.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("A database write outside a db::Save:")))
        return;
    g_previousHandler(type, context, text);
}

// The counting file system: the default one's every step, but a sleep only
// counted.
sqlite3_vfs *g_base = nullptr;
sqlite3_vfs g_counting{};
// The microseconds SQLite asked to sleep, summed over every connection that uses the counting file
// system.
qint64 g_askedUs = 0;

int countedSleep(sqlite3_vfs *, int microseconds)
{
    g_askedUs += microseconds;
    // Reporting the full time as slept without waiting lets SQLite's busy retries run at once
    // while their length still adds up.
    return microseconds;
}

sqlite3_vfs *countingVfs()
{
    // Built once, from whatever file system is the default at the first call; pNext is cleared for
    // registration to fill in, and the new name keeps it apart from the copied one.
    if (!g_base) {
        g_base = sqlite3_vfs_find(nullptr);
        g_counting = *g_base;
        g_counting.pNext = nullptr;
        g_counting.zName = "pyro-counted-waits";
        g_counting.xSleep = &countedSleep;
    }
    return &g_counting;
}

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("cannot read %s", qPrintable(path));
        // An empty result also stands for failure: makeDatabase treats an empty schema as an
        // error.
        return QString();
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace

QString makeDatabase(const QString &dir, Seed seed)
{
    const QString schema = readText(sourceDir() + QStringLiteral("/resources/schema.sql"));
    // With any other seed, rows stays empty and the database gets the schema alone.
    const QString rows = seed == Seed::Rows ? readText(sourceDir() + QStringLiteral("/resources/seed.sql")) : QString();
    const QString path = QDir(dir).filePath(QStringLiteral("datapro.mdb"));
    QString error;
    if (schema.isEmpty() || !db::createDatabaseFile(path, schema, rows, &error)) {
        qWarning("cannot make the test database: %s", qPrintable(error));
        return QString();
    }
    return path;
}

bool copyStarterPictures(const QString &dir)
{
    bool ok = true;
    for (const char *name : {"Blank.jpg", "Blank1.jpg"}) {
        const QString from = binaryDir() + QStringLiteral("/starter/") + QLatin1String(name);
        const QString to = QDir(dir).filePath(QLatin1String(name));
        // QFile::copy does not overwrite an existing file, so any old copy is removed first; `copy
        // && ok` still tries the second picture after the first fails.
        QFile::remove(to);
        ok = QFile::copy(from, to) && ok;
    }
    return ok;
}

DatabaseFixture::DatabaseFixture(Seed seed)
{
    // Gives each fixture a distinct connection name: fixture-1, fixture-2, and so on.
    static int counter = 0;
    m_path = makeDatabase(m_dir.path(), seed);
    if (m_path.isEmpty())
        return;
    auto *c = new Connection(QStringLiteral("fixture-%1").arg(++counter));
    if (!c->Open(m_path)) {
        qWarning("cannot open the test database: %s", qPrintable(c->error()));
        delete c;
        return;
    }
    m_connection = c;
    m_previous = db::defaultConnection();
    db::setDefaultConnection(m_connection);
}

DatabaseFixture::~DatabaseFixture()
{
    if (!m_connection)
        return;
    // The earlier default comes back only if this connection is still the default; the connection
    // is deleted either way.
    if (db::defaultConnection() == m_connection)
        db::setDefaultConnection(m_previous);
    delete m_connection;
}

bool DatabaseFixture::exec(const QString &sql) const
{
    if (!m_connection)
        return false;
    QSqlQuery q(m_connection->database());
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QVariant DatabaseFixture::scalar(const QString &sql) const
{
    if (!m_connection)
        return QVariant();
    QSqlQuery q(m_connection->database());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

QString DatabaseFixture::storedBytes(const QString &table, const QString &where) const
{
    QStringList values;
    // Column names come joined by '|' and split again; table and where are placed into the SQL as
    // they stand.
    const QStringList columns =
        scalar(QStringLiteral("SELECT group_concat(name, '|') FROM pragma_table_info('%1')").arg(table))
            .toString()
            .split(QLatin1Char('|'));
    for (const QString &c : columns)
        values << QStringLiteral("typeof(\"%1\") || ':' || hex(\"%1\")").arg(c);
    // Each row reads as rowid=type:hex for each column, rows joined by spaces: row 3 with integer
    // 5 and text "x" gives "3=integer:35,text:78", since hex() of a number encodes its text form.
    return scalar(QStringLiteral("SELECT group_concat(v, ' ') FROM (SELECT rowid || '=' || %1 AS v FROM \"%2\" "
                                 "WHERE %3 ORDER BY rowid)")
                      .arg(values.join(QStringLiteral(" || ',' || ")), table, where))
        .toString();
}

bool DatabaseFixture::dropTypeChecks(const QString &table) const
{
    const QString loose = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table))
                              .toString()
                              .replace(QStringLiteral(") STRICT"), QStringLiteral(")"));
    const QString strict = table + QStringLiteral("Strict");
    return !loose.isEmpty() && exec(QStringLiteral("PRAGMA legacy_alter_table = ON"))
           && exec(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(table, strict)) && exec(loose)
           && exec(QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"%2\"").arg(table, strict))
           && exec(QStringLiteral("DROP TABLE \"%1\"").arg(strict))
           && exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

DatabasePeer::DatabasePeer(const QString &path)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(PYRO_DBPEER_PATH), {path});
    // Ready only if the process started and its first line is exactly "ready"; stderr passes
    // through to the test's own.
    m_ready = m_process.waitForStarted() && reply() == QLatin1String("ready");
    if (!m_ready)
        qWarning("the database peer did not start on %s", qPrintable(path));
}

DatabasePeer::~DatabasePeer()
{
    m_process.closeWriteChannel();
    // Closes the peer's input, waits up to ten seconds for it to end, then kills it.
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void DatabasePeer::send(const QString &line)
{
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten();
}

QString DatabasePeer::reply()
{
    // A generous bound against a hung peer only; answers come at once or
    // after the peer's own sleep.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(60000))
            return QStringLiteral("error no answer from the peer");
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString DatabasePeer::run(const QString &line)
{
    send(line);
    return reply();
}

LockWaits::LockWaits()
{
    // Registered as the default, so connections opened after this point use the counting sleeps.
    sqlite3_vfs_register(countingVfs(), 1);
    g_askedUs = 0;
}

LockWaits::~LockWaits()
{
    sqlite3_vfs_unregister(&g_counting);
    sqlite3_vfs_register(g_base, 1);
}

qint64 LockWaits::asked() const
{
    // Milliseconds, truncated: 2500 µs reads as 2.
    return g_askedUs / 1000;
}

void LockWaits::clear()
{
    g_askedUs = 0;
}

WritesOutsideSaves::WritesOutsideSaves() : m_mode(qgetenv("PYRO_WRITE_OUTSIDE_SAVE"))
{
    // The variable is unset for the object's lifetime and put back at the end only if it held a
    // non-empty value.
    qunsetenv("PYRO_WRITE_OUTSIDE_SAVE");
    g_previousHandler = qInstallMessageHandler(dropWriteOutsideSave);
}

WritesOutsideSaves::~WritesOutsideSaves()
{
    qInstallMessageHandler(g_previousHandler);
    if (!m_mode.isEmpty())
        qputenv("PYRO_WRITE_OUTSIDE_SAVE", m_mode);
}

namespace {

// Runs `chattr <flag> <path>`; whether it ended with success.
bool chattr(const QString &flag, const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("chattr"), {flag, path});
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

Unchangeable::Unchangeable(const QString &path) : m_path(path)
{
    m_set = chattr(QStringLiteral("+i"), path);
    // The attribute set, the system refuses every write of the file.
    if (m_set) {
        QFile f(path);
        // m_refused records whether opening the file for writing fails once the attribute is set.
        m_refused = !f.open(QIODevice::ReadWrite);
    }
}

Unchangeable::~Unchangeable()
{
    // The attribute is cleared only if the constructor managed to set it.
    if (!m_set)
        return;
    if (!chattr(QStringLiteral("-i"), m_path))
        qWarning("chattr -i %s failed: the file stays unchangeable", qPrintable(m_path));
}

} // namespace testsupport
