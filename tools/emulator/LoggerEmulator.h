#pragma once
// A temperature logger played on a pseudo-terminal. The program (or a test)
// opens slavePath() as its serial port; the emulator answers on the master
// side from its own thread, so a test that blocks its own thread still gets
// replies. Every public method is thread-safe.

#include "tools/emulator/EmuProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace loggeremu {

// One recorded run in a directory slot.
struct Run {
    LoggerTime start;
    uint16_t periodMs = 1000;
    uint16_t mask = 0;                      // bit i = input i + 1 recorded
    QByteArray data;                        // the run's bytes, as block reads return them
    std::optional<uint32_t> directoryBytes; // byte count in the directory entry, if not data.size()
    std::optional<uint32_t> selectBytes;    // byte count in the SelectRun reply, if not the directory's

    // samples[i][j]: sample i of the j-th recorded input (ascending input
    // order), in tenths of a degree. Keeps T = samples x inputs x 2.
    static Run fromSamples(const LoggerTime &start, uint16_t periodMs, uint16_t mask,
                           const std::vector<std::vector<uint16_t>> &samples);
    int inputs() const; // number of set mask bits
    uint32_t directoryCount() const { return directoryBytes.value_or(uint32_t(data.size())); }
    uint32_t selectCount() const { return selectBytes.value_or(directoryCount()); }
    QByteArray directoryEntry() const; // the 12 bytes of its slot
};

// A fault applied to the replies of one command. Which occurrences it hits:
// the first `skip` matching replies pass untouched, then `count` of them are
// hit (0 = every one from then on), each with the given probability (drawn
// from the emulator's seeded generator).
struct Fault {
    enum Kind {
        BadChecksum,  // checksum byte altered
        Silence,      // no reply at all
        ShortFrame,   // one byte dropped: param = index to drop, -1 = the last byte
        WrongLength,  // a well-formed frame with param data bytes (cut or zero-padded)
        WrongCommand, // reply command byte replaced by param
        Duplicate,    // the reply sent twice; the copy gapMs after the reply when gapMs > 0
        Noise,        // `bytes` sent before the reply (default: 16 68 00 68 16 55)
        Split,        // the first param bytes, a pause of gapMs, then the rest
        Dribble,      // one byte at a time, gapMs apart
        Latency,      // the reply leaves gapMs after the request
        Unplug,       // no reply: the line is pulled out instead (see unplug())
    };
    Kind kind = BadChecksum;
    int param = -1;
    int gapMs = 0;
    QByteArray bytes;
    int skip = 0;
    int count = 1;
    double probability = 1.0;

    static Fault badChecksum(int skip = 0, int count = 1) { return make(BadChecksum, skip, count); }
    static Fault silence(int skip = 0, int count = 1) { return make(Silence, skip, count); }
    static Fault shortFrame(int dropIndex = -1, int skip = 0, int count = 1)
    {
        Fault f = make(ShortFrame, skip, count);
        f.param = dropIndex;
        return f;
    }
    static Fault wrongLength(int dataBytes, int skip = 0, int count = 1)
    {
        Fault f = make(WrongLength, skip, count);
        f.param = dataBytes;
        return f;
    }
    static Fault wrongCommand(uint8_t cmd, int skip = 0, int count = 1)
    {
        Fault f = make(WrongCommand, skip, count);
        f.param = cmd;
        return f;
    }
    static Fault duplicate(int skip = 0, int count = 1) { return make(Duplicate, skip, count); }
    static Fault noise(const QByteArray &bytes = {}, int skip = 0, int count = 1)
    {
        Fault f = make(Noise, skip, count);
        f.bytes = bytes;
        return f;
    }
    static Fault split(int firstBytes, int gapMs, int skip = 0, int count = 1)
    {
        Fault f = make(Split, skip, count);
        f.param = firstBytes;
        f.gapMs = gapMs;
        return f;
    }
    static Fault dribble(int gapMs, int skip = 0, int count = 1)
    {
        Fault f = make(Dribble, skip, count);
        f.gapMs = gapMs;
        return f;
    }
    static Fault latency(int ms, int skip = 0, int count = 0)
    {
        Fault f = make(Latency, skip, count);
        f.gapMs = ms;
        return f;
    }
    static Fault unplug(int skip = 0) { return make(Unplug, skip, 1); }

    static Fault make(Kind k, int skip, int count)
    {
        Fault f;
        f.kind = k;
        f.skip = skip;
        f.count = count;
        return f;
    }
};

// One request frame received from the program, or noise left over.
struct Request {
    qint64 msecs = 0; // since start()
    uint8_t cmd = 0;
    QByteArray data;
    QByteArray raw;   // the whole frame
    QByteArray noise; // bytes before its start byte that made no frame
    bool checksumOk = false;

    // "05 e0000000" style: command and data in hex, for readable assertions.
    QString brief() const;
};

class LoggerEmulator {
public:
    enum class DeleteMode { Clear, Compact };

    struct Options {
        // Keep a handle on the slave side open so that the program closing
        // its port is not a hang-up. Off: the emulator sees every close.
        bool holdSlave = true;
        // Bytes per millisecond on the wire, 0 = as fast as the pty takes
        // them. 115200 baud 8N1 gives 11.52.
        double bytesPerMs = 0;
        uint32_t seed = 1;
    };

    LoggerEmulator();
    explicit LoggerEmulator(const Options &options);
    ~LoggerEmulator();
    LoggerEmulator(const LoggerEmulator &) = delete;
    LoggerEmulator &operator=(const LoggerEmulator &) = delete;

    // Opens the pseudo-terminal and starts serving. False with a reason when
    // the pty cannot be made.
    bool start(QString *error = nullptr);
    void stop();
    bool isRunning() const;
    QString slavePath() const;

    static constexpr double kBytesPerMs115200 = 11.52;
    void setPacing(double bytesPerMs);

    // --- the logger's state ---
    void setRun(int slot, const Run &run);
    void clearRun(int slot);
    void clearAllRuns();
    std::optional<Run> run(int slot) const;
    QByteArray directoryBytes() const; // the 240 data bytes of the directory reply
    int selectedSlot() const;          // -1 until a SelectRun
    void setDeleteMode(DeleteMode mode);

    struct SamplingPlanValues {
        uint16_t periodMs = 1000;
        uint16_t startC = 100;
        uint16_t endC = 0;
    };
    void setSamplingPlan(const SamplingPlanValues &plan);
    SamplingPlanValues samplingPlan() const;

    // The clock runs from the set time unless frozen; SetLoggerClock sets it.
    void setClock(const LoggerTime &t, bool running = false);
    LoggerTime clock() const;
    // What a running clock counts its seconds by: a steady time in ms, the
    // machine's steady clock unless set (a test moves its own). It is called
    // on the emulator's thread too, with the emulator locked.
    void setClockSource(std::function<qint64()> nowMs);

    void setBattery(uint8_t b);
    uint8_t battery() const;
    // 15 flags for inputs 1 to 15 (1 = good) and the internal temperature.
    void setThermocouples(const std::array<uint8_t, 15> &flags, uint8_t internalC);
    void setStatus(uint8_t status);
    std::optional<uint8_t> lastOption() const; // the byte of the last SetLoggerOption

    // Live frames: while sampling, one LiveSample frame every intervalMs with
    // the current readings (tenths of a degree, inputs 1 to 13).
    void setLiveReadings(const std::array<uint16_t, kLiveReadings> &readings);
    void startSampling(int intervalMs);
    void stopSampling();
    bool isSampling() const;
    // The readings of the n-th frame (from 0) come from this function when set
    // (the command-line demo uses it); it runs on the emulator's thread.
    void setLiveGenerator(std::function<std::array<uint16_t, kLiveReadings>(qint64 n)> gen);

    // --- faults (per reply command's request: 0x02 for the directory reply,
    // 0x2A for live frames) ---
    void addFault(uint8_t requestCmd, const Fault &fault);
    void clearFaults();

    // Raw bytes to the program, queued behind any pending reply (stale
    // bytes, noise, a hand-made frame).
    void sendRaw(const QByteArray &bytes);

    // Pulls the line out, as an adapter unplugged: the pseudo-terminal goes
    // away (the program's reads fail, its device path is gone) and the
    // emulator serves nothing more.
    void unplug();
    bool unplugged() const;

    // --- what the program sent ---
    QList<Request> transcript() const;
    void clearTranscript();
    // Waits until the transcript holds at least n requests.
    bool waitForRequests(int n, int timeoutMs) const;
    // Waits until nothing is queued for the program (replies written).
    bool waitForIdle(int timeoutMs) const;
    QByteArray noiseReceived() const; // noise not followed by any frame yet

    // Without holdSlave: how often the program's close became a hang-up,
    // and whether the slave is open now (a reopen ends the hang-up).
    int hangups() const;
    bool slaveOpen() const;
    quint64 bytesWritten() const;
    // With holdSlave: the bytes written to the program that wait on its end
    // of the line, unread (-1 without the held handle).
    int waitingAtProgram() const;

    // Called on the emulator's thread for every request, with the emulator
    // locked: it must not call back into the emulator.
    void setRequestObserver(std::function<void(const Request &)> observer);

private:
    struct Chunk {
        QByteArray bytes;
        qint64 notBeforeUs = 0; // steady time in µs
    };
    struct ActiveFault {
        uint8_t cmd;
        Fault fault;
        int seen = 0;
        int hit = 0;
    };

    void loop();
    void wake();
    qint64 nowUs() const;
    void onRequest(const ParsedFrame &f);                        // with m_mutex held
    std::optional<QByteArray> replyFor(const ParsedFrame &f);    // with m_mutex held
    void emitReply(uint8_t requestCmd, const QByteArray &reply); // with m_mutex held
    void enqueue(const QByteArray &bytes, qint64 notBeforeUs);   // with m_mutex held
    void queueLiveFrame();                                       // with m_mutex held
    bool writePending();                                         // with m_mutex held; false on EAGAIN
    LoggerTime clockNow() const;                                 // with m_mutex held
    qint64 clockMs() const;                                      // with m_mutex held

    Options m_opt;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_unplug{false};
    std::atomic<bool> m_unplugged{false};
    int m_master = -1;
    int m_heldSlave = -1;
    int m_wakeRead = -1, m_wakeWrite = -1;
    QString m_slavePath;
    qint64 m_startUs = 0;

    std::array<std::optional<Run>, kSlots> m_runs;
    int m_selected = -1;
    DeleteMode m_deleteMode = DeleteMode::Clear;
    SamplingPlanValues m_plan;
    LoggerTime m_clock;
    bool m_clockRunning = false;
    qint64 m_clockSetMs = 0;
    std::function<qint64()> m_clockSource;
    uint8_t m_battery = 37;
    std::array<uint8_t, 15> m_flags{};
    uint8_t m_internalC = 25;
    uint8_t m_status = 0;
    std::optional<uint8_t> m_lastOption;
    std::array<uint16_t, kLiveReadings> m_live{};
    std::function<std::array<uint16_t, kLiveReadings>(qint64)> m_liveGen;
    int m_liveIntervalMs = 0;
    qint64 m_nextLiveUs = 0;
    qint64 m_liveCount = 0;

    std::vector<ActiveFault> m_faults;
    std::mt19937 m_rng;

    RequestParser m_parser;
    qint64 m_lastInUs = 0;
    QList<Request> m_transcript;
    std::function<void(const Request &)> m_observer;

    std::deque<Chunk> m_out;
    qint64 m_outQueued = 0;
    qint64 m_paceFreeUs = 0; // with pacing, when the wire is free again
    quint64 m_written = 0;
    int m_hangups = 0;
    bool m_inHangup = false;
};

} // namespace loggeremu
