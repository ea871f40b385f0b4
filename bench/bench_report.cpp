// The test report of the largest run (16 channels x 18000 samples, every
// channel shown, zones on, portrait capacity "14"):
//   report to PDF     written as a PDF file by a process that has written it
//                     before (goal: under 1 s);
//   print preview     shown until its first page is there (goal: under 1 s);
//   first print       打印 into a PDF file by a fresh process that has
//                     shown the run viewer on the starter database, as the
//                     program has before a print (goal: at most 1.5 x the
//                     later prints of the same processes, whose median is
//                     printed beside it);
//   kept after it     the resident size the first print adds to that
//                     process (goal: at most 30 MB; the peak beside it).
// Each figure is the median of its rounds, the best beside it; the fresh
// process figures are those of `rounds` processes, each printing once and
// then five more times.
//
//   bench_report [rounds=5]
//   bench_report --fresh DATABASE   (one fresh process, for the above)

#include "bench/BenchRun.h"
#include "report/ReportPrinting.h"
#include "shell/PyrotraceView.h"
#include "shell/core/Commands.h"
#include "shell/db/Connection.h"
#include "viewer/ProfileViewer.h"
#include "viewer/core/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

void fillLargestRun(viewer::RunState &s)
{
    s.header.runId = QStringLiteral("1");
    s.header.channelNum = QStringLiteral("14");
    s.header.validChannel = QStringLiteral("16");
    s.header.channelCount = viewer::kChannels;
    s.header.tcLocation = QStringLiteral("a1111111111111111a");
    s.samples.count = viewer::kMaxSamples;
    s.header.samplePeriodMs = QStringLiteral("100");
    s.samples.periodSec = 0.1f;
    s.context.beltSpeed = QStringLiteral("120");
    s.options.showZones = true;
    s.options.showLimits = true;
    s.options.reportHighlight = true;
    s.options.showDeltaT = true;
    s.context.zoneCount = 7;
    s.window.soakStartT = QStringLiteral("90");
    s.window.soakEndT = QStringLiteral("130");
    s.window.liquidousTemp = QStringLiteral("183");
    s.window.targetPeakTemp = QStringLiteral("250");
    for (int k = 0; k < s.context.zoneCount; ++k) {
        s.context.topHeater[k] = QString::number(k == 0 || k == s.context.zoneCount - 1 ? 50 : 100 + 30 * k);
        s.context.bottomHeater[k] = s.context.topHeater[k];
        s.context.runZoneLength[k + 1] = QStringLiteral("60");
    }
    for (int c = 0; c < viewer::kChannels; ++c) {
        s.channels.show[c] = true;
        s.channels.channelColour[c] = qRgb(16 * c, 255 - 16 * c, (97 * c) % 256);
        s.results.riseTime[c] = QStringLiteral("00:01:30");
        s.results.riseTimeSec[c] = QStringLiteral("90.0");
        s.results.riseRate[c] = QStringLiteral("1.5");
        s.results.preheatMax[c] = QStringLiteral("125");
        s.results.secondDipTime[c] = QStringLiteral("1.5");
        s.results.mainDipTime[c] = QString::number(3.0 + 0.1 * c, 'f', 1);
        s.results.wavePeak[c] = QStringLiteral("245");
        for (int i = 0; i < viewer::kMaxSamples; ++i) {
            const double rise = i < 9000 ? i : 18000 - i;
            s.samples.values[c][i] = float(25.0 + rise * 0.026 + c * 0.7 + 2.0 * std::sin(i / 40.0));
        }
    }
    s.results.peakDiff = QStringLiteral("1.5");
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The median and the least of a figure's rounds (times, or sizes in MB).
struct Rounds {
    std::vector<double> v;
    double median() const { return benchrun::median(v); }
    double best() const { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
};

const char *verdict(bool met)
{
    return met ? "PASS" : "FAIL";
}

// A figure of this process's /proc/self/status ("VmRSS", "VmHWM"), in MB.
double statusMb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key) && line.size() > qsizetype(qstrlen(key)) && line[qstrlen(key)] == ':')
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

constexpr int kLaterPrints = 5;

// One fresh process on `database`: the run viewer is shown (its first run
// and its chart), then the report is printed with 打印 into a PDF file once
// and then kLaterPrints more times. Prints the first print's ms, the later
// ones' median, and the resident size the first print kept and its peak
// above the start, in MB.
int freshMode(const QString &database)
{
    Connection connection;
    if (!connection.Open(database))
        return 1;
    db::setDefaultConnection(&connection);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    report::setPrinterChooser([&](QPrinter &printer, bool, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    CPyrotraceView hub;
    CProfileViewer *viewer = CProfileViewer::open(&hub);
    viewer->repaint();
    fillLargestRun(viewer::runState());

    QFile clear(QStringLiteral("/proc/self/clear_refs")); // "5" starts the peak afresh
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = statusMb("VmRSS");
    auto print = [&] {
        QFile::remove(pdf);
        report::OnPrintCommand(cmd::FilePrint, viewer);
    };
    const double first = msOf(print);
    const double kept = statusMb("VmRSS") - before;
    const double peak = statusMb("VmHWM") - before;
    const bool ok = QFileInfo(pdf).size() > 0;
    Rounds later;
    for (int k = 0; k < kLaterPrints; ++k)
        later.v.push_back(msOf(print));
    delete viewer;
    db::setDefaultConnection(nullptr);
    std::printf("%.3f %.3f %.3f %.3f\n", first, later.median(), kept, peak);
    return ok && QFileInfo(pdf).size() > 0 ? 0 : 1;
}

struct Fresh {
    Rounds first, later, kept, peak;
};

bool runFresh(const QString &database, Fresh &f)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fresh"), database});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 4)
        return false;
    f.first.v.push_back(parts[0].toDouble());
    f.later.v.push_back(parts[1].toDouble());
    f.kept.v.push_back(parts[2].toDouble());
    f.peak.v.push_back(parts[3].toDouble());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--fresh") == 0)
        return freshMode(QString::fromLocal8Bit(argv[2]));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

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
    // The report printed into a PDF file, as a print to a file does.
    const auto printPdf = [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return report::printReport(printer, nullptr);
    };
    bool ok = printPdf(); // the fonts' first use
    Rounds pdfMs;
    for (int k = 0; k < rounds; ++k)
        pdfMs.v.push_back(msOf([&] { ok = printPdf() && ok; }));
    std::printf("report of the largest run to PDF: %8.1f ms median, %8.1f best (goal: under 1000 ms) %s, %lld bytes\n",
                pdfMs.median(), pdfMs.best(), verdict(pdfMs.median() < 1000),
                static_cast<long long>(QFileInfo(pdf).size()));

    int pages = 0;
    Rounds previewMs;
    for (int k = 0; k < rounds; ++k)
        previewMs.v.push_back(msOf([&] {
            report::CReportPreview preview(nullptr);
            preview.resize(1000, 1200);
            preview.show();
            while (preview.previewWidget()->pageCount() < 1)
                QApplication::processEvents();
            QApplication::processEvents();
            pages = preview.previewWidget()->pageCount();
        }));
    std::printf("print preview's first page:       %8.1f ms median, %8.1f best (goal: under 1000 ms) %s, %d page(s)\n",
                previewMs.median(), previewMs.best(), verdict(previewMs.median() < 1000), pages);
    db::setDefaultConnection(nullptr);
    connection.Close();

    Fresh fresh;
    for (int k = 0; k < rounds; ++k)
        if (!runFresh(path, fresh)) {
            std::fprintf(stderr, "a fresh process failed\n");
            return 1;
        }
    const double goalMs = 1.5 * fresh.later.median();
    std::printf("first print of a fresh process:   %8.1f ms median, %8.1f best (goal: at most 1.5 x the later "
                "prints' %.1f ms = %.1f ms) %s\n",
                fresh.first.median(), fresh.first.best(), fresh.later.median(), goalMs,
                verdict(fresh.first.median() <= goalMs));
    std::printf("resident size kept after it:      %8.1f MB median, %8.1f best (goal: at most 30 MB) %s, peak %.1f MB "
                "above the start\n",
                fresh.kept.median(), fresh.kept.best(), verdict(fresh.kept.median() <= 30), fresh.peak.median());
    return ok && pages == 1 ? 0 : 1;
}
