#pragma once
// A dot-matrix text display: every character is a cell copied from a glyph
// sheet whose three colours (lit dot, unlit dot, background) are replaced by
// the control's own colours.

#include <QByteArray>
#include <QColor>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class CMatrixStatic : public QFrame {
    Q_OBJECT
public:
    // Colours the glyph sheets are drawn in.
    static QColor SheetLit() { return QColor(63, 181, 255); }
    static QColor SheetUnlit() { return QColor(23, 64, 103); }
    static QColor SheetBackground() { return QColor(0, 0, 0); }

    struct Geometry {
        int glyphWidth = 0, glyphHeight = 0, spacingX = 0, spacingY = 0;
        int sheetId = 0;
        int cellWidth() const { return glyphWidth + spacingX; }
        int cellHeight() const { return glyphHeight + spacingY; }
        QSize sheetSize() const { return QSize(32 * cellWidth(), 3 * cellHeight()); }
    };
    // One character position: the byte shown there and its top-left corner
    // in the client area.
    struct Placement {
        int code = 0;
        QPoint pos;
    };

    // Size code 0: 14 x 20 with spacing 2; 2: 10 x 14 with spacing 1; any
    // other: 19 x 27 with spacing 3.
    static Geometry GeometryFor(int sizeCode);
    // A character's cell in its sheet; (-1, -1) for bytes outside 32..127.
    static QPoint SheetCell(int code, const Geometry &g);
    // Where each byte goes, in order, stopping as the line rules say.
    static QList<Placement> Layout(const QByteArray &bytes, int charsPerLine, int lineCount, const Geometry &g);
    // Window sizes that the fit operations set (a 2-pixel frame each side).
    static QSize FittedToChars(int n, const Geometry &g, QSize client);
    static QSize FittedToLines(int n, const Geometry &g, QSize client);
    // The glyph sheet of a size code, drawn from the dot table in the three
    // sheet colours (an indexed image: background, unlit, lit).
    static const QImage &GlyphSheet(int sizeCode);
    // Whether a dot of a character is lit (column 0..4, row 0..6).
    static bool DotLit(int code, int column, int row);

    explicit CMatrixStatic(QWidget *parent = nullptr);
    ~CMatrixStatic() override;

    void SetText(const QString &text);
    void SetCharSize(int sizeCode);
    void SetCharsPerLine(int n);
    void SetLineCount(int n);
    void FitWidthToChars(int n);
    void FitHeightToLines(int n);
    void SetColours(const QColor &background, const QColor &lit, const QColor &unlit);
    void SetAutoPad(bool on, char fill = ' ');

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_strText;
    QByteArray m_bytes;
    QColor m_crLit = SheetLit();
    QColor m_crUnlit = SheetUnlit();
    QColor m_crBackground = SheetBackground();
    int m_nSizeCode = 0;
    Geometry m_geometry;
    int m_nCharsPerLine = 0;
    int m_nLineCount = 0;
    bool m_bAutoPad = false;
    char m_cPad = ' ';
};
