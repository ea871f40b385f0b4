/*
 * Draws text as dot-matrix characters by copying fixed-size cells from a shared glyph sheet.
 * GeometryFor turns a size code into glyph and spacing sizes. buildSheet paints the 96 characters
 * 32 to 127 from the dot table into an indexed image of 32 by 3 cells, and GlyphSheet keeps one
 * such sheet per size. Layout decides where each byte goes from the characters-per-line and
 * line-count settings. paintEvent copies each cell after swapping the sheet's three colour entries
 * for the control's colours.
 */
#include "controls/MatrixStatic.h"

#include "controls/LegacyText.h"

#include <QPainter>

#include <cstdint>

namespace {

// 5 x 7 dot patterns of the characters 32 to 127, one row per entry, the
// leftmost dot in the highest of the five bits.
const std::uint8_t kDots[96][7] = {
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000}, // blank
    {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}, // !
    {0b01010, 0b01010, 0b01010, 0b00000, 0b00000, 0b00000, 0b00000}, // "
    {0b01010, 0b01010, 0b11111, 0b01010, 0b11111, 0b01010, 0b01010}, // #
    {0b00100, 0b01111, 0b10100, 0b01110, 0b00101, 0b11110, 0b00100}, // $
    {0b11000, 0b11001, 0b00010, 0b00100, 0b01000, 0b10011, 0b00011}, // %
    {0b01100, 0b10010, 0b10100, 0b01000, 0b10101, 0b10010, 0b01101}, // &
    {0b00100, 0b00100, 0b01000, 0b00000, 0b00000, 0b00000, 0b00000}, // '
    {0b00010, 0b00100, 0b01000, 0b01000, 0b01000, 0b00100, 0b00010}, // (
    {0b01000, 0b00100, 0b00010, 0b00010, 0b00010, 0b00100, 0b01000}, // )
    {0b00000, 0b00100, 0b10101, 0b01110, 0b10101, 0b00100, 0b00000}, // *
    {0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000}, // +
    {0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b00100, 0b01000}, // ,
    {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}, // -
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}, // .
    {0b00000, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b00000}, // /
    {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}, // 0
    {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}, // 1
    {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}, // 2
    {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}, // 3
    {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}, // 4
    {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}, // 5
    {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}, // 6
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}, // 7
    {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}, // 8
    {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}, // 9
    {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}, // :
    {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b00100, 0b01000}, // ;
    {0b00010, 0b00100, 0b01000, 0b10000, 0b01000, 0b00100, 0b00010}, // <
    {0b00000, 0b00000, 0b11111, 0b00000, 0b11111, 0b00000, 0b00000}, // =
    {0b01000, 0b00100, 0b00010, 0b00001, 0b00010, 0b00100, 0b01000}, // >
    {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}, // ?
    {0b01110, 0b10001, 0b00001, 0b01101, 0b10101, 0b10101, 0b01110}, // @
    {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}, // A
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}, // B
    {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}, // C
    {0b11100, 0b10010, 0b10001, 0b10001, 0b10001, 0b10010, 0b11100}, // D
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}, // E
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}, // F
    {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}, // G
    {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}, // H
    {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}, // I
    {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}, // J
    {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}, // K
    {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}, // L
    {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}, // M
    {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}, // N
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}, // O
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}, // P
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}, // Q
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}, // R
    {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}, // S
    {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}, // T
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}, // U
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}, // V
    {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}, // W
    {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}, // X
    {0b10001, 0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100}, // Y
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}, // Z
    {0b01110, 0b01000, 0b01000, 0b01000, 0b01000, 0b01000, 0b01110}, // [
    {0b00000, 0b10000, 0b01000, 0b00100, 0b00010, 0b00001, 0b00000}, // backslash
    {0b01110, 0b00010, 0b00010, 0b00010, 0b00010, 0b00010, 0b01110}, // ]
    {0b00100, 0b01010, 0b10001, 0b00000, 0b00000, 0b00000, 0b00000}, // ^
    {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b11111}, // _
    {0b01000, 0b00100, 0b00010, 0b00000, 0b00000, 0b00000, 0b00000}, // `
    {0b00000, 0b00000, 0b01110, 0b00001, 0b01111, 0b10001, 0b01111}, // a
    {0b10000, 0b10000, 0b10110, 0b11001, 0b10001, 0b10001, 0b11110}, // b
    {0b00000, 0b00000, 0b01110, 0b10000, 0b10000, 0b10001, 0b01110}, // c
    {0b00001, 0b00001, 0b01101, 0b10011, 0b10001, 0b10001, 0b01111}, // d
    {0b00000, 0b00000, 0b01110, 0b10001, 0b11111, 0b10000, 0b01110}, // e
    {0b00110, 0b01001, 0b01000, 0b11100, 0b01000, 0b01000, 0b01000}, // f
    {0b00000, 0b01111, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110}, // g
    {0b10000, 0b10000, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001}, // h
    {0b00100, 0b00000, 0b01100, 0b00100, 0b00100, 0b00100, 0b01110}, // i
    {0b00010, 0b00000, 0b00110, 0b00010, 0b00010, 0b10010, 0b01100}, // j
    {0b10000, 0b10000, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010}, // k
    {0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}, // l
    {0b00000, 0b00000, 0b11010, 0b10101, 0b10101, 0b10001, 0b10001}, // m
    {0b00000, 0b00000, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001}, // n
    {0b00000, 0b00000, 0b01110, 0b10001, 0b10001, 0b10001, 0b01110}, // o
    {0b00000, 0b00000, 0b11110, 0b10001, 0b11110, 0b10000, 0b10000}, // p
    {0b00000, 0b00000, 0b01101, 0b10011, 0b01111, 0b00001, 0b00001}, // q
    {0b00000, 0b00000, 0b10110, 0b11001, 0b10000, 0b10000, 0b10000}, // r
    {0b00000, 0b00000, 0b01110, 0b10000, 0b01110, 0b00001, 0b11110}, // s
    {0b01000, 0b01000, 0b11100, 0b01000, 0b01000, 0b01001, 0b00110}, // t
    {0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b10011, 0b01101}, // u
    {0b00000, 0b00000, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}, // v
    {0b00000, 0b00000, 0b10001, 0b10001, 0b10101, 0b10101, 0b01010}, // w
    {0b00000, 0b00000, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001}, // x
    {0b00000, 0b00000, 0b10001, 0b10001, 0b01111, 0b00001, 0b01110}, // y
    {0b00000, 0b00000, 0b11111, 0b00010, 0b00100, 0b01000, 0b11111}, // z
    {0b00010, 0b00100, 0b00100, 0b01000, 0b00100, 0b00100, 0b00010}, // {
    {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}, // |
    {0b01000, 0b00100, 0b00100, 0b00010, 0b00100, 0b00100, 0b01000}, // }
    {0b00000, 0b00000, 0b01000, 0b10101, 0b00010, 0b00000, 0b00000}, // ~
    {0b11111, 0b11111, 0b11111, 0b11111, 0b11111, 0b11111, 0b11111}, // 127
};

// How the 5 x 7 dots fill a glyph area: dot pitch and dot size in pixels.
struct DotGrid {
    // pitch is the distance from one dot's corner to the next and dot the side of each square dot;
    // pitch minus dot is the gap.
    int pitch, dot;
};

DotGrid dotGridFor(const CMatrixStatic::Geometry &g)
{
    // 10 x 14: 2-pixel dots with no gap; 14 x 20: 2-pixel dots, 1-pixel gap;
    // 19 x 27: 3-pixel dots, 1-pixel gap. The grid fills the area exactly.
    if (g.glyphWidth <= 10)
        return {2, 2};
    if (g.glyphWidth <= 14)
        return {3, 2};
    return {4, 3};
}

QImage buildSheet(int sizeCode)
{
    const CMatrixStatic::Geometry g = CMatrixStatic::GeometryFor(sizeCode);
    const DotGrid grid = dotGridFor(g);
    // Index 0 is the background, 1 an unlit dot and 2 a lit one, the order paintEvent relies on
    // when it swaps the colour table.
    QImage sheet(g.sheetSize(), QImage::Format_Indexed8);
    sheet.setColorTable(
        {CMatrixStatic::SheetBackground().rgb(), CMatrixStatic::SheetUnlit().rgb(), CMatrixStatic::SheetLit().rgb()});
    // Filling with index 0 leaves the spacing around each glyph and the gaps between dots as
    // background; only the dot squares are set below.
    sheet.fill(0);
    // The 96 codes fill the 32 x 3 cells of sheetSize exactly.
    for (int code = 32; code < 128; ++code) {
        const QPoint cell = CMatrixStatic::SheetCell(code, g);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                const uchar index = CMatrixStatic::DotLit(code, col, row) ? 2 : 1;
                for (int dy = 0; dy < grid.dot; ++dy)
                    for (int dx = 0; dx < grid.dot; ++dx)
                        sheet.setPixel(cell.x() + col * grid.pitch + dx, cell.y() + row * grid.pitch + dy, index);
            }
    }
    return sheet;
}

} // namespace

CMatrixStatic::Geometry CMatrixStatic::GeometryFor(int sizeCode)
{
    switch (sizeCode) {
    case 0:
        // A cell is glyph plus spacing, 16 x 22 here.
        return {14, 20, 2, 2, 206};
    case 2:
        return {10, 14, 1, 1, 207};
    default:
        // Size code 1, and any code but 0 and 2, lands here: 22 x 30 cells.
        return {19, 27, 3, 3, 205};
    }
}

QPoint CMatrixStatic::SheetCell(int code, const Geometry &g)
{
    if (code < 32 || code > 127)
        return QPoint(-1, -1);
    // Cells run 32 to a sheet row: 'A' (65) is index 33, column 1 of row 1, so at size 0 its cell
    // starts at (16, 22).
    return QPoint((code - 32) % 32 * g.cellWidth(), (code - 32) / 32 * g.cellHeight());
}

bool CMatrixStatic::DotLit(int code, int column, int row)
{
    if (code < 32 || code > 127 || column < 0 || column > 4 || row < 0 || row > 6)
        return false;
    // 0x10 >> column picks the highest of the five bits for column 0 and the lowest for column 4.
    return kDots[code - 32][row] & (0x10 >> column);
}

const QImage &CMatrixStatic::GlyphSheet(int sizeCode)
{
    // Function-local statics: all three sheets are built on the first call and then shared by
    // every control; code 1 builds the same geometry that any code other than 0 and 2 is given.
    static const QImage small = buildSheet(0);
    static const QImage tiny = buildSheet(2);
    static const QImage large = buildSheet(1);
    return sizeCode == 0 ? small : sizeCode == 2 ? tiny : large;
}

QList<CMatrixStatic::Placement> CMatrixStatic::Layout(const QByteArray &bytes, int charsPerLine, int lineCount,
                                                      const Geometry &g)
{
    QList<Placement> out;
    // x and y are the next cell's corner in the client area; column counts cells in the current
    // line and line is 1-based.
    int x = 0, y = 0, column = 0, line = 1;
    for (char b : bytes) {
        out.append({int(uchar(b)), QPoint(x, y)});
        x += g.cellWidth();
        ++column;
        // A line ends after charsPerLine bytes, and 0 never wraps. Example: "ABCDEFG" at 3 per
        // line and 2 lines puts A to C on the first line, D to F at y = cellHeight, then breaks
        // after F, so G is not placed.
        if (charsPerLine != 0 && column == charsPerLine) {
            if (lineCount == 1)
                break;
            if (lineCount > 1) {
                if (line == lineCount)
                    break;
                x = 0;
                y += g.cellHeight();
                column = 0;
                ++line;
            }
            // A line count of 0 lets the text run on in one line.
        }
    }
    return out;
}

QSize CMatrixStatic::FittedToChars(int n, const Geometry &g, QSize client)
{
    // The height is the client height plus the frame again, so only the width changes.
    return QSize(n * g.cellWidth() + 4, client.height() + 4);
}

QSize CMatrixStatic::FittedToLines(int n, const Geometry &g, QSize client)
{
    return QSize(client.width() + 4, n * g.cellHeight() + 4);
}

CMatrixStatic::CMatrixStatic(QWidget *parent) : QFrame(parent)
{
    // The fit operations add 2 pixels a side for this frame.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // The default size code 0 gives 14 x 20 glyphs until SetCharSize.
    m_geometry = GeometryFor(m_nSizeCode);
}

CMatrixStatic::~CMatrixStatic() = default;

void CMatrixStatic::SetText(const QString &text)
{
    // An unchanged text neither recomputes the line settings nor repaints.
    if (text == m_strText)
        return;
    m_strText = text;
    m_bytes = legacy::bytes(text);
    // Unset line settings default to one line of the whole text: chars per line becomes the byte
    // count, and SetLineCount(0) divides the count by itself to get 1. Once nonzero, neither is
    // recomputed for later texts; with 4 per line already set, 10 bytes give 10 / 4 = 2 lines and
    // Layout stops after 8 bytes.
    if (m_nCharsPerLine == 0)
        m_nCharsPerLine = int(m_bytes.size());
    if (m_nLineCount == 0)
        SetLineCount(0);
    // repaint paints at once rather than queueing an update.
    repaint();
}

void CMatrixStatic::SetCharSize(int sizeCode)
{
    m_nSizeCode = sizeCode;
    // Only the geometry changes here; the new size shows at the next paint.
    m_geometry = GeometryFor(sizeCode);
}

void CMatrixStatic::SetCharsPerLine(int n)
{
    // 0 means the current byte count, which puts the whole text on one line.
    m_nCharsPerLine = n != 0 ? n : int(m_bytes.size());
}

void CMatrixStatic::SetLineCount(int n)
{
    if (n != 0)
        m_nLineCount = n;
    else
        m_nLineCount = m_nCharsPerLine != 0 ? int(m_bytes.size()) / m_nCharsPerLine : 1;
}

void CMatrixStatic::FitWidthToChars(int n)
{
    // The fit count becomes the layout setting only when none was set.
    if (m_nCharsPerLine == 0)
        m_nCharsPerLine = n;
    resize(FittedToChars(n, m_geometry, contentsRect().size()));
}

void CMatrixStatic::FitHeightToLines(int n)
{
    if (m_nLineCount == 0)
        m_nLineCount = n;
    resize(FittedToLines(n, m_geometry, contentsRect().size()));
}

void CMatrixStatic::SetColours(const QColor &background, const QColor &lit, const QColor &unlit)
{
    m_crBackground = background;
    m_crLit = lit;
    m_crUnlit = unlit;
    update();
}

void CMatrixStatic::SetAutoPad(bool on, char fill)
{
    m_bAutoPad = on;
    m_cPad = fill;
}

void CMatrixStatic::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    // With no text only the frame is drawn; the client area is not filled.
    if (m_bytes.isEmpty())
        return;
    // A copy of the shared sheet: setColorTable detaches it, so the cached sheet keeps its colours
    // while this one maps indexes 0, 1 and 2 to background, unlit and lit.
    QImage sheet = GlyphSheet(m_nSizeCode);
    sheet.setColorTable({m_crBackground.rgb(), m_crUnlit.rgb(), m_crLit.rgb()});
    const QRect client = contentsRect();
    // Clipping keeps cells that run past the client area from painting over the frame.
    p.setClipRect(client);
    p.fillRect(client, m_crBackground);
    const QSize cellSize(m_geometry.cellWidth(), m_geometry.cellHeight());
    for (const Placement &pl : Layout(m_bytes, m_nCharsPerLine, m_nLineCount, m_geometry)) {
        const QPoint cell = SheetCell(pl.code, m_geometry);
        if (cell.x() < 0)
            continue; // no glyph: the position keeps the background
        // Each placement copies one whole cell, spacing included, to the client's corner plus its
        // position.
        p.drawImage(client.topLeft() + pl.pos, sheet, QRect(cell, cellSize));
    }
}
