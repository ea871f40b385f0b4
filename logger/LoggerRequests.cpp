/*
 * Sends request frames and keeps due replies for one port, with the recogniser, the due list and
 * the timer kept in step by send, push, reset and the time-out.
 */
#include "logger/LoggerRequests.h"

#include <string_view>

LoggerRequests::LoggerRequests(CSerialPort &port, std::vector<logger::ReplyTest> tests, std::size_t capacity,
                               QObject *parent)
    : QObject(parent), m_port(port), m_rx(std::move(tests), capacity)
{
    connect(&m_timer, &logger::ReplyTimer::timedOut, this, [this] {
        // Both are cleared before timedOut is emitted, so a handler that sends again starts with
        // nothing due.
        m_awaited.clear();
        m_rx.clearAwaited();
        emit timedOut();
    });
}

void LoggerRequests::send(const logger::Bytes &frame, std::uint8_t awaitedReply)
{
    if (!m_port.IsOpen())
        return;
    const QByteArray text = logger::bytesToHexText(frame).toLatin1();
    const int n = logger::HexTextToBytes(std::string_view(text.constData(), std::size_t(text.size())),
                                         m_sendBuffer.data(), m_sendBuffer.size());
    m_port.SendBytes(m_sendBuffer.data(), n);
    if (awaitedReply) {
        m_rx.await(awaitedReply);
        // A command is listed once however often it is requested; each such send restarts the
        // time-out.
        if (!m_awaited.contains(awaitedReply))
            m_awaited.append(awaitedReply);
        m_timer.start(m_timeoutMs);
    }
}

std::optional<logger::RecognisedReply> LoggerRequests::push(std::uint8_t byte)
{
    auto reply = m_rx.push(byte);
    // A bad checksum is dropped and leaves its command due.
    if (!reply || !reply->checksumOk)
        return std::nullopt;
    m_awaited.removeAll(reply->command);
    if (m_awaited.isEmpty())
        m_timer.stop();
    return reply;
}

void LoggerRequests::reset()
{
    m_timer.stop();
    m_awaited.clear();
    m_rx.reset();
}
