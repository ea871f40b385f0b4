#include "catalogue/core/PasteChart.h"

#include "shell/core/TextConv.h"

#include <cmath>

namespace catalogue {

namespace {

// Truncation toward zero of a coordinate that may lie far off the page.
int truncated(double v)
{
    if (!(std::fabs(v) < 1e9))
        return v < 0 ? -1000000000 : 1000000000;
    return int(v);
}

} // namespace

int pasteChartY(float v, float scale)
{
    return truncated(double(PasteChart::kBottom) - double(v) * double(scale));
}

PasteChart pasteChartGeometry(int peak, float soakStart, float soakEnd, float dip)
{
    PasteChart g;
    // The peak's sums in double: a peak near the int limits must not overflow.
    const double top = double(peak) + 7;
    g.scale = top > 0 ? float(PasteChart::kHeight) / float(top) : 0.0f;
    const float step = std::fabs(float(top)) / float(PasteChart::kRows);
    for (int i = 0; i <= PasteChart::kRows; ++i) {
        PasteChart::GridRow &row = g.grid[std::size_t(i)];
        row.label = conv::format("%3.1f", double(float(i) * step));
        row.labelAt = QPoint(50, 483 - PasteChart::kRowPitch * i);
        row.lineY = 489 - PasteChart::kRowPitch * i;
    }

    const float s = g.scale;
    auto y = [s](float v) { return pasteChartY(v, s); };
    const int yS = y(soakStart);
    const int yE = y(soakEnd);
    const int yP20 = y(float(double(peak) - 20));
    const int yP10 = y(float(double(peak) - 10));
    g.profile = {QPoint(81, 465),   QPoint(181, yS),
                 QPoint(331, yE),   QPoint(581, y(soakEnd - 30.0f)),
                 QPoint(591, yP20), QPoint(601, y(float(double(peak) - 50))),
                 QPoint(621, yP10), QPoint(691, y(float(double(peak) - 150)))};

    auto circle = [](int x, int cy) { return QRect(x - 4, cy - 4, 8, 8); };
    g.markers = {circle(181, yS), circle(331, yE), circle(591, yP20), circle(621, yP10)};
    g.soakStartTextAt = QPoint(171, yS - 20);
    g.soakEndTextAt = QPoint(321, yE - 20);
    g.dipTextAt = QPoint(720, y(dip));
    g.peakTextAt = QPoint(720, y(float(peak)));

    // Labels of the band and dip lines sit 13 pixels above them; the peak's
    // 3 pixels below.
    auto above = [s](float v) { return truncated(477.0 - double(v) * double(s)); };
    g.peak = {y(float(peak)), truncated(double(PasteChart::kBottom) - double(peak) * double(s) + 3.0)};
    g.bandStart = {yS, above(soakStart)};
    g.bandEnd = {yE, above(soakEnd)};
    g.dip = {y(dip), above(dip)};
    return g;
}

} // namespace catalogue
