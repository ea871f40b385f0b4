// The product photo on the report: probe discs at their places over the
// photo box, the rules that leave a disc out, the picture itself painted at
// 320 dpi, and a product that is not found.

#include "report/core/Report.h"
#include "report/core/ReportPhoto.h"
#include "shell/core/MessageBox.h"
#include "support/Database.h"
#include "support/DcReading.h"
#include "viewer/core/RunState.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

using namespace report;
using viewer::RunState;

namespace {

// Input 3 recorded.
std::unique_ptr<RunState> makeRun(const QString &capacity)
{
    // The capacity string goes into channelNum; the rows below place the same disc for "6" and "4"
    // and a different one for "8", so it picks the page layout the photo box sits on.
    auto s = std::make_unique<RunState>();
    s->header.channelNum = capacity;
    s->header.tcLocation = QStringLiteral("a0010000000000000a");
    return s;
}

// A 325 x 220 mm board (ProductID 2, after the starter product) with one
// probe on input 3.
bool addBoard(const testsupport::DatabaseFixture &db, const QString &picture = QStringLiteral("''"))
{
    // The picture argument is spliced into the SQL as a literal: the default is empty text, and
    // photoAt320Dpi passes an X'..' blob. ShowPic, Enabled and Show are stored as -1 for on, and 0
    // switches them off in discsLeftOut.
    return db.exec(QStringLiteral("INSERT INTO Products (ProductName, \"X Size\", \"Y Size\", ShowPic, Picture) "
                                  "VALUES ('Board', 325, 220, -1, %1)")
                       .arg(picture))
           && db.exec(
               QStringLiteral("INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled, ColourR, ColourG, "
                              "ColourB, Show, XPos, YPos) VALUES (2, 'Channel 3', -1, 200, 0, 100, -1, 65.7, 44)"));
}

// Only ellipse ops count as discs, so the photo image, pen selections and texts recorded on the
// same Dc never change the counts the tests compare.
QList<DcOp> discs(const Dc &dc)
{
    QList<DcOp> out;
    for (const DcOp &op : dc.ops())
        if (op.kind == DcOp::Ellipse)
            out.append(op);
    return out;
}

} // namespace

class TestReportPhoto : public QObject {
    Q_OBJECT

private slots:
    void discAtItsPlace_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("position"); // XPos, YPos
        QTest::addColumn<QRect>("disc");
        // 65.7 mm counts as 65: 65 / (325 / 650) + 2860 = 2990.
        QTest::newRow("6") << "6"
                           << "65.7, 44" << QRect(QPoint(2974, 852), QPoint(3006, 884));
        QTest::newRow("4 on the landscape page") << "4"
                                                 << "65.7, 44" << QRect(QPoint(2974, 852), QPoint(3006, 884));
        QTest::newRow("8") << "8"
                           << "10, 20" << QRect(QPoint(1164, 3124), QPoint(1196, 3156));
    }
    void discAtItsPlace()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, position);
        QFETCH(QRect, disc);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addBoard(db));
        const QStringList xy = position.split(QStringLiteral(", "));
        // Moves the one probe row of addBoard; both values are spliced in as SQL numbers.
        QVERIFY(db.exec(QStringLiteral("UPDATE ProductLoggerSettings SET XPos = %1, YPos = %2 WHERE ProductID = 2")
                            .arg(xy[0], xy[1])));
        auto s = makeRun(capacity);
        ProductPhoto photo;
        Dc dc(nullptr, true);
        dc.SelectPen(Pen{Pen::Solid, 0, kRed}); // the outline is the pen the step before left
        // The photo is looked up by product name, while drawing also takes the header, whose
        // channelNum and tcLocation decide the layout and which inputs get a disc.
        photo = readProductPhoto(s->header, QByteArrayLiteral("Board"));
        drawProductPicture(dc, s->header, photo);
        QCOMPARE(photo.xSize, QStringLiteral("325"));
        QCOMPARE(photo.ySize, QStringLiteral("220"));
        const QList<DcOp> d = discs(dc);
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].rect, disc);
        // The fill is the probe row's ColourR, ColourG and ColourB from addBoard.
        QCOMPARE(d[0].brush, qRgb(200, 0, 100));
        QCOMPARE(d[0].pen.colour, kRed);
    }

    void discsLeftOut_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("count");
        const QString mask = QStringLiteral("a0010000000000000a");
        QTest::newRow("drawn") << "" << mask << 1;
        // Each row below changes one thing from the "drawn" baseline; only the rows whose count is
        // not 0 leave the board's probe drawn.
        QTest::newRow("photo switch off") << "UPDATE Products SET ShowPic = 0 WHERE ProductID = 2" << mask << 0;
        QTest::newRow("not enabled") << "UPDATE ProductLoggerSettings SET Enabled = 0 WHERE ProductID = 2" << mask << 0;
        QTest::newRow("not shown") << "UPDATE ProductLoggerSettings SET Show = 0 WHERE ProductID = 2" << mask << 0;
        QTest::newRow("input not recorded") << ""
                                            << "a0100000000000000a" << 0;
        QTest::newRow("short mask") << ""
                                    << "a01" << 0;
        // No position is no place, not the place of the probe before.
        QTest::newRow("no position")
            << "INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled, ColourR, ColourG, ColourB, Show, XPos) "
               "VALUES (2, 'Channel 3', -1, 0, 0, 0, -1, 10)"
            << mask << 1;
        QTest::newRow("board without size") << "UPDATE Products SET \"X Size\" = 0 WHERE ProductID = 2" << mask << 0;
        // Two rows for the same input each get a disc.
        QTest::newRow("same input twice")
            << "INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled, ColourR, ColourG, ColourB, Show, XPos, "
               "YPos) VALUES (2, 'Channel 3', -1, 0, 0, 0, -1, 10, 10)"
            << mask << 2;
        // A row of ProductID 1 belongs to the starter product and adds nothing to Board's count.
        QTest::newRow("other product's row")
            << "INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled, ColourR, ColourG, ColourB, Show, XPos, "
               "YPos) VALUES (1, 'Channel 3', -1, 0, 0, 0, -1, 10, 10)"
            << mask << 1;
    }
    void discsLeftOut()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mask);
        QFETCH(int, count);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addBoard(db));
        // An empty sql string keeps the board exactly as addBoard made it.
        QVERIFY(sql.isEmpty() || db.exec(sql));
        auto s = makeRun(QStringLiteral("6"));
        s->header.tcLocation = mask;
        // rec collects the message boxes shown while it lives; every row must draw or skip its
        // discs without showing one.
        msg::Recorder rec;
        ProductPhoto photo;
        Dc dc(nullptr, true);
        photo = readProductPhoto(s->header, QByteArrayLiteral("Board"));
        drawProductPicture(dc, s->header, photo);
        QCOMPARE(discs(dc).size(), count);
        QVERIFY(rec.boxes.isEmpty());
    }

    // One pixel per unit: the photo stretched over its box, a disc on it.
    void photoAt320Dpi()
    {
        // A 20 x 10 green picture, saved as JPEG and stored as a hex blob, so that reading and
        // decoding it is part of the test.
        QImage photo(20, 10, QImage::Format_RGB32);
        photo.fill(qRgb(0, 128, 0));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && photo.save(&buffer, "JPG"));
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addBoard(db, QStringLiteral("X'%1'").arg(QString::fromLatin1(jpeg.toHex()))));
        auto s = makeRun(QStringLiteral("6"));

        QImage page(3778, 2619, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        // This Dc paints onto the QPainter and still records its ops, so both the op order and the
        // page pixels can be checked.
        Dc dc(&p, true);
        ProductPhoto read;
        read = readProductPhoto(s->header, QByteArrayLiteral("Board"));
        drawProductPicture(dc, s->header, read);
        p.end();
        QCOMPARE(dc.ops().first().kind, DcOp::Image); // the photo first, the discs over it
        // JPEG compression shifts colours slightly, so photo pixels are only compared within 8 per
        // channel.
        auto near = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
        };
        // The box runs from x 2860, 2 units per mm, so 325 mm ends at 3510; these two pixels lie
        // just inside, at its top-left and bottom-right corners.
        QVERIFY(near(page.pixel(2862, 782), qRgb(0, 128, 0)));
        QVERIFY(near(page.pixel(3507, 1217), qRgb(0, 128, 0)));
        // Just outside the left and right edges the page stays white: the 20 x 10 picture is
        // stretched to the box and no further.
        QCOMPARE(page.pixel(2858, 1000), qRgb(255, 255, 255));
        QCOMPARE(page.pixel(3512, 1000), qRgb(255, 255, 255));
        // The disc centre has the probe's colour, not the photo's green, because the disc is
        // painted after the image.
        QCOMPARE(page.pixel(2990, 868), qRgb(200, 0, 100));

        // No picture bytes: the discs on the empty box.
        QVERIFY(db.exec(QStringLiteral("UPDATE Products SET Picture = '' WHERE ProductID = 2")));
        Dc none(nullptr, true);
        read = readProductPhoto(s->header, QByteArrayLiteral("Board"));
        drawProductPicture(none, s->header, read);
        QCOMPARE(none.ops().size(), 1);
        QCOMPARE(none.ops().first().kind, DcOp::Ellipse);
        // Bytes that are no picture: the same.
        QVERIFY(db.exec(QStringLiteral("UPDATE Products SET Picture = X'00010203' WHERE ProductID = 2")));
        Dc junk(nullptr, true);
        read = readProductPhoto(s->header, QByteArrayLiteral("Board"));
        drawProductPicture(junk, s->header, read);
        QCOMPARE(junk.ops().size(), 1);
    }

    // A board row holding NULL sizes read into sizes from an earlier board:
    // they read as empty and no disc is placed at the earlier board's scale.
    // Huge or non-numeric sizes and places draw without a fault.
    void storedOddSizes_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("xPos");
        QTest::addColumn<int>("discCount");
        QTest::newRow("NULL size") << "NULL"
                                   << "65.7" << 0;
        QTest::newRow("huge size") << "9223372036854775807"
                                   << "65.7" << 1;
        QTest::newRow("huge place") << "1"
                                    << "9e18" << 1;
    }
    void storedOddSizes()
    {
        QFETCH(QString, x);
        QFETCH(QString, xPos);
        QFETCH(int, discCount);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addBoard(db));
        // Both sizes get the same value; "NULL" is spliced in bare, so the columns really hold SQL
        // NULL.
        QVERIFY(
            db.exec(QStringLiteral("UPDATE Products SET \"X Size\" = %1, \"Y Size\" = %1 WHERE ProductID = 2").arg(x)));
        QVERIFY(db.exec(QStringLiteral("UPDATE ProductLoggerSettings SET XPos = %1 WHERE ProductID = 2").arg(xPos)));
        auto s = makeRun(QStringLiteral("6"));
        msg::Recorder rec;
        ProductPhoto photo;
        Dc dc(nullptr, true);
        photo = readProductPhoto(s->header, QByteArrayLiteral("Board"));
        drawProductPicture(dc, s->header, photo);
        // A NULL size still finds the product, but its sizes read as empty strings, and with no
        // size no disc is placed.
        if (x == QLatin1String("NULL"))
            QVERIFY(photo.found && photo.xSize.isEmpty() && photo.ySize.isEmpty());
        QCOMPARE(discs(dc).size(), discCount);
        QVERIFY(rec.boxes.isEmpty());
    }

    // Boards whose names another program stored in bytes that are not
    // valid UTF-8, reading alike: the report prints the run's product name
    // and the photo of that very board.
    void storedNames_photoOfThePrintedProduct_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<QRect>("disc");
        QTest::newRow("bad byte") << 2 << QRect(QPoint(2974, 852), QPoint(3006, 884));
        // Product 3's probe at 10, 20 mm lands at 2860 + 2 * 10 = 2880 and 780 + 2 * 20 = 820, the
        // centre of this rect; product 2's stays at 2990, 868.
        QTest::newRow("another bad byte, read alike") << 3 << QRect(QPoint(2864, 804), QPoint(2896, 836));
    }
    void storedNames_photoOfThePrintedProduct()
    {
        QFETCH(int, productId);
        QFETCH(QRect, disc);
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addBoard(db));
        // Both names are byte strings that are not valid UTF-8; read back, they both come out as
        // the text checked below, so the name alone cannot tell the boards apart.
        QVERIFY(db.exec(QStringLiteral("UPDATE Products SET ProductName = CAST(X'FF41' AS TEXT) WHERE ProductID = 2")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Products (ProductName, \"X Size\", \"Y Size\", ShowPic, Picture) "
                                       "VALUES (CAST(X'FE41' AS TEXT), 325, 220, -1, '')")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled, ColourR, ColourG, "
                                       "ColourB, Show, XPos, YPos) VALUES (3, 'Channel 3', -1, 0, 0, 0, -1, 10, 20)")));
        // The run row names the product by ID; the disc checked below shows that this ID, not the
        // shared name, picks the photo.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, \"Run Data\") "
                                       "VALUES ('2013-01-01 10:00:00', %1, 1, X'00')")
                            .arg(productId)));
        auto s = makeRun(QStringLiteral("6"));
        // The run just inserted has the highest RunID, and buildReportModel loads the texts and
        // the photo for it.
        s->header.runId = db.scalar(QStringLiteral("SELECT max(RunID) FROM RunData")).toString();
        msg::Recorder rec;
        const ReportModel model = buildReportModel(*s);
        Dc dc(nullptr, true);
        OnPrint(dc, model);
        // The bad leading byte is read as the replacement character, and the printed product label
        // carries that same text.
        QCOMPARE(model.texts.m_strProduct, QStringLiteral("\uFFFDA"));
        QVERIFY(testsupport::dcText(dc, QStringLiteral("产品: \uFFFDA")));
        const QList<DcOp> d = discs(dc);
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].rect, disc);
        QVERIFY(rec.boxes.isEmpty());
    }

    void productNotFound()
    {
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok() && addBoard(db));
        auto s = makeRun(QStringLiteral("6"));
        msg::Recorder rec;
        ProductPhoto photo;
        Dc dc(nullptr, true);
        // A prefix of the name does not match: the lookup is by the whole name, draws nothing and
        // shows no message.
        photo = readProductPhoto(s->header, QByteArrayLiteral("Boar"));
        drawProductPicture(dc, s->header, photo);
        QVERIFY(dc.ops().isEmpty());
        QVERIFY(!photo.found); // the board size printed before stays
        QVERIFY(rec.boxes.isEmpty());

        // With the Products table empty, the lookup shows the single empty-table message and still
        // draws nothing on the reused Dc.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM Products")));
        photo = readProductPhoto(s->header, QByteArrayLiteral("Board"));
        drawProductPicture(dc, s->header, photo);
        QVERIFY(dc.ops().isEmpty());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("表内数据为空")});
    }
};

QTEST_GUILESS_MAIN(TestReportPhoto)
#include "tst_reportphoto.moc"
