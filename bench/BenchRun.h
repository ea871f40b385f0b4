#pragma once
// What the benchmarks share: the runs they store (a sample text of
// `samples` x `inputs` groups, each the tenths of a degree
// `tenths(sample, input)` gives, written with the run format's own writers,
// so a benchmark stores what the import would), and the timing of rounds
// and the verdict of each figure against its goal.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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

// The largest run (18000 samples x 16 inputs) as the newest run of the
// seed product "A Large", every channel shown, three annotations on it:
// the run the viewer opens first; the error goes to stderr.
bool createLargestRunDatabase(const QString &path);

// This thread's own CPU time, in ms.
double threadCpuMs();

// The median of `values` (of an even count, the mean of the middle two); 0
// of none. A figure is the median of its rounds: one round that a busy
// machine slowed, or one that ran alone, moves it little.
double median(std::vector<double> values);

// The times of each round of one piece of work, in ms: wall-clock time and
// this thread's own CPU time (which other work on the machine does not
// inflate).
struct Rounds {
    std::vector<double> wallMs, cpuMs;
    double median() const { return benchrun::median(wallMs); }
    double cpuMedian() const { return benchrun::median(cpuMs); }
    double best() const { return wallMs.empty() ? 0 : *std::min_element(wallMs.begin(), wallMs.end()); }

    // Times one more round of `work`.
    template <class F> void time(F work)
    {
        QElapsedTimer t;
        const double cpu = threadCpuMs();
        t.start();
        work();
        wallMs.push_back(t.nsecsElapsed() / 1e6);
        cpuMs.push_back(threadCpuMs() - cpu);
    }
};

template <class F> Rounds timeRounds(int rounds, F work)
{
    Rounds r;
    for (int k = 0; k < rounds; ++k)
        r.time(work);
    return r;
}

// A figure's goal: at most `limit` (under it where `strict`) in `unit`.
struct Goal {
    double limit = 0;
    std::string unit;
    bool strict = false;

    bool metBy(double value) const { return strict ? value < limit : value <= limit; }
    // "goal <= 8 ms  PASS" for `value`.
    std::string verdict(double value) const;
};

// One timed figure on a line of its own: its name (padded to `width`), the
// median of its rounds with the best round and the median CPU time beside
// it, and its verdict against `goal` in ms.
void printTiming(const char *what, int width, const Rounds &r, const Goal &goal);

} // namespace benchrun
