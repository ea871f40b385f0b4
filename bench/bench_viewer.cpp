// The run viewer and the report on a database of many runs (made by
// bench_makedb), each through the program's own chain, against the starter
// file and a reference database of one run of the same size:
//   viewer open        the hub's command to the painted page: the viewer
//                      window, its first run and its lists, on the database
//                      against the reference, whose first run is the same
//                      (goal: at most 1.5 x the reference's, what the runs
//                      listed add); the starter's, whose run is small, is
//                      printed beside as a floor;
//   product click      the product's run list (all of its runs) and its
//                      latest run opened and painted (goal: 150 ms);
//   open the latest    a click on the latest run's row, the load chain and
//                      the first paint (goal: 40 ms);
//   report to PDF      the open run's test report, its texts read from the
//                      database (goal: at most 1.2 x the reference's);
//   memory             what the viewer with the latest run open adds to a
//                      fresh process, beyond the same on the starter file,
//                      as heap in use: on the reference, the open run alone
//                      (goal: at most twice the run's samples as floats);
//                      on the database, the same run and the run list,
//                      whose share is weighed per run listed (goal: at most
//                      256 bytes a run). The resident size is printed beside
//                      each, with no goal of its own.
// Each figure is the median of the rounds (of the memory figures, of seven
// processes each); the three databases take their turns within each round.
// Heap in use is what the program holds; a fresh process's resident size
// also keeps what the allocator was given for a moment during the open, and
// varies by a few hundred kilobytes from one process to the next.
//
//   bench_makedb /tmp/one.mdb 1 18000 16
//   bench_makedb /tmp/many.mdb 2000 18000 16
//   bench_viewer /tmp/many.mdb /tmp/one.mdb [rounds=5]
//   bench_viewer --memory DATABASE   (one process's growth, for the above)

#include "bench/BenchRun.h"
#include "controls/MyList.h"
#include "report/ReportPrinting.h"
#include "shell/PyrotraceView.h"
#include "shell/core/Globals.h"
#include "shell/db/Connection.h"
#include "viewer/ProfileViewer.h"
#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/RunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The heap the process holds, in bytes: what malloc handed out and is not
// freed, in its arenas and mapped on its own.
qint64 heapBytes()
{
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
#else
    return 0;
#endif
}

// The resident size of the process, in bytes.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * 4096 : 0;
}

struct Figures {
    std::vector<double> open, product, run, report;
    qint64 rawBytes = 0; // the latest run's samples as floats
    int samples = 0;     // of the run the viewer opens first
    int runs = 0;        // rows of the run list
    double openMs() const { return benchrun::median(open); }
    double productMs() const { return benchrun::median(product); }
    double runMs() const { return benchrun::median(run); }
    double reportMs() const { return benchrun::median(report); }
};

CProfilerViewerPage1 *chartPage(CProfileViewer *v)
{
    return qobject_cast<CProfilerViewerPage1 *>(v->page());
}

// One database of the comparison, open on a connection of its own.
struct Subject {
    QString path;
    std::unique_ptr<Connection> connection;
    Figures f;
};

// One round on `s`: its connection is the default while it runs, the
// viewer on `state`.
void measureRound(Subject &s, viewer::RunState &state, CPyrotraceView &hub, const QString &pdf, bool counted)
{
    db::setDefaultConnection(s.connection.get());
    Figures &f = s.f;
    CProfileViewer *v = nullptr;
    const double o = msOf([&] {
        v = CProfileViewer::open(&hub, state);
        v->repaint();
    });
    CProfilerViewerPage1 *page = chartPage(v);
    f.samples = state.samples.count;
    const double p = msOf([&] {
        page->runLists().OnProductClick(0);
        page->repaint();
    });
    f.runs = page->runList()->GetItemCount();
    double r = 0;
    if (f.runs > 1) {
        // Another run first, so that the click opens the latest one again.
        page->runLists().OnRunClick(1);
        r = msOf([&] {
            page->runLists().OnRunClick(0);
            page->repaint();
        });
    }
    const viewer::RunState &st = state;
    f.rawBytes = qint64(st.samples.count) * st.header.channelCount * qint64(sizeof(float));
    // The report printed into a PDF file, as a print to a file does.
    const double rep = msOf([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        report::printReport(printer, report::PrintedRun(state), nullptr);
    });
    delete v;
    db::setDefaultConnection(nullptr);
    if (!counted)
        return;
    f.open.push_back(o);
    f.product.push_back(p);
    if (f.runs > 1)
        f.run.push_back(r);
    f.report.push_back(rep);
}

// The databases are measured in turn within each round, so that a change
// of the machine's load falls on all of them alike. The first round warms
// the file cache and the program; it is not counted.
bool measureAll(std::vector<Subject> &subjects, int rounds, const QString &pdf)
{
    for (Subject &s : subjects) {
        s.connection = std::make_unique<Connection>(QStringLiteral("bench-") + QFileInfo(s.path).fileName());
        if (!s.connection->Open(s.path)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(s.path), qPrintable(s.connection->error()));
            return false;
        }
    }
    const auto state = std::make_unique<viewer::RunState>();
    CPyrotraceView hub;
    for (int k = 0; k <= rounds; ++k)
        for (Subject &s : subjects)
            measureRound(s, *state, hub, pdf, k > 0);
    for (Subject &s : subjects)
        s.connection->Close();
    return true;
}

// The growth of this process from its start to the viewer open on `path`
// with the latest run opened: heap in use, then resident size. The run
// state is made first, as the program makes it at its start.
int memoryMode(const QString &path)
{
    const auto state = std::make_unique<viewer::RunState>();
    const qint64 heap = heapBytes();
    const qint64 resident = residentBytes();
    Connection connection(QStringLiteral("bench-memory"));
    if (!connection.Open(path))
        return 1;
    db::setDefaultConnection(&connection);
    CPyrotraceView hub;
    CProfileViewer *v = CProfileViewer::open(&hub, *state);
    v->repaint();
    chartPage(v)->runLists().OnProductClick(0);
    chartPage(v)->repaint();
    std::printf("%lld %lld\n", static_cast<long long>(heapBytes() - heap),
                static_cast<long long>(residentBytes() - resident));
    delete v;
    db::setDefaultConnection(nullptr);
    return 0;
}

constexpr int kMemoryProcesses = 7;

struct Growth {
    double heap = 0, resident = 0;
};

Growth growthOf(const QString &path)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
    p.waitForFinished(-1);
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(0).toDouble(), parts.value(1).toDouble()};
}

// The median of each figure over the processes, less the starter's.
struct Memory {
    std::vector<double> heap, resident;
    void add(Growth g)
    {
        heap.push_back(g.heap);
        resident.push_back(g.resident);
    }
    Growth beyond(const Memory &base) const
    {
        return {benchrun::median(heap) - benchrun::median(base.heap),
                benchrun::median(resident) - benchrun::median(base.resident)};
    }
};

// One memory figure against the open run's `rawBytes` of samples: the heap
// in use, with its verdict where a goal is given, and the resident size
// beside it.
void printMemory(const char *what, const Growth &g, double rawBytes, const benchrun::Goal *goal)
{
    const double raw = std::max(rawBytes, 1.0);
    const std::string verdict = goal ? "  " + goal->verdict(g.heap / raw) : std::string();
    std::printf("  %-20s heap %5.2f MB, %4.2f x%s; resident %5.2f MB, %4.2f x\n", what, g.heap / 1e6, g.heap / raw,
                verdict.c_str(), g.resident / 1e6, g.resident / raw);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_viewer DATABASE [REFERENCE] [rounds=5]\n");
        return 2;
    }
    g_rcMainClient = QRect(0, 40, 1280, 950);
    const QString starter = QCoreApplication::applicationDirPath() + "/starter/datapro.mdb";
    if (argc == 3 && qstrcmp(argv[1], "--memory") == 0)
        return memoryMode(QString::fromLocal8Bit(argv[2]));
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_viewer DATABASE REFERENCE [rounds=5]\n");
        return 2;
    }
    const QString subject = QString::fromLocal8Bit(argv[1]);
    const QString reference = QString::fromLocal8Bit(argv[2]);
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    // A process's resident growth varies by a few hundred kilobytes from
    // one process to the next: each figure is the median of several, the
    // three files taking turns.
    Memory ofStarter, ofSubject, ofReference;
    for (int k = 0; k < kMemoryProcesses; ++k) {
        ofStarter.add(growthOf(starter));
        ofSubject.add(growthOf(subject));
        ofReference.add(growthOf(reference));
    }
    const Growth growth = ofSubject.beyond(ofStarter);
    const Growth refGrowth = ofReference.beyond(ofStarter);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    std::vector<Subject> subjects(3);
    subjects[0].path = starter;
    subjects[1].path = reference;
    subjects[2].path = subject;
    if (!measureAll(subjects, rounds, pdf))
        return 1;
    const Figures &first = subjects[0].f, &ref = subjects[1].f, &sub = subjects[2].f;

    std::printf("%s: %d runs listed; reference %s; median of %d rounds\n", qPrintable(QFileInfo(subject).fileName()),
                sub.runs, qPrintable(QFileInfo(reference).fileName()), rounds);
    // The same first run opens on both: what differs is the runs listed.
    const double refOpen = std::max(ref.openMs(), 1e-3);
    const benchrun::Goal openGoal{1.5, "x the reference's"};
    std::printf("viewer open:          the starter file %6.1f ms (its run of %d samples)\n", first.openMs(),
                first.samples);
    std::printf("  the reference:      %8.1f ms, %d runs listed\n", ref.openMs(), ref.runs);
    std::printf("  with %5d runs:     %8.1f ms: %5.2f x  %s\n", sub.runs, sub.openMs(), sub.openMs() / refOpen,
                openGoal.verdict(sub.openMs() / refOpen).c_str());
    std::printf("product click:        %8.1f ms  %s\n", sub.productMs(),
                benchrun::Goal{150, "ms"}.verdict(sub.productMs()).c_str());
    if (sub.runs > 1)
        std::printf("open the latest run:  %8.1f ms  %s\n", sub.runMs(),
                    benchrun::Goal{40, "ms"}.verdict(sub.runMs()).c_str());
    const double reportRatio = sub.reportMs() / std::max(ref.reportMs(), 1e-3);
    std::printf("report to PDF:        %8.1f ms, reference %6.1f ms: %5.2f x  %s\n", sub.reportMs(), ref.reportMs(),
                reportRatio, benchrun::Goal{1.2, "x the reference's"}.verdict(reportRatio).c_str());
    // The reference holds one run the size of the database's latest.
    std::printf("memory beyond the starter's, against the open run's %.2f MB of samples:\n",
                double(ref.rawBytes) / 1e6);
    const benchrun::Goal runGoal{2, "x the samples"};
    printMemory("the open run alone:", refGrowth, double(ref.rawBytes), &runGoal);
    // The database adds its run list to the same run. The list grows with
    // the runs listed, not with what they hold: it is weighed per run listed.
    char with[64];
    std::snprintf(with, sizeof with, "with %d runs:", sub.runs);
    printMemory(with, growth, double(sub.rawBytes), nullptr);
    if (sub.runs > ref.runs) {
        const double perRun = (growth.heap - refGrowth.heap) / (sub.runs - ref.runs);
        std::printf("    of which the run list, a run: heap %.0f bytes  %s; resident %.0f bytes\n", perRun,
                    benchrun::Goal{256, "bytes"}.verdict(perRun).c_str(),
                    (growth.resident - refGrowth.resident) / (sub.runs - ref.runs));
    }
    return 0;
}
