// The oven catalogue's table steps on a seeded database: the rows each save
// writes, the names refused, and saves that leave the tables as they were
// when a step fails. The seed holds maker 1 "Maker" with model 1 "Model"
// (4 zones of 50), the only zone rows.

#include "catalogue/core/OvenTables.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"
#include "support/StoredValues.h"

#include <QtTest>

using testsupport::DatabaseFixture;

namespace {

// Refusal text recorded when a model or maker save finds OvenZones with no rows; the tests compare
// it verbatim, so it must match the message the catalogue raises character for character.
const QString kEmpty = QStringLiteral("表内数据为空");

// A list's entries as "name=key".
QStringList entries(const QList<names::Keyed> &list)
{
    // Entries keep the list's order, so a comparison checks the order the catalogue returned as
    // well as the contents.
    QStringList out;
    for (const names::Keyed &e : list)
        out << e.name + QLatin1Char('=') + e.key;
    return out;
}

catalogue::ZoneTexts texts(const QStringList &l)
{
    // Fills only the first l.size() slots and leaves the rest at their default. An empty list
    // therefore gives a ZoneTexts with every slot empty, and callers pass at most as many texts as
    // ZoneTexts holds.
    catalogue::ZoneTexts t;
    for (int i = 0; i < l.size(); ++i)
        t[std::size_t(i)] = l.at(i);
    return t;
}

} // namespace

// init gives each test function, and each data row, a fresh seeded database and recorder. The
// catalogue calls take nullptr as the parent window, and the message boxes they raise are read
// back from m_rec.
class TestOvenTables : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> m_db;
    // texts() lists the message boxes raised since init. An empty list is how a test proves a save
    // showed nothing.
    std::unique_ptr<msg::Recorder> m_rec;

    // The query's single value as text. Every helper below builds one string so that whole tables
    // can be compared with QCOMPARE.
    QString rows(const QString &sql) const { return m_db->scalar(sql).toString(); }
    // The zone rows, in table order: "OvenID,Number,Length;...".
    QString zones() const
    {
        // Ordering by rowid shows the rows in the order they were written. A rebuild that deletes
        // and re-adds zone rows therefore shows up in the order it wrote them, not sorted by zone
        // number.
        return rows("SELECT group_concat(OvenID || ',' || Number || ',' || Length, ';') "
                    "FROM (SELECT * FROM OvenZones ORDER BY rowid)");
    }
    QString models() const
    {
        // Columns in order: OvenID, maker, Model, Number Zones, Units, Type, Length Units,
        // Setpoint Units. For example, the default model of a second maker reads
        // "2,2,M-New,4,1,0,0,0".
        return rows("SELECT group_concat(OvenID || ',' || ManufacturerID || ',' || Model || ',' || \"Number Zones\" "
                    "|| ',' || Units || ',' || Type || ',' || \"Length Units\" || ',' || \"Setpoint Units\", ';') "
                    "FROM (SELECT * FROM OvenModels ORDER BY rowid)");
    }
    QString makers() const
    {
        // Makers as "ManufacturerID,ManufacturerName" in rowid order, e.g. "1,Maker" for the seed.
        return rows("SELECT group_concat(ManufacturerID || ',' || ManufacturerName, ';') "
                    "FROM (SELECT * FROM OvenManufacturers ORDER BY rowid)");
    }
    // Snapshot of all three tables, taken before a save and compared after it. This proves that a
    // refused or failed save left nothing behind in any of them.
    QString everything() const { return makers() + "|" + models() + "|" + zones(); }
    // Makes the database refuse the n-th added or changed zone row from now on.
    bool failZoneWrite(int n) const
    {
        // Both triggers append to the same Writes table, so inserts and updates of zone rows share
        // one count. The write that brings the count to n aborts with "zone write refused", the
        // text the tests look for in the recorded box. For example, with n = 3 the first two
        // writes pass and the third is refused.
        return m_db->exec("CREATE TABLE Writes (n INTEGER)")
               && m_db->exec(
                   QStringLiteral(
                       "CREATE TRIGGER failAdd BEFORE INSERT ON OvenZones BEGIN "
                       "INSERT INTO Writes VALUES (1); "
                       "SELECT RAISE(ABORT, 'zone write refused') WHERE (SELECT count(*) FROM Writes) = %1; END")
                       .arg(n))
               && m_db->exec(
                   QStringLiteral(
                       "CREATE TRIGGER failChange BEFORE UPDATE ON OvenZones BEGIN "
                       "INSERT INTO Writes VALUES (1); "
                       "SELECT RAISE(ABORT, 'zone write refused') WHERE (SELECT count(*) FROM Writes) = %1; END")
                       .arg(n));
    }

private slots:
    // Runs before every test function and data row, so no test sees another's inserts. QVERIFY
    // stops the test if the fixture could not open or seed its database.
    void init()
    {
        m_db = std::make_unique<DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
    }

    // Drops the recorder and the fixture so the next row starts from a new seed.
    void cleanup()
    {
        m_rec.reset();
        m_db.reset();
    }

    // Adding a maker writes three things: the maker row (key 2), a default model "<name>-New" with
    // Units 1, and four zone rows of length 0. A new maker therefore never lands without a model,
    // and the seed's rows are left untouched.
    void addMakerWritesDefaultModelAndZones()
    {
        QCOMPARE(catalogue::addMaker(nullptr, "M"), catalogue::Save::Saved);
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(makers(), QStringLiteral("1,Maker;2,M"));
        QCOMPARE(models(), QStringLiteral("1,1,Model,4,0,0,0,0;2,2,M-New,4,1,0,0,0"));
        QCOMPARE(zones(), QStringLiteral("1,1,50;1,2,50;1,3,50;1,4,50;2,1,0;2,2,0;2,3,0;2,4,0"));
        QCOMPARE(entries(catalogue::makers(nullptr)), QStringList({"Maker=1", "M=2"}));
        QCOMPARE(entries(catalogue::models(nullptr, catalogue::makerKey(nullptr, "M"))), QStringList({"M-New=2"}));
    }

    // The maker name check is exact. It is case-sensitive and does not trim, so "maker" and "Maker
    // " save. Renaming a maker to its own name is refused, because the check does not skip the
    // maker being renamed. A leftover model "Mod-New" does not block adding maker "Mod".
    void makerNames_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("add empty") << false << ""
                                   << "厂商信息不能为空!";
        QTest::newRow("add existing") << false << "Maker"
                                      << "厂商名字已存在,请重新输入!";
        QTest::newRow("add other case") << false << "maker"
                                        << "";
        QTest::newRow("add trailing blank") << false << "Maker "
                                            << "";
        QTest::newRow("add, a deleted maker's default model left") << false << "Mod"
                                                                   << "";
        QTest::newRow("rename empty") << true << ""
                                      << "厂商信息不能为空!";
        QTest::newRow("rename to itself") << true << "Maker"
                                          << "厂商名字已存在,请重新输入!";
        QTest::newRow("rename to another maker") << true << "Other"
                                                 << "厂商名字已存在,请重新输入!";
        QTest::newRow("rename other case") << true << "maker"
                                           << "";
    }

    void makerNames()
    {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // "Other" takes key 2, so a maker added in a saving row is expected at key 3, and "rename
        // to another maker" has a name to collide with.
        QVERIFY(m_db->exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Other')"));
        // A model left behind by a deleted maker "Mod".
        QVERIFY(
            m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (9, 'Mod-New', 4)"));
        const QString before = everything();
        // Every rename targets maker 1, the seed's "Maker".
        const catalogue::Save saved =
            rename ? catalogue::renameMaker(nullptr, "1", name) : catalogue::addMaker(nullptr, name);
        QCOMPARE(saved, message.isEmpty() ? catalogue::Save::Saved : catalogue::Save::Refused);
        QCOMPARE(m_rec->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refusal must leave every table as before. A save is checked only on the column it
        // should have changed.
        if (!message.isEmpty())
            QCOMPARE(everything(), before);
        else if (rename)
            QCOMPARE(rows("SELECT ManufacturerName FROM OvenManufacturers WHERE ManufacturerID = 1"), name);
        else
            QCOMPARE(catalogue::makerKey(nullptr, name), QStringLiteral("3"));
    }

    // A database error inside the save returns Failed, not Refused. The database's own error text
    // reaches the box, and the maker and model rows written before the refused zone row are
    // undone.
    void addMakerLandsWholeOrNotAtAll()
    {
        // The third default zone row is refused: the maker and its model go too.
        QVERIFY(failZoneWrite(3));
        const QString before = everything();
        QCOMPARE(catalogue::addMaker(nullptr, "M"), catalogue::Save::Failed);
        QCOMPARE(m_rec->texts().size(), 1);
        QVERIFY(m_rec->texts().first().contains("zone write refused"));
        QCOMPARE(everything(), before);
    }

    // Zones past the shown texts are written as 0. A shown text is cut to a whole number, so
    // "12.5" gives 12. Empty and non-numeric texts such as "x" give 0.
    void addModel_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("zones");
        QTest::addColumn<QString>("expected");
        QTest::newRow("7 zones from 5 shown") << QStringList{"100", "110", "120", "130", "140"} << 7
                                              << "3,1,100;3,2,110;3,3,120;3,4,130;3,5,140;3,6,0;3,7,0";
        QTest::newRow("12.5 becomes 12") << QStringList{"12.5", "", "x"} << 3 << "3,1,12;3,2,0;3,3,0";
    }

    void addModel()
    {
        QFETCH(QStringList, shown);
        QFETCH(int, zones);
        QFETCH(QString, expected);
        // "Two" takes OvenID 2, so the model added here is expected at OvenID 3.
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, 'Two', 4)"));
        QCOMPARE(catalogue::addModel(nullptr, "1", "New", zones, texts(shown)), catalogue::Save::Saved);
        // For 7 zones the expected string is "1New71000": maker 1, name New, 7 zones, Units 1,
        // then Type, Length Units and Setpoint Units all 0.
        QCOMPARE(rows("SELECT ManufacturerID || Model || \"Number Zones\" || Units || Type || \"Length Units\" "
                      "|| \"Setpoint Units\" FROM OvenModels WHERE OvenID = 3"),
                 "1New" + QString::number(zones) + "1000");
        QCOMPARE(rows("SELECT group_concat(OvenID || ',' || Number || ',' || Length, ';') FROM "
                      "(SELECT * FROM OvenZones WHERE OvenID = 3 ORDER BY rowid)"),
                 expected);
    }

    // Model names must be unique across all makers, not only within one maker: "Theirs" belongs to
    // maker 7 and still blocks maker 1. Editing with the name unchanged saves even though that
    // name is in the table.
    void modelNames_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("add empty") << false << ""
                                   << "型号信息不能为空!";
        QTest::newRow("add, another maker's model") << false << "Theirs"
                                                    << "型号名字已存在,请重新输入!";
        QTest::newRow("add, the maker's own model") << false << "Model"
                                                    << "型号名字已存在,请重新输入!";
        QTest::newRow("edit empty") << true << ""
                                    << "型号信息不能为空!";
        QTest::newRow("edit, another maker's model") << true << "Theirs"
                                                     << "型号名字已存在,请重新输入!";
        QTest::newRow("edit, unchanged name") << true << "Model"
                                              << "";
        QTest::newRow("edit, new name") << true << "Renamed"
                                        << "";
    }

    void modelNames()
    {
        QFETCH(bool, edit);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Maker 7 has no row in OvenManufacturers, yet its model still counts in the name check.
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (7, 'Theirs', 4)"));
        const QString before = everything();
        const catalogue::ZoneTexts shown = texts({"50", "50", "50", "50"});
        // editModel takes the key, the name as stored, the name typed, the zone count, and the
        // shown lengths.
        const catalogue::Save saved = edit ? catalogue::editModel(nullptr, "1", "Model", name, 4, shown)
                                           : catalogue::addModel(nullptr, "1", name, 4, shown);
        QCOMPARE(saved, message.isEmpty() ? catalogue::Save::Saved : catalogue::Save::Refused);
        QCOMPARE(m_rec->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(everything(), before);
        else
            QCOMPARE(rows("SELECT Model FROM OvenModels WHERE OvenID = 1"), name);
    }

    // A stored empty name the rule would refuse, left as it was: the edit
    // saves, and a zone count typed beside it lands.
    void storedEmptyModelNameLeftAsItWas()
    {
        // The empty-name rule applies only when the name changes. The first edit, with nothing
        // changed, writes nothing. The second edit, with only the count changed, saves with the
        // name still empty.
        QVERIFY(m_db->exec("UPDATE OvenModels SET Model = '' WHERE OvenID = 1"));
        const QString before = everything();
        const catalogue::ZoneTexts shown = texts({"50", "50", "50", "50"});
        QCOMPARE(catalogue::editModel(nullptr, "1", "", "", 4, shown), catalogue::Save::Saved);
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(everything(), before);
        QCOMPARE(catalogue::editModel(nullptr, "1", "", "", 5, shown), catalogue::Save::Saved);
        QCOMPARE(rows("SELECT \"Number Zones\" FROM OvenModels WHERE OvenID = 1"), QStringLiteral("5"));
    }

    // Growing a model pads the new zones with length 0. Shrinking it drops the rows past the new
    // count.
    void editModelRebuildsZones_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("4 to 6") << 6 << "1,1,50;1,2,60;1,3,70;1,4,80;1,5,0;1,6,0";
        QTest::newRow("4 to 3") << 3 << "1,1,50;1,2,60;1,3,70";
    }

    void editModelRebuildsZones()
    {
        // The model's rows are the only rows of OvenZones: removing them
        // must not leave the add facing an empty table.
        QFETCH(int, count);
        QFETCH(QString, expected);
        // Sets the lengths to 50, 60, 70 and 80. Every row then differs, and a row written to the
        // wrong zone would show.
        QVERIFY(m_db->exec("UPDATE OvenZones SET Length = 40 + 10 * Number"));
        // Reads the lengths the way the page shows them, then hands them back unchanged, as a
        // dialog would.
        const std::optional<catalogue::ZoneTexts> shown = catalogue::zoneLengths(nullptr, "1");
        QVERIFY(shown);
        QCOMPARE(catalogue::editModel(nullptr, "1", "Model", "Model", count, *shown), catalogue::Save::Saved);
        QCOMPARE(m_rec->texts(), QStringList());
        QCOMPARE(zones(), expected);
        // The columns the dialog does not show stay as stored.
        QCOMPARE(rows("SELECT \"Number Zones\" || Units FROM OvenModels WHERE OvenID = 1"),
                 QString::number(count) + "0");
    }

    // "kept" holds zones 1 to 3 with their SQLite storage kinds: integer 51, real 12.5, text x53.
    // This shows the edit writes back the values it read, unconverted. Zone 4 takes 77 from the
    // stray zone 7 row, and any further zones take 0.
    void everyModelEditLaysDownTheZoneRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected"); // the model's zone rows after the edit; "" none written
        const QString kept = QStringLiteral("1,1,integer:51;1,2,real:12.5;1,3,text:x53");
        QTest::newRow("nothing") << "Model" << 5 << "";
        QTest::newRow("name") << "Renamed" << 5 << kept + ";1,4,integer:77;1,5,integer:0";
        QTest::newRow("5 to 6 zones") << "Model" << 6 << kept + ";1,4,integer:77;1,5,integer:0;1,6,integer:0";
        QTest::newRow("5 to 3 zones") << "Model" << 3 << kept;
    }

    // A model of 5 zones stored with rows for zones 1 to 3 and a stray row
    // for zone 7, which the page shows as zone 4's: any edit lays down its
    // zone rows 1 to the new count with the lengths the page held (as they
    // were stored, whatever their kind), and no row past it; the rows of
    // another oven stay. An edit with nothing changed writes nothing.
    void everyModelEditLaysDownTheZoneRows()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QString, expected);
        // Lifts the column's type checks so that real and text values can be stored in Length. The
        // edit must then preserve their kinds.
        QVERIFY(m_db->dropTypeChecks("OvenZones"));
        QVERIFY(m_db->exec("UPDATE OvenModels SET \"Number Zones\" = 5"));
        // Removing zone 4 and adding a stray zone 7 for oven 1 builds the gap that zoneLengths
        // fills positionally.
        QVERIFY(m_db->exec("DELETE FROM OvenZones WHERE Number = 4"));
        QVERIFY(m_db->exec("UPDATE OvenZones SET Length = CASE Number WHEN 1 THEN 51 WHEN 2 THEN 12.5 ELSE 'x53' END"));
        // Oven 2's row (2,1,99) must survive every edit of oven 1.
        QVERIFY(m_db->exec("INSERT INTO OvenZones VALUES (1, 7, 77), (2, 1, 99)"));
        // A byte-level snapshot. The "nothing" row must not even rewrite equal values.
        const QString before = m_db->storedBytes("OvenZones");
        const std::optional<catalogue::ZoneTexts> shown = catalogue::zoneLengths(nullptr, "1");
        QVERIFY(shown);
        QCOMPARE(catalogue::editModel(nullptr, "1", "Model", name, count, *shown), catalogue::Save::Saved);
        QCOMPARE(m_rec->texts(), QStringList());
        if (expected.isEmpty()) {
            QCOMPARE(m_db->storedBytes("OvenZones"), before);
            return;
        }
        // typeof() exposes the storage kind, so that 51 written back as text would fail the
        // comparison.
        QCOMPARE(rows("SELECT group_concat(OvenID || ',' || Number || ',' || typeof(Length) || ':' || Length, ';') "
                      "FROM (SELECT * FROM OvenZones WHERE OvenID = 1 ORDER BY rowid)"),
                 expected);
        // Oven 2's row must survive unchanged.
        QCOMPARE(rows("SELECT group_concat(Number || ',' || Length) FROM OvenZones WHERE OvenID = 2"), "1,99");
        QCOMPARE(rows("SELECT Model || ',' || \"Number Zones\" FROM OvenModels WHERE OvenID = 1"),
                 name + ',' + QString::number(count));
    }

    // The edit asks for 6 zones with two texts given. After the old rows are deleted, the second
    // insert is refused, so the deletes and the model row must roll back with it.
    void editModelRollsBack()
    {
        // The second new zone row is refused after the old rows are gone:
        // the old rows and the model row come back as they were.
        QVERIFY(failZoneWrite(2));
        const QString before = everything();
        QCOMPARE(catalogue::editModel(nullptr, "1", "Model", "Renamed", 6, texts({"1", "2"})), catalogue::Save::Failed);
        QCOMPARE(m_rec->texts().size(), 1);
        QVERIFY(m_rec->texts().first().contains("zone write refused"));
        QCOMPARE(everything(), before);
    }

    // With OvenZones empty, all three saves are refused with kEmpty before writing anything. This
    // includes addMaker, which would otherwise add a maker and model with no zone rows.
    void emptyZoneTableRefusesModelSaves()
    {
        QVERIFY(m_db->exec("DELETE FROM OvenZones"));
        const QString before = everything();
        QCOMPARE(catalogue::addModel(nullptr, "1", "New", 4, {}), catalogue::Save::Refused);
        QCOMPARE(catalogue::editModel(nullptr, "1", "Model", "Model", 5, {}), catalogue::Save::Refused);
        QCOMPARE(catalogue::addMaker(nullptr, "M"), catalogue::Save::Refused);
        QCOMPARE(m_rec->texts(), QStringList({kEmpty, kEmpty, kEmpty}));
        QCOMPARE(everything(), before);
    }

    // A rule's refusal inside a save is shown once the save has let the
    // lock go: while the operator reads it another program can write.
    void ruleBoxesLetOthersWrite_data()
    {
        // kind selects the call. 0: add a duplicate maker. 1: rename maker 2 to "Maker". 2: add a
        // duplicate model. 3: add a model while the zone table is empty.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("maker added, name in use") << 0 << "厂商名字已存在,请重新输入!";
        QTest::newRow("maker renamed, name in use") << 1 << "厂商名字已存在,请重新输入!";
        QTest::newRow("model added, name in use") << 2 << "型号名字已存在,请重新输入!";
        QTest::newRow("model added, no zone rows") << 3 << kEmpty;
    }

    void ruleBoxesLetOthersWrite()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Other')"));
        if (kind == 3)
            QVERIFY(m_db->exec("DELETE FROM OvenZones"));
        const QString before = everything();
        // A second connection to the same database file. WriteAtBox writes through it while a box
        // is up, and records the outcome in writes.
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        testsupport::WriteAtBox rec;
        rec.peer = &peer;
        catalogue::Save saved = catalogue::Save::Saved;
        if (kind == 0)
            saved = catalogue::addMaker(nullptr, "Maker");
        else if (kind == 1)
            saved = catalogue::renameMaker(nullptr, "2", "Maker");
        else
            saved = catalogue::addModel(nullptr, "1", kind == 2 ? "Model" : "New", 4, {});
        // Each kind is a refusal by rule, so the tables must still equal the snapshot taken before
        // the save.
        QCOMPARE(saved, catalogue::Save::Refused);
        QCOMPARE(rec.texts(), QStringList{text});
        // A single "ok" shows the peer's write went through while the refusal was showing. The
        // save was therefore not holding the lock at that moment.
        QCOMPARE(rec.writes, QStringList{"ok"});
        QCOMPARE(everything(), before);
    }

    // After zones 3 and 4 are deleted, saveLengths updates rows 1 and 2 and inserts rows 3 and 4.
    // It returns false when a write fails.
    void saveLengths()
    {
        // Rows that exist are changed in table order, missing ones added.
        QVERIFY(m_db->exec("DELETE FROM OvenZones WHERE Number > 2"));
        QVERIFY(catalogue::saveLengths(nullptr, "1", {100, 110, 120, 0}));
        QCOMPARE(zones(), QStringLiteral("1,1,100;1,2,110;1,3,120;1,4,0"));
        QCOMPARE(catalogue::zoneLengths(nullptr, "1")->at(2), QStringLiteral("120"));

        // A refused third write undoes the first two.
        QVERIFY(failZoneWrite(3));
        const QString before = zones();
        // All four zone rows exist now, so the four writes are updates. The third is refused, and
        // the first two are undone with it.
        QVERIFY(!catalogue::saveLengths(nullptr, "1", {1, 2, 3, 4}));
        QCOMPARE(zones(), before);
        QCOMPARE(m_rec->texts().size(), 1);
    }

    // Models of one name are each found by their own key.
    void ovenFoundByKey()
    {
        // Two models named "X" with keys 5 and 9 and different zone counts. Their zone rows are
        // interleaved, so a lookup by name, or by the first matching row, would return the wrong
        // data.
        QVERIFY(m_db->exec("INSERT INTO OvenModels (OvenID, ManufacturerID, Model, \"Number Zones\") VALUES "
                           "(5, 1, 'X', 4), (9, 1, 'X', 6)"));
        QVERIFY(m_db->exec("INSERT INTO OvenZones VALUES (5,1,11),(9,1,91),(9,2,92),(5,2,12)"));
        const catalogue::Oven oven = catalogue::findOven(nullptr, "9");
        QVERIFY(oven.found);
        QCOMPARE(oven.ovenId, QStringLiteral("9"));
        QCOMPARE(oven.zoneCount, QStringLiteral("6"));
        QCOMPARE(catalogue::findOven(nullptr, "5").zoneCount, QStringLiteral("4"));
        const catalogue::ZoneTexts lengths = *catalogue::zoneLengths(nullptr, "9");
        QCOMPARE(lengths[0], QStringLiteral("91"));
        QCOMPARE(lengths[1], QStringLiteral("92"));
        // A zone past the stored rows reads as an empty text, not "0".
        QCOMPARE(lengths[2], QString());
        // A key with no model, and an empty key, both come back not found.
        QVERIFY(!catalogue::findOven(nullptr, "2").found);
        QVERIFY(!catalogue::findOven(nullptr, QString()).found);
    }

    // Odd stored values in the columns the page reads: each shows as stored,
    // a NULL as empty, never the row before's or an earlier match's value.
    void storedTexts_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Text); }
    // value is an SQL literal from the shared table of odd stored values, and text is what the
    // page must show for it. The new model takes key 2.
    void storedTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model) VALUES (1, " + value + ")"));
        QCOMPARE(entries(catalogue::models(nullptr, "1")), (QStringList{"Model=1", text + "=2"}));
        QVERIFY(m_rec->texts().isEmpty());
    }
    void storedNumbers_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Integer); }
    // The same odd value goes into both Number Zones and a zone length of model 9. Model 5, which
    // shares the name, must not leak its values into model 9.
    void storedNumbers()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO OvenModels (OvenID, ManufacturerID, Model, \"Number Zones\") VALUES "
                           "(5, 1, 'X', 4), (9, 1, 'X', "
                           + value + ")"));
        QVERIFY(m_db->exec("INSERT INTO OvenZones VALUES (9, 1, 91), (9, 2, " + value + ")"));
        const catalogue::Oven oven = catalogue::findOven(nullptr, "9");
        QCOMPARE(oven.ovenId, QStringLiteral("9"));
        QCOMPARE(oven.zoneCount, text);
        const catalogue::ZoneTexts lengths = *catalogue::zoneLengths(nullptr, "9");
        QCOMPARE(lengths[0], QStringLiteral("91"));
        QCOMPARE(lengths[1], text);
        QVERIFY(m_rec->texts().isEmpty());
    }

    // Models 2, 3 and 4 are all named "X", two of them under maker 1. Deletes go by key.
    void deletes()
    {
        QVERIFY(m_db->exec("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Other')"));
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model) VALUES (1, 'X'), (1, 'X'), (2, 'X')"));
        // The one with the key, not the first of its name.
        catalogue::deleteModel(nullptr, "3");
        QCOMPARE(rows("SELECT group_concat(OvenID) FROM OvenModels"), QStringLiteral("1,2,4"));
        // Deleting a maker removes only its row; its models and their zones are kept.
        catalogue::deleteMaker(nullptr, "1");
        QCOMPARE(makers(), QStringLiteral("2,Other"));
        // Models and zones stay.
        QCOMPARE(rows("SELECT count(*) FROM OvenModels"), QStringLiteral("3"));
        QCOMPARE(rows("SELECT count(*) FROM OvenZones"), QStringLiteral("4"));
        QCOMPARE(m_rec->texts(), QStringList());
    }
};

// Runs on a QCoreApplication, so no widget is created. Every catalogue call is passed nullptr as
// its parent.
QTEST_GUILESS_MAIN(TestOvenTables)
#include "tst_oventables.moc"
