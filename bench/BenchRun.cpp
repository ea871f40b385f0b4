/*
 * Builds the runs and databases the benchmarks read, and formats their timings. sampleText fills a
 * buffer sample by sample, each input's group kGroupChars wide, through runformat's own writer;
 * storedRun passes that text to storedRunData. createLargestRunDatabase first makes the starter
 * database from the schema and seed scripts, then rewrites the seed product and adds one large run
 * and its annotations over a temporary named SQLite connection. median, Goal::verdict, printTiming
 * and threadCpuMs turn Rounds into printed lines.
 */
#include "bench/BenchRun.h"

#include "logger/runformat/RunFormat.h"
#include "shell/db/SqlScript.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace benchrun {

QByteArray sampleText(int samples, int inputs, const Tenths &tenths)
{
    // Casting to qsizetype before multiplying keeps the size out of int arithmetic; the '0' fill
    // is overwritten group by group.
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
    // Rises with the sample up to 9000, then falls back: r=0 gives 0, r=9000 gives 9000, r=17999
    // gives 1.
    const int rise = r < 9000 ? r : 18000 - r;
    // r=0,s=0 gives 250; r=9000,s=15 gives 250+23400+105+15 = 23770.
    return 250 + rise * 26 / 10 + s * 7 + (r * 13 + s) % 50;
}

namespace {
QString readFile(const QString &path)
{
    QFile f(path);
    // An unreadable file yields an empty script rather than an error.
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

bool createLargestRunDatabase(const QString &path)
{
    constexpr int kSamples = 18000, kInputs = 16;
    if (!createStarterDatabase(path))
        return false;
    bool ok = false;
    {
        // The named connection lives in this inner scope so that every handle to it is gone before
        // removeDatabase below, which Qt requires.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
        d.setDatabaseName(path);
        if (d.open()) {
            QSqlQuery q(d);
            ok = q.exec(QStringLiteral("UPDATE Products SET ProductName = 'A Large' WHERE ProductID = 1"));
            // Each statement runs only while all before it succeeded; channel 2 gets colour 30,
            // 140, 4.
            for (int n = 1; n <= kInputs && ok; ++n)
                ok = q.exec(QStringLiteral("UPDATE ProductLoggerSettings SET Show = -1, ColourR = %2, "
                                           "ColourG = %3, ColourB = %4 WHERE ProductID = 1 AND Name = 'Channel %1'")
                                .arg(n)
                                .arg(n * 15 % 256)
                                .arg(n * 70 % 256)
                                .arg(n * 130 % 256));
            ok = ok
                 && q.prepare(QStringLiteral("INSERT INTO RunData (Date, LoggerSN, Comment, Location, \"User Name\", "
                                             "ProductID, RecipeID, \"Sample Period\", TotalCounter, ValidChannel, "
                                             "TCLocation, ChannelNum, \"Run Data\") "
                                             "VALUES ('2030-01-01 08:00:00', '0', '0', '0', '0', 1, 1, 500, "
                                             "'18000', '16', 'a1111111111111111a', '14', ?)"));
            if (ok) {
                q.bindValue(0, storedRun(kSamples, kInputs, largeRunTenths));
                ok = q.exec();
            }
            // Each annotation attaches to max(RunID), the run just inserted; k=2 gives type 3
            // spanning x 5000 to 5500.
            for (int k = 0; k < 3 && ok; ++k)
                ok = q.exec(QStringLiteral("INSERT INTO Annotations (RunID, Type, Text, Start_XPos, Start_YPos, "
                                           "End_XPos, End_YPos) SELECT max(RunID), %1, 'note %1', %2, 150, %3, 100 "
                                           "FROM RunData")
                                .arg(k + 1)
                                .arg(1000 + 2000 * k)
                                .arg(1500 + 2000 * k));
            if (!ok)
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return ok;
}

// Taken by value, so the sort leaves the caller's vector untouched; {3,1,2,4} gives (2+3)/2 = 2.5.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

std::string Goal::verdict(double value) const
{
    // As many decimals as the limit needs, up to two.
    const int decimals = limit == std::round(limit) ? 0 : limit * 10 == std::round(limit * 10) ? 1 : 2;
    // snprintf cuts an over-long line at the buffer's end rather than overrunning it.
    char text[200];
    std::snprintf(text, sizeof text, "goal %s %.*f %s  %s", strict ? "<" : "<=", decimals, limit, unit.c_str(),
                  metBy(value) ? "PASS" : "FAIL");
    return text;
}

void printTiming(const char *what, int width, const Rounds &r, const Goal &goal)
{
    std::printf("  %-*s %8.2f ms (best %7.2f, cpu %7.2f)   %s\n", width, what, r.median(), r.best(), r.cpuMedian(),
                goal.verdict(r.median()).c_str());
}

double threadCpuMs()
{
    timespec t{};
    // The result is not checked; `t` starts at zero, so a failed call reads as 0 ms.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace benchrun
