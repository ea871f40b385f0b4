/*
 * Emulates the logger on a pseudo-terminal. start opens the master side and runs loop on a worker
 * thread, which waits on the master and a wake pipe and feeds received bytes to RequestParser.
 * Each request with a good checksum is answered through replyFor and emitReply, which apply the
 * configured faults and queue timed chunks that writePending writes out, optionally paced. Most
 * accessors take m_mutex, and setters that change timing call wake so the poll returns early.
 * m_changed is notified when the transcript grows, the output queue empties, or the hang-up state
 * changes; waitForRequests and waitForIdle wait on these.
 */
#include "tools/emulator/LoggerEmulator.h"

#include <QDateTime>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace loggeremu {

namespace {

// A partial request idle longer than 200 ms is discarded as noise.
constexpr qint64 kPartialFrameUs = 200'000;  // a request cut off this long is noise
// Live frames are dropped once more than 64 KiB of output waits unwritten.
constexpr qint64 kMaxQueuedLive = 64 * 1024; // live frames wait no further behind
// Interval at which a hung-up or unwritable master is checked again.
constexpr qint64 kHangupPollUs = 5'000;

qint64 steadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool setRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    // Raw mode turns off echo, line editing and character translation, so bytes pass through
    // unchanged in both directions.
    cfmakeraw(&t);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

QString errnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

// --- Run ---

Run Run::fromSamples(const LoggerTime &start, uint16_t periodMs, uint16_t mask,
                     const std::vector<std::vector<uint16_t>> &samples)
{
    Run r;
    r.start = start;
    r.periodMs = periodMs;
    r.mask = mask;
    // Stores one little-endian u16 per input (each set mask bit) per sample. Short samples are
    // padded with zero and extra values are dropped; mask 0b101 with 3 samples gives 12 bytes.
    const int v = r.inputs();
    r.data.reserve(int(samples.size()) * v * 2);
    for (const auto &s : samples)
        for (int j = 0; j < v; ++j)
            putU16(r.data, j < int(s.size()) ? s[j] : 0);
    return r;
}

int Run::inputs() const
{
    return std::popcount(mask);
}

QByteArray Run::directoryEntry() const
{
    // 4 + 4 + 2 + 2 bytes, matching kEntrySize.
    QByteArray e;
    putU32(e, start.packed());
    putU32(e, directoryCount());
    putU16(e, periodMs);
    putU16(e, mask);
    return e;
}

QString Request::brief() const
{
    // Command 5 with four zero data bytes gives "05 00000000".
    QString s = QString::asprintf("%02X", cmd);
    if (!data.isEmpty())
        s += QLatin1Char(' ') + QString::fromLatin1(data.toHex());
    return s;
}

// --- life cycle ---

LoggerEmulator::LoggerEmulator() : LoggerEmulator(Options{}) {}

LoggerEmulator::LoggerEmulator(const Options &options) : m_opt(options), m_rng(options.seed)
{
    // Flags default to 1 and the clock to 12:00:00 on day 1, month 1, year byte 24.
    m_flags.fill(1);
    m_clock = LoggerTime{0, 0, 12, 1, 1, 24};
}

LoggerEmulator::~LoggerEmulator()
{
    stop();
}

bool LoggerEmulator::start(QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        // stop closes whatever descriptors were opened so far and sets them to -1.
        stop();
        return false;
    };
    // A second start while running succeeds without reopening anything.
    if (m_thread.joinable())
        return true;
    // Non-blocking, so the loop's reads and writes never stall; the program opens the slave path.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        return fail(errnoText("posix_openpt"));
    if (grantpt(m_master) != 0)
        return fail(errnoText("grantpt"));
    if (unlockpt(m_master) != 0)
        return fail(errnoText("unlockpt"));
    char name[128] = {};
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return fail(errnoText("ptsname_r"));
    if (!setRaw(m_master))
        return fail(errnoText("tcsetattr"));
    m_slavePath = QString::fromLocal8Bit(name);
    if (m_opt.holdSlave) {
        // Our own handle, never read: the program's close is then no hang-up.
        m_heldSlave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_heldSlave < 0)
            return fail(errnoText("open slave"));
        // A failure here is ignored; the handle is still held.
        setRaw(m_heldSlave);
    }
    // The wake pipe lets wake() interrupt the loop's ppoll by writing a byte.
    int p[2];
    if (pipe2(p, O_NONBLOCK | O_CLOEXEC) != 0)
        return fail(errnoText("pipe2"));
    m_wakeRead = p[0];
    m_wakeWrite = p[1];
    m_startUs = steadyUs();
    {
        std::lock_guard lock(m_mutex);
        // The clock counts forward from this moment.
        m_clockSetMs = clockMs();
    }
    m_quit = false;
    m_thread = std::thread([this] { loop(); });
    return true;
}

void LoggerEmulator::stop()
{
    if (m_thread.joinable()) {
        // The flag is set before waking, so the thread sees it as soon as ppoll returns.
        m_quit = true;
        wake();
        m_thread.join();
    }
    // Descriptors are closed only after the join, so the thread never uses a closed one; resetting
    // them to -1 makes the destructor's second stop skip them.
    for (int *fd : {&m_master, &m_heldSlave, &m_wakeRead, &m_wakeWrite}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool LoggerEmulator::isRunning() const
{
    return m_thread.joinable();
}

QString LoggerEmulator::slavePath() const
{
    std::lock_guard lock(m_mutex);
    return m_slavePath;
}

void LoggerEmulator::wake()
{
    if (m_wakeWrite >= 0) {
        const char c = 1;
        [[maybe_unused]] ssize_t n = ::write(m_wakeWrite, &c, 1);
    }
}

qint64 LoggerEmulator::nowUs() const
{
    return steadyUs();
}

// --- state accessors ---

void LoggerEmulator::setPacing(double bytesPerMs)
{
    {
        std::lock_guard lock(m_mutex);
        // A negative rate becomes 0, which turns pacing off.
        m_opt.bytesPerMs = std::max(0.0, bytesPerMs);
    }
    wake();
}

void LoggerEmulator::setRun(int slot, const Run &run)
{
    if (slot < 0 || slot >= kSlots)
        return;
    std::lock_guard lock(m_mutex);
    m_runs[slot] = run;
}

void LoggerEmulator::clearRun(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    std::lock_guard lock(m_mutex);
    m_runs[slot].reset();
}

void LoggerEmulator::clearAllRuns()
{
    std::lock_guard lock(m_mutex);
    for (auto &r : m_runs)
        r.reset();
}

std::optional<Run> LoggerEmulator::run(int slot) const
{
    if (slot < 0 || slot >= kSlots)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    return m_runs[slot];
}

QByteArray LoggerEmulator::directoryBytes() const
{
    std::lock_guard lock(m_mutex);
    QByteArray d;
    for (const auto &r : m_runs)
        d.append(r ? r->directoryEntry() : QByteArray(kEntrySize, '\0'));
    return d;
}

int LoggerEmulator::selectedSlot() const
{
    std::lock_guard lock(m_mutex);
    return m_selected;
}

void LoggerEmulator::setDeleteMode(DeleteMode mode)
{
    std::lock_guard lock(m_mutex);
    m_deleteMode = mode;
}

void LoggerEmulator::setSamplingPlan(const SamplingPlanValues &plan)
{
    std::lock_guard lock(m_mutex);
    m_plan = plan;
}

LoggerEmulator::SamplingPlanValues LoggerEmulator::samplingPlan() const
{
    std::lock_guard lock(m_mutex);
    return m_plan;
}

void LoggerEmulator::setClock(const LoggerTime &t, bool running)
{
    std::lock_guard lock(m_mutex);
    m_clock = t;
    m_clockRunning = running;
    m_clockSetMs = clockMs();
}

void LoggerEmulator::setClockSource(std::function<qint64()> nowMs)
{
    std::lock_guard lock(m_mutex);
    // Read under the old source, because the source is replaced on the next line.
    const LoggerTime shown = clockNow();
    m_clockSource = std::move(nowMs);
    // The time shown stays; from here it runs by the new source.
    m_clock = shown;
    m_clockSetMs = clockMs();
}

qint64 LoggerEmulator::clockMs() const
{
    // Without a source, milliseconds of steady time are used; callers hold m_mutex.
    return m_clockSource ? m_clockSource() : nowUs() / 1000;
}

LoggerTime LoggerEmulator::clock() const
{
    std::lock_guard lock(m_mutex);
    return clockNow();
}

LoggerTime LoggerEmulator::clockNow() const
{
    if (!m_clockRunning)
        return m_clock;
    // Elapsed whole seconds are added through QDateTime, so rollovers follow the calendar:
    // 23:59:30 on 2024-12-31 plus 45 s gives 00:00:15 with year byte 25.
    const QDateTime base(QDate(2000 + m_clock.year, m_clock.month, m_clock.day),
                         QTime(m_clock.hour, m_clock.minute, m_clock.second));
    if (!base.isValid())
        return m_clock; // a clock set to nonsense stands still
    const QDateTime t = base.addSecs((clockMs() - m_clockSetMs) / 1000);
    LoggerTime r;
    r.year = uint8_t(t.date().year() - 2000);
    r.month = uint8_t(t.date().month());
    r.day = uint8_t(t.date().day());
    r.hour = uint8_t(t.time().hour());
    r.minute = uint8_t(t.time().minute());
    r.second = uint8_t(t.time().second());
    return r;
}

void LoggerEmulator::setBattery(uint8_t b)
{
    std::lock_guard lock(m_mutex);
    m_battery = b;
}

uint8_t LoggerEmulator::battery() const
{
    std::lock_guard lock(m_mutex);
    return m_battery;
}

void LoggerEmulator::setThermocouples(const std::array<uint8_t, 15> &flags, uint8_t internalC)
{
    std::lock_guard lock(m_mutex);
    m_flags = flags;
    m_internalC = internalC;
}

void LoggerEmulator::setStatus(uint8_t status)
{
    std::lock_guard lock(m_mutex);
    m_status = status;
}

std::optional<uint8_t> LoggerEmulator::lastOption() const
{
    std::lock_guard lock(m_mutex);
    return m_lastOption;
}

void LoggerEmulator::setLiveReadings(const std::array<uint16_t, kLiveReadings> &readings)
{
    std::lock_guard lock(m_mutex);
    m_live = readings;
}

void LoggerEmulator::setLiveGenerator(std::function<std::array<uint16_t, kLiveReadings>(qint64)> gen)
{
    std::lock_guard lock(m_mutex);
    m_liveGen = std::move(gen);
}

void LoggerEmulator::startSampling(int intervalMs)
{
    {
        std::lock_guard lock(m_mutex);
        // The interval is at least 1 ms, and the first live frame is due at once.
        m_liveIntervalMs = std::max(1, intervalMs);
        m_nextLiveUs = nowUs();
    }
    wake();
}

void LoggerEmulator::stopSampling()
{
    std::lock_guard lock(m_mutex);
    // No wake is needed, because the loop checks the interval on every pass.
    m_liveIntervalMs = 0;
}

bool LoggerEmulator::isSampling() const
{
    std::lock_guard lock(m_mutex);
    return m_liveIntervalMs > 0;
}

void LoggerEmulator::addFault(uint8_t requestCmd, const Fault &fault)
{
    std::lock_guard lock(m_mutex);
    // Faults are applied in the order added, and several may match one reply.
    m_faults.push_back(ActiveFault{requestCmd, fault});
}

void LoggerEmulator::clearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

void LoggerEmulator::sendRaw(const QByteArray &bytes)
{
    {
        std::lock_guard lock(m_mutex);
        // Due time 0 sends the bytes as soon as they reach the front of the queue.
        enqueue(bytes, 0);
    }
    wake();
}

void LoggerEmulator::unplug()
{
    // The loop acts on this at the top of its next pass.
    m_unplug = true;
    wake();
}

bool LoggerEmulator::unplugged() const
{
    return m_unplugged;
}

QList<Request> LoggerEmulator::transcript() const
{
    std::lock_guard lock(m_mutex);
    return m_transcript;
}

void LoggerEmulator::clearTranscript()
{
    std::lock_guard lock(m_mutex);
    m_transcript.clear();
}

bool LoggerEmulator::waitForRequests(int n, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // Counts the whole transcript, including requests logged before this call.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_transcript.size() >= n; });
}

bool LoggerEmulator::waitForIdle(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    // Idle means every queued byte has been written to the master, not that the program has read
    // it.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_out.empty(); });
}

QByteArray LoggerEmulator::noiseReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_parser.pendingNoise();
}

int LoggerEmulator::hangups() const
{
    std::lock_guard lock(m_mutex);
    return m_hangups;
}

bool LoggerEmulator::slaveOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_heldSlave >= 0 || !m_inHangup;
}

quint64 LoggerEmulator::bytesWritten() const
{
    std::lock_guard lock(m_mutex);
    return m_written;
}

int LoggerEmulator::waitingAtProgram() const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    // Bytes waiting in the slave's input queue, shared with the program's handle; -1 without a
    // held slave or when the ioctl fails.
    return m_heldSlave >= 0 && ::ioctl(m_heldSlave, FIONREAD, &n) == 0 ? n : -1;
}

void LoggerEmulator::setRequestObserver(std::function<void(const Request &)> observer)
{
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

// --- the logger's behaviour ---

void LoggerEmulator::onRequest(const ParsedFrame &f)
{
    // Runs on the worker thread with m_mutex held, so the observer must not call the emulator's
    // locking methods.
    Request r;
    r.msecs = (nowUs() - m_startUs) / 1000;
    r.cmd = f.cmd;
    r.data = f.data;
    r.raw = f.raw;
    r.noise = f.noise;
    r.checksumOk = f.checksumOk;
    m_transcript.append(r);
    m_changed.notify_all();
    if (m_observer)
        m_observer(r);
    // Garbled requests are still logged above.
    if (!f.checksumOk)
        return; // a garbled request gets no answer
    if (auto reply = replyFor(f))
        emitReply(f.cmd, *reply);
}

std::optional<QByteArray> LoggerEmulator::replyFor(const ParsedFrame &f)
{
    const QByteArray &d = f.data;
    switch (f.cmd) {
    case SetSamplingPlan:
        if (d.size() == 6)
            m_plan = {getU16(d, 0), getU16(d, 2), getU16(d, 4)};
        return std::nullopt;
    case ReadRunDirectory: {
        QByteArray dir;
        for (const auto &r : m_runs)
            dir.append(r ? r->directoryEntry() : QByteArray(kEntrySize, '\0'));
        return frame(replyTo(f.cmd), dir);
    }
    case SetLoggerClock:
        if (d.size() == 6) {
            m_clock = LoggerTime::fromClockBytes(d);
            m_clockSetMs = clockMs();
        }
        return std::nullopt;
    case SelectRun: {
        if (d.size() < 1)
            return std::nullopt;
        const int slot = uint8_t(d[0]);
        // A slot of 20 or more deselects. The reply is the run's selectCount, or 0 for an empty or
        // invalid slot.
        m_selected = slot < kSlots ? slot : -1;
        QByteArray t;
        putU32(t, m_selected >= 0 && m_runs[m_selected] ? m_runs[m_selected]->selectCount() : 0);
        return frame(replyTo(f.cmd), t);
    }
    case ReadDataBlock: {
        if (d.size() < 4)
            return std::nullopt;
        const uint32_t off = getU32(d, 0);
        const Run *r = m_selected >= 0 && m_runs[m_selected] ? &*m_runs[m_selected] : nullptr;
        const uint32_t total = r ? r->selectCount() : 0;
        QByteArray block;
        if (off < total) {
            // Up to 224 bytes from the offset: with a count of 500 and offset 448, 52 bytes are
            // sent; an offset at or past the count gives an empty data frame.
            const int n = int(std::min<uint32_t>(kBlockSize, total - off));
            // Bytes past the recorded data (a count larger than the data) read as zero.
            block = r->data.mid(int(std::min<uint32_t>(off, uint32_t(r->data.size()))), n);
            block.append(QByteArray(n - block.size(), '\0'));
        }
        return frame(replyTo(f.cmd), block);
    }
    case ReadBattery:
        return frame(replyTo(f.cmd), QByteArray(1, char(m_battery)));
    case ReadSamplingPlan: {
        QByteArray p;
        putU16(p, m_plan.periodMs);
        putU16(p, m_plan.startC);
        putU16(p, m_plan.endC);
        return frame(replyTo(f.cmd), p);
    }
    case ReadLoggerClock:
        return frame(replyTo(f.cmd), clockNow().clockBytes());
    case DeleteRun:
        if (d.size() == 1 && uint8_t(d[0]) < kSlots) {
            const int slot = uint8_t(d[0]);
            // Clear empties the slot. Otherwise deleting slot 3 moves slots 4..19 down to 3..18
            // and empties slot 19; the selection is not changed.
            if (m_deleteMode == DeleteMode::Clear) {
                m_runs[slot].reset();
            } else {
                for (int i = slot; i + 1 < kSlots; ++i)
                    m_runs[i] = m_runs[i + 1];
                m_runs[kSlots - 1].reset();
            }
        }
        return std::nullopt;
    case DeleteAllRuns:
        for (auto &r : m_runs)
            r.reset();
        m_selected = -1;
        return std::nullopt;
    case QueryLoggerStatus:
        return frame(replyTo(f.cmd), QByteArray(1, char(m_status)));
    case SetLoggerOption:
        if (d.size() == 1)
            m_lastOption = uint8_t(d[0]);
        return std::nullopt;
    case TestThermocouples: {
        QByteArray t;
        for (uint8_t v : m_flags)
            t.append(char(v));
        // 15 flags plus the internal temperature make 16 data bytes.
        t.append(char(m_internalC));
        return frame(replyTo(f.cmd), t);
    }
    default:
        return std::nullopt; // unknown commands get no answer
    }
}

void LoggerEmulator::emitReply(uint8_t requestCmd, const QByteArray &reply)
{
    bool silent = false, badSum = false, duplicate = false;
    int duplicateGap = 0;
    int dropIndex = INT_MIN, newLen = -1, newCmd = -1, splitAt = -1, splitGap = 0, dribbleGap = -1;
    qint64 latencyUs = 0;
    QByteArray noise;
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    for (auto &af : m_faults) {
        if (af.cmd != requestCmd)
            continue;
        const Fault &fl = af.fault;
        ++af.seen;
        // The first skip matches pass untouched and count limits the hits (0 means no limit): skip
        // 2 with count 1 hits only the third matching reply.
        if (af.seen <= fl.skip || (fl.count > 0 && af.hit >= fl.count))
            continue;
        // A probability of 1 or more fires without drawing from m_rng.
        if (fl.probability < 1.0 && uni(m_rng) >= fl.probability)
            continue;
        ++af.hit;
        switch (fl.kind) {
        case Fault::BadChecksum:
            badSum = true;
            break;
        case Fault::Silence:
            silent = true;
            break;
        case Fault::ShortFrame:
            // A negative or out-of-range index drops the last byte.
            dropIndex = fl.param;
            break;
        case Fault::WrongLength:
            newLen = std::clamp(fl.param, 0, 255);
            break;
        case Fault::WrongCommand:
            newCmd = fl.param & 0xFF;
            break;
        case Fault::Duplicate:
            duplicate = true;
            duplicateGap = std::max(0, fl.gapMs);
            break;
        case Fault::Noise:
            noise += fl.bytes.isEmpty() ? QByteArray::fromHex("166800681655") : fl.bytes;
            break;
        case Fault::Split:
            splitAt = fl.param;
            splitGap = fl.gapMs;
            break;
        case Fault::Dribble:
            dribbleGap = std::max(0, fl.gapMs);
            break;
        case Fault::Latency:
            latencyUs += qint64(std::max(0, fl.gapMs)) * 1000;
            break;
        case Fault::Unplug:
            m_unplug = true;
            silent = true;
            break;
        }
    }
    if (silent)
        return;

    QByteArray out = reply;
    // The frame is rebuilt with a fresh sum, so a length or command fault still carries a good
    // checksum unless BadChecksum also applies. WrongLength 2 on four data bytes keeps the first
    // two.
    if (newLen >= 0 || newCmd >= 0) {
        QByteArray data = out.mid(3, out.size() - 5);
        if (newLen >= 0) {
            data = data.left(newLen);
            data.append(QByteArray(newLen - data.size(), '\0'));
        }
        out = frame(newCmd >= 0 ? uint8_t(newCmd) : uint8_t(out[1]), data);
    }
    if (badSum)
        out[out.size() - 2] = char(uint8_t(out[out.size() - 2]) + 1);
    // The drop comes last, so the index counts into the final frame.
    if (dropIndex != INT_MIN) {
        const int i = dropIndex < 0 || dropIndex >= out.size() ? out.size() - 1 : dropIndex;
        out.remove(i, 1);
    }
    // Taken before doubling, so a duplicate repeats the faulted frame; with no gap both go out in
    // one chunk.
    const QByteArray copy = out;
    if (duplicate && duplicateGap == 0)
        out += copy;

    // Every chunk shares this due time; a later chunk with a negative notBeforeUs waits a gap
    // instead.
    const qint64 due = nowUs() + latencyUs;
    if (!noise.isEmpty())
        enqueue(noise, due);
    if (dribbleGap >= 0) {
        for (int i = 0; i < out.size(); ++i) {
            enqueue(out.mid(i, 1), due);
            // Each byte after the first waits dribbleGap ms after the previous byte is written.
            if (i > 0)
                m_out.back().notBeforeUs = -dribbleGap * 1000; // gap after the previous byte
        }
    } else if (splitAt > 0 && splitAt < out.size()) {
        enqueue(out.left(splitAt), due);
        enqueue(out.mid(splitAt), due);
        m_out.back().notBeforeUs = -qint64(splitGap) * 1000;
    } else {
        enqueue(out, due);
    }
    // A delayed duplicate follows everything else, after the gap.
    if (duplicate && duplicateGap > 0) {
        enqueue(copy, due);
        m_out.back().notBeforeUs = -qint64(duplicateGap) * 1000;
    }
}

void LoggerEmulator::queueLiveFrame()
{
    // The generator gets the number of live frames made so far, starting at 0; the count advances
    // even when the frame is dropped.
    const auto readings = m_liveGen ? m_liveGen(m_liveCount) : m_live;
    ++m_liveCount;
    if (m_outQueued > kMaxQueuedLive)
        return; // nobody reads: the logger's frames are lost on the line
    QByteArray d;
    for (uint16_t v : readings)
        putU16(d, v);
    // 13 readings × 2 bytes + 6 zero bytes = 32 data bytes.
    d.append(QByteArray(6, '\0'));
    // Sent through emitReply, so faults registered for LiveSample apply to it.
    emitReply(LiveSample, frame(LiveSample, d));
}

// A chunk's notBeforeUs is an absolute steady time, or when negative a gap
// in µs after the previous chunk has been written.
void LoggerEmulator::enqueue(const QByteArray &bytes, qint64 notBeforeUs)
{
    if (bytes.isEmpty())
        return;
    m_out.push_back(Chunk{bytes, notBeforeUs});
    // m_outQueued counts the unwritten bytes across all chunks.
    m_outQueued += bytes.size();
}

bool LoggerEmulator::writePending()
{
    // Returns true when the queue is empty or waiting on time, and false when the master takes no
    // bytes, so that the loop waits for POLLOUT.
    while (!m_out.empty()) {
        Chunk &c = m_out.front();
        const qint64 now = nowUs();
        if (c.notBeforeUs < 0)
            c.notBeforeUs = now - c.notBeforeUs; // the gap starts once it is at the front
        if (now < c.notBeforeUs)
            return true;
        int n = int(c.bytes.size());
        if (m_opt.bytesPerMs > 0) {
            if (now < m_paceFreeUs)
                return true;
            // Paced writes take at most 16 bytes; 16 bytes at 2 bytes/ms hold the next write back
            // 8000 µs.
            n = std::min(n, 16);
        }
        const ssize_t w = ::write(m_master, c.bytes.constData(), size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false; // EAGAIN (the program is not reading) or EIO (hung up): retry later
        }
        if (w == 0)
            return false;
        m_written += quint64(w);
        m_outQueued -= w;
        if (m_opt.bytesPerMs > 0)
            m_paceFreeUs = std::max(m_paceFreeUs, now) + qint64(double(w) * 1000.0 / m_opt.bytesPerMs);
        // A partial write leaves the rest of the chunk at the front.
        c.bytes.remove(0, int(w));
        if (c.bytes.isEmpty()) {
            m_out.pop_front();
            // A following gap counts from now.
            if (!m_out.empty() && m_out.front().notBeforeUs < 0)
                m_out.front().notBeforeUs = nowUs() - m_out.front().notBeforeUs;
            // Wakes waitForIdle.
            if (m_out.empty())
                m_changed.notify_all();
        }
    }
    return true;
}

void LoggerEmulator::loop()
{
    uint8_t buf[4096];
    while (!m_quit) {
        // Unplugging closes the master and the held slave, drops queued output and ends the
        // thread; the wake pipe stays open until stop.
        if (m_unplug) {
            std::lock_guard lock(m_mutex);
            for (int *fd : {&m_master, &m_heldSlave})
                if (*fd >= 0) {
                    ::close(*fd);
                    *fd = -1;
                }
            m_out.clear();
            m_outQueued = 0;
            m_unplugged = true;
            m_changed.notify_all();
            return;
        }
        // Starts at 100 ms and shrinks to the earliest deadline below.
        qint64 waitUs = 100'000;
        bool wantOut = false;
        {
            std::lock_guard lock(m_mutex);
            qint64 now = nowUs();
            if (m_liveIntervalMs > 0 && now >= m_nextLiveUs) {
                queueLiveFrame();
                m_nextLiveUs += qint64(m_liveIntervalMs) * 1000;
                if (m_nextLiveUs < now) // fell behind: do not burst to catch up
                    m_nextLiveUs = now + qint64(m_liveIntervalMs) * 1000;
            }
            // A request left incomplete longer than kPartialFrameUs becomes noise.
            if (!m_parser.idle() && now - m_lastInUs > kPartialFrameUs)
                m_parser.flushAsNoise();
            if (!writePending())
                wantOut = true;
            now = nowUs();
            if (m_liveIntervalMs > 0)
                waitUs = std::min(waitUs, m_nextLiveUs - now);
            if (!m_parser.idle())
                waitUs = std::min(waitUs, m_lastInUs + kPartialFrameUs - now + 1000);
            if (!m_out.empty() && !wantOut) {
                qint64 due = m_out.front().notBeforeUs;
                if (m_opt.bytesPerMs > 0)
                    due = std::max(due, m_paceFreeUs);
                waitUs = std::min(waitUs, due - now);
            }
            // These states give no useful readiness, so the master is checked again every 5 ms.
            if (m_inHangup || (wantOut && m_heldSlave < 0))
                waitUs = std::min(waitUs, kHangupPollUs);
        }
        // A deadline already past becomes a zero-timeout poll.
        waitUs = std::max<qint64>(waitUs, 0);

        pollfd fds[2] = {{m_wakeRead, POLLIN, 0}, {m_master, short(POLLIN | (wantOut ? POLLOUT : 0)), 0}};
        // While hung up the master reports POLLHUP at once: only the wake pipe
        // is waited on then, and the master is checked again after the pause.
        const bool hung = [&] {
            std::lock_guard lock(m_mutex);
            return m_inHangup;
        }();
        timespec ts{time_t(waitUs / 1'000'000), long((waitUs % 1'000'000) * 1000)};
        ppoll(fds, hung ? 1 : 2, &ts, nullptr);
        if (fds[0].revents & POLLIN) {
            char drain[64];
            // The pipe is drained fully so it does not stay readable.
            while (::read(m_wakeRead, drain, sizeof drain) > 0) {
            }
        }
        if (hung) {
            // A zero-timeout poll fetches the master's state when it was left out of ppoll.
            pollfd m{m_master, POLLIN, 0};
            ::poll(&m, 1, 0);
            fds[1].revents = m.revents;
        }
        const short rev = fds[1].revents;
        {
            std::lock_guard lock(m_mutex);
            // POLLHUP with nothing to read means the slave is closed. It is counted once per
            // hang-up, and reading is skipped.
            if ((rev & POLLHUP) && !(rev & POLLIN)) {
                if (!m_inHangup) {
                    m_inHangup = true;
                    ++m_hangups;
                    m_changed.notify_all();
                }
                continue;
            }
            // Any other result ends the hang-up.
            if (m_inHangup) {
                m_inHangup = false;
                m_changed.notify_all();
            }
        }
        if (rev & POLLIN) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0) {
                std::lock_guard lock(m_mutex);
                // The arrival time is stamped before feeding; each completed frame calls onRequest
                // with the lock held.
                m_lastInUs = nowUs();
                for (ssize_t i = 0; i < n; ++i)
                    m_parser.feed(buf[i], [this](const ParsedFrame &f) { onRequest(f); });
            }
        }
    }
}

} // namespace loggeremu
