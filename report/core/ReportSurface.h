#pragma once
// The report's drawing context as the chart drawer's surface: each drawer
// call becomes the Dc call the report's layout makes (a polyline a Line per
// segment, a text a TextOut), so the printed simulated chart, the overlays
// and the cursor lines are drawn, and recorded, as the report draws
// everything else. The selections carry on from one step to the next, as
// they do between the report's routines. Fonts become ReportFonts of the
// same cell, drawn by the Dc's scaled fonts.

#include "report/core/ReportDc.h"
#include "viewer/core/ChartSurface.h"

namespace report {

// The ReportFont of a chart font: the same face, cell and weight.
ReportFont reportFontOf(const viewer::ChartFontSpec &font);

class DcSurface final : public viewer::ChartSurface {
public:
    explicit DcSurface(Dc &dc) : m_dc(dc) {}

    // A clip cuts the Dc's painter (the record has none) until the step ends.
    void endStep() override;
    void setClip(const QRect &device) override;
    void setPen(const viewer::ChartPen &pen) override;
    void setBrush(QRgb colour) override { m_dc.SelectBrush(colour); }
    void setFont(const viewer::ChartFontSpec &font) override { m_dc.SelectFont(reportFontOf(font)); }
    void setTextColour(QRgb colour) override { m_dc.SetTextColor(colour); }
    // A colour: texts on boxes of it; none: the Dc's transparent mode. The
    // report's own routines draw every text on its box, so a step hands the
    // Dc back opaque (its colour stays selected).
    void setTextBackground(std::optional<QRgb> colour) override;

    void line(const QLine &l) override { m_dc.Line(l.x1(), l.y1(), l.x2(), l.y2()); }
    void text(QPoint at, const QString &text) override { m_dc.TextOut(at.x(), at.y(), text); }
    void rectangle(int left, int top, int right, int bottom) override { m_dc.Rectangle(left, top, right, bottom); }
    void ellipse(int left, int top, int right, int bottom) override { m_dc.Ellipse(left, top, right, bottom); }
    // A rectangle outlined and filled in the colour; the Dc's pen and brush
    // are selected back after it.
    void fill(const QRect &r, QRgb colour) override;

private:
    Dc &m_dc;
    bool m_clipped = false;
};

} // namespace report
