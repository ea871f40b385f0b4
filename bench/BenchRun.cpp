#include "bench/BenchRun.h"

#include "logger/runformat/RunFormat.h"

namespace benchrun {

QByteArray sampleText(int samples, int inputs, const Tenths &tenths)
{
    QByteArray text(qsizetype(samples) * inputs * runformat::kGroupChars, '0');
    char *out = text.data();
    for (int r = 0; r < samples; ++r)
        for (int s = 0; s < inputs; ++s, out += runformat::kGroupChars)
            runformat::writeGroup(out, tenths(r, s));
    return text;
}

QByteArray storedRun(int samples, int inputs, const Tenths &tenths)
{
    return runformat::storedRunData(sampleText(samples, inputs, tenths));
}

} // namespace benchrun
