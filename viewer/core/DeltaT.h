#pragma once
// The temperature-difference curve: per sample the spread (largest minus
// smallest) of the time-shifted shown channels, its maximum inside the
// window between the two marker lines, and where the chart draws it.

#include "viewer/core/AnalysisInput.h"
#include "viewer/core/ChartMedium.h"

#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <span>

namespace viewer {

struct DeltaTCurve {
    float pxPerSample = 0.f; // the scales' units per sample (0 for an empty run)
    int from = 0;            // search window of the maximum, from (included)
    int to = 0;              // to (excluded); both from the marker lines' page x
    float maximum = 0.f;     // largest value inside the window (0 when none above 0)
    int maximumIndex = 0;    // its sample; the first of equal maxima
};

// The spread alone: curve[i] for i in [0, n), n the run's samples held in
// curve, as computeDeltaT fills it.
void fillDeltaT(const RunSamples &run, std::span<const int> shift, std::span<float> curve);

// The largest value of curve[from .. to) (positions outside [0, n) left
// out), the first of equal maxima; 0 at 0 when none is above 0.
struct DeltaTMaximum {
    float value = 0.f;
    int sample = 0;
    int from = 0; // the window kept inside the run: [from, to)
    int to = 0;
};
DeltaTMaximum deltaTMaximum(std::span<const float> curve, int n, int from, int to);

// Fills curve[0 .. n) for the run's n samples (curve must hold them; the
// rest of it is left alone) and finds the maximum between the marker lines
// at page x `lineX1` and `lineX2` (either order). A shown channel whose
// shifted sample i - shift[c] lies outside the run is left out at i; where
// no shown channel is left the value is 0 - 1500, as with none shown.
DeltaTCurve computeDeltaT(const RunSamples &run, std::span<const int> shift, std::span<float> curve, int lineX1,
                          int lineX2, const ChartScales &scales);

// Where the curve's texts and guides go, design units; the defaults are
// the screen's, the printed report sets its own (reportChartOptions).
struct DeltaTPlaces {
    int maximumDxLate = -100; // the maximum's text from it, in the run's second half
    int maximumDxEarly = 20;  // and in its first half
    int nameDy = -20;         // the name's text from the curve at sample maxShift + 5
    int guideDx = 0;          // the horizontal guide from plotLeft + guideDx
    int guideTo = 1250;       // to this x
};

// Where the chart draws the curve, in page pixels.
struct DeltaTMarks {
    QRect clip;           // the plot band the curve is cut at (empty: none, on paper)
    int firstSegment = 0; // segments i -> i + 1 for i in [firstSegment, endSegment)
    int endSegment = 0;
    QString maximumText;  // "最大温差: " + "%5.1f" + "°C"
    QPoint maximumTextAt; // top left; to the left of the maximum in the run's second half
    QString nameText;     // "温差曲线"
    QPoint nameTextAt;
    QLine maximumVertical; // dotted guides through the maximum
    QLine maximumHorizontal;
    // On paper, the window from..to: its edge lines and their 14 x 20
    // markers at the bottom (left, top, right, bottom as given).
    QList<QLine> windowLines;
    QList<QRect> windowMarkers;
};

// The point of sample i at temperature v on the page.
QPoint deltaTPoint(const DeltaTCurve &d, const ChartScales &scales, int i, float v);

// The marks as drawn on `medium`: on the screen the curve is cut at the plot
// band (30, 25) .. (1245, band bottom); paper leaves it uncut and marks the
// window.
DeltaTMarks deltaTMarks(const DeltaTCurve &d, std::span<const float> curve, int sampleCount, int maxShift,
                        const ChartScales &scales, const DeltaTPlaces &places = {},
                        ChartMedium medium = ChartMedium::Screen);

} // namespace viewer
