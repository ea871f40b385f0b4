// The cursor-table page, the simulated chart, the temperature-difference
// curve, the annotations and the product photo as the report prints them:
// words read back from the PDF with poppler's pdftotext at their places,
// and colours of the page painted at 320 dpi.

#include "report/core/Report.h"
#include "support/Database.h"
#include "support/ReportPdf.h"
#include "viewer/core/RunState.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace report;
using viewer::RunState;

namespace {

struct Word {
    QString text;
    // x0 and y0 are the word's top-left corner.
    double x0, y0; // report units
};

// pdftotext -bbox: one element per word, coordinates in points.
QList<Word> words(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // If pdftotext fails or takes more than 60 s, the list comes back empty, and the lookup fails
    // with its list of nearby words.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Word> out;
    // Points are divided by 0.225 to get report units, so 225 points become 1000 units.
    constexpr double kPointsPerUnit = 0.225;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Only &gt; is unescaped, which words such as >150° need. NFKC normalisation folds
        // compatibility forms, so the extracted text compares equal to the plain literals.
        QString t = m.captured(3).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        out.append({t.normalized(QString::NormalizationForm_KC), m.captured(1).toDouble() / kPointsPerUnit,
                    m.captured(2).toDouble() / kPointsPerUnit});
    }
    return out;
}

// Inputs 1, 3 and 6 recorded and shown, 1150 samples of 1 s at 180, 185 and
// 190 °C with a spread of 12.34 at sample 700; the starter product's probes
// on a 325 x 220 mm board.
std::unique_ptr<RunState> makeRun(const QString &capacity)
{
    auto s = std::make_unique<RunState>();
    s->header.runId = QStringLiteral("1");
    s->header.channelNum = capacity;
    s->header.validChannel = QStringLiteral("3");
    s->header.channelCount = 3;
    s->header.tcLocation = QStringLiteral("a1010010000000000a");
    s->channels.show.fill(false);
    // Unlike the results-page helper, this one also shows input 0, so all three stored channels
    // draw.
    s->channels.show[0] = s->channels.show[2] = s->channels.show[5] = true;
    s->channels.channelColour[0] = qRgb(255, 0, 255);
    s->channels.channelColour[2] = qRgb(0, 0, 128);
    s->channels.channelColour[5] = qRgb(0, 160, 0);
    s->header.samplePeriodMs = QStringLiteral("1000");
    s->samples.periodSec = 1.f;
    s->context.beltSpeed = QStringLiteral("60");
    s->options.showZones = s->options.showLimits = s->options.reportHighlight = false;
    s->options.showDeltaT = s->options.showAnnotations = true;
    s->samples.count = 1150;
    for (int c = 0; c < 3; ++c) {
        std::fill_n(s->samples.values[c].begin(), 1150, 180.f + 5.f * float(c));
        std::fill_n(s->simulation.simSamples[c].begin(), 1150, 180 + 5 * c);
    }
    // All other samples differ by 190 − 180 = 10. Raising stored channel 2 at sample 700 gives the
    // largest difference, 192.34 − 180 = 12.34.
    s->samples.values[2][700] = 192.34f;
    // The difference curve covers samples 100 to 900, which takes in sample 700.
    s->deltaT.deltaTFrom = 100;
    s->deltaT.deltaTTo = 900;
    s->annotations.entries[0] = {"3", "note", "10", "150", "40", "100"};
    // These thresholds head the cursor table, as >150° in the first column and >220° in the third.
    s->cursors.threshold = {QStringLiteral("150"), QStringLiteral("183"), QStringLiteral("220")};
    s->context.zoneCount = 7;
    for (int k = 0; k < 7; ++k) {
        s->context.topHeater[k] = s->context.bottomHeater[k] = QStringLiteral("50");
        s->simulation.simSetPoint[k] = s->simulation.simSetPointOld[k] = QStringLiteral("250");
        s->context.runZoneLength[k] = QStringLiteral("100");
    }
    return s;
}

} // namespace

class TestReportAdditions : public QObject {
    Q_OBJECT

    testsupport::DatabaseFixture *m_db = nullptr;

private slots:
    void initTestCase()
    {
        // Every word check runs pdftotext, so without it the whole test fails here.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "poppler-utils missing");
        // One fixture lives through all the slots, and each PDF is written into its directory.
        // cleanupTestCase deletes it.
        m_db = new testsupport::DatabaseFixture;
        QVERIFY(m_db->ok());
        // Product 1 gets the 325 by 220 mm board and a ShowPic value of −1, which the photo box
        // and probe-disc checks depend on.
        QVERIFY(m_db->exec(QStringLiteral(
            "UPDATE Products SET \"X Size\" = 325, \"Y Size\" = 220, ShowPic = -1 WHERE ProductID = 1")));
    }
    void cleanupTestCase() { delete m_db; }

    void wordsAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("simulation");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<int>("slack");
        // Largest difference 12.34 at sample 700, in the run's right half
        // (its CJK glyphs come from a fallback face, whose box starts lower).
        QTest::newRow("difference label") << "6" << 0 << false << "最大温差:" << QPoint(1430, 1414) << 4;
        // Report units are those of the page, so the annotation's text box starts at (426, 1005).
        // The pixel count in coloursAt320Dpi uses the same place.
        QTest::newRow("annotation") << "6" << 0 << false << "note" << QPoint(426, 1005) << 2;
        // The cursor page's titles after their blanks (half-width 24, portrait 16).
        QTest::newRow("cursor title") << "6" << 1 << false << "游标线结果" << QPoint(520 + 36 * 24, 1730) << 2;
        // The cursor title row's expected x is 520 + 36 × 24 = 1384, after 36 blanks of half-width
        // 24.
        QTest::newRow("cursor threshold") << "6" << 1 << false << ">150°" << QPoint(2950, 1900) << 2;
        QTest::newRow("cursor photo label") << "6" << 1 << false << "工件及探头位置" << QPoint(3000, 950) << 2;
        QTest::newRow("portrait cursor title")
            << "12" << 1 << false << "游标线结果" << QPoint(420 + 34 * 16, 1710) << 2;
        // Threshold columns are 211 apart in portrait, so the third, >220°, starts at 1950 + 2 ×
        // 211 = 2372.
        QTest::newRow("portrait threshold") << "12" << 1 << false << ">220°" << QPoint(1950 + 2 * 211, 1890) << 2;
        QTest::newRow("simulated zone table") << "6" << 0 << true << "温区设定" << QPoint(510, 1580) << 2;
        QTest::newRow("simulated set-point") << "8" << 0 << true << "250" << QPoint(500, 1700) << 2;
    }
    void wordsAtTheirPlaces()
    {
        QFETCH(QString, capacity);
        QFETCH(int, mode);
        QFETCH(bool, simulation);
        QFETCH(QString, word);
        QFETCH(QPoint, topLeft);
        QFETCH(int, slack);
        auto s = makeRun(capacity);
        s->options.reportMode = viewer::ReportMode(mode);
        s->simulation.shown = simulation;
        s->options.showZones = simulation ? true : false;
        // Each row writes its own PDF, named after its data tag, so one row's file never
        // overwrites another's.
        const QString path = m_db->dir() + QStringLiteral("/%1.pdf").arg(QTest::currentDataTag());
        QVERIFY(testsupport::printReportPdf(path, *s));
        const QList<Word> ws = words(path);
        const Word *found = nullptr;
        QString near;
        for (const Word &w : ws) {
            // A word matches only with exactly the same text and a top-left corner within slack
            // units on both axes.
            if (w.text == word && qAbs(w.x0 - topLeft.x()) <= slack && qAbs(w.y0 - topLeft.y()) <= slack)
                found = &w;
            // Words within 40 units vertically and 300 horizontally are collected for the failure
            // message, to show what was printed nearby instead.
            if (qAbs(w.y0 - topLeft.y()) < 40 && qAbs(w.x0 - topLeft.x()) < 300)
                near += QStringLiteral(" %1@%2,%3").arg(w.text).arg(w.x0).arg(w.y0);
        }
        QVERIFY2(found, qPrintable(word + near));
    }

    // One pixel per report unit.
    void coloursAt320Dpi()
    {
        // A 3778 by 2619 image at 12598 dots per metre is 320 dpi, since 320 / 0.0254 ≈ 12598.
        // This gives the one pixel per report unit that the checked coordinates assume.
        auto paintPage = [](RunState &s) {
            QImage image(3778, 2619, QImage::Format_RGB32);
            image.setDotsPerMeterX(12598);
            image.setDotsPerMeterY(12598);
            image.fill(Qt::white);
            QPainter p(&image);
            testsupport::paintReportAs(p, image, s);
            p.end();
            return image;
        };
        auto count = [](const QImage &img, QRect r, const std::function<bool(QRgb)> &is) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += is(img.pixel(x, y));
            return n;
        };
        auto s = makeRun(QStringLiteral("6"));
        // A difference of 10 °C lies 10 × 6.75 above the chart bottom at 1700, at y 1632 once
        // truncated by int.
        const QImage page = paintPage(*s);
        // The difference curve at 10 °C, red.
        QCOMPARE(page.pixel(1000, int(1700 - 10 * 6.75)), qRgb(255, 0, 0));
        // The probe discs of inputs 3 and 6 over the photo box.
        QCOMPARE(page.pixel(2920, 800), qRgb(0, 0, 255));
        // The two probe discs are 60 pixels apart on the same row, each in its own colour.
        QCOMPARE(page.pixel(2980, 800), qRgb(0, 128, 128));
        // The annotation's text on the background of its type.
        QVERIFY(count(page, QRect(426, 1005, 60, 36), [](QRgb c) { return c == qRgb(0, 235, 255); }) > 300);

        // The simulated zone table in blue, in the box the results page ruled.
        s->simulation.shown = true;
        s->options.showZones = true;
        const QImage sim = paintPage(*s);
        auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; };
        // In the 192 by 36 box, more than 50 pixels must be blue and none red, so the zone table
        // is in blue only.
        QVERIFY(count(sim, QRect(510, 1580, 192, 36), blue) > 50);
        QCOMPARE(count(sim, QRect(510, 1580, 192, 36), [](QRgb c) { return qRed(c) > 200 && qBlue(c) < 60; }), 0);

        // The cursor page's legend dots.
        s->simulation.shown = false;
        s->options.reportMode = viewer::ReportMode::Cursors;
        const QImage cursor = paintPage(*s);
        // The three legend dots sit on row 1918, in red, blue and green from left to right.
        QCOMPARE(cursor.pixel(650, 1918), qRgb(255, 0, 0));
        QCOMPARE(cursor.pixel(910, 1918), qRgb(0, 0, 255));
        QCOMPARE(cursor.pixel(1700, 1918), qRgb(0, 255, 0));
    }
};

QTEST_MAIN(TestReportAdditions)
#include "tst_reportadditions.moc"
