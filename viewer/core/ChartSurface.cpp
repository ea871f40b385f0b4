/*
 * Implements drawing on a QPainter. A font is fitted once per cell spec and cached. A dotted pen
 * gets a dash pattern that keeps its length at any scale. PainterSurface keeps the selected pen,
 * text colour and text background itself and pushes the pen onto the painter only when a stroke
 * needs it. The base class's lines and polyline fall back to one line() call per segment. Each
 * beginStep must be matched by an endStep, which restores both the painter and the surface's own
 * selections.
 */
#include "viewer/core/ChartSurface.h"

#include "shell/core/CellFont.h"

#include <QColor>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace viewer {

QFont chartFont(const ChartFontSpec &spec)
{
    // An empty family returns the default QFont and is never cached.
    if (spec.family.isEmpty())
        return QFont();
    static QHash<QString, QFont> cache;
    // The key holds every field of the spec, so specs that differ in any field get separate cached
    // fonts, kept for the life of the program.
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(spec.family).arg(spec.height).arg(spec.width).arg(spec.weight);
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont f;
    f.setFamilies({spec.family, QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                   QStringLiteral("DejaVu Serif"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    f.setStyleHint(QFont::Serif);
    // Crisp text as the legacy chart had it, in exactly the text colour.
    f.setStyleStrategy(QFont::NoAntialias);
    // Weights of 600 and above are bold, so 700 is bold and 0, 400 and 500 are normal.
    f.setWeight(spec.weight >= 600 ? QFont::Bold : QFont::Normal);
    f = fonts::fitToCell(f, spec.height, spec.width);
    cache.insert(key, f);
    return f;
}

QList<qreal> dotPattern(const QPainter &p, double dot, double width)
{
    // A picture (the print preview's page) is played back later at a scale
    // not known now, and a thin pen's pattern counts the pixels it is played
    // on: there its dots are the screen's own.
    if (width <= 0 && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Picture)
        return {1, 2};
    // The square root of the transform's absolute determinant is its average linear scale, that
    // is, device pixels per painter unit.
    const double devicePerUnit = std::sqrt(std::abs(p.deviceTransform().determinant()));
    const double unit = width > 0 ? width : (devicePerUnit > 0 ? 1.0 / devicePerUnit : 1.0);
    // A thin pen's pattern counts device pixels, so the unit is one pixel in painter units. At 4x
    // scale with dot 2, the unit is 0.25 and the pattern is {8, 16} pixels. A 3-wide pen with dot
    // 6 gives {2, 4} widths.
    return {dot / unit, 2 * dot / unit};
}

void ChartSurface::lines(const QList<QLine> &lines)
{
    for (const QLine &l : lines)
        line(l);
}

void ChartSurface::polyline(const QPolygon &points)
{
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        line(QLine(points[i], points[i + 1]));
}

// ---- painter ----

void PainterSurface::beginStep()
{
    // Antialiasing is turned off inside the step for crisp lines. The surface's own selections are
    // pushed so endStep can bring them back.
    m_p.save();
    m_p.setRenderHint(QPainter::Antialiasing, false);
    m_saved.append({m_pen, m_textColour, m_background});
}

void PainterSurface::endStep()
{
    // The painter is restored even when the stack is empty. The pen flag is cleared because
    // restore() puts back the caller's pen.
    m_p.restore();
    if (m_saved.isEmpty())
        return;
    const State s = m_saved.takeLast();
    m_pen = s.pen;
    m_textColour = s.textColour;
    m_background = s.background;
    m_penOnPainter = false; // the restored painter's pen is the caller's
}

void PainterSurface::setClip(const QRect &device)
{
    if (device.isEmpty())
        m_p.setClipping(false);
    else
        m_p.setClipRect(device);
}

void PainterSurface::setPen(const ChartPen &pen)
{
    m_pen = pen;
    // The painter is not touched until the next stroke calls applyPen.
    m_penOnPainter = false;
}

void PainterSurface::applyPen()
{
    if (m_penOnPainter)
        return;
    QPen pen{QColor::fromRgb(m_pen.colour)};
    pen.setWidth(m_pen.width);
    // A positive dot gets its own pattern; a dotted pen with dot 0 takes Qt's DotLine.
    if (m_pen.dotted && m_pen.dot > 0)
        pen.setDashPattern(dotPattern(m_p, m_pen.dot, m_pen.width));
    else
        pen.setStyle(m_pen.dotted ? Qt::DotLine : Qt::SolidLine);
    m_p.setPen(pen);
    m_penOnPainter = true;
}

void PainterSurface::setBrush(QRgb colour)
{
    m_p.setBrush(QColor::fromRgb(colour));
}

void PainterSurface::setFont(const ChartFontSpec &font)
{
    m_p.setFont(chartFont(font));
}

void PainterSurface::line(const QLine &l)
{
    applyPen();
    m_p.drawLine(l);
}

void PainterSurface::lines(const QList<QLine> &lines)
{
    // An empty list returns before any pen is applied.
    if (lines.isEmpty())
        return;
    applyPen();
    m_p.drawLines(lines.constData(), int(lines.size()));
}

void PainterSurface::polyline(const QPolygon &points)
{
    // Fewer than two points draw nothing.
    if (points.size() < 2)
        return;
    applyPen();
    m_p.drawPolyline(points);
}

void PainterSurface::text(QPoint at, const QString &text)
{
    if (text.isEmpty())
        return;
    // The box spans the text's advance by the font's height from `at`, and the baseline is drawn
    // at at.y() plus the ascent so that `at` is the top left.
    const QFontMetrics fm(m_p.font());
    if (m_background)
        m_p.fillRect(QRect(at, QSize(fm.horizontalAdvance(text), fm.height())), QColor::fromRgb(*m_background));
    m_p.setPen(QColor::fromRgb(m_textColour));
    // The painter now holds the text colour, so the next stroke must reapply m_pen.
    m_penOnPainter = false;
    m_p.drawText(QPoint(at.x(), at.y() + fm.ascent()), text);
}

void PainterSurface::rectangle(int left, int top, int right, int bottom)
{
    applyPen();
    // The QRectF's width and height are right - left and bottom - top, taken from the integer
    // edges.
    m_p.drawRect(QRectF(left, top, right - left, bottom - top));
}

void PainterSurface::ellipse(int left, int top, int right, int bottom)
{
    applyPen();
    m_p.drawEllipse(QRectF(left, top, right - left, bottom - top));
}

void PainterSurface::fill(const QRect &r, QRgb colour)
{
    // Only fillRect is used here, so the selected pen and brush are not involved.
    m_p.fillRect(r, QColor::fromRgb(colour));
}

} // namespace viewer
