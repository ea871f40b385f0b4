// The test-results page: its ruled frame and its text, in the landscape
// layout (capacity "4" and "6") and the portrait one ("8" to "14").

#include "report/core/Report.h"

#include "shell/core/TextConv.h"
#include "viewer/core/RunState.h"

#include <QPoint>

#include <algorithm>

using viewer::RunState;

namespace report {

// True only when highlighting is on and the value does not lie strictly between low and high, so a
// bound itself counts as outside. With low "1" and high "3", "2" is not highlighted but "3" and
// "0.5" are.
bool isHighlighted(const QString &value, const QString &low, const QString &high, bool option)
{
    if (!option)
        return false;
    const double v = conv::asciiToDouble(value);
    return !(conv::asciiToDouble(low) < v && v < conv::asciiToDouble(high));
}

QString levelness(const RunState &state)
{
    // Without a usable sampling period there is no levelness, and the cell prints empty.
    if (!viewer::periodUsable(state.samples))
        return QString();
    const int n = viewer::storedChannels(state.header);
    // The largest main-dip time over the shown stored channels. It starts at 0, so with no shown
    // channel, or none above 0, the maximum stays 0.
    float maximum = 0.f;
    for (int i = 0; i < n; ++i) {
        if (!state.isShown(i))
            continue;
        const float v = float(conv::asciiToDouble(state.results.mainDipTime[i]));
        if (v > maximum)
            maximum = v;
    }
    // The smallest main-dip time over the shown channels whose text sorts after "0.0" byte by
    // byte. A "0.0" or empty text is passed over, and 100 marks that none was found.
    float minimum = 100.0f;
    const QByteArray zero("0.0");
    for (int i = 0; i < n; ++i) {
        if (!state.isShown(i) || !(state.results.mainDipTime[i].toUtf8() > zero))
            continue;
        const float v = float(conv::asciiToDouble(state.results.mainDipTime[i]));
        if (v < minimum)
            minimum = v;
    }
    // With no such channel the minimum falls back to 0, and the result is the maximum itself.
    if (minimum == 100.0f)
        minimum = 0.f;
    // For example, shown dip times 3.2, 4.0 and 0.0 give maximum 4.0 and minimum 3.2, printed as
    // "0.8".
    return conv::format("%3.1f", double(maximum - minimum));
}

// Where the page's items go.
struct ResultsLayout {
    // The places drawHeaderBlock reads through its block's `at`: header texts, details, photo
    // label, probe heading, axis title and sign-off lines.
    HeaderPlaces header;
    // The table title, and the line over the two rise columns naming the preheat band's start and
    // end temperatures.
    QPoint title, band;
    // Each column heading's lines, top line first, one point per line.
    QPoint riseTime[2], riseRate[2], preheat[3], secondDip[3], mainDip[3], wavePeak[3], peakDiffHead[3], levelHead[2];
    // The x of each row's six result values, rise time first, matching the order of the printed
    // and tested tables below.
    int valueX[6];
    // The single places of the peak difference and the levelness, and the footer line.
    QPoint peakDiff, level, footer;
};

namespace {

// The first row's text top, 20 below the heading rule at 2130. Rows are kRowStep (60) apart,
// matching the frame's row lines at 2190, 2250 and so on.
constexpr int kRowTop = 2150;
constexpr int kRowStep = 60;
// The vertical spacing of the ten data-collection detail lines.
constexpr int kDetailsStep = 45;

// The two layouts. The zone set-point table and the time-axis title keep
// the same places in both.
const ResultsLayout kLandscape = {{{250, 100},
                                   {250, 200},
                                   {1050, 100},
                                   {1050, 200},
                                   {1900, 100},
                                   {1900, 200},
                                   {2950, 200},
                                   {3000, 950},
                                   {330, 1960},
                                   {150, 1000},
                                   {2700, 290},
                                   {{2800, 1350}, {2800, 1500}, {2800, 1650}}},
                                  {1700, 1900},
                                  {800, 1980},
                                  {{810, 2050}, {810, 2090}},
                                  {{1120, 2050}, {1140, 2090}},
                                  {{1500, 1990}, {1470, 2030}, {1500, 2070}},
                                  {{1830, 1990}, {1800, 2030}, {1850, 2070}},
                                  {{2140, 1990}, {2110, 2030}, {2160, 2070}},
                                  {{2440, 1990}, {2390, 2030}, {2440, 2070}},
                                  {{2720, 1990}, {2720, 2030}, {2710, 2070}},
                                  {{3230, 1950}, {3260, 1990}},
                                  {820, 1200, 1520, 1850, 2140, 2440},
                                  {2720, 2270},
                                  {3250, 2250},
                                  {80, 2520}};

// The portrait layout moves the header into the top band at y 60 and 150, puts the details, photo
// label and sign-off into the bottom band below y 2970, and narrows the table's columns.
const ResultsLayout kPortrait = {{{250, 60},
                                  {250, 150},
                                  {900, 60},
                                  {900, 150},
                                  {1900, 60},
                                  {1900, 150},
                                  {70, 3020},
                                  {1250, 3300},
                                  {200, 1960},
                                  {120, 1000},
                                  {70, 3090},
                                  {{2000, 3150}, {2000, 3300}, {2000, 3450}}},
                                 {1300, 1890},
                                 {430, 1975},
                                 {{450, 2040}, {440, 2080}},
                                 {{730, 2040}, {750, 2080}},
                                 {{1020, 1990}, {990, 2030}, {1040, 2070}},
                                 {{1270, 1990}, {1250, 2030}, {1300, 2070}},
                                 {{1540, 1990}, {1520, 2030}, {1570, 2070}},
                                 {{1840, 1990}, {1790, 2030}, {1840, 2070}},
                                 {{2080, 1990}, {2080, 2030}, {2070, 2070}},
                                 {{2320, 1970}, {2350, 2010}},
                                 {450, 800, 1050, 1300, 1570, 1850},
                                 {2080, 2270},
                                 {2350, 2270},
                                 {80, 3650}};

// The table's row slots: six on the landscape sheet; on the portrait one
// as many as the capacity has, six at least, as the frame rules them.
int rowSlots(const RunState &s, bool portrait)
{
    // Capacity "8" gives 8 slots on the portrait sheet; "4", or a capacity that does not parse
    // above 6, gives 6.
    return portrait ? std::max(6, conv::asciiToInt(s.header.channelNum)) : 6;
}

// The cells that cut the page's texts: the header cells, the details cell,
// the row labels' column, each row's six result cells, and the peak
// difference's and the levelness' tall cells.
QList<QRect> textCells(const RunState &s, bool portrait)
{
    QList<QRect> cells;
    // The result columns' lines, rise time to wave peak, then the peak
    // difference and the levelness.
    QList<int> columns;
    // On landscape the table always ends at 2490.
    int bottom = 2490;
    if (portrait) {
        // On portrait the table ends 60 per slot below 2130; capacity 8 gives 2130 + 480 = 2610,
        // the same bottom the portrait frame draws.
        bottom = 2130 + 60 * rowSlots(s, true);
        cells = {cellInside(50, 50, 800, 120),     cellInside(800, 50, 1600, 120),   cellInside(1600, 50, 2600, 120),
                 cellInside(50, 120, 800, 220),    cellInside(800, 120, 1600, 220),  cellInside(1600, 120, 2600, 220),
                 cellInside(50, 2970, 1050, 3600), cellInside(95, 2130, 400, bottom)};
        columns = {400, 700, 970, 1210, 1480, 1750, 2020};
        // The peak-difference and levelness cells span the whole table height down to that bottom.
        cells << cellInside(2020, 2130, 2235, bottom) << cellInside(2235, 2130, 2550, bottom);
    } else {
        cells = {cellInside(80, 80, 895, 180),     cellInside(895, 80, 1790, 180),   cellInside(1790, 80, 2685, 180),
                 cellInside(80, 180, 895, 280),    cellInside(895, 180, 1790, 280),  cellInside(1790, 180, 2685, 280),
                 cellInside(2685, 180, 3660, 280), cellInside(2685, 280, 3660, 750), cellInside(95, 2130, 695, 2490)};
        columns = {695, 1075, 1400, 1720, 2050, 2340, 2630};
        cells << cellInside(2630, 2130, 2900, bottom) << cellInside(2915, 2130, 3660, bottom);
    }
    // One cell per row slot and column pair: seven column lines give six cells per row. On
    // landscape the rows start at 2130, 2190 and so on up to 2430.
    for (int top = 2130; top < bottom; top += kRowStep)
        for (qsizetype c = 0; c + 1 < columns.size(); ++c)
            cells << cellInside(columns[c], top, columns[c + 1], top + kRowStep);
    return cells;
}

void drawZoneBox(Dc &dc, const RunState &state)
{
    if (!state.options.showZones)
        return;
    // One 160-wide column for each zone but two. zoneCount 7 gives 5 columns and a right edge at
    // 460 + 800 = 1260; with two zones or fewer the left and right edges coincide at 460.
    const int n = std::max(0, state.context.zoneCount - 2);
    // The box spans y 1630 to 1830, the band where the page prints the zone names and set-points.
    dc.Line(460, 1630, 460, 1830);
    for (int j = 0; j < n; ++j) {
        dc.Line(460 + 160 * j, 1630, 620 + 160 * j, 1630);
        dc.Line(460 + 160 * j, 1830, 620 + 160 * j, 1830);
    }
    dc.Line(460 + 160 * n, 1630, 460 + 160 * n, 1830);
}

void drawResultsFrame(Dc &dc, const RunState &state, bool portrait)
{
    dc.SelectPen(Pen{}); // solid black, thinnest; stays selected for the squares
    // Each layout is a fixed line list drawn one Dc Line at a time; only the portrait table's
    // length depends on the run.
    if (!portrait) {
        const QLine lines[] = {// page border
                               {80, 80, 3660, 80},
                               {80, 2500, 3660, 2500},
                               {80, 80, 80, 2500},
                               {3660, 80, 3660, 2500},
                               // header band
                               {80, 180, 3660, 180},
                               {80, 280, 3660, 280},
                               {895, 80, 895, 280},
                               {1790, 80, 1790, 280},
                               // right column: details, photo and sign-off cells
                               {2685, 80, 2685, 1850},
                               {2685, 750, 3660, 750},
                               {2685, 1250, 3660, 1250},
                               // chart / table divider
                               {80, 1850, 3660, 1850},
                               // results table outline and columns
                               {95, 1865, 2900, 1865},
                               {95, 2490, 2900, 2490},
                               {95, 1865, 95, 2490},
                               {2900, 1865, 2900, 2490},
                               {695, 1865, 695, 2490},
                               {1075, 2040, 1075, 2490},
                               {1400, 1950, 1400, 2490},
                               {1720, 1950, 1720, 2490},
                               {2050, 1950, 2050, 2490},
                               {2340, 1950, 2340, 2490},
                               {2630, 1950, 2630, 2490},
                               // heading lines
                               {695, 1950, 2900, 1950},
                               {695, 2040, 1400, 2040},
                               {95, 2130, 2900, 2130},
                               // row lines
                               {95, 2190, 2630, 2190},
                               {95, 2250, 2630, 2250},
                               {95, 2310, 2630, 2310},
                               {95, 2370, 2630, 2370},
                               {95, 2430, 2630, 2430},
                               // levelness box
                               {2915, 1865, 2915, 2490},
                               {2915, 1865, 3660, 1865},
                               {2915, 2490, 3660, 2490},
                               {2915, 2130, 3660, 2130}};
        for (const QLine &l : lines)
            dc.Line(l.x1(), l.y1(), l.x2(), l.y2());
    } else {
        const QLine lines[] = {// page border
                               {50, 50, 2600, 50},
                               {50, 3600, 2600, 3600},
                               {50, 50, 50, 3600},
                               {2600, 50, 2600, 3600},
                               // header band
                               {50, 120, 2600, 120},
                               {50, 220, 2600, 220},
                               {800, 50, 800, 220},
                               {1600, 50, 1600, 220},
                               // chart / table divider
                               {50, 1850, 2600, 1850},
                               // bottom band: details, photo and sign-off cells
                               {50, 2970, 2600, 2970},
                               {1050, 2970, 1050, 3600},
                               {1900, 2970, 1900, 3600},
                               // results table
                               {95, 1865, 2020, 1865},
                               {95, 1865, 95, 2490},
                               {400, 1865, 400, 2490},
                               {400, 2025, 970, 2025},
                               {700, 2025, 700, 2490},
                               {970, 1950, 970, 2490},
                               {1210, 1950, 1210, 2490},
                               {1480, 1950, 1480, 2490},
                               {1750, 1950, 1750, 2490},
                               {2235, 1865, 2235, 2490},
                               {400, 1950, 2235, 1950},
                               {95, 2130, 2545, 2130},
                               // first six row lines
                               {95, 2190, 2020, 2190},
                               {95, 2250, 2020, 2250},
                               {95, 2310, 2020, 2310},
                               {95, 2370, 2020, 2370},
                               {95, 2430, 2020, 2430},
                               // levelness box
                               {1915, 1865, 2550, 1865},
                               {2550, 1865, 2550, 2490}};
        for (const QLine &l : lines)
            dc.Line(l.x1(), l.y1(), l.x2(), l.y2());

        // The table grows to as many row slots as the logger has channels.
        const int capacity = conv::asciiToInt(state.header.channelNum);
        // Y is the portrait table's bottom: capacity 8 gives 2610, matching textCells. The loop
        // draws a row line at each y from 2490 to Y and extends every column line down to it, so
        // capacity 6 draws only the line at 2490.
        const int Y = 2490 + 60 * (capacity - 6);
        for (int j = 0; j <= capacity - 6; ++j) {
            const int y = 2490 + 60 * j;
            dc.Line(95, y, 2020, y);
            for (int x : {95, 400, 700, 970, 1210, 1480, 1750, 2235, 2550})
                dc.Line(x, 2490, x, y);
            // x 2020 divides the wave-peak column from the peak-difference cell, from the heading
            // rule at 1950 down to the current row.
            dc.Line(2020, 1950, 2020, y);
        }
        // These close the levelness box and the table at the same bottom Y.
        dc.Line(1915, Y, 2550, Y);
        dc.Line(95, Y, 1900, Y);
    }
    // The zone box is drawn in both layouts with the frame's pen, and only when zones are shown.
    drawZoneBox(dc, state);
}

} // namespace

// Draws the header texts, axis titles, details and sign-off labels at the places in b. The printed
// date comes from m.printDate and the rest from the run texts and state, so empty run texts print
// bare labels.
void drawHeaderBlock(Dc &dc, const ReportModel &m, const HeaderBlock &b)
{
    const RunState &s = m.state;
    const ReportTexts &v = m.texts;
    dc.SelectFont(headingFont());
    const QDate &d = m.printDate;
    // Month and day are zero-padded to two digits, and the parts are joined by dots.
    textAt(dc, b.at.date, conv::format("%4d.%02d.%02d", d.year(), d.month(), d.day()));
    textAt(dc, b.at.location, QStringLiteral("位置: ") + v.m_strLocation);
    textAt(dc, b.at.file, QStringLiteral("文件: ") + v.m_strDate);
    textAt(dc, b.at.process, QStringLiteral("制程: ") + v.m_strComment);
    textAt(dc, b.at.company, QStringLiteral("公司: ") + v.m_strCompany);
    textAt(dc, b.at.product, QStringLiteral("产品: ") + v.m_strProduct);
    textAt(dc, b.at.detailsHeading, QStringLiteral("数据采集详细信息 :"));
    textAt(dc, b.at.photoLabel, b.photoText);
    textAt(dc, b.at.probeHeading, QStringLiteral("探头"));
    // The time-axis title has a fixed x of 1250 in both layouts; only its y comes from the caller.
    dc.TextOut(1250, b.timeTitleY, QStringLiteral("时间(mm:ss.t)"));
    // The vertical font is selected only for the temperature title; the details switch back to the
    // body font.
    dc.SelectFont(b.vertical);
    textAt(dc, b.at.tempTitle, QStringLiteral("温度°C"));

    // The details; the labels are blank-padded to one width.
    dc.SelectFont(bodyFont());
    // The sampling period with two decimals: a 0.5 s period prints "0.50".
    const QString period = conv::format("%3.2f", double(s.samples.periodSec));
    // The ten lines in order. The paste line's label comes from the caller (b.pasteLabel) and
    // joins supplier and paste with two spaces; the oven line joins maker and model with a dash.
    const QString details[] = {
        QStringLiteral("探头数      ") + s.header.validChannel,
        QStringLiteral("采样间隔    ") + period + QStringLiteral(" 秒"),
        QStringLiteral("开始采集    ") + v.m_strDate,
        QStringLiteral("产品        ") + v.m_strProduct,
        QStringLiteral("工艺名称    ") + v.m_strRecipeName,
        b.pasteLabel + v.m_strSupplier + QStringLiteral("  ") + v.m_strPaste,
        QStringLiteral("烘炉        ") + v.m_strOvenMaker + QStringLiteral("-") + v.m_strOvenModel,
        QStringLiteral("链条速度    ") + realCell(s.context.beltSpeed) + QStringLiteral(" 厘米/分钟"),
        QStringLiteral("制程        ") + v.m_strComment,
        QStringLiteral("测试者      ") + v.m_strUserName,
    };
    // Each detail line prints 45 below the one before, starting from b.at.details.
    for (int k = 0; k < 10; ++k)
        dc.TextOut(b.at.details.x(), b.at.details.y() + kDetailsStep * k, details[k]);

    // The three sign-off labels, one per place in b.at.signOff.
    textAt(dc, b.at.signOff[0], QStringLiteral("测试:  "));
    textAt(dc, b.at.signOff[1], QStringLiteral("校对:  "));
    textAt(dc, b.at.signOff[2], QStringLiteral("审核:  "));
}

namespace {

void drawResultsPage(Dc &dc, const ReportModel &m, const ResultsLayout &l)
{
    const RunState &s = m.state;
    // The layout counts as portrait only by its address, meaning kPortrait itself: a copy of it
    // would draw with landscape cells and row slots.
    const bool portrait = &l == &kPortrait;
    // The page's text cells stay set for every text on the page and are cleared at its end.
    dc.SetTextCells(textCells(s, portrait));
    // White background and black text are the baseline that each coloured step below returns to.
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kBlack);

    // 1. to 3. Header, data-collection details and sign-off.
    drawHeaderBlock(dc, m,
                    {l.header, s.options.showZones ? 1560 : 1760, verticalFont(), QStringLiteral("PCB及探头位置"),
                     QStringLiteral("锡条        ")});

    // Table title and the heading over the two rise columns.
    textAt(dc, l.title, QStringLiteral("测试结果"));
    // The band line prints the soak start and end temperatures through realCell, so a value too
    // wide for its field prints nothing.
    textAt(dc, l.band,
           QStringLiteral("预热区从 ") + realCell(s.window.soakStartT) + QStringLiteral("->")
               + realCell(s.window.soakEndT) + QStringLiteral("(°C)"));

    // 4. Column headings.
    textAt(dc, l.riseTime[0], QStringLiteral("上升时间"));
    textAt(dc, l.riseTime[1], QStringLiteral("(mm:ss.t)"));
    textAt(dc, l.riseRate[0], QStringLiteral("上升速率"));
    textAt(dc, l.riseRate[1], QStringLiteral("(度/秒)"));
    textAt(dc, l.preheat[0], QStringLiteral("预热区"));
    textAt(dc, l.preheat[1], QStringLiteral("最高温度"));
    textAt(dc, l.preheat[2], QStringLiteral("(°C)"));
    textAt(dc, l.secondDip[0], QStringLiteral("副波峰"));
    textAt(dc, l.secondDip[1], QStringLiteral("浸锡时间"));
    textAt(dc, l.secondDip[2], QStringLiteral("(秒)"));
    textAt(dc, l.mainDip[0], QStringLiteral("主波峰"));
    textAt(dc, l.mainDip[1], QStringLiteral("浸锡时间"));
    textAt(dc, l.mainDip[2], QStringLiteral("(秒)"));
    textAt(dc, l.wavePeak[0], QStringLiteral("波峰"));
    textAt(dc, l.wavePeak[1], QStringLiteral("最高温度"));
    textAt(dc, l.wavePeak[2], QStringLiteral("(°C)"));
    textAt(dc, l.peakDiffHead[0], QStringLiteral("峰值"));
    textAt(dc, l.peakDiffHead[1], QStringLiteral("温差"));
    textAt(dc, l.peakDiffHead[2], QStringLiteral("(°C)"));
    // The levelness heading; the value under it is a difference of main-dip times, in seconds.
    textAt(dc, l.levelHead[0], QStringLiteral("水平度"));
    textAt(dc, l.levelHead[1], QStringLiteral("(秒)"));

    const int n = viewer::storedChannels(s.header);
    // Shown channels past the table's row slots are not printed: their rows
    // would lie over the details or the page's border.
    const QList<ChannelRow> rows = channelRows(s.header, s.channels, rowSlots(s, portrait));

    // 5. Row labels in the channel colours, each with its square.
    for (const ChannelRow &r : rows) {
        // The label names the channel's input rather than its stored index: p is the input behind
        // r.channel, printed one-based. Input 0 prints "#1", or "#1(name)" when it has a label.
        const int p = s.inputOf(r.channel);
        const int y = kRowTop + kRowStep * r.row;
        QString label = conv::format("#%d", p + 1);
        if (!s.channels.channelLabel[p].isEmpty())
            label += QStringLiteral("(") + s.channels.channelLabel[p] + QStringLiteral(")");
        // The input's colour is used for both the label text and its 30-by-30 square at x 150,
        // level with the row's text top.
        dc.SetTextColor(s.channels.channelColour[p]);
        dc.TextOut(200, y, label);
        dc.SelectBrush(s.channels.channelColour[p]);
        dc.Rectangle(150, y, 180, y + 30);
    }
    // Back to black before the values, which print in black on white or yellow.
    dc.SetTextColor(kBlack);

    // 6. The values under the highlight rule, the peak difference, the
    // levelness; a value beyond its field prints nothing (realCell).
    const viewer::ChannelTexts *printed[6] = {&s.results.riseTime,      &s.results.riseRate,    &s.results.preheatMax,
                                              &s.results.secondDipTime, &s.results.mainDipTime, &s.results.wavePeak};
    // The tested value is not always the printed text: the rise time prints riseTime but is tested
    // as riseTimeSec. The other five columns print and test the same text.
    const viewer::ChannelTexts *tested[6] = {&s.results.riseTimeSec,   &s.results.riseRate,    &s.results.preheatMax,
                                             &s.results.secondDipTime, &s.results.mainDipTime, &s.results.wavePeak};
    // The limits pair with the columns by index: column c is tested with limits[c][0] as low and
    // limits[c][1] as high.
    const QString *limits[6][2] = {{&s.window.minSoakRate, &s.window.maxSoakRate},
                                   {&s.window.minRampRate, &s.window.maxRampRate},
                                   {&s.window.minReflowRate, &s.window.maxReflowRate},
                                   {&s.window.minSoakTime, &s.window.maxSoakTime},
                                   {&s.window.minTAL, &s.window.maxTAL},
                                   {&s.window.minPeakTemp, &s.window.maxPeakTemp}};
    // Prints one value cell, yellow when isHighlighted says so and white otherwise, then resets to
    // white so a highlight never carries over to the next text.
    auto tested_value = [&](int x, int y, const QString &shown, const QString &value, const QString &low,
                            const QString &high) {
        dc.SetBkColor(kWhite);
        if (isHighlighted(value, low, high, s.options.reportHighlight))
            dc.SetBkColor(kYellow);
        dc.TextOut(x, y, realCell(shown));
        dc.SetBkColor(kWhite);
    };
    for (const ChannelRow &r : rows) {
        const size_t i = size_t(r.channel);
        const int y = kRowTop + kRowStep * r.row;
        // Six result cells at the layout's valueX, on the row's y.
        for (int c = 0; c < 6; ++c)
            tested_value(l.valueX[c], y, (*printed[c])[i], (*tested[c])[i], *limits[c][0], *limits[c][1]);
        dc.SetBkColor(kWhite);
        textAt(dc, l.peakDiff, realCell(s.results.peakDiff));
    }
    // The levelness prints only when at least one channel is stored, and is tested against the
    // window's cool-rate pair.
    if (n >= 1) {
        const QString level = levelness(s);
        tested_value(l.level.x(), l.level.y(), level, level, s.window.minCoolRate, s.window.maxCoolRate);
    }

    // 8. Zone set-points of the recipe (a simulation fills the box itself).
    if (!s.simulation.shown && s.options.showZones) {
        // The recipe's zone set-points print only when no simulation is shown; during a simulation
        // drawSimZoneTable prints its own table at the same 510, 1580.
        dc.SetBkColor(kWhite);
        dc.SetTextColor(kRed);
        dc.TextOut(510, 1580, QStringLiteral("温区设定"));
        // Zones 1 to zoneCount - 2, at most kZoneSlots - 1, one per 160-wide column of the zone
        // box. Zone k's texts start at 500 or 510 + 160(k - 1), so zone 3 sits at x 830. With two
        // zones or fewer nothing is listed.
        const int last = std::min(s.context.zoneCount - 2, viewer::kZoneSlots - 1);
        for (int k = 1; k <= last; ++k) {
            const int x = 160 * (k - 1);
            dc.TextOut(510 + x, 1640, conv::format("Z%d", k));
            // Top and bottom heater set-points print as whole numbers through wholeCell, top on
            // the upper line.
            dc.TextOut(500 + x, 1700, wholeCell(s.context.topHeater[k]));
            dc.TextOut(500 + x, 1750, wholeCell(s.context.bottomHeater[k]));
        }
        dc.SetTextColor(kBlack);
    }

    // 9. Footer naming the logger.
    dc.SetTextColor(kBlack);
    // The footer names the logger model by the header's channel-count text.
    textAt(dc, l.footer, QStringLiteral("测试仪器: Quelmar K") + s.header.channelNum + QStringLiteral(" 温度记录仪"));
    // The page's text cells are cleared so later drawing on the Dc is not cut by them.
    dc.SetTextCells({});
}

} // namespace

// Each public routine gives its name to the Dc, then draws the frame or the page in its layout.
// The frame draws only ruled lines; the page draws texts and the channel squares.
void DrawResultsFrameLandscape(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawResultsFrameLandscape"));
    drawResultsFrame(dc, m.state, false);
}

void DrawResultsPageLandscape(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawResultsPageLandscape"));
    drawResultsPage(dc, m, kLandscape);
}

void DrawResultsFramePortrait(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawResultsFramePortrait"));
    drawResultsFrame(dc, m.state, true);
}

void DrawResultsPagePortrait(Dc &dc, const ReportModel &m)
{
    dc.Routine(QStringLiteral("DrawResultsPagePortrait"));
    drawResultsPage(dc, m, kPortrait);
}

} // namespace report
