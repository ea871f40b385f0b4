// The solder catalogue's database steps on a seeded database (supplier 1
// "Supplier" with its paste "Supplier-New"): what each writes, how the
// values read back as texts, and that a step the database refuses leaves
// the tables as they were.

#include "catalogue/core/SolderStore.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Recordset.h"
#include "shell/db/Scan.h"
#include "support/Database.h"
#include "support/StoredValues.h"

#include <QtTest>

using namespace catalogue;

class TestSolderStore : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<msg::Recorder> m_rec;

    int count(const QString &where) const
    {
        return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + where).toInt();
    }

    // The columns of a paste as the pages read them: as texts.
    QStringList texts(const QString &pasteName, const QStringList &columns) const
    {
        QStringList out;
        db::firstMatch(QStringLiteral("SolderPastes"), "PasteName", pasteName, [&](db::Recordset &row) {
            for (const QString &c : columns)
                out << row.Text(c);
        });
        return out;
    }

    // A list's entries as "name=key".
    static QStringList entries(const QList<names::Keyed> &list)
    {
        QStringList out;
        for (const names::Keyed &e : list)
            out << e.name + QLatin1Char('=') + e.key;
        return out;
    }

    void refuse(const char *when, const char *table)
    {
        QVERIFY(m_db->exec(QStringLiteral("CREATE TRIGGER refuse %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(QLatin1String(when), QLatin1String(table))));
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
    }

    void cleanup()
    {
        m_rec.reset();
        m_db.reset();
    }

    // A new supplier comes with its default paste, tied to its new key; the
    // doubles read back as written.
    void addSupplier()
    {
        QVERIFY(catalogue::addSupplier(nullptr, QStringLiteral("N")));
        QVERIFY(m_rec->texts().isEmpty());
        const QString key = supplierId(nullptr, QStringLiteral("N"));
        QCOMPARE(key, QStringLiteral("2"));
        QCOMPARE(entries(pastes(nullptr, key)), QStringList{"N-New=2"});
        QCOMPARE(texts(QStringLiteral("N-New"),
                       {"SolderSupplierID", "PasteTypeID", "Liquidous Temp", "Soak StartT", "Soak EndT",
                        "Target Peak Temp", "Min Ramp Rate", "Target Cool Rate", "Min Cool Rate", "Max Soak  Rate"}),
                 (QStringList{"2", "4", "225", "40", "120", "250", "0.3", "0.5", "-3", "234"}));
        // Every value of the window is set.
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE PasteName = 'N-New' AND \"Max Ramp Rate\" = 3 AND "
                                      "\"Target Ramp Rate\" = 0.8 AND \"Target Reflow Rate\" = 110")),
                 1);
        // All 24 values, each under its own column (a minimum and a maximum swapped fails).
        const QList<QPair<QString, QString>> window = {
            {"Liquidous Temp", "225"},
            {"Min Soak Rate", "10"},
            {"Max Soak  Rate", "234"},
            {"Target Soak Rate", "200"},
            {"Soak StartT", "40"},
            {"Soak EndT", "120"},
            {"Min Soak Time", "1"},
            {"Max Soak Time", "3"},
            {"Target Soak Time", "2"},
            {"Min Reflow Rate", "90"},
            {"Max Reflow Rate", "120"},
            {"Target Reflow Rate", "110"},
            {"Min TAL", "2"},
            {"Max TAL", "6"},
            {"Target TAL", "5"},
            {"Min Peak Temp", "245"},
            {"Max Peak Temp", "255"},
            {"Target Peak Temp", "250"},
            {"Min Cool Rate", "-3"},
            {"Max Cool Rate", "3"},
            {"Target Cool Rate", "0.5"},
            {"Min Ramp Rate", "0.3"},
            {"Max Ramp Rate", "3"},
            {"Target Ramp Rate", "0.8"},
        };
        QStringList columns, expected;
        for (const auto &[column, value] : window) {
            columns << column;
            expected << value;
        }
        QCOMPARE(columns.size(), 24);
        QCOMPARE(texts(QStringLiteral("N-New"), columns), expected);
    }

    // The supplier and its paste land together or not at all.
    void addSupplierWhole_data()
    {
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QString>("message");
        QTest::newRow("paste refused") << "paste trigger"
                                       << "refused";
        QTest::newRow("no paste row") << "DELETE FROM SolderPastes"
                                      << "表内数据为空";
        QTest::newRow("no supplier row") << "DELETE FROM SolderSuppliers"
                                         << "表内数据为空";
    }

    void addSupplierWhole()
    {
        QFETCH(QString, arrange);
        QFETCH(QString, message);
        if (arrange == QLatin1String("paste trigger"))
            refuse("BEFORE INSERT", "SolderPastes");
        else
            QVERIFY(m_db->exec(arrange));
        const int suppliers = count(QStringLiteral("SolderSuppliers"));
        const int pastes = count(QStringLiteral("SolderPastes"));
        QVERIFY(!catalogue::addSupplier(nullptr, QStringLiteral("N")));
        QCOMPARE(m_rec->texts().size(), 1);
        QVERIFY2(m_rec->texts()[0].contains(message), qPrintable(m_rec->texts()[0]));
        QCOMPARE(count(QStringLiteral("SolderSuppliers")), suppliers);
        QCOMPARE(count(QStringLiteral("SolderPastes")), pastes);
    }

    // Singles are stored so that they read back in their short form.
    void pasteWritten()
    {
        PasteWindow w{};
        w[LiquidousTemp] = 183.3f;
        w[MinRampRate] = 0.1f;
        w[TargetRampRate] = 0.8f;
        w[MinCoolRate] = -3.0f;
        QVERIFY(insertPaste(nullptr, QStringLiteral("1"), QStringLiteral("P"), 2, w));
        QCOMPARE(texts(QStringLiteral("P"), {"SolderSupplierID", "PasteTypeID", "Liquidous Temp", "Min Ramp Rate",
                                             "Target Ramp Rate", "Min Cool Rate", "Max TAL"}),
                 (QStringList{"1", "2", "183.3", "0.1", "0.8", "-3", "0"}));
        const auto loaded = loadPaste(nullptr, QStringLiteral("2"));
        QVERIFY(loaded);
        QCOMPARE(loaded->typeId, QStringLiteral("2"));
        QCOMPARE(loaded->window, w);
        QVERIFY(m_rec->texts().isEmpty());
    }

    // The row is found by its key; without a type the stored one stays; no
    // row found writes nothing and says nothing.
    void pasteUpdated()
    {
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SolderPastes SET PasteTypeID = 9")));
        PasteWindow w{};
        w[MaxTAL] = 7.5f;
        QVERIFY(updatePaste(nullptr, QStringLiteral("2"), QStringLiteral("Supplier-New"), QStringLiteral("X"), 1, w));
        QVERIFY(updatePaste(nullptr, QString(), QStringLiteral("Supplier-New"), QStringLiteral("X"), 1, w));
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE PasteName = 'Supplier-New'")), 1);
        QVERIFY(updatePaste(nullptr, QStringLiteral("1"), QStringLiteral("Supplier-New"), QStringLiteral("X"),
                            std::nullopt, w));
        QCOMPARE(
            texts(QStringLiteral("X"), {"PasteID", "SolderSupplierID", "PasteTypeID", "Max TAL", "Liquidous Temp"}),
            (QStringList{"1", "1", "9", "7.5", "0"}));
        QVERIFY(m_rec->texts().isEmpty());

        // A refused update changes nothing, and says why.
        refuse("BEFORE UPDATE", "SolderPastes");
        QVERIFY(!updatePaste(nullptr, QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("Y"), 1, w));
        QCOMPARE(m_rec->texts().size(), 1);
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE PasteName = 'X'")), 1);
    }

    // Rows of one name are each found by their own key, also when deleting;
    // the name checks compare exactly within the supplier.
    void pasteRows()
    {
        QVERIFY(
            m_db->exec(QStringLiteral("INSERT INTO SolderPastes (SolderSupplierID, PasteName, \"Target Peak Temp\") "
                                      "VALUES (1, 'dup', 200), (1, 'dup', 300), (2, 'other', 100)")));
        const auto chart = pasteChartValues(nullptr, QStringLiteral("3"));
        QVERIFY(chart && chart->found);
        QCOMPARE(chart->peak, QStringLiteral("300"));
        QCOMPARE(pasteChartValues(nullptr, QStringLiteral("2"))->peak, QStringLiteral("200"));
        QVERIFY(!pasteChartValues(nullptr, QStringLiteral("9"))->found);
        QVERIFY(!pasteChartValues(nullptr, QString())->found);
        QCOMPARE(checkPasteName(nullptr, QStringLiteral("1"), QStringLiteral("dup")), NameCheck::Taken);
        QCOMPARE(checkPasteName(nullptr, QStringLiteral("1"), QStringLiteral("Dup")), NameCheck::Free);
        QCOMPARE(checkPasteName(nullptr, QStringLiteral("1"), QStringLiteral("other")), NameCheck::Free);
        QCOMPARE(entries(pastes(nullptr, QStringLiteral("1"))), (QStringList{"Supplier-New=1", "dup=2", "dup=3"}));

        QVERIFY(removePaste(nullptr, QStringLiteral("3")));
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE PasteName = 'dup'")), 1);
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE PasteID = 2")), 1);
        QVERIFY(m_rec->texts().isEmpty());
    }

    // Odd stored values in the columns the page reads: each shows as stored,
    // a NULL as empty, never the row before's value.
    void storedTexts_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Text); }
    void storedTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (1, 'full'), (1, " + value
                           + ")"));
        QCOMPARE(entries(pastes(nullptr, QStringLiteral("1"))),
                 (QStringList{"Supplier-New=1", "full=2", text + QStringLiteral("=3")}));
        QVERIFY(m_rec->texts().isEmpty());
    }
    void storedNumbers_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Real); }
    void storedNumbers()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(
            m_db->exec("INSERT INTO SolderPastes (SolderSupplierID, PasteName, \"Target Peak Temp\", \"Soak StartT\") "
                       "VALUES (1, 'full', 200, 150), (1, 'odd', "
                       + value + ", " + value + ")"));
        const auto chart = pasteChartValues(nullptr, QStringLiteral("3"));
        QVERIFY(chart && chart->found);
        QCOMPARE(chart->peak, text);
        QCOMPARE(chart->soakStart, text);
        QVERIFY(m_rec->texts().isEmpty());
    }

    // Removing a supplier keeps its pastes; renaming keeps its key.
    void suppliers()
    {
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO SolderSuppliers (SupplierName) VALUES ('B')")));
        QCOMPARE(checkSupplierName(nullptr, QStringLiteral("B")), NameCheck::Taken);
        QCOMPARE(checkSupplierName(nullptr, QStringLiteral("b")), NameCheck::Free);
        QVERIFY(renameSupplier(nullptr, QStringLiteral("2"), QStringLiteral("C")));
        QCOMPARE(supplierNames(nullptr), (QStringList{"Supplier", "C"}));
        QCOMPARE(supplierId(nullptr, QStringLiteral("C")), QStringLiteral("2"));
        QVERIFY(removeSupplier(nullptr, QStringLiteral("1")));
        QCOMPARE(supplierNames(nullptr), QStringList{"C"});
        QCOMPARE(count(QStringLiteral("SolderPastes WHERE SolderSupplierID = 1")), 1);
        QVERIFY(m_rec->texts().isEmpty());
    }

    // A chart read the database refuses gives nothing, as an empty table
    // does: never a paste at 0 degrees.
    void chartReadRefused()
    {
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 0")));
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        QVERIFY(!pasteChartValues(nullptr, QStringLiteral("1")));
        QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok"));
        QCOMPARE(m_rec->texts().size(), 1);
    }

    // Empty tables: the reads say so and give nothing.
    void emptyTables()
    {
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderPastes")));
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM SolderSuppliers")));
        QVERIFY(supplierNames(nullptr).isEmpty());
        QVERIFY(!pasteChartValues(nullptr, QStringLiteral("1")));
        QVERIFY(!loadPaste(nullptr, QStringLiteral("1")));
        QCOMPARE(checkSupplierName(nullptr, QStringLiteral("x")), NameCheck::Unusable);
        QVERIFY(!insertPaste(nullptr, QStringLiteral("1"), QStringLiteral("x"), 4, PasteWindow{}));
        QCOMPARE(m_rec->texts(), QStringList(5, QStringLiteral("表内数据为空")));
        QVERIFY(removeSupplier(nullptr, QStringLiteral("1"))); // no empty test
        QCOMPARE(m_rec->texts().size(), 5);
    }
};

QTEST_GUILESS_MAIN(TestSolderStore)
#include "tst_solderstore.moc"
