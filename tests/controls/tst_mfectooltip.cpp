#include "controls/ControlId.h"
#include "controls/MFECToolTip.h"

#include <QtTest>

namespace {

// Counts the times a widget is shown and hidden.
class ShowCounter : public QObject {
public:
    int shows = 0, hides = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        else if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

// The box a tip is shown in, over its dialog (null before the first tip).
QWidget *tipBox(QWidget &dialog)
{
    return dialog.findChild<QWidget *>(QStringLiteral("tip"));
}

// A 400 x 300 dialog with two controls that carry tips and one without.
struct Dialog {
    QWidget page;
    QWidget *chart = new QWidget(&page);
    QWidget *button = new QWidget(&page);
    QWidget *blank = new QWidget(&page);
    CMFECToolTip tips;

    Dialog()
    {
        page.resize(400, 300);
        chart->setGeometry(100, 100, 60, 20);
        button->setGeometry(360, 100, 40, 20);
        blank->setGeometry(10, 10, 30, 30);
        controlid::set(chart, 1001);
        controlid::set(button, 1002);
        controlid::set(blank, 1003);
        tips.AttachParent(&page);
        tips.AddTip(1001, {"ABC", "ABCDE"}, QColor(255, 255, 200), QColor(0, 0, 255));
        tips.AddTip(1002, {"first"}, QColor(200, 255, 200));
        tips.AddTip(1002, {"second", "record"}, QColor(200, 255, 200));
        tips.AddTip(1003, {}, QColor(200, 255, 200));
        page.show();
    }
};

} // namespace

class TestMFECToolTip : public QObject {
    Q_OBJECT
private slots:
    void measure_data();
    void measure();
    void place_data();
    void place();
    void trackMouse();
    void duplicateIdsUseFirst();
    void shrunkTipDoesNotCarryOver();
    void rendersBox();
};

void TestMFECToolTip::measure_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::newRow("two lines") << QStringList{"ABC", "ABCDE"} << 38 << 47;
    QTest::newRow("chinese counts two bytes") << QStringList{"温度"} << 25 << 40;
    QTest::newRow("odd length truncates") << QStringList{"ABC"} << 25 << 32; // 22.5 -> 22
}

void TestMFECToolTip::measure()
{
    QFETCH(QStringList, lines);
    QFETCH(int, height);
    QFETCH(int, width);
    const auto m = CMFECToolTip::MeasureLines(lines, 14);
    QCOMPARE(m.height, height);
    QCOMPARE(m.width, width);
}

void TestMFECToolTip::place_data()
{
    QTest::addColumn<QRect>("parent"); // as left, top, right, bottom
    QTest::addColumn<QRect>("control");
    QTest::addColumn<QRect>("tip");
    QTest::addColumn<int>("fontHeight");
    QTest::newRow("below right") << QRect(0, 0, 400, 300) << QRect(100, 100, 160, 120) << QRect(130, 110, 177, 148)
                                 << 14;
    QTest::newRow("bottom edge opens upwards")
        << QRect(0, 0, 400, 300) << QRect(100, 280, 160, 300) << QRect(130, 261, 177, 299) << 14;
    QTest::newRow("right edge opens left")
        << QRect(0, 0, 400, 300) << QRect(360, 100, 400, 120) << QRect(333, 110, 380, 148) << 14;
    QTest::newRow("no room left") << QRect(0, 0, 60, 300) << QRect(10, 100, 50, 120) << QRect(1, 110, 48, 148) << 14;
    QTest::newRow("low parent shrinks") << QRect(0, 0, 400, 30) << QRect(100, 10, 160, 20) << QRect(130, -5, 175, 29)
                                        << 12;
}

void TestMFECToolTip::place()
{
    QFETCH(QRect, parent);
    QFETCH(QRect, control);
    QFETCH(QRect, tip);
    QFETCH(int, fontHeight);
    auto ltrb = [](QRect r) { return WinRect{r.x(), r.y(), r.width(), r.height()}; };
    const auto m = CMFECToolTip::MeasureLines({"ABC", "ABCDE"}, 14);
    const auto pl = CMFECToolTip::Place(ltrb(parent), ltrb(control), m);
    QCOMPARE(pl.rect, ltrb(tip));
    QCOMPARE(pl.fontHeight, fontHeight);
    QCOMPARE(pl.height, pl.rect.height());
    QCOMPARE(pl.width, pl.rect.width());
}

void TestMFECToolTip::trackMouse()
{
    Dialog d;
    d.tips.TrackMouse(QPoint(110, 105));
    QWidget *box = tipBox(d.page);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->geometry(), QRect(130, 110, 47, 38));
    QVERIFY(!box->testAttribute(Qt::WA_WState_Hidden));

    // Moving within the control neither hides nor shows.
    ShowCounter counter;
    box->installEventFilter(&counter);
    d.tips.TrackMouse(QPoint(150, 115));
    QCOMPARE(counter.shows + counter.hides, 0);
    // The mouse passing over the box itself does not count as a move off the control.
    d.tips.TrackMouse(QPoint(140, 118));
    QVERIFY(box->isVisible());
    QCOMPARE(counter.shows + counter.hides, 0);

    // Outside the parent: nothing changes.
    d.tips.TrackMouse(QPoint(500, 500));
    QVERIFY(box->isVisible());
    QCOMPARE(counter.shows + counter.hides, 0);

    // Onto the background: hidden; back onto the control: shown again.
    d.tips.TrackMouse(QPoint(250, 250));
    QVERIFY(!box->isVisible());
    d.tips.TrackMouse(QPoint(110, 105));
    QVERIFY(box->isVisible());
    QCOMPARE(box->geometry(), QRect(130, 110, 47, 38));

    // Onto a control with no lines: nothing shown.
    d.tips.TrackMouse(QPoint(20, 20));
    QVERIFY(!box->isVisible());
}

void TestMFECToolTip::duplicateIdsUseFirst()
{
    Dialog d;
    d.tips.TrackMouse(QPoint(370, 105));
    // One line of 5 bytes: the first record's.
    QWidget *box = tipBox(d.page);
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->geometry(), QRect(333, 110, 47, 25));
}

void TestMFECToolTip::shrunkTipDoesNotCarryOver()
{
    // A low dialog makes the first tip shrink to the small font; the next
    // tip, in a tall dialog, is measured for the normal font it is drawn in.
    QWidget low;
    low.resize(400, 30);
    auto *a = new QWidget(&low);
    a->setGeometry(100, 10, 60, 10);
    controlid::set(a, 1);
    CMFECToolTip tips;
    tips.AttachParent(&low);
    tips.AddTip(1, {"ABC", "ABCDE"}, Qt::yellow);
    tips.TrackMouse(QPoint(110, 15));
    QVERIFY(tipBox(low));
    QCOMPARE(tipBox(low)->geometry(), QRect(130, -5, 45, 34)); // 12-pixel font: 11-pixel line steps

    QWidget tall;
    tall.resize(400, 300);
    auto *b = new QWidget(&tall);
    b->setGeometry(100, 100, 60, 20);
    controlid::set(b, 2);
    tips.AttachParent(&tall);
    tips.AddTip(2, {"ABC", "ABCDE"}, Qt::yellow);
    tips.TrackMouse(QPoint(110, 105));
    QVERIFY(tipBox(tall));
    QCOMPARE(tipBox(tall)->geometry().size(), QSize(47, 38)); // not 34 high: 13-pixel line steps fit the box
}

void TestMFECToolTip::rendersBox()
{
    Dialog d;
    d.tips.TrackMouse(QPoint(110, 105));
    const QImage shot = d.page.grab().toImage();
    // Inside the box, left of the text and inside the edge: the tip's background.
    QCOMPARE(QColor(shot.pixel(130 + 4, 110 + 3)), QColor(255, 255, 200));
    // The text stays inside the box: nothing of it beyond the right edge.
    QCOMPARE(QColor(shot.pixel(177 + 1, 120)), d.page.palette().color(QPalette::Window));
    // Some pixels of the text are drawn in its colour (bluish).
    int blue = 0;
    for (int y = 115; y < 145; ++y)
        for (int x = 138; x < 175; ++x) {
            const QColor c(shot.pixel(x, y));
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                ++blue;
        }
    QVERIFY(blue > 0);
}

QTEST_MAIN(TestMFECToolTip)
#include "tst_mfectooltip.moc"
