#include "bench/BenchRun.h"

#include "logger/runformat/RunFormat.h"
#include "shell/db/SqlScript.h"

#include <QFile>

#include <cstdio>
#include <ctime>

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

int largeRunTenths(int r, int s)
{
    const int rise = r < 9000 ? r : 18000 - r;
    return 250 + rise * 26 / 10 + s * 7 + (r * 13 + s) % 50;
}

namespace {
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

bool createStarterDatabase(const QString &path)
{
    QString error;
    if (db::createDatabaseFile(path, readFile(QStringLiteral(PYRO_SOURCE_DIR "/resources/schema.sql")),
                               readFile(QStringLiteral(PYRO_SOURCE_DIR "/resources/seed.sql")), &error))
        return true;
    std::fprintf(stderr, "database: %s\n", qPrintable(error));
    return false;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace benchrun
