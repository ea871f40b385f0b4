// Times the download of the largest run (18000 samples of 16 inputs) from
// the logger emulator, paced at 115200 baud and unpaced, and the decoding
// and storing of that run. Prints each figure with its goal and a PASS or
// FAIL; the exit code is 0 when every goal is met. The paced download and
// the emulator alone are one round each (about a minute each); the unpaced
// download is the median of three rounds, the decoding and storing the
// median of nine (or of the rounds asked for).
//
//   import-bench                   every figure (the paced ones take minutes
//                                  of wall-clock time: run it on a quiet machine)
//   import-bench --store [rounds]  the decoding and storing only

#include "bench/BenchRun.h"
#include "logger/DataImport_ProfileList.h"
#include "logger/core/PortDiscovery.h"
#include "logger/core/RunImport.h"
#include "shell/core/MessageBox.h"
#include "shell/db/Recordset.h"
#include "support/Database.h"
#include "tools/emulator/LoggerEmulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSamples = 18000;
constexpr int kInputs = 16;

loggeremu::Run largestRun()
{
    std::vector<std::vector<uint16_t>> s(kSamples, std::vector<uint16_t>(kInputs, 0));
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kInputs; ++j)
            s[std::size_t(i)][std::size_t(j)] = uint16_t(250 + (i * 7 + j * 31) % 2400);
    return loggeremu::Run::fromSamples(loggeremu::LoggerTime{9, 32, 14, 17, 5, 23}, 500, 0xFFFF, s);
}

// Bytes on the wire for the whole download, both directions.
double wireBytes()
{
    const qint64 total = qint64(kSamples) * kInputs * 2;
    const qint64 blocks = (total + 223) / 224;
    return double(6 + 9 + blocks * 9 + blocks * 5 + total);
}

// Milliseconds from the double-click to the stored run; -1 on failure.
qint64 timeDownload(double bytesPerMs)
{
    loggeremu::LoggerEmulator::Options opt;
    opt.bytesPerMs = bytesPerMs;
    loggeremu::LoggerEmulator emu(opt);
    QString error;
    if (!emu.start(&error)) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(error));
        return -1;
    }
    emu.setRun(1, largestRun());
    logger::SerialPortDirectory::setProfileMap({{QStringLiteral("COM3"), emu.slavePath()}});

    CDataImport_ProfileList dlg;
    dlg.m_nPort = 3;
    dlg.m_strProductID = QStringLiteral("1");
    dlg.m_strRecipeID = QStringLiteral("1");
    dlg.setTickInterval(1);
    dlg.setRequestTimeout(5000);
    dlg.show();
    QElapsedTimer wait;
    wait.start();
    while (dlg.list()->rowCount() < 20 && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    int row = -1;
    for (int r = 0; r < 20; ++r)
        if (dlg.slotOfRow(r) == 1)
            row = r;
    if (row < 0)
        return -1;

    bool stored = false;
    bool done = false;
    QObject::connect(&dlg, &CDataImport_ProfileList::downloadFinished, [&](bool ok) {
        stored = ok;
        done = true;
    });
    QElapsedTimer t;
    t.start();
    dlg.ImportRun(row);
    if (!dlg.downloading())
        return -1;
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return stored ? t.elapsed() : -1;
}

// Milliseconds the emulator itself needs to deliver the same number of
// bytes paced at 115200 baud to a plain reader: the best any download over
// it can do.
qint64 timeEmulatorDelivery(qint64 bytes)
{
    loggeremu::LoggerEmulator::Options opt;
    opt.bytesPerMs = loggeremu::LoggerEmulator::kBytesPerMs115200;
    loggeremu::LoggerEmulator emu(opt);
    if (!emu.start())
        return -1;
    QSerialPort port;
    port.setPortName(emu.slavePath());
    if (!port.open(QIODevice::ReadWrite))
        return -1;
    qint64 got = 0;
    QObject::connect(&port, &QSerialPort::readyRead, [&] { got += port.readAll().size(); });
    QElapsedTimer t;
    t.start();
    emu.sendRaw(QByteArray(bytes, char(0x55)));
    while (got < bytes && t.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return got == bytes ? t.elapsed() : -1;
}

double timeDecodeAndStore()
{
    const QByteArray raw = largestRun().data;
    QElapsedTimer t;
    t.start();
    QByteArray text = runformat::sampleText(raw, kInputs);
    text.append('\0');
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM RunData"));
    rs.MoveFirst();
    rs.AddNew();
    rs.PutText("Date", QStringLiteral("2023-05-17 14:32:09"));
    rs.Update();
    rs.AppendChunk(4, text);
    rs.Update();
    return double(t.nsecsElapsed()) / 1e6;
}

// The median of `rounds` decodings and stores, each row taken out again;
// printed with its goal, which it returns whether it met.
bool decodeAndStore(testsupport::DatabaseFixture &db, int rounds)
{
    std::vector<double> ms;
    for (int k = 0; k < rounds; ++k) {
        ms.push_back(timeDecodeAndStore());
        db.exec(QStringLiteral("DELETE FROM RunData WHERE Date = '2023-05-17 14:32:09'"));
    }
    const double median = benchrun::median(ms);
    const benchrun::Goal goal{100, "ms", true};
    std::printf("decode and store 576000 bytes: %.1f ms, median of %d (fastest %.1f, slowest %.1f)  %s\n", median,
                rounds, *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                goal.verdict(median).c_str());
    return goal.metBy(median);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir profile;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    testsupport::DatabaseFixture db;
    if (!db.ok())
        return 2;
    msg::Recorder answers; // every question answered yes

    if (argc > 1 && qstrcmp(argv[1], "--store") == 0)
        return decodeAndStore(db, argc > 2 ? std::max(1, std::atoi(argv[2])) : 9) ? 0 : 1;

    bool ok = true;
    const double wireMs = wireBytes() / loggeremu::LoggerEmulator::kBytesPerMs115200;
    const qint64 paced = timeDownload(loggeremu::LoggerEmulator::kBytesPerMs115200);
    const double ratio = paced > 0 ? double(paced) / wireMs : 0;
    const benchrun::Goal wireGoal{1.10, "x the wire time"};
    std::printf("download, paced at 115200 baud: %lld ms, wire time %.0f ms: %.3f  %s\n", static_cast<long long>(paced),
                wireMs, ratio, wireGoal.verdict(ratio).c_str());
    std::fflush(stdout);
    ok = ok && paced > 0 && wireGoal.metBy(ratio);

    // The emulator's pacing has overhead of its own: the download is
    // weighed against the emulator delivering the same reply bytes alone,
    // printed on the same line.
    const qint64 total = qint64(kSamples) * kInputs * 2;
    const qint64 replyBytes = total + ((total + 223) / 224) * 5 + 9;
    const qint64 emuMs = timeEmulatorDelivery(replyBytes);
    const double toEmulator = paced > 0 && emuMs > 0 ? double(paced) / double(emuMs) : 0;
    const benchrun::Goal emulatorGoal{1.05, "x the emulator alone"};
    std::printf("paced download / the emulator alone (%lld ms for %lld reply bytes, %.3f x their wire time): %.3f  "
                "%s\n",
                static_cast<long long>(emuMs), static_cast<long long>(replyBytes),
                double(emuMs) / (double(replyBytes) / loggeremu::LoggerEmulator::kBytesPerMs115200), toEmulator,
                emulatorGoal.verdict(toEmulator).c_str());
    std::fflush(stdout);
    ok = ok && toEmulator > 0 && emulatorGoal.metBy(toEmulator);

    // The same run again each round: the stored copy would make it
    // "already imported".
    std::vector<double> unpaced;
    for (int k = 0; k < 3; ++k) {
        db.exec(QStringLiteral("DELETE FROM RunData WHERE Date = '2023-05-17 14:32:09'"));
        const qint64 ms = timeDownload(0);
        ok = ok && ms > 0;
        unpaced.push_back(double(ms));
    }
    const double unpacedMs = benchrun::median(unpaced);
    const benchrun::Goal unpacedGoal{3000, "ms", true};
    std::printf("download, unpaced: %.0f ms, median of 3  %s\n", unpacedMs, unpacedGoal.verdict(unpacedMs).c_str());
    ok = ok && unpacedGoal.metBy(unpacedMs);

    std::fflush(stdout);
    db.exec(QStringLiteral("DELETE FROM RunData WHERE Date = '2023-05-17 14:32:09'"));
    ok = decodeAndStore(db, 9) && ok;

    std::printf("%s\n", ok ? "all goals met" : "GOALS MISSED");
    return ok ? 0 : 1;
}
