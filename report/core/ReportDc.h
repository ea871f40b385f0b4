#pragma once
// The report's drawing context: a small state machine over QPainter that
// draws the way the report's layout was made, in report units (1/320 inch,
// origin at the top left of the printable area, y downward).
//
//   - The current pen, brush, font, text colour and background colour stay
//     selected from one call to the next and from one drawing routine to the
//     next: the page outlines its channel squares with the frame's pen, for
//     instance. Nothing is saved or restored between routines.
//   - Text is placed by the top-left corner of its first character cell and
//     drawn on an opaque box of the current background colour, or, with the
//     background mode transparent, on what is there.
//   - A font is given as a face, a cell height and an average character
//     width; the Qt font is scaled so that its cell and its half-width
//     advance come out at exactly those sizes (see ReportFont).
//
// A Dc draws on a painter, records what it draws, or both: tests record
// without a painter and read the exact coordinates, texts, fonts and colours.

#include <QLine>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>

#include <QFont>

class QImage;
class QPainter;

namespace report {

inline constexpr int kUnitsPerInch = 320;

inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kYellow = 0xFFFFFF00;

// A font as the layout gives it: face, cell height and average character
// width in report units, weight (0 = default, 400 normal, 700 bold) and
// escapement in tenths of a degree counter-clockwise (900: text running
// upward).
struct ReportFont {
    QString face;
    int height = 0;
    int width = 0;
    int weight = 0;
    int escapement = 0;
    bool operator==(const ReportFont &) const = default;
};

// The Qt face drawn for a layout face: "新宋体" (a monospaced CJK face whose
// half-width cells line up blank-padded labels) becomes Noto Sans Mono CJK
// SC, as reportMonoFamily() gives it (its text layer records each ideograph
// as itself); other faces are asked for by their own name (needs a
// QGuiApplication). `bold`: the font drawn is bold.
QString substituteFace(const QString &face, bool bold = false);

// How a ReportFont is drawn: the Qt font, and the scale that brings its
// cell to `height` and its average width to `width` (for a monospaced face
// the half-width advance, for others the face's average character width).
struct ScaledFont {
    QFont font;      // pixel size in report units
    double sx = 1.0; // horizontal and vertical scale applied when drawing
    double sy = 1.0;
    double ascent = 0; // of the unscaled font
};
// Cached per font; needs a QGuiApplication.
const ScaledFont &scaledFont(const ReportFont &font);

// A dotted pen's dot, report units (gaps twice that): dots of one length
// on paper at any resolution.
inline constexpr int kDotUnits = 3;

struct Pen {
    enum Style { Solid, Dot };
    Style style = Solid;
    int width = 0; // report units; 0 = the thinnest line the device draws
    QRgb colour = kBlack;
    bool operator==(const Pen &) const = default;
};

// One recorded drawing step.
struct DcOp {
    enum Kind { Routine, Line, Rectangle, Ellipse, Text, Image };
    Kind kind = Line;
    QString text; // Routine: its name; Text: the text
    QLine line;   // Line
    QRect rect;   // Rectangle, Ellipse, Image: left, top, right, bottom as given (right/bottom excluded)
    QPoint at;    // Text: top-left of the first cell
    QRect clip;   // Text: the frame cell it was cut at (null when drawn whole)
    Pen pen;      // the pen selected at that moment
    QRgb brush = kWhite;
    ReportFont font;
    QRgb textColour = kBlack;
    QRgb background = kWhite;
    bool transparent = false; // Text: drawn on what is there, no box
};

class Dc {
public:
    // `painter` may be null (record only); `record` turns recording on.
    explicit Dc(QPainter *painter, bool record = false);

    QPainter *painter() const { return m_painter; }

    // Marks the start of a drawing routine in the record (no drawing).
    void Routine(const QString &name);

    void SelectPen(const Pen &pen) { m_pen = pen; }
    void SelectBrush(QRgb colour) { m_brush = colour; }
    void SelectFont(const ReportFont &font) { m_font = font; }
    void SetTextColor(QRgb colour) { m_textColour = colour; }
    void SetBkColor(QRgb colour) { m_background = colour; }
    enum BkMode { Opaque, Transparent };
    void SetBkMode(BkMode mode) { m_bkMode = mode; }
    const Pen &pen() const { return m_pen; }
    QRgb brush() const { return m_brush; }

    // A line from the first point to the second with the current pen.
    void Line(int x1, int y1, int x2, int y2);
    // Outlined with the pen and filled with the brush; right and bottom
    // edges excluded.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    // The text with the top-left of its first cell at (x, y), on the
    // current background (none when transparent), in the text colour and
    // the current font.
    void TextOut(int x, int y, const QString &text);
    // Cells of the page's frame that cut texts: a text whose top-left lies
    // in one of them is drawn only inside it, so a long name stops at its
    // cell's lines; other texts are drawn whole. Stays set until changed.
    void SetTextCells(QList<QRect> cells) { m_cells = std::move(cells); }

    // The whole image stretched into the rectangle (right/bottom excluded).
    void DrawImage(const QRect &rect, const QImage &image);

    // Everything recorded so far.
    const QList<DcOp> &ops() const { return m_ops; }

private:
    void record(DcOp op);
    void applyPen() const;

    QPainter *m_painter;
    bool m_recording;
    Pen m_pen;
    QRgb m_brush = kWhite;
    ReportFont m_font;
    QRgb m_textColour = kBlack;
    QRgb m_background = kWhite;
    BkMode m_bkMode = Opaque;
    QList<QRect> m_cells;
    QList<DcOp> m_ops;
};

} // namespace report
