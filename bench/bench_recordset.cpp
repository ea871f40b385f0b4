// Table-access speed on RunData:
//  1. a scan that compares `Date` down to the last row, over rows with
//     full-size sample texts (1,440,001 bytes) against rows with 1-byte
//     texts: the long values must not be read, so the ratio stays near 1
//     (goal: under 1.5); the same for `ProductID`, stored after `Run Data`
//     in the row, compared on every row (goal: under 1.5); and the scan
//     helper's lookup of the last row's Date (goal: under 1.5);
//  2. one full-size `Run Data` read in one chunk, beside reading the same
//     bytes from a plain file, the floor it is weighed against.
// Each time is the median of the rounds.
//
//   bench_recordset [rows=2000] [work folder, default a temporary one]
//
// The files are made first; the timings run in a second process of this
// program, which has not just written them.

#include "bench/BenchRun.h"
#include "shell/db/Connection.h"
#include "shell/db/Recordset.h"
#include "shell/db/Scan.h"
#include "shell/db/SqlScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const qsizetype kFullSize = 1440001; // 18000 samples x 16 channels x 5 characters + zero

QString dateOf(int row)
{
    return QStringLiteral("2024-01-01 %1:%2:%3")
        .arg(row / 3600 % 24, 2, 10, QChar(u'0'))
        .arg(row / 60 % 60, 2, 10, QChar(u'0'))
        .arg(row % 60, 2, 10, QChar(u'0'));
}

QByteArray sampleText(qsizetype size)
{
    QByteArray text(size, '0');
    for (qsizetype i = 0; i + 1 < size; ++i)
        text[i] = char('0' + (i * 7 + i / 5) % 10);
    text[size - 1] = '\0';
    return text;
}

bool makeRunDatabase(const QString &path, int rows, qsizetype textSize)
{
    QFile schemaFile(QStringLiteral(PYRO_SOURCE_DIR "/resources/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly))
        return false;
    QString error;
    if (!db::createDatabaseFile(path, QString::fromUtf8(schemaFile.readAll()), QString(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    bool ok = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
        d.setDatabaseName(path);
        if (d.open() && d.transaction()) {
            QSqlQuery q(d);
            q.prepare(QStringLiteral("INSERT INTO RunData (Date, LoggerSN, Comment, Location, \"User Name\", "
                                     "ProductID, RecipeID, \"Sample Period\", TotalCounter, ValidChannel, "
                                     "TCLocation, ChannelNum, \"Run Data\") "
                                     "VALUES (?, '0', '0', '0', '0', 1, 1, 1000, '18000', '16', "
                                     "'a1111111111111111a', '16', ?)"));
            const QByteArray text = sampleText(textSize);
            ok = true;
            for (int r = 0; r < rows && ok; ++r) {
                q.bindValue(0, dateOf(r));
                q.bindValue(1, text);
                ok = q.exec();
            }
            if (!ok)
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            ok = d.commit() && ok;
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return ok;
}

// The median of `rounds` timings of a hand scan comparing `column` with
// `wanted` down to the first match (or every row when none matches).
double scanSeconds(Connection *c, const QString &column, const QString &wanted, int rounds)
{
    std::vector<double> times;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        t.start();
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM RunData"), c);
        int visited = 0;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            ++visited;
            if (rs.Matches(column, wanted))
                break;
        }
        times.push_back(t.nsecsElapsed() / 1e9);
        if (rs.IsEOF() && column == QLatin1String("Date"))
            std::fprintf(stderr, "the scan did not find the last row (%d visited)\n", visited);
    }
    return benchrun::median(times);
}

// The median of `rounds` timings of the scan helper's lookup of the last row.
double lookupSeconds(Connection *c, const QString &lastDate, int rounds)
{
    db::setDefaultConnection(c);
    std::vector<double> times;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        t.start();
        const QString id = db::lookup(QStringLiteral("RunData"), "Date", lastDate, "RunID");
        times.push_back(t.nsecsElapsed() / 1e9);
        if (id.isEmpty())
            std::fprintf(stderr, "the lookup did not find the last row\n");
    }
    db::setDefaultConnection(nullptr);
    return benchrun::median(times);
}

double chunkSeconds(Connection *c, int rounds, qsizetype *bytes)
{
    std::vector<double> times;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        t.start();
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM RunData"), c);
        const qint64 size = rs.ActualSize(4);
        *bytes = rs.GetChunk(4, size).toByteArray().size();
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    return benchrun::median(times);
}

double fileSeconds(const QString &path, int rounds, qsizetype *bytes)
{
    std::vector<double> times;
    for (int k = 0; k < rounds; ++k) {
        QElapsedTimer t;
        t.start();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        *bytes = f.readAll().size();
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    return benchrun::median(times);
}

} // namespace

// Times the scans and reads on databases made before, in a process that has
// not just written them (as the program reads a file made earlier).
int measure(const QDir &dir, int rows)
{
    const QString full = dir.filePath(QStringLiteral("full.mdb"));
    const QString small = dir.filePath(QStringLiteral("small.mdb"));
    const QString samples = dir.filePath(QStringLiteral("samples.bin"));
    Connection fullDb(QStringLiteral("bench-full")), smallDb(QStringLiteral("bench-small"));
    if (!fullDb.Open(full) || !smallDb.Open(small)) {
        std::fprintf(stderr, "cannot open the databases\n");
        return 1;
    }
    const QString last = dateOf(rows - 1);
    const int rounds = 5;
    // One warm-up scan each, so both start from the same cache state.
    const QString date = QStringLiteral("Date"), product = QStringLiteral("ProductID");
    scanSeconds(&fullDb, date, last, 1);
    scanSeconds(&smallDb, date, last, 1);
    const double tFull = scanSeconds(&fullDb, date, last, rounds);
    const double tSmall = scanSeconds(&smallDb, date, last, rounds);
    // No row has ProductID 0: every row's value is read.
    const double tAfterFull = scanSeconds(&fullDb, product, QStringLiteral("0"), rounds);
    const double tAfterSmall = scanSeconds(&smallDb, product, QStringLiteral("0"), rounds);
    const double tLookupFull = lookupSeconds(&fullDb, last, rounds);
    const double tLookupSmall = lookupSeconds(&smallDb, last, rounds);

    qsizetype chunkBytes = 0, fileBytes = 0;
    const double tChunk = chunkSeconds(&fullDb, rounds, &chunkBytes);
    const double tFile = fileSeconds(samples, rounds, &fileBytes);

    const benchrun::Goal ratioGoal{1.5, "(full / 1-byte)", true};
    const double scanRatio = tFull / tSmall;
    std::printf("median of %d rounds\n", rounds);
    std::printf("scan of Date over %d rows: full-size texts %.2f ms, 1-byte texts %.2f ms: %.3f  %s\n", rows,
                tFull * 1e3, tSmall * 1e3, scanRatio, ratioGoal.verdict(scanRatio).c_str());
    const double afterRatio = tAfterFull / tAfterSmall;
    std::printf("scan of ProductID (after Run Data): full-size texts %.2f ms, 1-byte texts %.2f ms: %.3f  %s\n",
                tAfterFull * 1e3, tAfterSmall * 1e3, afterRatio, ratioGoal.verdict(afterRatio).c_str());
    const double lookupRatio = tLookupFull / tLookupSmall;
    std::printf("lookup of the last Date: full-size texts %.3f ms, 1-byte texts %.3f ms: %.3f  %s\n", tLookupFull * 1e3,
                tLookupSmall * 1e3, lookupRatio, ratioGoal.verdict(lookupRatio).c_str());
    // The file read is the floor the chunk read is weighed against; the
    // two are printed together, with no goal set for either.
    std::printf("one Run Data chunk of %lld bytes: %.3f ms, the same bytes from a file (%lld) %.3f ms: %.3f x it\n",
                static_cast<long long>(chunkBytes), tChunk * 1e3, static_cast<long long>(fileBytes), tFile * 1e3,
                tChunk / tFile);
    return scanRatio < 1.5 && afterRatio < 1.5 && lookupRatio < 1.5 ? 0 : 3;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--measure"))
        return measure(QDir(args[3]), std::max(1, args[2].toInt()));
    const int rows = args.size() > 1 ? std::max(1, args[1].toInt()) : 2000;
    QTemporaryDir temp;
    const QDir dir(args.size() > 2 ? args[2] : temp.path());
    if (!QDir().mkpath(dir.path()))
        return 1;

    const QString full = dir.filePath(QStringLiteral("full.mdb"));
    const QString small = dir.filePath(QStringLiteral("small.mdb"));
    std::printf("making %d rows with %lld-byte sample texts and %d rows with 1-byte texts in %s\n", rows,
                static_cast<long long>(kFullSize), rows, qPrintable(dir.path()));
    std::fflush(stdout);
    if (!makeRunDatabase(full, rows, kFullSize) || !makeRunDatabase(small, rows, 1)) {
        std::fprintf(stderr, "cannot make the databases\n");
        return 1;
    }
    {
        QFile f(dir.filePath(QStringLiteral("samples.bin")));
        if (!f.open(QIODevice::WriteOnly) || f.write(sampleText(kFullSize)) != kFullSize)
            return 1;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(app.applicationFilePath(), {QStringLiteral("--measure"), QString::number(rows), dir.path()});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
        return 1;
    return child.exitCode();
}
