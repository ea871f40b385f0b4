// The run context: product, channel settings, recipe, zones, set-points and
// the paste's process window read into the run state.
#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"

#include "shell/core/MessageBox.h"
#include "support/Database.h"

#include <QtTest>

#include <memory>

using namespace viewer;

namespace {

// Each test gets a fresh default RunState, so no value from earlier loads is present.
std::unique_ptr<RunState> newState()
{
    return std::make_unique<RunState>();
}

// Copies entries first to end - 1 into a list for comparison. end is exclusive and is not checked
// against N, so callers keep it within the array.
template <std::size_t N> QStringList entries(const std::array<QString, N> &list, int first, int end)
{
    QStringList out;
    for (int i = first; i < end; ++i)
        out << list[i];
    return out;
}

// An oven model of `zones` zones with zone rows numbered as given (length
// 60 + number), and a recipe of that name with set-points 200 + zone.
bool addOvenAndRecipe(testsupport::DatabaseFixture &db, const QString &name, int zones, const QList<int> &rows)
{
    bool ok = db.exec(QStringLiteral("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") "
                                     "VALUES (1, '%1', %2)")
                          .arg(name)
                          .arg(zones));
    // The new oven's key is read back as the largest OvenID, which relies on the insert just made
    // having the highest key.
    const int oven = db.scalar(QStringLiteral("SELECT max(OvenID) FROM OvenModels")).toInt();
    // Each statement runs only if every earlier one succeeded, so the first failure skips the rest
    // and the helper returns false.
    ok = ok
         && db.exec(QStringLiteral("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed) "
                                   "VALUES ('%1', %2, 1, 95.5)")
                        .arg(name)
                        .arg(oven));
    const int recipe = db.scalar(QStringLiteral("SELECT max(RecipeID) FROM Recipe")).toInt();
    for (int n : rows) {
        // Zone n gets length 60 + n, a top heater of 200 + n and a bottom heater of 300 + n, so
        // zone 1 reads 61, 201 and 301.
        ok = ok && db.exec(QStringLiteral("INSERT INTO OvenZones VALUES (%1, %2, %3)").arg(oven).arg(n).arg(60 + n));
        ok = ok
             && db.exec(QStringLiteral("INSERT INTO RecipeSettings VALUES (%1, %2, %3, %4)")
                            .arg(recipe)
                            .arg(n)
                            .arg(200 + n)
                            .arg(300 + n));
    }
    return ok;
}

} // namespace

// Each slot opens its own DatabaseFixture. A msg::Recorder in scope collects the boxes the loaders
// raise, so a test can assert which ones appeared, or that none did.
class TestRunContext : public QObject {
    Q_OBJECT
private slots:
    void seededRun();
    void zones_data();
    void zones();
    void recipeNotFound_resetsContext();
    void channelRows();
    void noKeyLookups();
    void nullRowsAfterFullRun();
    void pasteLimits_nullEmptyAndUnknownChangesNothing();
};

// Reads run 1 of the seeded file end to end: its product and user, the first eight channel
// settings, the recipe keys and the process window, with no box.
void TestRunContext::seededRun()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    auto s = newState();
    const QString product = runProductId(QStringLiteral("1"));
    QCOMPARE(product, QStringLiteral("1"));
    QCOMPARE(storedProductName(product), QByteArray("Product"));
    QCOMPARE(runUserName(QStringLiteral("1")), QStringLiteral("0"));

    const SmallSwatches small = loadChannelSettings(s->channels, product);
    QCOMPARE(std::vector<bool>(s->channels.show.begin(), s->channels.show.begin() + 8),
             (std::vector<bool>{true, true, true, true, true, true, false, false}));
    QCOMPARE(s->channels.channelColour[1], qRgb(0, 160, 0));
    QVERIFY(!small[0] && !small[6]);

    PasteReference ref;
    const RecipeKeys keys = loadRecipe(s->context, s->window, QStringLiteral("1"), &ref);
    QVERIFY(keys.found);
    QCOMPARE(keys.recipeId + keys.ovenId + keys.pasteId, QStringLiteral("111"));
    // The zone count adds two edge entries to the oven's zones. Four zones give 6, with top heater
    // 50 at entries 0 and 5, lengths 31 first and 38 last, and entry 6 empty.
    QCOMPARE(s->context.beltSpeed, QStringLiteral("120"));
    QCOMPARE(s->context.zoneCount, 6);
    QCOMPARE(entries(s->context.topHeater, 0, 7), (QStringList{"50", "100", "110", "120", "130", "50", ""}));
    QCOMPARE(entries(s->context.runZoneLength, 1, 7), (QStringList{"31", "50", "50", "50", "50", "38"}));
    const QStringList window{s->window.liquidousTemp, s->window.soakStartT,   s->window.soakEndT,
                             s->window.maxSoakRate,   s->window.minRampRate,  s->window.targetRampRate,
                             s->window.minCoolRate,   s->window.maxReflowRate};
    QCOMPARE(window, (QStringList{"225", "40", "120", "234", "0.3", "0.8", "-3", "120"}));
    // The reference receives the same soak end as the window, plus the paste's target peak.
    QCOMPARE(ref.soakEndT, s->window.soakEndT);
    QCOMPARE(ref.targetPeakTemp, QStringLiteral("250"));
    QVERIFY(boxes.boxes.isEmpty());
}

void TestRunContext::zones_data()
{
    QTest::addColumn<int>("zones");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("zoneCount");
    QTest::addColumn<QStringList>("top");     // entries 0 .. zoneCount - 1
    QTest::addColumn<QStringList>("lengths"); // entries 1 .. zoneCount
    // Five zones give zone count 7: top heaters 201 to 205 between the 50 edges, and lengths 61 to
    // 65 between 31 and 38.
    QTest::newRow("five zones") << 5 << QList<int>{1, 2, 3, 4, 5} << 7
                                << QStringList{"50", "201", "202", "203", "204", "205", "50"}
                                << QStringList{"31", "61", "62", "63", "64", "65", "38"};
    // Zone 3's row comes before zone 2's and is passed over; zone 2's is taken.
    QTest::newRow("rows 1, 3, 2") << 3 << QList<int>{1, 3, 2} << 5 << QStringList{"50", "201", "202", "", "50"}
                                  << QStringList{"31", "61", "62", "", "38"};
    // Rows beyond the oven's zones are ignored, so two zones read rows 1 and 2 and the zone count
    // is 4.
    QTest::newRow("more rows than zones") << 2 << QList<int>{1, 2, 3} << 4 << QStringList{"50", "201", "202", "50"}
                                          << QStringList{"31", "61", "62", "38"};
    QList<int> many;
    for (int n = 1; n <= 25; ++n)
        many << n;
    QStringList top{"50"}, lengths{"31"};
    for (int n = 1; n <= 17; ++n)
        top << QString::number(200 + n), lengths << QString::number(60 + n);
    top << "50";
    lengths << "38";
    // Twenty-five zones are capped at 17, so rows 18 to 25 are not read and the zone count is 17 +
    // 2 = 19.
    QTest::newRow("25 zones taken as 17") << 25 << many << 19 << top << lengths;
}

void TestRunContext::zones()
{
    QFETCH(int, zones);
    QFETCH(QList<int>, rows);
    QFETCH(int, zoneCount);
    QFETCH(QStringList, top);
    QFETCH(QStringList, lengths);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addOvenAndRecipe(db, QStringLiteral("OVEN"), zones, rows));
    msg::Recorder boxes;
    auto s = newState();
    // Key 2 loads the recipe the helper just added, and its belt speed of 95.5 tells it apart from
    // the seeded 120.
    QVERIFY(loadRecipe(s->context, s->window, QStringLiteral("2")).found);
    QCOMPARE(s->context.beltSpeed, QStringLiteral("95.5"));
    QCOMPARE(s->context.zoneCount, zoneCount);
    QCOMPARE(entries(s->context.topHeater, 0, zoneCount), top);
    QCOMPARE(s->context.bottomHeater[1], QStringLiteral("301"));
    QCOMPARE(entries(s->context.runZoneLength, 1, zoneCount + 1), lengths);
    QVERIFY(boxes.boxes.isEmpty());
}

// A run whose recipe is not found never shows the previous run's context.
void TestRunContext::recipeNotFound_resetsContext()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    auto s = newState();
    QVERIFY(loadRecipe(s->context, s->window, QStringLiteral("1")).found);
    QCOMPARE(s->context.beltSpeed, QStringLiteral("120"));

    // An unknown key raises one box and clears the context. Belt speed and window are empty, and
    // the zone count is 2 (edges only), so entries 2 and 3 left over from run 1 are emptied.
    QVERIFY(!loadRecipe(s->context, s->window, QStringLiteral("99")).found);
    QCOMPARE(boxes.texts(), QStringList{"找不到本曲线的工艺,输送速度、设定温度和工艺窗口不能显示."});
    QVERIFY(s->context.beltSpeed.isEmpty());
    QCOMPARE(s->context.zoneCount, 2);
    QCOMPARE(entries(s->context.topHeater, 0, 4), (QStringList{"50", "50", "", ""}));
    QCOMPARE(entries(s->context.runZoneLength, 1, 5), (QStringList{"31", "38", "", ""}));
    QVERIFY(s->window.liquidousTemp.isEmpty() && s->window.maxTAL.isEmpty() && s->window.targetRampRate.isEmpty());

    boxes.clear();
    // With no oven rows the empty-table box appears and the zone count falls back to 1, giving 1 +
    // 2 = 3. The recipe is still read, so belt speed stays 120.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM OvenModels")));
    loadRecipe(s->context, s->window, QStringLiteral("1"));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("表内数据为空")});
    QCOMPARE(s->context.zoneCount, 3);
    QCOMPARE(s->context.beltSpeed, QStringLiteral("120"));
}

void TestRunContext::channelRows()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // Only product 2 rows apply. Names must match Channel n exactly, so the lowercase and
    // zero-padded rows are not input 1, and the later Channel 3 row replaces the earlier one,
    // NULLs included.
    QVERIFY(db.exec(QStringLiteral(
        "INSERT INTO ProductLoggerSettings (ProductID, Name, ColourR, ColourG, ColourB, Show, ChannelLabel) VALUES "
        "(2, 'Channel 10', 300, 1, 2, 0, 'L10'),"
        "(2, 'channel 1', 9, 9, 9, -1, 'lower'),"
        "(2, 'Channel 01', 9, 9, 9, -1, 'zero'),"
        "(2, 'Channel 3', 10, 20, 30, -1, 'A'),"
        "(1, 'Channel 3', 99, 99, 99, 0, 'other product'),"
        "(2, 'Channel 3', 11, NULL, -1, -1, NULL)")));
    msg::Recorder boxes;
    auto s = newState();
    // Input 1 is preset so the load can be seen clearing show and label while keeping the colour.
    s->channels.channelColour[0] = qRgb(7, 7, 7);
    s->channels.show[0] = true;
    s->channels.channelLabel[0] = QStringLiteral("old");

    const SmallSwatches small = loadChannelSettings(s->channels, QStringLiteral("2"));
    // qRgb keeps the low byte of each part: red 300 becomes 300 - 256 = 44, and blue -1 further
    // down becomes 255.
    QCOMPARE(s->channels.channelColour[9], qRgb(44, 1, 2));
    QCOMPARE(s->channels.show[9], false);
    QCOMPARE(s->channels.channelLabel[9], QStringLiteral("L10"));
    QVERIFY(small[9]);
    // A small swatch for index 9 sits at x 1256 and y 55 + 20 × 9 = 235.
    QCOMPARE(channelSwatchRect(9, small[9]), QRect(1256, 235, 11, 11));
    // The later row overrides; its NULL green reads as 0, never the previous
    // row's 20, its NULL label clears; -1 is blue 255.
    QCOMPARE(s->channels.channelColour[2], qRgb(11, 0, 255));
    QCOMPARE(s->channels.show[2], true);
    QVERIFY(s->channels.channelLabel[2].isEmpty());
    QVERIFY(!small[2]);
    // Index 2 is not small, so it takes the full swatch at y 50 + 20 × 2 = 90.
    QCOMPARE(channelSwatchRect(2, small[2]), QRect(1251, 90, 16, 16));
    // Input 1 has no row of its own: hidden, no label, colour kept.
    QCOMPARE(s->channels.show[0], false);
    QVERIFY(s->channels.channelLabel[0].isEmpty());
    QCOMPARE(s->channels.channelColour[0], qRgb(7, 7, 7));
    QVERIFY(!small[0]);
    QVERIFY(boxes.boxes.isEmpty());
}

// While the tables have rows, an empty key or an unknown run returns empty text and no box. Once
// the tables are emptied, the same reads return noKeyText() and raise one box each.
void TestRunContext::noKeyLookups()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    QCOMPARE(runUserName(QString()), QString());
    QCOMPARE(runProductId(QStringLiteral("999")), QString());
    QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData")));
    QVERIFY(db.exec(QStringLiteral("DELETE FROM Products")));
    QCOMPARE(runProductId(QString()), QString(QChar(1))); // no read: no empty-table box
    // The stored name for an empty key is the same one-character text, returned as bytes.
    QCOMPARE(storedProductName(QString()), QByteArray("\x01"));
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(runUserName(QString()), noKeyText());
    QCOMPARE(runProductId(QStringLiteral("1")), noKeyText());
    QCOMPARE(boxes.boxes.size(), 2);
    QVERIFY(db.exec(QStringLiteral("DELETE FROM OvenModels")));
    // With OvenModels empty, the zone count falls back to 1.
    QCOMPARE(zoneCount(QStringLiteral("1")), 1);
}

// Rows whose every value is NULL, read after the seeded run's full ones:
// nothing of the earlier run shows, and huge or non-numeric stored numbers
// read without a fault.
void TestRunContext::nullRowsAfterFullRun()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addOvenAndRecipe(db, QStringLiteral("NULLS"), 2, {1, 2}));
    // Each oven key is read right after its insert, because the next helper call adds a higher
    // one.
    const QString oven = db.scalar(QStringLiteral("SELECT max(OvenID) FROM OvenModels")).toString();
    QVERIFY(addOvenAndRecipe(db, QStringLiteral("NOROWS"), 4, {}));
    const QString noRows = db.scalar(QStringLiteral("SELECT max(OvenID) FROM OvenModels")).toString();
    QVERIFY(db.exec(QStringLiteral("INSERT INTO SolderPastes (PasteName) VALUES ('EMPTY')")));
    QVERIFY(db.exec(QStringLiteral("UPDATE Recipe SET Beltspeed = NULL, PasteID = 2 WHERE \"Recipe Name\" = 'NULLS'")));
    // Lengths and top heaters are nulled everywhere except the seeded oven and recipe, so run 1
    // still loads full values first.
    QVERIFY(db.exec(QStringLiteral("UPDATE OvenZones SET Length = NULL WHERE OvenID <> 1")));
    QVERIFY(db.exec(QStringLiteral("UPDATE RecipeSettings SET \"Top Heater\" = NULL WHERE RecipeID <> 1")));
    // Product 3's channel 1 has a full row followed by an all-NULL row that replaces it. Channel 2
    // stores 64-bit extremes for red and blue.
    QVERIFY(db.exec(QStringLiteral(
        "INSERT INTO ProductLoggerSettings (ProductID, Name, ColourR, ColourG, ColourB, Show, ChannelLabel) VALUES "
        "(3, 'Channel 1', 10, 20, 30, -1, 'A'), (3, 'Channel 1', NULL, NULL, NULL, 0, NULL),"
        "(3, 'Channel 2', 9223372036854775807, 0, -9000000000000000000, 0, 'B')")));
    msg::Recorder boxes;
    auto s = newState();
    // Loading run 1 first fills every field, so each later reader must overwrite or clear what it
    // does not find.
    QVERIFY(loadRecipe(s->context, s->window, QStringLiteral("1")).found);

    // Each reader on its own, as the pages call them after a full run.
    loadZoneLengths(s->context, oven);
    // NULL lengths read as empty texts, replacing run 1's 50s at entries 2 and 3.
    QCOMPARE(entries(s->context.runZoneLength, 2, 4), (QStringList{"", ""}));
    // An oven without zone rows: its zones have no length, none of the run's.
    QVERIFY(loadRecipe(s->context, s->window, QStringLiteral("1")).found);
    // Forcing the zone count to 6 makes the reader cover four zones. Having no rows, it empties
    // entries 2 to 5, and the edges 31 and 38 stay.
    s->context.zoneCount = 6;
    loadZoneLengths(s->context, noRows);
    QCOMPARE(entries(s->context.runZoneLength, 1, 7), (QStringList{"31", "", "", "", "", "38"}));
    // A paste with only a name still returns true, and each of the nineteen listed fields reads
    // empty.
    QVERIFY(loadPasteLimits(s->window, QStringLiteral("2")));
    for (const QString *field :
         {&s->window.liquidousTemp, &s->window.targetPeakTemp, &s->window.soakStartT, &s->window.soakEndT,
          &s->window.targetRampRate, &s->window.minRampRate, &s->window.maxRampRate, &s->window.minSoakTime,
          &s->window.maxSoakTime, &s->window.minTAL, &s->window.maxTAL, &s->window.minPeakTemp, &s->window.maxPeakTemp,
          &s->window.minCoolRate, &s->window.maxCoolRate, &s->window.maxSoakRate, &s->window.minSoakRate,
          &s->window.maxReflowRate, &s->window.minReflowRate})
        QVERIFY(field->isEmpty());

    // The NULLS recipe's two zones give zone count 4, with NULL top heaters and lengths empty
    // between the edges and no belt speed.
    QVERIFY(loadRecipe(s->context, s->window, QStringLiteral("2")).found);
    QVERIFY(s->context.beltSpeed.isEmpty());
    QCOMPARE(entries(s->context.topHeater, 0, 4), (QStringList{"50", "", "", "50"}));
    QCOMPARE(entries(s->context.runZoneLength, 1, 5), (QStringList{"31", "", "", "38"}));
    QVERIFY(s->window.liquidousTemp.isEmpty() && s->window.maxTAL.isEmpty());

    loadChannelSettings(s->channels, QStringLiteral("3"));
    // The all-NULL row wins: colour 0, 0, 0, hidden from its Show of 0, and no label.
    QCOMPARE(s->channels.channelColour[0], qRgb(0, 0, 0));
    QVERIFY(s->channels.show[0] == false && s->channels.channelLabel[0].isEmpty());
    // Channel 2's out-of-range colour parts load without a fault, and only its show and label are
    // checked.
    QCOMPARE(s->channels.show[1], false);
    QCOMPARE(s->channels.channelLabel[1], QStringLiteral("B"));
    QVERIFY(boxes.boxes.isEmpty());
}

void TestRunContext::pasteLimits_nullEmptyAndUnknownChangesNothing()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // Paste 2 gets a soak end, a minimum TAL and a NULL maximum.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO SolderPastes (PasteName, \"Soak EndT\", \"Min TAL\", \"Max TAL\") "
                                   "VALUES ('P2', 135.5, 3, NULL)")));
    msg::Recorder boxes;
    auto s = newState();
    s->window.maxTAL = QStringLiteral("previous");
    PasteReference ref;
    QVERIFY(loadPasteLimits(s->window, QStringLiteral("2"), &ref));
    // A NULL column clears the field's earlier value.
    QVERIFY(s->window.maxTAL.isEmpty());
    QCOMPARE(s->window.minTAL, QStringLiteral("3"));
    QCOMPARE(s->window.soakEndT, QStringLiteral("135.5"));
    QCOMPARE(ref.soakEndT, QStringLiteral("135.5"));

    // An unknown paste returns false, leaves the window as it was and raises no box.
    QVERIFY(!loadPasteLimits(s->window, QStringLiteral("9"), &ref));
    QCOMPARE(s->window.soakEndT, QStringLiteral("135.5"));
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_GUILESS_MAIN(TestRunContext)
#include "tst_runcontext.moc"
