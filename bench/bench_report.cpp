// The test report of the largest run (16 channels x 18000 samples, every
// channel shown, zones, limits, the highlight and the difference curve on,
// portrait capacity "14"), the run opened as the run viewer opens it (the
// hub's command, the newest run of the product, the load chain with its
// analysis) and the options set with the chart page's own boxes:
//   report to PDF     the print command (打印) into a PDF file by a process
//                     that has printed it before (goal: under 1 s);
//   print preview     the preview command until its first page is there
//                     (goal: under 1 s);
//   first print       打印 into a PDF file by a fresh process that has
//                     shown the run viewer with that run, as the program
//                     has before a print (goal: at most 1.5 x the later
//                     prints of the same processes, whose median is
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
#include "shell/core/Globals.h"
#include "shell/db/Connection.h"
#include "viewer/ProfileViewer.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/ChartPage.h"
#include "viewer/core/RunState.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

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

// The run viewer opened from the hub on `state` and the default connection, with its
// first run (the largest, the newest) open and the report's options set on
// its chart page. Null, with the reason on stderr, when the run did not open
// whole.
CProfileViewer *openViewer(CPyrotraceView &hub, viewer::RunState &state)
{
    CProfileViewer *viewer = CProfileViewer::open(&hub, state);
    viewer->repaint();
    auto *page = qobject_cast<CProfilerViewerPage1 *>(viewer->page());
    const viewer::RunState &s = state;
    if (!page || s.samples.count != viewer::kMaxSamples || s.header.channelCount != viewer::kChannels
        || s.context.zoneCount <= 0) {
        std::fprintf(stderr, "the largest run did not open (%d samples, %d channels, %d zones)\n", s.samples.count,
                     s.header.channelCount, s.context.zoneCount);
        delete viewer;
        return nullptr;
    }
    for (int id :
         {viewer::pageid::ZonesBox, viewer::pageid::LimitsBox, viewer::pageid::HighlightBox, viewer::pageid::DeltaTBox})
        if (!page->optionBox(id)->isChecked())
            page->optionBox(id)->click();
    page->repaint();
    if (!(s.options.showZones && s.options.showLimits && s.options.reportHighlight && s.options.showDeltaT)) {
        std::fprintf(stderr, "the report's options did not take\n");
        delete viewer;
        return nullptr;
    }
    return viewer;
}

// 打印 prints into `pdf`.
void printInto(const QString &pdf)
{
    report::setPrinterChooser([pdf](QPrinter &printer, bool, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
}

constexpr int kLaterPrints = 5;

// One fresh process on `database`: the run viewer is shown with its first
// run, then the report is printed with 打印 into a PDF file once and then
// kLaterPrints more times. Prints the first print's ms, the later ones'
// median, and the resident size the first print kept and its peak above the
// start, in MB.
int freshMode(const QString &database)
{
    Connection connection;
    if (!connection.Open(database))
        return 1;
    db::setDefaultConnection(&connection);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    printInto(pdf);
    const auto state = std::make_unique<viewer::RunState>();
    CPyrotraceView hub;
    CProfileViewer *viewer = openViewer(hub, *state);
    if (!viewer)
        return 1;

    QFile clear(QStringLiteral("/proc/self/clear_refs")); // "5" starts the peak afresh
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = statusMb("VmRSS");
    const auto print = [&] {
        QFile::remove(pdf);
        report::OnPrintCommand(cmd::FilePrint, viewer, report::PrintedRun(*state));
    };
    const benchrun::Rounds first = benchrun::timeRounds(1, print);
    const double kept = statusMb("VmRSS") - before;
    const double peak = statusMb("VmHWM") - before;
    const bool ok = QFileInfo(pdf).size() > 0;
    const benchrun::Rounds later = benchrun::timeRounds(kLaterPrints, print);
    delete viewer;
    db::setDefaultConnection(nullptr);
    std::printf("%.3f %.3f %.3f %.3f\n", first.median(), later.median(), kept, peak);
    return ok && QFileInfo(pdf).size() > 0 ? 0 : 1;
}

// The figures of the fresh processes, one value a process.
struct Fresh {
    std::vector<double> first, later, kept, peak;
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
    f.first.push_back(parts[0].toDouble());
    f.later.push_back(parts[1].toDouble());
    f.kept.push_back(parts[2].toDouble());
    f.peak.push_back(parts[3].toDouble());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    g_rcMainClient = QRect(0, 40, 1280, 950);
    if (argc == 3 && qstrcmp(argv[1], "--fresh") == 0)
        return freshMode(QString::fromLocal8Bit(argv[2]));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("datapro.mdb"));
    if (!benchrun::createLargestRunDatabase(path))
        return 1;
    Connection connection;
    if (!connection.Open(path)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(connection.error()));
        return 1;
    }
    db::setDefaultConnection(&connection);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    printInto(pdf);
    bool ok = true;
    int pages = 0;
    benchrun::Rounds pdfMs, previewMs;
    {
        const auto state = std::make_unique<viewer::RunState>();
        CPyrotraceView hub;
        CProfileViewer *viewer = openViewer(hub, *state);
        if (!viewer)
            return 1;
        const auto print = [&] {
            QFile::remove(pdf);
            report::OnPrintCommand(cmd::FilePrint, viewer, report::PrintedRun(*state));
            ok = ok && QFileInfo(pdf).size() > 0;
        };
        print(); // the fonts' first use
        pdfMs = benchrun::timeRounds(rounds, print);
        previewMs = benchrun::timeRounds(rounds, [&] {
            report::OnPrintCommand(cmd::FilePrintPreview, viewer, report::PrintedRun(*state));
            report::CReportPreview *preview = report::CReportPreview::showing();
            if (!preview) {
                ok = false;
                return;
            }
            while (preview->previewWidget()->pageCount() < 1)
                QApplication::processEvents();
            QApplication::processEvents();
            pages = preview->previewWidget()->pageCount();
            delete preview;
        });
        delete viewer;
    }
    const qint64 pdfBytes = QFileInfo(pdf).size();
    db::setDefaultConnection(nullptr);
    connection.Close();

    Fresh fresh;
    for (int k = 0; k < rounds; ++k)
        if (!runFresh(path, fresh)) {
            std::fprintf(stderr, "a fresh process failed\n");
            return 1;
        }
    benchrun::Rounds first, later;
    first.wallMs = fresh.first;
    later.wallMs = fresh.later;

    std::printf("test report of the largest run (%d samples x %d channels), median of %d rounds\n", viewer::kMaxSamples,
                viewer::kChannels, rounds);
    constexpr int w = 34;
    benchrun::printTiming("report to PDF (the print command)", w, pdfMs, {1000, "ms", true});
    std::printf("    %lld bytes\n", static_cast<long long>(pdfBytes));
    benchrun::printTiming("print preview's first page", w, previewMs, {1000, "ms", true});
    std::printf("    %d page(s)\n", pages);
    // A fresh process's times are its own wall-clock times; their CPU time is not measured here.
    std::printf("  %-*s %8.2f ms (best %7.2f)   %s\n", w, "first print of a fresh process", first.median(),
                first.best(),
                benchrun::Goal{1.5 * later.median(), "ms (1.5 x the later prints')"}.verdict(first.median()).c_str());
    std::printf("    the later prints of the same processes: %.2f ms (best %.2f)\n", later.median(), later.best());
    const double kept = benchrun::median(fresh.kept);
    std::printf("  %-*s %8.1f MB (best %7.1f)   %s, peak %.1f MB above the start\n", w, "resident size kept after it",
                kept, *std::min_element(fresh.kept.begin(), fresh.kept.end()),
                benchrun::Goal{30, "MB"}.verdict(kept).c_str(), benchrun::median(fresh.peak));
    if (!ok || pages != 1) {
        std::fprintf(stderr, "the report did not print whole (%d preview pages)\n", pages);
        return 1;
    }
    return 0;
}
