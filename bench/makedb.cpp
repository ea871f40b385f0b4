// Makes a database for the benchmarks: the starter file (schema and seed
// rows, one run) with RUNS more runs of the seed product, each of SAMPLES
// samples on INPUTS inputs. The runs are dated one minute apart from
// 2013-01-01; the last one, the latest, is the run a product click opens
// first. Each run is stored as taken by a logger the test report has a page
// for (ChannelNum). RUNS 0 gives the starter file itself.
//
//   bench_makedb OUT.mdb RUNS SAMPLES INPUTS
//   bench_makedb /tmp/runs-2000x18000x16.mdb 2000 18000 16
//
// The files are large (2000 runs of 18000 x 16 take 2.9 GB): write them to
// /tmp or the build folder, never into the repository.

#include "bench/BenchRun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>

namespace {

// A wave-soldering-like profile per input, 25 to about 260 degrees and
// back, as the stored run.
QByteArray storedProfile(int samples, int inputs)
{
    const int half = samples / 2;
    return benchrun::storedRun(samples, inputs, [samples, half](int r, int s) {
        const int rise = r < half ? r : samples - r;
        return 250 + int(qint64(rise) * 2350 / std::max(1, half)) + s * 7 + (r * 13 + s) % 5;
    });
}

// The logger capacity stored with a run of `inputs` inputs: the smallest
// the test report has a page for that holds them (4, 6, 8, 10, 12, 14), and
// 14 beyond it, so that every run of the file prints as a real report.
QString capacityFor(int inputs)
{
    for (int c : {4, 6, 8, 10, 12})
        if (inputs <= c)
            return QString::number(c);
    return QStringLiteral("14");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_makedb OUT.mdb RUNS SAMPLES INPUTS\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int runs = std::atoi(argv[2]);
    const int samples = std::atoi(argv[3]);
    const int inputs = std::atoi(argv[4]);
    if (runs < 0 || samples < 1 || samples > 18000 || inputs < 1 || inputs > 16) {
        std::fprintf(stderr, "RUNS >= 0, SAMPLES 1..18000, INPUTS 1..16\n");
        return 2;
    }
    if (!benchrun::createStarterDatabase(path))
        return 1;
    bool ok = true;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("makedb"));
        d.setDatabaseName(path);
        ok = d.open() && d.transaction();
        QSqlQuery q(d);
        ok = ok
             && q.prepare(QStringLiteral(
                 "INSERT INTO RunData (Date, LoggerSN, Comment, Location, \"User Name\", ProductID, RecipeID, "
                 "\"Sample Period\", TotalCounter, ValidChannel, TCLocation, ChannelNum, \"Run Data\") "
                 "VALUES (?, '1234', 'wave', 'line 2', 'bench', 1, 1, 1000, ?, ?, ?, ?, ?)"));
        const QByteArray text = storedProfile(samples, inputs);
        const QString mask = QLatin1Char('a') + QString(inputs, QLatin1Char('1'))
                             + QString(16 - inputs, QLatin1Char('0')) + QLatin1Char('a');
        const QDateTime start(QDate(2013, 1, 1), QTime(8, 0));
        for (int r = 0; r < runs && ok; ++r) {
            q.bindValue(0, start.addSecs(60LL * r).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            q.bindValue(1, QString::number(samples));
            q.bindValue(2, QString::number(inputs));
            q.bindValue(3, mask);
            q.bindValue(4, capacityFor(inputs));
            q.bindValue(5, text);
            ok = q.exec();
        }
        if (!ok)
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        ok = ok && d.commit();
        q = QSqlQuery();
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("makedb"));
    if (ok)
        std::printf("%s: %d runs of %d samples x %d inputs beside the starter run\n", qPrintable(path), runs, samples,
                    inputs);
    return ok ? 0 : 1;
}
