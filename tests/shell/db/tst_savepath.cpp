// The save path's own checks: a write outside a live db::Save, a question
// asked inside one, or a read outside a live db::ReadStep or save, stops a
// program run as the tests run (and is only logged in the program, whose
// write then lands); the boxes a save shows wait until it has ended.
//
// The faults are made in a child run of this executable ("--child <kind>
// <database>"), since stopping the program is what is checked.

#include "shell/core/MessageBox.h"
#include "shell/db/Block.h"
#include "shell/db/Connection.h"
#include "shell/db/ReadStep.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Statement.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <sys/resource.h>

using db::defaultConnection;
using testsupport::DatabaseFixture;

namespace {

// A read of the child: through a recordset or a statement.
void readLoggerTypes(bool statement)
{
    if (statement) {
        db::Statement s;
        if (s.prepare(defaultConnection()->database(), QStringLiteral("SELECT Name FROM LoggerTypes")) && s.exec())
            while (s.next()) {
            }
        return;
    }
    db::Recordset rs;
    rs.Open(QStringLiteral("LoggerTypes"));
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        rs.Text("Name");
}

// The child's one step: a write on LoggerTypes with no save live (through a
// recordset standing on its first row, or a statement), a write within a save
// that could not begin (another connection holds the write lock), a question
// inside a live save, or a read outside any step (or inside one, or a save).
// The writes' own reads are a step's.
int runChild(const QString &kind, const QString &path)
{
    Connection connection;
    if (!connection.Open(path))
        return 2;
    db::setDefaultConnection(&connection);
    if (kind.startsWith(QLatin1String("read"))) {
        const bool statement = kind.endsWith(QLatin1String("statement"));
        try {
            if (kind.startsWith(QLatin1String("read in a step"))) {
                const db::ReadStep step(nullptr);
                readLoggerTypes(statement);
            } else if (kind.startsWith(QLatin1String("read in a save"))) {
                db::Save save(nullptr);
                readLoggerTypes(statement);
                save.finish();
            } else {
                readLoggerTypes(statement);
            }
        } catch (const db::DbError &) {
            return 3;
        }
        return 0;
    }
    const db::ReadStep reads(nullptr);
    try {
        if (kind.startsWith(QLatin1String("unbegun "))) {
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            holder.setDatabaseName(path);
            if (!holder.open() || !QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")))
                return 5;
            QSqlQuery(connection.database()).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            db::Recordset rs;
            rs.Open(QStringLiteral("LoggerTypes"));
            db::Save save(nullptr);
            if (save.ok())
                return 6;
            if (kind.endsWith(QLatin1String("statement"))) {
                db::Statement s;
                if (!s.prepare(connection.database(), QStringLiteral("DELETE FROM LoggerTypes")))
                    return 4;
                s.exec();
            } else {
                rs.PutText("Name", QStringLiteral("written"));
                rs.Update();
            }
            save.finish();
            return 0;
        }
        if (kind.startsWith(QLatin1String("box "))) {
            // A read the database refuses, and a box of its error.
            try {
                db::Recordset rs;
                rs.Open(QStringLiteral("NoSuchTable"));
            } catch (const db::DbError &e) {
                if (kind == QLatin1String("box as it is"))
                    msg::show(nullptr, e.text());
                else if (kind == QLatin1String("box after a sentence of its own"))
                    msg::show(nullptr, QStringLiteral("出错:") + e.text());
                else if (kind == QLatin1String("box as a read"))
                    db::tell(nullptr, e);
                else
                    msg::show(nullptr, db::refusedSaveText(e));
                return 0;
            }
            return 5;
        }
        if (kind == QLatin1String("question")) {
            db::Save save(nullptr);
            msg::show(nullptr, QStringLiteral("确定删除输入值?"), QString(), msg::Buttons::YesNo);
            save.finish();
            return 0;
        }
        if (kind == QLatin1String("statement")) {
            db::Statement s;
            if (!s.prepare(connection.database(), QStringLiteral("DELETE FROM LoggerTypes")))
                return 4;
            s.exec();
            return 0;
        }
        db::Recordset rs;
        rs.Open(QStringLiteral("LoggerTypes"));
        if (kind == QLatin1String("AddNew")) {
            rs.MoveLast();
            rs.AddNew();
            rs.PutText("Name", QStringLiteral("written"));
            rs.Update();
        } else if (kind == QLatin1String("Update")) {
            rs.PutText("Name", QStringLiteral("written"));
            rs.Update();
        } else {
            rs.Delete();
        }
    } catch (const db::DbError &) {
        return 3;
    }
    return 0;
}

} // namespace

class TestSavePath : public QObject {
    Q_OBJECT
private slots:
    void faults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("strict"); // PYRO_WRITE_OUTSIDE_SAVE=abort, as every test runs
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("rows"); // LoggerTypes afterwards, "" when as before
        const QString added =
            QStringLiteral("Quelmar K4,Quelmar K6,Quelmar K8,Quelmar K10,Quelmar K12,Quelmar K14,written");
        QTest::newRow("add") << "AddNew" << true << "A database write outside a db::Save: AddNew on LoggerTypes."
                             << "";
        QTest::newRow("update") << "Update" << true << "A database write outside a db::Save: Update on LoggerTypes."
                                << "";
        QTest::newRow("delete") << "Delete" << true << "A database write outside a db::Save: Delete on LoggerTypes."
                                << "";
        QTest::newRow("statement") << "statement" << true
                                   << "A database write outside a db::Save: DELETE FROM LoggerTypes"
                                   << "";
        // A save that could not take the lock holds no transaction to write in.
        QTest::newRow("update, save not begun")
            << "unbegun update" << true << "A database write outside a db::Save: Update on LoggerTypes."
            << "";
        QTest::newRow("statement, save not begun")
            << "unbegun statement" << true << "A database write outside a db::Save: DELETE FROM LoggerTypes"
            << "";
        QTest::newRow("question") << "question" << true
                                  << QStringLiteral("A question asked inside a live db::Save: 确定删除输入值?") << "";
        // A box that shows a database's error without the program's sentence
        // of what could not be done and why.
        const QString raw = QStringLiteral("A database error shown without the program's sentence: ");
        QTest::newRow("box as it is") << "box as it is" << true << raw + "The table or query 'NoSuchTable'"
                                      << "";
        QTest::newRow("box after a sentence of its own")
            << "box after a sentence of its own" << true << raw + QStringLiteral("出错:The table") << "";
        // A read outside an operator's step, of a table or by a statement;
        // within a step or a save it reads.
        QTest::newRow("read") << "read" << true << "A database read outside a db::ReadStep: Open of LoggerTypes."
                              << "";
        QTest::newRow("read by a statement")
            << "read by a statement" << true
            << "A database read outside a db::ReadStep: Step of SELECT Name FROM LoggerTypes."
            << "";
        for (const char *within : {"read in a step", "read in a save"})
            for (const char *by : {"", " by a statement"})
                QTest::addRow("%s%s", within, by)
                    << QStringLiteral("%1%2").arg(QLatin1String(within), QLatin1String(by)) << true << ""
                    << "";
        // The program tells it in its log and stores what was asked.
        QTest::newRow("read, in the program")
            << "read" << false << "A database read outside a db::ReadStep: Open of LoggerTypes."
            << "";
        QTest::newRow("add, in the program")
            << "AddNew" << false << "A database write outside a db::Save: AddNew on LoggerTypes." << added;
        QTest::newRow("question, in the program")
            << "question" << false << QStringLiteral("A question asked inside a live db::Save: 确定删除输入值?") << "";
    }

    void faults()
    {
        QFETCH(QString, kind);
        QFETCH(bool, strict);
        QFETCH(QString, message);
        QFETCH(QString, rows);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        const QString names =
            QStringLiteral("SELECT group_concat(Name) FROM (SELECT Name FROM LoggerTypes ORDER BY rowid)");
        const QString before = fx.scalar(names).toString();
        QVERIFY(!before.isEmpty());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &mode :
             {QStringLiteral("PYRO_WRITE_OUTSIDE_SAVE"), QStringLiteral("PYRO_READ_OUTSIDE_STEP")})
            if (strict)
                env.insert(mode, QStringLiteral("abort"));
            else
                env.remove(mode);
        child.setProcessEnvironment(env);
        // A stop leaves no core file behind.
        child.setChildProcessModifier([] {
            const rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
        });
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind, fx.path()});
        QVERIFY(child.waitForFinished(60000));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
        if (message.isEmpty()) {
            QVERIFY2(!err.contains(QLatin1String("outside")), qPrintable(err));
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        } else if (strict) {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        }
        QCOMPARE(fx.scalar(names).toString(), rows.isEmpty() ? before : rows);
    }

    // The boxes that quote a database's error after the program's sentence
    // pass the check.
    void databaseTextsInWordedBoxes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a read") << "box as a read";
        QTest::newRow("a save") << "box as a save";
    }

    void databaseTextsInWordedBoxes()
    {
        QFETCH(QString, kind);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PYRO_WRITE_OUTSIDE_SAVE"), QStringLiteral("abort"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), kind, fx.path()});
        QVERIFY(child.waitForFinished(60000));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QVERIFY2(err.contains(QStringLiteral("数据库")), qPrintable(err));
    }

    // The boxes of a live save (of it or of a save within it) are shown
    // when it has ended, in their order, before its own refusal; after it
    // boxes are shown at once again.
    void boxesWaitForTheSaveToEnd_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("refused by a rule") << false;
        QTest::newRow("refused by the database") << true;
    }

    void boxesWaitForTheSaveToEnd()
    {
        QFETCH(bool, failing);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec(QStringLiteral("DELETE FROM OvenZones")));
        msg::Recorder rec;
        {
            db::Save save(nullptr);
            QVERIFY(save.ok());
            msg::show(nullptr, QStringLiteral("first"));
            {
                db::Save inner(nullptr);
                msg::show(nullptr, QStringLiteral("second"));
            }
            QCOMPARE(db::block(nullptr,
                               [] {
                                   db::Recordset rs;
                                   rs.Open(QStringLiteral("OvenZones"));
                                   db::stopIfEmpty(rs);
                               }),
                     db::Outcome::Stopped);
            if (failing)
                QCOMPARE(db::block(nullptr, [] { db::Recordset().MoveFirst(); }), db::Outcome::Failed);
            QCOMPARE(rec.texts(), QStringList());
        }
        QStringList expected{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("表内数据为空")};
        if (failing)
            expected << QStringLiteral("数据库写入出错,没有保存。\nThe recordset is not open.");
        QCOMPARE(rec.texts(), expected);
        QVERIFY(!fx.connection()->InTransaction());
        msg::show(nullptr, QStringLiteral("after"));
        QCOMPARE(rec.texts().size(), expected.size() + 1);
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    TestSavePath test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savepath.moc"
