#pragma once
// The wording of the database's refusals: why the database refused a step
// (its cause, from the SQLite result code), why the file cannot be used at
// all, and the one message of a refused read or save (the cause's sentence,
// what was not done, then the database's own text). Every database error a
// box shows is composed here; each composed text is noted for the check of
// shell/db/SavePath.h.

#include <QString>

namespace db {

class DbError;

// The empty-table message.
QString emptyTableText(); // "表内数据为空"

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
// again to use the file now at the path. A save with its own words of what
// was not saved gives them as `notSaved`, in the place of "没有保存。" (the
// import says that the run was not stored and stays in the logger; a delete
// says "没有删除。", notDeletedText()).
QString refusedSaveText(Cause cause, const QString &databaseText, const QString &notSaved = QString());
QString refusedSaveText(const DbError &error);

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

} // namespace db
