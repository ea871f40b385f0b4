// The chart of the largest run (18000 samples x 16 channels, every channel
// shown, zones and limits on, a background curve set):
//   1. opening it through the chart page's own chain: the click on its row
//      in the run list (product, channel settings, RunData row read,
//      decode, correction, legend, annotations, recipe with zones and
//      limits, the analysis) and the page's first paint, whose curves are
//      reduced anew (goal: at most 40 ms);
//   2. a full redraw of the chart: geometry, frame, axis, time grid, zones,
//      curves (kept between redraws), labels and caption, without and with
//      a background curve (goal: at most 8 ms each);
//   3. the first redraw, reducing every curve, as after a zoom (goal: at
//      most 8 ms), beside the same drawing every point.
// Each time is the median of the rounds, the best round beside it.
//
//   bench_chart [rounds=20]

#include "bench/BenchRun.h"
#include "controls/MyList.h"
#include "shell/Scaling.h"
#include "shell/db/Connection.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/Background.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunSelection.h"
#include "viewer/core/RunState.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kSamples = viewer::kMaxSamples;
constexpr int kInputs = viewer::kChannels;

// The largest run's profile, a tenth of a degree warmer: another run whose
// curves the page has not kept.
int otherRunTenths(int r, int s)
{
    return benchrun::largeRunTenths(r, s) + 1;
}

// The starter database plus a 16-channel product with two runs of the
// largest size, the newer one the run measured.
bool makeDatabase(const QString &path)
{
    if (!benchrun::createStarterDatabase(path))
        return false;
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
        d.setDatabaseName(path);
        if (d.open()) {
            QSqlQuery q(d);
            ok = q.exec(QStringLiteral("INSERT INTO Products (ProductName, \"Sample Period\", LoggerTypeID, "
                                       "\"X Size\", \"Y Size\", ShowPic, Picture) "
                                       "VALUES ('Large', 1000, 6, 200, 150, 0, '')"));
            for (int n = 1; n <= kInputs && ok; ++n)
                ok = q.exec(QStringLiteral("INSERT INTO ProductLoggerSettings (ProductID, Name, Enabled, ColourR, "
                                           "ColourG, ColourB, Show, ChannelLabel) "
                                           "VALUES (2, 'Channel %1', -1, %2, %3, %4, -1, 'P%1')")
                                .arg(n)
                                .arg(n * 15 % 256)
                                .arg(n * 70 % 256)
                                .arg(n * 130 % 256));
            ok = ok
                 && q.prepare(QStringLiteral("INSERT INTO RunData (Date, LoggerSN, Comment, Location, \"User Name\", "
                                             "ProductID, RecipeID, \"Sample Period\", TotalCounter, ValidChannel, "
                                             "TCLocation, ChannelNum, \"Run Data\") "
                                             "VALUES (?, '0', '0', '0', '0', 2, 1, 500, "
                                             "'18000', '16', 'a1111111111111111a', '14', ?)"));
            for (const auto &[date, tenths] : {std::pair{"2024-01-01 07:00:00", &otherRunTenths},
                                               std::pair{"2024-01-01 08:00:00", &benchrun::largeRunTenths}}) {
                if (!ok)
                    break;
                q.bindValue(0, QString::fromLatin1(date));
                q.bindValue(1, benchrun::storedRun(kSamples, kInputs, tenths));
                ok = q.exec();
            }
            if (!ok)
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return ok;
}

int rowOf(CMyList *list, const QString &text)
{
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == text)
            return i;
    return -1;
}

void drawPage(QImage &image, const viewer::RunState &state, const viewer::BackgroundCurve &bg, float denseLimit,
              viewer::CurveCache *cache)
{
    viewer::ChartOptions o = viewer::ChartOptions::screen(state, 1.f, 1.f);
    o.curves.denseSamplesPerPixel = denseLimit;
    const viewer::ChartDrawer drawer(o);
    viewer::ChartInputs in;
    in.showLimits = in.showZones = true;
    const viewer::ChartGeometry g = viewer::chartGeometry(state, in, o);
    QPainter p(&image);
    viewer::PainterSurface surface(p);
    drawer.drawFrame(surface, false);
    drawer.drawChart(surface, state, g, in, &bg, {}, cache);
    drawer.drawChannelLabels(surface, state.header, state.channels);
    drawer.drawTimeCaption(surface, state.plot.chartSize);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/datapro.mdb");
    if (!dir.isValid() || !makeDatabase(path))
        return 1;
    Connection connection;
    if (!connection.Open(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.error()));
        return 1;
    }
    db::setDefaultConnection(&connection);

    // The chart page at 1:1, 1280 x 948, on the large product's run list,
    // with zones and limits shown.
    const scaling::ScopedMetrics metrics({1280, 1030, 19, 19, 1});
    auto state = std::make_unique<viewer::RunState>();
    auto page = std::make_unique<CProfilerViewerPage1>(nullptr, *state);
    page->show();
    QElapsedTimer wait;
    wait.start();
    while (!(page->windowHandle() && page->windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    page->runLists().OnProductClick(rowOf(page->productList(), QStringLiteral("Large")));
    for (int id : {viewer::pageid::ZonesBox, viewer::pageid::LimitsBox})
        page->optionBox(id)->click();
    if (page->runList()->GetItemCount() != 2) {
        std::fprintf(stderr, "the large product lists %d runs\n", page->runList()->GetItemCount());
        return 1;
    }

    // Each round first opens the other run (not timed), so that the
    // measured one comes with samples the page has no curves kept for.
    bool ok = true;
    benchrun::Rounds open;
    for (int k = 0; k < rounds; ++k) {
        page->runLists().OnRunClick(1);
        page->repaint();
        open.time([&] {
            page->runLists().OnRunClick(0);
            page->repaint();
        });
        ok = ok && state->header.loadedRunId == page->runList()->GetItemText(0, viewer::kRunIdColumn)
             && state->samples.count == kSamples && state->header.channelCount == kInputs
             && state->context.zoneCount > 0;
    }

    // The chart of the run the page opened, drawn alone.
    viewer::BackgroundCurve bg;
    QImage image(1280, 948, QImage::Format_RGB32);
    viewer::CurveCache cache;
    const benchrun::Rounds first = benchrun::timeRounds(rounds, [&] {
        viewer::CurveCache fresh; // nothing kept from the round before
        drawPage(image, *state, bg, 4.f, &fresh);
    });
    const benchrun::Rounds everyPoint =
        benchrun::timeRounds(std::max(1, rounds / 4), [&] { drawPage(image, *state, bg, 0.f, nullptr); });
    const benchrun::Rounds redraw = benchrun::timeRounds(rounds, [&] { drawPage(image, *state, bg, 4.f, &cache); });
    const viewer::ChartGeometry g = viewer::chartGeometry(*state, {}, viewer::ChartOptions::screen(*state, 1.f, 1.f));
    state->placedZones = placedZones(g);
    bg.set(*state, state->background, float(g.pxPerSample));
    const benchrun::Rounds withBackground =
        benchrun::timeRounds(rounds, [&] { drawPage(image, *state, bg, 4.f, &cache); });

    page.reset();
    db::setDefaultConnection(nullptr);
    std::printf("largest run (%d samples x %d channels), median of %d rounds\n", kSamples, kInputs, rounds);
    constexpr int w = 56;
    benchrun::printTiming("open: the run's click on the page and its first paint", w, open, {40, "ms"});
    benchrun::printTiming("full redraw of the chart", w, redraw, {8, "ms"});
    benchrun::printTiming("full redraw with a background curve", w, withBackground, {8, "ms"});
    benchrun::printTiming("first redraw (every curve reduced, as after a zoom)", w, first, {8, "ms"});
    // What the reduction saves: the same drawing with every point, the
    // comparison of the line above, with no goal of its own.
    std::printf("    against the same drawing every point: %.2f ms (best %.2f), %.1f x the reduced one\n",
                everyPoint.median(), everyPoint.best(),
                first.median() > 0 ? everyPoint.median() / first.median() : 0.0);
    if (!ok) {
        std::fprintf(stderr, "the run did not open whole\n");
        return 1;
    }
    return 0;
}
