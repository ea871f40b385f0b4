// The cursor-table page on a recording drawing context: times above the
// thresholds, the threshold columns of both layouts, the zone table with
// its boundary entries, the title strings, the rows and the fonts.

#include "report/core/ReportCursorPage.h"
#include "shell/core/TextConv.h"
#include "support/DcReading.h"
#include "viewer/core/RunState.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace report;
using viewer::RunState;

namespace {

// Stored channels 0..2 on inputs 1, 3 and 6; the first hidden.
std::unique_ptr<RunState> makeRun(const QString &capacity)
{
    // Builds a run whose show flags are indexed by input minus one: show[2] and show[5] make
    // inputs 3 and 6 visible, and index 0 (input 1) stays hidden, so that input gets no table row.
    auto s = std::make_unique<RunState>();
    s->header.channelNum = capacity;
    s->header.validChannel = QStringLiteral("3");
    s->header.channelCount = 3;
    s->header.tcLocation = QStringLiteral("a1010010000000000a");
    s->channels.show.fill(false);
    s->channels.show[2] = s->channels.show[5] = true;
    // The label and colour at index 5 are what make the second row read "#6(TOP)" in green.
    s->channels.channelLabel[5] = QStringLiteral("TOP");
    s->channels.channelColour[2] = qRgb(0, 0, 255);
    s->channels.channelColour[5] = qRgb(0, 160, 0);
    // Zones start off; only zoneTable turns them on, so the other tests see no zone table.
    s->options.showZones = false;
    s->cursors.threshold = {QStringLiteral("150"), QStringLiteral("183"), QStringLiteral("220")};
    // Each cell string carries its stored channel index, so a drawn "R1" or "G2" shows which
    // channel a row reads; row 0 reads index 1 (input 3), row 1 reads index 2.
    for (int i = 0; i < 3; ++i) {
        s->cursors.cursorTempRed[i] = QStringLiteral("R%1").arg(i);
        s->cursors.cursorRateGK[i] = QStringLiteral("G%1").arg(i);
        s->cursors.thresholdPeak[i] = QStringLiteral("P%1").arg(i);
        // t is the threshold index: timeAbove[t][i] holds 60*(t+1)+i seconds, so threshold 2 on
        // channel 2 is 182 s.
        for (int t = 0; t < 3; ++t)
            s->cursors.timeAbove[t][i] = QString::number(60 * (t + 1) + i); // 0:1:0 .. 0:3:2
    }
    // Stored order differs from printed order: in landscape "dR" is printed at x 510 and "dK" at x
    // 1822, both on y 2334.
    s->cursors.cursorDeltaT = {QStringLiteral("dK"), QStringLiteral("dG"), QStringLiteral("dB"), QStringLiteral("dR")};
    return s;
}

struct Page {
    // Kept behind a unique_ptr so draw can hand back the context with its ops without copying or
    // moving the Dc itself.
    Dc dc{nullptr, true};
};

// Draws the frame first and the page contents over it, as a printed page would be built; the
// supplier and paste texts show up joined as "温控方案    Sup  Paste".
std::unique_ptr<Page> draw(const RunState &s, bool portrait)
{
    auto p = std::make_unique<Page>();
    ReportTexts texts;
    texts.m_strSupplier = QStringLiteral("Sup");
    texts.m_strPaste = QStringLiteral("Paste");
    drawCursorFrame(p->dc, s, portrait);
    drawCursorPage(p->dc, reportModel(s, texts, QDate(2024, 3, 5)), portrait);
    return p;
}

QPoint at(const Dc &dc, const QString &text)
{
    // A missing text maps to (-1, -1), so a failed lookup shows up as a QCOMPARE mismatch rather
    // than a null dereference.
    const DcOp *op = testsupport::dcText(dc, text);
    return op ? op->at : QPoint(-1, -1);
}

// The text drawn first at `p`.
const DcOp *textAt(const Dc &dc, QPoint p)
{
    // Only exact positions match; a text drawn a pixel away is not found and nullptr comes back.
    for (const DcOp &op : dc.ops())
        if (op.kind == DcOp::Text && op.at == p)
            return &op;
    return nullptr;
}

// Lines in a fixed order, to compare as a set.
QList<QLine> sorted(QList<QLine> lines)
{
    // Orders lexicographically by x1, y1, x2, y2 so drawing order doesn't matter; duplicates are
    // kept, so a line drawn twice must appear twice in the expected list.
    std::sort(lines.begin(), lines.end(), [](QLine a, QLine b) {
        return std::tuple(a.x1(), a.y1(), a.x2(), a.y2()) < std::tuple(b.x1(), b.y1(), b.x2(), b.y2());
    });
    return lines;
}

QList<QLine> sortedLines(const Dc &dc)
{
    QList<QLine> out;
    for (const DcOp &op : dc.ops())
        if (op.kind == DcOp::Line)
            out << op.line;
    return sorted(out);
}

// Endpoints must match in the same direction; the same segment drawn from its other end does not
// count.
bool hasLine(const Dc &dc, QLine l)
{
    for (const DcOp &op : dc.ops())
        if (op.kind == DcOp::Line && op.line == l)
            return true;
    return false;
}

} // namespace

class TestCursorPage : public QObject {
    Q_OBJECT

private slots:
    // Fractions are dropped: 75.9 s gives 75 s = 1 min 15 s, and 3725.5 gives 3600 + 120 + 5 =
    // "1:2:5". Unparsable text gives zero, but an empty string stays empty.
    void timeAbove_data()
    {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("printed");
        QTest::newRow("minutes") << "75.9"
                                 << "0:1:15";
        QTest::newRow("hours") << "3725.5"
                               << "1:2:5";
        QTest::newRow("below the threshold") << "0.0.0"
                                             << "0:0:0";
        QTest::newRow("no number") << "abc"
                                   << "0:0:0";
        QTest::newRow("no time axis") << ""
                                      << "";
    }
    void timeAbove()
    {
        QFETCH(QString, seconds);
        QFETCH(QString, printed);
        QCOMPARE(timeAboveText(seconds), printed);
    }

    void thresholdColumns_data()
    {
        QTest::addColumn<QStringList>("thresholds");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("textX");
        QTest::addColumn<QList<int>>("frameX");
        const QStringList all{">150°", ">183°", ">220°"};
        // In portrait the headings start 35 right of their frame line; three columns are 211 wide
        // (3 × 211 = 633) and two are 317 wide (2 × 317 = 634), both filling the box from 1915 to
        // about 2550.
        QTest::newRow("portrait, three set") << QStringList{"150", "183", "220"} << true << all
                                             << QList<int>{1950, 2161, 2372} << QList<int>{1915, 2126, 2337};
        // Only the thresholds that are set get a column.
        QTest::newRow("portrait, first unset")
            << QStringList{"0", "183", "220"} << true << QStringList{">183°", ">220°"} << QList<int>{1950, 2267}
            << QList<int>{1915, 2232};
        QTest::newRow("portrait, middle unset")
            << QStringList{"150", "0", "220"} << true << QStringList{">150°", ">220°"} << QList<int>{1950, 2267}
            << QList<int>{1915, 2232};
        // With no threshold set, one ">0°" column remains.
        QTest::newRow("portrait, none set")
            << QStringList{"0", "0", "0"} << true << QStringList{">0°"} << QList<int>{1950} << QList<int>{1915};
        // The landscape page always prints three columns 248 apart; its
        // frame has one column per threshold that is set.
        QTest::newRow("landscape, three set") << QStringList{"150", "183", "220"} << false << all
                                              << QList<int>{2950, 3198, 3446} << QList<int>{2915, 3163, 3411};
        QTest::newRow("landscape, one set")
            << QStringList{"0", "0", "220"} << false << QStringList{">0°", ">0°", ">220°"}
            << QList<int>{2950, 3198, 3446} << QList<int>{2915};
        // A threshold that is not finite or lies beyond a float, as the
        // database reads it back, has no heading; its column stays.
        QTest::newRow("landscape, two beyond a float")
            << QStringList{"-inf", conv::realToText(1e308), "220"} << false << QStringList{">220°"} << QList<int>{3446}
            << QList<int>{2915, 3163, 3411};
    }
    void thresholdColumns()
    {
        QFETCH(QStringList, thresholds);
        QFETCH(bool, portrait);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, textX);
        QFETCH(QList<int>, frameX);
        // Each layout's run uses its own capacity string; the channel rows come out the same.
        auto s = makeRun(portrait ? QStringLiteral("8") : QStringLiteral("6"));
        s->cursors.threshold = {thresholds[0], thresholds[1], thresholds[2]};
        auto p = draw(*s, portrait);
        // Headings sit 40 below the box's top rule, at 1890 in portrait and 1900 in landscape.
        const int headY = portrait ? 1890 : 1900;
        QStringList shown;
        QList<int> xs;
        for (const DcOp &op : testsupport::dcTexts(p->dc))
            if (op.at.y() == headY && op.text.startsWith(QLatin1Char('>'))) {
                shown << op.text;
                xs << op.at.x();
            }
        QCOMPARE(shown, headings);
        QCOMPARE(xs, textX);
        // Frame columns between the headings' line and the last channel row.
        const int top = portrait ? 1850 : 1860, bottom = portrait ? 2790 : 2320;
        QList<int> columns;
        for (const DcOp &op : p->dc.ops())
            if (op.kind == DcOp::Line && op.line.y1() == top && op.line.y2() == bottom && op.line.x1() >= 1915)
                columns << op.line.x1();
        QCOMPARE(columns, frameX);
        // Row 0 (input 3) under the first column: its time above that threshold.
        const int firstIndex = int(thresholds.indexOf(headings[0].mid(1).chopped(1)));
        QCOMPARE(at(p->dc, timeAboveText(s->cursors.timeAbove[size_t(firstIndex)][1])),
                 QPoint(textX[0], portrait ? 1970 : 1980));
    }

    void zoneTable_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<bool>("simulation");
        QTest::newRow("landscape") << false << false;
        QTest::newRow("portrait") << true << false;
        QTest::newRow("landscape, simulated") << false << true;
    }
    void zoneTable()
    {
        QFETCH(bool, portrait);
        QFETCH(bool, simulation);
        auto s = makeRun(portrait ? QStringLiteral("10") : QStringLiteral("6"));
        s->options.showZones = true;
        // Seven zones whose first and last are boundary entries set to "50"; inner zone k reads
        // "2k" on top, "1k" on the bottom and "3k" as the simulated set-point.
        s->context.zoneCount = 7;
        s->simulation.shown = simulation;
        for (int k = 0; k < 7; ++k) {
            const bool boundary = k == 0 || k == 6;
            s->context.topHeater[k] = boundary ? QStringLiteral("50") : QStringLiteral("2%1").arg(k);
            s->context.bottomHeater[k] = boundary ? QStringLiteral("50") : QStringLiteral("1%1").arg(k);
            s->simulation.simSetPoint[k] = boundary ? QStringLiteral("50") : QStringLiteral("3%1").arg(k);
        }
        // A set-point beyond a 32-bit integer, as the database reads it back, prints nothing.
        s->context.topHeater[3] = s->context.bottomHeater[4] = conv::realToText(1e308);
        auto p = draw(*s, portrait);
        // Zone names and top set-points sit on rows 60 apart, each 10 higher in portrait than in
        // landscape.
        const int nameY = portrait ? 1460 : 1470, topY = portrait ? 1520 : 1530;
        QCOMPARE(at(p->dc, QStringLiteral("温区设定")), QPoint(510, portrait ? 1400 : 1390));
        QList<DcOp> names, tops;
        for (const DcOp &op : testsupport::dcTexts(p->dc)) {
            if (op.at.y() == nameY)
                names << op;
            if (op.at.y() == topY)
                tops << op;
        }
        QCOMPARE(names.size(), 7);
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(names[k].text, QStringLiteral("Z%1").arg(k + 1));
            // Names run from x 510 for Z1 to 510 + 160 × 6 = 1470 for Z7.
            QCOMPARE(names[k].at.x(), 510 + 160 * k);
            QCOMPARE(names[k].textColour, QRgb(0xFF0000FF));
        }
        QCOMPARE(tops.size(), 7);
        QCOMPARE(tops.first().text, QStringLiteral("50"));
        QCOMPARE(tops.last().text, QStringLiteral("50"));
        // When simulated, the top row shows simSetPoint, so zone 2 reads "32" in place of its
        // heater's "22".
        QCOMPARE(tops[2].text, simulation ? QStringLiteral("32") : QStringLiteral("22"));
        QCOMPARE(tops[3].text, simulation ? QStringLiteral("33") : QString());
        // Forty digits in a row would mean a huge value was printed out in full; no text anywhere
        // may hold such a run.
        static const QRegularExpression floatDigits(QStringLiteral("\\d{40}"));
        for (const DcOp &op : testsupport::dcTexts(p->dc))
            QVERIFY2(!floatDigits.match(op.text).hasMatch(), qPrintable(op.text));
        // A box of seven cells.
        QVERIFY(hasLine(p->dc, QLine(460, 1450, 460, 1650)));
        QVERIFY(hasLine(p->dc, QLine(1420, 1650, 1580, 1650)));
        QVERIFY(hasLine(p->dc, QLine(1580, 1450, 1580, 1650)));
        QCOMPARE(testsupport::nextText(p->dc).textColour, kBlack);
    }

    // Every ruled line of both frames, and nothing else: outline, groups and
    // halves, heading and row lines, the threshold box split by the thresholds shown.
    void frames_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QList<QLine>>("expected");

        // In landscape the table and box share the rule at 1695; the box splits into two columns,
        // 2915 and 2915 + 372 = 3287, because the middle threshold is "0".
        QList<QLine> land = {// page border, header band, right column, chart / table divider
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
                             {80, 1680, 3660, 1680},
                             // cursor table outline, probe and peak columns
                             {95, 1695, 2900, 1695},
                             {95, 2490, 2900, 2490},
                             {95, 1695, 95, 2490},
                             {2900, 1695, 2900, 2490},
                             {500, 1695, 500, 2490},
                             {2600, 1780, 2600, 2490},
                             // group, half and heading lines
                             {500, 1780, 500, 2490},
                             {1025, 1780, 1025, 2490},
                             {1550, 1780, 1550, 2490},
                             {2075, 1780, 2075, 2490},
                             {762, 1870, 762, 2490},
                             {1287, 1780, 1287, 2490},
                             {1812, 1870, 1812, 2490},
                             {2337, 1780, 2337, 2490},
                             {500, 1780, 2900, 1780},
                             {500, 1870, 2600, 1870},
                             // threshold box; two thresholds other than "0": two columns of 372
                             {2915, 1695, 2915, 2490},
                             {2915, 1695, 3660, 1695},
                             {2915, 2490, 3660, 2490},
                             {2915, 1860, 3660, 1860},
                             {2915, 1860, 2915, 2320},
                             {3287, 1860, 3287, 2320}};
        // Nine table row rules 60 apart from 1960 to 2440; the threshold box carries only seven,
        // stopping at 2320.
        for (int y : {1960, 2020, 2080, 2140, 2200, 2260, 2320, 2380, 2440})
            land << QLine(95, y, 2900, y);
        for (int y : {1960, 2020, 2080, 2140, 2200, 2260, 2320})
            land << QLine(2915, y, 3660, y);
        QTest::newRow("landscape") << false << sorted(land);

        QList<QLine> port = {// page border, header band, bottom band, chart / table divider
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
                             {50, 1670, 2600, 1670},
                             // cursor table heading
                             {95, 1685, 1900, 1685},
                             {95, 1685, 95, 1950},
                             {400, 1685, 400, 2950},
                             {1900, 1685, 1900, 1950},
                             {400, 1770, 1900, 1770},
                             {400, 1860, 1750, 1860},
                             {95, 1950, 1900, 1950},
                             // threshold box; two columns of 317
                             {1915, 1685, 1915, 1950},
                             {1915, 1685, 2550, 1685},
                             {1915, 1850, 2550, 1850},
                             {1915, 1950, 2550, 1950},
                             {1915, 2310, 2550, 2310},
                             {2550, 1685, 2550, 1950},
                             {1915, 1850, 1915, 2790},
                             {2232, 1850, 2232, 2790},
                             // group and half lines
                             {907, 1770, 907, 1860},
                             {1583, 1770, 1583, 1860}};
        // Seventeen row rules from 2010 to 2010 + 60 × 16 = 2970, drawn across both the table and
        // the threshold box.
        for (int m = 0; m <= 16; ++m)
            port << QLine(95, 2010 + 60 * m, 1900, 2010 + 60 * m) << QLine(1915, 2010 + 60 * m, 2550, 2010 + 60 * m);
        for (int x : {95, 400, 1900, 1915, 2550})
            port << QLine(x, 1950, x, 2970);
        for (int x : {738, 1076, 1414, 1752})
            port << QLine(x, 1770, x, 2970);
        for (int x : {569, 907, 1245, 1583})
            port << QLine(x, 1860, x, 2970);
        QTest::newRow("portrait") << true << sorted(port);
    }

    void frames()
    {
        QFETCH(bool, portrait);
        QFETCH(QList<QLine>, expected);
        auto s = makeRun(portrait ? QStringLiteral("14") : QStringLiteral("6"));
        // With "0" in the middle, only two thresholds are set, matching the two box columns in
        // both expected lists.
        s->cursors.threshold = {QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("220")};
        // Only the frame is drawn here, so every line compared comes from drawCursorFrame.
        Dc dc(nullptr, true);
        drawCursorFrame(dc, *s, portrait);
        QCOMPARE(sortedLines(dc), expected);
    }

    void titlesRowsAndFonts()
    {
        auto land = draw(*makeRun(QStringLiteral("6")), false);
        // The titles differ by their leading padding (36 spaces in landscape, 34 in portrait) and
        // by their rate unit.
        const QString landTitle = QString(36, QLatin1Char(' ')) + QStringLiteral("游标线结果")
                                  + QString(16, QLatin1Char(' ')) + QStringLiteral("(时间:  时:分:秒  速率: C/s)");
        const QString portTitle = QString(34, QLatin1Char(' ')) + QStringLiteral("游标线结果")
                                  + QString(16, QLatin1Char(' ')) + QStringLiteral("(时间:  时:分:秒  速率: 度/秒)");
        QCOMPARE(at(land->dc, landTitle), QPoint(520, 1730));
        QCOMPARE(testsupport::dcText(land->dc, landTitle)->font, (ReportFont{QStringLiteral("新宋体"), 36, 24, 0, 0}));
        QCOMPARE(at(land->dc, QStringLiteral("工件及探头位置")), QPoint(3000, 950));
        QCOMPARE(at(land->dc, QStringLiteral("温控方案    Sup  Paste")), QPoint(2700, 515));
        QCOMPARE(at(land->dc, QStringLiteral("审核:  ")), QPoint(2800, 1590));
        // The axis label is found by position, since textAt returns the first text drawn at that
        // point; landscape puts it at (150, 1000), portrait at (120, 1000).
        QCOMPARE(textAt(land->dc, {150, 1000})->text, QStringLiteral("温度°C"));
        QCOMPARE(textAt(land->dc, {150, 1000})->font, (ReportFont{QStringLiteral("新宋体"), 48, 36, 560, 900}));
        QVERIFY(!testsupport::dcText(land->dc, QStringLiteral("测试结果")));
        // Row 0 is input 3 (the hidden input 1 has no row), row 1 input 6.
        QCOMPARE(at(land->dc, QStringLiteral("#3")), QPoint(200, 1980));
        QCOMPARE(testsupport::dcText(land->dc, QStringLiteral("#6(TOP)"))->textColour, qRgb(0, 160, 0));
        QCOMPARE(at(land->dc, QStringLiteral("R1")), QPoint(510, 1980));
        QCOMPARE(at(land->dc, QStringLiteral("G2")), QPoint(2367, 2040));
        QCOMPARE(at(land->dc, QStringLiteral("P1")), QPoint(2700, 1980));
        QCOMPARE(at(land->dc, QStringLiteral("dR")), QPoint(510, 2334));
        QCOMPARE(at(land->dc, QStringLiteral("dK")), QPoint(1822, 2334));
        const auto run6 = makeRun(QStringLiteral("6"));
        // With capacity "6" there are two rows, built from stored channels 1 and 2; hidden channel
        // 0 gets none.
        QCOMPARE(channelRows(run6->header, run6->channels, 6), (QList<ChannelRow>{{1, 0}, {2, 1}}));
        QList<QRect> squares, dots;
        for (const DcOp &op : land->dc.ops()) {
            if (op.kind == DcOp::Rectangle)
                squares << op.rect;
            // Only the ellipse whose left edge is at 630 must be filled with kRed; the rest are
            // only counted.
            if (op.kind == DcOp::Ellipse && op.rect.left() == 630)
                QCOMPARE(op.brush, kRed);
            if (op.kind == DcOp::Ellipse)
                dots << op.rect;
        }
        // The first coloured square is 30 × 30 and level with row 0's "#3" at y 1980.
        QCOMPARE(squares.first(), QRect(QPoint(150, 1980), QPoint(180, 2010)));
        QCOMPARE(dots.size(), 12);
        // The dots are 40 × 40; the first sits at y 1898, above row 0.
        QCOMPARE(dots.first(), QRect(QPoint(630, 1898), QPoint(670, 1938)));
        QVERIFY(hasLine(land->dc, QLine(80, 1680, 3660, 1680)));
        QVERIFY(hasLine(land->dc, QLine(2685, 80, 2685, 1680)));

        auto port = draw(*makeRun(QStringLiteral("14")), true);
        QCOMPARE(at(port->dc, portTitle), QPoint(420, 1710));
        QCOMPARE(testsupport::dcText(port->dc, portTitle)->font, (ReportFont{QStringLiteral("新宋体"), 28, 16, 0, 0}));
        QCOMPARE(testsupport::dcText(port->dc, QStringLiteral("测试仪器: Quelmar K14 温度记录仪"))->font,
                 (ReportFont{QStringLiteral("新宋体"), 28, 16, 0, 0}));
        QCOMPARE(at(port->dc, QStringLiteral("测试仪器: Quelmar K14 温度记录仪")), QPoint(80, 3650));
        QCOMPARE(textAt(port->dc, {120, 1000})->font, (ReportFont{QStringLiteral("新宋体"), 48, 24, 560, 900}));
        QCOMPARE(at(port->dc, QStringLiteral("温控方案    Sup  Paste")), QPoint(70, 3315));
        QCOMPARE(at(port->dc, QStringLiteral("#3")), QPoint(170, 1970));
        QCOMPARE(at(port->dc, QStringLiteral("P1")), QPoint(1780, 1970));
        QCOMPARE(at(port->dc, QStringLiteral("dR")), QPoint(420, 2814));
        QCOMPARE(at(port->dc, QStringLiteral("日期")), QPoint(200, 2932));
        bool square = false;
        // The portrait square sits at y 1970, level with its "#3" row.
        for (const DcOp &op : port->dc.ops())
            square |= op.kind == DcOp::Rectangle && op.rect == QRect(QPoint(120, 1970), QPoint(150, 2000));
        QVERIFY(square);
        QVERIFY(hasLine(port->dc, QLine(50, 1670, 2600, 1670)));
        QVERIFY(hasLine(port->dc, QLine(95, 2970, 1900, 2970)));
    }
};

QTEST_GUILESS_MAIN(TestCursorPage)
#include "tst_cursorpage.moc"
