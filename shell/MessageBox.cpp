/*
 * Routes every message box through a replaceable sink. show fills in the default caption and hands
 * a Box to the current sink, which starts as a widget sink running a modal QMessageBox. setSink
 * swaps sinks and returns the one it replaced. Recorder installs itself when constructed, restores
 * the earlier sink when destroyed, and answers from a queue without showing anything.
 */
#include "shell/MessageBox.h"

#include <QMessageBox>
#include <QStringList>

namespace msg {

namespace {

// The final return covers values outside the enum, which get a single Ok button.
QMessageBox::StandardButtons toQt(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(Icon i)
{
    switch (i) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

class WidgetSink : public Sink {
public:
    Answer show(QWidget *parent, const Box &box) override
    {
        QMessageBox mb(toQt(box.icon), box.caption, box.text, toQt(box.buttons), parent);
        switch (mb.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Retry: return Answer::Retry;
        case QMessageBox::Ok: return Answer::Ok;
        default: break;
        }
        // Closed with the window button: the safe answer.
        return box.buttons == Buttons::Ok ? Answer::Ok
             : box.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
};

WidgetSink g_widgetSink;
Sink *g_sink = &g_widgetSink;

} // namespace

QString defaultCaption() { return QStringLiteral("Quelmar3"); }

Answer show(QWidget *parent, const QString &text, const QString &caption, Buttons buttons, Icon icon)
{
    // Only a null caption is replaced by the default; an empty caption that is not null is kept.
    Box box{text, caption.isNull() ? defaultCaption() : caption, buttons, icon};
    return g_sink->show(parent, box);
}

Sink *setSink(Sink *sink)
{
    Sink *previous = g_sink;
    // Null puts the widget sink back, so g_sink is never null.
    g_sink = sink ? sink : &g_widgetSink;
    return previous;
}

Recorder::Recorder() { m_previous = setSink(this); }

// If the recorded earlier sink is this same object, null is passed so that the widget sink is
// restored instead.
Recorder::~Recorder() { setSink(m_previous == this ? nullptr : m_previous); }

// Each box is appended before answering, so texts lists every box shown, in order.
Answer Recorder::show(QWidget *, const Box &box)
{
    boxes.append(box);
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (hasFallback)
        return fallback;
    // With no queued answer and no fallback, Ok and OkCancel answer Ok, RetryCancel answers
    // Cancel, and YesNo and YesNoCancel answer Yes.
    switch (box.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::RetryCancel: return Answer::Cancel;
    default: return Answer::Yes;
    }
}

QStringList Recorder::texts() const
{
    QStringList out;
    for (const Box &b : boxes)
        out << b.text;
    return out;
}

} // namespace msg
