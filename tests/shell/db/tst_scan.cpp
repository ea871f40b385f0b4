// The shared table scans: which row they take, NULLs, the empty test and
// errors, over a small OvenManufacturers table.
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <QtTest>

#include <limits>

using testsupport::DatabaseFixture;

class TestScan : public QObject {
    Q_OBJECT

    // Rows in table order: 1 "A", 2 NULL, 3 "B", 4 "A", 5 "a".
    static bool fill(DatabaseFixture &fx)
    {
        // Deletes first so that exactly these five rows exist. The && stops at the first failed
        // statement, so a false result can leave the table emptied or only partly filled. The
        // duplicate "A" at IDs 1 and 4, and the lowercase "a" at ID 5, let the lookups tell the
        // first match from later ones and tell exact case from a case-blind match.
        return fx.exec("DELETE FROM OvenManufacturers")
               && fx.exec("INSERT INTO OvenManufacturers (ManufacturerID, ManufacturerName) VALUES "
                          "(1,'A'),(2,NULL),(3,'B'),(4,'A'),(5,'a')");
    }

private slots:
    // Each row gives the column searched, the key text, the column whose value is returned, the
    // expected text and the number of boxes. For example, "first of two matches" searches
    // ManufacturerName for "A": rows 1 and 4 match, and the first in table order gives "1". An
    // expected "" is the result both when nothing matches and when the matched value is NULL.
    void lookups_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("valueColumn");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("messages");
        QTest::newRow("first of two matches") << "ManufacturerName"
                                              << "A"
                                              << "ManufacturerID"
                                              << "1" << 0;
        QTest::newRow("exact case") << "ManufacturerName"
                                    << "a"
                                    << "ManufacturerID"
                                    << "5" << 0;
        QTest::newRow("no match") << "ManufacturerName"
                                  << "C"
                                  << "ManufacturerID"
                                  << "" << 0;
        // Row 2's name is NULL, and a search for "" does not find it, so the result is "" with no
        // box.
        QTest::newRow("empty text never matches NULL") << "ManufacturerName"
                                                       << ""
                                                       << "ManufacturerID"
                                                       << "" << 0;
        // ID 2 is found, and its NULL ManufacturerName is returned as empty text rather than as a
        // failure.
        QTest::newRow("NULL value reads empty") << "ManufacturerID"
                                                << "2"
                                                << "ManufacturerName"
                                                << "" << 0;
        // The key is compared as text, so "03" finds no row even though ID 3 exists.
        QTest::newRow("key by its exact text only") << "ManufacturerID"
                                                    << "03"
                                                    << "ManufacturerName"
                                                    << "" << 0;
        QTest::newRow("name by key") << "ManufacturerID"
                                     << "3"
                                     << "ManufacturerName"
                                     << "B" << 0;
        // A column the table lacks is the only case here that shows a box, and it is the only one
        // expected to fail.
        QTest::newRow("unknown column") << "Nope"
                                        << "A"
                                        << "ManufacturerID"
                                        << "" << 1;
    }
    void lookups()
    {
        QFETCH(QString, column);
        QFETCH(QString, key);
        QFETCH(QString, valueColumn);
        QFETCH(QString, expected);
        QFETCH(int, messages);
        DatabaseFixture fx;
        QVERIFY(fx.ok() && fill(fx));
        msg::Recorder rec;
        db::ScanResult r;
        // EmptyTest::Stop never fires here because fill has left five rows, so the outcome rests
        // only on the search itself.
        QCOMPARE(db::lookup("OvenManufacturers", column, key, valueColumn, nullptr, db::EmptyTest::Stop, &r), expected);
        QCOMPARE(rec.boxes.size(), messages);
        // A failure and a box go together. A search that finds nothing still counts as Done.
        QCOMPARE(r.outcome, messages ? db::Outcome::Failed : db::Outcome::Done);
    }

    // The callback runs once for each exact-case match, in table order, and r.rows counts those
    // calls. "a" at ID 5 is left out, which gives IDs 1 and 4 and a count of 2.
    void everyMatchAndColumn()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok() && fill(fx));
        msg::Recorder rec;
        QStringList ids;
        const db::ScanResult r = db::eachMatch("OvenManufacturers", "ManufacturerName", "A",
                                               [&](db::Recordset &row) { ids << row.Text("ManufacturerID"); });
        QCOMPARE(ids, QStringList({"1", "4"}));
        QCOMPARE(r.rows, 2);
        // A list fill: the NULL row reads as empty, never as the name before it.
        QCOMPARE(db::columnOf("OvenManufacturers", "ManufacturerName"), QStringList({"A", "", "B", "A", "a"}));
        // None of the scans in this test is expected to show a box.
        QVERIFY(rec.boxes.isEmpty());
    }

    // The database picks the rows a value scan holds; the exact compare
    // still decides for values whose text only the program makes.
    void valueScansOfOtherKinds_data()
    {
        // Each row names a table, the column scanned, the wanted text, the column whose values are
        // collected, and the keys expected in table order.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QStringList>("keys");
        // The wanted text comes from conv::variantToText, so the check is that a real value
        // matches the text the program itself writes for it.
        QTest::newRow("real, large") << "Annotations"
                                     << "Start_XPos" << conv::variantToText(1e20) << "RunID" << QStringList{"1"};
        QTest::newRow("real") << "Annotations"
                              << "Start_XPos"
                              << "2.5"
                              << "RunID" << QStringList{"2"};
        // The blob x'41' and the text 'A' both match "A", while the two-byte blob in row "other"
        // does not.
        QTest::newRow("bytes and text alike") << "Products"
                                              << "Picture"
                                              << "A"
                                              << "ProductName" << QStringList{"bytes", "text"};
        // Two stored names match because both read as the same text after conversion. The third
        // name, in row "other bad", reads differently and is left out.
        QTest::newRow("text not UTF-8, by the text it reads as") << "Products"
                                                                 << "ProductName"
                                                                 << "B\uFFFD"
                                                                 << "Picture" << QStringList{"bad", "alike"};
        // The seeded run in Data_Runs_Query has RunID 1. Its Date is the value collected.
        QTest::newRow("saved query key") << "Data_Runs_Query"
                                         << "RunID"
                                         << "1"
                                         << "Date" << QStringList{"2012-07-23 09:05:30"};
        // "01" finds nothing: the saved query's key also matches only by its exact text.
        QTest::newRow("saved query key, not its text") << "Data_Runs_Query"
                                                       << "RunID"
                                                       << "01"
                                                       << "Date" << QStringList{};
    }
    // Annotations is refilled from scratch. Products keeps its seed rows and only gains the new
    // ones, so the expected keys must also exclude the seed rows.
    void valueScansOfOtherKinds()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, wanted);
        QFETCH(QString, keyColumn);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        // Emptied first so that RunIDs 1 to 4, including the NULL in row 3, are the only
        // Annotations rows.
        QVERIFY(fx.exec("DELETE FROM Annotations"));
        QVERIFY(fx.exec("INSERT INTO Annotations (RunID, Type, Start_XPos) VALUES (1, 0, 1e20), (2, 0, 2.5), "
                        "(3, 0, NULL), (4, 0, 25)"));
        QVERIFY(fx.exec("INSERT INTO Products (ProductName, ShowPic, Picture) VALUES ('bytes', 0, x'41'), "
                        "('text', 0, 'A'), ('other', 0, x'4142'), (CAST(x'42FF' AS TEXT), 0, 'bad'), "
                        "(CAST(x'42EFBFBD' AS TEXT), 0, 'alike'), (CAST(x'43FE' AS TEXT), 0, 'other bad')"));
        msg::Recorder rec;
        QStringList keys;
        // The ScanResult is ignored. Only the collected keys and the absence of boxes are checked.
        db::eachMatch(table, column, wanted, [&](db::Recordset &row) { keys << row.Text(keyColumn); });
        QTEST(keys, "keys");
        QVERIFY(rec.boxes.isEmpty());
    }

    // Rows by a list of numbers, in table order, through a table's key
    // and a saved query's; a number no row holds is no error.
    void numberScan_data()
    {
        // For example, "table key" asks for {3, 1, 99}. Rows 1 and 3 come back in table order as
        // "a", "c", and 99 matches nothing without an error. In "saved query key", the repeated 3
        // gives only one row, and row 4's NULL Date reads as "".
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("table key") << "RunData" << QList<qint64>{3, 1, 99} << QStringList{"a", "c"};
        QTest::newRow("saved query key") << "Data_Runs_Query" << QList<qint64>{4, 3, 1, 3} << QStringList{"a", "c", ""};
        // An empty list calls the callback for no row.
        QTest::newRow("none") << "Data_Runs_Query" << QList<qint64>{} << QStringList{};
        // The query is sought between the least and the greatest number.
        QTest::newRow("saved query, the ends only") << "Data_Runs_Query" << QList<qint64>{4, 1} << QStringList{"a", ""};
        // A single number picks only run 2.
        QTest::newRow("saved query, one") << "Data_Runs_Query" << QList<qint64>{2} << QStringList{"b"};
        // The qint64 limits sit at both ends of the list. Only run 3 exists among the three
        // numbers, so the expected result is just "c".
        QTest::newRow("saved query, extremes")
            << "Data_Runs_Query"
            << QList<qint64>{std::numeric_limits<qint64>::max(), 3, std::numeric_limits<qint64>::min()}
            << QStringList{"c"};
    }
    // RunData is emptied and refilled with four runs. Run 3 has no samples and run 4 has no Date.
    // Only the Date column is asked of eachOf.
    void numberScan()
    {
        QFETCH(QString, table);
        QFETCH(QList<qint64>, numbers);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec("DELETE FROM RunData"));
        QVERIFY(fx.exec("INSERT INTO RunData (RunID, Date, \"Run Data\") VALUES (1, 'a', x'00'), (2, 'b', x'00'), "
                        "(3, 'c', NULL), (4, NULL, x'00')"));
        msg::Recorder rec;
        QStringList dates;
        // The numbers are given unsorted and with a repeat, so the expected lists check both the
        // order and single visits.
        db::eachOf(table, {"Date"}, "RunID", numbers, [&](db::Recordset &row) { dates << row.Text("Date"); });
        QTEST(dates, "dates");
        QVERIFY(rec.boxes.isEmpty());
    }

    // The null scan must find the same rows with and without the RunData_NoSamples index in the
    // file.
    void nullScan_data()
    {
        QTest::addColumn<bool>("withIndex");
        QTest::newRow("with the file's index") << true;
        QTest::newRow("without it") << false;
    }
    // Runs "a" and "c" have NULL samples. Run "b" has an empty blob, which is not NULL and so is
    // not matched.
    void nullScan()
    {
        QFETCH(bool, withIndex);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec("DELETE FROM RunData"));
        QVERIFY(fx.exec("INSERT INTO RunData (Date, \"Run Data\") VALUES ('a', NULL), ('b', x''), ('c', NULL), "
                        "('d', x'00')"));
        if (!withIndex)
            QVERIFY(fx.exec("DROP INDEX RunData_NoSamples"));
        // The callback's deletes are writes, so the scan runs inside a live db::Save. The save is
        // finished before the results are checked.
        db::Save save(nullptr);
        const db::ScanResult r = db::eachNull(
            "RunData", "Run Data", [](db::Recordset &row) { row.Delete(); }, nullptr, db::EmptyTest::Skip);
        QVERIFY(save.finish());
        // Two NULL rows were found and deleted, which leaves the runs dated "b" and "d".
        QCOMPARE(r.rows, 2);
        QCOMPARE(db::columnOf("RunData", "Date"), QStringList({"b", "d"}));
        // A second scan, with default arguments, finds no NULL row left.
        QCOMPARE(db::eachNull("RunData", "Run Data", [](db::Recordset &) {}).rows, 0);
    }

    // firstMatch hands over the recordset standing on the matched row, so PutText and Update
    // change "B" (ID 3) to "B2".
    void writesOnTheMatchedRow()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok() && fill(fx));
        db::Save save(nullptr);
        db::firstMatch("OvenManufacturers", "ManufacturerName", "B", [](db::Recordset &row) {
            row.PutText("ManufacturerName", "B2");
            row.Update();
        });
        QVERIFY(save.finish());
        QCOMPARE(fx.scalar("SELECT ManufacturerName FROM OvenManufacturers WHERE ManufacturerID = 3").toString(),
                 QString("B2"));
    }

    // With the default empty test, a scan of an empty table stops and shows exactly the
    // emptyTableText box. With EmptyTest::Skip it ends Done, finds nothing and stays silent. The
    // callback runs in neither case.
    void emptyTable()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok() && fx.exec("DELETE FROM OvenManufacturers"));
        msg::Recorder rec;
        int calls = 0;
        const db::ScanResult stop = db::eachRow("OvenManufacturers", [&](db::Recordset &) { ++calls; });
        QVERIFY(stop.stopped());
        QCOMPARE(rec.texts(), QStringList({db::emptyTableText()}));
        // The first scan's box is cleared so the Skip scan can be checked for showing none of its
        // own.
        rec.clear();
        const db::ScanResult skip = db::eachRow(
            "OvenManufacturers", [&](db::Recordset &) { ++calls; }, nullptr, db::EmptyTest::Skip);
        QCOMPARE(skip.outcome, db::Outcome::Done);
        QVERIFY(!skip.found());
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(TestScan)
#include "tst_scan.moc"
