// The temperature-difference curve on the chart page: box 1115 shows the
// window lines and the curve with its maximum; a window line picked by its
// handle and placed by a press moves the window; the report printed through
// the main view reads the maximum the page shows.
#include "viewer/ChartCursors.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunState.h"

#include "controls/MyList.h"
#include "controls/MyStatic.h"
#include "report/ReportPrinting.h"
#include "shell/MainFrm.h"
#include "shell/PageRegistry.h"
#include "shell/PyrotraceView.h"
#include "shell/Scaling.h"
#include "shell/core/Commands.h"
#include "support/ChartPageFixture.h"
#include "support/Database.h"

#include <QCheckBox>
#include <QPrinter>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace viewer;

namespace {

// A run on inputs 1 and 2, 300 samples of 1 s: 100 and 150 degrees, with
// input 2 at 220.5 at sample 150 (a spread of about 120, inside the default
// window of samples 7 .. 292, after the sensor correction) and at 300.0 at
// sample 3 (outside it). Stored
// as the newest run of the starter product, so the page opens it first.
bool addRun(testsupport::DatabaseFixture &db)
{
    QByteArray text;
    for (int i = 0; i < 300; ++i)
        text += QByteArray("01000") + (i == 150 ? "02205" : i == 3 ? "03000" : "01500");
    return db.exec(QStringLiteral("INSERT INTO RunData (Date, ProductID, RecipeID, \"Sample Period\", TotalCounter, "
                                  "ValidChannel, TCLocation, ChannelNum, \"Run Data\") "
                                  "SELECT '2030-01-01 08:00:00', ProductID, 1, 1000, '300', '2', "
                                  "'a1100000000000000a', '6', CAST('%1' || char(0) AS BLOB) FROM Products "
                                  "WHERE ProductID = 1")
                       .arg(QString::fromLatin1(text)));
}

// The maximum's label as the page's drawer writes it on the chart.
class LabelSurface final : public ChartSurface {
public:
    QString label;
    void setClip(const QRect &) override {}
    void setPen(const ChartPen &) override {}
    void setBrush(QRgb) override {}
    void setFont(const ChartFontSpec &) override {}
    void setTextColour(QRgb) override {}
    void setTextBackground(std::optional<QRgb>) override {}
    void line(const QLine &) override {}
    void text(QPoint, const QString &t) override
    {
        if (t.startsWith(QStringLiteral("最大温差")))
            label = t;
    }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void fill(const QRect &, QRgb) override {}
};

QString maximumLabel(const CProfilerViewerPage1 &page)
{
    LabelSurface surface;
    ChartDrawer(page.chartOptions()).drawDeltaTCurve(surface, page.state().deltaT, page.chartGeometry());
    return surface.label;
}

QString labelOf(float maximum)
{
    return QStringLiteral("最大温差: ") + QString::asprintf("%5.1f", double(maximum)) + QStringLiteral("°C");
}

int redIn(const QImage &img, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

// The words of a PDF, as pdftotext gives them.
QStringList pdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

class TestChartDeltaT : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_metrics = std::make_unique<scaling::ScopedMetrics>(testsupport::oneToOne()); }
    void cleanupTestCase() { m_metrics.reset(); }
    void curveWindowAndReport();

private:
    std::unique_ptr<scaling::ScopedMetrics> m_metrics;
};

void TestChartDeltaT::curveWindowAndReport()
{
    testsupport::DatabaseFixture db;
    QVERIFY(db.ok());
    QVERIFY(addRun(db));
    const auto state = std::make_unique<RunState>();
    RunState &s = *state;
    CProfilerViewerPage1 page(nullptr, s);
    page.show();
    QCOMPARE(s.samples.count, 300);
    QCOMPARE(s.header.channelCount, 2);

    // Unticked: no lines, no curve worked out.
    page.RenderPage();
    QVERIFY(!page.deltaTStatic(pageid::DeltaTLine1)->isVisible());
    QCOMPARE(s.deltaT.deltaTTo, 0);

    page.optionBox(pageid::DeltaTBox)->click();
    QCOMPARE(s.options.showDeltaT, true);
    for (int id : {pageid::DeltaTHandle1, pageid::DeltaTLine1, pageid::DeltaTHandle2, pageid::DeltaTLine2})
        QVERIFY(page.deltaTStatic(id)->isVisible());
    page.RenderPage();
    QCOMPARE(s.deltaT.deltaTFrom, 7); // (60 - 30) / 4 samples per pixel
    QCOMPARE(s.deltaT.deltaTTo, 292); // (1200 - 30) / 4
    const float spike = s.samples.values[1][150] - s.samples.values[0][150];
    QVERIFY(spike > 119.f && spike < 121.f);
    QCOMPARE(maximumLabel(page), labelOf(spike));
    const float flat = s.samples.values[1][100] - s.samples.values[0][100];
    QVERIFY(flat > 49.f && flat < 51.f);
    QCOMPARE(s.deltaT.curve[100], flat);

    // The curve in red at 50 degrees, the maximum's guides through sample 150,
    // and its text above and to the right of it.
    const QImage &img = page.backBuffer();
    const float ppd = page.lastChart().axis.pxPerDegree;
    QVERIFY(ppd > 0.f);
    const int y50 = int(500 - flat * ppd), yMax = int(500 - spike * ppd);
    QVERIFY(redIn(img, QRect(430, y50 - 1, 1, 3)) > 0);
    QVERIFY(redIn(img, QRect(200, yMax, 200, 1)) > 20); // dotted horizontal guide
    QVERIFY(redIn(img, QRect(630, 100, 1, 300)) > 100); // dotted vertical guide
    const int yText = int(500 - (spike + 30) * ppd);
    QVERIFY(redIn(img, QRect(650, yText, 120, 14)) > 30);
    QCOMPARE(redIn(img, QRect(650, yText - 15, 120, 14)), 0);

    // Line 1 picked by its handle and placed at x 700: the window starts at
    // sample (699 - 30) / 4 = 167, past the spike.
    QTest::mouseClick(page.deltaTStatic(pageid::DeltaTHandle1), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(page.deltaT().picked(true));
    QCOMPARE(page.deltaTStatic(pageid::DeltaTLine1)->BackColour(), QColor(0, 255, 0));
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(700, 300));
    QCOMPARE(page.deltaTStatic(pageid::DeltaTLine1)->x(), 699);
    QCOMPARE(page.deltaTStatic(pageid::DeltaTLine1)->BackColour(), QColor(255, 0, 0));
    QCOMPARE(page.view().markMode, MarkMode::Zoom);
    page.RenderPage();
    QCOMPARE(s.deltaT.deltaTFrom, 167);
    QCOMPARE(maximumLabel(page), labelOf(flat));

    // Back to the default window's maximum, then printed through the main view.
    QTest::mouseClick(page.deltaTStatic(pageid::DeltaTHandle1), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(61, 300));
    page.RenderPage();
    QCOMPARE(maximumLabel(page), labelOf(spike));
    const QString file = db.dir() + QStringLiteral("/report.pdf");
    pages::registerPage(cmd::FilePrintDirect, [&s](QWidget *view) {
        report::OnPrintCommand(cmd::FilePrintDirect, view, report::PrintedRun(s));
    });
    report::setPrinterChooser([&](QPrinter &printer, bool, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    {
        CMainFrame frame;
        QVERIFY(frame.view()->OnCommand(cmd::FilePrintDirect));
    }
    report::setPrinterChooser({});
    pages::clear();
    const QStringList words = pdfWords(file);
    const qsizetype at = words.indexOf(QStringLiteral("最大温差:"));
    QVERIFY2(at >= 0 && at + 1 < words.size(), qPrintable(words.join(QLatin1Char(' '))));
    QCOMPARE(words[at + 1], QString::asprintf("%.1f°C", double(spike)));
    QVERIFY(words[at + 1] != QLatin1String("0.0°C"));
}

QTEST_MAIN(TestChartDeltaT)
#include "tst_chartdeltat.moc"
