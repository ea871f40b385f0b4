// logger-emulator: plays a temperature logger on a pseudo-terminal so the
// program can be tried without one. The first line printed is the device
// path to give the program as its serial port.

#include "tools/emulator/LoggerEmulator.h"
#include "tools/emulator/Scenario.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace loggeremu;

namespace {

// Printed by --help ahead of scenarioHelp(), which adds the scenario format after the blank line
// at the end of this text.
const char *kUsage = R"(Usage: logger-emulator [options]

Plays a temperature logger on a pseudo-terminal. The first line of output is
the device path (for example /dev/pts/3): point the program's serial port at
it. Without --scenario the demo logger is served: three recorded
wave-soldering runs, a sampling plan, a running clock, battery and six good
thermocouples.

Options:
  --scenario FILE   serve the logger described by FILE (JSON, below)
  --link PATH       also make PATH a symbolic link to the device (removed on exit)
  --live MS         sample: send a live frame every MS milliseconds
  --paced           pace replies at 115200 baud (11.52 bytes/ms)
  --no-hold         do not hold the device open (every close is a hang-up)
  --seed N          seed of the fault probabilities (default 1)
  --quiet           do not print the requests
  --help            this text

Commands on standard input, one per line:
  live MS | live off    start or stop live frames
  quit                  end the emulator

)";

// Each message is one line flushed at once, so a program reading this output through a pipe gets
// the device path as soon as it is printed.
void printLine(const QString &s)
{
    std::fputs(s.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Signals are taken by sigwait below, so every thread must block them.
    sigset_t sigs;
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGTERM);
    sigaddset(&sigs, SIGHUP);
    // The signals are blocked before QCoreApplication and the stdin thread exist, because new
    // threads inherit the creating thread's mask; no thread can then receive a signal, and it
    // stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    LoggerEmulator::Options opt;
    QString scenario, link;
    int liveMs = 0;
    bool quiet = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the word after the option and moves i past it; if the option is the last word on
        // the command line, the program ends with status 2.
        auto value = [&](const char *name) -> QString {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "logger-emulator: %s needs a value\n", name);
                std::exit(2);
            }
            return args[++i];
        };
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            std::fputs(scenarioHelp().toLocal8Bit().constData(), stdout);
            return 0;
        } else if (a == QLatin1String("--scenario")) {
            scenario = value("--scenario");
        } else if (a == QLatin1String("--link")) {
            link = value("--link");
        } else if (a == QLatin1String("--live")) {
            // A value that is not a number reads as 0, which is the same as giving no --live, so
            // the scenario's interval is used instead; a negative value is kept and turns sampling
            // off.
            liveMs = value("--live").toInt();
        } else if (a == QLatin1String("--paced")) {
            opt.bytesPerMs = LoggerEmulator::kBytesPerMs115200;
        } else if (a == QLatin1String("--no-hold")) {
            opt.holdSlave = false;
        } else if (a == QLatin1String("--seed")) {
            opt.seed = value("--seed").toUInt();
        } else if (a == QLatin1String("--quiet")) {
            quiet = true;
        } else {
            std::fprintf(stderr, "logger-emulator: unknown option %s (see --help)\n", qPrintable(a));
            return 2;
        }
    }

    LoggerEmulator emu(opt);
    if (scenario.isEmpty()) {
        loadDemo(emu);
    } else {
        QString error;
        int scenarioLive = 0;
        // scenarioLive starts at 0 and receives the scenario's interval through the pointer; a
        // nonzero --live value takes precedence over it.
        if (!loadScenarioFile(scenario, emu, &error, &scenarioLive)) {
            std::fprintf(stderr, "logger-emulator: %s\n", qPrintable(error));
            return 1;
        }
        if (liveMs == 0)
            liveMs = scenarioLive;
    }
    QString error;
    if (!emu.start(&error)) {
        std::fprintf(stderr, "logger-emulator: cannot make a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    // The device path must be the first line of output, so it is printed before the link and
    // summary lines.
    printLine(emu.slavePath());
    if (!link.isEmpty()) {
        // QFile::link does not replace an existing file, so whatever is already at the link path
        // is removed first.
        QFile::remove(link);
        if (!QFile::link(emu.slavePath(), link)) {
            std::fprintf(stderr, "logger-emulator: cannot make the link %s\n", qPrintable(link));
            // Cleared so that the exit step does not try to remove a path this run failed to link.
            link.clear();
        } else {
            printLine(QStringLiteral("linked as %1").arg(link));
        }
    }
    int runs = 0;
    // Counts the slots that hold a recorded run, for the summary line.
    for (int s = 0; s < kSlots; ++s)
        runs += emu.run(s).has_value();
    printLine(QStringLiteral("logger with %1 recorded run(s)%2; Ctrl+C ends")
                  .arg(runs)
                  .arg(liveMs > 0 ? QStringLiteral(", sampling every %1 ms").arg(liveMs) : QString()));
    if (liveMs > 0)
        emu.startSampling(liveMs);
    if (!quiet) {
        // Prints each request with its time in ms, a note when its checksum failed, and, when
        // bytes came before it, those bytes in hex separated by spaces.
        emu.setRequestObserver([](const Request &r) {
            std::fprintf(
                stdout, "%8lld ms  <- %s%s%s\n", static_cast<long long>(r.msecs), qPrintable(r.brief()),
                r.checksumOk ? "" : "  (bad checksum)",
                r.noise.isEmpty()
                    ? ""
                    : qPrintable(QStringLiteral("  after noise %1").arg(QString::fromLatin1(r.noise.toHex(' ')))));
            std::fflush(stdout);
        });
    }

    // Standard input commands; at its end the emulator just goes on serving.
    std::thread([&emu] {
        std::string line;
        while (std::getline(std::cin, line)) {
            // Splits on single spaces and drops empty parts, so extra or leading spaces in a line
            // like "live   250" still parse.
            const QStringList w = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (w.isEmpty())
                continue;
            if (w[0] == QLatin1String("quit")) {
                // SIGTERM is blocked in every thread, so it stays pending until main's sigwait
                // takes it and runs the same shutdown as Ctrl+C.
                kill(getpid(), SIGTERM);
                return;
            }
            if (w[0] == QLatin1String("live") && w.size() == 2) {
                if (w[1] == QLatin1String("off")) {
                    emu.stopSampling();
                    printLine(QStringLiteral("sampling stopped"));
                } else if (w[1].toInt() > 0) {
                    emu.startSampling(w[1].toInt());
                    printLine(QStringLiteral("sampling every %1 ms").arg(w[1].toInt()));
                }
                continue;
            }
            // Any other line, including "live" with the wrong number of words, gets the command
            // list.
            printLine(QStringLiteral("commands: live MS | live off | quit"));
        }
    }).detach();

    int sig = 0;
    // The main thread sleeps here until SIGINT, SIGTERM or SIGHUP arrives, whether from the
    // terminal, a hang-up or the quit command.
    sigwait(&sigs, &sig);
    // The observer is removed before stop(), so no request line is printed while the emulator
    // shuts down.
    emu.setRequestObserver(nullptr);
    emu.stop();
    // Removes the link made at start so that it does not outlive the emulator.
    if (!link.isEmpty())
        QFile::remove(link);
    return 0;
}
