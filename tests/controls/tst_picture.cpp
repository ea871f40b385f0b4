/*
 * Tests loading CPicture from encoded bytes, drawing it stretched into a rectangle, turning its
 * HIMETRIC size into pixels for a painter's device, and reporting failed loads. Each test fills a
 * holder with LoadFromMemory, then calls UpdateSizeForDC, which writes m_Width and m_Height, or
 * Draw on a QPainter. A failed load leaves the holder empty, even after an earlier good load. Some
 * failures raise one critical message box, which msg::Recorder captures.
 */
#include "controls/Picture.h"
#include "shell/core/MessageBox.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A 20 x 10 picture whose left half is red and right half blue, with one
// green pixel at (15, 7).
QImage sourceImage()
{
    QImage img(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            img.setPixel(x, y, x < 10 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // The green pixel sits in the blue half, so drawsStretched can check where one source pixel
    // lands after scaling.
    img.setPixel(15, 7, qRgb(0, 255, 0));
    return img;
}

QByteArray encode(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An unsupported format writes nothing, so drawsStretched checks for empty bytes before
    // loading.
    img.save(&buffer, format);
    return bytes;
}

// A bitmap file header and info header for w x h pixels at 24 bits, with a
// few bytes of pixels: the size is read before the pixels are.
QByteArray bitmapHeader(int w, int h)
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The file size counts the 54 header bytes plus 16 pixel bytes, far fewer than w x h pixels at
    // 24 bits need.
    qToLittleEndian<quint32>(54 + 16, b.data() + 2);
    // Pixel data starts right after the 14-byte file header and the 40-byte info header.
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(w, b.data() + 18);
    qToLittleEndian<qint32>(h, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    // The 16 filler bytes make the file look complete enough for its size to be read.
    return b + QByteArray(16, '\x7f');
}

// A widget that sizes and draws a picture in its own paint event.
class PictureWidget : public QWidget {
public:
    CPicture picture;
    bool sized = false;
    bool drawn = false;
    // Starts true so that a paint event must set it false for sizesForAWidgetInItsPaintEvent to
    // pass.
    bool printing = true;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        printing = CPicture::IsPrinting(&p);
        sized = picture.UpdateSizeForDC(&p);
        drawn = picture.Draw(&p, rect());
    }
};

// The tolerance applies to each channel on its own and is inclusive, so 0 demands an exact match.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void drawsStretched_data();
    void drawsStretched();
    void undecodableLeavesEmpty();
    void secondLoadReplacesFirst();
    void himetricRule_data();
    void himetricRule();
    void sizesForDevice();
    void sizesForAWidgetInItsPaintEvent();
    void failuresShown_data();
    void failuresShown();
    void emptyHolder();
};

void TestPicture::drawsStretched_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("png") << QByteArray("PNG") << 0;
    QTest::newRow("bmp") << QByteArray("BMP") << 0;
    // JPEG blurs the red and blue edge, so only the two broad areas are checked and the single
    // green pixel is not.
    QTest::newRow("jpeg") << QByteArray("JPG") << 40; // lossy
}

void TestPicture::drawsStretched()
{
    QFETCH(QByteArray, format);
    QFETCH(int, tolerance);
    const QByteArray bytes = encode(sourceImage(), format.constData());
    QVERIFY(!bytes.isEmpty());
    CPicture pic;
    QVERIFY(pic.LoadFromMemory(bytes.constData(), bytes.size()));

    QImage target(40, 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    QVERIFY(pic.Draw(&p, QRect(0, 0, 40, 20)));
    p.end();
    // The 40 x 20 target doubles the 20 x 10 source, so target (5, 5) comes from source (2, 2), in
    // the red half, and target (25, 2) comes from source (12, 1), in the blue half.
    QVERIFY(near(target.pixel(5, 5), qRgb(255, 0, 0), tolerance));
    QVERIFY(near(target.pixel(25, 2), qRgb(0, 0, 255), tolerance));
    // Source pixel (15, 7) covers target (30..31, 14..15).
    if (tolerance == 0)
        QCOMPARE(QColor(target.pixel(30, 15)), QColor(0, 255, 0));
}

void TestPicture::undecodableLeavesEmpty()
{
    CPicture pic;
    QVERIFY(pic.LoadFromMemory(encode(sourceImage(), "PNG")));
    QByteArray garbage(100, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char(i * 37 + 11);
    // The failed load must also drop the PNG loaded just before it.
    QVERIFY(!pic.LoadFromMemory(garbage));
    QVERIFY(pic.IsEmpty());
    // A null pointer with a nonzero size fails instead of being read.
    QVERIFY(!pic.LoadFromMemory(nullptr, 10));

    QImage target(10, 10, QImage::Format_RGB32);
    QPainter p(&target);
    // Draw reports false when there is nothing to draw.
    QVERIFY(!pic.Draw(&p, QRect(0, 0, 10, 10)));
}

void TestPicture::secondLoadReplacesFirst()
{
    QImage a(4, 4, QImage::Format_RGB32);
    a.fill(qRgb(255, 0, 0));
    QImage b(4, 4, QImage::Format_RGB32);
    b.fill(qRgb(0, 0, 255));
    CPicture pic;
    QVERIFY(pic.LoadFromMemory(encode(a, "PNG")));
    QVERIFY(pic.LoadFromMemory(encode(b, "BMP")));
    QImage target(8, 8, QImage::Format_RGB32);
    QPainter p(&target);
    QVERIFY(pic.Draw(&p, QRect(0, 0, 8, 8)));
    p.end();
    // An 8 x 8 target shows blue at (4, 4), so the red PNG is not kept or drawn under the BMP.
    QCOMPARE(QColor(target.pixel(4, 4)), QColor(0, 0, 255));
}

void TestPicture::himetricRule_data()
{
    QTest::addColumn<int>("himetric");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");
    QTest::newRow("1 inch printing") << 2540 << 96 << 96;
    QTest::newRow("1 inch at 120") << 2540 << 120 << 120;
    QTest::newRow("2000 rounds up") << 2000 << 96 << 76;
    QTest::newRow("half inch") << 1270 << 96 << 48;
    // The rows follow himetric x dpi / 2540 rounded to the nearest pixel. For example, 2000 x 96 /
    // 2540 = 75.59 gives 76, and 1000 x 96 / 2540 = 37.8 gives 38.
    QTest::newRow("rounds down") << 1000 << 96 << 38;
}

void TestPicture::himetricRule()
{
    QFETCH(int, himetric);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QCOMPARE(CPicture::HimetricToPixels(himetric, dpi), pixels);
}

void TestPicture::sizesForDevice()
{
    // A 96 x 48 picture at 96 per inch is 2540 x 1270 HIMETRIC.
    QImage img(96, 48, QImage::Format_RGB32);
    img.fill(Qt::gray);
    // 3780 dots per metre is 96 dots per inch (3780 x 0.0254 = 96.01).
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    CPicture pic;
    QVERIFY(pic.LoadFromMemory(encode(img, "PNG")));
    QCOMPARE(pic.HimetricSize(), QSize(2540, 1270));

    QImage window(10, 10, QImage::Format_RGB32);
    window.setDotsPerMeterX(4724); // 120 per inch
    window.setDotsPerMeterY(4724);
    QPainter onWindow(&window);
    QVERIFY(pic.UpdateSizeForDC(&onWindow));
    onWindow.end();
    // At 120 per inch, 2540 HIMETRIC is 120 pixels and 1270 is 60.
    QCOMPARE(pic.m_Width, 120);
    QCOMPARE(pic.m_Height, 60);

    // A printing device counts 96 per inch whatever its resolution.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("t.pdf"));
    pdf.setResolution(600);
    QPainter painter(&pdf);
    // The PDF writer is a printing device, so its 600 per inch is ignored in favour of 96.
    QVERIFY(CPicture::IsPrinting(&painter));
    QVERIFY(pic.UpdateSizeForDC(&painter));
    QCOMPARE(pic.m_Width, 96);
    QCOMPARE(pic.m_Height, 48);
    // Drawing onto the 600 x 300 rectangle of the PDF page must also succeed.
    QVERIFY(pic.Draw(&painter, QRect(0, 0, 600, 300)));
}

void TestPicture::sizesForAWidgetInItsPaintEvent()
{
    // The resolution comes from the painter's device; the widget is never
    // asked for a paint engine.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("paintEngine")));
    QImage img(96, 48, QImage::Format_RGB32);
    img.fill(Qt::gray);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    PictureWidget w;
    w.resize(40, 20);
    QVERIFY(w.picture.LoadFromMemory(encode(img, "PNG")));
    // grab runs paintEvent, where the widget's painter sizes and draws the picture.
    w.grab();
    QVERIFY(w.sized && w.drawn);
    // The expected size is worked out from the widget's own logical DPI, because that resolution
    // varies with the platform running the test.
    QCOMPARE(w.picture.m_Width, CPicture::HimetricToPixels(2540, w.logicalDpiX()));
    QCOMPARE(w.picture.m_Height, CPicture::HimetricToPixels(1270, w.logicalDpiY()));
    QVERIFY(!w.printing);
}

void TestPicture::failuresShown_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // "" for none
    const QString memory = QStringLiteral("Can not allocate enough memory\t");
    const QString noPicture = QStringLiteral("IPicture interface is not supported\t");
    // 8000 x 8000 pixels need 256 MB, past what the image readers may take.
    QTest::newRow("too large for memory") << bitmapHeader(8000, 8000) << memory;
    QByteArray wmf = QByteArray::fromHex("d7cdc69a000000000000a00ba00b0000000000000100090000036a00000002001c00");
    QTest::newRow("placeable metafile") << wmf << noPicture;
    QByteArray emf(108, '\0');
    emf[0] = 1;
    emf.replace(40, 4, " EMF");
    QTest::newRow("enhanced metafile") << emf << noPicture;
    QTest::newRow("not a picture") << QByteArray("no picture in here at all, only text") << QString();
    // Cutting the bitmap to 40 bytes leaves it short of even the 54-byte header.
    QTest::newRow("cut-off bitmap") << bitmapHeader(20, 20).left(40) << QString();
}

void TestPicture::failuresShown()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const int limit = QImageReader::allocationLimit();
    // QImageReader counts this limit in megabytes. At 128, the 8000 x 8000 bitmap's pixels exceed
    // what a reader may allocate.
    QImageReader::setAllocationLimit(128);
    msg::Recorder rec;
    CPicture pic;
    // A good picture is loaded first so that IsEmpty below shows the failed load cleared it.
    QVERIFY(pic.LoadFromMemory(encode(sourceImage(), "PNG")));
    QVERIFY(!pic.LoadFromMemory(bytes));
    // The process-wide limit is put back before the checks that follow.
    QImageReader::setAllocationLimit(limit);
    QVERIFY(pic.IsEmpty());
    QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(rec.boxes.first().caption, QStringLiteral("CPicture Error"));
        QCOMPARE(rec.boxes.first().icon, msg::Icon::Critical);
    }
}

void TestPicture::emptyHolder()
{
    CPicture pic;
    QImage window(10, 10, QImage::Format_RGB32);
    QPainter p(&window);
    // With nothing loaded, sizing fails and leaves both sizes at 0.
    QVERIFY(!pic.UpdateSizeForDC(&p));
    QCOMPARE(pic.m_Width, 0);
    QCOMPARE(pic.m_Height, 0);
    // A null painter is refused by both UpdateSizeForDC and Draw.
    QVERIFY(!pic.UpdateSizeForDC(nullptr));
    QVERIFY(!pic.Draw(&p, QRect(0, 0, 10, 10)));
    QVERIFY(!pic.Draw(nullptr, QRect(0, 0, 10, 10)));
    pic.Clear(); // harmless when empty
    QVERIFY(pic.IsEmpty());
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
