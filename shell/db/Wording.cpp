#include "shell/db/Wording.h"

#include "shell/db/Connection.h"
#include "shell/db/RecordTypes.h"
#include "shell/db/SavePath.h"

#include <sqlite3.h>

namespace db {

QString emptyTableText()
{
    return QStringLiteral("表内数据为空");
}

Cause causeOf(int sqliteCode)
{
    // SQLite finds, before a write, that the path no longer names the open
    // file (deleted, or another file in its place).
    if (sqliteCode == SQLITE_READONLY_DBMOVED)
        return Cause::Replaced;
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Locked;
    case SQLITE_FULL:
        return Cause::Full;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return Cause::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_IOERR: {
        // SQLite names no cause of a failed system call; the system tells
        // whether the file takes a write at all (it still does after a
        // passing fault of the disk).
        const Connection *c = defaultConnection();
        return c && c->fileWriteRefusal() != 0 ? Cause::Unwritable : Cause::Other;
    }
    default:
        return Cause::Other;
    }
}

QString fileFaultText(FileFault fault, const QString &path)
{
    const QString needed = QStringLiteral("本程序需要读写数据库文件。");
    switch (fault) {
    case FileFault::Missing:
        return noteWordedText(QStringLiteral("找不到数据库文件 %1。").arg(path));
    case FileFault::Folder:
        return noteWordedText(QStringLiteral("%1 是文件夹,不是数据库文件。").arg(path));
    case FileFault::NoReadPermission:
        return noteWordedText(QStringLiteral("没有读取 %1 的权限。").arg(path));
    case FileFault::NoWritePermission:
        return noteWordedText(QStringLiteral("没有写入 %1 的权限,").arg(path) + needed);
    case FileFault::ReadOnlyDisk:
        return noteWordedText(QStringLiteral("%1 所在的磁盘只能读取,").arg(path) + needed);
    case FileFault::Unchangeable:
        return noteWordedText(QStringLiteral("%1 被设为不可更改,").arg(path) + needed);
    case FileFault::ReadOnlyFormat:
        return noteWordedText(QStringLiteral("%1 的文件格式只允许读取,").arg(path) + needed);
    }
    return QString();
}

namespace {

// The opening of a refusal: what was refused, then its cause in brackets
// when it has one. Only a file that cannot be opened reads differently for
// a read and for a write.
QString refusedOpening(Cause cause, bool read)
{
    const QString opening = read ? QStringLiteral("数据库读取出错") : QStringLiteral("数据库写入出错");
    QString why;
    switch (cause) {
    case Cause::Locked:
        why = QStringLiteral("可能被其他程序占用");
        break;
    case Cause::Full:
        why = QStringLiteral("磁盘已满");
        break;
    case Cause::ReadOnly:
    case Cause::Replaced:
        why = read ? QStringLiteral("文件无法打开或已被替换") : QStringLiteral("文件只读或已被替换");
        break;
    case Cause::Damaged:
        why = QStringLiteral("文件已损坏");
        break;
    case Cause::Unwritable:
        why = QStringLiteral("文件无法写入");
        break;
    case Cause::Other:
        break;
    }
    return why.isEmpty() ? opening + QStringLiteral(",") : opening + QStringLiteral("(") + why + QStringLiteral("),");
}

} // namespace

QString writeRefusedText(Cause cause)
{
    return refusedOpening(cause, false);
}

QString refusedSaveText(Cause cause, const QString &databaseText, const QString &notSaved)
{
    // The connection keeps the file it opened: every later write is refused
    // too, and only a new start opens what the path names now.
    const QString restart = cause == Cause::Replaced
                                ? QStringLiteral("\n数据库文件已被删除或替换,请重新启动程序以使用该路径下的文件。")
                                : QString();
    return noteWordedText(writeRefusedText(cause) + (notSaved.isEmpty() ? QStringLiteral("没有保存。") : notSaved)
                          + restart + QStringLiteral("\n") + databaseText);
}

QString refusedSaveText(const DbError &error)
{
    return refusedSaveText(causeOf(error.code()), error.text());
}

QString notDeletedText()
{
    return QStringLiteral("没有删除。");
}

QString readRefusedText(Cause cause)
{
    return refusedOpening(cause, true);
}

QString notReadText()
{
    return QStringLiteral("数据无法读取。");
}

QString refusedReadText(Cause cause, const QString &databaseText, const QString &notDone)
{
    return noteWordedText(readRefusedText(cause) + (notDone.isEmpty() ? notReadText() : notDone) + QStringLiteral("\n")
                          + databaseText);
}

QString refusedReadText(const DbError &error, const QString &notDone)
{
    return refusedReadText(causeOf(error.code()), error.text(), notDone);
}

} // namespace db
