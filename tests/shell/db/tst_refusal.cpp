#include <QtTest>

#include "shell/core/MessageBox.h"
#include "shell/db/Block.h"
#include "shell/db/Connection.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <cstdio>
#include <memory>
#include <optional>

using testsupport::DatabaseFixture;
using testsupport::DatabasePeer;

namespace {

void addLoggerType(const QString &name)
{
    db::Recordset rs;
    rs.Open(QStringLiteral("LoggerTypes"));
    rs.MoveLast();
    rs.AddNew();
    rs.PutText("Name", name);
    rs.Update();
}

QString addedNames(const DatabaseFixture &fx)
{
    return fx.scalar(QStringLiteral("SELECT group_concat(Name) FROM LoggerTypes WHERE rowid > 6")).toString();
}

// Writes `bytes` into the file at `offset`, behind the open connection's back.
bool overwrite(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

enum class Arrange { Lock, Full, ReadOnly, Unchangeable, Replaced, Removed, Damaged, NotADatabase, Refused };

} // namespace

// A save the database refuses, whatever the cause: one box, the sentence of
// the cause first and the database's own text after it, nothing written, the
// connection out of its transaction, and once the cause is gone the same save
// lands.
class TestRefusal : public QObject {
    Q_OBJECT
private slots:
    void refusalByCause_data()
    {
        QTest::addColumn<int>("arrange");
        QTest::addColumn<QString>("text");  // the one box, spelled out
        QTest::addColumn<bool>("stepsRun"); // the save got the lock and ran its steps
        QTest::addColumn<bool>("mended");   // the cause can be taken away: the save lands then
        // Another process holds BEGIN EXCLUSIVE: the save waits once, for
        // the lock, and runs none of its steps.
        QTest::newRow("held lock") << int(
            Arrange::Lock) << QStringLiteral("数据库写入出错(可能被其他程序占用),没有保存。\ndatabase is locked")
                                   << false << true;
        // The file may grow no further (as on a full disk).
        QTest::newRow("full") << int(Arrange::Full)
                              << QStringLiteral("数据库写入出错(磁盘已满),没有保存。\ndatabase or disk is full") << true
                              << true;
        // The connection may only read: it cannot take the write lock.
        QTest::newRow("read-only") << int(Arrange::ReadOnly)
                                   << QStringLiteral("数据库写入出错(文件只读或已被替换),没有保存。\n"
                                                     "attempt to write a readonly database")
                                   << false << true;
        // The open file was made unchangeable: the system refuses the
        // commit's write, and says why when asked.
        QTest::newRow("made unchangeable")
            << int(Arrange::Unchangeable) << QStringLiteral("数据库写入出错(文件无法写入),没有保存。\ndisk I/O error")
            << true << true;
        // Another file was put in the place of the open one, or the open
        // one was deleted: only a new start of the program reaches the path.
        const QString moved = QStringLiteral("数据库写入出错(文件只读或已被替换),没有保存。\n"
                                             "数据库文件已被删除或替换,请重新启动程序以使用该路径下的文件。\n"
                                             "attempt to write a readonly database");
        QTest::newRow("replaced") << int(Arrange::Replaced) << moved << true << true;
        QTest::newRow("removed") << int(Arrange::Removed) << moved << true << true;
        // The table's pages were overwritten, or the file's header.
        QTest::newRow("damaged") << int(Arrange::Damaged)
                                 << QStringLiteral("数据库写入出错(文件已损坏),没有保存。\n"
                                                   "database disk image is malformed")
                                 << true << false;
        QTest::newRow("not a database") << int(
            Arrange::NotADatabase) << QStringLiteral("数据库写入出错(文件已损坏),没有保存。\nfile is not a database")
                                        << false << false;
        // Anything else: here a trigger that refuses the row.
        QTest::newRow("other") << int(Arrange::Refused) << QStringLiteral("数据库写入出错,没有保存。\nrefused here")
                               << true << true;
    }

    void refusalByCause()
    {
        QFETCH(int, arrange);
        QFETCH(QString, text);
        QFETCH(bool, stepsRun);
        QFETCH(bool, mended);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        const qint64 pageSize = fx.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 pages = fx.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
        QString name = QStringLiteral("save");
        const QString spare = fx.path() + QStringLiteral(".copy");
        std::unique_ptr<DatabasePeer> peer;
        std::optional<testsupport::Unchangeable> unchangeable;
        switch (Arrange(arrange)) {
        case Arrange::Lock:
            peer = std::make_unique<DatabasePeer>(fx.path());
            QVERIFY(peer->ok());
            QCOMPARE(peer->run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
            break;
        case Arrange::Full:
            QVERIFY(fx.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
            name = QString(int(pageSize) * 4, u'x'); // needs pages of its own
            break;
        case Arrange::ReadOnly:
            QVERIFY(fx.exec(QStringLiteral("PRAGMA query_only = 1")));
            break;
        case Arrange::Unchangeable:
            unchangeable.emplace(fx.path());
            if (!unchangeable->ok())
                QSKIP("chattr +i cannot be set on the test's file here");
            break;
        case Arrange::Replaced:
            QVERIFY(QFile::copy(fx.path(), spare));
            QCOMPARE(std::rename(QFile::encodeName(spare).constData(), QFile::encodeName(fx.path()).constData()), 0);
            break;
        case Arrange::Removed:
            QVERIFY(QFile::copy(fx.path(), spare));
            QVERIFY(QFile::remove(fx.path()));
            break;
        case Arrange::Damaged: {
            // Every page after the first (which holds the schema) garbled,
            // and the change counter moved on, so the connection reads them.
            QVERIFY(overwrite(fx.path(), pageSize, QByteArray(int(pageSize * (pages - 1)), '\xA5')));
            QVERIFY(overwrite(fx.path(), 24, QByteArray("\x7f\x00\x00\x01", 4)));
            break;
        }
        case Arrange::NotADatabase:
            QVERIFY(overwrite(fx.path(), 0, QByteArray(100, 'z')));
            break;
        case Arrange::Refused:
            QVERIFY(fx.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON LoggerTypes "
                                           "BEGIN SELECT RAISE(ABORT, 'refused here'); END")));
            break;
        }

        msg::Recorder rec;
        bool ran = false;
        const db::Outcome outcome = db::atomicBlock(nullptr, [&] {
            ran = true;
            addLoggerType(QStringLiteral("first"));
            addLoggerType(name);
        });
        QCOMPARE(outcome, db::Outcome::Failed);
        QCOMPARE(ran, stepsRun);
        QCOMPARE(rec.texts(), QStringList{text});
        QVERIFY(!fx.connection()->InTransaction());
        if (!mended)
            return;

        switch (Arrange(arrange)) {
        case Arrange::Lock:
            QCOMPARE(peer->run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
            break;
        case Arrange::Full:
            QVERIFY(fx.exec(QStringLiteral("PRAGMA max_page_count = 1073741823")));
            break;
        case Arrange::ReadOnly:
            QVERIFY(fx.exec(QStringLiteral("PRAGMA query_only = 0")));
            break;
        case Arrange::Unchangeable:
            unchangeable.reset();
            break;
        case Arrange::Refused:
            QVERIFY(fx.exec(QStringLiteral("DROP TRIGGER refuse")));
            break;
        default: // the file in the place of the old one is opened anew
            if (Arrange(arrange) == Arrange::Removed)
                QVERIFY(QFile::rename(spare, fx.path()));
            QVERIFY(fx.connection()->Open(fx.path()));
            break;
        }
        QCOMPARE(addedNames(fx), QString()); // nothing of the refused save
        rec.clear();
        QCOMPARE(db::atomicBlock(nullptr,
                                 [&] {
                                     addLoggerType(QStringLiteral("first"));
                                     addLoggerType(QStringLiteral("again"));
                                 }),
                 db::Outcome::Done);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(addedNames(fx), QStringLiteral("first,again"));
    }

    // A save of several steps (a lookup, blocks of writes, a block inside
    // it) is one transaction with one refusal: the first error ends it, what
    // it wrote before is undone, it is told once, and after the save the
    // errors of other operations are shown as they come again.
    void severalStepsOneRefusal()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON LoggerTypes WHEN NEW.Name = 'bad' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused here'); END")));
        msg::Recorder rec;
        bool landed = true;
        bool after = false;
        {
            db::Save save(nullptr);
            QVERIFY(save.ok());
            bool read = false;
            QCOMPARE(
                db::lookup(QStringLiteral("LoggerTypes"), "Name", QStringLiteral("Quelmar K4"), "Name", nullptr, &read),
                QStringLiteral("Quelmar K4"));
            QVERIFY(read);
            QCOMPARE(db::atomicBlock(nullptr, [] { addLoggerType(QStringLiteral("kept")); }), db::Outcome::Done);
            QCOMPARE(db::block(nullptr, [] { addLoggerType(QStringLiteral("bad")); }), db::Outcome::Failed);
            QVERIFY(!save.ok());
            // A later block of the same save runs nothing the save keeps.
            QCOMPARE(db::atomicBlock(nullptr, [&] { after = true; }), db::Outcome::Failed);
            QCOMPARE(rec.texts(), QStringList());
            landed = save.finish();
        }
        QVERIFY(!landed);
        QVERIFY(!after);
        QCOMPARE(rec.texts(), QStringList{db::refusedSaveText(db::Cause::Other, QStringLiteral("refused here"))});
        QVERIFY(!fx.connection()->InTransaction());
        QCOMPARE(addedNames(fx), QString());

        rec.clear();
        QCOMPARE(db::block(nullptr, [] { db::Recordset().MoveFirst(); }), db::Outcome::Failed);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("数据库读取出错,数据无法读取。\nThe recordset is not open.")});
    }

    // A save left without finish(), as when a rule refuses what was typed,
    // is undone without a word; with an error held it is told then.
    void saveLeftUnfinished_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("a rule refused") << false;
        QTest::newRow("an error held") << true;
    }

    void saveLeftUnfinished()
    {
        QFETCH(bool, failing);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        msg::Recorder rec;
        {
            db::Save save(nullptr);
            QCOMPARE(db::block(nullptr, [] { addLoggerType(QStringLiteral("written")); }), db::Outcome::Done);
            if (failing)
                QCOMPARE(db::block(nullptr, [] { addLoggerType(QStringLiteral("x")), db::Recordset().MoveFirst(); }),
                         db::Outcome::Failed);
        }
        QCOMPARE(rec.texts(), failing ? QStringList{db::refusedSaveText(db::Cause::Other,
                                                                        QStringLiteral("The recordset is not open."))}
                                      : QStringList());
        QVERIFY(!fx.connection()->InTransaction());
        QCOMPARE(addedNames(fx), QString());
    }
};

QTEST_GUILESS_MAIN(TestRefusal)
#include "tst_refusal.moc"
