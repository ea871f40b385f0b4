/*
 * Turns the paste's stored values into chart geometry. pasteChartValue reads each stored text as a
 * float, or none when it is not usable. pasteChartGeometry derives one scale from the peak and
 * uses it to place the grid rows, the profile points, the markers and the reference lines. Each
 * point a missing value would place is left empty, and profilePieces then cuts the polyline at
 * those gaps. The page draws only the pieces.
 */
#include "catalogue/core/PasteChart.h"

#include "shell/core/TextConv.h"

#include <cmath>

namespace catalogue {

namespace {

// Truncation toward zero of a coordinate that may lie far off the page.
int truncated(double v)
{
    // Converting a double beyond the int range to int is undefined, so such values are first
    // clamped to ±1e9. A NaN fails the test and is not below 0, so it becomes 1000000000.
    if (!(std::fabs(v) < 1e9))
        return v < 0 ? -1000000000 : 1000000000;
    return int(v);
}

} // namespace

std::optional<float> pasteChartValue(const QString &text)
{
    if (!conv::fitsSingle(text))
        return std::nullopt;
    return float(conv::asciiToDouble(text));
}

QList<QPolygon> PasteChart::profilePieces() const
{
    QList<QPolygon> pieces;
    QPolygon run;
    // A missing point closes the current run. A run of one point draws no line and is dropped.
    // Example: without soak end, points 0,1 form one piece and 4..7 another.
    for (const std::optional<QPoint> &pt : profile) {
        if (pt) {
            run << *pt;
            continue;
        }
        if (run.size() > 1)
            pieces << run;
        run.clear();
    }
    if (run.size() > 1)
        pieces << run;
    return pieces;
}

int pasteChartY(float v, float scale)
{
    return truncated(double(PasteChart::kBottom) - double(v) * double(scale));
}

PasteChart pasteChartGeometry(int peak, std::optional<float> soakStart, std::optional<float> soakEnd,
                              std::optional<float> dip, bool peakIsNumber)
{
    PasteChart g;
    // The peak's sums in double: a peak near the int limits must not overflow.
    const double top = double(peak) + 7;
    // Example: peak 243 gives top 250 and 295 / 250 = 1.18 pixels per degree. A peak of -7 or less
    // gives top ≤ 0 and scale 0.
    g.scale = top > 0 ? float(PasteChart::kHeight) / float(top) : 0.0f;
    // fabs keeps the labels counting up from 0. Example: top 250 gives a step of 50 and labels
    // "0.0" to "250.0".
    const float step = std::fabs(float(top)) / float(PasteChart::kRows);
    for (int i = 0; i <= PasteChart::kRows; ++i) {
        PasteChart::GridRow &row = g.grid[std::size_t(i)];
        row.label = conv::format("%3.1f", double(float(i) * step));
        // Row 0 has its label at y 483 and its line at 489. Row 5 has its line at 489 - 295 = 194.
        row.labelAt = QPoint(50, 483 - PasteChart::kRowPitch * i);
        row.lineY = 489 - PasteChart::kRowPitch * i;
    }

    const float s = g.scale;
    auto y = [s](float v) { return pasteChartY(v, s); };
    auto circle = [](int x, int cy) { return QRect(x - 4, cy - 4, 8, 8); };
    // Labels of the band and dip lines sit 13 pixels above them; the peak's
    // 3 pixels below.
    auto reference = [&](float v) { return PasteChart::Reference{y(v), truncated(477.0 - double(v) * double(s))}; };
    g.profile[0] = QPoint(81, 465);
    if (soakStart) {
        const int yS = y(*soakStart);
        g.profile[1] = QPoint(181, yS);
        g.markers[0] = circle(181, yS);
        g.soakStartTextAt = QPoint(171, yS - 20);
        g.bandStart = reference(*soakStart);
    }
    if (soakEnd) {
        const int yE = y(*soakEnd);
        g.profile[2] = QPoint(331, yE);
        // The drop after the soak reaches 30 degrees below the soak end at x 581, so it exists
        // only together with soakEnd.
        g.profile[3] = QPoint(581, y(*soakEnd - 30.0f));
        g.markers[1] = circle(331, yE);
        g.soakEndTextAt = QPoint(321, yE - 20);
        g.bandEnd = reference(*soakEnd);
    }
    if (peakIsNumber) {
        // The offsets are taken in double, so a peak near INT_MIN does not overflow int before the
        // conversion to float.
        const int yP20 = y(float(double(peak) - 20));
        const int yP10 = y(float(double(peak) - 10));
        g.profile[4] = QPoint(591, yP20);
        g.profile[5] = QPoint(601, y(float(double(peak) - 50)));
        g.profile[6] = QPoint(621, yP10);
        g.profile[7] = QPoint(691, y(float(double(peak) - 150)));
        g.markers[2] = circle(591, yP20);
        g.markers[3] = circle(621, yP10);
        g.peakTextAt = QPoint(720, y(float(peak)));
        // Unlike reference(), the peak's label sits 3 pixels below its line rather than 13 above.
        g.peak = {y(float(peak)), truncated(double(PasteChart::kBottom) - double(peak) * double(s) + 3.0)};
    }
    if (dip) {
        g.dipTextAt = QPoint(720, y(*dip));
        g.dip = reference(*dip);
    }
    return g;
}

} // namespace catalogue
