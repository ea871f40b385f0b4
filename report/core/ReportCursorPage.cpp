/*
 * Draws the cursor-table report page in fixed report units, in a landscape or a portrait
 * arrangement. drawCursorFrame rules the border, header band and table grid and leaves its solid
 * black pen selected, so it must run before drawCursorPage, whose squares and legend dots are
 * outlined with that pen. drawCursorPage takes every position from a static per-orientation
 * CursorLayout and prints the header block, row labels, cursor read-outs, peaks, times above
 * thresholds, zone set-points and footer. Frame and page share zonesOn and the zone cell spacing,
 * and on the portrait page both split the threshold box by shownThresholds, so the ruled columns
 * and the texts line up.
 */
#include "report/core/ReportCursorPage.h"

#include "shell/core/TextConv.h"
#include "viewer/core/RunState.h"

#include <QDate>
#include <QLine>
#include <QPoint>

#include <algorithm>
#include <functional>

using viewer::RunState;

namespace report {

// Smaller font of the portrait cursor table, selected from the table title on and left selected
// through the footer.
ReportFont tableFont()
{
    return {QStringLiteral("新宋体"), 28, 16, 0, 0};
}
// The landscape layout's turned temperature-axis title font; the portrait layout uses verticalFont
// instead.
ReportFont cursorVerticalFont()
{
    return {QStringLiteral("新宋体"), 48, 36, 560, 900};
}

// Empty seconds give an empty cell; otherwise the result is hours, minutes and seconds without
// zero padding, e.g. "3725" gives 1, then 125 / 60 = 2, then 5, printed "1:2:5".
QString timeAboveText(const QString &seconds)
{
    if (seconds.isEmpty())
        return QString();
    const int s = conv::asciiToInt(seconds);
    return conv::format("%d:%d:%d", s / 3600, s % 3600 / 60, s % 60);
}

// Indices of the thresholds whose text is not exactly "0", in order, e.g. only threshold 1 set
// gives {1}; when every one is "0" the list is {0}, so it is never empty and the widths divided by
// its size never divide by zero.
QList<int> shownThresholds(const viewer::CursorResults &cursors)
{
    QList<int> set;
    for (int t = 0; t < viewer::kThresholds; ++t)
        if (cursors.threshold[size_t(t)] != QLatin1String("0"))
            set << t;
    if (set.isEmpty())
        set << 0;
    return set;
}

namespace {

// Legend dot colours of the blue and green cursors; the blue one also colours the zone set-point
// texts.
constexpr QRgb kCursorBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

// One test used by both the frame's zone box and the page's set-point texts, so the two agree.
bool zonesOn(const RunState &s)
{
    return s.options.showZones;
}

// Draws each segment in the order listed, from (x1, y1) to (x2, y2).
void lines(Dc &dc, std::initializer_list<QLine> ls)
{
    for (const QLine &l : ls)
        dc.Line(l.x1(), l.y1(), l.x2(), l.y2());
}

// The zone set-point box: one cell per entry of the set-point lists.
void zoneBox(Dc &dc, const RunState &s)
{
    if (!zonesOn(s))
        return;
    // A negative zone count is taken as zero; each cell is 160 wide from x 460, so 3 zones close
    // the box at x 940, and no zones draw the right edge over the left one.
    const int n = std::max(0, s.context.zoneCount);
    dc.Line(460, 1450, 460, 1650);
    for (int k = 0; k < n; ++k) {
        dc.Line(460 + 160 * k, 1450, 620 + 160 * k, 1450);
        dc.Line(460 + 160 * k, 1650, 620 + 160 * k, 1650);
    }
    dc.Line(460 + 160 * n, 1450, 460 + 160 * n, 1650);
}

void landscapeFrame(Dc &dc, const RunState &s)
{
    lines(dc, {// page border, header band, right column
               {80, 80, 3660, 80},
               {80, 2500, 3660, 2500},
               {80, 80, 80, 2500},
               {3660, 80, 3660, 2500},
               {80, 180, 3660, 180},
               {80, 280, 3660, 280},
               {895, 80, 895, 280},
               {1790, 80, 1790, 280},
               {2685, 80, 2685, 1680},
               {2685, 750, 3660, 750},
               {2685, 1250, 3660, 1250},
               // chart / table divider
               {80, 1680, 3660, 1680},
               // cursor table outline, probe and peak columns
               {95, 1695, 2900, 1695},
               {95, 2490, 2900, 2490},
               {95, 1695, 95, 2490},
               {2900, 1695, 2900, 2490},
               {500, 1695, 500, 2490},
               {2600, 1780, 2600, 2490}});
    // Group dividers 525 apart, from the probe column's edge at 500 across the four read-out
    // groups.
    for (int x : {500, 1025, 1550, 2075})
        dc.Line(x, 1780, x, 2490);
    lines(dc, {{762, 1870, 762, 2490},
               {1287, 1780, 1287, 2490},
               {1812, 1870, 1812, 2490},
               {2337, 1780, 2337, 2490},
               {500, 1780, 2900, 1780},
               {500, 1870, 2600, 1870}});
    // six channel rows, then DeltaT, time and date
    for (int y = 1960; y <= 2440; y += 60)
        dc.Line(95, y, 2900, y);
    lines(dc, {{2915, 1695, 2915, 2490}, {2915, 1695, 3660, 1695}, {2915, 2490, 3660, 2490}, {2915, 1860, 3660, 1860}});
    for (int y = 1960; y <= 2320; y += 60)
        dc.Line(2915, y, 3660, y);
    // j is at least 1; the 745-wide threshold box is split into j equal columns, e.g. two set
    // thresholds give w = 372 and rules at x 2915 and 3287.
    const int j = int(shownThresholds(s.cursors).size());
    const int w = 745 / j;
    for (int t = 0; t < j; ++t)
        dc.Line(2915 + w * t, 1860, 2915 + w * t, 2320);
    zoneBox(dc, s);
}

void portraitFrame(Dc &dc, const RunState &s)
{
    lines(dc, {// page border, header band, bottom band
               {50, 50, 2600, 50},
               {50, 3600, 2600, 3600},
               {50, 50, 50, 3600},
               {2600, 50, 2600, 3600},
               {50, 120, 2600, 120},
               {50, 220, 2600, 220},
               {800, 50, 800, 220},
               {1600, 50, 1600, 220},
               {50, 2970, 2600, 2970},
               {1050, 2970, 1050, 3600},
               {1900, 2970, 1900, 3600},
               // chart / table divider
               {50, 1670, 2600, 1670},
               // cursor table heading
               {95, 1685, 1900, 1685},
               {95, 1685, 95, 1950},
               {400, 1685, 400, 2950},
               {1900, 1685, 1900, 1950},
               {400, 1770, 1900, 1770},
               {400, 1860, 1750, 1860},
               {95, 1950, 1900, 1950},
               // threshold box
               {1915, 1685, 1915, 1950},
               {1915, 1685, 2550, 1685},
               {1915, 1850, 2550, 1850},
               {1915, 1950, 2550, 1950},
               {1915, 2310, 2550, 2310},
               {2550, 1685, 2550, 1950}});
    // fourteen channel rows, then DeltaT, time and date
    for (int m = 0; m <= 16; ++m) {
        // m from 0 to 16 gives 17 rules, from y 2010 to 2970, across both the cursor table and the
        // threshold box.
        dc.Line(95, 2010 + 60 * m, 1900, 2010 + 60 * m);
        dc.Line(1915, 2010 + 60 * m, 2550, 2010 + 60 * m);
    }
    for (int x : {95, 400, 1900, 1915, 2550})
        dc.Line(x, 1950, x, 2970);
    for (int x : {738, 1076, 1414, 1752})
        dc.Line(x, 1770, x, 2970);
    for (int x : {569, 907, 1245, 1583})
        dc.Line(x, 1860, x, 2970);
    for (int x : {907, 1583})
        dc.Line(x, 1770, x, 1860);
    // Same split as the page's portrait threshold columns (635 / size), e.g. three set thresholds
    // rule x 1915, 2126 and 2337, and the texts fall into those columns.
    const int j = int(shownThresholds(s.cursors).size());
    const int w = 635 / j;
    for (int t = 0; t < j; ++t)
        dc.Line(1915 + w * t, 1850, 1915 + w * t, 2790);
    zoneBox(dc, s);
}

// Where the page's items go.
struct CursorLayout {
    HeaderPlaces header;
    int timeTitleY[2]; // zones shown, not shown
    ReportFont vertical;
    QPoint title;
    QString titleText;
    bool tableFont; // from the title on
    QPoint label;   // row 0; one row every 60
    QPoint square;
    // Three left edges per cursor colour, one for each column that cursor fills; each dot is 40
    // wide.
    int dots[4][3]; // red, blue, green, black: left edges
    int summaryLabelY[3];
    struct Head {
        QPoint at;
        const char *text;
    };
    // Entries with a null text are skipped when drawn; both layouts fill fourteen and leave two
    // null.
    Head groupHeads[16];
    int summaryX[4]; // red, blue, green, black
    int summaryY[3];
    // Left edges of the eight read-out columns, in the order of the values table in
    // drawCursorPage.
    int valueX[8];
    int valueY;
    QPoint peakHead[3];
    QPoint peakValue;
    QPoint thresholdTitle;
    QPoint thresholdHead;  // t = 0
    QPoint thresholdValue; // t = 0, row 0
    int zoneY[4];          // title, names, top, bottom
    QPoint footer;
};

// lead spaces, the title, 16 spaces, then the time and rate legend with the given rate units.
QString cursorTitle(int lead, const char *units)
{
    return QString(lead, QLatin1Char(' ')) + QStringLiteral("游标线结果") + QString(16, QLatin1Char(' '))
           + QStringLiteral("(时间:  时:分:秒  速率: ") + QString::fromUtf8(units) + QStringLiteral(")");
}

// Both layouts are built once on first use and returned by reference; each initialiser lists its
// values in CursorLayout's field order, so a new field must be added to the struct and both
// initialisers at the same place.
const CursorLayout &layout(bool portrait)
{
    static const CursorLayout kLandscape = {
        {{250, 100},
         {250, 200},
         {1050, 100},
         {1050, 200},
         {1900, 100},
         {1900, 200},
         {2950, 200},
         {3000, 950},
         {250, 1790},
         {150, 1000},
         {2700, 290},
         {{2800, 1310}, {2800, 1450}, {2800, 1590}}},
        {1370, 1580},
        cursorVerticalFont(),
        {520, 1730},
        cursorTitle(36, "C/s"),
        false,
        {200, 1980},
        {150, 1980},
        {{630, 1150, 1410}, {890, 1190, 1450}, {1680, 2200, 2460}, {1940, 2240, 2500}},
        {2334, 2393, 2452},
        {{{675, 1820}, "温度°C"},
         {{510, 1900}, "红色"},
         {{772, 1900}, "兰色"},
         {{1050, 1820}, "温差"},
         {{1370, 1820}, "速率"},
         {{1035, 1900}, "红兰"},
         {{1297, 1900}, "红兰"},
         {{1725, 1820}, "温度°C"},
         {{1560, 1900}, "绿色"},
         {{1822, 1900}, "黑色"},
         {{2100, 1820}, "温差"},
         {{2420, 1820}, "速率"},
         {{2085, 1900}, "绿黑"},
         {{2347, 1900}, "绿黑"},
         {{}, nullptr},
         {{}, nullptr}},
        {510, 772, 1560, 1822},
        {2334, 2394, 2450},
        {510, 772, 1035, 1317, 1560, 1822, 2085, 2367},
        1980,
        {{2700, 1820}, {2700, 1860}, {2700, 1900}},
        {2700, 1980},
        {3070, 1770},
        {2950, 1900},
        {2950, 1980},
        {1390, 1470, 1530, 1580},
        {80, 2520}};
    static const CursorLayout kPortrait = {{{250, 60},
                                            {250, 150},
                                            {900, 60},
                                            {900, 150},
                                            {1900, 60},
                                            {1900, 150},
                                            {70, 3020},
                                            {1250, 3300},
                                            {200, 1780},
                                            {120, 1000},
                                            {70, 3090},
                                            {{2000, 3150}, {2000, 3300}, {2000, 3450}}},
                                           {1380, 1580},
                                           verticalFont(),
                                           {420, 1710},
                                           cursorTitle(34, "度/秒"),
                                           true,
                                           {170, 1970},
                                           {120, 1970},
                                           {{480, 830, 1000}, {650, 860, 1030}, {1160, 1500, 1670}, {1330, 1530, 1700}},
                                           {2814, 2873, 2932},
                                           {{{525, 1820}, "温度°C"},
                                            {{410, 1900}, "红色"},
                                            {{572, 1900}, "兰色"},
                                            {{790, 1820}, "温差"},
                                            {{960, 1820}, "速率"},
                                            {{750, 1900}, "红兰"},
                                            {{927, 1900}, "红兰"},
                                            {{1200, 1820}, "温度°C"},
                                            {{1090, 1900}, "绿色"},
                                            {{1260, 1900}, "黑色"},
                                            {{1463, 1820}, "温差"},
                                            {{1633, 1820}, "速率"},
                                            {{1425, 1900}, "绿黑"},
                                            {{1595, 1900}, "绿黑"},
                                            {{}, nullptr},
                                            {{}, nullptr}},
                                           {420, 592, 1090, 1260},
                                           {2814, 2874, 2930},
                                           {410, 579, 748, 927, 1086, 1255, 1424, 1603},
                                           1980,
                                           {{1780, 1810}, {1780, 1850}, {1780, 1890}},
                                           {1780, 1970},
                                           {2060, 1760},
                                           {1950, 1890},
                                           {1950, 1970},
                                           {1400, 1460, 1520, 1570},
                                           {80, 3650}};
    return portrait ? kPortrait : kLandscape;
}

// The channel rows the frame rules: six landscape, fourteen portrait; the
// DeltaT, time and date rows follow them.
int cursorRowSlots(bool portrait)
{
    return portrait ? 14 : 6;
}

// The cells that cut the page's texts: the header cells, the details cell
// and the row labels' column.
QList<QRect> cursorTextCells(bool portrait)
{
    // Set on the context for the whole page and cleared at its end; the portrait page has eight
    // cells, the landscape page nine.
    if (portrait)
        return {cellInside(50, 50, 800, 120),     cellInside(800, 50, 1600, 120),  cellInside(1600, 50, 2600, 120),
                cellInside(50, 120, 800, 220),    cellInside(800, 120, 1600, 220), cellInside(1600, 120, 2600, 220),
                cellInside(50, 2970, 1050, 3600), cellInside(95, 1950, 400, 2790)};
    return {cellInside(80, 80, 895, 180),     cellInside(895, 80, 1790, 180),   cellInside(1790, 80, 2685, 180),
            cellInside(80, 180, 895, 280),    cellInside(895, 180, 1790, 280),  cellInside(1790, 180, 2685, 280),
            cellInside(2685, 180, 3660, 280), cellInside(2685, 280, 3660, 750), cellInside(95, 1960, 500, 2320)};
}

} // namespace

void drawCursorFrame(Dc &dc, const RunState &s, bool portrait)
{
    dc.SelectPen(Pen{}); // solid black, thinnest; stays selected for the squares and dots
    if (portrait)
        portraitFrame(dc, s);
    else
        landscapeFrame(dc, s);
}

void drawCursorPage(Dc &dc, const ReportModel &m, bool portrait)
{
    const RunState &s = m.state;
    const CursorLayout &l = layout(portrait);
    dc.SetBkColor(kWhite);
    dc.SetTextColor(kBlack);
    // Cleared at the end of the page, so routines drawn after it are not cut by these cells.
    dc.SetTextCells(cursorTextCells(portrait));

    // Header, details and sign-off, as on the test-results page.
    drawHeaderBlock(dc, m,
                    {l.header, l.timeTitleY[zonesOn(s) ? 0 : 1], l.vertical, QStringLiteral("工件及探头位置"),
                     QStringLiteral("温控方案    ")});

    // Table title; the portrait page's smaller font stays to the footer.
    if (l.tableFont)
        dc.SelectFont(tableFont());
    // On the landscape page the title uses the font drawHeaderBlock left selected, the body font.
    textAt(dc, l.title, l.titleText);

    // Shown channels past the frame's rows are not printed over the DeltaT,
    // time and date rows.
    const QList<ChannelRow> rows = channelRows(s.header, s.channels, cursorRowSlots(portrait));
    // Calls fn with each row's channel index and its row slot; rows already stop at the frame's
    // six or fourteen slots.
    auto eachRow = [&](const std::function<void(int i, int row)> &fn) {
        for (const ChannelRow &r : rows)
            fn(r.channel, r.row);
    };

    // Row labels in the channel colours, each with its square.
    eachRow([&](int i, int r) {
        // Label and colour go by the channel's input p, numbered from 1 (p = 2 prints "#3"), while
        // the read-outs below are indexed by i.
        const int p = s.inputOf(i);
        QString label = conv::format("#%d", p + 1);
        if (!s.channels.channelLabel[size_t(p)].isEmpty())
            label += QStringLiteral("(") + s.channels.channelLabel[size_t(p)] + QStringLiteral(")");
        // The text colour stays the last channel's until it is reset to black before the summary
        // labels.
        dc.SetTextColor(s.channels.channelColour[size_t(p)]);
        dc.TextOut(l.label.x(), l.label.y() + 60 * r, label);
        // Filled with the channel's colour; each square is 30 units wide, one row slot (60) below
        // the previous one.
        dc.SelectBrush(s.channels.channelColour[size_t(p)]);
        dc.Rectangle(l.square.x(), l.square.y() + 60 * r, l.square.x() + 30, l.square.y() + 60 * r + 30);
    });

    // The cursors' legend dots over the columns they fill.
    const QRgb dotColours[] = {kRed, kCursorBlue, kGreen, kBlack};
    // Dots sit at a fixed y from 1898 to 1938, filled with the current brush and outlined with the
    // frame's pen.
    for (int c = 0; c < 4; ++c) {
        dc.SelectBrush(dotColours[c]);
        for (int x : l.dots[c])
            dc.Ellipse(x, 1898, x + 40, 1938);
    }

    dc.SetTextColor(kBlack);
    dc.TextOut(200, l.summaryLabelY[0], QStringLiteral("DeltaT"));
    dc.TextOut(200, l.summaryLabelY[1], QStringLiteral("时间点"));
    dc.TextOut(200, l.summaryLabelY[2], QStringLiteral("日期"));

    // Group headings, then each cursor's spread, time and date (cursor
    // arrays hold black, green, blue, red).
    for (const auto &h : l.groupHeads)
        if (h.text)
            textAt(dc, h.at, QString::fromUtf8(h.text));
    // Maps the page's red, blue, green, black order onto the cursor arrays' black, green, blue,
    // red order: c = 0 (red) reads index 3.
    const int cursorOf[4] = {3, 2, 1, 0};
    for (int c = 0; c < 4; ++c) {
        const size_t k = size_t(cursorOf[c]);
        dc.TextOut(l.summaryX[c], l.summaryY[0], s.cursors.cursorDeltaT[k]);
        dc.TextOut(l.summaryX[c], l.summaryY[1], s.cursors.cursorTime[k]);
        dc.TextOut(l.summaryX[c], l.summaryY[2], s.cursors.cursorDate[k]);
    }

    // The eight read-outs of each shown channel.
    const viewer::ChannelTexts *values[8] = {
        &s.cursors.cursorTempRed,   &s.cursors.cursorTempBlue,  &s.cursors.cursorDeltaRB, &s.cursors.cursorRateRB,
        &s.cursors.cursorTempGreen, &s.cursors.cursorTempBlack, &s.cursors.cursorDeltaGK, &s.cursors.cursorRateGK};
    // Each value column reads the same channel index i, at valueY plus 60 per row slot.
    eachRow([&](int i, int r) {
        for (int c = 0; c < 8; ++c)
            dc.TextOut(l.valueX[c], l.valueY + 60 * r, (*values[c])[size_t(i)]);
    });

    // Peak column.
    dc.SetBkColor(kWhite);
    textAt(dc, l.peakHead[0], QStringLiteral("峰值"));
    textAt(dc, l.peakHead[1], QStringLiteral("温度"));
    textAt(dc, l.peakHead[2], QStringLiteral("°C"));
    eachRow([&](int i, int r) {
        dc.TextOut(l.peakValue.x(), l.peakValue.y() + 60 * r, s.cursors.thresholdPeak[size_t(i)]);
    });

    // Times above the thresholds. The landscape page has three columns 248
    // apart; the portrait page one column per threshold that is set.
    dc.SetBkColor(kWhite);
    textAt(dc, l.thresholdTitle, QStringLiteral("温控线结果 (时:分:秒)"));
    // Landscape always prints thresholds 0 to 2, 248 apart; portrait prints only the set
    // thresholds, with the frame's 635 / size step.
    QList<int> columns{0, 1, 2};
    int step = 248;
    if (portrait) {
        columns = shownThresholds(s.cursors);
        step = 635 / int(columns.size());
    }
    for (int t = 0; t < columns.size(); ++t) {
        // A threshold beyond its field has no heading, as realCell.
        const QString &threshold = s.cursors.threshold[size_t(columns[t])];
        dc.TextOut(l.thresholdHead.x() + step * t, l.thresholdHead.y(),
                   conv::fitsSingle(threshold) ? QStringLiteral(">") + threshold + QStringLiteral("°") : QString());
    }
    // One time-above cell per printed threshold column and shown channel, converted to h:m:s.
    eachRow([&](int i, int r) {
        for (int t = 0; t < columns.size(); ++t)
            dc.TextOut(l.thresholdValue.x() + step * t, l.thresholdValue.y() + 60 * r,
                       timeAboveText(s.cursors.timeAbove[size_t(columns[t])][size_t(i)]));
    });

    // Every entry of the set-point lists, the boundary entries included;
    // while a simulation is shown its top set-points.
    if (zonesOn(s)) {
        dc.SetBkColor(kWhite);
        dc.SetTextColor(kCursorBlue);
        dc.TextOut(510, l.zoneY[0], QStringLiteral("温区设定"));
        // Only the top set-points switch to the simulation's; the bottom ones always come from the
        // run's context.
        const viewer::ZoneTexts &top = s.simulation.shown ? s.simulation.simSetPoint : s.context.topHeater;
        // Capped at the slot count of the set-point lists so indexing stays inside them; cells are
        // 160 apart, as in zoneBox.
        const int zones = std::min(s.context.zoneCount, viewer::kZoneSlots);
        for (int k = 0; k < zones; ++k) {
            dc.TextOut(510 + 160 * k, l.zoneY[1], conv::format("Z%d", k + 1));
            dc.TextOut(500 + 160 * k, l.zoneY[2], wholeCell(top[size_t(k)]));
            dc.TextOut(500 + 160 * k, l.zoneY[3], wholeCell(s.context.bottomHeater[size_t(k)]));
        }
        dc.SetTextColor(kBlack);
    }

    dc.SetTextColor(kBlack);
    // The capacity text is appended directly after the K in the instrument line.
    textAt(dc, l.footer, QStringLiteral("测试仪器: Quelmar K") + s.header.channelNum + QStringLiteral(" 温度记录仪"));
    dc.SetTextCells({});
}

} // namespace report
