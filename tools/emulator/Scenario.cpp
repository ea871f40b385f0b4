/*
 * Builds logger content for the emulator: synthetic wave-solder runs, a fixed demo setup, and JSON
 * scenarios applied to a LoggerEmulator. waveSolderRun models each probe as a first-order lag that
 * passes through a sequence of temperature stages, adds seeded Gaussian noise, and packs the
 * result in tenths through Run::fromSamples. applyScenario reads a JSON object and calls the
 * emulator's setters key by key, always in one fixed order and not in file order, so "demo" is
 * loaded first and later keys override it. Reader checks each value and keeps the first error
 * together with its JSON path. When a key fails, the keys applied before it stay in effect on the
 * emulator.
 */
#include "tools/emulator/Scenario.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <random>

namespace loggeremu {

namespace {

// Environment the probe sees at time t (seconds since the board entered).
struct Stage {
    // Stages are searched in order, and the first one whose `until` lies beyond t applies, so the
    // `until` values must rise from one stage to the next.
    double until; // end of the stage, seconds
    double envC;  // temperature the probe is driven towards
    double tau;   // thermal time constant, seconds
};

} // namespace

// The run is reproducible: within one build, the same arguments and seed give the same bytes,
// because mt19937 is deterministic.
Run waveSolderRun(const LoggerTime &start, uint16_t periodMs, uint16_t mask, double seconds, double preheatC,
                  double peakC, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 0.25);
    const int inputs = std::popcount(mask);
    // The sample period in seconds. A period of 0 ms is treated as 1 ms so that dt is never zero;
    // 500 ms gives 0.5 s.
    const double dt = std::max(1, int(periodMs)) / 1000.0;
    // The division is truncated and the result is at least 1, so 180 s at 0.5 s gives 360 samples.
    const int samples = std::max(1, int(seconds / dt));

    const double ambient = 25.0;
    // Stage lengths in seconds: 8 s before the board enters, a 75 s preheat, a 1.6 s chip wave, a
    // 1.4 s gap and a 3.2 s main wave.
    const double entry = 8.0, preheat = 75.0, chipWave = 1.6, gap = 1.4, mainWave = 3.2;

    std::vector<std::vector<double>> temps(samples, std::vector<double>(inputs, ambient));
    for (int c = 0; c < inputs; ++c) {
        // Probes differ a little: their place on the board and their mass.
        const double delay = 0.35 * c;
        const double tauPre = 27.0 + 2.5 * c;
        const double tauWave = 0.9 + 0.12 * c;
        // The preheat offset alternates in sign and grows every two probes: c=0 gives +1.2, c=1
        // gives −1.8, c=2 gives +2.4 and c=3 gives −3.6 degrees.
        const double pre = preheatC + (c % 2 ? -3.0 : 2.0) * (c / 2 + 1) * 0.6;
        // Probe 0 peaks at peakC+1, and each later probe peaks 1.5 degrees lower: c=1 gives
        // peakC−1.5, c=2 gives peakC−3.
        const double peak = peakC - 1.5 * c + (c == 0 ? 1.0 : 0.0);
        // Heater temperature that brings this probe to `pre` at the end of preheat.
        const double k = std::exp(-preheat / tauPre);
        // A lag starting at ambient reaches heater+(ambient−heater)·k after the preheat; setting
        // that equal to pre and solving gives heater. For example, tauPre 27 gives k≈0.062, and
        // pre 119.2 then gives heater≈125.5.
        const double heater = (pre - ambient * k) / (1.0 - k);
        // Each probe's stage boundaries move 0.35 s later per input, as if that probe entered the
        // machine later.
        const double t1 = entry + delay, t2 = t1 + preheat, t3 = t2 + chipWave, t4 = t3 + gap, t5 = t4 + mainWave;
        const Stage stages[] = {
            {t1, ambient, 40.0},
            {t2, heater, tauPre},
            {t3, peak + 4.0, tauWave},              // secondary wave: a short dip
            {t4, pre + 35.0, 5.0},                  // between the waves
            {t5, peak + 4.0, tauWave},              // main wave
            {1e12, ambient + 10.0, 22.0 + 2.0 * c}, // cooling tunnel and exit
        };
        // Each probe starts 0.3 degrees per index above ambient. The first stage drives it back
        // towards ambient.
        double temp = ambient + 0.3 * c;
        // There are 20 integration sub-steps per sample, so the 1.6 s and 3.2 s wave stages are
        // still resolved when the sample period is long.
        const int sub = 20;
        for (int i = 0; i < samples; ++i) {
            // The value stored is the one at the start of the interval, so row 0 holds the initial
            // temperature.
            temps[i][c] = temp;
            for (int s = 0; s < sub; ++s) {
                // The stage is chosen from the sub-step's own time, so a stage change can take
                // effect in the middle of a sample.
                const double t = (i + double(s) / sub) * dt;
                const Stage *st = &stages[0];
                for (const Stage &x : stages) {
                    if (t < x.until) {
                        st = &x;
                        break;
                    }
                }
                // This is the exact exponential step for a step of length dt/sub: temp closes the
                // fraction 1−exp(−h/tau) of its gap to envC, which never overshoots whatever the
                // step size.
                temp += (st->envC - temp) * (1.0 - std::exp(-(dt / sub) / st->tau));
            }
        }
    }

    std::vector<std::vector<uint16_t>> tenths(samples, std::vector<uint16_t>(inputs, 0));
    for (int i = 0; i < samples; ++i)
        for (int c = 0; c < inputs; ++c)
            tenths[i][c] = uint16_t(std::clamp(std::lround((temps[i][c] + noise(rng)) * 10.0), 0L, 15000L));
    return Run::fromSamples(start, periodMs, mask, tenths);
}

// Fills slots 0 to 2 with runs of 6, 4 and 3 inputs (masks 0x3F, 0x0F and 0x15; 0x15 is inputs 1,
// 3 and 5). Clearing first means no earlier run survives in the other slots.
void loadDemo(LoggerEmulator &emu)
{
    emu.clearAllRuns();
    // The arguments are start, a 500 ms period, the mask, 180 s, a 118 degree preheat, a 248
    // degree peak and seed 11. Each slot uses its own seed, so the runs differ.
    emu.setRun(0, waveSolderRun({30, 15, 9, 12, 3, 24}, 500, 0x003F, 180, 118, 248, 11));
    emu.setRun(1, waveSolderRun({11, 2, 14, 12, 3, 24}, 250, 0x000F, 150, 127, 255, 12));
    emu.setRun(2, waveSolderRun({5, 47, 8, 13, 3, 24}, 500, 0x0015, 200, 106, 243, 13));
    // The fields are, in order, periodMs, startC and endC.
    emu.setSamplingPlan({500, 150, 0});
    const QDateTime now = QDateTime::currentDateTime();
    // LoggerTime's fields are second, minute, hour, day, month and two-digit year, taken from the
    // host's local time. The clock is left running.
    emu.setClock({uint8_t(now.time().second()), uint8_t(now.time().minute()), uint8_t(now.time().hour()),
                  uint8_t(now.date().day()), uint8_t(now.date().month()), uint8_t(now.date().year() - 2000)},
                 true);
    emu.setBattery(40);
    std::array<uint8_t, 15> flags{};
    // Only inputs 1 to 6 are flagged good, which matches the largest demo mask, 0x3F.
    std::fill(flags.begin(), flags.begin() + 6, 1);
    emu.setThermocouples(flags, 27);
    emu.setStatus(0);
    // The generator gives readings 0 to 11 values of 245 + 2i tenths, plus a few tenths of sine
    // that drift with the frame number n. Entries past index 11 stay 0.
    emu.setLiveGenerator([](qint64 n) {
        std::array<uint16_t, kLiveReadings> r{};
        for (int i = 0; i < 12; ++i)
            r[i] = uint16_t(245 + i * 2 + int(3 * std::sin(0.2 * double(n) + i)));
        return r;
    });
}

// --- scenario files ---

namespace {

// Every method returns false on a failure so that callers can return at once and report `error`.
class Reader {
public:
    QString error;

    bool fail(const QString &where, const QString &what)
    {
        // Only the first failure is recorded, so the innermost, most specific message reaches the
        // user.
        if (error.isEmpty())
            error = QStringLiteral("%1: %2").arg(where, what);
        return false;
    }

    // An integer in [lo, hi]; a string is read as hexadecimal ("0x05" or "05").
    bool integer(const QJsonValue &v, const QString &where, qint64 lo, qint64 hi, qint64 *out)
    {
        qint64 x = 0;
        // A JSON number must be whole: 3.0 passes and 3.5 fails. A string is always read as
        // hexadecimal, so "10" means 16.
        if (v.isDouble()) {
            const double d = v.toDouble();
            if (d != std::floor(d))
                return fail(where, QStringLiteral("not a whole number"));
            x = qint64(d);
        } else if (v.isString()) {
            bool ok = false;
            QString s = v.toString().trimmed();
            // The "0x" prefix is optional; "0x2A" and "2a" give the same value.
            if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
                s = s.mid(2);
            x = s.toLongLong(&ok, 16);
            if (!ok)
                return fail(where, QStringLiteral("\"%1\" is not a hexadecimal number").arg(v.toString()));
        } else {
            return fail(where, QStringLiteral("a number is needed"));
        }
        // The range is checked after conversion. For example, "FF" for a 0..255 field is 255 and
        // is accepted.
        if (x < lo || x > hi)
            return fail(where, QStringLiteral("%1 is outside %2 to %3").arg(x).arg(lo).arg(hi));
        *out = x;
        return true;
    }

    bool time(const QJsonValue &v, const QString &where, LoggerTime *out)
    {
        // Anything that is not a string, or that LoggerTime::parse rejects, fails with the
        // expected format in the message.
        if (!v.isString() || !LoggerTime::parse(v.toString(), out))
            return fail(where, QStringLiteral("a time \"YYYY-MM-DD hh:mm:ss\" is needed"));
        return true;
    }

    // A slot is required. "packed" takes precedence over "start", and "inputs" over "mask". The
    // data comes from "samples", "hex" or "profile", in that order of precedence, and the
    // byte-count overrides are optional.
    bool run(const QJsonObject &o, const QString &where, int *slot, Run *out)
    {
        qint64 v = 0;
        if (!integer(o.value(QLatin1String("slot")), where + QLatin1String(".slot"), 0, kSlots - 1, &v))
            return false;
        *slot = int(v);
        LoggerTime start;
        if (o.contains(QLatin1String("packed"))) {
            if (!integer(o.value(QLatin1String("packed")), where + QLatin1String(".packed"), 0, 0xFFFFFFFFLL, &v))
                return false;
            start = LoggerTime::fromPacked(uint32_t(v));
        } else if (!time(o.value(QLatin1String("start")), where + QLatin1String(".start"), &start)) {
            return false;
        }
        // If "periodMs" is absent, the period is 1000 ms, the same as the Run default.
        qint64 period = 1000;
        if (o.contains(QLatin1String("periodMs"))
            && !integer(o.value(QLatin1String("periodMs")), where + QLatin1String(".periodMs"), 0, 65535, &period))
            return false;
        uint16_t mask = 0;
        if (o.contains(QLatin1String("inputs"))) {
            const QJsonArray in = o.value(QLatin1String("inputs")).toArray();
            for (int i = 0; i < in.size(); ++i) {
                if (!integer(in[i], QStringLiteral("%1.inputs[%2]").arg(where).arg(i), 1, 16, &v))
                    return false;
                // Input n sets bit n−1, so [1, 3] gives 0x0005. A repeated input sets the same bit
                // again.
                mask |= uint16_t(1u << (v - 1));
            }
        } else if (o.contains(QLatin1String("mask"))) {
            if (!integer(o.value(QLatin1String("mask")), where + QLatin1String(".mask"), 0, 0xFFFF, &v))
                return false;
            mask = uint16_t(v);
        } else {
            return fail(where, QStringLiteral("\"inputs\" or \"mask\" is needed"));
        }

        if (o.contains(QLatin1String("samples"))) {
            const QJsonArray rows = o.value(QLatin1String("samples")).toArray();
            std::vector<std::vector<uint16_t>> samples;
            // Each row must hold one value per set mask bit; mask 5 needs two values per row.
            const int inputs = std::popcount(mask);
            for (int i = 0; i < rows.size(); ++i) {
                // A row that is not an array is read as empty, so it passes only when the mask has
                // no bits set.
                const QJsonArray row = rows[i].toArray();
                const QString w = QStringLiteral("%1.samples[%2]").arg(where).arg(i);
                if (row.size() != inputs)
                    return fail(w, QStringLiteral("%1 values for %2 inputs").arg(row.size()).arg(inputs));
                std::vector<uint16_t> s;
                for (int j = 0; j < row.size(); ++j) {
                    if (!integer(row[j], QStringLiteral("%1[%2]").arg(w).arg(j), 0, 65535, &v))
                        return false;
                    s.push_back(uint16_t(v));
                }
                samples.push_back(std::move(s));
            }
            *out = Run::fromSamples(start, uint16_t(period), mask, samples);
        } else if (o.contains(QLatin1String("hex"))) {
            const QByteArray text = o.value(QLatin1String("hex")).toString().toLatin1();
            QByteArray clean;
            // Only spaces are removed. Any other whitespace then fails the digit check below.
            for (char c : text)
                if (c != ' ')
                    clean.append(c);
            for (char c : clean)
                if (!std::isxdigit(uchar(c)))
                    return fail(where + QLatin1String(".hex"), QStringLiteral("not hexadecimal"));
            // Each byte needs two digits; "FD00E8" is three bytes.
            if (clean.size() % 2)
                return fail(where + QLatin1String(".hex"), QStringLiteral("odd number of digits"));
            // The bytes are stored as given, without fromSamples, so their count need not equal
            // samples × inputs × 2.
            out->start = start;
            out->periodMs = uint16_t(period);
            out->mask = mask;
            out->data = QByteArray::fromHex(clean);
        } else if (o.contains(QLatin1String("profile"))) {
            const QJsonObject p = o.value(QLatin1String("profile")).toObject();
            // A missing or non-numeric value falls back to the default: 180 s, a 120 degree
            // preheat, a 250 degree peak and seed 1.
            const double seconds = p.value(QLatin1String("seconds")).toDouble(180);
            const double pre = p.value(QLatin1String("preheatC")).toDouble(120);
            const double peak = p.value(QLatin1String("peakC")).toDouble(250);
            const int seed = p.value(QLatin1String("seed")).toInt(1);
            // The duration is limited to above 0 and at most 10 hours.
            if (seconds <= 0 || seconds > 36000)
                return fail(where + QLatin1String(".profile.seconds"), QStringLiteral("0 to 36000 s"));
            *out = waveSolderRun(start, uint16_t(period), mask, seconds, pre, peak, uint32_t(seed));
        } else {
            return fail(where, QStringLiteral("\"samples\", \"hex\" or \"profile\" is needed"));
        }
        for (const char *key : {"directoryBytes", "selectBytes"}) {
            const QLatin1String k(key);
            if (!o.contains(k))
                continue;
            if (!integer(o.value(k), where + QLatin1Char('.') + k, 0, 0xFFFFFFFFLL, &v))
                return false;
            (k == QLatin1String("directoryBytes") ? out->directoryBytes : out->selectBytes) = uint32_t(v);
        }
        return true;
    }

    // The command byte is required, either as a hex string or as a number. For the kind, only an
    // exact, case-sensitive name matches.
    bool fault(const QJsonObject &o, const QString &where, uint8_t *cmd, Fault *out)
    {
        qint64 v = 0;
        if (!integer(o.value(QLatin1String("command")), where + QLatin1String(".command"), 0, 255, &v))
            return false;
        *cmd = uint8_t(v);
        static const std::pair<const char *, Fault::Kind> kinds[] = {
            {"badChecksum", Fault::BadChecksum},
            {"silence", Fault::Silence},
            {"shortFrame", Fault::ShortFrame},
            {"wrongLength", Fault::WrongLength},
            {"wrongCommand", Fault::WrongCommand},
            {"duplicate", Fault::Duplicate},
            {"noise", Fault::Noise},
            {"split", Fault::Split},
            {"dribble", Fault::Dribble},
            {"latency", Fault::Latency},
            {"unplug", Fault::Unplug},
        };
        const QString kind = o.value(QLatin1String("kind")).toString();
        bool found = false;
        // The loop does not stop on a match; the names are distinct, so at most one of them
        // matches.
        for (const auto &[name, k] : kinds) {
            if (kind == QLatin1String(name)) {
                out->kind = k;
                found = true;
            }
        }
        if (!found)
            return fail(where + QLatin1String(".kind"), QStringLiteral("unknown fault \"%1\"").arg(kind));
        out->skip = o.value(QLatin1String("skip")).toInt(0);
        // The defaults follow the Fault factories: a latency fault hits every reply (count 0),
        // while every other kind hits one reply.
        out->count = o.value(QLatin1String("count")).toInt(out->kind == Fault::Latency ? 0 : 1);
        out->probability = o.value(QLatin1String("probability")).toDouble(1.0);
        // In the JSON, the key "ms" supplies gapMs.
        out->gapMs = o.value(QLatin1String("ms")).toInt(0);
        if (o.contains(QLatin1String("param"))) {
            if (!integer(o.value(QLatin1String("param")), where + QLatin1String(".param"), -1, 255, &v))
                return false;
            out->param = int(v);
        }
        if (o.contains(QLatin1String("bytes")))
            out->bytes = QByteArray::fromHex(o.value(QLatin1String("bytes")).toString().toLatin1());
        // This check runs after all fields are read, so a negative skip or count, or a probability
        // outside 0..1, rejects the whole fault.
        if (out->skip < 0 || out->count < 0 || out->probability < 0 || out->probability > 1)
            return fail(where, QStringLiteral("skip and count must be 0 or more, probability 0 to 1"));
        return true;
    }
};

} // namespace

// Keys are applied in this order: demo, plan, clock, battery, status, thermocouples, deleteMode,
// live, runs, faults. liveIntervalMs is written only when "live" is present. Sampling is not
// started here.
bool applyScenario(const QByteArray &json, LoggerEmulator &emu, QString *error, int *liveIntervalMs)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    auto failed = [&](const QString &msg) {
        if (error)
            *error = msg;
        return false;
    };
    if (doc.isNull())
        return failed(QStringLiteral("offset %1: %2").arg(pe.offset).arg(pe.errorString()));
    if (!doc.isObject())
        return failed(QStringLiteral("the scenario must be a JSON object"));
    const QJsonObject root = doc.object();
    Reader rd;
    qint64 v = 0;

    if (root.value(QLatin1String("demo")).toBool(false))
        loadDemo(emu);
    if (root.contains(QLatin1String("plan"))) {
        const QJsonObject p = root.value(QLatin1String("plan")).toObject();
        // The plan starts from the current values, so a key that is left out keeps its present
        // value, including one set by "demo".
        LoggerEmulator::SamplingPlanValues plan = emu.samplingPlan();
        qint64 a = plan.periodMs, b = plan.startC, c = plan.endC;
        // The || chain stops at the first field that fails, and no field is applied unless all of
        // them pass.
        if ((p.contains(QLatin1String("periodMs"))
             && !rd.integer(p.value(QLatin1String("periodMs")), QStringLiteral("plan.periodMs"), 0, 65535, &a))
            || (p.contains(QLatin1String("startC"))
                && !rd.integer(p.value(QLatin1String("startC")), QStringLiteral("plan.startC"), 0, 65535, &b))
            || (p.contains(QLatin1String("endC"))
                && !rd.integer(p.value(QLatin1String("endC")), QStringLiteral("plan.endC"), 0, 65535, &c)))
            return failed(rd.error);
        emu.setSamplingPlan({uint16_t(a), uint16_t(b), uint16_t(c)});
    }
    if (root.contains(QLatin1String("clock"))) {
        LoggerTime t;
        if (!rd.time(root.value(QLatin1String("clock")), QStringLiteral("clock"), &t))
            return failed(rd.error);
        emu.setClock(t, root.value(QLatin1String("clockRunning")).toBool(false));
    }
    if (root.contains(QLatin1String("battery"))) {
        if (!rd.integer(root.value(QLatin1String("battery")), QStringLiteral("battery"), 0, 255, &v))
            return failed(rd.error);
        emu.setBattery(uint8_t(v));
    }
    if (root.contains(QLatin1String("status"))) {
        if (!rd.integer(root.value(QLatin1String("status")), QStringLiteral("status"), 0, 255, &v))
            return failed(rd.error);
        emu.setStatus(uint8_t(v));
    }
    // Either key replaces the whole flag set: without "thermocouples", all flags are 0, and
    // without "internalC", the internal temperature is 25.
    if (root.contains(QLatin1String("thermocouples")) || root.contains(QLatin1String("internalC"))) {
        std::array<uint8_t, 15> flags{};
        const QJsonArray a = root.value(QLatin1String("thermocouples")).toArray();
        if (a.size() > 15)
            return failed(QStringLiteral("thermocouples: at most 15 flags"));
        for (int i = 0; i < a.size(); ++i) {
            if (!rd.integer(a[i], QStringLiteral("thermocouples[%1]").arg(i), 0, 255, &v))
                return failed(rd.error);
            flags[i] = uint8_t(v);
        }
        qint64 internal = 25;
        if (root.contains(QLatin1String("internalC"))
            && !rd.integer(root.value(QLatin1String("internalC")), QStringLiteral("internalC"), 0, 255, &internal))
            return failed(rd.error);
        emu.setThermocouples(flags, uint8_t(internal));
    }
    if (root.contains(QLatin1String("deleteMode"))) {
        const QString m = root.value(QLatin1String("deleteMode")).toString();
        if (m == QLatin1String("clear"))
            emu.setDeleteMode(LoggerEmulator::DeleteMode::Clear);
        else if (m == QLatin1String("compact"))
            emu.setDeleteMode(LoggerEmulator::DeleteMode::Compact);
        else
            return failed(QStringLiteral("deleteMode: \"clear\" or \"compact\""));
    }
    if (root.contains(QLatin1String("live"))) {
        const QJsonObject l = root.value(QLatin1String("live")).toObject();
        // Readings that are not given stay 0.
        std::array<uint16_t, kLiveReadings> r{};
        const QJsonArray a = l.value(QLatin1String("readings")).toArray();
        if (a.size() > kLiveReadings)
            return failed(QStringLiteral("live.readings: at most 13 values"));
        for (int i = 0; i < a.size(); ++i) {
            if (!rd.integer(a[i], QStringLiteral("live.readings[%1]").arg(i), 0, 65535, &v))
                return failed(rd.error);
            r[i] = uint16_t(v);
        }
        // Removing the generator means the fixed readings are used, which overrides the generator
        // that "demo" installs.
        emu.setLiveGenerator(nullptr);
        emu.setLiveReadings(r);
        // Without "intervalMs", the caller receives 0.
        qint64 interval = 0;
        if (l.contains(QLatin1String("intervalMs"))
            && !rd.integer(l.value(QLatin1String("intervalMs")), QStringLiteral("live.intervalMs"), 0, 3600000,
                           &interval))
            return failed(rd.error);
        if (liveIntervalMs)
            *liveIntervalMs = int(interval);
    }
    if (root.contains(QLatin1String("runs"))) {
        const QJsonArray runs = root.value(QLatin1String("runs")).toArray();
        for (int i = 0; i < runs.size(); ++i) {
            int slot = 0;
            Run r;
            if (!rd.run(runs[i].toObject(), QStringLiteral("runs[%1]").arg(i), &slot, &r))
                return failed(rd.error);
            // Each run is set as soon as it parses, so a bad entry later in the list leaves the
            // earlier ones in place.
            emu.setRun(slot, r);
        }
    }
    if (root.contains(QLatin1String("faults"))) {
        const QJsonArray faults = root.value(QLatin1String("faults")).toArray();
        for (int i = 0; i < faults.size(); ++i) {
            uint8_t cmd = 0;
            Fault f;
            if (!rd.fault(faults[i].toObject(), QStringLiteral("faults[%1]").arg(i), &cmd, &f))
                return failed(rd.error);
            // Faults are added one by one; nothing here calls clearFaults.
            emu.addFault(cmd, f);
        }
    }
    return true;
}

// Any error message is prefixed with the path, whether the file could not be opened or its content
// was rejected.
bool loadScenarioFile(const QString &path, LoggerEmulator &emu, QString *error, int *liveIntervalMs)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    QString why;
    // `why` is always passed, so the reason is available for the prefixed message even when the
    // caller's error is null.
    if (!applyScenario(f.readAll(), emu, &why, liveIntervalMs)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    return true;
}

// The help text lists the keys that applyScenario and Reader accept. "command" is hex when given
// as text.
QString scenarioHelp()
{
    return QStringLiteral(R"(Scenario file (JSON object; every key optional):
  "demo": true                 start from the demo logger
  "plan": {"periodMs": 125, "startC": 150, "endC": 0}
  "clock": "2024-02-29 23:59:58", "clockRunning": false
  "battery": 37, "status": 0
  "thermocouples": [1,1,0,1,2,1], "internalC": 28   (flags for inputs 1 to 15, 1 = good)
  "deleteMode": "clear" | "compact"
  "live": {"intervalMs": 1000, "readings": [1000, 0, 474]}   (tenths of a degree)
  "runs": [ {"slot": 0, "start": "2024-02-29 23:59:58", "periodMs": 500,
             "inputs": [1, 3]  or  "mask": 5,
             "samples": [[253, 1000], [15001, 2000]]    (tenths, one row per sample)
             or "hex": "FD00E803"                        (the raw run bytes)
             or "profile": {"seconds": 180, "preheatC": 120, "peakC": 250, "seed": 1},
             "packed": 1622900474          (start time as the packed u32, instead of "start")
             "directoryBytes": 450, "selectBytes": 450   (override the byte counts) } ]
  "faults": [ {"command": "05", "kind": "badChecksum", "skip": 1, "count": 1,
               "probability": 1.0, "param": 0, "ms": 0, "bytes": "1668"} ]
     kinds: badChecksum silence shortFrame(param = byte to drop, -1 last)
            wrongLength(param = data bytes) wrongCommand(param = command)
            duplicate(ms = pause before the copy) noise(bytes) split(param = first bytes, ms = pause)
            dribble(ms per byte) latency(ms) unplug (the line pulled out instead)
     "command" is the request's command (hex text or number); 2A for live frames.
)");
}

} // namespace loggeremu
