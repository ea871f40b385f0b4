#pragma once
// The cursor-table page of the report (report mode 1): the header, details
// and sign-off of the test-results page, and in place of its results table
// the cursor read-out of the run state: per shown stored channel the
// temperatures at the four chart cursors, the differences and slopes
// between red and blue and between green and black, the channel's peak and
// its time above each process-window threshold; per cursor the spread,
// elapsed time and clock time; and, while zones are shown, every entry of
// the zone set-point lists. Landscape for capacities "4" and "6", portrait
// for "8" to "14".

#include "report/core/Report.h"

#include <QList>
#include <QString>

namespace viewer {
struct RunState;
}

namespace report {

// "新宋体" 28 x 16: the portrait page from its table title on.
ReportFont tableFont();
// The landscape page's turned axis title: "新宋体" 48 x 36, weight 560.
ReportFont cursorVerticalFont();

// Seconds above a threshold as "h:m:s" without leading zeros, from the
// whole seconds the text starts with ("75.9" gives "0:1:15", "0.0.0" and
// texts that are no number "0:0:0"); an empty text (a run without a time
// axis) prints empty.
QString timeAboveText(const QString &seconds);

// The thresholds that are set (their text is not "0"), in order; the
// first alone when none is. The threshold columns of the frames and the
// portrait page's time columns are these.
QList<int> shownThresholds(const viewer::CursorResults &cursors);

// The ruled frame; its pen (solid black, thinnest) stays selected and
// outlines the squares and dots the page draws.
void drawCursorFrame(Dc &dc, const viewer::RunState &state, bool portrait);
// The page text, from the model's run state, texts and print date; ends
// with the text colour black.
void drawCursorPage(Dc &dc, const ReportModel &model, bool portrait);

} // namespace report
