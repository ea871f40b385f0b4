/*
 * Shows each registered widget's tip after this object's own delay and in its own colour, in place
 * of Qt's tool-tip event. An event filter on each registered widget records it as pending and
 * starts a single-shot timer on Enter. Leave, a press or Hide on that widget cancels the wait. The
 * timeout shows the tip only if the widget is still visible and under the mouse.
 */
#include "shell/ToolTipDelay.h"

#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

ToolTipDelay::ToolTipDelay(QWidget *window, int delayMs, const QColor &textColour)
    : QObject(window), m_delay(delayMs), m_colour(textColour), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ToolTipDelay::showPending);
}

void ToolTipDelay::add(QWidget *widget, const QString &text)
{
    // Registering a widget again only replaces its text, so its filter is installed just once.
    for (Tip &t : m_tips) {
        if (t.widget == widget) {
            t.text = text;
            widget->setToolTip(text);
            return;
        }
    }
    m_tips.append({widget, text});
    widget->setToolTip(text);
    widget->installEventFilter(this);
}

QString ToolTipDelay::textFor(const QWidget *widget) const
{
    for (const Tip &t : m_tips)
        if (t.widget == widget)
            return t.text;
    return QString();
}

QString ToolTipDelay::richText(const QString &text) const
{
    // white-space:pre keeps the text's spaces and line breaks, and escaping keeps any markup
    // characters in the text literal.
    return QStringLiteral("<span style=\"color:%1; white-space:pre\">%2</span>")
        .arg(m_colour.name(), text.toHtmlEscaped());
}

bool ToolTipDelay::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::ToolTip:
        // Qt's own tip at its own delay: ours takes its place.
        return true;
    case QEvent::Enter:
        // An Enter on another widget replaces the pending one and restarts the timer.
        m_pending = w;
        m_timer->start(m_delay);
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        // Only the pending widget's wait is cancelled; an event from another widget leaves it
        // running, while any shown tip is hidden either way.
        if (m_pending == w) {
            m_timer->stop();
            m_pending = nullptr;
        }
        QToolTip::hideText();
        break;
    default:
        break;
    }
    return false;
}

void ToolTipDelay::showPending()
{
    QWidget *w = m_pending;
    m_pending = nullptr;
    // m_pending is a QPointer, so a widget deleted during the wait reads as null here.
    if (!w || !w->isVisible() || !w->underMouse())
        return;
    const QString text = textFor(w);
    if (!text.isEmpty())
        QToolTip::showText(QCursor::pos(), richText(text), w);
}
