#pragma once
// The schematic wave-solder profile of the solder paste page, as geometry:
// the temperature grid scaled to the paste's peak target, the profile line
// through seven segments, the markers and the reference lines with their
// label positions, all in page pixels. The page paints exactly this.

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace catalogue {

struct PasteChart {
    // The plot area: left 80, bottom 490, 295 high, 5 grid rows of 59 pixels.
    static constexpr int kBottom = 490;
    static constexpr int kHeight = 295;
    static constexpr int kRows = 5;
    static constexpr int kRowPitch = kHeight / kRows;

    struct GridRow {
        QString label;  // "%3.1f" of the row's temperature
        QPoint labelAt; // (50, 483 - 59 i)
        int lineY;      // 489 - 59 i, from x 80 to 755
    };
    struct Reference {
        int lineY;  // from x 81 to 750
        int labelY; // the label's top, at x 90
    };

    // Where the profile, its markers, values and reference lines are drawn:
    // the plot area with its bottom line, widened to the panel's right edge
    // for the values at x 720. A paste's values far outside its scale draw
    // nothing over the title, the grid labels or the time label.
    static constexpr QRect kDataArea{QPoint(80, 195), QPoint(777, 490)};

    // What a value that is not a number would place is missing: nothing is
    // drawn there.
    float scale = 0;                                      // pixels per degree
    std::array<GridRow, kRows + 1> grid;                  // bottom row first
    std::array<std::optional<QPoint>, 8> profile;         // the polyline
    std::array<std::optional<QRect>, 4> markers;          // 8 x 8 circles: S, E, P-20, P-10
    std::optional<QPoint> soakStartTextAt, soakEndTextAt; // 20 pixels above their points
    std::optional<QPoint> dipTextAt, peakTextAt;          // at x 720
    std::optional<Reference> peak, bandStart, bandEnd, dip;

    // The profile as it is drawn: the runs of two or more points in a row
    // that all have their place (the whole line when every value is a number).
    QList<QPolygon> profilePieces() const;
};

// A stored value as the chart takes it: its number (the run time's
// conversion, so a text that is no number is 0) as a 32-bit float; none when
// the value is not a finite number (an infinite or NaN real, "inf", "nan")
// or lies beyond the range of a float (conv::fitsSingle).
std::optional<float> pasteChartValue(const QString &text);

// `peak` is the peak target truncated toward zero (it fixes the scale), and
// `peakIsNumber` whether the stored target was a number (without one the
// scale is that of `peak` as the page keeps it, but nothing is drawn at the
// peak); soakStart, soakEnd and dip are the band start, band end and dip
// temperatures, none for a value that is not a number. A peak of -7 or less
// has no scale: the scale is then 0 and every point lies on the bottom line.
PasteChart pasteChartGeometry(int peak, std::optional<float> soakStart, std::optional<float> soakEnd,
                              std::optional<float> dip, bool peakIsNumber = true);

// y of a temperature for a scale: 490 - v * scale, truncated toward zero.
int pasteChartY(float v, float scale);

} // namespace catalogue
