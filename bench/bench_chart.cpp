// The chart of the largest run (18000 samples x 16 channels, every channel
// shown, zones and limits on, a background curve set):
//   1. opening it: product, channel settings, RunData row read, decode,
//      correction, recipe with zones and limits, the test-results analysis,
//      first full draw (goal: under 100 ms);
//   2. a full redraw of the page's chart: geometry, frame, axis, time grid,
//      zones, curves (kept between redraws), labels and caption, without
//      and with a background curve (goal: at most 8 ms each);
//   3. the first redraw, reducing every curve, and the redraw drawing every
//      point, for comparison.
//
//   bench_chart [rounds=20]

#include "bench/BenchRun.h"
#include "shell/db/Connection.h"
#include "viewer/core/AnalysisState.h"
#include "viewer/core/Background.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/RunContext.h"
#include "viewer/core/RunLoading.h"
#include "viewer/core/RunState.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kSamples = viewer::kMaxSamples;
constexpr int kInputs = viewer::kChannels;

// The starter database plus a 16-channel product and its largest run.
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
                                             "VALUES ('2024-01-01 08:00:00', '0', '0', '0', '0', 2, 1, 500, "
                                             "'18000', '16', 'a1111111111111111a', '14', ?)"));
            if (ok) {
                q.bindValue(0, benchrun::storedRun(kSamples, kInputs, benchrun::largeRunTenths));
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

void report(const char *what, const benchrun::Timing &t, double goalMs)
{
    if (goalMs > 0)
        std::printf("  %-58s %7.2f ms (cpu %6.2f ms)   goal < %3.0f ms  %s\n", what, t.wallMs, t.cpuMs, goalMs,
                    t.wallMs < goalMs ? "ok" : "MISSED");
    else
        std::printf("  %-58s %7.2f ms (cpu %6.2f ms)   for comparison\n", what, t.wallMs, t.cpuMs);
}

void drawPage(QImage &image, const viewer::RunState &state, const viewer::BackgroundCurve &bg, float denseLimit,
              viewer::CurveCache *cache)
{
    viewer::ChartOptions o = viewer::ChartOptions::screen(state, 1.f, 1.f);
    o.denseSamplesPerPixel = denseLimit;
    const viewer::ChartDrawer drawer(o);
    viewer::ChartInputs in;
    in.showLimits = in.showZones = true;
    const viewer::ChartGeometry g = viewer::chartGeometry(state, in, o);
    QPainter p(&image);
    drawer.drawFrame(p, false);
    drawer.drawChart(p, state, g, in, &bg, {}, cache);
    drawer.drawChannelLabels(p, state);
    drawer.drawTimeCaption(p, state.chartSize);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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

    auto state = std::make_unique<viewer::RunState>();
    state->resetForPageStart();
    viewer::BackgroundCurve bg;
    QImage image(1280, 948, QImage::Format_RGB32);
    const QString runId = QStringLiteral("2");

    bool ok = true;
    const benchrun::Timing open = benchrun::best(rounds, [&] {
        const QString product = viewer::runProductId(runId);
        viewer::loadChannelSettings(*state, product);
        ok = viewer::loadRunHeader(*state, runId) == viewer::LoadOutcome::Loaded && ok;
        viewer::loadRecipe(*state, QStringLiteral("RECIPE"));
        viewer::analyseProfile(*state);
        viewer::computeTimeShifts(*state, true);
        drawPage(image, *state, bg, 4.f, nullptr);
    });
    ok = ok && state->sampleCount == kSamples && state->channelCount == kInputs;
    viewer::CurveCache cache;
    const benchrun::Timing first = benchrun::best(rounds, [&] {
        cache.clear();
        drawPage(image, *state, bg, 4.f, &cache);
    });
    const benchrun::Timing redraw = benchrun::best(rounds, [&] { drawPage(image, *state, bg, 4.f, &cache); });
    storeChartGeometry(*state, viewer::chartGeometry(*state, {}, viewer::ChartOptions::screen(*state, 1.f, 1.f)));
    bg.set(*state);
    const benchrun::Timing withBackground = benchrun::best(rounds, [&] { drawPage(image, *state, bg, 4.f, &cache); });
    const benchrun::Timing everyPoint =
        benchrun::best(std::max(1, rounds / 4), [&] { drawPage(image, *state, bg, 0.f, nullptr); });

    db::setDefaultConnection(nullptr);
    std::printf("largest run (%d samples x %d channels)\n", kSamples, kInputs);
    report("open (read, decode, correct, context, analyse, first draw)", open, 100);
    report("full redraw of the chart", redraw, 8);
    report("full redraw with a background curve", withBackground, 8);
    report("first redraw (every curve reduced)", first, 0);
    report("the same drawing every point, with the background", everyPoint, 0);
    if (!ok) {
        std::fprintf(stderr, "the run did not load whole\n");
        return 1;
    }
    return 0;
}
