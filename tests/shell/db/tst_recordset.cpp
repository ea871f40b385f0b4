/*
 * Drives db::Recordset, the table cursor, against the database that DatabaseFixture seeds in each
 * slot that makes one. The cursor opens by name or query text, moves, reads as text, writes
 * through Put and Update, adds, deletes, and reads long binaries in chunks. Misuse throws
 * db::DbError. The helper errorOf turns such a throw into its text, and scan turns a table into a
 * list, so expectations read as plain comparisons. db::block and db::atomicBlock run a lambda,
 * turn a throw into one box that msg::Recorder collects, and return Done, Stopped or Failed.
 * atomicBlock also undoes all of its writes on failure.
 */
#include <QtTest>

#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Connection.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "support/Database.h"

#include <QSqlQuery>

using testsupport::DatabaseFixture;

// The table-access layer on a seeded database: opening, scans, reads as
// text, writes of each kind, adds, removals, long binaries, errors and the
// block and transaction helpers the pages use.
// Its writes are the recordset's own, made with no save live.
class TestRecordset : public QObject {
    Q_OBJECT

    std::optional<testsupport::WritesOutsideSaves> m_writes;

    // Texts of `column` over the table in scan order, NULLs as "<null>".
    static QStringList scan(const QString &table, const db::Field &column)
    {
        QStringList out;
        db::Recordset rs;
        rs.Open(table);
        // An empty table returns at once, because MoveFirst with no row throws, as emptyTable
        // shows.
        if (rs.IsBOF())
            return out;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            out << (rs.IsNull(column) ? QStringLiteral("<null>") : rs.Text(column));
        return out;
    }

    // Returns the DbError's text, or an empty string when f ends normally; any other exception
    // passes through.
    static QString errorOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::DbError &e) {
            return e.text();
        }
        return QString();
    }

private slots:
    // The WritesOutsideSaves guard is made before the first slot and destroyed after the last, so
    // it is live in every slot.
    void initTestCase() { m_writes.emplace(); }
    void cleanupTestCase() { m_writes.reset(); }

    // A query text, a bare name, a different letter case and a saved query's name each resolve to
    // one table; the name column is how messages spell it.
    void openTakesTheSixteenNames_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("query text") << "SELECT * FROM Products"
                                    << "Products";
        QTest::newRow("bare name") << "RunData"
                                   << "RunData";
        QTest::newRow("letter case") << "select * from solderpastes"
                                     << "SolderPastes";
        QTest::newRow("saved query") << "SELECT * FROM Data_Runs_Query"
                                     << "Data_Runs_Query";
    }
    void openTakesTheSixteenNames()
    {
        QFETCH(QString, source);
        QFETCH(QString, name);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        db::Recordset rs;
        rs.Open(source);
        QVERIFY(!rs.IsBOF());
        QVERIFY(!rs.IsEOF());
        // The messages name it as the file writes it.
        while (!rs.IsEOF())
            rs.MoveNext();
        // Moving past the end throws, and the message uses the stored spelling, such as
        // SolderPastes for "solderpastes", which shows how Open resolved the source.
        QCOMPARE(errorOf([&] { rs.MoveNext(); }),
                 QStringLiteral("Cannot move to the next row: %1 is at its end.").arg(name));
    }

    void openErrors()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        // The unknown table's name appears in the error.
        QVERIFY(errorOf([&] { rs.Open("SELECT * FROM Nothing"); }).contains("Nothing"));
        // A query text with anything after the table name matches no table and is reported as not
        // existing.
        QVERIFY(errorOf([&] { rs.Open("SELECT * FROM Products WHERE 1"); }).contains("does not exist"));
        // Everything on a recordset whose open failed is an error, not a crash.
        QCOMPARE(errorOf([&] { rs.IsEOF(); }), QString("The recordset is not open."));
        QCOMPARE(errorOf([&] { rs.IsBOF(); }), QString("The recordset is not open."));
        QCOMPARE(errorOf([&] { rs.MoveFirst(); }), QString("The recordset is not open."));
        QCOMPARE(errorOf([&] { rs.Text("ProductName"); }), QString("The recordset is not open."));
        QCOMPARE(errorOf([&] { rs.AddNew(); }), QString("The recordset is not open."));
        // A database file without the table.
        QVERIFY(fx.exec("DROP TABLE LoggerTypes"));
        // Open checks the file itself: LoggerTypes is a known name, but once it is dropped,
        // opening it fails.
        QVERIFY(errorOf([&] { rs.Open("LoggerTypes"); }).contains("does not exist in the database"));
    }

    void openWithoutConnection()
    {
        db::Recordset rs;
        // No DatabaseFixture is made here, so there is no connection, and Open throws the
        // closed-connection text.
        QCOMPARE(errorOf([&] { rs.Open("Products"); }), db::connectionClosedText());
    }

    // Column names match in any letter case, but blanks count exactly: two inner blanks must stay
    // two, and a trailing blank makes an unknown name.
    void columnNames_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text"); // "" = unknown column
        QTest::newRow("as written") << "Recipe"
                                    << "Beltspeed"
                                    << "120";
        QTest::newRow("other case") << "Recipe"
                                    << "BeltSpeed"
                                    << "120";
        QTest::newRow("two blanks") << "SolderPastes"
                                    << "Max Soak  Rate"
                                    << "234";
        QTest::newRow("two blanks, other case") << "SolderPastes"
                                                << "max soak  rate"
                                                << "234";
        QTest::newRow("one blank is another name") << "SolderPastes"
                                                   << "Max Soak Rate"
                                                   << "";
        QTest::newRow("trailing blank") << "Products"
                                        << "ProductName "
                                        << "";
        QTest::newRow("setpoint spelling") << "OvenModels"
                                           << "SetPoint Units"
                                           << "0";
    }
    void columnNames()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, text);
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open(table);
        // The compare runs inside errorOf so that an unknown column's throw is caught; an empty
        // expected text means an error quoting the column is wanted instead.
        const QString error = errorOf([&] { QCOMPARE(rs.Text(column), text); });
        if (text.isEmpty())
            QVERIFY2(error.contains("'" + column + "'"), qPrintable(error));
        else
            QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void runDataByPosition()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("SELECT * FROM RunData");
        // Positions count from 0 in the table's column order: 14 columns.
        QCOMPARE(rs.Text(1), rs.Text("Date"));
        QCOMPARE(rs.GetValue(4), rs.GetValue("Run Data"));
        // The seeded Run Data value holds 1001 bytes.
        QCOMPARE(rs.ActualSize(4), qint64(1001));
        QVERIFY(errorOf([&] { rs.GetValue(13); }).isEmpty());
        // 13 is the last valid position; 14 is one past it, and the error names it.
        QVERIFY(errorOf([&] { rs.GetValue(14); }).contains("position 14"));
    }

    // Each row writes one value with the typed Put named by kind and reads it back as text. Text
    // written to a number column is converted on write: " 12 " reads as 12 and "120.0" as 120.
    // PutSingle stores 0.3f so that it reads 0.3, not the float's widened digits.
    void valuesAsText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("long") << "long"
                              << "OvenID" << QVariant(17) << "17";
        QTest::newRow("long from text") << "text"
                                        << "OvenID" << QVariant(" 12 ") << "12";
        QTest::newRow("double whole") << "double"
                                      << "Beltspeed" << QVariant(120.0) << "120";
        QTest::newRow("double fraction") << "double"
                                         << "Beltspeed" << QVariant(85.5) << "85.5";
        QTest::newRow("double small") << "double"
                                      << "DeltaTMax" << QVariant(1e-5) << "0.00001";
        QTest::newRow("double third") << "double"
                                      << "DeltaTMax" << QVariant(1.0 / 3) << "0.333333333333333";
        QTest::newRow("double from %3.1f text") << "text"
                                                << "Beltspeed" << QVariant("120.0") << "120";
        QTest::newRow("single") << "single"
                                << "DeltaTMax" << QVariant(0.3f) << "0.3";
        QTest::newRow("yes/no as text") << "text"
                                        << "TopAndBottomSame" << QVariant("-1") << "-1";
        QTest::newRow("yes/no as long") << "long"
                                        << "TopAndBottomSame" << QVariant(0) << "0";
        QTest::newRow("yes/no as double") << "double"
                                          << "TopAndBottomSame" << QVariant(-1.0) << "-1";
        QTest::newRow("text") << "text"
                              << "Recipe Name" << QVariant(" Mixed Case ") << " Mixed Case ";
    }
    void valuesAsText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("Recipe");
        if (kind == "long")
            rs.PutLong(column, value.toInt());
        else if (kind == "double")
            rs.PutDouble(column, value.toDouble());
        else if (kind == "single")
            rs.PutSingle(column, value.toFloat());
        else
            rs.PutText(column, value.toString());
        rs.Update();
        // A second recordset reads the stored row, not the value the writer still has pending.
        db::Recordset other;
        other.Open("Recipe");
        QCOMPARE(other.Text(column), text);
    }

    void nullKeepsTheTargetInAListFill()
    {
        DatabaseFixture fx;
        QVERIFY(fx.exec("DELETE FROM OvenManufacturers"));
        QVERIFY(fx.exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('A'), (NULL), ('B')"));
        db::Recordset rs;
        rs.Open("OvenManufacturers");
        QStringList list;
        QString name;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            // GetText leaves its target untouched on a NULL, so the NULL row repeats "A" from the
            // row before it.
            rs.GetText("ManufacturerName", name);
            list << name;
        }
        QCOMPARE(list, QStringList({"A", "A", "B"}));
    }

    void lookupsAreExactAndTakeTheFirst_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("found"); // ProductID text, "" = none
        QTest::newRow("exact") << "Product"
                               << "1";
        QTest::newRow("letter case") << "product"
                                     << "";
        QTest::newRow("trailing blank") << "Product "
                                        << "";
        // The first of the two X rows gets ID 2, after the seeded product 1; the break keeps that
        // first match.
        QTest::newRow("first of two") << "X"
                                      << "2";
    }
    void lookupsAreExactAndTakeTheFirst()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, found);
        DatabaseFixture fx;
        QVERIFY(fx.exec("INSERT INTO Products (ProductName, \"X Size\") VALUES ('X', 1), ('X', 2)"));
        db::Recordset rs;
        rs.Open("Products");
        QString key;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Matches("ProductName", wanted)) {
                rs.GetText("ProductID", key);
                break;
            }
        QCOMPARE(key, found);
        // After the break the recordset stays on the matched row, not at EOF.
        if (!found.isEmpty())
            QVERIFY(!rs.IsEOF());
    }

    void keysCompareAsText()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("RunData");
        QVERIFY(rs.Matches("RunID", "1"));
        // RunID is compared as text, so "01" does not match 1 even though the numbers are equal.
        QVERIFY(!rs.Matches("RunID", "01"));
        QVERIFY(rs.Matches("Sample Period", "1000"));
    }

    void nullNeverMatchesInACollectAllScan()
    {
        // The documented read would leave "7" from the row before and take
        // the NULL row for a match.
        DatabaseFixture fx;
        QVERIFY(fx.exec("DELETE FROM OvenZones"));
        QVERIFY(fx.exec("INSERT INTO OvenZones VALUES (7, 1, 10), (NULL, 2, 20), (8, 3, 30), (7, 4, 40)"));
        db::Recordset rs;
        rs.Open("OvenZones");
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.Matches("OvenID", "7")) {
                rs.Delete();
                rs.Update();
            }
        // The rows with Number 1 and 4 have OvenID 7 and go. The NULL row and the row with 8 stay,
        // leaving Numbers 2 and 3.
        QCOMPARE(scan("OvenZones", "Number"), QStringList({"2", "3"}));
    }

    void deleteEveryOtherRowInOneScan()
    {
        DatabaseFixture fx;
        QVERIFY(fx.exec("DELETE FROM OvenZones"));
        QVERIFY(fx.exec("INSERT INTO OvenZones VALUES (1, 1, 0), (1, 2, 0), (1, 3, 0), (1, 4, 0), (1, 5, 0)"));
        db::Recordset rs;
        rs.Open("OvenZones");
        int visited = 0;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            ++visited;
            // The even Numbers, 2 and 4, are deleted during the scan; MoveNext from a deleted row
            // still reaches the next one, so all five are visited.
            if (rs.Text("Number").toInt() % 2 == 0) {
                rs.Delete();
                rs.Update(); // nothing pending after a delete
                // The deleted row stays current, but reading it throws.
                QVERIFY(errorOf([&] { rs.Text("Number"); }).contains("deleted"));
            }
        }
        QCOMPARE(visited, 5);
        QCOMPARE(scan("OvenZones", "Number"), QStringList({"1", "3", "5"}));
    }

    void emptyTable()
    {
        DatabaseFixture fx;
        QVERIFY(fx.exec("DELETE FROM Products"));
        msg::Recorder rec;
        db::Recordset rs;
        QString name = "kept";
        // Opening an empty table is not an error; BOF and EOF are both true.
        QCOMPARE(db::block(nullptr, [&] { rs.Open("Products"); }), db::Outcome::Done);
        QVERIFY(rs.IsBOF() && rs.IsEOF());
        const auto outcome = db::block(nullptr, [&] {
            // stopIfEmpty ends the block as Stopped with one box before MoveFirst runs, so name
            // keeps "kept".
            db::stopIfEmpty(rs);
            rs.MoveFirst();
            rs.GetText("ProductName", name);
        });
        QCOMPARE(outcome, db::Outcome::Stopped);
        QCOMPARE(rec.texts(), QStringList({"表内数据为空"}));
        QCOMPARE(name, QString("kept"));
        // Without the empty test the first move is the error.
        rec.clear();
        QCOMPARE(db::block(nullptr, [&] { rs.MoveFirst(); }), db::Outcome::Failed);
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY(rec.boxes[0].text.contains("holds no row"));
        QCOMPARE(rec.boxes[0].caption, msg::defaultCaption());
        rs.MoveLast(); // only ever the step before an add: harmless here
        QVERIFY(rs.IsBOF() && rs.IsEOF());
        QVERIFY(errorOf([&] { rs.MoveNext(); }).contains("at its end"));
        // With no row, every current-row operation throws "no current row", while MoveNext throws
        // the end message.
        QVERIFY(errorOf([&] { rs.Text("ProductName"); }).contains("no current row"));
        QVERIFY(errorOf([&] { rs.PutText("ProductName", "x"); }).contains("no current row"));
        QVERIFY(errorOf([&] { rs.Delete(); }).contains("no current row"));
        // An add into the emptied table adds: it can be filled again.
        rs.AddNew();
        rs.PutText("ProductName", "New");
        rs.Update();
        // Update makes the added row current, so BOF and EOF clear; ShowPic, never written, reads
        // 0.
        QVERIFY(!rs.IsBOF() && !rs.IsEOF());
        QCOMPARE(rs.Text("ProductName"), QString("New"));
        QCOMPARE(rs.Text("ShowPic"), QString("0"));
        QCOMPARE(scan("Products", "ProductName"), QStringList({"New"}));
    }

    void addMakesTheNewRowCurrent()
    {
        // Channel rows are added one after another after going to the last row.
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("ProductLoggerSettings");
        // Each AddNew followed by Update leaves the new row current, so the loop keeps appending
        // after it.
        rs.MoveLast();
        for (int ch = 1; ch <= 3; ++ch) {
            rs.AddNew();
            rs.PutLong("ProductID", 2);
            rs.PutText("Name", QStringLiteral("Channel %1").arg(ch));
            rs.PutLong("ColourR", 255);
            rs.Update();
            QCOMPARE(rs.Text("Name"), QStringLiteral("Channel %1").arg(ch));
            // Columns that were not written read back as stored: Enabled as 0 and XPos as NULL.
            QCOMPARE(rs.Text("Enabled"), QString("0"));
            QVERIFY(rs.IsNull("XPos"));
        }
        // The third added row is the last one, so one move reaches EOF.
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        // The key is numbered by the database; the row is found again by its name.
        db::Recordset products;
        products.Open("Products");
        products.AddNew();
        products.PutText("ProductName", "Second");
        products.Update();
        // The seed holds product 1, so the database numbers the new one 2, readable right after
        // Update.
        QCOMPARE(products.Text("ProductID"), QString("2"));
    }

    void movingStoresPendingChanges()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("OvenZones");
        rs.PutText("Length", "77");
        QCOMPARE(rs.Text("Length"), QString("77")); // the put value reads back before the update
        // Moving off a row writes its pending put without an Update: the first zone's Length is 77
        // in the file.
        rs.MoveNext();
        QCOMPARE(fx.scalar("SELECT Length FROM OvenZones ORDER BY rowid LIMIT 1").toInt(), 77);
    }

    void changesAreSeenByOtherRecordsets()
    {
        // Trimming writes the samples through one recordset and reads them
        // back through the current row of another.
        DatabaseFixture fx;
        db::Recordset reader, writer;
        reader.Open("RunData");
        writer.Open("RunData");
        QCOMPARE(reader.Text("TotalCounter"), QString("200"));
        writer.PutText("TotalCounter", "150");
        // 750 digits plus a trailing zero make 751 bytes; the reader sees that size.
        writer.AppendChunk(4, QByteArray(750, '1') + '\0');
        writer.Update();
        // The writer's update shows through the reader's current row without any move.
        QCOMPARE(reader.Text("TotalCounter"), QString("150"));
        QCOMPARE(reader.ActualSize(4), qint64(751));
        QCOMPARE(reader.GetChunk(4, 751).toByteArray().left(3), QByteArray("111"));
    }

    void rowsRemovedElsewhere()
    {
        DatabaseFixture fx;
        db::Recordset rs, other;
        rs.Open("OvenZones");
        other.Open("OvenZones");
        // The other recordset deletes the first zone while rs is still on it.
        other.Delete();
        QVERIFY(errorOf([&] { rs.Text("Number"); }).contains("deleted"));
        QVERIFY(errorOf([&] { rs.ActualSize("Number"); }).contains("deleted"));
        rs.PutText("Length", "1");
        // The put is accepted, but the Update fails because the row is deleted.
        QVERIFY(errorOf([&] { rs.Update(); }).contains("deleted"));
        // Moving on recovers: the next zone, Number 2, reads normally.
        rs.MoveNext();
        QCOMPARE(rs.Text("Number"), QString("2"));
    }

    void refusedTextLeavesEarlierRows()
    {
        DatabaseFixture fx;
        msg::Recorder rec;
        db::Recordset rs;
        rs.Open("OvenZones");
        const auto outcome = db::block(nullptr, [&] {
            rs.AddNew();
            rs.PutText("OvenID", "2");
            rs.PutLong("Number", 1);
            rs.Update();
            rs.AddNew();
            // Empty text is refused for OvenID, and the box names the table and column.
            rs.PutText("OvenID", "");
            rs.PutLong("Number", 2);
            rs.Update();
            rs.AddNew(); // never reached
        });
        QCOMPARE(outcome, db::Outcome::Failed);
        QCOMPARE(rec.boxes.size(), 1);
        QVERIFY2(rec.boxes[0].text.contains("OvenZones.OvenID"), qPrintable(rec.boxes[0].text));
        // The earlier add stays, because block does not undo; 5 rows means 4 seeded zones plus
        // that one.
        QCOMPARE(fx.scalar("SELECT count(*) FROM OvenZones WHERE OvenID = 2").toInt(), 1);
        QCOMPARE(fx.scalar("SELECT count(*) FROM OvenZones").toInt(), 5);
        rs.Update(); // the refused row is gone with its error
        QCOMPARE(fx.scalar("SELECT count(*) FROM OvenZones").toInt(), 5);
        // Non-numeric text for a number column is refused the same way.
        QVERIFY(errorOf([&] {
                    rs.PutText("Length", "abc");
                    rs.Update();
                }).contains("OvenZones.Length"));
    }

    void longBinaryOfFullSize()
    {
        DatabaseFixture fx;
        // 1,440,000 digit bytes plus a zero; ActualSize counts the zero, and variantToText stops
        // before it.
        const QByteArray text(1440000, '5');
        db::Recordset rs;
        rs.Open("RunData");
        rs.AppendChunk(4, text + '\0');
        rs.Update();

        db::Recordset reader;
        reader.Open("SELECT * FROM RunData");
        const qint64 size = reader.ActualSize(4);
        QCOMPARE(size, qint64(1440001));
        const QVariant chunk = reader.GetChunk(4, size);
        QCOMPARE(chunk.typeId(), QMetaType::QByteArray);
        QCOMPARE(chunk.toByteArray().size(), 1440001);
        QCOMPARE(conv::variantToText(chunk).size(), 1440000);
        // GetChunk keeps its place in the column, so after all the bytes are read the next call
        // returns null.
        QVERIFY(reader.GetChunk(4, size).isNull()); // nothing is left
        // Chunks go on from where the last one stopped; a move starts again.
        reader.MoveFirst();
        // From the start again, chunks of 1,000,000 give a full chunk, then the remaining 440,001
        // bytes.
        QCOMPARE(reader.GetChunk(4, 1000000).toByteArray().size(), 1000000);
        QCOMPARE(reader.GetChunk(4, 1000000).toByteArray().size(), 440001);
        QVERIFY(!reader.IsNull("Run Data"));
    }

    void appendChunkReplacesThenAppends()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("RunData");
        // Two appends before one Update join, with the column named in either case.
        rs.AppendChunk("Run Data", "abc");
        rs.AppendChunk("run data", "def");
        rs.Update();
        QCOMPARE(rs.GetChunk(4, 100).toByteArray(), QByteArray("abcdef"));
        rs.MoveFirst();
        // After a move, the first append replaces the stored value, so only "xy" is left.
        rs.AppendChunk(4, "xy");
        rs.Update();
        QCOMPARE(fx.scalar("SELECT \"Run Data\" FROM RunData").toByteArray(), QByteArray("xy"));
    }

    void pictureBytesAndRemovedPicture()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("Products");
        // The seed product has no picture: the removal's empty text.
        QCOMPARE(rs.ActualSize("Picture"), qint64(0));
        // With no picture, GetChunk returns an empty QString, not bytes.
        QCOMPARE(rs.GetChunk("Picture", 10).typeId(), QMetaType::QString);
        const QByteArray jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
        rs.AppendChunk("Picture", jpeg);
        rs.Update();
        QCOMPARE(rs.ActualSize("Picture"), qint64(10));
        QCOMPARE(rs.GetChunk("Picture", 10).toByteArray(), jpeg);
        // Removing a picture writes empty text, which reads as size 0.
        rs.PutText("Picture", "");
        rs.Update();
        QCOMPARE(rs.ActualSize("Picture"), qint64(0));
        QVERIFY(fx.exec("UPDATE Products SET Picture = NULL"));
        rs.Open("Products");
        QCOMPARE(rs.ActualSize("Picture"), qint64(0));
        // A NULL picture also has size 0, but GetChunk gives a null variant, which tells it apart
        // from the removed picture.
        QVERIFY(rs.GetChunk("Picture", 10).isNull());
    }

    void purgeOfRunsWithoutSamples()
    {
        DatabaseFixture fx;
        QVERIFY(fx.exec("INSERT INTO RunData (Date) VALUES ('a'), ('b')"));
        // x'00' is a one-byte binary, not NULL, so run c survives the purge, while a and b have no
        // samples and go.
        QVERIFY(fx.exec("INSERT INTO RunData (Date, \"Run Data\") VALUES ('c', x'00')"));
        db::Recordset rs;
        rs.Open("RunData");
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            if (rs.IsNull("Run Data")) {
                rs.Delete();
                rs.Update();
            }
        // The seeded run has samples and stays, ahead of c.
        QCOMPARE(scan("RunData", "Date"), QStringList({"2012-07-23 09:05:30", "c"}));
    }

    void savedQueriesAreReadOnly()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("Data_Runs_Query");
        QCOMPARE(rs.Text("ProductName"), QString("Product"));
        QCOMPARE(rs.Text("recipe name"), QString("RECIPE"));
        // Writes of every kind into a saved query throw read-only, while reads and moves still
        // work.
        QVERIFY(errorOf([&] { rs.PutText("Comment", "x"); }).contains("read-only"));
        QVERIFY(errorOf([&] { rs.AddNew(); }).contains("read-only"));
        QVERIFY(errorOf([&] { rs.Delete(); }).contains("read-only"));
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        QVERIFY(errorOf([&] { rs.Text("RunID"); }).contains("no current row"));
        // MoveLast from EOF goes back to the query's only row.
        rs.MoveLast();
        QCOMPARE(rs.Text("RunID"), QString("1"));
    }

    // A saved query opened for some of its columns reads them (by name in
    // any letter case or by position) as the whole query does, row by row
    // and after MoveLast, also beside a Where on a column it does not read;
    // reading any other column is an error that names it.
    void savedQueryReadsOnlyTheColumnsAsked()
    {
        DatabaseFixture fx;
        {
            db::Recordset runs;
            runs.Open("RunData");
            runs.AddNew();
            runs.PutText("Date", "2013-01-01 08:00:00");
            runs.PutLong("ProductID", 1);
            runs.Update();
        }
        // Names in other letter cases and position 0 are mixed, and each must read alike through
        // both recordsets.
        const QList<db::Field> read{"date", "PRODUCTNAME", 0};
        db::Recordset all, some;
        all.Open("Data_Runs_Query");
        some.Open("Data_Runs_Query", db::Where().reading(read));
        int rows = 0;
        for (; !all.IsEOF(); all.MoveNext(), some.MoveNext(), ++rows) {
            QVERIFY(!some.IsEOF());
            for (const db::Field &f : read)
                QCOMPARE(some.Text(f), all.Text(f));
        }
        // The seeded run plus the one added above make two rows.
        QCOMPARE(rows, 2);
        QVERIFY(some.IsEOF());
        some.MoveFirst();
        QCOMPARE(errorOf([&] { some.Text("Comment"); }),
                 QString("The column 'Comment' of Data_Runs_Query is not read by this recordset."));
        some.MoveLast();
        QCOMPARE(some.Text("Date"), QString("2013-01-01 08:00:00"));
        QVERIFY(!some.IsNull(0));

        db::Recordset one;
        // The filter is on Date, which is not among the columns read, and it still finds the row.
        one.Open("Data_Runs_Query", db::Where::textIs("Date", "2013-01-01 08:00:00").reading({"ProductName"}));
        QCOMPARE(one.Text("ProductName"), QString("Product"));
        QVERIFY(errorOf([&] { one.Text("Date"); }).contains("not read"));
        one.MoveNext();
        QVERIFY(one.IsEOF());
    }

    void orphanRunStaysListed()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("Products");
        // Deleting the only product leaves the seeded run without a product.
        rs.Delete();
        rs.Open("Data_Runs_Query");
        QVERIFY(!rs.IsBOF());
        QString product = "previous";
        // GetText reports a value and writes empty text, so the run is still listed with a blank
        // product name.
        QVERIFY(rs.GetText("ProductName", product));
        QCOMPARE(product, QString());
        QCOMPARE(rs.Text("Date"), QString("2012-07-23 09:05:30"));
    }

    void twoBlocksEachReportTheirError()
    {
        // A failed opening block leaves the work block on a closed recordset:
        // a second message, and the operation still ends normally.
        DatabaseFixture fx;
        msg::Recorder rec;
        db::Recordset rs;
        QStringList read;
        // The opening fails on an unknown table, and its box names that table.
        QCOMPARE(db::block(nullptr, [&] { rs.Open("SELECT * FROM Prodcts"); }), db::Outcome::Failed);
        QCOMPARE(db::block(nullptr,
                           [&] {
                               for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                                   read << rs.Text("ProductName");
                           }),
                 db::Outcome::Failed);
        QCOMPARE(rec.boxes.size(), 2);
        QVERIFY(rec.boxes[0].text.contains("Prodcts"));
        // The second box puts the block's read-failure words and the DbError text on two lines.
        QCOMPARE(rec.boxes[1].text, QStringLiteral("数据库读取出错,数据无法读取。\nThe recordset is not open."));
        // What was read before an error stays read.
        rec.clear();
        rs.Open("OvenZones");
        QCOMPARE(db::block(nullptr,
                           [&] {
                               for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                                   read << rs.Text(rs.Text("Number") == "3" ? "Lenght" : "Length");
                           }),
                 db::Outcome::Failed);
        // Zones 1 and 2 read Length 50. At Number 3 the unknown column throws and ends the block,
        // and the two values read stay.
        QCOMPARE(read, QStringList({"50", "50"}));
        QCOMPARE(rec.boxes.size(), 1);
        // The picture reads end without a message.
        rec.clear();
        // Report::Silent fails the block without showing a box.
        QCOMPARE(db::block(
                     nullptr, [&] { rs.GetChunk("Picture", 1); }, db::Report::Silent),
                 db::Outcome::Failed);
        QVERIFY(rec.boxes.isEmpty());
    }

    void saveRollsBackWhenItFailsHalfway()
    {
        // Removing a product's channel rows and adding them again: an error
        // in the middle must not lose the rows.
        DatabaseFixture fx;
        msg::Recorder rec;
        db::Recordset rs;
        // save deletes product 1's channel rows and adds six again inside atomicBlock; with
        // failAtChannel4, the fourth add's empty ColourR is refused.
        const auto save = [&](bool failAtChannel4) {
            return db::atomicBlock(nullptr, [&] {
                rs.Open("ProductLoggerSettings");
                db::stopIfEmpty(rs);
                for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                    if (rs.Matches("ProductID", "1")) {
                        rs.Delete();
                        rs.Update();
                    }
                rs.MoveLast();
                for (int ch = 1; ch <= 6; ++ch) {
                    rs.AddNew();
                    rs.PutLong("ProductID", 1);
                    rs.PutText("Name", QStringLiteral("Channel %1").arg(ch));
                    rs.PutText("ColourR", failAtChannel4 && ch == 4 ? "" : "9");
                    rs.Update();
                }
            });
        };
        QCOMPARE(save(true), db::Outcome::Failed);
        QCOMPARE(rec.boxes.size(), 1);
        // The failure undoes the deletes and the three adds, so the six seeded rows and their
        // colours are unchanged.
        QCOMPARE(fx.scalar("SELECT count(*) FROM ProductLoggerSettings").toInt(), 6);
        QCOMPARE(fx.scalar("SELECT group_concat(ColourR) FROM ProductLoggerSettings").toString(),
                 QString("255,0,0,255,128,0"));
        const auto second = save(false);
        QVERIFY2(second == db::Outcome::Done, qPrintable(rec.texts().join(" / ")));
        QCOMPARE(fx.scalar("SELECT group_concat(ColourR) FROM ProductLoggerSettings").toString(),
                 QString("9,9,9,9,9,9"));
        // The successful save adds no box, so the count stays at the one from the failure.
        QCOMPARE(rec.boxes.size(), 1);
    }

    void transactionScopes()
    {
        DatabaseFixture fx;
        {
            db::Transaction outer;
            QVERIFY(outer.IsActive());
            QVERIFY(fx.exec("INSERT INTO LoggerTypes VALUES ('kept')"));
            {
                // An inner Transaction that ends without Commit rolls back only its own insert,
                // and the outer one carries on.
                db::Transaction inner;
                QVERIFY(fx.exec("INSERT INTO LoggerTypes VALUES ('undone')"));
            } // not committed: rolled back
            {
                db::Transaction inner;
                QVERIFY(fx.exec("INSERT INTO LoggerTypes VALUES ('inner')"));
                inner.Commit();
            }
            outer.Commit();
        }
        QCOMPARE(fx.scalar("SELECT group_concat(Name) FROM LoggerTypes WHERE rowid > 6").toString(),
                 QString("kept,inner"));
        {
            db::Transaction tx;
            QVERIFY(fx.exec("DELETE FROM LoggerTypes"));
        }
        // tx is never committed, so the DELETE is undone. The six seeded names plus kept and inner
        // make 8.
        QCOMPARE(fx.scalar("SELECT count(*) FROM LoggerTypes").toInt(), 8);
    }

    void channelRowsKeepTheirOrderWhenAddedAgain()
    {
        DatabaseFixture fx;
        db::Recordset rs;
        rs.Open("ProductLoggerSettings");
        rs.MoveLast();
        for (int ch = 1; ch <= 2; ++ch) {
            rs.AddNew();
            rs.PutLong("ProductID", 2);
            rs.PutText("Name", QStringLiteral("P2 %1").arg(ch));
            rs.Update();
        }
        QCOMPARE(db::atomicBlock(nullptr,
                                 [&] {
                                     rs.Open("ProductLoggerSettings");
                                     for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
                                         if (rs.Matches("ProductID", "1"))
                                             rs.Delete();
                                     rs.MoveLast();
                                     for (int ch = 1; ch <= 6; ++ch) {
                                         rs.AddNew();
                                         rs.PutLong("ProductID", 1);
                                         rs.PutText("Name", QStringLiteral("Channel %1").arg(ch));
                                         rs.Update();
                                     }
                                 }),
                 db::Outcome::Done);
        // Re-added rows go at the end in add order, after product 2's rows.
        QCOMPARE(scan("ProductLoggerSettings", "Name"),
                 QStringList(
                     {"P2 1", "P2 2", "Channel 1", "Channel 2", "Channel 3", "Channel 4", "Channel 5", "Channel 6"}));
    }
    // A saved query reads every kind of stored value as the driver reads
    // it, and as the same text: the program's own query stands in for any
    // saved query here, made over values a file may hold.
    void savedQueryReadsValuesAsTheDriver()
    {
        DatabaseFixture fx;
        // Each value becomes one row of a temporary view, and the driver's own read of that view
        // is the expectation.
        const QStringList values{"NULL",
                                 "0",
                                 "-17",
                                 "9223372036854775807",
                                 "-9223372036854775808",
                                 "0.1",
                                 "1e300",
                                 "-2.5e-7",
                                 "''",
                                 "' Mixed 温差 ü '",
                                 "'2012-07-23 09:05:30'",
                                 "'a' || char(0) || 'b'",
                                 "x''",
                                 "x'41004243'",
                                 "x'e6b8a9'",
                                 "CAST(x'ff41c3' AS TEXT)"};
        QStringList rows;
        for (int i = 0; i < values.size(); ++i)
            rows << QStringLiteral("SELECT %1 AS \"RunID\", %2 AS \"Date\", 'p' AS \"ProductName\"")
                        .arg(i)
                        .arg(values[i]);
        // The temporary view of that name is dropped first so that the new one can take the name.
        QVERIFY(fx.exec("DROP VIEW temp.\"Run_Products_Query\""));
        QVERIFY(fx.exec("CREATE TEMP VIEW \"Run_Products_Query\" AS " + rows.join(" UNION ALL ")));

        QSqlQuery driver(fx.connection()->database());
        QVERIFY(driver.exec("SELECT \"Date\" FROM temp.\"Run_Products_Query\""));
        db::Recordset all, some;
        all.Open("Run_Products_Query");
        some.Open("Run_Products_Query", db::Where().reading({"Date"}));
        for (const QString &v : values) {
            QVERIFY2(driver.next() && !all.IsEOF() && !some.IsEOF(), qPrintable(v));
            const QVariant expected = driver.value(0);
            // Both the full and the column-limited recordset must match the driver in type, value
            // and nullness.
            for (db::Recordset *rs : {&all, &some}) {
                const QVariant got = rs->GetValue("Date");
                QCOMPARE(got.typeId(), expected.typeId());
                QVERIFY2(got == expected && got.isNull() == expected.isNull(), qPrintable(v));
                QCOMPARE(rs->IsNull("Date"), expected.isNull());
                QString text = "before";
                // On NULL, GetText returns false and leaves its target as it was; otherwise its
                // text and Matches agree with variantToText.
                QCOMPARE(rs->GetText("Date", text), !expected.isNull());
                QCOMPARE(text, expected.isNull() ? QString("before") : conv::variantToText(expected));
                QCOMPARE(rs->Matches("Date", conv::variantToText(expected)), !expected.isNull());
                rs->MoveNext();
            }
        }
        QVERIFY(!driver.next());
        QVERIFY(all.IsEOF() && some.IsEOF());
        // After MoveLast the last row is still read alike.
        some.MoveLast();
        // MoveLast reaches the final value in the list, read the same as in the scan.
        QCOMPARE(some.Text("Date"), QString("\uFFFDA\uFFFD"));
    }

    // Closing the connection ends a saved query left in the middle of its
    // rows: the file is free for another program at once, and the query
    // reports the closed connection instead of reading on.
    void closingEndsASavedQueryMidway()
    {
        DatabaseFixture fx;
        QVERIFY(fx.exec("INSERT INTO \"RunData\" (\"Date\", \"ProductID\") VALUES ('2013-01-01 08:00:00', 1)"));
        db::Recordset rs;
        rs.Open("Data_Runs_Query");
        QVERIFY(!rs.IsEOF());
        testsupport::DatabasePeer peer(fx.path());
        QVERIFY(peer.ok());
        // The query's read keeps writers out while it is open.
        QVERIFY(peer.run("BEGIN EXCLUSIVE").startsWith("error"));
        // Close ends the open query's read at once, so the peer's exclusive lock now succeeds.
        fx.connection()->Close();
        QCOMPARE(peer.run("BEGIN EXCLUSIVE"), QString("ok"));
        QCOMPARE(peer.run("COMMIT"), QString("ok"));
        // The recordset left open now throws the closed-connection text on reads and moves.
        QCOMPARE(errorOf([&] { rs.Text("Date"); }), db::connectionClosedText());
        QCOMPARE(errorOf([&] { rs.MoveNext(); }), db::connectionClosedText());
        // Opened again, the connection reads the query afresh.
        QVERIFY(fx.connection()->Open(fx.path()));
        rs.Open("Data_Runs_Query");
        QCOMPARE(rs.Text("RunID"), QString("1"));
    }
};

QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
