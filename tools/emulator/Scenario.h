#pragma once
// Loggers the emulator can play: the demo logger, recorded wave-soldering
// profiles made from a small thermal model, and scenario files (JSON).

#include "tools/emulator/LoggerEmulator.h"

#include <QString>

namespace loggeremu {

// A board riding through a wave-soldering machine: preheat ramp up to
// about preheatC, a short dip in the secondary (chip) wave, the main-wave
// peak of about peakC, then the cool-down, for `seconds` in all. Each
// recorded input is a probe at a slightly different place on the board (a
// little later into the wave, a little more or less mass). Same seed, same
// run.
Run waveSolderRun(const LoggerTime &start, uint16_t periodMs, uint16_t mask, double seconds, double preheatC,
                  double peakC, uint32_t seed);

// The demo logger: three recorded runs, a sampling plan, a running clock
// set to the local time, a healthy battery and six good thermocouples, and
// room-temperature live readings with a little drift.
void loadDemo(LoggerEmulator &emu);

// Applies a scenario (JSON text) to the emulator. On a fault in the text
// returns false with a message naming the place; the emulator may then be
// partly set up.
bool applyScenario(const QByteArray &json, LoggerEmulator &emu, QString *error, int *liveIntervalMs = nullptr);
bool loadScenarioFile(const QString &path, LoggerEmulator &emu, QString *error, int *liveIntervalMs = nullptr);

// A short description of the scenario format, for --help.
QString scenarioHelp();

} // namespace loggeremu
