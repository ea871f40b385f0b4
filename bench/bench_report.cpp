// The test report of the largest run (16 channels x 18000 samples, every
// channel shown, zones on, portrait capacity "14"): written as a PDF file
// (goal: under 1 s) and shown in the print preview until its first page is
// there (goal: under 1 s).
//
//   bench_report [rounds=3]

#include "bench/BenchRun.h"
#include "report/ReportPrinting.h"
#include "report/core/Report.h"
#include "shell/db/Connection.h"
#include "viewer/core/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void fillLargestRun(viewer::RunState &s)
{
    s.runId = QStringLiteral("1");
    s.channelNum = QStringLiteral("14");
    s.validChannel = QStringLiteral("16");
    s.channelCount = viewer::kChannels;
    s.tcLocation = QStringLiteral("a1111111111111111a");
    s.sampleCount = viewer::kMaxSamples;
    s.samplePeriodMs = QStringLiteral("100");
    s.samplePeriodSec = 0.1f;
    s.beltSpeed = QStringLiteral("120");
    s.showZones = QStringLiteral("1");
    s.showLimits = QStringLiteral("1");
    s.reportHighlight = QStringLiteral("1");
    s.zoneCount = 7;
    s.soakStartT = QStringLiteral("90");
    s.soakEndT = QStringLiteral("130");
    s.liquidousTemp = QStringLiteral("183");
    s.targetPeakTemp = QStringLiteral("250");
    for (int k = 0; k < s.zoneCount; ++k) {
        s.topHeater[k] = QString::number(k == 0 || k == s.zoneCount - 1 ? 50 : 100 + 30 * k);
        s.bottomHeater[k] = s.topHeater[k];
        s.runZoneLength[k + 1] = QStringLiteral("60");
    }
    for (int c = 0; c < viewer::kChannels; ++c) {
        s.show[c] = QStringLiteral("-1");
        s.channelColour[c] = qRgb(16 * c, 255 - 16 * c, (97 * c) % 256);
        s.riseTime[c] = QStringLiteral("00:01:30");
        s.riseTimeSec[c] = QStringLiteral("90.0");
        s.riseRate[c] = QStringLiteral("1.5");
        s.preheatMax[c] = QStringLiteral("125");
        s.secondDipTime[c] = QStringLiteral("1.5");
        s.mainDipTime[c] = QString::number(3.0 + 0.1 * c, 'f', 1);
        s.wavePeak[c] = QStringLiteral("245");
        for (int i = 0; i < viewer::kMaxSamples; ++i) {
            const double rise = i < 9000 ? i : 18000 - i;
            s.samples[c][i] = float(25.0 + rise * 0.026 + c * 0.7 + 2.0 * std::sin(i / 40.0));
        }
    }
    s.peakDiff = QStringLiteral("1.5");
}

template <class F> double bestMs(int rounds, F work)
{
    double best = 1e9;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("datapro.mdb"));
    if (!benchrun::createStarterDatabase(path))
        return 1;
    Connection connection;
    if (!connection.Open(path)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(connection.error()));
        return 1;
    }
    db::setDefaultConnection(&connection);

    viewer::RunState &state = viewer::runState();
    fillLargestRun(state);

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    bool ok = true;
    const double pdfMs = bestMs(rounds, [&] { ok = report::writeReportPdf(pdf, report::reportView(), state) && ok; });
    std::printf("report of the largest run to PDF: %8.1f ms (goal: under 1000 ms)%s, %lld bytes\n", pdfMs,
                pdfMs < 1000 ? "" : "  MISSED", static_cast<long long>(QFileInfo(pdf).size()));

    int pages = 0;
    const double previewMs = bestMs(rounds, [&] {
        report::CReportPreview preview(nullptr);
        preview.resize(1000, 1200);
        preview.show();
        while (preview.previewWidget()->pageCount() < 1)
            QApplication::processEvents();
        QApplication::processEvents();
        pages = preview.previewWidget()->pageCount();
    });
    std::printf("print preview's first page:       %8.1f ms (goal: under 1000 ms)%s, %d page(s)\n", previewMs,
                previewMs < 1000 ? "" : "  MISSED", pages);

    db::setDefaultConnection(nullptr);
    return ok && pages == 1 ? 0 : 1;
}
