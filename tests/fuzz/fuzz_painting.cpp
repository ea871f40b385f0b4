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

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads the run state; true when the input paints the report.
bool readRun(fuzz::Input &in, RunState &s)
{
    const std::uint8_t options = in.byte();
    s.setChartSize(options & 1 ? QStringLiteral("open") : QStringLiteral("close"));
    s.showZones = flag(options & 2);
    s.showLimits = flag(options & 4);
    s.reportMode = options & 8 ? 1 : 0;
    s.showDeltaT = flag(options & 16);
    s.reportHighlight = flag(options & 32);
    const bool rawBits = options & 64;

    s.runId = s.loadedRunId = QStringLiteral("1");
    s.channelCount = in.byte() % (kChannels + 1);
    const std::uint16_t shown = in.u16();
    for (int i = 0; i < kChannels; ++i) {
        s.show[size_t(i)] = shown & (1u << i) ? QStringLiteral("-1") : QStringLiteral("0");
        s.channelColour[size_t(i)] = 0xFF000000u | (0x2040E0u * unsigned(i + 1));
    }
    s.zoneCount = in.byte() % (kZoneSlots + 1);

    s.samplePeriodMs = in.line();
    s.samplePeriodSec = float(conv::asciiToDouble(s.samplePeriodMs) / 1000);
    s.validChannel = in.line();
    s.tcLocation = in.line();
    s.channelNum = in.line();
    s.beltSpeed = in.line();
    s.liquidousTemp = in.line();
    s.targetPeakTemp = in.line();
    s.soakStartT = in.line();
    s.soakEndT = in.line();
    for (int z = 0; z < s.zoneCount; ++z) {
        s.topHeater[size_t(z)] = in.line();
        s.bottomHeater[size_t(z)] = in.line();
        s.runZoneLength[size_t(z)] = in.line();
    }

    int n = 0;
    while (!in.atEnd() && n < kMaxSamples && s.channelCount > 0) {
        for (int c = 0; c < s.channelCount; ++c)
            s.samples[size_t(c)][size_t(n)] = rawBits ? in.real() : float(in.u16()) / 10.f;
        ++n;
    }
    s.sampleCount = n;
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
        inputs.showLimits = s.showLimits == QLatin1String("1");
        inputs.showZones = s.showZones == QLatin1String("1");
        inputs.loaded = {s.liquidousTemp, s.targetPeakTemp, s.soakStartT, s.soakEndT};
        const ChartDrawer drawer(ChartOptions::screen(s, 1.f, 1.f));
        const ChartGeometry g = chartGeometry(s, inputs, drawer.options());
        storeChartGeometry(s, g);
        drawer.drawFrame(surface, s.chartSize == QLatin1String("open"));
        drawer.drawChart(surface, s, g, inputs, nullptr);
        drawer.drawDeltaTCurve(surface, s, g);
        drawer.drawChannelLabels(surface, s);
        drawer.drawTimeCaption(surface, s.chartSize);
    } else {
        page.fill(Qt::white);
        QPainter p(&page);
        report::ReportView view;
        report::paintReport(p, page, view, s);
    }
    messages.clear();
    return 0;
}
