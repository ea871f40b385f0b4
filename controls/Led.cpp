#include "controls/Led.h"

#include <QPainter>

#include <cmath>

namespace {

// Lit, dark and grey shades of one lamp colour: body, rim and highlight.
struct Shades {
    QRgb body, rim, highlight;
};

QRgb scaled(QRgb c, int num, int den, int add = 0)
{
    return qRgb(qMin(255, qRed(c) * num / den + add), qMin(255, qGreen(c) * num / den + add),
                qMin(255, qBlue(c) * num / den + add));
}

Shades shadesFor(int colourRow, int state)
{
    if (state == CLed::Grey)
        return {qRgb(160, 160, 160), qRgb(96, 96, 96), qRgb(200, 200, 200)};
    // Red, green, yellow, blue.
    static const QRgb lit[4] = {qRgb(255, 0, 0), qRgb(0, 230, 0), qRgb(255, 230, 0), qRgb(0, 90, 255)};
    static const QRgb dark[4] = {qRgb(110, 0, 0), qRgb(0, 95, 0), qRgb(115, 100, 0), qRgb(0, 35, 110)};
    const QRgb rim = scaled(dark[colourRow], 1, 2);
    if (state == CLed::Lit)
        return {lit[colourRow], rim, scaled(lit[colourRow], 1, 2, 128)};
    return {dark[colourRow], rim, scaled(dark[colourRow], 1, 1, 50)};
}

// Draws one cell pixel by pixel (no antialiasing, so nothing blends with the
// magenta key and the key stays exact).
void drawCell(QImage &sheet, QPoint origin, int colourRow, int state, bool square)
{
    const Shades s = shadesFor(colourRow, state);
    for (int y = 0; y < CLed::kCell; ++y) {
        for (int x = 0; x < CLed::kCell; ++x) {
            const double dx = x + 0.5 - 8.0, dy = y + 0.5 - 8.0;
            // Round lamps use the Euclidean distance, square ones the larger offset.
            const double d = square ? qMax(std::abs(dx), std::abs(dy)) : std::hypot(dx, dy);
            const double outer = square ? 7.0 : 7.5;
            QRgb c = CLed::kTransparentKey;
            if (d <= outer - 1.0)
                c = s.body;
            else if (d <= outer)
                c = s.rim;
            // A small highlight up and to the left.
            const double hx = x + 0.5 - 5.5, hy = y + 0.5 - 5.5;
            if (d <= outer - 1.0 && std::hypot(hx, hy) <= 1.6)
                c = s.highlight;
            sheet.setPixel(origin.x() + x, origin.y() + y, c);
        }
    }
}

QImage buildLedSheet()
{
    QImage sheet(3 * CLed::kCell, 8 * CLed::kCell, QImage::Format_RGB32);
    sheet.fill(CLed::kTransparentKey);
    for (int shape : {int(CLed::Round), int(CLed::Square)})
        for (int colour = 0; colour < 4; ++colour)
            for (int state = 0; state < 3; ++state)
                drawCell(sheet, CLed::CellOrigin(colour * 16, state, shape), colour, state, shape == CLed::Square);
    return sheet;
}

// The sheet with its key colour made transparent, ready to paint.
const QImage &keyedSheet()
{
    static const QImage keyed = [] {
        QImage img = CLed::SpriteSheet().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (line[x] == CLed::kTransparentKey)
                    line[x] = 0;
        }
        return img;
    }();
    return keyed;
}

} // namespace

CLed::CLed(QWidget *parent) : QWidget(parent)
{
    // No background of its own: what lies behind shows through the key colour.
    setAutoFillBackground(false);
}

CLed::~CLed() = default;

const QImage &CLed::SpriteSheet()
{
    static const QImage sheet = buildLedSheet();
    return sheet;
}

QPoint CLed::CellOrigin(int colour, int state, int shape)
{
    return QPoint(state * kCell, colour + shape);
}

QPoint CLed::LampOrigin(QSize client)
{
    const int w = client.width(), h = client.height();
    if (w > 15 && h > 15)
        return QPoint((w - kCell) / 2, (h - kCell) / 2);
    return QPoint(0, 0);
}

void CLed::SetLed(int colour, int state, int shape)
{
    m_nColour = colour;
    m_nState = state;
    m_nShape = shape;
    repaint();
}

void CLed::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect cell(CellOrigin(m_nColour, m_nState, m_nShape), QSize(kCell, kCell));
    // Cells outside the sheet come out fully transparent.
    p.drawImage(LampOrigin(size()), keyedSheet().copy(cell));
}
