#pragma once
// The runs the benchmarks store: a sample text of `samples` x `inputs`
// groups, each the tenths of a degree `tenths(sample, input)` gives, written
// with the run format's own writers, so a benchmark stores what the import
// would.

#include <QByteArray>

#include <functional>

namespace benchrun {

using Tenths = std::function<int(int sample, int input)>;

// The sample text (no closing zero), as the viewer decodes it.
QByteArray sampleText(int samples, int inputs, const Tenths &tenths);

// The same as stored in `Run Data`: the text and its closing zero.
QByteArray storedRun(int samples, int inputs, const Tenths &tenths);

} // namespace benchrun
