#pragma once
// A time-out for a request that waits for the logger's reply. The wire
// protocol has none of its own, so without this a silent logger would leave
// a dialog waiting for ever. A flow starts the timer when it sends a request
// that gets a reply, stops it when the reply is recognised, and on timedOut()
// tells the operator, closes its port and stays usable.

#include <QObject>
#include <QString>
#include <QTimer>

namespace logger {

class ReplyTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 3000;

    explicit ReplyTimer(QObject *parent = nullptr);

    // (Re)starts the wait.
    void start(int timeoutMs = kDefaultTimeoutMs);
    // The reply has come (or the wait no longer matters).
    void stop();
    // The wait runs: timedOut() is still to come.
    bool isActive() const { return m_timer.isActive(); }

    // The message for a logger that did not answer.
    static QString noReplyText();

signals:
    void timedOut();

private:
    QTimer m_timer;
};

} // namespace logger
