// The data-import page's database steps, called without the page.
#include "logger/core/ImportPage.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "shell/db/SetPoints.h"
#include "support/Database.h"
#include "support/StoredValues.h"

#include <QtTest>

#include <algorithm>

namespace ip = logger::importpage;
using testsupport::DatabaseFixture;

namespace {

// Keeps only the names, in the order the lister returns them, so that a whole list compares
// against one QStringList.
QStringList shown(const QList<names::Keyed> &entries)
{
    QStringList out;
    for (const names::Keyed &e : entries)
        out << e.name;
    return out;
}

} // namespace

// Each test opens its own DatabaseFixture and checks fx.ok() first; a msg::Recorder collects the
// message boxes the steps show, so a test can require none of them or exactly the expected texts.
class TestImportPage : public QObject {
    Q_OBJECT
private slots:
    // Reads the fixture's seeded data: one recipe keyed 1 whose oven has 4 zones, and product 1
    // with no picture and six channels.
    void seededChoice()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        msg::Recorder rec;
        const QList<names::Keyed> recipes = ip::recipes();
        QCOMPARE(recipes.size(), 1);
        QCOMPARE(recipes[0].name + u'|' + recipes[0].key, QString("RECIPE|1"));
        QCOMPARE(ip::recipeValue("1", "BeltSpeed"), QString("120"));
        QCOMPARE(ip::recipeValue("RECIPE", "RecipeID"), QString()); // by key only
        const ip::OvenModel oven = ip::ovenModel(ip::recipeValue("1", "OvenID"));
        QVERIFY(oven.found);
        QCOMPARE(oven.zones, 4);
        QCOMPARE(ip::manufacturerName(oven.manufacturerId), QString("Maker"));
        QCOMPARE(ip::pasteText("1"), std::optional<QString>("Supplier-Supplier-New"));

        // Products are looked up by id, so the seeded name finds nothing.
        QVERIFY(!ip::product("Product").found);
        const ip::Product p = ip::product("1");
        QVERIFY(p.found && p.blank && p.picture.isEmpty());
        QCOMPARE(p.id, QString("1"));
        QCOMPARE(ip::channels(p.id).size(), 6);
        QVERIFY(rec.boxes.isEmpty());
    }

    void channelsAndZonesInExpectedOrderOnly()
    {
        // Zone 2 stored before zone 1; channel 2 missing, so channel 3 is not listed.
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec("DELETE FROM RecipeSettings"));
        QVERIFY(fx.exec("INSERT INTO RecipeSettings VALUES (1, 2, 210, 211), (1, 1, 200, 201), (2, 1, 5, 5)"));
        QVERIFY(fx.exec("DELETE FROM ProductLoggerSettings WHERE Name = 'Channel 2'"));
        QVERIFY(fx.exec("UPDATE ProductLoggerSettings SET Enabled = 0 WHERE Name = 'Channel 1'"));
        // Three zone slots are asked for. Zone 1 fills the first slot; zone 2, stored ahead of
        // zone 1, leaves its slot empty, as zone 3 with no row does; recipe 2's row is not read.
        const db::ZoneSetPoints sp = db::readZoneSetPoints("1", 3);
        QCOMPARE(sp.top, QStringList({"200", "", ""}));
        QCOMPARE(sp.bottom, QStringList({"201", "", ""}));
        // The listing stops at the gap left by channel 2, and a disabled channel is still listed,
        // with enabled false.
        const QList<ip::Channel> ch = ip::channels("1");
        QCOMPARE(ch.size(), 1);
        QVERIFY(!ch[0].enabled);
    }

    // Odd stored values in the lists and the oven the page reads: each reads
    // as stored, a NULL as empty, never the row before's value.
    void storedTexts_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Text); }
    // value is an SQL literal inserted as written, and text is the string each reader must return
    // for it; the seeded row comes first in both lists.
    void storedTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        msg::Recorder rec;
        QVERIFY(fx.exec("INSERT INTO Recipe (\"Recipe Name\") VALUES (" + value + ")"));
        QVERIFY(fx.exec("INSERT INTO Products (ProductName) VALUES (" + value + ")"));
        QVERIFY(fx.exec("INSERT INTO OvenModels (OvenID, Model) VALUES (7, " + value + ")"));
        QCOMPARE(shown(ip::recipes()), (QStringList{"RECIPE", text}));
        QCOMPARE(shown(ip::products()), (QStringList{"Product", text}));
        QCOMPARE(ip::ovenModel("7").model, text);
        QVERIFY(rec.boxes.isEmpty());
    }
    void storedNumbers_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Integer); }
    // One literal goes into both the manufacturer id and the zone count of oven 7: the id must
    // read back as the text, and the count as that text's integer.
    void storedNumbers()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        msg::Recorder rec;
        QVERIFY(fx.exec("INSERT INTO OvenModels (OvenID, ManufacturerID, \"Number Zones\") VALUES (7, " + value + ", "
                        + value + ")"));
        const ip::OvenModel oven = ip::ovenModel("7");
        QVERIFY(oven.found);
        QCOMPARE(oven.manufacturerId, text);
        QCOMPARE(oven.zones, conv::asciiToInt(text));
        // The sketch caps its zones as the set-point edits do.
        const int shown = std::clamp(oven.zones, 0, ip::kMaxZoneEdits);
        // A zone count below 0 or above kMaxZoneEdits must draw the same sketch as its clamped
        // value.
        QCOMPARE(ip::ovenSketch(oven.zones).body, ip::ovenSketch(shown).body);
        QVERIFY(rec.boxes.isEmpty());
    }

    // A choice remembered as recipe 1 and product 1 reads back unchanged and does not stop the
    // page.
    void rememberedChoiceRoundTrip()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        ip::remember("1", "1");
        const ip::Remembered r = ip::remembered();
        QCOMPARE(r.recipeId, QString("1"));
        QCOMPARE(r.productId, QString("1"));
        QVERIFY(!r.stopped);
    }

    // The choice is stored as one save: against another program's write
    // lock it is refused once in the save's words and nothing is written;
    // once the file is free the same choice lands.
    void rememberedChoiceAgainstAHeldLock()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        // These rows give recipe and product id 2 something to point at.
        QVERIFY(fx.exec("INSERT INTO Recipe (\"Recipe Name\") VALUES ('R2')")
                && fx.exec("INSERT INTO Products (ProductName) VALUES ('P2')"));
        // Bounds how long this connection waits for the peer's lock before the write fails, so the
        // refusal comes after about 200 ms.
        QVERIFY(fx.exec("PRAGMA busy_timeout = 200"));
        const QString stored = "SELECT \"Last RecipeID\" || ',' || \"Last ProductID\" FROM SystemSettings";
        testsupport::DatabasePeer peer(fx.path());
        QVERIFY(peer.ok());
        // A second connection to the same file takes the write lock and holds it until the
        // ROLLBACK below.
        QCOMPARE(peer.run("BEGIN IMMEDIATE"), QString("ok"));
        msg::Recorder rec;
        QVERIFY(!ip::rememberChoice("2", "2"));
        // One box is shown: the save's own text, a line break, then the database's error text.
        QCOMPARE(rec.texts(), QStringList{"数据库写入出错(可能被其他程序占用),没有保存。\ndatabase is locked"});
        // Nothing was written, so the seeded pair is still stored.
        QCOMPARE(fx.scalar(stored).toString(), QString("1,1"));
        QCOMPARE(peer.run("ROLLBACK"), QString("ok"));
        rec.clear();
        QVERIFY(ip::rememberChoice("2", "2"));
        QVERIFY(rec.boxes.isEmpty());
        QCOMPARE(fx.scalar(stored).toString(), QString("2,2"));
    }

    void emptyTablesStopWithTheMessage()
    {
        DatabaseFixture fx;
        QVERIFY(fx.ok());
        QVERIFY(fx.exec("DELETE FROM SystemSettings") && fx.exec("DELETE FROM Products"));
        msg::Recorder rec;
        // With SystemSettings and Products emptied, each of the three reads stops and shows the
        // same message once, which gives three equal texts.
        QVERIFY(ip::remembered().stopped);
        QVERIFY(ip::product("1").stopped);
        bool stopped = false;
        // Given a flag to set, productName reports the stop through it and returns an empty name.
        QCOMPARE(ip::productName("1", nullptr, &stopped), QString());
        QVERIFY(stopped);
        QCOMPARE(rec.texts(), QStringList(3, QStringLiteral("表内数据为空")));
    }
};

QTEST_GUILESS_MAIN(TestImportPage)
#include "tst_importpage.moc"
