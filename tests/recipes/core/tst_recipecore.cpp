// The recipe pages' pure parts: set-point layout, value rules, and the
// database steps on a seeded database (no window).

#include "recipes/core/RecipeRules.h"
#include "recipes/core/RecipeTables.h"
#include "recipes/core/SetPointLayout.h"
#include "shell/core/MessageBox.h"
#include "shell/core/Names.h"
#include "shell/db/Wording.h"
#include "support/Database.h"
#include "support/StoredValues.h"

#include "shell/db/Connection.h"

#include <QSqlQuery>
#include <QtTest>

using recipes::Result;

// Each slot runs on a fresh DatabaseFixture and msg::Recorder, made in init and dropped in
// cleanup, so rows one test inserts never reach the next. The recipe functions get nullptr as
// their parent widget, and any message they raise is read back from a recorder rather than shown.
class TestRecipeCore : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    // Collects the message boxes raised by the code under test; tests compare its texts, or check
    // that boxes is empty to prove nothing was shown.
    std::unique_ptr<msg::Recorder> m_rec;

    // Thin wrappers over the fixture: sql gives whether a statement ran, value gives the first
    // column of the first row of a query.
    bool sql(const QString &q) const { return m_db->exec(q); }
    QVariant value(const QString &q) const { return m_db->scalar(q); }

    // "zone:top/bottom" for every RecipeSettings row of a key, in table order.
    QStringList setPointRows(int recipeId) const
    {
        QStringList rows;
        // Counts first, then fetches one row per OFFSET in rowid order, so the list follows
        // insertion order rather than zone order; the seeded recipe 1 gives four entries such as
        // "1:250/10".
        const int n =
            value(QStringLiteral("SELECT COUNT(*) FROM RecipeSettings WHERE RecipeID = %1").arg(recipeId)).toInt();
        for (int i = 0; i < n; ++i)
            rows << value(QStringLiteral("SELECT Zone || ':' || \"Top Heater\" || '/' || \"Bottom Heater\" FROM "
                                         "RecipeSettings WHERE RecipeID = %1 ORDER BY rowid LIMIT 1 OFFSET %2")
                              .arg(recipeId)
                              .arg(i))
                        .toString();
        return rows;
    }

    // A snapshot of the two tables a save writes.
    QString tables() const
    {
        // Recipe rows come first and RecipeSettings rows after them, all joined by ';'. An equal
        // string before and after a call shows neither table changed. A row with NULL in any
        // listed column concatenates to NULL, and group_concat skips it, so such a row is absent
        // from the snapshot.
        return value(
                   "SELECT group_concat(x, ';') FROM (SELECT RecipeID || ',' || \"Recipe Name\" || ',' || OvenID || ','"
                   " || PasteID || ',' || Beltspeed || ',' || \"AIR Or N2\" || ',' || TopAndBottomSame AS x FROM Recipe"
                   " UNION ALL SELECT RecipeID || ',' || Zone || ',' || \"Top Heater\" || ',' || \"Bottom Heater\""
                   " FROM RecipeSettings)")
            .toString();
    }

    // A second maker and supplier, each with a model or paste named like one
    // of the first's: maker 2 "Maker2" with models "Model" (OvenID 2, 3
    // zones); supplier 2 "Supplier2" with paste "Supplier-New" (PasteID 2).
    void addLookalikes()
    {
        QVERIFY(sql("INSERT INTO OvenManufacturers (ManufacturerName) VALUES ('Maker2')"));
        // ManufacturerID 2 and SolderSupplierID 2 point at the rows just inserted, which take key
        // 2 after the seeded ones. A lookup by model or paste name alone would find the seeded
        // OvenID 1 or PasteID 1 first.
        QVERIFY(sql("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (2, 'Model', 3)"));
        QVERIFY(sql("INSERT INTO SolderSuppliers (SupplierName) VALUES ('Supplier2')"));
        QVERIFY(sql("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (2, 'Supplier-New')"));
    }

    // The seeded oven's maker, model, supplier and paste, with four top and bottom values for the
    // seeded model's four zones. 85.5 keeps its value through the stored "%3.1f" form.
    static recipes::RecipeEdits seededEdits()
    {
        recipes::RecipeEdits e;
        e.makerId = "1";
        e.model = "Model";
        e.supplierId = "1";
        e.pasteName = "Supplier-New";
        e.speed = 85.5f;
        e.air = true;
        e.top = QStringList{"250", "260", "270", "280"};
        e.bottom = QStringList{"10", "20", "30", "40"};
        return e;
    }

private slots:
    // A failed QVERIFY in init makes the test fail before its body runs.
    void init()
    {
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
    }

    // The recorder goes before the database it might still be reporting on.
    void cleanup()
    {
        m_rec.reset();
        m_db.reset();
    }

    // Odd stored values in the columns the page reads: each shows as stored,
    // a NULL as empty, never the row before's or an earlier match's value.
    void storedTexts_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Text); }
    // value is an SQL literal spliced into both INSERTs, and text is what the list must show for
    // it. Each new row belongs to maker or supplier 1, and the test expects it at the end of that
    // list.
    void storedTexts()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO OvenModels (ManufacturerID, Model) VALUES (1, " + value + ")"));
        QVERIFY(m_db->exec("INSERT INTO SolderPastes (SolderSupplierID, PasteName) VALUES (1, " + value + ")"));
        // Only the last entry is compared, so an earlier row's value leaking into it would fail
        // the test.
        QCOMPARE(recipes::modelNames(nullptr, "1").last(), text);
        QCOMPARE(recipes::pasteNames(nullptr, "1").last(), text);
        QVERIFY(m_rec->texts().isEmpty());
    }
    void storedKeys_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Integer); }
    // A second Recipe row named 'RECIPE' is added beside the seeded one. Match::First must still
    // answer with the seeded row's OvenID 1, and Match::Last with the new row's values as text.
    void storedKeys()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID) VALUES ('RECIPE', " + value + ", "
                           + value + ")"));
        QCOMPARE(recipes::recipeValue(nullptr, "RECIPE", "OvenID", recipes::Match::First), QStringLiteral("1"));
        QCOMPARE(recipes::recipeValues(nullptr, "RECIPE", {"OvenID", "PasteID"}, recipes::Match::Last),
                 (QStringList{text, text}));
        QVERIFY(m_rec->texts().isEmpty());
    }

    // ---- Layout and rules ----------------------------------------------------

    void outline_data()
    {
        // The expected geometry for one zone count: oven body, stand, hood outline, tower x, and
        // the top edits of the first and last zones.
        QTest::addColumn<int>("zones");
        QTest::addColumn<QRect>("body");
        QTest::addColumn<QRect>("stand");
        QTest::addColumn<QPolygon>("hood");
        QTest::addColumn<int>("tower");
        QTest::addColumn<QRect>("firstTop");
        QTest::addColumn<QRect>("lastTop");
        // Rectangles by their edges: right and bottom are one past the last pixel.
        auto edges = [](int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); };
        // Between the two rows the body stays centred on x = 404 and grows by 42 pixels per zone
        // (208 to 712 for 12 more zones). The stand sits 28 pixels in from each side, and the top
        // edits start 41 pixels apart (326 to 449 over three steps).
        QTest::newRow("4 zones") << 4 << edges(300, 350, 508, 400) << edges(328, 399, 480, 417)
                                 << QPolygon({{343, 350}, {360, 330}, {439, 330}, {457, 350}}) << 470
                                 << edges(326, 355, 368, 375) << edges(449, 355, 491, 375);
        QTest::newRow("16 zones, fits the page") << 16 << edges(48, 350, 760, 400) << edges(76, 399, 732, 417)
                                                 << QPolygon({{103, 350}, {120, 330}, {679, 330}, {697, 350}}) << 710
                                                 << edges(74, 355, 116, 375) << edges(689, 355, 731, 375);
    }

    void outline()
    {
        QFETCH(int, zones);
        QFETCH(QRect, body);
        QFETCH(QRect, stand);
        QFETCH(QPolygon, hood);
        QFETCH(int, tower);
        QFETCH(QRect, firstTop);
        QFETCH(QRect, lastTop);
        const recipes::RecipeOutline o = recipes::recipeOutline(zones);
        QCOMPARE(o.body, body);
        QCOMPARE(o.stand, stand);
        QCOMPARE(o.hood, hood);
        // The tower is always 8 by 50 with its top at y 300, so it ends where the body starts, at
        // 350.
        QCOMPARE(o.tower, QRect(tower, 300, 8, 50));
        QCOMPARE(recipes::setPointEditRect(zones, 0, true), firstTop);
        QCOMPARE(recipes::setPointEditRect(zones, zones - 1, true), lastTop);
        // The bottom edit has the top edit's size, 20 pixels lower; for the first zone that is y
        // 375 to 395, inside a body ending at 400.
        QCOMPARE(recipes::setPointEditRect(zones, 0, false), firstTop.translated(0, 20));
        // The edits lie inside the body.
        QVERIFY(o.body.contains(firstTop) && o.body.contains(lastTop));
    }

    void rules()
    {
        // Stored speed "%3.1f", shown with up to six digits.
        QCOMPARE(recipes::formatSpeed(85.5f), QStringLiteral("85.5"));
        // 120 is stored with its fixed decimal, while the edit drops a trailing ".0" but keeps a
        // real fraction such as 0.1.
        QCOMPARE(recipes::formatSpeed(120.f), QStringLiteral("120.0"));
        QCOMPARE(recipes::speedEditText(120.f), QStringLiteral("120"));
        QCOMPARE(recipes::speedEditText(0.1f), QStringLiteral("0.1"));
        // The stored texts; anything else leaves the controls as they are.
        QCOMPARE(recipes::airFromText("0"), std::optional<bool>(true));
        QCOMPARE(recipes::airFromText("1"), std::optional<bool>(false));
        QCOMPARE(recipes::airFromText(""), std::nullopt);
        QCOMPARE(recipes::airFromText("2"), std::nullopt);
        // Top-and-bottom-same uses -1 for true and 0 for false, which is what saveSameTopAndBottom
        // finds in TopAndBottomSame.
        QCOMPARE(recipes::sameFromText("-1"), std::optional<bool>(true));
        QCOMPARE(recipes::sameFromText("0"), std::optional<bool>(false));
        QCOMPARE(recipes::sameFromText("x"), std::nullopt);
        // Counts above the maximum are clamped; the 25-zone copy case below keeps 20 set-point
        // rows.
        QCOMPARE(recipes::setPointPairs(25), recipes::kMaxZones);
        // Sorted without regard to case; equal names keep their order; a
        // name selects only the item that equals it exactly.
        const QStringList items = names::sorted({"b", "AB", "A", "B", "a"});
        // The sort ignores case and is stable, so "A" stays ahead of "a" and "b" ahead of "B" as
        // in the input. "AB" follows "a" because "a" sorts before "ab".
        QCOMPARE(items, (QStringList{"A", "a", "AB", "b", "B"}));
        QCOMPARE(names::exactIndex(items, "a"), 1);
        // A trailing blank is enough to miss: the match is exact, not case- or space-folded.
        QCOMPARE(names::exactIndex(items, "A "), -1);
    }

    // ---- Saving --------------------------------------------------------------

    void saveTakesTheShownMakerAndSupplier()
    {
        // Maker 2's "Model" has three zones, where the seeded model has four.
        addLookalikes();
        // A set-point row for recipe 9 that the save must not touch; only the saved recipe's key
        // is cleared.
        QVERIFY(sql("INSERT INTO RecipeSettings VALUES (9, 1, 1, 1)"));
        recipes::RecipeEdits e = seededEdits();
        e.makerId = "2";
        e.supplierId = "2";
        e.air = false;
        // "RECIPE" is the seeded recipe, key 1.
        QCOMPARE(recipes::saveRecipe(nullptr, "RECIPE", e), Result::Saved);
        QVERIFY(m_rec->boxes.isEmpty());
        // Maker 2's "Model" and supplier 2's paste, not the first rows of those names.
        QCOMPARE(value("SELECT OvenID FROM Recipe").toInt(), 2);
        QCOMPARE(value("SELECT PasteID FROM Recipe").toInt(), 2);
        QCOMPARE(value("SELECT Beltspeed FROM Recipe").toDouble(), 85.5);
        // air = false is stored as 1.
        QCOMPARE(value("SELECT \"AIR Or N2\" FROM Recipe").toInt(), 1);
        QCOMPARE(value("SELECT TopAndBottomSame FROM Recipe").toInt(), 0);
        // The old four rows replaced by the three zones of that model; other recipes' rows stay.
        QCOMPARE(setPointRows(1), (QStringList{"1:250/10", "2:260/20", "3:270/30"}));
        QCOMPARE(setPointRows(9), QStringList{"1:1/1"});
    }

    void saveSameTopAndBottom()
    {
        // No maker or model change here, so the seeded four-zone model decides the row count.
        recipes::RecipeEdits e = seededEdits();
        e.same = true;
        e.speed = 120.f;
        // With same set, the bottom column copies the top. An empty edit and an index past the
        // list both become 0, as zones 2 and 4 show.
        e.top = QStringList{"250", "", "270"}; // zone 3 empty edit, zone 4 without an edit
        QCOMPARE(recipes::saveRecipe(nullptr, "RECIPE", e), Result::Saved);
        QCOMPARE(setPointRows(1), (QStringList{"1:250/250", "2:0/0", "3:270/270", "4:0/0"}));
        QCOMPARE(value("SELECT TopAndBottomSame FROM Recipe").toInt(), -1);
        // seededEdits has air = true, stored as 0.
        QCOMPARE(value("SELECT \"AIR Or N2\" FROM Recipe").toInt(), 0);
        QCOMPARE(value("SELECT Beltspeed FROM Recipe").toDouble(), 120.0);
    }

    void saveRefusedOrFailedWritesNothing_data()
    {
        // arrange is SQL run before the save, or empty for none. model and paste replace the
        // seeded names, and message is the recorder's texts joined by newlines.
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        // A missing model, a missing paste and a model with zero zones all give this same refusal.
        const QString noChoice = QStringLiteral("请先选择设备型号和锡条,再存储!");
        // The recipe's oven model was deleted: nothing is selected in the model list.
        QTest::newRow("model deleted") << ""
                                       << ""
                                       << "Supplier-New" << int(Result::Refused) << noChoice;
        QTest::newRow("no paste") << ""
                                  << "Model"
                                  << "" << int(Result::Refused) << noChoice;
        // Setting "Number Zones" to 0 is handled like having no model chosen: refused, not failed.
        QTest::newRow("model without zones") << "UPDATE OvenModels SET \"Number Zones\" = 0"
                                             << "Model"
                                             << "Supplier-New" << int(Result::Refused) << noChoice;
        // A row that cannot be added after the others were removed.
        QTest::newRow("database error") << "CREATE TRIGGER boom BEFORE INSERT ON RecipeSettings WHEN NEW.Zone = 3 "
                                           "BEGIN SELECT RAISE(ABORT, 'zone 3 refused'); END"
                                        << "Model"
                                        << "Supplier-New" << int(Result::Failed)
                                        << db::refusedSaveText(db::Cause::Other, QStringLiteral("zone 3 refused"));
        // The save stops with the empty-table text once RecipeSettings is empty, and leaves Recipe
        // as it was.
        QTest::newRow("empty set-point table") << "DELETE FROM RecipeSettings"
                                               << "Model"
                                               << "Supplier-New" << int(Result::Failed) << "表内数据为空";
    }

    void saveRefusedOrFailedWritesNothing()
    {
        QFETCH(QString, arrange);
        // The snapshot is taken after the arrange step, so only the save itself is compared.
        if (!arrange.isEmpty())
            QVERIFY(sql(arrange));
        const QString before = tables();
        QFETCH(QString, model);
        QFETCH(QString, paste);
        QFETCH(int, result);
        QFETCH(QString, message);
        recipes::RecipeEdits e = seededEdits();
        e.model = model;
        e.pasteName = paste;
        // result is fetched as int and compared as int, so the enum is cast on both sides.
        QCOMPARE(int(recipes::saveRecipe(nullptr, "RECIPE", e)), result);
        QCOMPARE(m_rec->texts().join('\n'), message);
        QCOMPARE(tables(), before);
    }

    // ---- New by copy ---------------------------------------------------------

    void copy_data()
    {
        // rows lists the set-points the copy must hold, in table order.
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QStringList>("rows");
        const QStringList six{"1:200/190", "2:210/200", "3:220/210", "4:230/220", "5:240/230", "6:250/240"};
        QTest::newRow("six zones") << "" << six;
        // Once zone 3 is missing, that zone and every later one are written as 0/0, although zones
        // 4 to 6 still exist in the source.
        QTest::newRow("zone 3 missing") << "DELETE FROM RecipeSettings WHERE RecipeID = 2 AND Zone = 3"
                                        << QStringList{"1:200/190", "2:210/200", "3:0/0", "4:0/0", "5:0/0", "6:0/0"};
        // With the source's oven model gone, the copy writes no set-point rows.
        QTest::newRow("oven model deleted") << "DELETE FROM OvenModels WHERE OvenID = 2" << QStringList{};
        // Beyond 20 zones only 20 are kept.
        const QString many = "UPDATE OvenModels SET \"Number Zones\" = 25 WHERE OvenID = 2";
        // Six copied zones, then zeros for zones 7 to 20; nothing is expected past 20.
        QStringList twenty = six;
        for (int z = 7; z <= 20; ++z)
            twenty << QStringLiteral("%1:0/0").arg(z);
        QTest::newRow("25 zones") << many << twenty;
    }

    void copy()
    {
        QFETCH(QString, arrange);
        // The source: a 6-zone oven, NULL in DeltaTMax.
        QVERIFY(sql("INSERT INTO OvenModels (ManufacturerID, Model, \"Number Zones\") VALUES (1, 'Six', 6)"));
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID, Beltspeed, \"AIR Or N2\", TopAndBottomSame,"
                    " DeltaTMax, \"Soak Exit Temp\", \"Preheat Data\", \"Wave Checker Type\") VALUES"
                    " ('SRC', 2, 1, 85.5, 1, -1, NULL, 150.25, 'pre', 3)"));
        QVERIFY(sql("INSERT INTO RecipeSettings VALUES (2, 1, 200, 190), (2, 2, 210, 200), (2, 3, 220, 210),"
                    " (2, 4, 230, 220), (2, 5, 240, 230), (2, 6, 250, 240)"));
        // An arrange string may hold several statements separated by ';'.
        for (const QString &s : arrange.split(';', Qt::SkipEmptyParts))
            QVERIFY(sql(s));

        QCOMPARE(recipes::copyRecipe(nullptr, "SRC", "NEW"), Result::Saved);
        QVERIFY(m_rec->boxes.isEmpty());
        const int key = value("SELECT RecipeID FROM Recipe WHERE \"Recipe Name\" = 'NEW'").toInt();
        // 3 is the next key after the seeded recipe and SRC.
        QCOMPARE(key, 3);
        // Every column but the key and the name, with 0 for the NULL.
        const QString cols = "SELECT OvenID, PasteID, Beltspeed, \"AIR Or N2\", TopAndBottomSame, "
                             "COALESCE(DeltaTMax, 0), \"Soak Exit Temp\", \"Preheat Data\", \"Wave Checker Type\", "
                             "COALESCE(\"Parallelism Max\", 0) FROM Recipe WHERE RecipeID = %1";
        QSqlQuery src(m_db->connection()->database()), dst(m_db->connection()->database());
        QVERIFY(src.exec(cols.arg(2)) && src.next());
        QVERIFY(dst.exec(cols.arg(key)) && dst.next());
        // Ten columns, compared as text, cover every selected value.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(dst.value(i).toString(), src.value(i).toString());
        // The copy stores a value for the source's NULL rather than NULL itself.
        QVERIFY(!value(QStringLiteral("SELECT DeltaTMax FROM Recipe WHERE RecipeID = %1").arg(key)).isNull());
        QFETCH(QStringList, rows);
        QCOMPARE(setPointRows(key), rows);
    }

    // Another program holds the file: each save stops with one message and
    // writes nothing, although the file is free again by the time the
    // message is answered (a name check that could not be read is no free
    // name). Done again, the save runs as usual.
    void savesAgainstAHeldFile_data()
    {
        // again is the result of the same call repeated once the lock is gone.
        QTest::addColumn<int>("op"); // 0 rename, 1 copy, 2 save
        QTest::addColumn<int>("again");
        QTest::newRow("rename to a name in use") << 0 << int(Result::Refused);
        QTest::newRow("copy to a name in use") << 1 << int(Result::Refused);
        QTest::newRow("save") << 2 << int(Result::Saved);
    }

    void savesAgainstAHeldFile()
    {
        QFETCH(int, op);
        QFETCH(int, again);
        // Gives rename and copy a name already in use, so their second run is refused rather than
        // saved.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID) VALUES ('OTHER', 1, 1)"));
        // Lets a statement that meets the lock fail after 200 ms instead of waiting long.
        QVERIFY(sql("PRAGMA busy_timeout = 200"));
        const QString before = tables();
        auto run = [&] {
            if (op == 0)
                return recipes::renameRecipe(nullptr, "RECIPE", "OTHER");
            if (op == 1)
                return recipes::copyRecipe(nullptr, "RECIPE", "OTHER");
            return recipes::saveRecipe(nullptr, "RECIPE", seededEdits());
        };
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // The peer's exclusive transaction keeps this connection from reading or writing.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        testsupport::LetGoRecorder boxes;
        // The peer commits when the first message is raised, so the file is free before the
        // message is answered. The call must still return Failed with no write.
        boxes.onFirst = [&] { QCOMPARE(peer.run(QStringLiteral("COMMIT")), QStringLiteral("ok")); };
        QCOMPARE(run(), Result::Failed);
        QCOMPARE(boxes.texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QCOMPARE(tables(), before);
        // With the file free, rename and copy reach the in-use name and are refused, and the save
        // goes through.
        QCOMPARE(int(run()), again);
    }

    void copyAndRenameRefusals_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        for (bool rename : {false, true}) {
            // Each case is added once for copy and once for rename, with a prefix on the row name.
            const char *op = rename ? "rename: " : "copy: ";
            QTest::addRow("%sempty", op) << rename << "" << int(Result::Refused) << "名称栏不可空白!";
            QTest::addRow("%sin use", op) << rename << "OTHER" << int(Result::Refused) << "名称已存在，请另取新名!";
            // A trailing blank and a change of letter case make a different name, so both are
            // accepted.
            QTest::addRow("%strailing blank", op) << rename << "OTHER " << int(Result::Saved) << "";
            QTest::addRow("%sletter case", op) << rename << "other" << int(Result::Saved) << "";
        }
        // Renaming to the current name changes nothing and raises no message.
        QTest::addRow("rename: unchanged") << true << "RECIPE" << int(Result::Unchanged) << "";
        // A copy cannot reuse its own source's name.
        QTest::addRow("copy: its own source") << false << "RECIPE" << int(Result::Refused) << "名称已存在，请另取新名!";
    }

    void copyAndRenameRefusals()
    {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        QFETCH(int, result);
        QFETCH(QString, message);
        // OTHER takes key 2, so a copy's new row takes key 3.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\", OvenID, PasteID) VALUES ('OTHER', 1, 1)"));
        const QString before = tables();
        const Result r =
            rename ? recipes::renameRecipe(nullptr, "RECIPE", name) : recipes::copyRecipe(nullptr, "RECIPE", name);
        QCOMPARE(int(r), result);
        QCOMPARE(m_rec->texts().join('\n'), message);
        if (r != Result::Saved) {
            QCOMPARE(tables(), before);
            return;
        }
        // The name is spliced into the SQL; the names used here hold no quote.
        const QVariant key =
            value(QStringLiteral("SELECT RecipeID FROM Recipe WHERE \"Recipe Name\" = '%1'").arg(name));
        if (rename) {
            // The key stays, and with it the set-points.
            QCOMPARE(key.toInt(), 1);
            QCOMPARE(value("SELECT COUNT(*) FROM Recipe WHERE \"Recipe Name\" = 'RECIPE'").toInt(), 0);
            QCOMPARE(setPointRows(1).size(), 4);
        } else {
            QCOMPARE(key.toInt(), 3);
            // A copy gets the next key and duplicates the source's set-points in order.
            QCOMPARE(setPointRows(3), setPointRows(1));
        }
    }

    void deleteKeepsTheSetPoints()
    {
        // Two recipes named B, keys 2 and 3.
        QVERIFY(sql("INSERT INTO Recipe (\"Recipe Name\") VALUES ('B'), ('B')"));
        QCOMPARE(recipes::deleteRecipe(nullptr, "B"), Result::Saved);
        // Only the first B in table order is deleted.
        QCOMPARE(value("SELECT group_concat(RecipeID) FROM Recipe").toString(), QStringLiteral("1,3"));
        QCOMPARE(recipes::deleteRecipe(nullptr, "RECIPE"), Result::Saved);
        // Deleting a recipe leaves its RecipeSettings rows in place.
        QCOMPARE(setPointRows(1).size(), 4);
        // The last recipe stays: every new one is a copy.
        msg::Recorder rec;
        // One recipe remains, so the delete is refused.
        QCOMPARE(recipes::deleteRecipe(nullptr, "B"), Result::Refused);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("不能删除最后一组数据!")});
        QCOMPARE(value("SELECT count(*) FROM Recipe").toInt(), 1);
    }
};

// No widgets are made here, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestRecipeCore)
#include "tst_recipecore.moc"
