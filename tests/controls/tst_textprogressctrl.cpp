/*
 * Tests CTextProgressCtrl's two static rules and its painting. BarWidth maps a position within a
 * range to a filled width, and DisplayText gives the percentage. When painted, the bar takes the
 * highlight colour and the rest the background colour, and the text colour switches at the bar's
 * edge. A SetPos repaints only when the bar width it yields changes. A range whose minimum is not
 * below its maximum draws nothing at all.
 */
#include "controls/TextProgressCtrl.h"

#include "support/TestSupport.h"

#include <QtTest>

namespace {

using testsupport::PaintCounter;

// The run list's colours; the bar keeps the highlight colour.
void configure(CTextProgressCtrl &bar)
{
    // These three colours differ from each other and from the bar's highlight, so every pixel can
    // be told apart by its colour alone.
    bar.SetBackColour(QColor(0, 255, 0));
    bar.SetTextColourOnBar(QColor(255, 255, 0));
    bar.SetTextColour(QColor(255, 0, 0));
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias); // exact colours to look for
    bar.setFont(font);
}

} // namespace

class TestTextProgressCtrl : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void paintsTwoPartsAndTwoTextColours();
    void repaintsOnlyWhenWidthChanges();
    void equalRangeIsSafe();
};

void TestTextProgressCtrl::rules_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("text");
    // The rows follow width x (pos - min) / (max - min), truncated. For 44 of 100 on 50 px, that
    // is 50 x 44 / 100 = 22. For the offset range, it is 120 x 10 / 40 = 30 px, which is 25%.
    QTest::newRow("45 of 100") << 200 << 45 << 0 << 100 << 90 << "45%";
    // In doubles, 0.29, 0.57 and 0.58 times 100 land just below 29, 57 and 58, so a fraction-based
    // rule that truncates would lose a pixel here.
    QTest::newRow("29 is exact") << 100 << 29 << 0 << 100 << 29 << "29%";
    QTest::newRow("57 is exact") << 100 << 57 << 0 << 100 << 57 << "57%";
    QTest::newRow("58 is exact") << 100 << 58 << 0 << 100 << 58 << "58%";
    QTest::newRow("44 of 50 px") << 50 << 44 << 0 << 100 << 22 << "44%";
    // Neither the width nor the percentage is clamped to the range.
    QTest::newRow("above max") << 200 << 150 << 0 << 100 << 300 << "150%";
    QTest::newRow("offset range") << 120 << 30 << 20 << 60 << 30 << "25%";
    // An empty or inverted range gives 0 px and "0%" instead of dividing by zero or going
    // negative.
    QTest::newRow("min equals max") << 200 << 50 << 50 << 50 << 0 << "0%";
    QTest::newRow("min above max") << 200 << 50 << 60 << 10 << 0 << "0%";
}

void TestTextProgressCtrl::rules()
{
    QFETCH(int, width);
    QFETCH(int, pos);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, bar);
    QFETCH(QString, text);
    QCOMPARE(CTextProgressCtrl::BarWidth(width, pos, min, max), bar);
    QCOMPARE(CTextProgressCtrl::DisplayText(pos, min, max), text);
}

void TestTextProgressCtrl::paintsTwoPartsAndTwoTextColours()
{
    CTextProgressCtrl bar;
    configure(bar);
    bar.resize(200, 24);
    bar.SetPos(50);
    const QImage shot = bar.grab().toImage();

    // Row 0 holds no text: bar colour up to x 99, background from x 100.
    const QColor highlight = bar.palette().color(QPalette::Highlight);
    // A theme whose highlight matched one of the configured colours would make the counts below
    // meaningless.
    QVERIFY(highlight != QColor(0, 255, 0) && highlight != QColor(255, 255, 0) && highlight != QColor(255, 0, 0));
    QCOMPARE(QColor(shot.pixel(99, 0)), highlight);
    QCOMPARE(QColor(shot.pixel(100, 0)), QColor(0, 255, 0));

    // "50%" straddles the edge: yellow only over the bar, red only beyond it.
    int yellowOnBar = 0, redOnBar = 0, yellowOff = 0, redOff = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c(shot.pixel(x, y));
            const bool onBar = x < 100;
            if (c == QColor(255, 255, 0))
                ++(onBar ? yellowOnBar : yellowOff);
            else if (c == QColor(255, 0, 0))
                ++(onBar ? redOnBar : redOff);
        }
    QVERIFY(yellowOnBar > 0);
    QVERIFY(redOff > 0);
    QCOMPARE(redOnBar, 0);
    QCOMPARE(yellowOff, 0);
}

void TestTextProgressCtrl::repaintsOnlyWhenWidthChanges()
{
    QWidget page;
    page.resize(100, 40);
    auto *bar = new CTextProgressCtrl(&page);
    bar->setGeometry(0, 0, 50, 20);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();

    PaintCounter counter;
    bar->installEventFilter(&counter);
    // SetPos returns the previous position, 0 on a new bar.
    QCOMPARE(bar->SetPos(44), 0);
    QCOMPARE(counter.paints, 1); // 22 px, painted at once
    QCOMPARE(bar->SetPos(45), 44);
    QCOMPARE(counter.paints, 1); // still 22 px: no repaint although the text changed

    // The resize is processed, and the counter reset, so that only the paint caused by SetPos is
    // counted.
    bar->resize(52, 20);
    QCoreApplication::processEvents();
    counter.paints = 0;
    // The same position 45 set again still repaints after the resize.
    QCOMPARE(bar->SetPos(45), 45);
    QCOMPARE(counter.paints, 1); // a resize forgets the width
}

void TestTextProgressCtrl::equalRangeIsSafe()
{
    QWidget page;
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    page.setPalette(pal);
    page.setAutoFillBackground(true);
    page.resize(100, 40);
    auto *bar = new CTextProgressCtrl(&page);
    configure(*bar);
    bar->setGeometry(0, 0, 100, 20);
    bar->SetRange(50, 50);
    page.show();
    // SetPos returns the previous position, 0, even though 70 lies outside the empty range.
    QCOMPARE(bar->SetPos(70), 0);
    // Nothing is drawn: the page shows through.
    const QImage shot = page.grab().toImage();
    // Both ends of the bar show the page's colour, so neither the bar, the background nor the text
    // was painted.
    QCOMPARE(QColor(shot.pixel(10, 10)), QColor(1, 2, 3));
    QCOMPARE(QColor(shot.pixel(90, 10)), QColor(1, 2, 3));
}

QTEST_MAIN(TestTextProgressCtrl)
#include "tst_textprogressctrl.moc"
