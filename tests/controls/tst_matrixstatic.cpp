/*
 * Checks CMatrixStatic, a dot-matrix text display, in two ways. Its static helpers (GeometryFor,
 * SheetCell, GlyphSheet, DotLit, Layout) are checked against data rows, and live widgets are
 * checked by comparing their painted pixels with expected colours. Text takes one cell per legacy
 * byte, so a two-byte character fills two cells with no glyph. configureReadout sets up a
 * one-line, 15-character widget; makeRoom sizes a widget for a grid of cells plus a 4-pixel frame.
 * Other tests cover how the line count is derived and that setting the same text again does not
 * repaint.
 */
#include "controls/LegacyText.h"
#include "controls/MatrixStatic.h"

#include "support/MatrixReading.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

using testsupport::kReadOutColours;
using testsupport::PaintCounter;

using Placements = QList<CMatrixStatic::Placement>;

// Keeps only the positions, so a layout can be compared with a plain list of points.
QList<QPoint> positions(const Placements &ps)
{
    QList<QPoint> out;
    for (const auto &p : ps)
        out.append(p.pos);
    return out;
}

// Room for `columns` cells of size code 0 in `rows` lines, inside the frame.
void makeRoom(CMatrixStatic &m, int columns, int rows)
{
    const CMatrixStatic::Geometry g = CMatrixStatic::GeometryFor(0);
    // The 4 pixels are the frame: for example, 15 by 3 cells of size 0 give 15·16+4 = 244 by
    // 3·22+4 = 70.
    m.resize(columns * g.cellWidth() + 4, rows * g.cellHeight() + 4);
}

// The chart page's read-out.
void configureReadout(CMatrixStatic &m)
{
    m.SetLineCount(1);
    m.SetCharsPerLine(15);
    m.SetCharSize(0);
    m.SetColours(kReadOutColours.background, kReadOutColours.lit, kReadOutColours.unlit);
    // 15 cells of 16 pixels plus the frame gives 244 wide; one 22-pixel line plus the frame gives
    // 26 high.
    m.FitWidthToChars(15);
    m.FitHeightToLines(1);
    m.SetAutoPad(true, ' ');
}

} // namespace

class TestMatrixStatic : public QObject {
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void sheetCells_data();
    void sheetCells();
    void sheetsUseThreeColours();
    void legacyLengths_data();
    void legacyLengths();
    void wrapping_data();
    void wrapping();
    void readoutLayoutAndFit();
    void lineCountDerivation();
    void rendersLitGlyphs();
    void sameTextDoesNotRepaint();
};

void TestMatrixStatic::geometry_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<QSize>("sheet");
    QTest::addColumn<int>("id");
    // The sheet is 32 cells across and 3 rows down: 512 = 32·16 and 66 = 3·22, room for codes 32
    // to 127.
    QTest::newRow("0") << 0 << QSize(16, 22) << QSize(512, 66) << 206;
    QTest::newRow("2") << 2 << QSize(11, 15) << QSize(352, 45) << 207;
    QTest::newRow("5") << 5 << QSize(22, 30) << QSize(704, 90) << 205;
    // Size codes 1 and 5 give the same geometry.
    QTest::newRow("1") << 1 << QSize(22, 30) << QSize(704, 90) << 205;
}

void TestMatrixStatic::geometry()
{
    QFETCH(int, size);
    QFETCH(QSize, cell);
    QFETCH(QSize, sheet);
    QFETCH(int, id);
    const auto g = CMatrixStatic::GeometryFor(size);
    QCOMPARE(QSize(g.cellWidth(), g.cellHeight()), cell);
    QCOMPARE(g.sheetSize(), sheet);
    QCOMPARE(g.sheetId, id);
    QCOMPARE(CMatrixStatic::GlyphSheet(size).size(), sheet);
}

void TestMatrixStatic::sheetCells_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QPoint>("cell");
    // The cell is ((code−32) mod 32 · width, (code−32) / 32 · height): 65 gives index 33, which is
    // column 1, row 1, so (16, 22).
    QTest::newRow("A") << 65 << QPoint(16, 22);
    QTest::newRow("C") << 67 << QPoint(48, 22);
    QTest::newRow("0") << 48 << QPoint(256, 0);
    QTest::newRow("blank") << 32 << QPoint(0, 0);
    // 127 gives index 95, which is column 31, row 2, so (496, 44).
    QTest::newRow("127") << 127 << QPoint(31 * 16, 44);
    // Codes below 32 or above 127 have no cell.
    QTest::newRow("31 has none") << 31 << QPoint(-1, -1);
    QTest::newRow("128 has none") << 128 << QPoint(-1, -1);
}

void TestMatrixStatic::sheetCells()
{
    QFETCH(int, code);
    QFETCH(QPoint, cell);
    QCOMPARE(CMatrixStatic::SheetCell(code, CMatrixStatic::GeometryFor(0)), cell);
}

void TestMatrixStatic::sheetsUseThreeColours()
{
    for (int size : {0, 1, 2}) {
        const QImage &sheet = CMatrixStatic::GlyphSheet(size);
        QSet<QRgb> seen;
        // Converting to RGB32 lets pixels compare as plain values whatever the sheet's own format.
        const QImage rgb = sheet.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                seen.insert(rgb.pixel(x, y));
        QCOMPARE(seen, (QSet<QRgb>{CMatrixStatic::SheetBackground().rgb(), CMatrixStatic::SheetUnlit().rgb(),
                                   CMatrixStatic::SheetLit().rgb()}));
    }
    // Every printable character but the blank has lit dots.
    for (int code = 33; code < 128; ++code) {
        bool any = false;
        // Each glyph is 5 dots wide and 7 dots high.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                any = any || CMatrixStatic::DotLit(code, c, r);
        QVERIFY2(any, qPrintable(QString::number(code)));
    }
}

void TestMatrixStatic::legacyLengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("ascii") << "ABC" << 3;
    // The degree sign takes two bytes.
    QTest::newRow("degree") << "000°C" << 6;
    QTest::newRow("chinese") << "温度" << 4;
    QTest::newRow("empty") << "" << 0;
}

void TestMatrixStatic::legacyLengths()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(legacy::byteLength(text), bytes);
    // Bytes of a non-ASCII character lie outside the glyph range.
    const QByteArray raw = legacy::bytes(text);
    // Bytes above 127 have no glyph, as the code-128 sheetCells row shows.
    for (int i = 0; i < text.size(); ++i)
        if (text[i].unicode() >= 0x80)
            QVERIFY(uchar(raw[i + 1]) > 127 && uchar(raw[i]) > 127);
}

void TestMatrixStatic::wrapping_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<QPoint>>("expected");
    // Size 2 cells are 11 by 15, with 4 per line: x = position·11 and y = line·15. Two lines keep
    // 8 of the 10 characters.
    QTest::newRow("two lines") << 2 << QList<QPoint>{{0, 0},  {11, 0},  {22, 0},  {33, 0},
                                                     {0, 15}, {11, 15}, {22, 15}, {33, 15}};
    QTest::newRow("one line") << 1 << QList<QPoint>{{0, 0}, {11, 0}, {22, 0}, {33, 0}};
    // A line count of 0 puts all ten on one line.
    QTest::newRow("runs on") << 0 << QList<QPoint>{{0, 0},  {11, 0}, {22, 0}, {33, 0}, {44, 0},
                                                   {55, 0}, {66, 0}, {77, 0}, {88, 0}, {99, 0}};
}

void TestMatrixStatic::wrapping()
{
    QFETCH(int, lineCount);
    QFETCH(QList<QPoint>, expected);
    const auto ps = CMatrixStatic::Layout("ABCDEFGHIJ", 4, lineCount, CMatrixStatic::GeometryFor(2));
    QCOMPARE(positions(ps), expected);
    QCOMPARE(ps.first().code, int('A'));
}

void TestMatrixStatic::readoutLayoutAndFit()
{
    CMatrixStatic m;
    configureReadout(m);
    // 244 by 26 comes from 15·16+4 and 22+4.
    QCOMPARE(m.size(), QSize(244, 26));
    m.SetText("000°C");
    // One cell a byte; the two bytes of the degree sign show no glyph.
    QCOMPARE(testsupport::matrixLines(m, 0, kReadOutColours), QStringList{testsupport::matrixForm("000°C")});

    // A second fit does not creep: the frame takes exactly the 4 pixels added.
    m.FitWidthToChars(15);
    m.FitHeightToLines(1);
    QCOMPARE(m.size(), QSize(244, 26));
}

void TestMatrixStatic::lineCountDerivation()
{
    // 10 / 15: no line count yet, so the next text's length sets it.
    CMatrixStatic m;
    makeRoom(m, 15, 3);
    m.SetCharsPerLine(15);
    m.SetText("0123456789");
    QCOMPARE(testsupport::matrixLines(m, 0), QStringList{"0123456789"});
    m.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    QCOMPARE(testsupport::matrixLines(m, 0), (QStringList{"ABCDEFGHIJKLMNO", "PQRSTUVWXYZ0123"}));

    // The first text sets the characters per line and one line.
    CMatrixStatic fresh;
    // With no characters per line set, the first text sets it to 10, so the 20-character text
    // shows only its first ten.
    makeRoom(fresh, 20, 2);
    fresh.SetText("0123456789");
    fresh.SetText("ABCDEFGHIJKLMNOPQRST");
    QCOMPARE(testsupport::matrixLines(fresh, 0), QStringList{"ABCDEFGHIJ"});

    // No characters per line yet: one line.
    CMatrixStatic none;
    makeRoom(none, 10, 2);
    none.SetLineCount(0);
    none.SetCharsPerLine(5);
    // With a line count of 0, the widget shows one five-character line here, not the run-on line
    // that Layout gives.
    none.SetText("0123456789");
    QCOMPARE(testsupport::matrixLines(none, 0), QStringList{"01234"});
}

void TestMatrixStatic::rendersLitGlyphs()
{
    CMatrixStatic m;
    configureReadout(m);
    m.SetText("000°C");
    const QImage shot = m.grab().toImage();
    // The contents rectangle leaves out the frame, so dot offsets count from here.
    const QPoint origin = m.contentsRect().topLeft();
    const QColor &lit = kReadOutColours.lit, &unlit = kReadOutColours.unlit, &background = kReadOutColours.background;

    // '0' at position 0: its top-middle dot (column 2, row 0) is lit, its
    // centre-left dot (column 1, row 3) is not; dots are 2 px on a 3 px pitch.
    QVERIFY(CMatrixStatic::DotLit('0', 2, 0));
    QVERIFY(!CMatrixStatic::DotLit('0', 1, 3));
    QCOMPARE(QColor(shot.pixel(origin + QPoint(2 * 3, 0))), lit);
    QCOMPARE(QColor(shot.pixel(origin + QPoint(1 * 3, 3 * 3))), unlit);
    // Spacing after the glyph and the two positions of the degree sign show
    // the background only.
    QCOMPARE(QColor(shot.pixel(origin + QPoint(14, 5))), background);
    // Cells 3 and 4 (x 48 to 79) hold the degree sign's two bytes.
    for (int x = 48; x < 80; ++x)
        QCOMPARE(QColor(shot.pixel(origin + QPoint(x, 4))), background);
    // 'C' at x 80: its top-middle dot is lit.
    QCOMPARE(QColor(shot.pixel(origin + QPoint(80 + 2 * 3, 0))), lit);
}

void TestMatrixStatic::sameTextDoesNotRepaint()
{
    QWidget page;
    page.resize(300, 60);
    auto *m = new CMatrixStatic(&page);
    configureReadout(*m);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Flushes the paints from showing the page, so the counter starts once things have settled.
    QCoreApplication::processEvents();

    PaintCounter counter;
    m->installEventFilter(&counter);
    m->SetText("123°C");
    QCOMPARE(counter.paints, 1); // at once
    m->SetText("123°C");
    QCoreApplication::processEvents();
    // Even after the events are processed, the repeated text has added no paint.
    QCOMPARE(counter.paints, 1);
}

QTEST_MAIN(TestMatrixStatic)
#include "tst_matrixstatic.moc"
