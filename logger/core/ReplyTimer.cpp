/*
 * Wraps a single-shot QTimer that emits timedOut() once per start(). Starting again replaces the
 * pending wait.
 */
#include "logger/core/ReplyTimer.h"

namespace logger {

ReplyTimer::ReplyTimer(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ReplyTimer::timedOut);
}

void ReplyTimer::start(int timeoutMs)
{
    m_timer.start(timeoutMs);
}

void ReplyTimer::stop()
{
    m_timer.stop();
}

QString ReplyTimer::noReplyText()
{
    return QStringLiteral("记录仪没有应答,请检查连接后重试");
}

} // namespace logger
