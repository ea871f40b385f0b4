#pragma once
// What a dot-matrix control shows, read off its painted cells: each cell is
// matched against the glyphs of the sheet in the control's colours. A cell of
// background only (no glyph: a byte outside 32..127) reads as '·', one that
// is no glyph at all as '?'; such cells at a line's end are left out.

#include "controls/LegacyText.h"
#include "controls/MatrixStatic.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace testsupport {

// The colours a matrix is painted in: the sheet's own unless set.
struct MatrixColours {
    QColor background = CMatrixStatic::SheetBackground();
    QColor lit = CMatrixStatic::SheetLit();
    QColor unlit = CMatrixStatic::SheetUnlit();
};

// The chart page's read-out colours, as the page sets them: green dots on black.
inline const MatrixColours kReadOutColours{QColor(0, 0, 0), QColor(0, 255, 50), QColor(0, 103, 30)};

inline QStringList matrixLines(CMatrixStatic &m, int sizeCode, const MatrixColours &colours = {})
{
    const CMatrixStatic::Geometry g = CMatrixStatic::GeometryFor(sizeCode);
    const QSize cellSize(g.cellWidth(), g.cellHeight());
    QImage sheet = CMatrixStatic::GlyphSheet(sizeCode);
    sheet.setColorTable({colours.background.rgb(), colours.unlit.rgb(), colours.lit.rgb()});
    sheet = sheet.convertToFormat(QImage::Format_RGB32);
    QImage blank(cellSize, QImage::Format_RGB32);
    blank.fill(colours.background);
    const QImage shot = m.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect client = m.contentsRect();
    QStringList lines;
    for (int y = 0; y + cellSize.height() <= client.height(); y += cellSize.height()) {
        QString line;
        for (int x = 0; x + cellSize.width() <= client.width(); x += cellSize.width()) {
            const QImage cell = shot.copy(QRect(client.topLeft() + QPoint(x, y), cellSize));
            QChar shown = cell == blank ? QChar(0xB7) : QChar(u'?');
            for (int code = 32; code < 128 && shown == u'?'; ++code)
                if (sheet.copy(QRect(CMatrixStatic::SheetCell(code, g), cellSize)) == cell)
                    shown = QChar(code);
            line += shown;
        }
        while (line.endsWith(QChar(0xB7)))
            line.chop(1);
        lines << line;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The first line a matrix shows.
inline QString matrixText(CMatrixStatic &m, int sizeCode, const MatrixColours &colours = {})
{
    return matrixLines(m, sizeCode, colours).value(0);
}

// How a text reads there: each of its legacy bytes, '·' for one without a glyph.
inline QString matrixForm(const QString &text)
{
    QString out;
    for (const char b : legacy::bytes(text))
        out += uchar(b) >= 32 && uchar(b) < 128 ? QChar(uchar(b)) : QChar(0xB7);
    return out;
}

} // namespace testsupport
