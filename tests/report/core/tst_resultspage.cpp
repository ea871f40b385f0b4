// The report's page on a recording drawing context: the dispatcher's order
// and chart rectangle, the test-results frame and text at their exact
// places, the highlight rule and the levelness.

#include "report/core/Report.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "support/Database.h"
#include "support/DcReading.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/RunState.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using namespace report;
using viewer::RunState;

namespace {

// Inputs 1, 3 and 6 recorded (stored channels 0..2 on inputs 0, 2, 5); the
// first is hidden, the other two shown, input 6 labelled "TOP".
std::unique_ptr<RunState> makeRun(const QString &capacity = QStringLiteral("6"))
{
    // Callers vary only the capacity; every other test changes the fields it needs on the returned
    // run before building a model from it.
    auto s = std::make_unique<RunState>();
    s->header.runId = QStringLiteral("1");
    s->header.channelNum = capacity;
    s->header.validChannel = QStringLiteral("3");
    s->header.channelCount = 3;
    s->header.tcLocation = QStringLiteral("a1010010000000000a");
    // Show is cleared and then set only for inputs 2 and 5, so stored channel 0 on input 0 stays
    // hidden, and none of its values (rise rate 1.0, main dip 9.9) may reach the page.
    s->channels.show.fill(false);
    s->channels.show[2] = s->channels.show[5] = true;
    s->channels.channelLabel[5] = QStringLiteral("TOP");
    s->channels.channelColour[2] = qRgb(0, 0, 255);
    s->channels.channelColour[5] = qRgb(0, 160, 0);
    s->header.samplePeriodMs = QStringLiteral("500");
    s->samples.periodSec = 0.5f;
    s->context.beltSpeed = QStringLiteral("120");
    s->window.soakStartT = QStringLiteral("90");
    s->window.soakEndT = QStringLiteral("130");
    s->options.showZones = false;
    s->options.reportHighlight = false;
    // Each stored channel i gets values ending in the digit i. Channel 2, for example, gets
    // 00:01:02, 62.0, 1.2, 122, 2.2 and 242, so a text found on the page tells which row it came
    // from.
    for (int i = 0; i < 3; ++i) {
        s->results.riseTime[i] = QStringLiteral("00:01:0%1").arg(i);
        s->results.riseTimeSec[i] = QStringLiteral("6%1.0").arg(i);
        s->results.riseRate[i] = QStringLiteral("1.%1").arg(i);
        s->results.preheatMax[i] = QStringLiteral("12%1").arg(i);
        s->results.secondDipTime[i] = QStringLiteral("2.%1").arg(i);
        s->results.wavePeak[i] = QStringLiteral("24%1").arg(i);
    }
    // Only stored channels 1 and 2 are shown, so their dips 3.2 and 4.0 give the levelness 0.8
    // that the page tests expect. Hidden channel 0's 9.9 would widen it.
    s->results.mainDipTime[0] = QStringLiteral("9.9");
    s->results.mainDipTime[1] = QStringLiteral("3.2");
    s->results.mainDipTime[2] = QStringLiteral("4.0");
    // This peak difference is the 1.0 the portrait page prints at (2080, 2270). It is also the
    // text checked for black after the coloured row labels.
    s->results.peakDiff = QStringLiteral("1.0");
    return s;
}

// Keeps only the line operations, in the order they were recorded. Tests can then compare the
// first and last lines and take the lines after the frame's own 35 with mid(35).
QList<QLine> lines(const Dc &dc)
{
    QList<QLine> out;
    for (const DcOp &op : dc.ops())
        if (op.kind == DcOp::Line)
            out.append(op.line);
    return out;
}

// A text that was not drawn gives (-1, -1), so QCOMPARE fails and shows a point instead of
// dereferencing a null result.
QPoint at(const Dc &dc, const QString &text)
{
    const DcOp *op = testsupport::dcText(dc, text);
    return op ? op->at : QPoint(-1, -1);
}

} // namespace

// Each slot builds a run with makeRun, changes what it tests, and draws either the whole page
// through OnPrint or a single routine from reportModel on a fresh recording context.
class TestResultsPage : public QObject {
    Q_OBJECT

private slots:
    void chartRectangle_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zones");
        QTest::addColumn<QRect>("rect"); // left, bottom, width, height
        // With 6 inputs, results mode and no zones, the chart has bottom 1700 and height 1350.
        // Zones or cursor mode each raise the bottom by 200 and take 200 off the height (1500,
        // 1150), and both together take 400 (1300, 950).
        QTest::newRow("6 results") << "6" << 0 << false << QRect(330, 1700, 2300, 1350);
        QTest::newRow("6 results zones") << "6" << 0 << true << QRect(330, 1500, 2300, 1150);
        QTest::newRow("4 cursor") << "4" << 1 << false << QRect(330, 1500, 2300, 1150);
        QTest::newRow("6 cursor zones") << "6" << 1 << true << QRect(330, 1300, 2300, 950);
        // From 10 inputs the width is 2200 instead of 2300. Only this row starts at 300. The
        // 14-input cursor row with zones ends 20 lower than the 6-input one (1320 against 1300).
        QTest::newRow("10 results") << "10" << 0 << false << QRect(300, 1700, 2200, 1350);
        QTest::newRow("10 results zones") << "10" << 0 << true << QRect(330, 1500, 2200, 1150);
        QTest::newRow("8 cursor") << "8" << 1 << false << QRect(330, 1500, 2200, 1150);
        QTest::newRow("14 cursor zones") << "14" << 1 << true << QRect(330, 1320, 2200, 970);
        // No layout: no chart rectangle (nothing of an earlier report stays).
        QTest::newRow("empty") << "" << 0 << false << QRect(0, 0, 0, 0);
        // Capacity 7 has no layout, so it gives the same empty rectangle as no capacity at all.
        QTest::newRow("7") << "7" << 1 << true << QRect(0, 0, 0, 0);
    }
    void chartRectangle()
    {
        QFETCH(QString, capacity);
        QFETCH(int, mode);
        QFETCH(bool, zones);
        QFETCH(QRect, rect);
        // buildReportModel reads the database into the model, so the fixture must be alive and
        // open before the model is built.
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        auto s = makeRun(capacity);
        s->options.reportMode = viewer::ReportMode(mode);
        s->options.showZones = zones ? true : false;
        const ReportModel model = buildReportModel(*s);
        // ChartRect is compared field by field in the order left, bottom, width, height, the same
        // order the data rows give them in.
        QCOMPARE(model.chart, (ChartRect{rect.x(), rect.y(), rect.width(), rect.height()}));
        // The geometry worked out once, with the model; none without a layout.
        QVERIFY(model.geometry
                == (model.family == PageFamily::None ? viewer::ChartGeometry{} : reportGeometry(*s, model.chart)));
    }

    // Capacities 4 and 6 take the landscape routines, 8 and 12 the portrait ones. Cursor mode
    // swaps the results frame and page for the cursor ones. A shown simulation adds its own axis,
    // time grid, zone table and curves after the common time grid.
    void dispatchOrder_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("simulation");
        QTest::addColumn<QStringList>("routines");
        const QStringList head; // the database is read before, into the model
        const QStringList tail{"DrawDeltaTCurve", "DrawAnnotations", "DrawProductPicture"};
        QTest::newRow("6 results") << "6" << 0 << false
                                   << head
                                          + QStringList{"DrawResultsFrameLandscape", "DrawResultsPageLandscape",
                                                        "DrawTemperatureAxis", "DrawTimeGrid", "DrawProbeCurves"}
                                          + tail;
        QTest::newRow("4 results") << "4" << 0 << false
                                   << head
                                          + QStringList{"DrawResultsFrameLandscape", "DrawResultsPageLandscape",
                                                        "DrawTemperatureAxis", "DrawTimeGrid", "DrawProbeCurves"}
                                          + tail;
        QTest::newRow("12 results") << "12" << 0 << false
                                    << head
                                           + QStringList{"DrawResultsFramePortrait", "DrawResultsPagePortrait",
                                                         "DrawTemperatureAxis", "DrawTimeGrid", "DrawProbeCurves"}
                                           + tail;
        QTest::newRow("8 cursor simulated") << "8" << 1 << true
                                            << head + QStringList{"DrawCursorFramePortrait",
                                                                  "DrawCursorPagePortrait",
                                                                  "DrawSimTemperatureAxis",
                                                                  "DrawTimeGrid",
                                                                  "DrawSimTimeGrid",
                                                                  "DrawSimZoneTablePortrait",
                                                                  "DrawSimCurves"}
                                                   + tail;
        QTest::newRow("6 cursor simulated") << "6" << 1 << true
                                            << head + QStringList{"DrawCursorFrameLandscape",
                                                                  "DrawCursorPageLandscape",
                                                                  "DrawSimTemperatureAxis",
                                                                  "DrawTimeGrid",
                                                                  "DrawSimTimeGrid",
                                                                  "DrawSimZoneTableLandscape",
                                                                  "DrawSimCurves"}
                                                   + tail;
        // Nothing that needs a layout or a chart rectangle, the overlays included.
        QTest::newRow("no run") << "" << 0 << false << head + QStringList{"DrawNoLayoutPage"};
        // An unknown capacity takes the same single routine as an empty one, with none of the tail
        // overlays.
        QTest::newRow("unknown") << "7" << 0 << false << head + QStringList{"DrawNoLayoutPage"};
    }
    void dispatchOrder()
    {
        QFETCH(QString, capacity);
        QFETCH(int, mode);
        QFETCH(bool, simulation);
        QFETCH(QStringList, routines);
        testsupport::DatabaseFixture db;
        auto s = makeRun(capacity);
        s->options.reportMode = viewer::ReportMode(mode);
        s->simulation.shown = simulation;
        Dc dc(nullptr, true);
        OnPrint(dc, buildReportModel(*s));
        // The list of routine names is compared whole and in order, so any extra, missing or
        // reordered step fails this row.
        QCOMPARE(testsupport::dcRoutines(dc), routines);
    }

    // The page is painted from its model alone: the database emptied after
    // the model was built changes nothing on it, and no step asks it again.
    void paintedFromTheModelAlone()
    {
        // The model is built while the tables are still full. Everything after that must come only
        // from the model.
        testsupport::DatabaseFixture db;
        QVERIFY(db.ok());
        auto s = makeRun();
        // The recorder collects any message box raised during the two prints. The final check
        // needs it to stay empty.
        msg::Recorder rec;
        const ReportModel model = buildReportModel(*s);
        Dc before(nullptr, true);
        OnPrint(before, model);
        // Checking a database-sourced product text first makes sure the later comparison is not
        // between two pages that both lack it.
        QVERIFY(testsupport::dcText(before, QStringLiteral("产品: Product")));
        // Run data, system settings and products are all deleted. Any step that still read the
        // database would then draw something different or raise a message.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM RunData")) && db.exec(QStringLiteral("DELETE FROM SystemSettings"))
                && db.exec(QStringLiteral("DELETE FROM Products")));
        Dc after(nullptr, true);
        OnPrint(after, model);
        const auto texts = [](const Dc &dc) {
            QStringList t;
            for (const DcOp &op : testsupport::dcTexts(dc))
                t << op.text;
            return t;
        };
        // Texts are compared in drawing order, and the operation counts below must match too, so
        // even a non-text step that changed would fail.
        QCOMPARE(texts(after), texts(before));
        QCOMPARE(after.ops().size(), before.ops().size());
        QVERIFY(rec.boxes.isEmpty());
    }

    void pageWithoutLayoutSaysSo()
    {
        testsupport::DatabaseFixture db;
        // The empty capacity and the unknown capacity 7 both have no layout and must both give the
        // same bare page.
        for (const QString &capacity : {QString(), QStringLiteral("7")}) {
            auto s = makeRun(capacity);
            Dc dc(nullptr, true);
            OnPrint(dc, buildReportModel(*s));
            QCOMPARE(lines(dc).size(), 0);
            const QList<DcOp> texts = testsupport::dcTexts(dc);
            QCOMPARE(texts.size(), 1);
            // The one text sits at (200, 200). For capacity 7 it must also quote the capacity, so
            // the reader sees which value had no layout.
            QCOMPARE(texts[0].at, QPoint(200, 200));
            if (!capacity.isEmpty())
                QVERIFY(texts[0].text.contains(QStringLiteral("\"7\"")));
        }
    }

    void landscapeFrame()
    {
        auto s = makeRun();
        Dc dc(nullptr, true);
        // Empty texts and a null date are enough here, because the frame uses only the run's
        // layout and zone settings.
        DrawResultsFrameLandscape(dc, reportModel(*s, {}, {}));
        const QList<QLine> l = lines(dc);
        // With zones off (as makeRun sets them) the landscape frame is exactly 35 lines. zoneBox
        // relies on this count to find the zone box after them.
        QCOMPARE(l.size(), 35);
        QCOMPARE(l.first(), QLine(80, 80, 3660, 80));
        QVERIFY(l.contains(QLine(2685, 80, 2685, 1850)));
        QVERIFY(l.contains(QLine(1075, 2040, 1075, 2490)));
        QVERIFY(l.contains(QLine(95, 2430, 2630, 2430)));
        // The frame's last line is this short rule on the right side, at y 2130.
        QCOMPARE(l.last(), QLine(2915, 2130, 3660, 2130));
        // The frame's pen, solid black and thinnest, stays selected.
        QCOMPARE(dc.pen(), Pen{});
    }

    void portraitFrameGrowsWithCapacity_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("bottom");
        // The portrait frame's bottom moves by 60 per input: 8 inputs end at 2610, and 14 end at
        // 2610 + 6 × 60 = 2970.
        QTest::newRow("8") << "8" << 2610;
        QTest::newRow("14") << "14" << 2970;
    }
    void portraitFrameGrowsWithCapacity()
    {
        QFETCH(QString, capacity);
        QFETCH(int, bottom);
        auto s = makeRun(capacity);
        Dc dc(nullptr, true);
        DrawResultsFramePortrait(dc, reportModel(*s, {}, {}));
        const QList<QLine> l = lines(dc);
        QCOMPARE(l.first(), QLine(50, 50, 2600, 50));
        // The last two lines are the two halves of the bottom rule, with the right one drawn
        // first.
        QCOMPARE(l.at(l.size() - 2), QLine(1915, bottom, 2550, bottom));
        QCOMPARE(l.last(), QLine(95, bottom, 1900, bottom));
        QVERIFY(l.contains(QLine(2020, 1950, 2020, bottom)));
        QVERIFY(l.contains(QLine(2550, 2490, 2550, bottom)));
        // The vertical ruling stops exactly at the bottom and reaches no row lower.
        QVERIFY(!l.contains(QLine(2020, 1950, 2020, bottom + 60)));
    }

    void zoneBox_data()
    {
        QTest::addColumn<int>("zoneCount");
        QTest::addColumn<bool>("zones");
        QTest::addColumn<QList<QLine>>("box");
        // With Z zones the box has Z − 2 cells, each 160 wide, starting at x 460. For Z = 7 that
        // is 5 cells, each with a top edge at 1630 and a bottom edge at 1830, and a right edge at
        // 460 + 5 × 160 = 1260.
        QList<QLine> seven{{460, 1630, 460, 1830}};
        for (int j = 0; j < 5; ++j)
            seven << QLine(460 + 160 * j, 1630, 620 + 160 * j, 1630) << QLine(460 + 160 * j, 1830, 620 + 160 * j, 1830);
        seven << QLine(1260, 1630, 1260, 1830);
        QTest::newRow("Z=7") << 7 << true << seven;
        // Z = 2 gives no cells, so the left and right edges both fall at 460 + 0 × 160 and the
        // same line appears twice.
        QTest::newRow("Z=2") << 2 << true << QList<QLine>{{460, 1630, 460, 1830}, {460, 1630, 460, 1830}};
        QTest::newRow("zones off") << 7 << false << QList<QLine>{};
    }
    void zoneBox()
    {
        QFETCH(int, zoneCount);
        QFETCH(bool, zones);
        QFETCH(QList<QLine>, box);
        auto s = makeRun();
        s->context.zoneCount = zoneCount;
        s->options.showZones = zones;
        Dc dc(nullptr, true);
        DrawResultsFrameLandscape(dc, reportModel(*s, {}, {}));
        // Everything after the frame's fixed 35 lines is the zone box. With zones off, nothing
        // follows them.
        QCOMPARE(lines(dc).mid(35), box);
    }

    void landscapeAndPortraitTexts_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("point");
        // Rows named L are checked on the landscape page (capacity 6) and rows named P on the
        // portrait page (capacity 10). The date comes from QDate(2024, 3, 5), written with dots.
        QTest::newRow("date L") << "6"
                                << "2024.03.05" << QPoint(250, 100);
        QTest::newRow("company L") << "6"
                                   << "公司: ACME" << QPoint(1900, 100);
        // The sample period of 500 ms is printed as 0.50 seconds, with two decimals.
        QTest::newRow("details L") << "6"
                                   << "采样间隔    0.50 秒" << QPoint(2700, 335);
        // The oven line joins the maker and the model with a hyphen.
        QTest::newRow("oven L") << "6"
                                << "烘炉        MakerA-M1" << QPoint(2700, 560);
        QTest::newRow("belt L") << "6"
                                << "链条速度    120 厘米/分钟" << QPoint(2700, 605);
        // The band line is built from soakStartT 90 and soakEndT 130.
        QTest::newRow("band L") << "6"
                                << "预热区从 90->130(°C)" << QPoint(800, 1980);
        QTest::newRow("title L") << "6"
                                 << "测试结果" << QPoint(1700, 1900);
        QTest::newRow("time title L") << "6"
                                      << "时间(mm:ss.t)" << QPoint(1250, 1760);
        QTest::newRow("levelness L") << "6"
                                     << "0.8" << QPoint(3250, 2250);
        // The footer names the instrument by the run's capacity: K6 here and K10 on the portrait
        // row.
        QTest::newRow("footer L") << "6"
                                  << "测试仪器: Quelmar K6 温度记录仪" << QPoint(80, 2520);
        QTest::newRow("date P") << "10"
                                << "2024.03.05" << QPoint(250, 60);
        QTest::newRow("details P") << "10"
                                   << "采样间隔    0.50 秒" << QPoint(70, 3135);
        QTest::newRow("oven P") << "10"
                                << "烘炉        MakerA-M1" << QPoint(70, 3360);
        QTest::newRow("sign-off P") << "10"
                                    << "审核:  " << QPoint(2000, 3450);
        QTest::newRow("levelness P") << "10"
                                     << "0.8" << QPoint(2350, 2270);
        QTest::newRow("peak diff P") << "10"
                                     << "1.0" << QPoint(2080, 2270);
        QTest::newRow("footer P") << "10"
                                  << "测试仪器: Quelmar K10 温度记录仪" << QPoint(80, 3650);
    }
    void landscapeAndPortraitTexts()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, text);
        QFETCH(QPoint, point);
        auto s = makeRun(capacity);
        ReportTexts texts;
        texts.m_strCompany = QStringLiteral("ACME");
        texts.m_strOvenMaker = QStringLiteral("MakerA");
        texts.m_strOvenModel = QStringLiteral("M1");
        const ReportModel model = reportModel(*s, texts, QDate(2024, 3, 5));
        Dc dc(nullptr, true);
        // Only capacity 6 is drawn on the landscape page in this test, and every other capacity on
        // the portrait page.
        if (capacity == QLatin1String("6"))
            DrawResultsPageLandscape(dc, model);
        else
            DrawResultsPagePortrait(dc, model);
        QCOMPARE(at(dc, text), point);
    }

    void fontsAndColours()
    {
        auto s = makeRun();
        Dc dc(nullptr, true);
        DrawResultsPageLandscape(dc, reportModel(*s, {}, {}));
        // The probe header and the test-results title use the same face and second size value
        // (24). They differ in the first and fourth fields, 48 and 560 against 36 and 0.
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("探头"))->font,
                 (ReportFont{QStringLiteral("新宋体"), 48, 24, 560, 0}));
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("温度°C"))->font, verticalFont());
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("温度°C"))->at, QPoint(150, 1000));
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("测试结果"))->font,
                 (ReportFont{QStringLiteral("新宋体"), 36, 24, 0, 0}));
        // The vertical font, used for the temperature axis title at (150, 1000), carries an
        // escapement of 900.
        QCOMPARE(verticalFont().escapement, 900);
        // Row labels in their channel's colour, the text colour black again after them.
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("#3"))->textColour, qRgb(0, 0, 255));
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("#6(TOP)"))->textColour, qRgb(0, 160, 0));
        // Once the coloured row labels are done, the peak difference and any later text are drawn
        // in black again.
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("1.0"))->textColour, kBlack);
        QCOMPARE(testsupport::nextText(dc).textColour, kBlack);
    }

    void rowsOfShownChannels()
    {
        auto s = makeRun();
        Dc dc(nullptr, true);
        // Frame and page are drawn on one context so that the label squares and the texts are
        // recorded together.
        DrawResultsFrameLandscape(dc, reportModel(*s, {}, {}));
        DrawResultsPageLandscape(dc, reportModel(*s, {}, {}));
        // Rows are 60 apart, starting at y 2150, and only shown channels get one. There is no #1
        // row because input 0 is hidden.
        QCOMPARE(at(dc, QStringLiteral("#3")), QPoint(200, 2150));
        QCOMPARE(at(dc, QStringLiteral("#6(TOP)")), QPoint(200, 2210));
        QVERIFY(!testsupport::dcText(dc, QStringLiteral("#1")));
        // The values of stored channel 2 on the second row.
        const QString values[] = {"00:01:02", "1.2", "122", "2.2", "4.0", "242"};
        const int xs[] = {820, 1200, 1520, 1850, 2140, 2440};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(at(dc, values[c]), QPoint(xs[c], 2210));
        QVERIFY(!testsupport::dcText(dc, QStringLiteral("9.9"))); // hidden channel 0
        // The squares: filled with the channel colour, outlined by the frame's pen.
        QList<DcOp> squares;
        // Only the two shown rows get a square. Each one is 30 by 30 and sits left of its label at
        // x 150.
        for (const DcOp &op : dc.ops())
            if (op.kind == DcOp::Rectangle)
                squares << op;
        QCOMPARE(squares.size(), 2);
        QCOMPARE(squares[0].rect, QRect(QPoint(150, 2150), QPoint(180, 2180)));
        QCOMPARE(squares[0].brush, qRgb(0, 0, 255));
        QCOMPARE(squares[0].pen, Pen{});
        // Hidden stored channel 0 has no row; 1 and 2 take rows 0 and 1.
        QCOMPARE(channelRows(s->header, s->channels, 6), (QList<ChannelRow>{{1, 0}, {2, 1}}));
    }

    void zoneSetPointTable()
    {
        for (bool simulation : {false, true}) {
            auto s = makeRun();
            // With zones on, the table is drawn in the zone box that zoneBox checks, and the time
            // title moves up 200, from 1760 to 1560.
            s->options.showZones = true;
            s->simulation.shown = simulation;
            s->context.zoneCount = 7;
            for (int k = 1; k <= 5; ++k) {
                s->context.topHeater[k] = QString::number(200 + k);
                s->context.bottomHeater[k] = QString::number(100 + k);
            }
            Dc dc(nullptr, true);
            DrawResultsPageLandscape(dc, reportModel(*s, {}, {}));
            QCOMPARE(at(dc, QStringLiteral("时间(mm:ss.t)")), QPoint(1250, 1560));
            // When a simulation is shown, the results page draws no set-point table of its own.
            // The dispatcher then calls the simulated zone table instead.
            if (simulation) {
                QVERIFY(!testsupport::dcText(dc, QStringLiteral("温区设定")));
                continue;
            }
            // The table holds Z − 2 columns, here Z1 to Z5, each 160 apart. Their red headers sit
            // 10 right of the values, with top heaters on row 1700 and bottom heaters on row 1750.
            QCOMPARE(at(dc, QStringLiteral("温区设定")), QPoint(510, 1580));
            for (int k = 1; k <= 5; ++k) {
                const DcOp *z = testsupport::dcText(dc, QStringLiteral("Z%1").arg(k));
                QVERIFY(z);
                QCOMPARE(z->at, QPoint(510 + 160 * (k - 1), 1640));
                QCOMPARE(z->textColour, kRed);
                QCOMPARE(at(dc, QString::number(200 + k)), QPoint(500 + 160 * (k - 1), 1700));
                QCOMPARE(at(dc, QString::number(100 + k)), QPoint(500 + 160 * (k - 1), 1750));
            }
            QVERIFY(!testsupport::dcText(dc, QStringLiteral("Z6")));
            QCOMPARE(testsupport::nextText(dc).textColour, kBlack);
        }
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("highlighted");
        // Both limits count as outside: a value equal to low (2.0) or to high (4.0) is
        // highlighted, and only values strictly between them are not.
        QTest::newRow("at low") << "2.0"
                                << "2.0"
                                << "4.0" << true << true;
        QTest::newRow("inside") << "3.0"
                                << "2.0"
                                << "4.0" << true << false;
        QTest::newRow("at high") << "4.0"
                                 << "2.0"
                                 << "4.0" << true << true;
        QTest::newRow("above") << "4.1"
                               << "2.0"
                               << "4.0" << true << true;
        // With the option off, nothing is highlighted, however far out the value is.
        QTest::newRow("option off") << "9.0"
                                    << "2.0"
                                    << "4.0" << false << false;
        // When both limits are 0, 3.0 is at or above the high limit and is highlighted.
        QTest::newRow("limits 0") << "3.0"
                                  << "0"
                                  << "0" << true << true;
        // A value that does not parse as a number is never highlighted.
        QTest::newRow("no number") << "abc"
                                   << "-1"
                                   << "1" << true << false;
    }
    void highlight()
    {
        QFETCH(QString, value);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(bool, option);
        QFETCH(bool, highlighted);
        QCOMPARE(isHighlighted(value, low, high, option), highlighted);

        // On the page: the value's box is yellow, and white again after it.
        auto s = makeRun();
        // The rise-rate cell takes its limits from minRampRate and maxRampRate. Stored channel 1
        // is the first shown row, so its rate sits at (1200, 2150).
        s->options.reportHighlight = option;
        s->window.minRampRate = low;
        s->window.maxRampRate = high;
        s->results.riseRate[1] = value;
        // Setting both shown dips to 5.5 keeps the main-dip cell from printing 4.0, so the rate
        // text found by value is the one under test.
        s->results.mainDipTime[1] = s->results.mainDipTime[2] = QStringLiteral("5.5");
        Dc dc(nullptr, true);
        DrawResultsPageLandscape(dc, reportModel(*s, {}, {}));
        const DcOp *op = testsupport::dcText(dc, value);
        QVERIFY(op);
        QCOMPARE(op->at, QPoint(1200, 2150));
        QCOMPARE(op->background, highlighted ? kYellow : kWhite);
        // The yellow background applies only to the highlighted cell; the next text is drawn on
        // white again.
        QCOMPARE(testsupport::nextText(dc).background, kWhite);
    }

    void levelness_data()
    {
        QTest::addColumn<QStringList>("dips"); // main-wave dips of the shown channels
        QTest::addColumn<QString>("expected");
        // The levelness is the spread between the counted dips of the shown channels, for example
        // 4.0 − 3.2 = 0.8.
        QTest::newRow("spread") << QStringList{"3.2", "4.0"} << "0.8";
        // A zero or negative dip leaves a single counted value here, and the result is 0.0.
        QTest::newRow("no dip left out") << QStringList{"3.5", "0.0"} << "0.0";
        QTest::newRow("50 120") << QStringList{"50.0", "120.0"} << "70.0";
        QTest::newRow("99 150") << QStringList{"99.0", "150.0"} << "51.0";
        // When every counted dip is over 100, the result is the largest one: 150.0 for 120 and
        // 150, while 99 and 150 still give the spread 51.0.
        QTest::newRow("all over 100") << QStringList{"120.0", "150.0"} << "150.0";
        QTest::newRow("negative left out") << QStringList{"-2.0", "5.5"} << "0.0";
        QTest::newRow("none shown") << QStringList{} << "0.0";
    }
    void levelness()
    {
        QFETCH(QStringList, dips);
        QFETCH(QString, expected);
        auto s = makeRun();
        // Both shown inputs are hidden first, and then input 2 or 5 is shown again only for each
        // dip given. With no dips, no channel is shown.
        s->channels.show[2] = s->channels.show[5] = false;
        const int inputs[] = {2, 5};
        for (int k = 0; k < dips.size(); ++k) {
            s->channels.show[inputs[k]] = true;
            // Dip k belongs to stored channel k + 1, which sits on input 2 for k = 0 and on input
            // 5 for k = 1.
            s->results.mainDipTime[k + 1] = dips[k];
        }
        s->results.mainDipTime[0] = QStringLiteral("0.1"); // hidden: never counted
        QCOMPARE(report::levelness(*s), expected);

        Dc dc(nullptr, true);
        s->results.levelness = QStringLiteral("old");
        writeBackReportFigures(*s, s->results, s->deltaT); // before the page is drawn, which writes nothing
        DrawResultsPageLandscape(dc, reportModel(*s, {}, {}));
        // The write-back replaces the old figure with the computed levelness. The page then prints
        // that same figure at its landscape place.
        QCOMPARE(s->results.levelness, expected);
        QCOMPARE(at(dc, expected), QPoint(3250, 2250));
    }

    void levelnessLimitsAndNoChannel()
    {
        // Within its limits it is drawn on white.
        auto s = makeRun();
        // The levelness cell takes its limits from minCoolRate and maxCoolRate. Here 0.8 lies
        // strictly inside 0 and 1, so even with highlighting on it stays white.
        s->options.reportHighlight = true;
        s->window.minCoolRate = QStringLiteral("0");
        s->window.maxCoolRate = QStringLiteral("1");
        Dc dc(nullptr, true);
        DrawResultsPageLandscape(dc, reportModel(*s, {}, {}));
        QCOMPARE(testsupport::dcText(dc, QStringLiteral("0.8"))->background, kWhite);

        // No stored channel: no row, no peak difference, the levelness kept and not drawn.
        auto none = makeRun();
        // A run with no stored channel gets no rows and prints no peak difference (1.0). The
        // write-back leaves its levelness unchanged and the page does not print it.
        none->header.channelCount = 0;
        none->header.validChannel = QStringLiteral("0");
        none->results.levelness = QStringLiteral("7.7");
        writeBackReportFigures(*none, none->results, none->deltaT);
        Dc dc2(nullptr, true);
        DrawResultsPageLandscape(dc2, reportModel(*none, {}, {}));
        QCOMPARE(none->results.levelness, QStringLiteral("7.7"));
        QVERIFY(!testsupport::dcText(dc2, QStringLiteral("7.7")));
        QVERIFY(!testsupport::dcText(dc2, QStringLiteral("1.0")));
        // The probe count still prints, with 0, in the details at (2700, 290).
        QCOMPARE(at(dc2, QStringLiteral("探头数      0")), QPoint(2700, 290));
    }

    // Stored limits, a belt speed and set-points that are not finite, or
    // lie beyond what their field holds, as the database reads them back:
    // every cell they reach, as printed or through the analysis, prints
    // nothing, as the paste chart draws nothing at them. Nothing on the page
    // runs to a float's digits.
    void valuesBeyondTheirFieldPrintNothing_data()
    {
        // A field name of soakStartT, soakEndT or beltSpeed selects that field; any other name
        // sets the top heater of zone 2.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("printed"); // at the places below, in order
        QTest::addColumn<QList<QPoint>>("at");
        // 1e308 fits in a double but is printed as a string of many digits, which the last check
        // of the test forbids anywhere on the page.
        const QString huge = conv::realToText(1e308);
        // A soak limit reaches the band text and, through the analysis, both rise-rate cells, at y
        // 2150 and 2210.
        const QList<QPoint> bandAndRates{{800, 1980}, {1200, 2150}, {1200, 2210}};
        QTest::newRow("soak start -1e308")
            << "soakStartT" << conv::realToText(-1e308) << QStringList{"预热区从 ->130(°C)", "", ""} << bandAndRates;
        QTest::newRow("soak end 1e308") << "soakEndT" << huge << QStringList{"预热区从 90->(°C)", "", ""}
                                        << bandAndRates;
        QTest::newRow("soak start -inf") << "soakStartT"
                                         << "-inf" << QStringList{"预热区从 ->130(°C)"} << QList<QPoint>{{800, 1980}};
        QTest::newRow("soak end nan") << "soakEndT"
                                      << "nan" << QStringList{"预热区从 90->(°C)"} << QList<QPoint>{{800, 1980}};
        // A belt speed out of range leaves only the blank between the label and its unit.
        QTest::newRow("belt speed inf") << "beltSpeed"
                                        << "inf" << QStringList{"链条速度     厘米/分钟"} << QList<QPoint>{{2700, 605}};
        QTest::newRow("belt speed 1e308")
            << "beltSpeed" << huge << QStringList{"链条速度     厘米/分钟"} << QList<QPoint>{{2700, 605}};
        // Zone 2's set-points sit at x 500 + 160 = 660. The top heater goes blank while the bottom
        // heater's 102 still prints.
        const QList<QPoint> zone2{{660, 1700}, {660, 1750}};
        QTest::newRow("set-point 1e308") << "setPoint" << huge << QStringList{"", "102"} << zone2;
        QTest::newRow("set-point -inf") << "setPoint"
                                        << "-inf" << QStringList{"", "102"} << zone2;
        // 3000000000 is above the largest 32-bit signed value, 2147483647, which the next row
        // shows still printing as it stands.
        QTest::newRow("set-point beyond 32 bits") << "setPoint"
                                                  << "3000000000" << QStringList{"", "102"} << zone2;
        // Within its field a value prints as it stands.
        QTest::newRow("set-point at 32 bits") << "setPoint"
                                              << "2147483647" << QStringList{"2147483647", "102"} << zone2;
    }
    void valuesBeyondTheirFieldPrintNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QStringList, printed);
        QFETCH(QList<QPoint>, at);
        auto s = makeRun();
        // A rise from 25 to 265 degrees and down, on the three stored channels.
        s->samples.count = 400;
        // Each channel rises by 0.8 per sample from 25 up to 265 at sample 300, then falls back,
        // reaching 185.8 at sample 399. The analysis therefore has a rise for the soak limits to
        // act on.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < s->samples.count; ++i)
                s->samples.values[c][i] = 25.f + 0.8f * float(i < 300 ? i : 600 - i);
        s->options.showZones = true;
        s->context.zoneCount = 7;
        for (int k = 1; k <= 5; ++k) {
            s->context.topHeater[k] = QString::number(200 + k);
            s->context.bottomHeater[k] = QString::number(100 + k);
        }
        if (field == "soakStartT")
            s->window.soakStartT = stored;
        else if (field == "soakEndT")
            s->window.soakEndT = stored;
        else if (field == "beltSpeed")
            s->context.beltSpeed = stored;
        else
            s->context.topHeater[2] = stored;
        // The analysis fills the results from the samples and the stored limits, so the rate cells
        // follow whatever value was stored.
        viewer::analyseProfile(*s, s->results);
        Dc dc(nullptr, true);
        DrawResultsPageLandscape(dc, reportModel(*s, {}, {}));
        const QList<DcOp> texts = testsupport::dcTexts(dc);
        for (qsizetype k = 0; k < at.size(); ++k) {
            // Searching from the end finds the last text drawn at each place.
            const auto op = std::find_if(texts.crbegin(), texts.crend(), [&](const DcOp &t) { return t.at == at[k]; });
            QVERIFY(op != texts.crend());
            QCOMPARE(op->text, printed[k]);
        }
        // Forty digits in a row, inf or nan are what a non-finite value or a value near the float
        // limit would print as.
        static const QRegularExpression floatDigits(QStringLiteral("\\d{40}|inf|nan"));
        for (const DcOp &t : texts)
            QVERIFY2(!floatDigits.match(t.text).hasMatch(), qPrintable(t.text));
    }

    void paperByCapacity_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QSizeF>("mm");
        // Capacities 4 and 6 give a landscape sheet of 299.9 by 207.9 mm, and 8 and 14 a portrait
        // sheet of 212.1 by 294.0 mm.
        QTest::newRow("6") << "6" << QSizeF(299.9, 207.9);
        QTest::newRow("4") << "4" << QSizeF(299.9, 207.9);
        QTest::newRow("8") << "8" << QSizeF(212.1, 294.0);
        QTest::newRow("14") << "14" << QSizeF(212.1, 294.0);
        // No capacity and capacity 7 give no paper at all, matching the pages that have no layout.
        QTest::newRow("none") << "" << QSizeF();
        QTest::newRow("7") << "7" << QSizeF();
    }
    void paperByCapacity()
    {
        QFETCH(QString, capacity);
        QFETCH(QSizeF, mm);
        const std::optional<QPageSize> paper = reportPaper(capacity);
        QCOMPARE(paper.has_value(), mm.isValid());
        if (paper)
            QCOMPARE(paper->size(QPageSize::Millimeter), mm);
    }
};

QTEST_GUILESS_MAIN(TestResultsPage)
#include "tst_resultspage.moc"
