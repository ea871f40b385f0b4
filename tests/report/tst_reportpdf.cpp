// The report as it comes out: a one-page PDF read back with poppler's tools
// (sheet size per capacity, words at their places, blocks that must be
// absent, dotted lines rendered with their gaps), and the same page painted
// at 320 dpi for its colours and for texts that stay in their cells.

#include "report/ReportPrinting.h"
#include "report/core/Report.h"
#include "report/core/ReportDc.h"
#include "shell/core/MessageBox.h"
#include "shell/db/ReadStep.h"
#include "support/Database.h"
#include "support/DcReading.h"
#include "support/ReportPdf.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace report;
using viewer::RunState;

namespace {

// One word from pdftotext's bounding-box output: its text and its box, top-left (x0, y0) to
// bottom-right (x1, y1), already converted from points to report units by words().
struct Word {
    QString text;
    double x0, y0, x1, y1; // report units
};

// Runs a tool and returns its standard output as UTF-8. It returns an empty string if the tool
// does not finish within 60 s, fails to start, or exits non-zero. Callers then find no words and
// their assertions fail instead of reading partial output.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext -bbox: one element per word, coordinates in points.
QList<Word> words(const QString &pdf)
{
    // The "-" output argument makes pdftotext write its HTML to standard output, so nothing is
    // left on disk. A failed run yields an empty string, which matches nothing below.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Static so the pattern is compiled once for all calls. Groups 1 to 4 are xMin, yMin, xMax and
    // yMax; group 5 is the word text, which holds no '<' because pdftotext escapes markup
    // characters as entities.
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(5);
        // The entities are undone with "&amp;" last, so an escaped "&amp;lt;" becomes the literal
        // "&lt;" it stood for rather than "<".
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // 72 points per inch over 320 report units per inch gives 0.225. An xMin of 56.25 pt
        // divides to 250 units, the date's column in wordsAtTheirPlaces.
        constexpr double kPointsPerUnit = 0.225;
        out.append({t, m.captured(1).toDouble() / kPointsPerUnit, m.captured(2).toDouble() / kPointsPerUnit,
                    m.captured(3).toDouble() / kPointsPerUnit, m.captured(4).toDouble() / kPointsPerUnit});
    }
    return out;
}

// Returns the first word whose text matches exactly. A negative nearY accepts any row; otherwise
// the word's top must lie within 10 units of it. The pointer points into ws and is valid only
// while that list lives; it is null when nothing matches.
const Word *find(const QList<Word> &ws, const QString &text, int nearY = -1)
{
    for (const Word &w : ws)
        if (w.text == text && (nearY < 0 || qAbs(w.y0 - nearY) < 10))
            return &w;
    return nullptr;
}

// Builds a run state with the given capacity string. Only channels 2 and 5 are shown, and the
// tests expect them as rows "#3" and "#6(TOP)". Everything else keeps RunState's defaults unless a
// test changes it.
std::unique_ptr<RunState> makeRun(const QString &capacity)
{
    auto s = std::make_unique<RunState>();
    s->header.runId = QStringLiteral("1");
    s->header.channelNum = capacity;
    s->header.validChannel = QStringLiteral("3");
    s->header.channelCount = 3;
    s->header.tcLocation = QStringLiteral("a1010010000000000a");
    // Cleared first so that only the two channels set next are shown; absentBlocks relies on "#1"
    // staying hidden.
    s->channels.show.fill(false);
    s->channels.show[2] = s->channels.show[5] = true;
    s->channels.channelColour[2] = qRgb(0, 0, 255);
    s->channels.channelColour[5] = qRgb(0, 160, 0);
    s->channels.channelLabel[5] = QStringLiteral("TOP");
    s->header.samplePeriodMs = QStringLiteral("500");
    s->samples.periodSec = 0.5f;
    s->context.beltSpeed = QStringLiteral("120");
    // Zones start off, so the zone block and zone names are absent unless a test turns them on.
    s->options.showZones = false;
    s->options.reportHighlight = true;
    // The rise-rate window is 2.0 to 4.0. The first result row's 4.5 lies above it and is
    // highlighted yellow in coloursAt320Dpi (row at y 2150); the second row's 3.0 lies inside it
    // and stays on white.
    s->window.minRampRate = QStringLiteral("2.0");
    s->window.maxRampRate = QStringLiteral("4.0");
    s->results.riseRate[1] = QStringLiteral("4.5"); // highlighted
    s->results.riseRate[2] = QStringLiteral("3.0");
    s->results.mainDipTime[1] = QStringLiteral("3.2");
    s->results.mainDipTime[2] = QStringLiteral("4.0");
    // Cooling-rate window set as well, so the report has limits for that column too.
    s->window.minCoolRate = QStringLiteral("0");
    s->window.maxCoolRate = QStringLiteral("1");
    return s;
}

} // namespace

// Drives the report printer against a database fixture that lives for the whole test case. Rows
// written by one test (names, ChannelNum, masks) stay in the fixture for the tests that run after
// it, except where a test writes the old value back.
class TestReportPdf : public QObject {
    Q_OBJECT

    testsupport::DatabaseFixture *m_db = nullptr;

    // Prints the run into a PDF in the fixture's directory with a fixed date of 2024-03-05, so the
    // date word is predictable. It returns an empty string if printing fails; words() on that path
    // then yields no words.
    QString pdf(RunState &s, const QString &name)
    {
        const QString path = m_db->dir() + QLatin1Char('/') + name + QStringLiteral(".pdf");
        if (!testsupport::printReportPdf(path, s, QDate(2024, 3, 5)))
            return QString();
        return path;
    }

private slots:
    // Stops the test case early if poppler's pdftotext is absent, since every text check depends
    // on it. The company name is set so the header's company cell has a word to find.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils missing");
        m_db = new testsupport::DatabaseFixture;
        QVERIFY(m_db->ok());
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = 'ACME'")));
    }
    void cleanupTestCase() { delete m_db; }

    // Expected sheet sizes in whole points. Capacities 4 and 6 share the landscape sheet, 8 and 12
    // share the portrait one, and an empty capacity gets A4's 595 x 842.
    void sheetPerCapacity_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("size");
        QTest::newRow("6") << "6"
                           << "850 x 589";
        QTest::newRow("4 on the landscape sheet") << "4"
                                                  << "850 x 589";
        QTest::newRow("8") << "8"
                           << "601 x 833";
        QTest::newRow("12") << "12"
                            << "601 x 833";
        QTest::newRow("no run: A4") << ""
                                    << "595 x 842";
    }
    // Reads pdfinfo's report on the printed file: it must be exactly one page, and its size is
    // rounded to whole points before comparing, since pdfinfo prints fractions.
    void sheetPerCapacity()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, size);
        auto s = makeRun(capacity);
        const QString path = pdf(*s, QStringLiteral("sheet") + capacity);
        QVERIFY(!path.isEmpty());
        const QString info = run(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
        const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        QVERIFY(m.hasMatch());
        QCOMPARE(QStringLiteral("%1 x %2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble())),
                 size);
    }

    // Expected top-left corners in report units. Blank-padded text is laid out in half-width cells
    // of 24 units. For example, "0.50" starts 12 cells (288 units) right of the "探头数" column at
    // 2700, and "秒" starts 17 cells (408 units) right of it.
    void wordsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("date") << "6"
                              << "2024.03.05" << QPoint(250, 100);
        QTest::newRow("company label") << "6"
                                       << "公司:" << QPoint(1900, 100);
        // Blank-padded texts line up: a CJK character is two half-width cells.
        QTest::newRow("company") << "6"
                                 << "ACME" << QPoint(1900 + 6 * 24, 100);
        QTest::newRow("probes") << "6"
                                << "探头数" << QPoint(2700, 290);
        QTest::newRow("period") << "6"
                                << "0.50" << QPoint(2700 + 12 * 24, 335);
        QTest::newRow("seconds") << "6"
                                 << "秒" << QPoint(2700 + 17 * 24, 335);
        QTest::newRow("title") << "6"
                               << "测试结果" << QPoint(1700, 1900);
        QTest::newRow("levelness heading") << "6"
                                           << "水平度" << QPoint(3230, 1950);
        QTest::newRow("levelness") << "6"
                                   << "0.8" << QPoint(3250, 2250);
        QTest::newRow("row") << "6"
                             << "#3" << QPoint(200, 2150);
        QTest::newRow("labelled row") << "6"
                                      << "#6(TOP)" << QPoint(200, 2210);
        QTest::newRow("portrait title") << "12"
                                        << "测试结果" << QPoint(1300, 1890);
        QTest::newRow("portrait sign-off") << "12"
                                           << "审核:" << QPoint(2000, 3450);
        QTest::newRow("portrait footer") << "12"
                                         << "Quelmar" << QPoint(80 + 10 * 24, 3650);
    }
    // Looks the word up near its expected row. It then allows 2 units of error in each direction.
    void wordsAtTheirPlaces()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, word);
        QFETCH(QPoint, topLeft);
        auto s = makeRun(capacity);
        const QList<Word> ws = words(pdf(*s, QStringLiteral("words") + capacity));
        const Word *w = find(ws, word, topLeft.y());
        // Collects words within 60 units vertically and 400 horizontally of the expected spot.
        // This goes into the failure message only, to show what was printed there instead.
        QString near;
        for (const Word &o : ws)
            if (qAbs(o.y0 - topLeft.y()) < 60 && qAbs(o.x0 - topLeft.x()) < 400)
                near += QStringLiteral(" %1@%2,%3").arg(o.text).arg(o.x0).arg(o.y0);
        QVERIFY2(w, qPrintable(word + near));
        QVERIFY2(qAbs(w->x0 - topLeft.x()) <= 2 && qAbs(w->y0 - topLeft.y()) <= 2,
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(word).arg(w->x0).arg(w->y0)));
    }

    // 1150 samples at the run's 0.5 s period span 575 s of chart. Without zones no "Z1" may
    // appear, and the time label must sit at 650, 1710, within 3 units vertically.
    void chartWords()
    {
        auto s = makeRun(QStringLiteral("6"));
        s->samples.count = 1150;
        const QList<Word> off = words(pdf(*s, QStringLiteral("chart")));
        const Word *label = find(off, QStringLiteral("0:1:30"));
        QVERIFY(label);
        QVERIFY2(qAbs(label->x0 - 650) <= 2 && qAbs(label->y0 - 1710) <= 3,
                 qPrintable(QStringLiteral("%1,%2").arg(label->x0).arg(label->y0)));
        QVERIFY(!find(off, QStringLiteral("Z1")));

        // The same state is printed again with zones on and lengths for zones 1 and 2, so "Z1"
        // must now appear at 422, 1450 on the chart's zone line.
        s->options.showZones = true;
        s->context.zoneCount = 4;
        s->context.runZoneLength[1] = QStringLiteral("40");
        s->context.runZoneLength[2] = QStringLiteral("100");
        const QList<Word> zoned = words(pdf(*s, QStringLiteral("chartzones")));
        const Word *zone = find(zoned, QStringLiteral("Z1"));
        QVERIFY(zone);
        QVERIFY2(qAbs(zone->x0 - 422) <= 2 && qAbs(zone->y0 - 1450) <= 3,
                 qPrintable(QStringLiteral("%1,%2").arg(zone->x0).arg(zone->y0)));
    }

    // Checks the body font's cell sizes from pdftotext's boxes. Four CJK characters at 48 units
    // each make the title 192 wide, and its box is one 36-unit cell tall.
    void fontCellsAndTurnedTitle()
    {
        auto s = makeRun(QStringLiteral("6"));
        const QList<Word> ws = words(pdf(*s, QStringLiteral("cells")));
        // Body font: cell 36, a CJK character 48 wide.
        const Word *title = find(ws, QStringLiteral("测试结果"));
        QVERIFY(title);
        QVERIFY2(qAbs(title->x1 - title->x0 - 4 * 48) <= 2, qPrintable(QString::number(title->x1 - title->x0)));
        QVERIFY2(qAbs(title->y1 - title->y0 - 36) <= 2, qPrintable(QString::number(title->y1 - title->y0)));
        // Turned 90 degrees: it rises from its point, the cell to its right.
        const Word *axis = find(ws, QStringLiteral("温度°C"));
        // The turned axis label's box is checked at its left edge (150) and its bottom (1000), and
        // it must be one character's 48 units across.
        QVERIFY(axis);
        QVERIFY2(qAbs(axis->x0 - 150) <= 2 && qAbs(axis->y1 - 1000) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(axis->x0).arg(axis->y1)));
        QVERIFY(qAbs(axis->x1 - axis->x0 - 48) <= 2);
    }

    // Each block must be absent when its condition is off. The same state is then changed step by
    // step, so each print also keeps every earlier change.
    void absentBlocks()
    {
        auto s = makeRun(QStringLiteral("6"));
        const QList<Word> results = words(pdf(*s, QStringLiteral("zonesoff")));
        QVERIFY(find(results, QStringLiteral("测试结果")));
        QVERIFY(!find(results, QStringLiteral("温区设定")));
        QVERIFY(!find(results, QStringLiteral("#1"))); // hidden channel

        // Zones on with one heater value set, so the zone-settings block is printed; its heading
        // must be found within 10 units of y 1580.
        s->options.showZones = true;
        s->context.zoneCount = 4;
        s->context.topHeater[1] = QStringLiteral("231");
        QVERIFY(find(words(pdf(*s, QStringLiteral("zoneson"))), QStringLiteral("温区设定"), 1580));

        // Cursor mode still has zones on from the step above, yet the results title must be gone.
        s->options.reportMode = viewer::ReportMode::Cursors;
        QVERIFY(!find(words(pdf(*s, QStringLiteral("cursor"))), QStringLiteral("测试结果")));

        // No run open: the page says so, and has no frame text.
        auto none = makeRun(QString());
        const QList<Word> empty = words(pdf(*none, QStringLiteral("norun")));
        QVERIFY(!empty.isEmpty());
        QVERIFY(!find(empty, QStringLiteral("公司:")));
        QVERIFY(!find(empty, QStringLiteral("测试结果")));
    }

    // One pixel per report unit: the page painted at 320 dpi.
    void coloursAt320Dpi()
    {
        // 3778 x 2619 pixels is the landscape sheet's 850 x 589 points times 320/72. 12598 dots
        // per metre is 320 dpi (12598 x 0.0254 ≈ 320), so one pixel is one report unit, as the
        // logicalDpiX check confirms.
        auto paintPage = [](RunState &s) {
            QImage image(3778, 2619, QImage::Format_RGB32);
            image.setDotsPerMeterX(12598);
            image.setDotsPerMeterY(12598);
            // Filled white first, so any pixel the report does not paint compares as white.
            image.fill(Qt::white);
            QPainter p(&image);
            testsupport::paintReportAs(p, image, s);
            // The painter is ended before the image is returned, so all painting is finished on
            // it.
            p.end();
            return image;
        };
        auto s = makeRun(QStringLiteral("6"));
        const QImage page = paintPage(*s);
        QCOMPARE(page.logicalDpiX(), 320);
        // The frame's thin line at x 80, white beside it.
        QCOMPARE(page.pixel(80, 1000), qRgb(0, 0, 0));
        QCOMPARE(page.pixel(81, 1000), qRgb(255, 255, 255));
        // The channel squares in their colours.
        QCOMPARE(page.pixel(165, 2165), qRgb(0, 0, 255));
        QCOMPARE(page.pixel(165, 2225), qRgb(0, 160, 0));
        // The highlighted rise rate sits on yellow; the one within its limits on white.
        auto yellowIn = [](const QImage &img, QRect r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += img.pixel(x, y) == qRgb(255, 255, 0);
            return n;
        };
        // The 60 x 30 box covers 1800 pixels; more than 200 yellow means a fill behind the figure,
        // not a stray pixel.
        QVERIFY(yellowIn(page, QRect(1200, 2150, 60, 30)) > 200);
        QCOMPARE(yellowIn(page, QRect(1200, 2210, 60, 30)), 0);
        // With highlighting off, the same out-of-window rise rate must show no yellow at all.
        s->options.reportHighlight = false;
        QCOMPARE(yellowIn(paintPage(*s), QRect(1200, 2150, 60, 30)), 0);

        // The chart: an 8-unit time axis, and a zone's red set-point line on
        // its row (250 degrees on a 300-degree scale, B 1500, H 1150).
        s->samples.count = 1150;
        s->options.showZones = true;
        s->context.zoneCount = 4;
        // Zone 1 and zone 4 are at 50 degrees and zones 2 and 3 at 250. The lengths below give
        // zones 2 to 4 their spans.
        s->context.topHeater = {QStringLiteral("50"), QStringLiteral("250"), QStringLiteral("250"),
                                QStringLiteral("50")};
        s->context.runZoneLength[1] = QStringLiteral("40");
        s->context.runZoneLength[2] = QStringLiteral("100");
        s->context.runZoneLength[3] = QStringLiteral("60");
        const QImage chart = paintPage(*s);
        // The time axis must be black at 1497 and 1503 but white at 1510.
        QCOMPARE(chart.pixel(1000, 1497), qRgb(0, 0, 0));
        QCOMPARE(chart.pixel(1000, 1503), qRgb(0, 0, 0));
        QCOMPARE(chart.pixel(1000, 1510), qRgb(255, 255, 255));
        // The 250-degree set-point maps to y 1500 − 250/300 × 1150 ≈ 541.7, so pixel row 541 is
        // red and 545 is already white.
        QCOMPARE(chart.pixel(500, 541), qRgb(255, 0, 0));
        QCOMPARE(chart.pixel(500, 545), qRgb(255, 255, 255));
    }

    // The text layer holds exactly the characters drawn: every text of both
    // pages, landscape and portrait, is found in it as drawn (names from the
    // run's row among them), and no radical stands in for the ideograph it
    // looks like (文 and U+2F42 share a glyph in the face).
    void textLayerHoldsWhatIsDrawn_data()
    {
        // Mode 0 and 1 are cast to viewer::ReportMode below: 0 prints the results page, 1 the
        // cursors page.
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("mode");
        QTest::newRow("results, landscape") << "6" << 0;
        QTest::newRow("results, portrait") << "12" << 0;
        QTest::newRow("cursors, landscape") << "6" << 1;
        QTest::newRow("cursors, portrait") << "12" << 1;
    }
    void textLayerHoldsWhatIsDrawn()
    {
        QFETCH(QString, capacity);
        QFETCH(int, mode);
        // The run's row gets CJK names, so the layer must also hold texts read from the database.
        // These values stay in the fixture for later tests.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET Location = '二号线', Comment = '子板', "
                                          "\"User Name\" = '高米水'")));
        auto s = makeRun(capacity);
        s->options.reportMode = viewer::ReportMode(mode);
        s->options.showZones = true;
        s->context.zoneCount = 4;
        s->context.topHeater[1] = QStringLiteral("231");
        // The page is drawn onto dc by printOnto, and dcTexts then lists each text it was given.
        // These are compared with the PDF printed from the same state.
        Dc dc(nullptr, true);
        testsupport::printOnto(dc, *s, QDate(2024, 3, 5));
        const QString path = pdf(*s, QStringLiteral("layer%1-%2").arg(capacity).arg(mode));
        QVERIFY(!path.isEmpty());
        QString layer = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
        QVERIFY(!layer.isEmpty());
        // U+2E80 to U+2FDF are the CJK Radicals Supplement and Kangxi Radicals blocks. Any
        // character there fails the test, and its code is reported in hex.
        for (QChar c : std::as_const(layer))
            QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(QString::number(c.unicode(), 16)));
        // All whitespace is removed from both sides, because pdftotext's line breaks and spacing
        // need not match the blank padding the texts were drawn with.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        layer.remove(blanks);
        int checked = 0;
        for (const DcOp &t : testsupport::dcTexts(dc)) {
            const QString drawn = QString(t.text).remove(blanks);
            if (drawn.isEmpty())
                continue;
            QVERIFY2(layer.contains(drawn), qPrintable(t.text));
            ++checked;
        }
        // More than 40 matched texts guards against an empty text list passing the loop vacuously.
        QVERIFY(checked > 40);
        // Fixed labels and the database names, as they must read once the blanks between them are
        // removed.
        for (const QString &word :
             {QStringLiteral("文件:"), QStringLiteral("位置:二号线"), QStringLiteral("制程:子板"),
              QStringLiteral("测试者高米水"), QStringLiteral("工艺名称"), QStringLiteral("厘米/分钟")})
            QVERIFY2(layer.contains(word), qPrintable(word));
    }

    // A 16-input run on a product of capacity "14" (and an 8-input run on a
    // "6"): the shown channels past the frame's row slots are not printed,
    // so the details, DeltaT and date rows and the page's border stay clear.
    void rowsStayInTheTable_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("below"); // the first y past the rows
        QTest::newRow("results, 16 on 14") << "14" << 16 << 0 << 14 << 2970;
        QTest::newRow("results, 8 on 6") << "6" << 8 << 0 << 6 << 2490;
        QTest::newRow("cursors, 16 on 14") << "14" << 16 << 1 << 14 << 2790;
        QTest::newRow("cursors, 8 on 6") << "6" << 8 << 1 << 6 << 2320;
    }
    void rowsStayInTheTable()
    {
        QFETCH(QString, capacity);
        QFETCH(int, inputs);
        QFETCH(int, mode);
        QFETCH(int, rows);
        QFETCH(int, below);
        // An 'a', then one '1' per input, then '0' up to 16, then a closing 'a'. For 8 inputs that
        // is 'a', eight '1', eight '0', 'a': 18 characters in all.
        const QString mask = QLatin1Char('a') + QString(inputs, QLatin1Char('1'))
                             + QString(16 - inputs, QLatin1Char('0')) + QLatin1Char('a');
        // The stored row is given the same capacity, input count and mask as the state, so
        // whatever is read from either source agrees.
        QVERIFY(
            m_db->exec(QStringLiteral("UPDATE RunData SET ChannelNum = '%1', ValidChannel = '%2', TCLocation = '%3'")
                           .arg(capacity)
                           .arg(inputs)
                           .arg(mask)));
        auto s = makeRun(capacity);
        s->options.reportMode = viewer::ReportMode(mode);
        s->header.validChannel = QString::number(inputs);
        s->header.channelCount = inputs;
        s->header.tcLocation = mask;
        // Every channel is shown and every label cleared, so there are more shown channels than
        // rows, and each row label reads a plain "#n".
        s->channels.show.fill(true);
        s->channels.channelLabel.fill(QString());
        Dc dc(nullptr, true);
        testsupport::printOnto(dc, *s);
        QStringList labels;
        for (const DcOp &t : testsupport::dcTexts(dc))
            if (t.text.startsWith(QLatin1Char('#'))) {
                labels << t.text;
                // Each row label's 36-unit cell must end at or before the first y past the rows.
                QVERIFY2(t.at.y() + 36 <= below, qPrintable(t.text));
            }
        // Exactly as many labels as the frame has row slots, numbered up to the capacity.
        QCOMPARE(labels.size(), rows);
        QCOMPARE(labels.last(), QStringLiteral("#%1").arg(rows));

        // The PDF must agree: "#rows" is present, "#rows+1" is absent, and the details block still
        // prints.
        const QList<Word> ws = words(pdf(*s, QStringLiteral("rows%1-%2").arg(capacity).arg(mode)));
        QVERIFY(find(ws, QStringLiteral("#%1").arg(rows)));
        QVERIFY(!find(ws, QStringLiteral("#%1").arg(rows + 1)));
        QVERIFY(find(ws, QStringLiteral("数据采集详细信息")));
    }

    // Long names from the run's row, the company, the product and a channel
    // label stop at the lines of their cells: every pixel they add lies
    // inside a header cell, the details cell or the row labels' column.
    void longNamesStayInTheirCells_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QRect>>("cells"); // by their lines
        // The six header cells (three columns, two rows) and the details cell, each given by the
        // lines around it. Each mode's data row adds the row labels' column.
        const QList<QRect> landscape = {
            QRect(QPoint(80, 80), QPoint(895, 180)),    QRect(QPoint(895, 80), QPoint(1790, 180)),
            QRect(QPoint(1790, 80), QPoint(2685, 180)), QRect(QPoint(80, 180), QPoint(895, 280)),
            QRect(QPoint(895, 180), QPoint(1790, 280)), QRect(QPoint(1790, 180), QPoint(2685, 280)),
            QRect(QPoint(2685, 280), QPoint(3660, 750))};
        const QList<QRect> portrait = {
            QRect(QPoint(50, 50), QPoint(800, 120)),    QRect(QPoint(800, 50), QPoint(1600, 120)),
            QRect(QPoint(1600, 50), QPoint(2600, 120)), QRect(QPoint(50, 120), QPoint(800, 220)),
            QRect(QPoint(800, 120), QPoint(1600, 220)), QRect(QPoint(1600, 120), QPoint(2600, 220)),
            QRect(QPoint(50, 2970), QPoint(1050, 3600))};
        QTest::newRow("results, landscape")
            << "6" << 0 << (landscape + QList<QRect>{QRect(QPoint(95, 2130), QPoint(695, 2490))});
        QTest::newRow("results, portrait")
            << "12" << 0 << (portrait + QList<QRect>{QRect(QPoint(95, 2130), QPoint(400, 2850))});
        QTest::newRow("cursors, landscape")
            << "6" << 1 << (landscape + QList<QRect>{QRect(QPoint(95, 1960), QPoint(500, 2320))});
        QTest::newRow("cursors, portrait")
            << "12" << 1 << (portrait + QList<QRect>{QRect(QPoint(95, 1950), QPoint(400, 2790))});
    }
    void longNamesStayInTheirCells()
    {
        QFETCH(QString, capacity);
        QFETCH(int, mode);
        QFETCH(QList<QRect>, cells);
        auto s = makeRun(capacity);
        s->options.reportMode = viewer::ReportMode(mode);
        // The paper's size at kUnitsPerInch gives an image of one pixel per report unit for either
        // sheet.
        const QSize size = reportPaper(capacity)->sizePixels(kUnitsPerInch);
        auto paintPage = [&] {
            QImage image(size, QImage::Format_RGB32);
            image.setDotsPerMeterX(12598);
            image.setDotsPerMeterY(12598);
            image.fill(Qt::white);
            QPainter p(&image);
            testsupport::paintReportAs(p, image, *s, QDate(2024, 3, 5));
            return image;
        };
        // Writes the same name into the run's location, comment, date and user, the product, the
        // company, and channel 5's label, so one repaint covers every name field.
        auto names = [&](const QString &name) {
            QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET Location = '%1', Comment = '%1', Date = '%1', "
                                              "\"User Name\" = '%1'")
                                   .arg(name)));
            QVERIFY(m_db->exec(QStringLiteral("UPDATE Products SET ProductName = '%1'").arg(name)));
            QVERIFY(m_db->exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = '%1'").arg(name)));
            s->channels.channelLabel[5] = name;
        };
        // The plain page has every name empty. The named one has 60 copies of U+540D and 41 'W's,
        // which is wider than any of the cells.
        names(QString());
        const QImage plain = paintPage();
        names(QString(60, QChar(0x540D)) + QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
        const QImage named = paintPage();
        // Afterwards the product and company get fixed values back, while the run's row keeps "0"
        // in its name fields.
        names(QStringLiteral("0"));
        QVERIFY(m_db->exec(QStringLiteral("UPDATE Products SET ProductName = 'Product'")));
        QVERIFY(m_db->exec(QStringLiteral("UPDATE SystemSettings SET \"Company Name\" = 'ACME'")));
        int added = 0;
        // Every pixel that differs between the two pages must lie strictly inside one cell. QRect
        // built from two points ends at the second point, so the strict comparisons leave the cell
        // lines themselves outside.
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != named.pixel(x, y)) {
                    bool inside = false;
                    for (const QRect &c : cells)
                        inside = inside || (x > c.left() && x < c.right() && y > c.top() && y < c.bottom());
                    QVERIFY2(inside, qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
                    ++added;
                }
        // More than 1000 changed pixels shows the long names were actually drawn, not dropped.
        QVERIFY(added > 1000);
    }

    // The dotted lines print dotted: the page as a PDF file and through the
    // print command, rendered at a printer's resolution, shows the gaps
    // along a grid line and along the difference curve's guide (dots 3
    // units long, 6 apart: a gap every 9 units).
    void dottedLinesShowTheirGaps_data()
    {
        // False renders the file from printReportPdf; true renders the file that printReport
        // writes through a QPrinter.
        QTest::addColumn<bool>("printed"); // through the print command, else the PDF file
        QTest::addColumn<int>("dpi");      // rendered at
        QTest::addColumn<QLine>("line");
        // 200 degrees on 5 bands (B 1700, H 1350): the grid at 50 degrees;
        // 575 s: the time grid every 30 s, 120 units apart from 450; the
        // difference peaks at 75 degrees.
        const QLine grid(340, 1430, 2620, 1430), timeGrid(450, 1690, 450, 370), guide(340, 1295, 2620, 1295);
        // The file route is rendered at three resolutions; the printed route and the other two
        // lines at 300 dpi.
        QTest::newRow("grid, file, 150 dpi") << false << 150 << grid;
        QTest::newRow("grid, file, 300 dpi") << false << 300 << grid;
        QTest::newRow("grid, file, 600 dpi") << false << 600 << grid;
        QTest::newRow("grid, printed, 300 dpi") << true << 300 << grid;
        QTest::newRow("time grid, file, 300 dpi") << false << 300 << timeGrid;
        QTest::newRow("difference guide, printed, 300 dpi") << true << 300 << guide;
    }
    void dottedLinesShowTheirGaps()
    {
        QFETCH(bool, printed);
        QFETCH(int, dpi);
        QFETCH(QLine, line);
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty());
        auto s = makeRun(QStringLiteral("6"));
        s->samples.count = 1150;
        // Channels 1 and 2 hold 200 and 180 throughout. Sample 575 of channel 2 drops to 125, so
        // the difference peaks at 75 there.
        for (int k = 0; k < s->samples.count; ++k) {
            s->samples.values[1][size_t(k)] = 200.f;
            s->samples.values[2][size_t(k)] = 180.f;
        }
        s->samples.values[2][575] = 125.f;
        // The DeltaT range runs to the last sample, and DeltaT display is on, so the difference
        // curve and its guide are drawn.
        s->deltaT.deltaTTo = s->samples.count;
        s->options.showDeltaT = true;
        // The name includes route, resolution and the line's y, so each data row writes its own
        // PDF and PNG.
        const QString name = QStringLiteral("dots-%1-%2-%3").arg(int(printed)).arg(dpi).arg(line.y1());
        QString path;
        if (printed) {
            path = m_db->dir() + QLatin1Char('/') + name + QStringLiteral(".pdf");
            // HighResolution makes the printer use the PDF engine's full resolution. printReport
            // then takes the same path a user's print command does.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            QVERIFY(printReport(printer, PrintedRun(*s), nullptr));
        } else {
            path = pdf(*s, name);
        }
        QVERIFY(!path.isEmpty());

        // The stretch along the line, three pixels across, rendered alone.
        const double scale = dpi / double(kUnitsPerInch);
        const bool across = line.y1() == line.y2();
        // One pixel is added on each side. A QRect from two points includes both ends, so a
        // horizontal line's box is exactly 3 pixels tall, the three rows scanned below.
        const QRect box = QRect(
            QPoint(int(std::min(line.x1(), line.x2()) * scale) - 1, int(std::min(line.y1(), line.y2()) * scale) - 1),
            QPoint(int(std::max(line.x1(), line.x2()) * scale) + 1, int(std::max(line.y1(), line.y2()) * scale) + 1));
        const QString png = m_db->dir() + QLatin1Char('/') + name;
        QProcess render;
        // pdftoppm renders only the crop box. -singlefile writes one file named after png with
        // ".png" added, which is why the image is loaded with that suffix.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-x"), QString::number(box.x()),
                      QStringLiteral("-y"), QString::number(box.y()), QStringLiteral("-W"),
                      QString::number(box.width()), QStringLiteral("-H"), QString::number(box.height()),
                      QStringLiteral("-png"), QStringLiteral("-singlefile"), path, png});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        const QImage image(png + QStringLiteral(".png"));
        // The crop must be exactly the box's size, so the scan below cannot read outside the
        // image.
        QVERIFY(image.size() == box.size());
        // Along the line the darkest pixel across it; a gap is a white
        // stretch after a dark one.
        const int length = across ? image.width() : image.height();
        int gaps = 0;
        bool dark = false;
        // For each step along the line, the darkest of the three pixels across it is taken. Below
        // 200 counts as ink; above 240 after ink counts as one gap. Values in between change
        // nothing, so grey anti-aliased edges are not counted twice.
        for (int t = 0; t < length; ++t) {
            int darkest = 255;
            for (int d = 0; d < 3; ++d)
                darkest = std::min(darkest, qGray(across ? image.pixel(t, d) : image.pixel(d, t)));
            if (darkest < 200) {
                dark = true;
            } else if (darkest > 240 && dark) {
                dark = false;
                ++gaps;
            }
        }
        // A gap every 9 units is expected, and at least three quarters of them must show. For the
        // 2280-unit grid line that is 2280/9 = 253, times 3/4 = 189 in integer steps, so 190 or
        // more gaps pass.
        const int units = std::max(std::abs(line.dx()), std::abs(line.dy()));
        QVERIFY2(gaps > units / 9 * 3 / 4, qPrintable(QStringLiteral("%1 gaps over %2 units").arg(gaps).arg(units)));
    }

    // Results of any length stay in their cells: every pixel long figures
    // add lies inside the result cells of the rows, of the peak difference
    // or of the levelness.
    void resultsStayInTheirCells_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QList<int>>("columns"); // the lines from the rise time to the levelness
        QTest::addColumn<int>("bottom");
        // Ten x positions of the column lines. Pairs 0 to 6 bound the six row cells, 6 to 7 the
        // tall cell after them, and 8 to 9 the levelness cell.
        QTest::newRow("landscape") << "6" << QList<int>{695, 1075, 1400, 1720, 2050, 2340, 2630, 2900, 2915, 3660}
                                   << 2490;
        QTest::newRow("portrait") << "12" << QList<int>{400, 700, 970, 1210, 1480, 1750, 2020, 2235, 2235, 2550}
                                  << 2850;
    }
    void resultsStayInTheirCells()
    {
        QFETCH(QString, capacity);
        QFETCH(QList<int>, columns);
        QFETCH(int, bottom);
        auto s = makeRun(capacity);
        const QSize size = reportPaper(capacity)->sizePixels(kUnitsPerInch);
        auto paintPage = [&] {
            QImage image(size, QImage::Format_RGB32);
            image.setDotsPerMeterX(12598);
            image.setDotsPerMeterY(12598);
            image.fill(Qt::white);
            QPainter p(&image);
            testsupport::paintReportAs(p, image, *s, QDate(2024, 3, 5));
            return image;
        };
        const QImage plain = paintPage();
        const QString figure = QStringLiteral("20999999324160.0");
        // Result rows 1 and 2 each get the long figure in all seven result columns, the two rows
        // the run shows.
        for (int c = 1; c <= 2; ++c)
            for (viewer::ChannelTexts *t :
                 {&s->results.riseTime, &s->results.riseTimeSec, &s->results.riseRate, &s->results.preheatMax,
                  &s->results.secondDipTime, &s->results.mainDipTime, &s->results.wavePeak})
                (*t)[size_t(c)] = figure;
        // The first row's rise time gets a long h:m:s text instead, to cover that format as well.
        s->results.riseTime[1] = QStringLiteral("596523:14:07");
        s->results.peakDiff = figure;
        const QImage figures = paintPage();
        // The two shown rows' cells between the column lines, and the two
        // tall cells right of them.
        QList<QRect> cells;
        // Rows start at 2130 and 2190 and are 60 units tall, with six cells each between
        // consecutive column lines.
        for (int top : {2130, 2190})
            for (int c = 0; c + 1 < 7; ++c)
                cells << QRect(QPoint(columns[c], top), QPoint(columns[c + 1], top + 60));
        // The two tall cells run from the first row's top down to the table's bottom for the
        // layout.
        cells << QRect(QPoint(columns[6], 2130), QPoint(columns[7], bottom))
              << QRect(QPoint(columns[8], 2130), QPoint(columns[9], bottom));
        int added = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != figures.pixel(x, y)) {
                    bool inside = false;
                    for (const QRect &c : std::as_const(cells))
                        inside = inside || (x > c.left() && x < c.right() && y > c.top() && y < c.bottom());
                    QVERIFY2(inside, qPrintable(QStringLiteral("drawn at %1,%2").arg(x).arg(y)));
                    ++added;
                }
        QVERIFY(added > 1000);
    }

    // Simulation is shown with zones and equal set-points, so the chart passes run their time grid
    // more than once.
    void simulatedChartWordsOnce()
    {
        // The simulated chart redraws the time grid with its set-points: the
        // labels and zone names must come out once, not once per pass.
        auto s = makeRun(QStringLiteral("6"));
        s->samples.count = 1150;
        s->simulation.shown = true;
        s->options.showZones = true;
        s->context.zoneCount = 4;
        s->context.runZoneLength[1] = QStringLiteral("40");
        s->context.runZoneLength[2] = QStringLiteral("100");
        s->context.runZoneLength[3] = QStringLiteral("60");
        // Current, old and heater set-points are all equal, so any change between passes cannot
        // come from different values.
        for (int k = 0; k < 4; ++k)
            s->simulation.simSetPoint[k] = s->simulation.simSetPointOld[k] = s->context.topHeater[k] =
                QStringLiteral("150");
        const QList<Word> ws = words(pdf(*s, QStringLiteral("simwords")));
        // (The blue set-point table below the chart names the zones again:
        // zone names are counted on the chart's line only.)
        const std::pair<QString, int> once[] = {
            {QStringLiteral("Z1"), 1450}, {QStringLiteral("Z2"), 1450}, {QStringLiteral("0:1:30"), -1}};
        for (const auto &[w, y] : once) {
            int n = 0;
            QString at;
            for (const Word &x : ws)
                if (x.text == w) {
                    // Only matches on the given row are counted, but every match's position goes
                    // into the failure message.
                    n += y < 0 || qAbs(x.y0 - y) < 10;
                    at += QStringLiteral(" %1,%2").arg(x.x0).arg(x.y0);
                }
            QVERIFY2(n == 1, qPrintable(w + at));
        }
    }

    // A stored run whose capacity has no report layout, ChannelNum NULL or
    // empty too, prints the page that names the capacity; only with no run
    // open does the page ask for one.
    void noLayoutPage_data()
    {
        // Inserted into the UPDATE as written, so it carries its own quotes or is the bare word
        // NULL.
        QTest::addColumn<QString>("channelNum"); // the SQL value stored
        QTest::addColumn<QString>("runId");
        QTest::addColumn<QString>("text");
        // NULL and empty both name the capacity as an empty quoted string.
        const QString none = QStringLiteral("记录仪容量 \"\" 没有报告格式, 无法打印测试报告。");
        QTest::newRow("NULL") << "NULL"
                              << "1" << none;
        QTest::newRow("empty") << "''"
                               << "1" << none;
        QTest::newRow("no number") << "'abc'"
                                   << "1" << QStringLiteral("记录仪容量 \"abc\" 没有报告格式, 无法打印测试报告。");
        QTest::newRow("no run open") << "NULL" << QString()
                                     << QStringLiteral(
                                            "没有打开的曲线: 请先在曲线检视中打开一条曲线, 再打印测试报告。");
    }
    void noLayoutPage()
    {
        QFETCH(QString, channelNum);
        QFETCH(QString, runId);
        // The current ChannelNum is saved, so it can be written back once the header has been
        // read.
        const QString stored =
            m_db->scalar(QStringLiteral("SELECT ChannelNum FROM RunData WHERE RunID = 1")).toString();
        QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET ChannelNum = %1 WHERE RunID = 1").arg(channelNum)));
        msg::Recorder boxes;
        RunState s;
        {
            // The read step stays in scope only while the header loads, as a run's opening does,
            // and is gone before the row is written back.
            const db::ReadStep step(nullptr); // as a run's opening reads it
            viewer::loadRunHeader(s, runId);
        }
        // The saved value goes back quoted as text, so the following tests see a capacity string
        // again.
        QVERIFY(m_db->exec(QStringLiteral("UPDATE RunData SET ChannelNum = '%1' WHERE RunID = 1").arg(stored)));
        // An empty runId in the "no run open" row must stay empty after loading; the other rows
        // must read run 1.
        QCOMPARE(s.header.runId, runId);
        Dc dc(nullptr, true);
        testsupport::printOnto(dc, s);
        // The page must come from that one routine alone and carry exactly the expected message as
        // its only text.
        QCOMPARE(testsupport::dcRoutines(dc), QStringList{"DrawNoLayoutPage"});
        QStringList texts;
        for (const DcOp &t : testsupport::dcTexts(dc))
            texts << t.text;
        QFETCH(QString, text);
        QCOMPARE(texts, QStringList{text});
    }

    // Zero samples, zero period and zero belt speed, with five zones of 40 each, are the values a
    // scale could be divided by.
    void zeroSamplesPeriodAndSpeed()
    {
        // Nothing to divide by: the page comes out, the scales stay finite.
        auto s = makeRun(QStringLiteral("6"));
        s->samples.count = 0;
        s->header.samplePeriodMs = QStringLiteral("0");
        s->samples.periodSec = 0.f;
        s->context.beltSpeed = QStringLiteral("0");
        s->options.showZones = true;
        s->context.zoneCount = 5;
        s->context.runZoneLength.fill(QStringLiteral("40"));
        const QString path = m_db->dir() + QStringLiteral("/zero.pdf");
        QVERIFY(testsupport::printReportPdf(path, *s, QDate(2024, 3, 5)));
        // The period row still prints, as "0.00" near y 335.
        QVERIFY(find(words(path), QStringLiteral("0.00"), 335));
        // The geometry the page was drawn with, as the print builds it.
        const viewer::ChartGeometry g = buildReportModel(*s).geometry;
        QVERIFY(std::isfinite(g.pxPerSample) && std::isfinite(g.pxPerSecond) && std::isfinite(g.pxPerDegree));
    }
};

QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
