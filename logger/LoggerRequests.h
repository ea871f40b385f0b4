#pragma once
// The request side of a logger dialog: sends a request frame on the dialog's
// port and keeps which replies are due. The recogniser looks for the due
// replies first, and the reply timer runs while any is due; a recognised
// reply is no longer due, and the timer stops with the last one.

#include "logger/SerialPort.h"
#include "logger/core/LoggerFrame.h"
#include "logger/core/ReplyTimer.h"

#include <QList>
#include <QObject>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class LoggerRequests : public QObject {
    Q_OBJECT
public:
    LoggerRequests(CSerialPort &port, std::vector<logger::ReplyTest> tests, std::size_t capacity,
                   QObject *parent = nullptr);

    void setTimeout(int ms) { m_timeoutMs = ms; }

    // Sends the frame (through its hex text, as the dialogs always have);
    // with a reply command, that reply is due from now. Nothing is sent on a
    // closed port.
    void send(const logger::Bytes &frame, std::uint8_t awaitedReply = 0);
    // One received byte: a reply with a good checksum once one is complete.
    std::optional<logger::RecognisedReply> push(std::uint8_t byte);
    // Nothing is due any more and the recogniser starts afresh (the port was
    // opened, closed or lost).
    void reset();

    // A reply is due and its time-out runs.
    bool awaiting() const { return m_timer.isActive(); }
    // The bytes received toward a reply not complete yet.
    std::size_t heldBytes() const { return m_rx.count(); }

signals:
    // A due reply did not come in time: nothing is due any more.
    void timedOut();

private:
    CSerialPort &m_port;
    logger::ReplyRecogniser m_rx;
    logger::ReplyTimer m_timer;
    QList<std::uint8_t> m_awaited;
    std::array<std::uint8_t, 64> m_sendBuffer{};
    int m_timeoutMs = logger::ReplyTimer::kDefaultTimeoutMs;
};
