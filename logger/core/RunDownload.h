#pragma once
// The download of one run from the logger as a plain state machine. The run
// list hands it every byte the port receives while the download runs, and
// the expiry of its two waits (the reply's time-out and the quiet line); it
// answers with the request to send and the wait to arm next.
//
// The block reply carries no offset, so a reply that may be stale must never
// count. The machine therefore keeps the line in step:
//   - one request is outstanding at a time, and its reply must be exactly the
//     bytes that follow the request: the frame is judged when its length is
//     reached, so a reply-shaped run of bytes inside a block is just data;
//   - bytes already on hand behind a block reply when the next request would
//     go out are a doubled or stale reply: the line is brought back in step
//     (below) before the next request;
//   - a reply of the wrong shape (noise before it, another command) is
//     dropped, and the line brought back in step before the request goes
//     out again;
//   - another byte count where a block is due, and any byte after the last
//     block (while the line is watched for a quiet spell before the run
//     counts as complete) mean the line is out of step: the download fails
//     and nothing of it is kept, however complete it looks;
//   - a block with a bad checksum is asked for again at once;
//   - a block reply the same as the block before may be a doubled reply
//     answering the next request: the line is brought back in step (below)
//     and the block asked for again;
//   - after a time-out the byte count is asked for again as a marker: the
//     logger answers in order, so everything a late reply brings arrives
//     before the marker's reply. The input is discarded until that reply (the
//     exact bytes of the byte count already given), and only then is the
//     request sent again, so a late reply, however late, cannot answer the
//     next request. A marker reply of its own that arrives late is passed
//     over where a block reply is due (a block reply starts differently);
//   - a request is sent again a bounded number of times, then it gives up.
// A run counts as complete only when exactly the byte count the logger gave
// has arrived.

#include "logger/core/LoggerFrame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace logger {

class RunDownload {
public:
    enum class State {
        Idle,          // nothing started, or abandoned
        AwaitingEntry, // the directory asked for, to see that the slot still holds the run
        AwaitingSize,  // SelectRun sent, waiting for the byte count
        AwaitingBlock, // a block requested
        Resyncing,     // after a time-out: discarding input until the marker's reply
        Verifying,     // every block here: the line must stay quiet
        Complete,      // the whole run is here, exactly its byte count
        Failed,        // given up; see failure()
    };
    enum class Failure {
        None,
        NoAnswer,  // the logger stopped answering
        BadBlocks, // one reply kept arriving with a bad checksum
        BadSize,   // the byte count does not fit the directory entry
        Changed,   // the slot no longer holds the run the list showed
        OutOfStep, // a reply that cannot be the answer to the request (stale, doubled, misshapen)
        PortLost,  // the serial port went away
    };
    // What the caller times after a step.
    enum class Wait {
        Keep,  // leave the waits as they are
        Reply, // (re)start the reply's time-out, stop the quiet wait
        Quiet, // (re)start the quiet wait, stop the time-out
        None,  // stop both
    };
    struct Step {
        QByteArray send; // the request to send now, if any
        Wait wait = Wait::Keep;
    };

    static constexpr int kDefaultMaxResends = 3;
    // The quiet time: well above a block's round trip (about 21 ms of line
    // time at 115200 baud, plus the adapter's latency).
    static constexpr int kDefaultQuietMs = 200;

    explicit RunDownload(int maxResends = kDefaultMaxResends) : m_maxResends(maxResends) {}

    // Starts a download of directory slot `slot`, which the directory says
    // holds `samples` samples of `inputs` recorded inputs: sends SelectRun.
    // With the slot's 12-byte directory entry as the list read it, the
    // directory is read first, and the run is downloaded only while the
    // slot still holds that entry (the logger may have been changed, or its
    // runs deleted, since).
    Step start(int slot, int samples, int inputs, const QByteArray &entry = {});

    // Bytes received, in order. `moreOnHand`: further bytes had already
    // arrived behind these (still waiting in the port).
    Step onBytes(logger::ByteView bytes, bool moreOnHand = false);
    Step onBytes(const QByteArray &bytes, bool moreOnHand = false);
    // The outstanding request went unanswered for its time-out.
    Step onTimeout();
    // The line has been quiet for the quiet time.
    Step onQuiet();
    // The port is gone.
    Step onPortLost();

    // Stops listening (the dialog closes); the state becomes Idle.
    void abandon();

    State state() const { return m_state; }
    Failure failure() const { return m_failure; }
    // Listening to the line: from start() to Complete, Failed or abandon().
    bool active() const
    {
        return m_state == State::AwaitingEntry || m_state == State::AwaitingSize || m_state == State::AwaitingBlock
               || m_state == State::Resyncing || m_state == State::Verifying;
    }

    // Length of the data-block reply waited for now (or asked for again
    // once the line is back in step); 0 when none is.
    int expectedBlockLength() const;

    std::uint32_t totalBytes() const { return m_total; }
    std::uint32_t receivedBytes() const { return std::uint32_t(m_raw.size()); }
    // Share of the run's bytes received, 0 to 100.
    int percent() const;
    // The run's bytes once Complete (in block order); empty otherwise.
    const QByteArray &raw() const { return m_raw; }

    // The requests as the port sends them.
    static QByteArray selectRunRequest(int slot);
    static QByteArray readBlockRequest(std::uint32_t offset);

    // What the operator is told when a download ends without a stored run
    // (None: the run could not be stored, the part of storeRun's refusal
    // after the cause's sentence); `byteCount` is the logger's.
    static QString failureText(Failure f, std::uint32_t byteCount = 0);
    // ... and when the dialog is closed in the middle of one.
    static QString abandonedText();

private:
    bool awaiting() const
    {
        return m_state == State::AwaitingEntry || m_state == State::AwaitingSize || m_state == State::AwaitingBlock;
    }
    std::size_t frameLength() const;
    QByteArray request() const;
    Step ask();
    Step askAgain(Failure ifExhausted);
    Step judgeFrame();
    // A reply came out of step, or none came: the marker, then the same
    // request again; `ifExhausted` once the tries are used up.
    Step startResync(Failure ifExhausted = Failure::OutOfStep);
    Step resync(logger::ByteView bytes, bool moreOnHand);
    QByteArray marker() const; // the byte count reply the marker brings back
    Step fail(Failure f);

    int m_maxResends;
    State m_state = State::Idle;
    State m_resume = State::Idle; // where the marker's reply after a time-out returns to
    Failure m_failure = Failure::None;
    int m_slot = 0;
    int m_samples = 0;
    int m_inputs = 0;
    QByteArray m_entry; // the slot's directory entry as the list showed it
    std::uint32_t m_total = 0;
    int m_resends = 0;
    bool m_confirming = false; // the block asked again after a reply the same as the one before
    logger::Bytes m_frame;     // the bytes received since the outstanding request
    QByteArray m_raw;
};

} // namespace logger
