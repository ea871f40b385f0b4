/*
 * Implements the report's drawing context: each drawing call first records a step carrying the
 * pen, brush, font and colours selected at that moment, then, only when a painter is present,
 * draws it with Qt. Fonts go through a per-font cache that sizes a Qt font to the layout's cell
 * height and character width. A record-only Dc therefore logs every call, including empty texts
 * and null images that draw nothing.
 */
#include "report/core/ReportDc.h"
#include "report/core/FontFace.h"
#include "viewer/core/ChartSurface.h"

#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace report {

QString substituteFace(const QString &face, bool bold)
{
    if (face == QStringLiteral("新宋体"))
        return reportMonoFamily(bold);
    return face;
}

const ScaledFont &scaledFont(const ReportFont &f)
{
    // The key leaves out escapement, so turned and upright texts share one entry; TextOut applies
    // the rotation itself.
    static QHash<QString, ScaledFont> cache;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(f.face).arg(f.height).arg(f.width).arg(f.weight);
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;

    // The layout's weights below semi-bold (560 among them) draw regular.
    const bool bold = f.weight >= 600;
    QFont q(substituteFace(f.face, bold));
    q.setStyleHint(QFont::TypeWriter); // the layout asks for the modern family
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    q.setWeight(bold ? QFont::Bold : QFont::Normal);

    // The pixel size is the em; the layout gives the cell (ascent + descent).
    constexpr int kReference = 256;
    // Measures at a large reference size to learn the cell-to-em ratio. For example, a cell of 300
    // at 256 gives a ratio of 1.171875, so height 48 asks for int(40.96 + 0.5) = 41 pixels.
    q.setPixelSize(kReference);
    const QFontMetricsF ref(q);
    const double ratio = (ref.ascent() + ref.descent()) / kReference;
    const int height = std::max(1, f.height);
    q.setPixelSize(std::max(1, int(height / (ratio > 0 ? ratio : 1.0) + 0.5)));
    const QFontMetricsF m(q);

    ScaledFont s;
    s.font = q;
    s.ascent = m.ascent();
    const double cell = m.ascent() + m.descent();
    // The pixel size is whole, so sy removes what is left over from rounding, making the drawn
    // cell exactly `height`.
    s.sy = cell > 0 ? height / cell : 1.0;
    // A monospaced face is measured by its half-width cell (the blank), so
    // a full-width character takes exactly two; others by their average.
    const bool mono = qFuzzyCompare(m.horizontalAdvance(QLatin1Char('i')), m.horizontalAdvance(QLatin1Char('M')));
    const double base = mono ? m.horizontalAdvance(QLatin1Char(' ')) : m.averageCharWidth();
    // A width of 0 (or an unmeasurable base) keeps the face's own proportions by scaling x like y.
    s.sx = f.width > 0 && base > 0 ? f.width / base : s.sy;
    return *cache.insert(key, s);
}

Dc::Dc(QPainter *painter, bool record) : m_painter(painter), m_recording(record) {}

void Dc::record(DcOp op)
{
    if (!m_recording)
        return;
    // These fields overwrite whatever the caller set, so callers fill only the kind, geometry and
    // text.
    op.pen = m_pen;
    op.brush = m_brush;
    op.font = m_font;
    op.textColour = m_textColour;
    op.background = m_background;
    op.transparent = m_bkMode == Transparent;
    m_ops.append(std::move(op));
}

void Dc::Routine(const QString &name)
{
    DcOp op;
    op.kind = DcOp::Routine;
    op.text = name;
    record(op);
}

void Dc::applyPen() const
{
    QPen pen{QColor::fromRgb(m_pen.colour)};
    // A wide dotted pen draws solid, as the layout's platform does.
    if (m_pen.width <= 1 && m_pen.style == Pen::Dot)
        pen.setDashPattern(viewer::dotPattern(*m_painter, kDotUnits, m_pen.width));
    // Width 0 keeps Qt's cosmetic pen, one device pixel at any scale; a dot pattern is applied
    // only at widths 0 and 1.
    if (m_pen.width > 0) {
        pen.setWidthF(m_pen.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setWidth(0);
    }
    m_painter->setPen(pen);
}

void Dc::Line(int x1, int y1, int x2, int y2)
{
    DcOp op;
    op.kind = DcOp::Line;
    op.line = QLine(x1, y1, x2, y2);
    record(op);
    if (!m_painter)
        return;
    applyPen();
    m_painter->drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

void Dc::Rectangle(int left, int top, int right, int bottom)
{
    DcOp op;
    op.kind = DcOp::Rectangle;
    op.rect = QRect(QPoint(left, top), QPoint(right, bottom));
    record(op);
    if (!m_painter)
        return;
    applyPen();
    m_painter->setBrush(QColor::fromRgb(m_brush));
    m_painter->drawRect(QRectF(left, top, right - left, bottom - top));
    // The brush is cleared afterwards so later painter calls do not fill.
    m_painter->setBrush(Qt::NoBrush);
}

void Dc::Ellipse(int left, int top, int right, int bottom)
{
    DcOp op;
    op.kind = DcOp::Ellipse;
    op.rect = QRect(QPoint(left, top), QPoint(right, bottom));
    record(op);
    if (!m_painter)
        return;
    applyPen();
    m_painter->setBrush(QColor::fromRgb(m_brush));
    m_painter->drawEllipse(QRectF(left, top, right - left, bottom - top));
    m_painter->setBrush(Qt::NoBrush);
}

void Dc::TextOut(int x, int y, const QString &text)
{
    DcOp op;
    op.kind = DcOp::Text;
    op.at = QPoint(x, y);
    op.text = text;
    // The first cell containing the text's top-left corner wins; the clip is stored in the record
    // as well.
    for (const QRect &cell : std::as_const(m_cells))
        if (cell.contains(op.at)) {
            op.clip = cell;
            break;
        }
    const QRect clip = op.clip;
    record(op);
    // Empty text is still recorded but not drawn.
    if (!m_painter || text.isEmpty())
        return;
    const ScaledFont &s = scaledFont(m_font);
    QPainter &p = *m_painter;
    p.save();
    if (!clip.isNull())
        p.setClipRect(clip, Qt::IntersectClip);
    p.translate(x, y);
    if (m_font.escapement != 0)
        p.rotate(-m_font.escapement / 10.0);
    // Scaling after translating and rotating keeps the scale along the text's own axes. The
    // baseline at ascent puts (x, y) at the cell's top.
    p.scale(s.sx, s.sy);
    p.setFont(s.font);
    p.setPen(QColor::fromRgb(m_textColour));
    p.setBackgroundMode(m_bkMode == Transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    p.setBackground(QColor::fromRgb(m_background));
    p.drawText(QPointF(0, s.ascent), text);
    p.restore();
}

void Dc::DrawImage(const QRect &rect, const QImage &image)
{
    DcOp op;
    op.kind = DcOp::Image;
    op.rect = rect;
    record(op);
    if (m_painter && !image.isNull())
        m_painter->drawImage(QRectF(rect.left(), rect.top(), rect.right() - rect.left(), rect.bottom() - rect.top()),
                             image);
}

} // namespace report
