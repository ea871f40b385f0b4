#pragma once
// The chart's read-outs and mouse geometry: the time and temperature under
// the mouse, zooming into a dragged rectangle, the four cursors' table
// (temperatures, differences, rates, spans, spread, clock times), and the
// temperature a threshold marker stands for. All positions are page pixels
// (page coordinates, never the screen's).

#include "viewer/core/Analysis.h"
#include "viewer/core/AnalysisInput.h"

#include <QPoint>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace viewer {

// The read-out under the mouse: "hh;mm;ss-T`C" (seconds from the plot's left
// edge; up to 3600 s the hours read "00" and the minutes run to 60; blanks
// "  ;  ;  " without a time axis, samplePeriod 0 in the scales). None
// while the point is outside the plot band (the read-out keeps its text) or
// the chart has no scales yet; the caller skips it while no run is open.
std::optional<QString> readoutText(QPoint at, const ChartScales &scales);
// What the read-out shows before any reading, and over a run without samples.
QString readoutStartText();

// The plot rectangle in design units.
struct PlotRect {
    int left = 30;
    int bottom = 500;
    int width = 1200;
    int height = 470;
    bool operator==(const PlotRect &) const = default;
};

// The plot zoomed into the rectangle dragged from `down` to `up`: the
// selection's left edge lands on the old left edge and its lower edge on
// the old baseline, each axis enlarged by the whole number of times the
// selection fits into the plot, at least once. None when the drag is less
// than 10 pixels in either direction.
std::optional<PlotRect> zoomIn(const PlotRect &plot, QPoint down, QPoint up, float sx, float sy);

// Cursor order of every cursor array: black, green, blue, red.
enum Cursor { kBlack = 0, kGreen = 1, kBlue = 2, kRed = 3 };
inline constexpr int kCursorCount = 4;

struct CursorReadout {
    std::array<int, kCursorCount> sample{}; // sample under each cursor
    // Per stored channel, "%5.1f".
    std::vector<QString> tempBlack, tempGreen, tempBlue, tempRed;
    std::vector<QString> deltaRB, deltaGK;    // red - blue, green - black
    std::vector<QString> rateRB, rateGK;      // per second of the pair's span; "  0.0" under one second
    QString spanRedBlue, spanGreenBlack;      // whole seconds as "h:m:s"
    std::array<QString, kCursorCount> deltaT; // spread over the shown channels
    std::array<QString, kCursorCount> time;   // clock time "HH:MM:SS"
    std::array<QString, kCursorCount> date;   // clock date "YY-MM-DD"
};

// The cursor table from the page x of the four handles' left edges. The
// temperature at a cursor is the channel's sample 2 after the cursor's,
// less the channel's time shift, held inside the run. `samplePeriod` is the
// run's sample period in seconds (state.samples.periodSec), `runDate` its
// date text. A period that gives no time axis (periodUsable) leaves the
// spans, the rates and the clock times and dates empty.
CursorReadout cursorReadout(const RunSamples &run, std::span<const int> shift,
                            const std::array<int, kCursorCount> &handleLeft, const ChartScales &scales,
                            float samplePeriod, const QString &runDate);

// "h:m:s" of a span in whole seconds, the hours "0" up to 3600 s.
QString spanText(int seconds);

// The local clock time ("HH:MM:SS") and date ("YY-MM-DD") of `sample`, from
// the run date text ("YYYY-MM-DD hh:mm:ss") and the sample period in
// seconds. Empty when the date text is not one.
QString cursorClockTime(const QString &runDate, int sample, float samplePeriod);
QString cursorClockDate(const QString &runDate, int sample, float samplePeriod);

// The whole temperature a threshold marker whose top edge is at page y
// `top` stands for: the inverse of where the chart's axis places it, so an
// unmoved marker reads back its own value. None while the chart has no
// degree scale.
std::optional<int> markerTemperature(int top, const ChartScales &scales);

} // namespace viewer
