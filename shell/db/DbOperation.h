#pragma once
// How a page runs its database steps: in blocks (the opening, then the
// work), each of which ends at its first database error with a message box
// that says what was not done and why, then the error's text, after which
// the operation goes on with its next block. The empty test ends the whole operation. Saves that remove rows
// and add them again run their block in one transaction.
//
//   db::Recordset &rs = m_pRecordset;
//   db::block(this, [&] { rs.Open("SELECT * FROM Products"); });
//   if (db::block(this, [&] {
//           db::stopIfEmpty(rs, this);
//           for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
//               if (rs.Matches("ProductName", name)) { ...; break; }
//       }) == db::Outcome::Stopped)
//       return;

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Connection;
class QObject;

namespace msg {
class HeldBoxes;
}

namespace db {

class Recordset;

// The empty-table message.
QString emptyTableText(); // "表内数据为空"

class DbError;

// Why the database refused a step, from its SQLite result code: another
// program holds the file (SQLITE_BUSY, SQLITE_LOCKED), the disk or the file
// is full (SQLITE_FULL), the file cannot be written (SQLITE_READONLY,
// SQLITE_CANTOPEN, SQLITE_PERM), the open file was deleted or another put in
// its place (SQLITE_READONLY_DBMOVED), the file is damaged or is no database
// (SQLITE_CORRUPT, SQLITE_NOTADB), an input or output error on a file that
// the system says cannot be written now (SQLITE_IOERR, when the default
// connection's file takes no write: made unchangeable, or its disk read-only,
// while it was open); anything else, the program's own failures included.
enum class Cause { Locked, Full, ReadOnly, Replaced, Damaged, Unwritable, Other };
Cause causeOf(int sqliteCode);

// Why the database file cannot be used at all, found before the database is
// asked (the last when it refused the opening's trial write): nothing at the
// path, a folder there, a file the program may not read, and a file that
// takes no write: no write permission, on a disk or mount that may only be
// read, marked unchangeable, or a file the database may only read (its
// format).
enum class FileFault {
    Missing,
    Folder,
    NoReadPermission,
    NoWritePermission,
    ReadOnlyDisk,
    Unchangeable,
    ReadOnlyFormat
};
// Its sentence, naming the file by `path`: "找不到数据库文件 <path>。",
// "<path> 是文件夹,不是数据库文件。", "没有读取 <path> 的权限。", and for a file
// that takes no write its cause, then "本程序需要读写数据库文件。":
// "没有写入 <path> 的权限,", "<path> 所在的磁盘只能读取,",
// "<path> 被设为不可更改,", "<path> 的文件格式只允许读取,".
QString fileFaultText(FileFault fault, const QString &path);

// The opening of the message of a write the database refused, by its
// cause: "数据库写入出错(可能被其他程序占用),", "数据库写入出错(磁盘已满),",
// "数据库写入出错(文件只读或已被替换)," (also for a file replaced),
// "数据库写入出错(文件已损坏),", "数据库写入出错(文件无法写入),",
// "数据库写入出错,". The import and the saves
// begin their refusals with it.
QString writeRefusedText(Cause cause);
// The one message of a save the database refused (a read or a write of
// it): that opening, that nothing was saved, then the database's own text.
// A file replaced adds a line between them: the program must be started
// again to use the file now at the path.
QString refusedSaveText(Cause cause, const QString &databaseText);
QString refusedSaveText(const DbError &error);
// The same with the save's own words of what was not saved in the place of
// "没有保存。" (the import says that the run was not stored and stays in the
// logger; a delete says "没有删除。", notDeletedText()).
QString refusedSaveText(Cause cause, const QString &databaseText, const QString &notSaved);

// What a refused delete did not do: "没有删除。".
QString notDeletedText();

// The opening of the message of a read the database refused, by its cause:
// "数据库读取出错(可能被其他程序占用),", "数据库读取出错(磁盘已满),",
// "数据库读取出错(文件无法打开或已被替换),", "数据库读取出错(文件已损坏),",
// "数据库读取出错(文件无法写入),", "数据库读取出错,".
QString readRefusedText(Cause cause);
// What a refused read did not do unless its step names it: "数据无法读取。".
QString notReadText();
// The one message of a read the database refused: that opening, what was
// not done (notReadText() when `notDone` is empty), then the database's own
// text on a line of its own.
QString refusedReadText(Cause cause, const QString &databaseText, const QString &notDone = QString());
QString refusedReadText(const DbError &error, const QString &notDone = QString());

enum class Outcome {
    Done,    // every step of the block ran
    Failed,  // a database error ended the block (shown unless silent)
    Stopped, // the empty test ended the operation: the caller returns
};

enum class Report { Shown, Silent };

// Thrown by stopIfEmpty; block() turns it into Outcome::Stopped.
struct EmptyStop {};

// The empty test, right after Open: when the table or query holds no row
// (Recordset::IsSourceEmpty), shows emptyTableText() and ends the operation
// (use it inside a block).
void stopIfEmpty(Recordset &rs, QObject *parent = nullptr);

// Runs one block of database steps. A database error ends the block and
// is shown in a message box (not when `report` is Silent, as for the
// product-picture reads).
Outcome block(QObject *parent, const std::function<void()> &steps, Report report = Report::Shown);

// A block whose writes are kept only all together, run as a db::Save (or
// as a part of the live one): committed when it ends without error, rolled
// back on an error or on the empty test. A refusal is told once, as the
// save's (refusedSaveText by its cause). When the write lock cannot be had
// (another process keeps the file locked past the busy time-out) no step
// runs.
Outcome atomicBlock(QObject *parent, const std::function<void()> &steps, Connection *connection = nullptr);
// The same for a delete: its refusal says that nothing was deleted
// (notDeletedText() in the place of "没有保存。").
Outcome deleteBlock(QObject *parent, const std::function<void()> &steps, Connection *connection = nullptr);

// A save made of several operations (key lookups, then the write) holds
// their database errors while one of these is alive: an error still ends
// its block (and a transaction that cannot begin still runs no step), but
// it is not shown; the first one's text is kept, so that the save stops and
// tells the refusal once, in its own words. Empty-table messages are shown
// as usual. The innermost of nested holds takes the errors.
class HeldErrors {
public:
    HeldErrors();
    ~HeldErrors();
    HeldErrors(const HeldErrors &) = delete;
    HeldErrors &operator=(const HeldErrors &) = delete;

    bool any() const { return m_any; }
    // When an error was held: shows refusedSaveText of the first one to
    // `parent` (with `notSaved` in the place of "没有保存。" when given) and
    // returns true (the save stops); false otherwise.
    bool tellRefusal(QObject *parent, const QString &notSaved = QString()) const;

private:
    friend void tell(QObject *parent, const DbError &error);
    friend class Save;
    friend class ReadStep;
    HeldErrors *m_outer = nullptr;
    bool m_any = false;
    QString m_first;
    int m_code = 0;
};

// A database error: kept by the live HeldErrors, else shown at once as a
// refused read (refusedReadText): outside a save nothing is written.
void tell(QObject *parent, const DbError &error);

// The reads of one step the operator took on a page (the page opened, a
// list filled or scrolled, a choice made, a run opened, the reads before a
// delete): their database errors are held, and when the step ends the first
// one is told once, as refusedReadText with the step's words of what was
// not done (notReadText() unless given: a delete's first read says
// notDeletedText()), unless `told` says that the page's last failed read was
// told and no step has read without error since; `told` (the page's own
// flag) is kept up to date. A step without a flag tells its refusal every
// time. Once another program's lock has refused a read of the step, its
// later reads do not wait for the file again. A step begun within a live one
// is part of it: its words are the outer step's, its flag (unless it is the
// outer step's own) is set to whether the outer step has failed so far, and a flag that says its page told the
// last refusal keeps the outer step from telling it again. Every dialog's
// opening (BaseDialog::OnInitDialog) runs as one step, and every read of the
// file runs in one or in a save (db::requireRead, shell/db/SavePath.h).
class ReadStep {
public:
    ReadStep(QObject *parent, bool &told, const QString &notDone = QString());
    explicit ReadStep(QObject *parent, const QString &notDone = QString());
    ~ReadStep();
    ReadStep(const ReadStep &) = delete;
    ReadStep &operator=(const ReadStep &) = delete;

    // A read of the step (of the live step this one is part of) was refused.
    bool failed() const;
    // Reads the file's schema as the step's first read: false (the refusal
    // held by the step) when the database refuses to be read, so that a
    // page changes nothing for a step that could not read.
    bool readable() const;

private:
    friend void tell(QObject *parent, const DbError &error);
    void stopWaiting();
    QObject *m_parent = nullptr;
    bool m_ownFlag = false;
    bool *m_told = nullptr;
    QString m_notDone;
    ReadStep *m_outer = nullptr;
    bool m_flagTold = false;            // outermost only: a step within it had told its refusal
    std::optional<HeldErrors> m_errors; // outermost only
    int m_busyTimeout = -1;             // the connection's, while the step does not wait
};

// A transaction scope on a connection (the default connection when none is given).
// Scopes nest: an inner scope commits into the outer one. Whatever is not
// committed when the scope ends is rolled back. The outermost scope holds
// the write lock from its start (it waits for another writer up to the busy
// time-out), and however it ends the connection is back in autocommit.
class Transaction;

// True when `tx` began; otherwise shows why (to `parent`) and returns
// false, and the caller writes nothing: its steps would not be undone.
bool began(const Transaction &tx, QObject *parent = nullptr);

class Transaction {
public:
    explicit Transaction(Connection *connection = nullptr);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Keeps the writes; throws DbError when they cannot be kept (they are
    // rolled back then) or when the scope could not begin.
    void Commit();
    // Undoes the writes made since the scope began; harmless when done.
    void Rollback();
    bool IsActive() const { return m_active; }
    // That failure as the error the database gave.
    DbError beginFailure() const;

private:
    Connection *m_connection = nullptr;
    bool m_outermost = false;
    QString m_savepoint; // inner scopes only
    QString m_beginError;
    int m_beginCode = 0;
    bool m_active = false;
};

// The one path of a save the database may refuse: its key lookups and its
// writes, of one row or of many, run as one transaction.
//   - Its start takes the write lock (BEGIN IMMEDIATE): while another
//     program holds the file it waits for it once, up to the busy time-out,
//     with the wait cursor shown. When the lock cannot be had, ok() is false
//     and the caller runs none of its steps. Holding the lock, no step
//     after waits for another program.
//   - The database errors of its steps are held while it lives (as by
//     HeldErrors): an error still ends its block, and is not shown then.
//   - finish() keeps the writes when no error was held (the commit waits
//     once more, for a reader, up to the busy time-out). Otherwise, and when
//     the commit fails, it undoes every write, shows one box,
//     refusedSaveText of the first error (the sentence of its cause, then
//     the database's text), and returns false: the dialog stays open with
//     what was typed, and a later save writes it all.
//   - A save that ends without finish() (a rule refused what was typed) is
//     undone; a held error is told then, else nothing is.
//   - The boxes its steps show (a rule's refusal, the empty test) are held
//     while it lives and shown, in their order, once it has ended and let
//     the lock go, before its own refusal: no other program waits on the
//     file while the operator reads one. A question (a box with a choice)
//     cannot wait for its answer: it is asked before the save begins. One
//     asked inside a live save is a fault of the program, which stops the
//     program as a write outside a save does (PYRO_WRITE_OUTSIDE_SAVE), and
//     else is logged and asked at once.
// A save begun while another lives is part of that one: it neither begins
// nor ends the transaction, and its errors are the outer save's to tell.
//
//   db::Save save(this);
//   if (!save.ok())
//       return save.finish(); // false: the refusal told
//   ... lookups, rule checks (return false to refuse), writes ...
//   return save.finish();
class Save {
public:
    explicit Save(QObject *parent, Connection *connection = nullptr);
    ~Save();
    Save(const Save &) = delete;
    Save &operator=(const Save &) = delete;

    // The lock is held and no step has failed yet.
    bool ok() const;
    // True when the writes landed; false when they were undone (told).
    bool finish();
    // What the refusal says was not saved, after the cause's sentence
    // ("没有保存。" unless set); a save within another tells the outer one's.
    void setNotSavedText(const QString &text);

private:
    // Commits (when `keep` and nothing failed) or undoes, then tells a refusal.
    void end(bool keep);
    QObject *m_parent = nullptr;
    Save *m_outer = nullptr;
    std::unique_ptr<msg::HeldBoxes> m_boxes;  // outermost only
    std::optional<HeldErrors> m_errors;       // outermost only
    std::optional<Transaction> m_transaction; // outermost only
    bool m_finished = false;
    bool m_landed = false;
    QString m_notSaved;
};

} // namespace db
