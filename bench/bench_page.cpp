// The chart page's own paint of the largest run (18000 samples x 16
// channels, every channel shown) at page size, through the page's paint
// event: back buffer rendering (frame, axis, time grid, curves, time
// compensation, annotations, temperature-difference curve, legend texts,
// caption) and the copy to the screen.
//   1. full redraw (goal: at most 8 ms);
//   2. the same with a background curve set (goal: at most 8 ms);
//   3. an expose with nothing changed: the copy of the kept buffer, which
//      draws nothing again (goal: under the full redraw's time).
// Each time is the median of the rounds, the best round beside it.
//
//   bench_page [rounds=20]

#include "bench/BenchRun.h"
#include "controls/MyList.h"
#include "shell/Scaling.h"
#include "shell/db/Connection.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunState.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kSamples = viewer::kMaxSamples;
constexpr int kInputs = viewer::kChannels;

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/datapro.mdb");
    if (!dir.isValid() || !benchrun::createLargestRunDatabase(path))
        return 1;
    Connection connection;
    if (!connection.Open(path)) {
        std::fprintf(stderr, "%s\n", qPrintable(connection.error()));
        return 1;
    }
    db::setDefaultConnection(&connection);

    const scaling::ScopedMetrics metrics({1280, 1030, 19, 19, 1}); // 1:1, the page at 1280 x 948
    auto state = std::make_unique<viewer::RunState>();
    CProfilerViewerPage1 page(nullptr, *state);
    page.show();
    QElapsedTimer wait;
    wait.start();
    while (!(page.windowHandle() && page.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (state->samples.count != kSamples || state->header.channelCount != kInputs) {
        std::fprintf(stderr, "the largest run did not open (%d samples, %d channels)\n", state->samples.count,
                     state->header.channelCount);
        return 1;
    }
    for (int id : {viewer::pageid::DeltaTBox, viewer::pageid::TimeCompBox, viewer::pageid::ZonesBox})
        page.optionBox(id)->click();

    const auto fullRedraw = [&] {
        page.InvalidateChart();
        page.repaint();
    };
    std::printf("chart page paint, %d x %d, largest run (%d x %d), median of %d rounds\n", page.width(), page.height(),
                kSamples, kInputs, rounds);
    fullRedraw(); // first paint: fonts and layouts
    constexpr int w = 42;
    const benchrun::Rounds full = benchrun::timeRounds(rounds, fullRedraw);
    benchrun::printTiming("full redraw", w, full, {8, "ms"});
    page.OnCommand(viewer::menuid::SetBackground);
    fullRedraw();
    const benchrun::Rounds withBackground = benchrun::timeRounds(rounds, fullRedraw);
    benchrun::printTiming("full redraw with a background curve", w, withBackground, {8, "ms"});
    // A page that drew its chart again on every expose would take as long
    // as the full redraw of the same page.
    benchrun::printTiming("expose, nothing changed (the kept buffer)", w,
                          benchrun::timeRounds(rounds, [&] { page.repaint(); }),
                          {withBackground.median(), "ms (the full redraw's)", true});
    return 0;
}
