// The database steps of the product pages on a seeded database: reads by
// name, the picture and switch writes, the delete, the name check, and the
// saves that replace a product's channel rows in one transaction.

#include "recipes/core/ProductStore.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Wording.h"
#include "support/Database.h"
#include "support/StoredValues.h"

#include <QtTest>

using namespace recipes;

namespace {

// Makes n channel values: enabled alternates starting with true, the first colour part is 10·i and
// x is 1.5 + i, so `addWritesTheProductAndItsChannels` can recognise each stored row.
QList<ChannelValues> channels(int n)
{
    QList<ChannelValues> list;
    for (int i = 0; i < n; ++i)
        list << ChannelValues{i % 2 == 0, 10 * i, 20, 30, 1.5 + i, 2, {}};
    return list;
}

} // namespace

class TestProductStore : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::DatabaseFixture> m_db;
    std::unique_ptr<msg::Recorder> m_rec;

    // Runs a single-value query on the fixture's database, for checks that go around the store.
    QVariant sql(const QString &q) const { return m_db->scalar(q); }
    int count(const QString &where) const
    {
        // Counts channel rows matching `where`; passing "1" counts the whole table.
        return sql(QStringLiteral("SELECT COUNT(*) FROM ProductLoggerSettings WHERE ") + where).toInt();
    }
    QString snapshot() const
    {
        // Joins the listed columns of every channel row (in rowid order) and of every product into
        // one string, so any insert, delete or change to them changes the result; tests compare it
        // before and after a failed save.
        return sql("SELECT group_concat(ProductID||Name||Enabled||ColourR||XPos, ';') FROM "
                   "(SELECT * FROM ProductLoggerSettings ORDER BY rowid)")
                   .toString()
               + sql("SELECT group_concat(ProductName||LoggerTypeID||\"X Size\", ';') FROM Products").toString();
    }

private slots:
    void init()
    {
        // Each test starts from a fresh seeded database: product 1 named "Product" with X size
        // 200, logger type 2 and sample period 1000, plus six channel rows for it.
        m_db = std::make_unique<testsupport::DatabaseFixture>();
        QVERIFY(m_db->ok());
        m_rec = std::make_unique<msg::Recorder>();
    }

    void cleanup()
    {
        // The recorder is released before the database, the reverse of the order in which init
        // creates them.
        m_rec.reset();
        m_db.reset();
    }

    void readsByKey()
    {
        // The new row takes key 2, with X size 999, so lookups by "1" and "2" must each find their
        // own row.
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName, \"X Size\") VALUES ('Product', 999)"));
        const auto p = findProduct(nullptr, "1");
        QVERIFY(p);
        // The row of that key, values as text.
        QCOMPARE(p->id, "1");
        QCOMPARE(p->name, "Product");
        QCOMPARE(p->xSize, "200");
        QCOMPARE(p->loggerTypeId, "2");
        QCOMPARE(p->samplePeriod, "1000");
        QCOMPARE(p->showPic, "0");
        QCOMPARE(p->pictureSize, qint64(0));
        QCOMPARE(findProduct(nullptr, "2")->xSize, "999");
        QVERIFY(!findProduct(nullptr, "3"));
        // The lookup goes by key only; the product's name finds nothing and shows no box.
        QVERIFY(!findProduct(nullptr, "Product"));
        QVERIFY(m_rec->boxes.isEmpty());

        // Channel rows: only those named exactly, reals as written.
        QVERIFY(m_db->exec("UPDATE ProductLoggerSettings SET XPos = 12.7 WHERE Name = 'Channel 2'"));
        // "Channel 01" is not an exact channel name, so the count stays at the six seeded rows.
        QVERIFY(m_db->exec("INSERT INTO ProductLoggerSettings (ProductID, Name) VALUES (1, 'Channel 01')"));
        const auto rows = channelRows(nullptr, "1");
        QVERIFY(rows);
        QCOMPARE(rows->size(), 6);
        QCOMPARE(rows->at(1).channel, 2);
        QCOMPARE(rows->at(1).x, "12.7");
        // Whole reals read back without a fraction: "10", not "10.0".
        QCOMPARE(rows->at(0).x, "10");
        QCOMPARE(rows->at(0).colour, QColor(255, 0, 0));
        QVERIFY(rows->at(0).enabled);
    }

    // Channel rows of odd stored values after full ones: each reads as
    // stored, a NULL as empty, never the row before's value.
    void storedColours_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Integer); }
    void storedColours()
    {
        // `value` is the SQL literal written to all three colour columns; `text` is what each must
        // read back as.
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO ProductLoggerSettings (ProductID, Name, ColourR, ColourG, ColourB) "
                           "VALUES (1, 'Channel 7', "
                           + value + ", " + value + ", " + value + ")"));
        const auto rows = channelRows(nullptr, "1");
        QVERIFY(rows && !rows->isEmpty());
        const ChannelRecord &c = rows->last();
        QCOMPARE(c.channel, 7);
        // Enabled was not set in the insert, so it reads as false.
        QVERIFY(!c.enabled);
        for (const QString *read : {&c.r, &c.g, &c.b})
            QCOMPARE(*read, text);
        QVERIFY(c.x.isEmpty() && c.y.isEmpty());
        QVERIFY(c.colour.isValid());
        QVERIFY(m_rec->boxes.isEmpty());
    }
    void storedPlaces_data() { testsupport::addStoredValueRows(testsupport::ColumnKind::Real); }
    void storedPlaces()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QVERIFY(m_db->exec("INSERT INTO ProductLoggerSettings (ProductID, Name, XPos, YPos) VALUES (1, 'Channel 7', "
                           + value + ", " + value + ")"));
        const auto rows = channelRows(nullptr, "1");
        QVERIFY(rows && !rows->isEmpty());
        const ChannelRecord &c = rows->last();
        QCOMPARE(c.channel, 7);
        QCOMPARE(c.x, text);
        QCOMPARE(c.y, text);
        QVERIFY(c.r.isEmpty() && c.g.isEmpty() && c.b.isEmpty());
        QVERIFY(m_rec->boxes.isEmpty());
    }

    void emptyTablesStopWithTheMessage()
    {
        QVERIFY(m_db->exec("DELETE FROM Products"));
        QVERIFY(m_db->exec("DELETE FROM ProductLoggerSettings"));
        // `products` still shows the empty-table message, which is why the four calls below leave
        // four texts.
        const auto none = products(nullptr); // read: no product, not a refusal
        QVERIFY(none && none->isEmpty());
        QVERIFY(!findProduct(nullptr, "1"));
        QVERIFY(!channelRows(nullptr, "1"));
        QVERIFY(!setShowPic(nullptr, "1", true));
        QCOMPARE(m_rec->texts(), QStringList(4, QStringLiteral("表内数据为空")));
    }

    void pictureAndSwitch()
    {
        // The length is passed explicitly so the zero byte inside the picture is kept; the test
        // checks that all 11 bytes round-trip.
        const QByteArray bytes("\xFF\xD8\x00\x01picture", 11);
        QVERIFY(setPicture(nullptr, "1", bytes));
        QCOMPARE(sql("SELECT Picture FROM Products").toByteArray(), bytes);
        const auto p = findProduct(nullptr, "1");
        QCOMPARE(p->pictureSize, qint64(11));
        QCOMPARE(p->picture, bytes);

        // Removing stores the empty text.
        QVERIFY(setPicture(nullptr, "1", QByteArray()));
        // Removing the picture stores empty text of length 0, not NULL.
        QCOMPARE(sql("SELECT typeof(Picture) || length(Picture) FROM Products").toString(), "text0");

        QVERIFY(setShowPic(nullptr, "1", true));
        // True is stored as -1 and false as 0.
        QCOMPARE(findProduct(nullptr, "1")->showPic, "-1");
        QVERIFY(setShowPic(nullptr, "1", false));
        QCOMPARE(findProduct(nullptr, "1")->showPic, "0");
        // A key with no row fails without a box.
        QVERIFY(!setShowPic(nullptr, "9", true));
        QVERIFY(m_rec->boxes.isEmpty());
    }

    // Another program holds the file: one box, the refusal's sentence
    // first, nothing written; once the lock has gone the same save lands.
    void pictureSavesAgainstAHeldFile_data()
    {
        QTest::addColumn<int>("save");
        QTest::addColumn<QString>("stored"); // what the save writes
        QTest::addColumn<QString>("saved");  // that once the save landed
        QTest::newRow("show picture") << 0 << "SELECT ShowPic FROM Products WHERE ProductID = 1"
                                      << "-1";
        QTest::newRow("picture") << 1 << "SELECT hex(Picture) FROM Products WHERE ProductID = 1"
                                 << "FFD80001";
        QTest::newRow("remove picture") << 2
                                        << "SELECT typeof(Picture) || length(Picture) FROM Products WHERE ProductID = 1"
                                        << "text0";
    }
    void pictureSavesAgainstAHeldFile()
    {
        QFETCH(int, save);
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        QVERIFY(m_db->exec("UPDATE Products SET ShowPic = 0, Picture = x'0102' WHERE ProductID = 1"));
        QVERIFY(m_db->exec(QStringLiteral("PRAGMA busy_timeout = 200")));
        const QString before = sql(stored).toString();
        // The save must change the stored value, or the later comparison after the retry would
        // prove nothing.
        QVERIFY(before != saved);
        const auto run = [&] {
            if (save == 0)
                return setShowPic(nullptr, "1", true);
            return setPicture(nullptr, "1", save == 1 ? QByteArray("\xFF\xD8\x00\x01", 4) : QByteArray());
        };
        testsupport::DatabasePeer peer(m_db->path());
        QVERIFY(peer.ok());
        // A second connection takes an exclusive lock, so every write from the store is refused
        // while it lasts.
        QCOMPARE(peer.run(QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("ok"));
        QVERIFY(!run());
        QCOMPARE(m_rec->boxes.size(), 1);
        QVERIFY(m_rec->texts()[0].startsWith(db::writeRefusedText(db::Cause::Locked)));
        // The single box holds exactly the locked-save text built from the database's own error
        // message.
        QCOMPARE(m_rec->texts(),
                 QStringList{db::refusedSaveText(db::Cause::Locked, QStringLiteral("database is locked"))});
        QCOMPARE(peer.run(QStringLiteral("ROLLBACK")), QStringLiteral("ok"));
        QCOMPARE(sql(stored).toString(), before);
        QVERIFY(run());
        // The successful retry adds no box.
        QCOMPARE(m_rec->boxes.size(), 1);
        QCOMPARE(sql(stored).toString(), saved);
    }

    void deleteTakesTheKeyedRow()
    {
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('P'), ('P')"));
        // Products 2 and 3 are both named "P"; deleting key 3 leaves 1 and 2, so the delete goes
        // by key, not by name.
        QVERIFY(deleteProduct(nullptr, "3"));
        QCOMPARE(sql("SELECT group_concat(ProductID) FROM Products").toString(), "1,2");
        QVERIFY(deleteProduct(nullptr, "1"));
        // Its channel rows stay.
        QCOMPARE(count("ProductID = 1"), 6);
    }

    void nameCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ownId");
        QTest::addColumn<bool>("taken");
        // With "Other" at key 2 and "Product" at key 1, names match exactly (case and trailing
        // blanks count), and a non-empty `ownId` excludes that product's own row.
        QTest::newRow("new, in use") << "Other"
                                     << "" << true;
        QTest::newRow("new, case differs") << "other"
                                           << "" << false;
        QTest::newRow("new, trailing blank") << "Other "
                                             << "" << false;
        QTest::newRow("edit keeps its own name") << "Product"
                                                 << "1" << false;
        QTest::newRow("edit takes another's") << "Other"
                                              << "1" << true;
    }

    void nameCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, ownId);
        QFETCH(bool, taken);
        QVERIFY(m_db->exec("INSERT INTO Products (ProductName) VALUES ('Other')"));
        // An engaged optional means the check ran; its value says whether the name is taken.
        QCOMPARE(nameTaken(nullptr, name, ownId), std::optional<bool>(taken));
    }

    void addWritesTheProductAndItsChannels()
    {
        // The new product takes key 2 after the seeded one; its sample period is stored as 0.
        const auto key = addProduct(nullptr, {"New", 3, 300, 200}, channels(8));
        QVERIFY(key);
        QCOMPARE(*key, "2");
        QCOMPARE(sql("SELECT ProductName||','||\"Sample Period\"||','||LoggerTypeID||','||\"X Size\"||','||\"Y Size\" "
                     "FROM Products WHERE ProductID = 2")
                     .toString(),
                 "New,0,3,300,200");
        // Channel names are numbered from 1 in list order, Show is always -1, and enabled is
        // stored as -1 or 0.
        QCOMPARE(sql("SELECT group_concat(Name||':'||Enabled||':'||ColourR||':'||Show||':'||XPos, ' ') FROM "
                     "(SELECT * FROM ProductLoggerSettings WHERE ProductID = 2 ORDER BY rowid)")
                     .toString(),
                 "Channel 1:-1:0:-1:1.5 Channel 2:0:10:-1:2.5 Channel 3:-1:20:-1:3.5 Channel 4:0:30:-1:4.5 "
                 "Channel 5:-1:40:-1:5.5 Channel 6:0:50:-1:6.5 Channel 7:-1:60:-1:7.5 Channel 8:0:70:-1:8.5");
    }

    void updateReplacesTheChannelRows()
    {
        // A row of another product, which the update must leave alone.
        QVERIFY(m_db->exec("INSERT INTO ProductLoggerSettings (ProductID, Name) VALUES (7, 'Channel 1')"));
        QVERIFY(updateProduct(nullptr, "1", {"Renamed", 1, 120, 80}, channels(4)));
        QCOMPARE(sql("SELECT ProductName||LoggerTypeID||\"X Size\" FROM Products").toString(), "Renamed1120");
        QCOMPARE(count("ProductID = 1"), 4);
        QCOMPARE(count("ProductID = 7"), 1);
        QVERIFY(m_rec->boxes.isEmpty());
    }

    // The product's rows are the only rows of the table: removing them must
    // not leave an empty table that refuses the new rows.
    void updateOfTheOnlyRows()
    {
        // "1" counts the whole table: the seed holds only product 1's six rows.
        QCOMPARE(count("1"), 6);
        QVERIFY(updateProduct(nullptr, "1", {"Product", 2, 200, 150}, channels(6)));
        QCOMPARE(count("ProductID = 1"), 6);
        // And an emptied table takes the rows as well.
        QVERIFY(m_db->exec("DELETE FROM ProductLoggerSettings"));
        QVERIFY(updateProduct(nullptr, "1", {"Product", 2, 200, 150}, channels(6)));
        QCOMPARE(count("ProductID = 1"), 6);
        QVERIFY(m_rec->boxes.isEmpty());
    }

    void failedSaveStoresNothing_data()
    {
        QTest::addColumn<bool>("newProduct");
        QTest::newRow("edit") << false;
        QTest::newRow("new") << true;
    }

    void failedSaveStoresNothing()
    {
        QFETCH(bool, newProduct);
        // The trigger aborts the insert for the third channel, after earlier inserts of the same
        // save; an unchanged snapshot shows the product row and the earlier channels were undone
        // too.
        QVERIFY(m_db->exec("CREATE TRIGGER refuse BEFORE INSERT ON ProductLoggerSettings "
                           "WHEN NEW.Name = 'Channel 3' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QString before = snapshot();
        if (newProduct)
            QVERIFY(!addProduct(nullptr, {"New", 6, 300, 200}, channels(14)));
        else
            QVERIFY(!updateProduct(nullptr, "1", {"Renamed", 6, 300, 200}, channels(14)));
        QCOMPARE(snapshot(), before);
        QCOMPARE(m_rec->boxes.size(), 1);
        QVERIFY(m_rec->boxes[0].text.contains("refused"));
        // The connection is usable again afterwards.
        QVERIFY(setShowPic(nullptr, "1", true));
        // The save after the failure really lands: ShowPic reads -1.
        QCOMPARE(sql("SELECT ShowPic FROM Products").toInt(), -1);
    }

    void updateWithoutAKeyStoresNothing()
    {
        const QString before = snapshot();
        // An empty key is refused with one box and changes nothing.
        QVERIFY(!updateProduct(nullptr, "", {"Renamed", 6, 300, 200}, channels(4)));
        QCOMPARE(snapshot(), before);
        QCOMPARE(m_rec->boxes.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProductStore)
#include "tst_productstore.moc"
