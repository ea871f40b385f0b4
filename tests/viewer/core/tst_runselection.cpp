// Choosing a run: the product list's order, the date filter with inclusive
// and single bounds, the run list's columns and order, and deleting a run
// by its RunID.
#include "viewer/core/RunSelection.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Schema.h"
#include "support/Database.h"
#include "support/RunRows.h"

#include <QDate>
#include <QtTest>

#include <algorithm>

using namespace viewer;

namespace {

// The product list's names as the page lists them, from one read of the runs.
QStringList listedNames()
{
    // Only the display name is kept, so two products whose stored names read alike come out as
    // equal strings here; tests that must tell them apart compare ListedProduct::stored instead.
    QStringList names;
    for (const ListedProduct &p : productsOf(runIndex()))
        names << p.name;
    return names;
}

// Fills every other column of Products with fixed values, so a test only chooses the name. The
// exec result is returned so that each call can sit inside QVERIFY.
bool addProduct(testsupport::DatabaseFixture &db, const QString &name)
{
    return db.exec(QStringLiteral("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, \"X Size\", "
                                  "\"Y Size\", ShowPic, Picture) VALUES ('%1', 1000, 2, 1, 1, 0, '')")
                       .arg(name));
}

bool addRun(testsupport::DatabaseFixture &db, const QString &product, const QString &date)
{
    return db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, Comment, Location, \"Run Data\") "
                                  "SELECT '%1', ProductID, 1, 'wave', 'line 2', X'303030323500' FROM Products "
                                  "WHERE ProductName = '%2'")
                       .arg(date, product));
}

// Keeps the rows' order, so comparing this list checks both which runs the filter keeps and how
// they are sorted.
QStringList dates(const QList<RunRow> &rows)
{
    QStringList out;
    for (const RunRow &r : rows)
        out << r.date;
    return out;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows that the slot
// of the same name fetches.
class TestRunSelection : public QObject {
    Q_OBJECT
private slots:
    void productOrder();
    void dateInRange_data();
    void dateInRange();
    void runRows_filterAndOrder_data();
    void runRows_filterAndOrder();
    void runRows_nullReadsEmpty();
    void runRows_eachRowItsOwnNames();
    void keysAlikeThroughEitherQuery();
    void runKeysCopiesAndSelections();
    void storedNames_eachListsItsOwnRuns_data();
    void storedNames_eachListsItsOwnRuns();
    void emptyQuery();
    void deleteRun_byRunId();
};

// X's run on the 1st does not put it first. X is listed after Y, whose only run is on the 2nd, and
// before Z, whose run is on the 4th, while X's latest run is on the 3rd.
void TestRunSelection::productOrder()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    for (const char *p : {"X", "Y", "Z"})
        QVERIFY(addProduct(db, p));
    QVERIFY(addRun(db, "X", "2009-05-01 00:00:00"));
    QVERIFY(addRun(db, "Y", "2009-05-02 00:00:00"));
    QVERIFY(addRun(db, "X", "2009-05-03 00:00:00"));
    QVERIFY(addRun(db, "Z", "2009-05-04 00:00:00"));
    // The starter run of "Product" comes first in the query.
    QCOMPARE(listedNames(), (QStringList{"Product", "Y", "X", "Z"}));
    // The from and to bounds of the filter tests below take this yyyy-MM-dd form.
    QCOMPARE(dateBound(QDate(2009, 5, 1)), QStringLiteral("2009-05-01"));
}

// Each bound is a day and each run date is a full timestamp. An empty bound leaves that side open,
// and a bound includes its whole day.
void TestRunSelection::dateInRange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("listed");
    QTest::newRow("no bounds") << ""
                               << ""
                               << "2009-05-12 08:30:00" << true;
    // Midnight on the lower bound's day is inside the range.
    QTest::newRow("lower bound's day") << "2009-05-01"
                                       << "2009-05-12"
                                       << "2009-05-01 00:00:00" << true;
    // A time late in the upper bound's day is still listed, so the upper bound is not read as
    // midnight of that day.
    QTest::newRow("upper bound's day") << "2009-05-01"
                                       << "2009-05-12"
                                       << "2009-05-12 08:30:00" << true;
    // One second before the lower day is outside the range; the next row tests the same edge one
    // second after the upper day.
    QTest::newRow("day before") << "2009-05-01"
                                << "2009-05-12"
                                << "2009-04-30 23:59:59" << false;
    QTest::newRow("day after") << "2009-05-01"
                               << "2009-05-12"
                               << "2009-05-13 00:00:00" << false;
    // Equal bounds cover the whole day, up to 23:59:59.
    QTest::newRow("one day") << "2009-05-12"
                             << "2009-05-12"
                             << "2009-05-12 23:59:59" << true;
    QTest::newRow("lower only, before") << "2009-05-12"
                                        << ""
                                        << "2009-05-11 10:00:00" << false;
    QTest::newRow("lower only, after") << "2009-05-12"
                                       << ""
                                       << "2010-01-01 10:00:00" << true;
    QTest::newRow("upper only, after") << ""
                                       << "2009-05-12"
                                       << "2009-05-13 10:00:00" << false;
    // Bounds given in the wrong order are not swapped, so the range holds no date at all.
    QTest::newRow("bounds crossed") << "2009-05-12"
                                    << "2009-05-01"
                                    << "2009-05-05 10:00:00" << false;
}

void TestRunSelection::dateInRange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, date);
    // The call is qualified because inside this member the unqualified name would find the slot
    // itself, which takes no arguments.
    QTEST(viewer::dateInRange(from, to, date), "listed");
}

void TestRunSelection::runRows_filterAndOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("listed");
    // a lies one second before b's midnight, so the rows show whether the lower bound cuts exactly
    // at the start of its day.
    const QString a = "2009-04-30 23:59:59", b = "2009-05-01 00:00:00", c = "2009-05-12 08:30:00";
    QTest::newRow("all, latest first") << ""
                                       << "" << QStringList{c, b, a};
    QTest::newRow("both bounds") << "2009-05-01"
                                 << "2009-05-12" << QStringList{c, b};
    QTest::newRow("lower only") << "2009-05-01"
                                << "" << QStringList{c, b};
    // With only the upper bound 2009-05-01, b (midnight on that day) and a are listed and c is
    // not.
    QTest::newRow("upper only") << ""
                                << "2009-05-01" << QStringList{b, a};
    QTest::newRow("one day") << "2009-05-12"
                             << "2009-05-12" << QStringList{c};
}

void TestRunSelection::runRows_filterAndOrder()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addProduct(db, "X"));
    QVERIFY(addRun(db, "X", "2009-05-01 00:00:00"));
    QVERIFY(addRun(db, "X", "2009-05-12 08:30:00"));
    QVERIFY(addRun(db, "X", "2009-04-30 23:59:59"));
    // This run lies inside every range tested here and never appears in the results, which shows
    // that rows are filtered by product as well as by date.
    QVERIFY(addRun(db, "Product", "2009-05-05 00:00:00")); // another product's run
    const QList<RunRow> rows = testsupport::runRows("X", from, to);
    QTEST(dates(rows), "listed");
    // In every data row the first row is the latest run of X. Its recipe, machine and paste names
    // come from the fixture's seeded recipe with RecipeID 1.
    const RunRow &r = rows.first();
    QCOMPARE(r.recipeName, QStringLiteral("RECIPE"));
    QCOMPARE(r.machine, QStringLiteral("Maker:Model"));
    QCOMPARE(r.paste, QStringLiteral("Supplier:Supplier-New"));
    QCOMPARE(r.comment + "|" + r.location, QStringLiteral("wave|line 2"));
    // The dates are unique in this test, so looking the run up by date finds exactly one RunID to
    // compare with.
    QCOMPARE(r.runId, db.scalar(QStringLiteral("SELECT RunID FROM RunData WHERE Date = '%1'").arg(r.date)).toString());
    // The list's RunID column shows the same id as the row's runId field.
    QCOMPARE(r.column(kRunIdColumn), r.runId);
}

void TestRunSelection::runRows_nullReadsEmpty()
{
    // A run whose Date, Comment and Location are NULL, read after a run
    // that has them: its row shows them empty, not the run before's.
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addProduct(db, "X"));
    QVERIFY(addRun(db, "X", "2009-05-01 00:00:00"));
    // Date, Comment and Location are left out of this insert, so they stay NULL.
    QVERIFY(db.exec("INSERT INTO RunData (ProductID, RecipeID, \"Run Data\") "
                    "SELECT ProductID, 1, X'00' FROM Products WHERE ProductName = 'X'"));
    const QList<RunRow> rows = testsupport::runRows("X", {}, {});
    // The run with a NULL date comes after the dated run and shows an empty date.
    QCOMPARE(dates(rows), (QStringList{"2009-05-01 00:00:00", ""}));
    QCOMPARE(rows[1].comment + "|" + rows[1].location, QStringLiteral("|"));
    QCOMPARE(rows[1].recipeName, QStringLiteral("RECIPE"));
    // The two rows are told apart by their RunID even though the second has no date.
    QVERIFY(rows[1].runId != rows[0].runId);
}

void TestRunSelection::runRows_eachRowItsOwnNames()
{
    // Runs in a row of another recipe (here one that is gone) and back:
    // each row shows the names of its own.
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addProduct(db, "X"));
    QVERIFY(addRun(db, "X", "2009-05-01 00:00:00"));
    QVERIFY(addRun(db, "X", "2009-05-02 00:00:00"));
    QVERIFY(addRun(db, "X", "2009-05-03 00:00:00"));
    // The middle run by date now points at a recipe id with no recipe row.
    QVERIFY(db.exec("UPDATE RunData SET RecipeID = 99, Comment = 'other' WHERE Date = '2009-05-02 00:00:00'"));
    QStringList shown;
    for (const RunRow &r : testsupport::runRows("X", {}, {}))
        shown << QStringList{r.recipeName, r.machine, r.paste, r.comment}.join(u'|');
    // The rows run latest first. The middle row's names are empty, and its machine and paste still
    // show the ':' that joins their two parts. The last row shows RECIPE again, so no name from an
    // earlier row is carried into a later one.
    QCOMPARE(shown, (QStringList{"RECIPE|Maker:Model|Supplier:Supplier-New|wave", "|:|:|other",
                                 "RECIPE|Maker:Model|Supplier:Supplier-New|wave"}));
}

void TestRunSelection::keysAlikeThroughEitherQuery()
{
    // The lists' keys come from a query of the program's own: the same
    // names, runs and order as Data_Runs_Query gives, whatever a run's
    // product link or date holds.
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // Two products share the name X, so both product links must be gathered under that one name.
    for (const char *p : {"X", "Y", "X"}) // two products of the same name
        QVERIFY(addProduct(db, p));
    QVERIFY(db.exec("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, \"X Size\", \"Y Size\", "
                    "ShowPic, Picture) VALUES (NULL, 1000, 2, 1, 1, 0, '')"));
    // Holds the NULL-named product's id, for the run added to it below.
    const QString nameless = db.scalar("SELECT max(ProductID) FROM Products").toString();
    // Each field is SQL text pasted into the insert as it stands: a subquery, NULL or a literal.
    const struct {
        const char *productId; // SQL
        const char *date;      // SQL
    } runs[] = {
        {"(SELECT min(ProductID) FROM Products WHERE ProductName = 'X')", "'2009-05-03 00:00:00'"},
        {"(SELECT max(ProductID) FROM Products WHERE ProductName = 'X')", "'2009-05-01 00:00:00'"},
        {"(SELECT ProductID FROM Products WHERE ProductName = 'Y')", "'2009-05-03 00:00:00'"},
        {"(SELECT min(ProductID) FROM Products WHERE ProductName = 'X')", "'2009-05-03 00:00:00'"},
        {"NULL", "'2009-05-02 00:00:00'"}, // no product
        {"9999", "'2009-05-02 00:00:00'"}, // a product that is gone
        {"(SELECT max(ProductID) FROM Products WHERE ProductName = 'X')", "NULL"},
        {"(SELECT max(ProductID) FROM Products WHERE ProductName = 'X')", "20090504"},
    };
    for (const auto &r : runs)
        QVERIFY(db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, \"Run Data\") "
                                       "VALUES (%1, %2, 1, X'00')")
                            .arg(QLatin1String(r.date), QLatin1String(r.productId))));
    QVERIFY(db.exec("INSERT INTO RunData (Date, ProductID, RecipeID, \"Run Data\") VALUES ('2009-05-06 00:00:00', "
                    + nameless + ", 1, X'00')"));

    // Formats each key as runId|date|product, so one string comparison checks all three parts and
    // their order.
    const auto keysText = [](const RunKeys &keys) {
        QStringList out;
        for (qsizetype i = 0; i < keys.size(); ++i)
            out << keys.runId(i).toString() + u'|' + keys.date(i).toString() + u'|' + keys.product(i);
        return out;
    };
    // Takes one full reading: the run index, the listed names, and for each name the keys read
    // directly, the keys filtered from the index, and a date-filtered read. Running it twice lets
    // the test compare both query paths over the same data.
    const auto read = [&] {
        QStringList out = keysText(runIndex());
        const QStringList names = listedNames();
        out << names.join(u',');
        for (const QString &name : names) {
            out << keysText(runKeys(name.toUtf8(), {}, {})).join(u',');
            out << keysText(runKeysOf(runIndex(), name.toUtf8(), {}, {})).join(u',');
            out << keysText(runKeys(name.toUtf8(), "2009-05-02", "2009-05-03")).join(u',');
        }
        return out;
    };
    // The fixture starts with the temporary view in place, so the first reading goes through the
    // program's own query.
    QVERIFY(db::hasOwnQuery("Run_Products_Query"));
    const QStringList own = read();
    // Dropping the view makes the second reading take the other path, and the assertion below
    // needs both readings to match exactly.
    QVERIFY(db.exec("DROP VIEW temp.Run_Products_Query"));
    QVERIFY(!db::hasOwnQuery("Run_Products_Query"));
    QCOMPARE(own, read());
    // There are four entries: the two products named X share one, and a single empty name stands
    // for the runs that have no name to show.
    QCOMPARE(listedNames(), (QStringList{"Product", "Y", "X", ""}));
    // The run list of "X": latest date first, equal dates in RunID order.
    QStringList x;
    // The keys of both products named X are listed under the one name: five runs in all.
    const RunKeys keys = runKeys("X", {}, {});
    for (qsizetype i = 0; i < keys.size(); ++i)
        x << keys.date(i).toString();
    // The NULL date reads as an empty string and comes last.
    QCOMPARE(x, (QStringList{"20090504", "2009-05-03 00:00:00", "2009-05-03 00:00:00", "2009-05-01 00:00:00", ""}));
}

// Keys read back as added, a selection from a copy or a run added to one
// leaves the other as it was, and runs added after a selection follow it.
void TestRunSelection::runKeysCopiesAndSelections()
{
    // One run has an empty RunID, product and time-less date, so the keys must keep empty fields
    // as they are given.
    const struct {
        const char *runId, *date, *product;
    } runs[] = {
        {"1", "2009-05-01 08:00:00", "A"}, {"2", "", "B"},         {"3", "2009-05-03 08:00:00", "A"},
        {"4", "2009-05-01 08:00:00", "A"}, {"", "2009-05-02", ""}, {"6", "2009-05-04 08:00:00", "B"},
    };
    RunKeys all;
    for (const auto &r : runs)
        all.append(QString::fromLatin1(r.runId), QString::fromLatin1(r.date), QByteArray(r.product));
    const auto text = [](const RunKeys &keys) {
        QStringList out;
        for (qsizetype i = 0; i < keys.size(); ++i)
            out << keys.runId(i).toString() + u'|' + keys.date(i).toString() + u'|' + keys.product(i);
        return out.join(u',');
    };
    // Serves as the baseline that the original must still match after its copies are changed.
    const QString stored = text(all);
    QCOMPARE(stored, "1|2009-05-01 08:00:00|A,2||B,3|2009-05-03 08:00:00|A,4|2009-05-01 08:00:00|A,|2009-05-02|,"
                     "6|2009-05-04 08:00:00|B");

    const QByteArray a = "A", b = "B";
    RunKeys ofA = all;
    // Selecting product A sorts its runs latest first. Runs 1 and 4 share a timestamp and keep the
    // order in which they were added.
    ofA.select(&a, {}, {});
    QCOMPARE(text(ofA), "3|2009-05-03 08:00:00|A,1|2009-05-01 08:00:00|A,4|2009-05-01 08:00:00|A");
    // A key appended after a selection goes to the end without being sorted in.
    ofA.append(u"7", u"2010-01-01 00:00:00", "A");
    QCOMPARE(text(ofA), "3|2009-05-03 08:00:00|A,1|2009-05-01 08:00:00|A,4|2009-05-01 08:00:00|A,"
                        "7|2010-01-01 00:00:00|A");
    QCOMPARE(text(all), stored);

    RunKeys dated = all;
    // A null product pointer places no limit on the product. The lower bound 2009-05-02 keeps the
    // run dated exactly that day and drops run 2, whose date is empty.
    dated.select(nullptr, "2009-05-02", {});
    QCOMPARE(text(dated), "6|2009-05-04 08:00:00|B,3|2009-05-03 08:00:00|A,|2009-05-02|");
    RunKeys late = all;
    // Both bounds on the 4th still keep run 6, dated at 08:00 that day.
    late.select(&b, "2009-05-04", "2009-05-04");
    QCOMPARE(text(late), "6|2009-05-04 08:00:00|B");
    // The appended key is kept even though its product is C: appending does not apply the
    // selection again.
    late.append(u"8", u"", "C");
    QCOMPARE(text(late), "6|2009-05-04 08:00:00|B,8||C");
    all.append(u"9", u"2011-01-01", "B");
    QCOMPARE(text(all), stored + ",9|2011-01-01|B");
    // Appending to the original leaves the earlier copy as it was.
    QCOMPARE(text(dated), "6|2009-05-04 08:00:00|B,3|2009-05-03 08:00:00|A,|2009-05-02|");
}

// Names another program stored: bytes that are not valid UTF-8 (two of
// them reading alike), an empty name. Each product is listed once and lists
// its own runs only, through either query.
void TestRunSelection::storedNames_eachListsItsOwnRuns_data()
{
    // The index into storedNames in the test function, with the name the product list is expected
    // to show for it.
    QTest::addColumn<int>("product"); // in storedNames
    QTest::addColumn<QString>("shown");
    QTest::newRow("bad byte") << 0 << QStringLiteral("\uFFFDA");
    // This row expects the same shown text as the previous one from different stored bytes, so the
    // two products can only be told apart by their stored names.
    QTest::newRow("another bad byte, read alike") << 1 << QStringLiteral("\uFFFDA");
    QTest::newRow("cut character") << 2 << QStringLiteral("A\uFFFD\uFFFD");
    // The empty stored name is expected to show as a null QString.
    QTest::newRow("empty") << 3 << QString();
    QTest::newRow("plain") << 4 << QStringLiteral("温A");
}

void TestRunSelection::storedNames_eachListsItsOwnRuns()
{
    QFETCH(int, product);
    QFETCH(QString, shown);
    // Each name is an SQL blob literal cast to TEXT, so the column holds exactly these bytes
    // whether or not they form valid text.
    const char *storedNames[] = {"X'FF41'", "X'FE41'", "X'41E6B8'", "X''", "X'E6B8A941'"};
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QList<int> ids;
    for (const char *name : storedNames) {
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, "
                                       "\"X Size\", \"Y Size\", ShowPic, Picture) "
                                       "VALUES (CAST(%1 AS TEXT), 1000, 2, 1, 1, 0, '')")
                            .arg(QLatin1String(name))));
        // Each product's id is read back straight after its insert, so ids[k] matches
        // storedNames[k].
        ids << db.scalar("SELECT max(ProductID) FROM Products").toInt();
    }
    // Two runs a product, the products' runs interleaved.
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < ids.size(); ++k)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, \"Run Data\") "
                                           "VALUES ('2009-05-0%1 0%2:00:00', %3, 1, X'00')")
                                .arg(k + 1)
                                .arg(round)
                                .arg(ids[k])));
    // Reads the name back as raw bytes through CAST AS BLOB; the run lists are then looked up by
    // these bytes, not by the text they display.
    const QByteArray stored =
        db.scalar(
              QStringLiteral("SELECT CAST(ProductName AS BLOB) FROM Products WHERE ProductID = %1").arg(ids[product]))
            .toByteArray();
    // The expected answer, worked out in SQL directly: the product's RunIDs by date, latest first,
    // joined with commas.
    const QString own = db.scalar(QStringLiteral("SELECT group_concat(RunID, ',') FROM (SELECT RunID FROM RunData "
                                                 "WHERE ProductID = %1 ORDER BY Date DESC)")
                                      .arg(ids[product]))
                            .toString();
    const auto runIds = [](const RunKeys &keys) {
        QStringList out;
        for (qsizetype i = 0; i < keys.size(); ++i)
            out << keys.runId(i).toString();
        return out.join(u',');
    };
    // The first pass goes through the fixture's own view; the second drops it so that the same
    // checks run through the other query.
    for (bool ownQuery : {true, false}) {
        if (!ownQuery)
            QVERIFY(db.exec("DROP VIEW temp.Run_Products_Query"));
        const QList<ListedProduct> products = productsOf(runIndex());
        // Five inserted products plus the fixture's starter product; alike-reading names must not
        // be merged.
        QCOMPARE(products.size(), 6); // with the starter product
        // Exactly one listed product has both these stored bytes and this shown name.
        QCOMPARE(std::count_if(products.begin(), products.end(),
                               [&](const ListedProduct &p) { return p.stored == stored && p.name == shown; }),
                 1);
        // The direct key read, the keys filtered from the index and the full rows must all give
        // the same RunIDs in the same order.
        QCOMPARE(runIds(runKeys(stored, {}, {})), own);
        QCOMPARE(runIds(runKeysOf(runIndex(), stored, {}, {})), own);
        QStringList rows;
        for (const RunRow &r : testsupport::runRows(stored, {}, {}))
            rows << r.runId;
        QCOMPARE(rows.join(u','), own);
    }
}

void TestRunSelection::emptyQuery()
{
    // This seed gives a database whose tables hold no rows.
    testsupport::DatabaseFixture db(testsupport::Seed::Empty);
    QVERIFY(db.ok());
    // Records message box texts instead of showing the boxes, so the test can check them.
    msg::Recorder boxes;
    QVERIFY(listedNames().isEmpty());
    QVERIFY(testsupport::runRows("X", {}, {}).isEmpty());
    // Each of the two empty reads shows one box, with the same text both times.
    QCOMPARE(boxes.texts(), (QStringList{"表内数据为空", "表内数据为空"}));
}

void TestRunSelection::deleteRun_byRunId()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addProduct(db, "X"));
    // Two runs of the same date text, of two products.
    QVERIFY(addRun(db, "X", "2009-05-01 00:00:00"));
    // Both runs share the same date text, so a delete by date would remove both; only the one with
    // the chosen RunID may go.
    QVERIFY(addRun(db, "Product", "2009-05-01 00:00:00"));
    // The smaller RunID is the run inserted first, which is X's run.
    const QString doomed = db.scalar("SELECT min(RunID) FROM RunData WHERE Date = '2009-05-01 00:00:00'").toString();
    // Ties an annotation to the run about to be deleted.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO Annotations (RunID, Type, Text) VALUES (%1, 0, 'kept')").arg(doomed)));
    msg::Recorder boxes;
    // Deleting by RunID returns 1 here, for the one run it removes.
    QCOMPARE(deleteRun(doomed), 1);
    QCOMPARE(db.scalar("SELECT count(*) FROM RunData WHERE Date = '2009-05-01 00:00:00'").toInt(), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RunData WHERE RunID = %1").arg(doomed)).toInt(), 0);
    // The annotation is still there after its run is deleted.
    QCOMPARE(db.scalar("SELECT count(*) FROM Annotations").toInt(), 1);
    // An empty id deletes nothing, returns 0 and shows no message box.
    QCOMPARE(deleteRun(QString()), 0);
    QVERIFY(boxes.boxes.isEmpty());
    // The confirmation text is built around the run's date as it is given.
    QCOMPARE(deleteRunQuestion("2009-05-01 00:00:00"),
             QStringLiteral("确定删除 2009-05-01 00:00:00?\n所有相关曲线数据亦同步删除!!!"));
}

// Creates a QCoreApplication-based main, with no GUI, that runs the slots. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRunSelection)
#include "tst_runselection.moc"
