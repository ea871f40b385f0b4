// The supplier dialog offscreen on a seeded database (one supplier
// "Supplier" with its paste).

#include "catalogue/SolderMaker.h"
#include "catalogue/core/SolderGlobals.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestSolderMaker : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<msg::Recorder> m_rec;
    std::unique_ptr<CSolderMaker> m_dlg;

    CSolderMaker *open(int mode, const QString &name = QString())
    {
        m_dlg = std::make_unique<CSolderMaker>();
        m_dlg->m_nMode = mode;
        m_dlg->m_strName = name;
        m_dlg->show();
        return m_dlg.get();
    }

    QVariant sql(const QString &q) const { return m_db->scalar(q); }
    int count(const char *table) const
    {
        return sql(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
        g_strSupplierName.clear();
        g_bSupplierDlgCancelled = true;
    }

    void cleanup()
    {
        m_dlg.reset();
        m_rec.reset();
        m_db.reset();
    }

    // Which names a new supplier may take.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QStringLiteral("厂商信息不能为空!");
        QTest::newRow("taken") << QStringLiteral("Supplier") << QStringLiteral("厂商名字已存在,请重新输入!");
        QTest::newRow("other case") << QStringLiteral("supplier") << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
        QTest::newRow("a prefix of one") << QStringLiteral("Supp") << QString();
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        CSolderMaker *dlg = open(CSolderMaker::AddMode);
        QVERIFY(!dlg->saveButton()->isEnabled());
        QVERIFY(!g_bSupplierDlgCancelled);
        // Typing and deleting again leaves the save button enabled.
        dlg->nameEdit()->setText(QStringLiteral("x"));
        dlg->nameEdit()->setText(name);
        QVERIFY(dlg->saveButton()->isEnabled());
        dlg->saveButton()->click();
        if (message.isEmpty()) {
            QVERIFY(m_rec->texts().isEmpty());
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QCOMPARE(g_strSupplierName, name);
            QVERIFY(!g_bSupplierDlgCancelled);
            QCOMPARE(count("SolderSuppliers"), 2);
        } else {
            QCOMPARE(m_rec->texts(), QStringList{message});
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->nameEdit()->text(), name);
            QCOMPARE(count("SolderSuppliers"), 1);
            // Cancelling after a refused save reports the run as cancelled.
            dlg->reject();
            QVERIFY(g_bSupplierDlgCancelled);
            QCOMPARE(count("SolderSuppliers"), 1);
        }
    }

    // The rename dialog opens while another program holds the file, so the
    // supplier's key cannot be read (told). OK once the file is free reads
    // it again and renames the supplier; it never renames "no key".
    void renameWithKeyUnreadAtOpening()
    {
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        CSolderMaker *dlg = open(CSolderMaker::RenameMode, QStringLiteral("Supplier"));
        QCOMPARE(m_rec->texts(),
                 QStringList{QStringLiteral("数据库读取出错(可能被其他程序占用),数据无法读取。\ndatabase is locked")});
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        m_rec->clear();
        dlg->nameEdit()->setText(QStringLiteral("Renamed"));
        dlg->saveButton()->click();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(sql(QStringLiteral("SELECT SupplierName FROM SolderSuppliers WHERE SolderSupplierID = 1")).toString(),
                 QStringLiteral("Renamed"));
    }

    // Renaming keeps the key (and so the pastes); the unchanged name is
    // refused like any taken one.
    void rename()
    {
        CSolderMaker *dlg = open(CSolderMaker::RenameMode, QStringLiteral("Supplier"));
        QVERIFY(dlg->saveButton()->isEnabled());
        QCOMPARE(dlg->m_strSupplierID, QStringLiteral("1"));
        QCOMPARE(dlg->nameEdit()->text(), QStringLiteral("Supplier"));
        dlg->saveButton()->click();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("厂商名字已存在,请重新输入!")});

        dlg->nameEdit()->setText(QStringLiteral("Renamed"));
        dlg->saveButton()->click();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(sql(QStringLiteral("SELECT SupplierName FROM SolderSuppliers WHERE SolderSupplierID = 1")).toString(),
                 QStringLiteral("Renamed"));
        QCOMPARE(count("SolderSuppliers"), 1);
        QCOMPARE(g_strSupplierName, QStringLiteral("Renamed"));
    }

    void untouchedRenameKeepsStoredBytes_data()
    {
        QTest::addColumn<QString>("name"); // SQL
        QTest::newRow("huge") << "replace(hex(zeroblob(50000)), '0', '锡')";
        QTest::newRow("not UTF-8") << "CAST(X'537570FF6C696572' AS TEXT)";
    }

    // A stored name the edit cannot give back as its bytes: saving it
    // untouched writes nothing (refused as a name in use, or closed).
    void untouchedRenameKeepsStoredBytes()
    {
        QFETCH(QString, name);
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SolderSuppliers SET SupplierName = %1").arg(name)));
        const QString before = m_db->storedBytes(QStringLiteral("SolderSuppliers"));
        CSolderMaker *dlg =
            open(CSolderMaker::RenameMode, sql(QStringLiteral("SELECT SupplierName FROM SolderSuppliers")).toString());
        dlg->saveButton()->click();
        QCOMPARE(m_db->storedBytes(QStringLiteral("SolderSuppliers")), before);
    }

    // With no paste row to add to, the new supplier is not added either:
    // the dialog says why and stays open.
    void addLandsWhole()
    {
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderPastes")));
        CSolderMaker *dlg = open(CSolderMaker::AddMode);
        dlg->nameEdit()->setText(QStringLiteral("N"));
        dlg->saveButton()->click();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("表内数据为空")});
        QVERIFY(dlg->isVisible());
        QCOMPARE(count("SolderSuppliers"), 1);
        QCOMPARE(count("SolderPastes"), 0);
        QVERIFY(g_strSupplierName.isEmpty());
    }

    // An empty supplier table refuses adding and renaming alike.
    void emptySupplierTable()
    {
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderSuppliers")));
        CSolderMaker *dlg = open(CSolderMaker::AddMode);
        dlg->nameEdit()->setText(QStringLiteral("N"));
        dlg->saveButton()->click();
        QCOMPARE(m_rec->texts(), QStringList{QStringLiteral("表内数据为空")});
        QVERIFY(dlg->isVisible());
        QCOMPARE(count("SolderSuppliers"), 0);
    }

    // Another program holds the file when the name is saved: one refusal in
    // the save's words (the name test is a part of the save), nothing
    // written, the dialog open with the name; once the lock is gone the
    // same click lands.
    void saveAgainstAHeldFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("add") << int(CSolderMaker::AddMode);
        QTest::newRow("rename") << int(CSolderMaker::RenameMode);
    }

    void saveAgainstAHeldFile()
    {
        QFETCH(int, mode);
        const QString name = QStringLiteral("锡业 100%");
        CSolderMaker *dlg = open(mode, mode == CSolderMaker::RenameMode ? QStringLiteral("Supplier") : QString());
        dlg->nameEdit()->setText(name);
        const QString stored =
            m_db->storedBytes(QStringLiteral("SolderSuppliers")) + m_db->storedBytes(QStringLiteral("SolderPastes"));
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        dlg->saveButton()->click();
        QCOMPARE(m_rec->texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QCOMPARE(dlg->nameEdit()->text(), name);
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(m_db->storedBytes(QStringLiteral("SolderSuppliers"))
                     + m_db->storedBytes(QStringLiteral("SolderPastes")),
                 stored);

        m_rec->clear();
        dlg->saveButton()->click();
        QVERIFY(m_rec->boxes.isEmpty());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QCOMPARE(g_strSupplierName, name);
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(SupplierName, '|') FROM SolderSuppliers")).toString(),
                 mode == CSolderMaker::AddMode ? QStringLiteral("Supplier|锡业 100%") : name);
        QCOMPARE(count("SolderPastes"), mode == CSolderMaker::AddMode ? 2 : 1);
    }
};

QTEST_MAIN(TestSolderMaker)
#include "tst_soldermaker.moc"
