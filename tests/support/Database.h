#pragma once
// Test databases made from resources/schema.sql and resources/seed.sql
// (DatabaseFixture: rows arranged with its own SQL, exec, which is no write
// of the program; a table's stored bytes, storedBytes, for saves that must
// leave them as they were), the recordset's own writes outside a save
// (WritesOutsideSaves), the lock waits counted (LockWaits), a second process
// that holds the file (DatabasePeer) with the box recorders that let it act
// at a box, and a file made unchangeable under the program (Unchangeable).

#include "shell/core/MessageBox.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <utility>

class Connection;

namespace testsupport {

enum class Seed { Rows, Empty };

// Writes <dir>/datapro.mdb with the schema and (Seed::Rows) the starter
// rows; returns its path, or an empty text (with a warning) on failure.
QString makeDatabase(const QString &dir, Seed seed = Seed::Rows);

// Copies the starter pictures (Blank.jpg, Blank1.jpg) from the build's
// starter folder into `dir`; false when one is missing.
bool copyStarterPictures(const QString &dir);

// A database in a temporary folder, opened as the default connection for the
// fixture's life (the previous connection is put back afterwards). Release
// every recordset before the fixture ends.
class DatabaseFixture {
public:
    explicit DatabaseFixture(Seed seed = Seed::Rows);
    ~DatabaseFixture();
    DatabaseFixture(const DatabaseFixture &) = delete;
    DatabaseFixture &operator=(const DatabaseFixture &) = delete;

    bool ok() const { return m_connection != nullptr; }
    QString dir() const { return m_dir.path(); }
    QString path() const { return m_path; }
    Connection *connection() const { return m_connection; }

    // Direct SQL for arranging and checking a test's rows.
    bool exec(const QString &sql) const;
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString &sql) const;
    // Every stored value of the table's rows (`where` limits them), each
    // as its kind and its bytes in hex, rows in rowid order: two readings
    // are equal only when no byte of those rows changed.
    QString storedBytes(const QString &table, const QString &where = QStringLiteral("1")) const;
    // Makes `table` again without the type checks of a STRICT table, its
    // rows and keys kept (the views keep their names), so that it may hold
    // what another program's file may: a text in a number column, an
    // infinite real in an integer one.
    bool dropTypeChecks(const QString &table) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    Connection *m_connection = nullptr;
    Connection *m_previous = nullptr;
};

// For the tests of the recordset itself, which write through it with no
// save live: while one of these lives such a write goes on as in the
// program, and its log line is left out of the test's output.
class WritesOutsideSaves {
public:
    WritesOutsideSaves();
    ~WritesOutsideSaves();
    WritesOutsideSaves(const WritesOutsideSaves &) = delete;
    WritesOutsideSaves &operator=(const WritesOutsideSaves &) = delete;

private:
    QByteArray m_mode;
};

// The waits for another program's lock on the connections opened while one
// of these lives: SQLite's busy waits ask the file system to sleep, and this
// file system (the default one meanwhile) adds up what they ask instead of
// sleeping. A wait to the busy time-out then takes no time, and how often
// the program waited is a sum: one wait asks for exactly its time-out. Open
// the connections after it and close them before it ends.
class LockWaits {
public:
    LockWaits();
    ~LockWaits();
    LockWaits(const LockWaits &) = delete;
    LockWaits &operator=(const LockWaits &) = delete;

    // The sleep asked for since it began (or since the last clear), in ms.
    qint64 asked() const;
    void clear();
};

// A second process on a database file (tests/shell/db/peer), for tests of
// what the program does while another program holds the file: it runs the
// SQL it is sent, one statement a line, and keeps the locks that leaves it
// with, so "BEGIN" then a SELECT holds a read lock and "BEGIN IMMEDIATE" a
// write lock until "COMMIT". It never waits for a lock itself. Its locks end
// with it.
class DatabasePeer {
public:
    explicit DatabasePeer(const QString &path);
    ~DatabasePeer();
    DatabasePeer(const DatabasePeer &) = delete;
    DatabasePeer &operator=(const DatabasePeer &) = delete;

    // True once the peer has opened the file.
    bool ok() const { return m_ready; }
    // Runs one line and returns its answer: "ok", "ok <first value>" or
    // "error <text>". "sleep <ms>" waits in the peer.
    QString run(const QString &line);
    // Sends a line without waiting; reply() reads the answers in order.
    void send(const QString &line);
    QString reply();

private:
    QProcess m_process;
    bool m_ready = false;
};

// The file at `path` made unchangeable (`chattr +i`) for the object's life,
// as an administrator may make it while the program has it open: no
// process, root included, may write it then. ok() is false where the test
// may not do so (a file system without the attribute, or no right to set
// it); the caller skips then.
class Unchangeable {
public:
    explicit Unchangeable(const QString &path);
    ~Unchangeable();
    Unchangeable(const Unchangeable &) = delete;
    Unchangeable &operator=(const Unchangeable &) = delete;

    bool ok() const { return m_refused; }

private:
    QString m_path;
    bool m_set = false;     // the attribute was set
    bool m_refused = false; // and the system refuses a write
};

// Records and answers boxes as msg::Recorder does, and runs `onFirst` once
// the first box has been answered: the operator dismisses a message after
// the other program (a DatabasePeer) has let the file go.
struct LetGoRecorder : msg::Recorder {
    std::function<void()> onFirst;
    msg::Answer show(QObject *parent, const msg::Box &box) override
    {
        const msg::Answer answer = msg::Recorder::show(parent, box);
        if (onFirst)
            std::exchange(onFirst, {})();
        return answer;
    }
};

// Records and answers boxes as msg::Recorder does; at the first question
// (a Yes/No box) `peer` takes the file with BEGIN EXCLUSIVE: another
// program locks it while the operator is asked.
struct LockAtQuestion : msg::Recorder {
    DatabasePeer *peer = nullptr;
    msg::Answer show(QObject *parent, const msg::Box &box) override
    {
        if (peer && box.buttons == msg::Buttons::YesNo)
            std::exchange(peer, nullptr)->run(QStringLiteral("BEGIN EXCLUSIVE"));
        return msg::Recorder::show(parent, box);
    }
};

// Records and answers boxes as msg::Recorder does; at each box `peer` tries
// a write of its own (BEGIN IMMEDIATE, then ROLLBACK) and `writes` keeps
// its answer: "ok" when another program can write the file while the
// operator reads the box.
struct WriteAtBox : msg::Recorder {
    DatabasePeer *peer = nullptr;
    QStringList writes;
    msg::Answer show(QObject *parent, const msg::Box &box) override
    {
        if (peer) {
            writes << peer->run(QStringLiteral("BEGIN IMMEDIATE"));
            peer->run(QStringLiteral("ROLLBACK"));
        }
        return msg::Recorder::show(parent, box);
    }
};

} // namespace testsupport
