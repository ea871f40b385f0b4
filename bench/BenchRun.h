#pragma once
// The runs the benchmarks store: a sample text of `samples` x `inputs`
// groups, each the tenths of a degree `tenths(sample, input)` gives, written
// with the run format's own writers, so a benchmark stores what the import
// would.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <functional>

namespace benchrun {

using Tenths = std::function<int(int sample, int input)>;

// The sample text (no closing zero), as the viewer decodes it.
QByteArray sampleText(int samples, int inputs, const Tenths &tenths);

// The same as stored in `Run Data`: the text and its closing zero.
QByteArray storedRun(int samples, int inputs, const Tenths &tenths);

// The largest run's profile per input: 25 to about 260 degrees and back
// over 18000 samples.
int largeRunTenths(int sample, int input);

// A new database file at `path` from the repository's schema and seed rows
// (the starter database); the error goes to stderr.
bool createStarterDatabase(const QString &path);

struct Timing {
    double wallMs = 1e9;
    double cpuMs = 1e9;
};

// This thread's own CPU time, in ms.
double threadCpuMs();

// The best of `rounds` runs, as wall-clock time and as the thread's own CPU
// time (which a machine busy with other work does not inflate).
template <class F> Timing best(int rounds, F work)
{
    Timing b;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        const double cpu = threadCpuMs();
        t.start();
        work();
        b.wallMs = std::min(b.wallMs, t.nsecsElapsed() / 1e6);
        b.cpuMs = std::min(b.cpuMs, threadCpuMs() - cpu);
    }
    return b;
}

} // namespace benchrun
