/*
 * Opens a copy of the built starter database on a private connection and checks it against what
 * the program expects. The checks cover each table's and saved query's exact column names, the
 * count of tables and views, the program's own indexes and the query plans that use them, the seed
 * rows and how they fit together, what the column types accept, and how keys are given.
 * initTestCase must run first, because most slots share m_db. The slots that change data do so
 * inside a transaction they roll back, so later slots still see the starter rows. The index-repair
 * and empty-variant tests each work on a file of their own.
 */
#include <QtTest>

#include <QImage>
#include <QSqlError>
#include <QSqlQuery>

#include "shell/db/Connection.h"
#include "shell/db/Schema.h"
#include "shell/db/SqlScript.h"
#include "support/Database.h"
#include "support/TestSupport.h"

// The starter database as the build makes it: every table and saved query
// with its exact column names, the seed rows, and what the column types
// accept and refuse.
class TestSchema : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The "schema-test" connection to the copy inside m_dir. It is opened in initTestCase and
    // removed in cleanupTestCase, and m_dir keeps the file alive for the whole run.
    QSqlDatabase m_db;

    // Returns the first column of the first row. A failed query and an empty result both give a
    // null QVariant, which reads as 0 through toInt and as empty text through toString.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql) || !q.next())
            return QVariant();
        return q.value(0);
    }
    // Returns empty text when the statement runs, and otherwise the driver's error text. That lets
    // a test check both whether a statement was accepted and why it was refused.
    QString execError(const QString &sql)
    {
        QSqlQuery q(m_db);
        return q.exec(sql) ? QString() : q.lastError().text();
    }
    QStringList columnsOf(const QString &name)
    {
        QStringList out;
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(name));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

private slots:
    // The tests work on a copy so the built starter file is never changed. m_dir is a fresh
    // directory, so the copy never meets an existing file.
    void initTestCase()
    {
        const QString starter = testsupport::binaryDir() + "/starter/datapro.mdb";
        QVERIFY2(QFile::exists(starter), "build the default target first");
        const QString copy = m_dir.filePath("datapro.mdb");
        QVERIFY(QFile::copy(starter, copy));
        m_db = QSqlDatabase::addDatabase("QSQLITE", "schema-test");
        m_db.setDatabaseName(copy);
        QVERIFY(m_db.open());
    }

    // m_db is reset before removeDatabase so that no handle still refers to the connection being
    // removed.
    void cleanupTestCase()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("schema-test");
    }

    // Names are compared with their exact spelling and spacing, including "Max Soak  Rate" with
    // its two spaces. A single space there would fail.
    void columns_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("RunData") << "RunData"
                                 << QStringList{"RunID",      "Date",          "LoggerSN",     "Comment",
                                                "Run Data",   "Location",      "User Name",    "ProductID",
                                                "RecipeID",   "Sample Period", "TotalCounter", "ValidChannel",
                                                "TCLocation", "ChannelNum"};
        QTest::newRow("Annotations") << "Annotations" << QStringList{"RunID",      "Type",     "Text",    "Start_XPos",
                                                                     "Start_YPos", "End_XPos", "End_YPos"};
        QTest::newRow("Products") << "Products"
                                  << QStringList{"ProductID", "ProductName", "Sample Period", "LoggerTypeID",
                                                 "X Size",    "Y Size",      "ShowPic",       "Picture"};
        QTest::newRow("ProductLoggerSettings")
            << "ProductLoggerSettings" << QStringList{"ProductID", "Name", "Enabled",      "ColourR", "ColourG",
                                                      "ColourB",   "Show", "ChannelLabel", "XPos",    "YPos"};
        QTest::newRow("Recipe") << "Recipe"
                                << QStringList{"RecipeID",
                                               "Recipe Name",
                                               "OvenID",
                                               "PasteID",
                                               "Beltspeed",
                                               "AIR Or N2",
                                               "TopAndBottomSame",
                                               "DeltaTMax",
                                               "MaxPosSlope",
                                               "MaxNegSlope",
                                               "Soak Entry Temp",
                                               "Soak Exit Temp",
                                               "Soak Min Time",
                                               "Soak Max Time",
                                               "Dwell Time Min",
                                               "Dwell Time Max",
                                               "Topside Peak Max",
                                               "Topside Peak Min",
                                               "Topside At Wave Max",
                                               "Topside At Wave Min",
                                               "Parallelism Max",
                                               "Parallelism Min",
                                               "Beltspeed Min",
                                               "Beltspeed Max",
                                               "Beltspeed Datum",
                                               "Preheat Data",
                                               "Wave Checker Type"};
        QTest::newRow("RecipeSettings") << "RecipeSettings"
                                        << QStringList{"RecipeID", "Zone", "Top Heater", "Bottom Heater"};
        QTest::newRow("OvenManufacturers") << "OvenManufacturers" << QStringList{"ManufacturerID", "ManufacturerName"};
        QTest::newRow("OvenModels") << "OvenModels"
                                    << QStringList{"OvenID", "ManufacturerID", "Model",        "Number Zones",
                                                   "Units",  "Type",           "Length Units", "Setpoint Units"};
        QTest::newRow("OvenZones") << "OvenZones" << QStringList{"OvenID", "Number", "Length"};
        QTest::newRow("SolderSuppliers") << "SolderSuppliers" << QStringList{"SolderSupplierID", "SupplierName"};
        QTest::newRow("SolderPastes")
            << "SolderPastes"
            << QStringList{"PasteID",          "SolderSupplierID",   "PasteName",        "PasteTypeID",
                           "Liquidous Temp",   "Soak StartT",        "Soak EndT",        "Min Reflow Rate",
                           "Max Reflow Rate",  "Target Reflow Rate", "Min Soak Rate",    "Max Soak  Rate",
                           "Target Soak Rate", "Min Ramp Rate",      "Max Ramp Rate",    "Target Ramp Rate",
                           "Min Soak Time",    "Max Soak Time",      "Target Soak Time", "Min TAL",
                           "Max TAL",          "Target TAL",         "Min Peak Temp",    "Max Peak Temp",
                           "Target Peak Temp", "Min Cool Rate",      "Max Cool Rate",    "Target Cool Rate"};
        QTest::newRow("SystemSettings") << "SystemSettings"
                                        << QStringList{"Company Name", "Last RecipeID", "Last ProductID"};
        QTest::newRow("LoggerTypes") << "LoggerTypes" << QStringList{"Name"};
        QTest::newRow("Data_Runs_Query") << "Data_Runs_Query"
                                         << QStringList{"RunID",       "Date",         "ProductName",
                                                        "Recipe Name", "RecipeID",     "ManufacturerName",
                                                        "Model",       "SupplierName", "PasteName",
                                                        "Comment",     "Location",     "User Name",
                                                        "LoggerSN"};
        QTest::newRow("Available_Ovens_Query")
            << "Available_Ovens_Query" << QStringList{"OvenID", "ManufacturerID", "Model", "Number Zones"};
        QTest::newRow("Solder_Pastes_Query")
            << "Solder_Pastes_Query" << QStringList{"PasteID", "SolderSupplierID", "SupplierName", "PasteName"};
    }

    // The file's own column list and db::objectColumns must both match the expected names, in the
    // same order.
    void columns()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, columns);
        QCOMPARE(columnsOf(object), columns);
        QCOMPARE(db::objectColumns(object), columns); // what the start-up check asks for
    }

    // The three-way ternary adds to whichever counter the row's type picks. The sqlite_% objects
    // are SQLite's own and are not counted. The cid 4 check pins "Run Data" to its place in the
    // column list.
    void objectsAreExactlyTheSixteen()
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec("SELECT type, name FROM sqlite_master WHERE type IN ('table','view') "
                       "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        int tables = 0, views = 0;
        while (q.next())
            (q.value(0).toString() == "table" ? tables : views)++;
        QCOMPARE(tables, 13);
        QCOMPARE(views, 3);
        QCOMPARE(scalar("SELECT name FROM pragma_table_info('RunData') WHERE cid = 4").toString(), QString("Run Data"));
    }

    // The expected names are in name order and joined with commas.
    void ownIndexes()
    {
        // The saved query reads the run headers from the header index, not
        // from the rows, where most of them lie after the samples.
        QCOMPARE(scalar("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'index' "
                        "AND name NOT LIKE 'sqlite_%' ORDER BY name)")
                     .toString(),
                 QString("RunData_Header,RunData_Keys,RunData_NoSamples"));
        // The run lists' keys come from the small index, every other read of
        // the headers from the header index.
        const struct {
            // A query to plan and one step text that must appear among its plan's steps. Other
            // steps in the plan are allowed.
            const char *query, *step;
        } plans[] = {
            {"SELECT * FROM Data_Runs_Query", "SCAN r USING COVERING INDEX RunData_Header"},
            {"SELECT RunID, Date, ProductName FROM Data_Runs_Query", "SCAN r USING COVERING INDEX RunData_Header"},
            {"SELECT RunID, Date, ProductName FROM Run_Products_Query", "SCAN r USING COVERING INDEX RunData_Keys"},
            {"SELECT RunID, Date FROM Run_Products_Query WHERE (CAST(ProductName AS TEXT) = 'X' OR typeof(ProductName) "
             "IN ('real', 'blob'))",
             "SCAN r USING COVERING INDEX RunData_Keys"},
            {"SELECT RunID, Date FROM Run_Products_Query WHERE (CAST(ProductName AS BLOB) = x'ff41' OR "
             "typeof(ProductName) IN ('real', 'blob'))",
             "SCAN r USING COVERING INDEX RunData_Keys"},
        };
        // The plans are read after db::createOwnQueries has run on the shared file.
        QVERIFY(db::createOwnQueries(m_db));
        for (const auto &p : plans) {
            QSqlQuery q(m_db);
            // Column 3 of EXPLAIN QUERY PLAN is the step's detail text, for example "SCAN r USING
            // COVERING INDEX RunData_Header".
            QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + p.query));
            QStringList plan;
            while (q.next())
                plan << q.value(3).toString();
            QVERIFY2(plan.contains(p.step), qPrintable(p.query + QStringLiteral(":\n") + plan.join('\n')));
        }
    }

    // After the three indexes are dropped, arrange runs an extra statement. A table named
    // RunData_NoSamples takes that index's name, so its index cannot be created. The expectation
    // is that no index is added at all.
    void indexesAddedToAFileWithout_data()
    {
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<bool>("added");
        QTest::newRow("both missing") << "" << true;
        // The second one cannot be made: the first is not kept either.
        QTest::newRow("one cannot be made") << "CREATE TABLE RunData_NoSamples (x)" << false;
    }
    // Each data row copies the starter to a file named by its tag. The copy is removed first
    // because QFile::copy does not overwrite. The separate connection name keeps m_db untouched.
    void indexesAddedToAFileWithout()
    {
        QFETCH(QString, arrange);
        QFETCH(bool, added);
        const QString path = m_dir.filePath(QStringLiteral("old-%1.mdb").arg(QTest::currentDataTag()));
        QFile::remove(path);
        QVERIFY(QFile::copy(testsupport::binaryDir() + "/starter/datapro.mdb", path));
        Connection c(QStringLiteral("schema-old"));
        QVERIFY(c.Open(path));
        {
            QSqlQuery q(c.database());
            QVERIFY(q.exec("DROP INDEX RunData_Header") && q.exec("DROP INDEX RunData_Keys")
                    && q.exec("DROP INDEX RunData_NoSamples"));
            QVERIFY(arrange.isEmpty() || q.exec(arrange));
        }
        db::MissingObjects missing = db::findMissingObjects(&c);
        QVERIFY(missing.isEmpty()); // the file is still the program's
        // All three program indexes are reported missing, in db::indexNames() order.
        QCOMPARE(missing.indexes, db::indexNames());
        QString error;
        // A true result goes with empty error text, and a false one with a filled error.
        // Afterwards either no index is missing or all three still are, and no transaction is left
        // open.
        QCOMPARE(db::addMissingIndexes(&c, &error), added);
        QCOMPARE(error.isEmpty(), added);
        QCOMPARE(db::findMissingObjects(&c).indexes, added ? QStringList() : db::indexNames());
        QVERIFY(!c.InTransaction());
        c.Close();
    }

    // The six logger names are checked in rowid order. SystemSettings must have one row, and each
    // listed table and saved query must have at least one. The file must start with no annotations
    // and no run that lacks samples.
    void seedRows()
    {
        QSqlQuery q(m_db);
        QVERIFY(q.exec("SELECT Name FROM LoggerTypes ORDER BY rowid"));
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        QCOMPARE(names,
                 QStringList({"Quelmar K4", "Quelmar K6", "Quelmar K8", "Quelmar K10", "Quelmar K12", "Quelmar K14"}));
        QCOMPARE(scalar("SELECT count(*) FROM SystemSettings").toInt(), 1);
        for (const char *t :
             {"RunData", "Products", "ProductLoggerSettings", "Recipe", "RecipeSettings", "OvenManufacturers",
              "OvenModels", "OvenZones", "SolderSuppliers", "SolderPastes", "SystemSettings", "LoggerTypes",
              "Data_Runs_Query", "Available_Ovens_Query", "Solder_Pastes_Query"})
            QVERIFY2(scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toInt() >= 1, t);
        QCOMPARE(scalar("SELECT count(*) FROM Annotations").toInt(), 0);
        QCOMPARE(scalar("SELECT count(*) FROM RunData WHERE \"Run Data\" IS NULL").toInt(), 0);
    }

    // The first oven's zones are numbered 1 to 4 in row order, and this matches its "Number Zones"
    // of 4. The recipe on that oven has a setting for each of those zones. Product 1 has six
    // channel rows and a logger type named "Quelmar K6".
    void seedRowsAreCoherent()
    {
        // Zone rows 1..n of the model, set-points for each zone of the recipe's oven,
        // one channel row per input of the product's logger model.
        QCOMPARE(scalar("SELECT group_concat(Number) FROM (SELECT Number FROM OvenZones "
                        "WHERE OvenID = 1 ORDER BY rowid)")
                     .toString(),
                 QString("1,2,3,4"));
        QCOMPARE(scalar("SELECT \"Number Zones\" FROM OvenModels WHERE OvenID = 1").toInt(), 4);
        QCOMPARE(scalar("SELECT group_concat(Zone) FROM (SELECT Zone FROM RecipeSettings r "
                        "JOIN Recipe c USING (RecipeID) WHERE c.OvenID = 1 ORDER BY r.rowid)")
                     .toString(),
                 QString("1,2,3,4"));
        QCOMPARE(scalar("SELECT count(*) FROM ProductLoggerSettings WHERE ProductID = 1").toInt(), 6);
        QCOMPARE(scalar("SELECT Name FROM LoggerTypes WHERE rowid = "
                        "(SELECT LoggerTypeID FROM Products WHERE ProductID = 1)")
                     .toString(),
                 QString("Quelmar K6"));
        // The run's sample text: "%05d" per sample and recorded channel, then a zero.
        QSqlQuery q(m_db);
        // Only the first RunData row is read.
        QVERIFY(q.exec("SELECT \"Run Data\", TotalCounter, ValidChannel FROM RunData"));
        QVERIFY(q.next());
        const QByteArray samples = q.value(0).toByteArray();
        // Each sample takes five characters, for each sample and each valid channel, plus one
        // closing zero byte. With 10 samples on 6 channels, for example, that is 301 bytes. The
        // first ten characters are two samples of "00250".
        QCOMPARE(samples.size(), 5 * q.value(1).toInt() * q.value(2).toInt() + 1);
        QCOMPARE(samples.back(), '\0');
        QCOMPARE(samples.left(10), QByteArray("0025000250"));
        // All six names joined into the saved query are filled, so every join found its row.
        QVERIFY(q.exec("SELECT ProductName, \"Recipe Name\", ManufacturerName, Model, SupplierName, "
                       "PasteName FROM Data_Runs_Query"));
        QVERIFY(q.next());
        for (int i = 0; i < 6; ++i)
            QVERIFY(!q.value(i).toString().isEmpty());
    }

    // Each statement is paired with whether the file's column types should accept it.
    void columnTypes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty text into a long") << "INSERT INTO OvenZones VALUES ('', 1, 1)" << false;
        QTest::newRow("word into a double") << "INSERT INTO Annotations (RunID, Start_XPos) VALUES (1, 'abc')" << false;
        QTest::newRow("number text into a long") << "INSERT INTO OvenZones VALUES ('17', ' 12 ', '5')" << true;
        QTest::newRow("yes/no as text -1")
            << "INSERT INTO Recipe (\"Recipe Name\", TopAndBottomSame) VALUES ('x', '-1')" << true;
        QTest::newRow("yes/no as double -1")
            << "INSERT INTO Products (ProductName, ShowPic) VALUES ('x', -1.0)" << true;
        QTest::newRow("picture as bytes") << "INSERT INTO Products (Picture) VALUES (x'FFD8FF')" << true;
        QTest::newRow("picture removed") << "INSERT INTO Products (Picture) VALUES ('')" << true;
        QTest::newRow("blob into a text") << "INSERT INTO RunData (\"Date\") VALUES (x'00')" << false;
    }

    // The insert runs inside a transaction that is always rolled back, so the shared file keeps
    // its starter rows. On a mismatch, the driver's error text is shown.
    void columnTypes()
    {
        QFETCH(QString, sql);
        QFETCH(bool, accepted);
        QVERIFY(m_db.transaction());
        const QString error = execError(sql);
        QVERIFY(m_db.rollback());
        QVERIFY2(error.isEmpty() == accepted, qPrintable(error));
    }

    // A product added without ShowPic stores 0 as an integer. After the highest product is
    // deleted, the next one still gets the old highest ID plus one. If the highest is 1, for
    // example, the new row gets 2, not 1 again.
    void yesNoDefaultsAndKeys()
    {
        QVERIFY(m_db.transaction());
        QVERIFY(execError("INSERT INTO Products (ProductName) VALUES ('p2')").isEmpty());
        QCOMPARE(scalar("SELECT ShowPic FROM Products WHERE ProductName = 'p2'").toInt(), 0);
        QCOMPARE(scalar("SELECT typeof(ShowPic) FROM Products WHERE ProductName = 'p2'").toString(),
                 QString("integer"));
        // A key is never given again, even once the highest row is gone.
        const int last = scalar("SELECT max(ProductID) FROM Products").toInt();
        QVERIFY(execError(QStringLiteral("DELETE FROM Products WHERE ProductID = %1").arg(last)).isEmpty());
        QVERIFY(execError("INSERT INTO Products (ProductName) VALUES ('p3')").isEmpty());
        QCOMPARE(scalar("SELECT ProductID FROM Products WHERE ProductName = 'p3'").toInt(), last + 1);
        QVERIFY(m_db.rollback());
    }

    // Each removal deletes every row of one table the seeded run refers to. The saved query's
    // matching column is then expected to read as empty text.
    void runWithoutItsRowsStaysListed_data()
    {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("emptied");
        QTest::newRow("product") << "DELETE FROM Products"
                                 << "ProductName";
        QTest::newRow("recipe") << "DELETE FROM Recipe"
                                << "Recipe Name";
        QTest::newRow("oven model") << "DELETE FROM OvenModels"
                                    << "Model";
        QTest::newRow("maker") << "DELETE FROM OvenManufacturers"
                               << "ManufacturerName";
        QTest::newRow("paste") << "DELETE FROM SolderPastes"
                               << "PasteName";
        QTest::newRow("supplier") << "DELETE FROM SolderSuppliers"
                                  << "SupplierName";
    }

    // The run stays listed in Data_Runs_Query as its one row with its Date unchanged. The removed
    // table's column reads as empty text, not NULL. Everything is rolled back afterwards.
    void runWithoutItsRowsStaysListed()
    {
        QFETCH(QString, remove);
        QFETCH(QString, emptied);
        QVERIFY(m_db.transaction());
        QVERIFY(execError(remove).isEmpty());
        QCOMPARE(scalar("SELECT count(*) FROM Data_Runs_Query").toInt(), 1);
        const QVariant v = scalar(QStringLiteral("SELECT \"%1\" FROM Data_Runs_Query").arg(emptied));
        QVERIFY(!v.isNull());
        QCOMPARE(v.toString(), QString());
        QCOMPARE(scalar("SELECT Date FROM Data_Runs_Query").toString(), QString("2012-07-23 09:05:30"));
        QVERIFY(m_db.rollback());
    }

    // Both starter pictures must load as images larger than 100 by 100 pixels.
    void startersPictures()
    {
        for (const char *name : {"Blank.jpg", "Blank1.jpg"}) {
            QImage image(testsupport::binaryDir() + "/starter/" + name);
            QVERIFY2(!image.isNull(), name);
            QVERIFY(image.width() > 100 && image.height() > 100);
        }
    }

    // makeDatabase with Seed::Empty must give a path. A fixture of the same seed then has no
    // logger rows but still has its three views.
    void emptyVariantHasNoRows()
    {
        QTemporaryDir dir;
        const QString path = testsupport::makeDatabase(dir.path(), testsupport::Seed::Empty);
        QVERIFY(!path.isEmpty());
        testsupport::DatabaseFixture fx(testsupport::Seed::Empty);
        QVERIFY(fx.ok());
        QCOMPARE(fx.scalar("SELECT count(*) FROM LoggerTypes").toInt(), 0);
        QCOMPARE(fx.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'view'").toInt(), 3);
    }

    // Semicolons inside comments, quoted names and string literals (including one with a doubled
    // quote) do not split the script, and "--" inside a string starts no comment. Comments alone
    // make no statement. So the script gives two statements, each ending before its closing
    // semicolon.
    void scriptSplitting()
    {
        const QStringList s =
            db::splitSqlStatements("-- a; comment\nCREATE TABLE \"a;b\" (x TEXT DEFAULT 'it''s; here'); /* c; */\n"
                                   "INSERT INTO \"a;b\" VALUES ('--');\n-- trailing; comment\n");
        QCOMPARE(s.size(), 2);
        QVERIFY(s[0].endsWith("DEFAULT 'it''s; here')"));
        QVERIFY(s[1].endsWith("VALUES ('--')"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
