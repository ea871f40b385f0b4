#pragma once
// The download of one run from the logger as a plain state machine. The run
// list hands it the recognised replies (the byte count of the selected run,
// each data block with its checksum verdict) and the expiry of its per-request
// time-out; it answers with the next request to send. It keeps exactly one
// request outstanding, re-requests a block whose checksum is bad, gives up
// after a bounded number of re-requests of one request, and holds the run's
// bytes until all of them have arrived.

#include <QByteArray>

#include <cstdint>

class RunDownload {
public:
    enum class State {
        Idle,           // nothing started
        AwaitingSize,   // SelectRun sent, waiting for the byte count
        AwaitingBlock,  // a block requested
        Complete,       // every byte of the run is here
        Failed,         // given up; see failure()
    };
    enum class Failure {
        None,
        NoAnswer,       // the logger stopped answering
        BadBlocks,      // one block kept arriving with a bad checksum
        BadSize,        // the byte count does not fit the directory entry
    };

    // How often one request is sent again before the download is given up.
    explicit RunDownload(int maxResends = 3) : m_maxResends(maxResends) {}

    // Starts a download of directory slot `slot`, which the directory says
    // holds `samples` samples of `inputs` recorded inputs. Returns the
    // SelectRun request to send.
    QByteArray start(int slot, int samples, int inputs);

    // The byte count from the reply to SelectRun (good checksum). Returns the
    // first block request, or nothing when the count is refused (Failed).
    QByteArray onRunSize(std::uint32_t byteCount);

    // A data-block reply at the expected length. `checksumOk` false: the same
    // block is asked for again. Returns the next request, or nothing when the
    // run is complete or the download has failed.
    QByteArray onBlock(bool checksumOk, const QByteArray &data);

    // The outstanding request went unanswered for its time-out. Returns the
    // same request again, or nothing when the re-requests are used up.
    QByteArray onTimeout();

    // Stops listening (the dialog closes); the state becomes Idle.
    void abandon();

    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    bool active() const { return m_state == State::AwaitingSize || m_state == State::AwaitingBlock; }

    // Length of the data-block reply waited for now; 0 when none is.
    int expectedBlockLength() const;

    std::uint32_t totalBytes() const { return m_total; }
    std::uint32_t receivedBytes() const { return std::uint32_t(m_raw.size()); }
    // Share of the run's bytes received, 0 to 100.
    int percent() const;
    // The run's bytes once Complete (in block order).
    const QByteArray &raw() const { return m_raw; }

    int slot() const { return m_slot; }
    int samples() const { return m_samples; }
    int inputs() const { return m_inputs; }

    // The requests as the port sends them.
    static QByteArray selectRunRequest(int slot);
    static QByteArray readBlockRequest(std::uint32_t offset);

private:
    QByteArray request() const;
    QByteArray resend(Failure ifExhausted);
    QByteArray fail(Failure f);

    int m_maxResends;
    State m_state = State::Idle;
    Failure m_failure = Failure::None;
    int m_slot = 0;
    int m_samples = 0;
    int m_inputs = 0;
    std::uint32_t m_total = 0;
    int m_resends = 0;
    QByteArray m_raw;
};
