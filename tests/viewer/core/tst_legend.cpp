// The channel legend: swatch states by mask, show flag and capacity; the
// show-all box and "show all"; the popup's table steps; and the correction
// of a channel shown after the run was opened.
#include "viewer/core/Legend.h"
#include "viewer/core/RunLoading.h"

#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/Database.h"

#include <QtTest>

#include <memory>

using namespace viewer;

// Qt Test runs each private slot as one test. A slot ending in _data fills the table that its
// namesake then runs once per row.
class TestLegend : public QObject {
    Q_OBJECT
private slots:
    void swatchStates();
    void showAllBox_data();
    void showAllBox();
    void showAllChannels_onlyTheProduct();
    void popupRows();
    void savesAgainstAHeldFile_data();
    void savesAgainstAHeldFile();
    void popupLeavesWhatItShowedAsStored_data();
    void popupLeavesWhatItShowedAsStored();
    void channelShownLater_isCorrected();
};

// With inputs 1, 2 and 5 recorded and capacity 6, the unrecorded entries 2, 3 and 5 turn white and
// disabled. Full swatches sit at x 1251, y 50 + 20 × index, 16 by 16, so index 4 gives y 130.
void TestLegend::swatchStates()
{
    auto s = std::make_unique<RunState>();
    s->header.tcLocation = QStringLiteral("a1100100000000000a"); // inputs 1, 2 and 5
    // Red is 10 × index, so a kept colour can be told from the white of an unrecorded input: entry
    // 0 keeps (0, 20, 30) and entry 1 keeps (10, 20, 30).
    for (int i = 0; i < kChannels; ++i)
        s->channels.channelColour[i] = qRgb(10 * i, 20, 30);
    SmallSwatches small{};
    small[1] = true; // input 2 hidden
    Legend legend;
    placeChannelSettings(legend, s->channels, small);
    layoutLegend(legend, s->header.tcLocation);
    // Capacity 6 is accepted, so the call returns true and exactly entries 0 to 5 become visible.
    QVERIFY(showByCapacity(legend, QStringLiteral("6")));
    for (int i = 0; i < kChannels; ++i)
        QCOMPARE(legend[i].visible, i < 6);
    for (int i : {2, 3, 5}) {
        QCOMPARE(legend[i].colour, qRgb(255, 255, 255));
        QVERIFY(!legend[i].enabled);
        QCOMPARE(swatchRect(legend[i], i), QRect(1251, 50 + 20 * i, 16, 16));
    }
    QCOMPARE(legend[0].colour, qRgb(0, 20, 30));
    QCOMPARE(swatchRect(legend[4], 4), QRect(1251, 130, 16, 16));
    QVERIFY(legend[4].enabled);
    // A small swatch is 11 by 11, inset 5 pixels right and down from the full one: index 1 gives
    // 1251 + 5 = 1256 and 50 + 20 + 5 = 75. It keeps its own colour, unlike the white unrecorded
    // entries.
    QCOMPARE(swatchRect(legend[1], 1), QRect(1256, 75, 11, 11));
    QCOMPARE(legend[1].colour, qRgb(10, 20, 30));
    // A capacity outside the list leaves the visibility as it was.
    const Legend before = legend;
    QVERIFY(!showByCapacity(legend, QStringLiteral("16")));
    QVERIFY(legend == before);
    // hideAll is checked only on entry 0, which capacity 6 had made visible.
    hideAll(legend);
    QVERIFY(!legend[0].visible);
}

// Each row pairs a product and a mask with the expected box state. The test stores channel 2
// hidden before querying.
void TestLegend::showAllBox_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("checked");
    // Input 2 is recorded and its channel is hidden, so not every channel shows and the box is
    // unchecked.
    QTest::newRow("hidden and recorded") << "1"
                                         << "a1100000000000000a" << false;
    // Only input 1 is recorded, so the hidden channel 2 is not on the run and does not uncheck the
    // box.
    QTest::newRow("hidden, not recorded") << "1"
                                          << "a1000000000000000a" << true;
    // Product 99 has no settings rows, so nothing is hidden and the box stays checked.
    QTest::newRow("no rows") << "99"
                             << "a1100000000000000a" << true;
}

void TestLegend::showAllBox()
{
    QFETCH(QString, product);
    QFETCH(QString, mask);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    // The update matches Channel 2 of every product, which includes the product 1 row that the
    // data rows rely on.
    QVERIFY(db.exec("UPDATE ProductLoggerSettings SET Show = 0 WHERE Name = 'Channel 2'"));
    const std::optional<bool> box = showAllBoxState(product, mask);
    QVERIFY(box.has_value());
    QTEST(*box, "checked");

    // Against an empty seeded file the query returns no state and raises exactly one box, carrying
    // the empty-table text.
    testsupport::DatabaseFixture empty(testsupport::Seed::Empty);
    msg::Recorder boxes;
    QVERIFY(!showAllBoxState(product, mask).has_value());
    QCOMPARE(boxes.texts(), QStringList{"表内数据为空"});
}

// Show = -1 stores a shown channel and 0 a hidden one. After the call all six product 1 rows read
// -1, while the row added for product 2 stays 0.
void TestLegend::showAllChannels_onlyTheProduct()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(db.exec("UPDATE ProductLoggerSettings SET Show = 0 WHERE Name IN ('Channel 2', 'Channel 6')"));
    QVERIFY(db.exec("INSERT INTO ProductLoggerSettings (ProductID, Name, Show) VALUES (2, 'Channel 1', 0)"));
    QVERIFY(showAllChannels(QStringLiteral("1")));
    QCOMPARE(db.scalar("SELECT count(*) FROM ProductLoggerSettings WHERE ProductID = 1 AND Show = -1").toInt(), 6);
    QCOMPARE(db.scalar("SELECT Show FROM ProductLoggerSettings WHERE ProductID = 2").toInt(), 0);
}

void TestLegend::popupRows()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    msg::Recorder boxes;
    // Preset colour 5 is stored in the red, green and blue columns as 255, 0 and 0.
    QVERIFY(saveChannelColour("1", 3, presetColours()[5]));
    QCOMPARE(db.scalar("SELECT ColourR || ',' || ColourG || ',' || ColourB FROM ProductLoggerSettings "
                       "WHERE Name = 'Channel 3'")
                 .toString(),
             QStringLiteral("255,0,0"));
    QVERIFY(saveShowAndLabel("1", 2, "0", "Wave"));
    const ShowAndLabel row = loadShowAndLabel("1", 2);
    QVERIFY(row.found);
    QCOMPARE(row.show + "|" + row.label, QStringLiteral("0|Wave"));
    QVERIFY(db.exec("UPDATE ProductLoggerSettings SET ChannelLabel = NULL WHERE Name = 'Channel 4'"));
    // A NULL label loads as an empty QString rather than failing the row.
    QCOMPARE(loadShowAndLabel("1", 4).label, QString());
    // No such row: nothing written.
    QVERIFY(!saveChannelColour("1", 9, qRgb(1, 2, 3)));
    QVERIFY(!saveShowAndLabel("7", 1, "-1", "x"));
    QCOMPARE(db.scalar("SELECT count(*) FROM ProductLoggerSettings WHERE ChannelLabel = 'x'").toInt(), 0);
    // A save that finds no row returns false but raises no box.
    QVERIFY(boxes.boxes.isEmpty());
}

// Names the three legend saves a data row can drive. Rows carry it as int, and the test casts it
// back.
enum class LegendSave { ShowAll, Colour, ShowAndLabel };

void TestLegend::savesAgainstAHeldFile_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<QString>("stored"); // what the save writes
    QTest::addColumn<QString>("saved");  // that once the save landed
    // Channel 2 starts hidden with label Old, so this reads 0 before the save and -1 after it.
    QTest::newRow("show all") << int(LegendSave::ShowAll)
                              << "SELECT Show FROM ProductLoggerSettings WHERE ProductID = 1 AND Name = 'Channel 2'"
                              << "-1";
    // The seeded colour of channel 3 must differ from 255,0,0; the test checks this before saving.
    QTest::newRow("colour") << int(LegendSave::Colour)
                            << "SELECT ColourR || ',' || ColourG || ',' || ColourB FROM ProductLoggerSettings "
                               "WHERE ProductID = 1 AND Name = 'Channel 3'"
                            << "255,0,0";
    // Before the save this reads 0|Old from the test's update.
    QTest::newRow("show and label")
        << int(LegendSave::ShowAndLabel)
        << "SELECT Show || '|' || ChannelLabel FROM ProductLoggerSettings WHERE ProductID = 1 AND Name = 'Channel 2'"
        << "-1|Wave";
}

// Another program holds the file: one box, the refusal's sentence first,
// nothing written; once the lock has gone the same save lands.
void TestLegend::savesAgainstAHeldFile()
{
    QFETCH(int, save);
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(db.exec("UPDATE ProductLoggerSettings SET Show = 0, ChannelLabel = 'Old' WHERE Name = 'Channel 2'"));
    // Bounds how long a statement on the fixture's connection waits on the peer's lock to 200 ms.
    QVERIFY(db.exec(QStringLiteral("PRAGMA busy_timeout = 200")));
    const QString before = db.scalar(stored).toString();
    QVERIFY(before != saved);
    // The ShowAndLabel case breaks to the final return, so every value of save yields a bool. The
    // same lambda runs first against the held file and then against the free one.
    const auto run = [&] {
        switch (LegendSave(save)) {
        case LegendSave::ShowAll:
            return showAllChannels(QStringLiteral("1"));
        case LegendSave::Colour:
            return saveChannelColour("1", 3, presetColours()[5]);
        case LegendSave::ShowAndLabel:
            break;
        }
        return saveShowAndLabel("1", 2, "-1", "Wave");
    };
    testsupport::DatabasePeer peer(db.path());
    QVERIFY(peer.ok());
    // An exclusive transaction on a second connection blocks the fixture's reads and writes until
    // it is rolled back.
    QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
    msg::Recorder boxes;
    // While the lock is held, the save returns false and raises one box. Its text begins with the
    // refusal sentence for a locked file and carries the SQLite message "database is locked".
    QVERIFY(!run());
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(boxes.texts()[0].startsWith(db::writeRefusedText(db::Cause::Locked)));
    QCOMPARE(boxes.texts(), QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
    // Rolling back frees the file. The stored value must still equal the one read before, so the
    // refused save wrote nothing.
    QCOMPARE(peer.run(QStringLiteral("ROLLBACK")), QStringLiteral("ok"));
    QCOMPARE(db.scalar(stored).toString(), before);
    QVERIFY(run());
    // The box count stays at one, because a save that lands adds no box.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(db.scalar(stored).toString(), saved);
}

void TestLegend::popupLeavesWhatItShowedAsStored_data()
{
    QTest::addColumn<QString>("update");
    // Each update puts channel 2 into a state the popup cannot show byte for byte.
    QTest::newRow("label not UTF-8") << "ChannelLabel = CAST(X'57FF7665' AS TEXT)";
    // The hex of 50000 zero bytes is 100000 '0' characters, and each is replaced by a non-ASCII
    // character.
    QTest::newRow("label huge") << "ChannelLabel = replace(hex(zeroblob(50000)), '0', '线')";
    QTest::newRow("label NULL") << "ChannelLabel = NULL";
    QTest::newRow("show neither -1 nor 0") << "Show = 1";
}

// The colour popup saves its box and label as it closes: what it loaded and
// shows unchanged keeps its stored bytes; a changed label is written.
void TestLegend::popupLeavesWhatItShowedAsStored()
{
    QFETCH(QString, update);
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(db.exec("UPDATE ProductLoggerSettings SET " + update + " WHERE Name = 'Channel 2'"));
    const QString where = QStringLiteral("Name = 'Channel 2'");
    const QString before = db.storedBytes(QStringLiteral("ProductLoggerSettings"), where);
    const ShowAndLabel row = loadShowAndLabel("1", 2);
    // The box maps -1 to itself and anything else to 0, so the Show = 1 row is saved back as 0.
    const QString shown = row.show == QLatin1String("-1") ? row.show : QStringLiteral("0");
    QVERIFY(saveShowAndLabel("1", 2, shown, row.label));
    // storedBytes compares the raw stored row, so writing back what was shown must leave the odd
    // label and the Show of 1 exactly as they were.
    QCOMPARE(db.storedBytes(QStringLiteral("ProductLoggerSettings"), where), before);
    // A changed label is written. For the NULL row the loaded label is empty, so just ! is stored.
    QVERIFY(saveShowAndLabel("1", 2, shown, row.label + "!"));
    QCOMPARE(loadShowAndLabel("1", 2).label, row.label + "!");
}

void TestLegend::channelShownLater_isCorrected()
{
    // Two channels on inputs 1 and 2, both with correction rows.
    const QByteArray text = QByteArray("0250003000").repeated(50) + QByteArray("0150002000").repeated(50);
    // Both states decode the same text. later starts with input 1 hidden, while always shows every
    // channel and gives the reference values.
    auto later = std::make_unique<RunState>();
    auto always = std::make_unique<RunState>();
    for (RunState *s : {later.get(), always.get()}) {
        s->header.validChannel = QStringLiteral("2");
        s->header.tcLocation = QStringLiteral("a1100000000000000a");
        s->channels.show.fill(true);
    }
    later->channels.show[0] = false; // hidden when the run is opened
    QCOMPARE(decodeRunSamples(*later, text), Decoded::Samples);
    QCOMPARE(decodeRunSamples(*always, text), Decoded::Samples);
    // A channel hidden at decode is left uncorrected: sample 70 equals the as-decoded copy kept in
    // loaded.
    QCOMPARE(later->samples.values[0][70], later->samples.loaded[0][70]);

    later->channels.show[0] = true;
    // After input 1 is shown, recorrection gives the same values at samples 0, 49, 50 and 99 as
    // decoding with it shown.
    recorrectSamples(later->header, later->channels, later->samples);
    for (int c = 0; c < 2; ++c)
        for (int i : {0, 49, 50, 99})
            QCOMPARE(later->samples.values[c][i], always->samples.values[c][i]);
    QVERIFY(later->samples.values[0][70] != later->samples.loaded[0][70]);

    // Hidden again: as decoded, not corrected twice or left corrected.
    later->channels.show[1] = false;
    recorrectSamples(later->header, later->channels, later->samples);
    QCOMPARE(later->samples.values[1][70], later->samples.loaded[1][70]);
    QCOMPARE(later->samples.values[0][70], always->samples.values[0][70]);
}

QTEST_GUILESS_MAIN(TestLegend)
#include "tst_legend.moc"
