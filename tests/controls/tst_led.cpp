/*
 * Checks the lamp control against its sprite sheet: where each colour, state and shape cell lies
 * on the sheet, where the 16 by 16 lamp sits inside the control, that the sheet's key colour lets
 * the page show through, and that SetLed paints before it returns. The expected pixels are read
 * from the sheet itself and compared with a grab() of the page, so the tests hold whatever exact
 * colours the sheet uses.
 */
#include "controls/Led.h"

#include "support/LampReading.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

using testsupport::PaintCounter;

// A plain widget filled with the given colour for the lamp to sit on; the caller owns it and
// deletes it.
QWidget *makeBackground(QColor colour)
{
    auto *w = new QWidget;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    // 60 by 40 holds the 30 by 20 control placed at (5, 5).
    w->resize(60, 40);
    return w;
}

} // namespace

class TestLed : public QObject {
    Q_OBJECT
private slots:
    void cellOrigin_data();
    void cellOrigin();
    void lampOrigin_data();
    void lampOrigin();
    void sheetHasEveryCell();
    void rendersOverBackground_data();
    void rendersOverBackground();
    void setLedPaintsAtOnce();
};

void TestLed::cellOrigin_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QPoint>("origin");
    // The rows fit x = 16 × state and y = colour + shape; for example 48, 2, 64 gives (2 × 16, 48
    // + 64) = (32, 112).
    QTest::newRow("lit green round") << 16 << 0 << 0 << QPoint(0, 16);
    QTest::newRow("dark red round") << 0 << 1 << 0 << QPoint(16, 0);
    QTest::newRow("grey blue square") << 48 << 2 << 64 << QPoint(32, 112);
    QTest::newRow("lit yellow square") << 32 << 0 << 64 << QPoint(0, 96);
}

void TestLed::cellOrigin()
{
    QFETCH(int, colour);
    QFETCH(int, state);
    QFETCH(int, shape);
    QFETCH(QPoint, origin);
    QCOMPARE(CLed::CellOrigin(colour, state, shape), origin);
}

void TestLed::lampOrigin_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("origin");
    // Centred by halving the spare room: (30 − 16) / 2 = 7 and (20 − 16) / 2 = 2.
    QTest::newRow("30x20 centred") << QSize(30, 20) << QPoint(7, 2);
    QTest::newRow("16x16") << QSize(16, 16) << QPoint(0, 0);
    // 17 leaves 1 spare pixel, and half of it rounds down to 0.
    QTest::newRow("17x17 rounds down") << QSize(17, 17) << QPoint(0, 0);
    // When either side is under 16 both coordinates are 0, not just the short one: 20 wide alone
    // would give x = 2.
    QTest::newRow("20x10 too low") << QSize(20, 10) << QPoint(0, 0);
    QTest::newRow("15x40 too narrow") << QSize(15, 40) << QPoint(0, 0);
}

void TestLed::lampOrigin()
{
    QFETCH(QSize, client);
    QFETCH(QPoint, origin);
    QCOMPARE(CLed::LampOrigin(client), origin);
}

void TestLed::sheetHasEveryCell()
{
    const QImage &sheet = CLed::SpriteSheet();
    // 3 states of 16 across make 48; 4 colours of 16 plus the shape offset 64 down make 128.
    QCOMPARE(sheet.size(), QSize(48, 128));
    // Every cell has a lamp in its centre and the key colour in its corners.
    for (int shape : {0, 64})
        for (int colour : {0, 16, 32, 48})
            for (int state : {0, 1, 2}) {
                const QPoint o = CLed::CellOrigin(colour, state, shape);
                // (8, 8) from a cell's origin is its centre pixel; the origin itself is its
                // top-left corner.
                QVERIFY(sheet.pixel(o + QPoint(8, 8)) != CLed::kTransparentKey);
                QCOMPARE(sheet.pixel(o), CLed::kTransparentKey);
            }
    // Grey looks the same whatever the colour; lit and dark differ.
    QCOMPARE(sheet.pixel(CLed::CellOrigin(0, 2, 0) + QPoint(8, 8)),
             sheet.pixel(CLed::CellOrigin(48, 2, 0) + QPoint(8, 8)));
    QVERIFY(sheet.pixel(CLed::CellOrigin(0, 0, 0) + QPoint(8, 8))
            != sheet.pixel(CLed::CellOrigin(0, 1, 0) + QPoint(8, 8)));
}

void TestLed::rendersOverBackground_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("shape");
    QTest::newRow("lit green round") << 16 << 0 << 0;
    QTest::newRow("dark red round") << 0 << 1 << 0;
    QTest::newRow("grey blue square") << 48 << 2 << 64;
}

void TestLed::rendersOverBackground()
{
    QFETCH(int, colour);
    QFETCH(int, state);
    QFETCH(int, shape);
    const QColor background(10, 120, 200);
    std::unique_ptr<QWidget> page(makeBackground(background));
    auto *led = new CLed(page.get());
    led->setGeometry(5, 5, 30, 20);
    led->SetLed(colour, state, shape);
    page->show();

    const QImage shot = page->grab().toImage();
    const QImage &sheet = CLed::SpriteSheet();
    const QPoint cell = CLed::CellOrigin(colour, state, shape);
    // With the control at (5, 5) and a lamp origin of (7, 2), the lamp starts at (12, 7) in the
    // shot.
    const QPoint lamp = QPoint(5, 5) + CLed::LampOrigin(QSize(30, 20));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb src = sheet.pixel(cell + QPoint(x, y));
            const QRgb shown = shot.pixel(lamp + QPoint(x, y));
            // Key-coloured sheet pixels must show the page colour, all others the sheet colour
            // exactly.
            if (src == CLed::kTransparentKey)
                QCOMPARE(QColor(shown), background);
            else
                QCOMPARE(QColor(shown), QColor(src));
        }
    // Outside the centred lamp the control shows the page too.
    QCOMPARE(QColor(shot.pixel(6, 6)), background);
}

void TestLed::setLedPaintsAtOnce()
{
    std::unique_ptr<QWidget> page(makeBackground(Qt::white));
    auto *led = new CLed(page.get());
    led->setGeometry(0, 0, 16, 16);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Lets the first paint finish before the counter is installed, so only the paint caused by
    // SetLed is counted.
    QCoreApplication::processEvents();
    QVERIFY(testsupport::showsLamp(*led, CLed::Red, CLed::Dark, CLed::Round)); // to start with

    PaintCounter counter;
    led->installEventFilter(&counter);
    led->SetLed(16, 0, 0);
    // Painted before control returns, without the event loop running.
    QCOMPARE(counter.paints, 1);
    QVERIFY(testsupport::showsLamp(*led, CLed::Green, CLed::Lit, CLed::Round));
    // The previous lamp is gone from the control as well.
    QVERIFY(!testsupport::showsLamp(*led, CLed::Red, CLed::Dark, CLed::Round));
}

QTEST_MAIN(TestLed)
#include "tst_led.moc"
