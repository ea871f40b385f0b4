/*
 * Adapts the report's Dc to the chart drawer's surface. Each override forwards to Dc calls, and
 * the only state kept between calls is whether this surface set a clip. endStep returns the Dc to
 * what the report's own routines expect: opaque text background and no clip left by this surface.
 */
#include "report/core/ReportSurface.h"

#include <QPainter>

namespace report {

ReportFont reportFontOf(const viewer::ChartFontSpec &font)
{
    return {font.family, font.height, font.width, font.weight, 0};
}

void DcSurface::endStep()
{
    // Opaque is restored after each step, because a step may have switched to transparent text.
    m_dc.SetBkMode(Dc::Opaque);
    // Clipping is turned off only when this surface set it, so a clip set outside the surface is
    // left as it was.
    if (m_clipped && m_dc.painter())
        m_dc.painter()->setClipping(false);
    m_clipped = false;
}

void DcSurface::setClip(const QRect &device)
{
    QPainter *p = m_dc.painter();
    if (!p)
        return;
    // An empty rectangle means no clip.
    if (device.isEmpty()) {
        if (m_clipped)
            p->setClipping(false);
        m_clipped = false;
    } else {
        p->setClipRect(device);
        m_clipped = true;
    }
}

void DcSurface::setPen(const viewer::ChartPen &pen)
{
    m_dc.SelectPen(Pen{pen.dotted ? Pen::Dot : Pen::Solid, pen.width, pen.colour});
}

void DcSurface::setTextBackground(std::optional<QRgb> colour)
{
    m_dc.SetBkMode(colour ? Dc::Opaque : Dc::Transparent);
    if (colour)
        m_dc.SetBkColor(*colour);
}

void DcSurface::fill(const QRect &r, QRgb colour)
{
    // Pen and brush are saved first and selected back afterwards, so a fill leaves the step's
    // selections unchanged.
    const Pen pen = m_dc.pen();
    const QRgb brush = m_dc.brush();
    m_dc.SelectPen(Pen{Pen::Solid, 0, colour});
    m_dc.SelectBrush(colour);
    // The right and bottom edges are left + width and top + height, one past QRect's own right()
    // and bottom(). For example, QRect(10, 10, 5, 5) draws 10, 10, 15, 15.
    m_dc.Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    m_dc.SelectPen(pen);
    m_dc.SelectBrush(brush);
}

} // namespace report
