// The chart of the run viewer and the printed report, painted from any run
// state: header texts as stored (sample period, channel mask, capacity,
// belt speed, paste limits, zone set-points and lengths), any samples, the
// option switches and both report modes. An input paints either the
// screen chart or the report (the option byte's top bit), so each run
// stays short.

#include "FuzzInput.h"
#include "report/core/Report.h"
#include "shell/core/MessageBox.h"
#include "shell/core/TextConv.h"
#include "support/Database.h"
#include "viewer/core/ChartDrawer.h"
#include "viewer/core/ChartGeometry.h"
#include "viewer/core/RunState.h"

#include <QImage>
#include <QPainter>

#include <memory>

using namespace viewer;

namespace {

bool flag(int bits)
{
    return bits != 0;
}

// Reads the run state; true when the input paints the report.
bool readRun(fuzz::Input &in, RunState &s)
{
    const std::uint8_t options = in.byte();
    s.plot.setChartSize(options & 1 ? ChartSize::Open : ChartSize::Close);
    s.options.showZones = flag(options & 2);
    s.options.showLimits = flag(options & 4);
    s.options.reportMode = options & 8 ? ReportMode::Cursors : ReportMode::TestResults;
    s.options.showDeltaT = flag(options & 16);
    s.options.reportHighlight = flag(options & 32);
    const bool rawBits = options & 64;

    s.header.runId = s.header.loadedRunId = QStringLiteral("1");
    s.header.channelCount = in.byte() % (kChannels + 1);
    const std::uint16_t shown = in.u16();
    for (int i = 0; i < kChannels; ++i) {
        s.channels.show[size_t(i)] = shown & (1u << i) ? true : false;
        s.channels.channelColour[size_t(i)] = 0xFF000000u | (0x2040E0u * unsigned(i + 1));
    }
    s.context.zoneCount = in.byte() % (kZoneSlots + 1);

    s.header.samplePeriodMs = in.line();
    s.samples.periodSec = float(conv::asciiToDouble(s.header.samplePeriodMs) / 1000);
    s.header.validChannel = in.line();
    s.header.tcLocation = in.line();
    s.header.channelNum = in.line();
    s.context.beltSpeed = in.line();
    s.window.liquidousTemp = in.line();
    s.window.targetPeakTemp = in.line();
    s.window.soakStartT = in.line();
    s.window.soakEndT = in.line();
    for (int z = 0; z < s.context.zoneCount; ++z) {
        s.context.topHeater[size_t(z)] = in.line();
        s.context.bottomHeater[size_t(z)] = in.line();
        s.context.runZoneLength[size_t(z)] = in.line();
    }

    int n = 0;
    while (!in.atEnd() && n < kMaxSamples && s.header.channelCount > 0) {
        for (int c = 0; c < s.header.channelCount; ++c)
            s.samples.values[size_t(c)][size_t(n)] = rawBits ? in.real() : float(in.u16()) / 10.f;
        ++n;
    }
    s.samples.count = n;
    return options & 128;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::guiApplication();
    static msg::Recorder messages;
    messages.hasFallback = true;
    static testsupport::DatabaseFixture db;
    FUZZ_CHECK(db.ok());
    static const auto blank = std::make_unique<RunState>();
    static const auto state = std::make_unique<RunState>();
    RunState &s = *state;
    s = *blank;
    fuzz::Input in(data, size);
    const bool report = readRun(in, s);

    // The images are made once: a fresh image each run spends most of the
    // run on the sanitizers' page faults, not on painting.
    static QImage screen(1280, 948, QImage::Format_RGB32);
    static QImage page = [] {
        // A quarter of the report's resolution: every routine runs, on a
        // small page.
        QImage image(945, 655, QImage::Format_RGB32);
        image.setDotsPerMeterX(3150);
        image.setDotsPerMeterY(3150);
        return image;
    }();
    if (!report) {
        screen.fill(Qt::white);
        QPainter p(&screen);
        PainterSurface surface(p);
        ChartInputs inputs;
        inputs.showLimits = s.options.showLimits;
        inputs.showZones = s.options.showZones;
        inputs.loaded = {s.window.liquidousTemp, s.window.targetPeakTemp, s.window.soakStartT, s.window.soakEndT};
        const ChartDrawer drawer(ChartOptions::screen(s, 1.f, 1.f));
        const ChartGeometry g = chartGeometry(s, inputs, drawer.options());
        s.placedZones = placedZones(g);
        drawer.drawFrame(surface, s.plot.chartSize == ChartSize::Open);
        drawer.drawChart(surface, s, g, inputs, nullptr);
        drawer.drawDeltaTCurve(surface, s.deltaT, g);
        drawer.drawChannelLabels(surface, s.header, s.channels);
        drawer.drawTimeCaption(surface, s.plot.chartSize);
    } else {
        page.fill(Qt::white);
        QPainter p(&page);
        report::writeBackReportFigures(s, s.results, s.deltaT);
        report::paintReport(p, page, report::buildReportModel(s));
    }
    messages.clear();
    return 0;
}
