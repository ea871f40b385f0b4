/*
 * Routes every message box through one swappable sink. show fills in the default caption, passes
 * the box to an optional check and then to the current sink. A log sink answers until a default is
 * set, and setDefaultSink only replaces the sink in force when that sink was the default.
 * HeldBoxes and Recorder install themselves as the sink on construction and put back the one
 * before, so they stack.
 */
#include "shell/core/MessageBox.h"

#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace msg {

namespace {

// Until the application installs its window sink, a box cannot be shown: it
// is written to the log and answered with the safe answer, so a program
// without windows never blocks on one.
class LogSink : public Sink {
public:
    Answer show(QObject *, const Box &box) override
    {
        qWarning("%s: %s", qPrintable(box.caption), qPrintable(box.text));
        return safeAnswer(box.buttons);
    }
};

LogSink g_logSink;
Sink *g_defaultSink = &g_logSink;
Sink *g_sink = &g_logSink;
Check g_check = nullptr;

} // namespace

Answer safeAnswer(Buttons buttons)
{
    // An Ok box can only answer Ok and YesNo has no Cancel, so No; every other set of buttons
    // carries Cancel.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void setDefaultSink(Sink *sink)
{
    // The new default takes over only when the old default was in force, so a sink installed over
    // it, such as a recorder, stays.
    const bool current = g_sink == g_defaultSink;
    g_defaultSink = sink ? sink : &g_logSink;
    if (current)
        g_sink = g_defaultSink;
}

QString defaultCaption()
{
    return QStringLiteral("Quelmar3");
}

Answer show(QObject *parent, const QString &text, const QString &caption, Buttons buttons, Icon icon)
{
    // Only a null caption gets the default; an empty but non-null caption is kept as given.
    Box box{text, caption.isNull() ? defaultCaption() : caption, buttons, icon};
    if (g_check)
        g_check(box);
    return g_sink->show(parent, box);
}

Check setCheck(Check check)
{
    return std::exchange(g_check, check);
}

Sink *setSink(Sink *sink)
{
    Sink *previous = g_sink;
    g_sink = sink ? sink : g_defaultSink;
    return previous;
}

HeldBoxes::HeldBoxes(Questions questions) : m_questions(questions), m_previous(setSink(this)) {}

HeldBoxes::~HeldBoxes()
{
    end();
}

Answer HeldBoxes::show(QObject *parent, const Box &box)
{
    // Under PassOn a question goes to the sink before so the caller gets a real answer; Ok boxes,
    // and every box under Hold, are held.
    if (box.buttons != Buttons::Ok && m_questions == Questions::PassOn) {
        if (onQuestion)
            onQuestion(box);
        return m_previous->show(parent, box);
    }
    // hadParent records that a window was given, since a null QPointer alone cannot tell a window
    // that has gone from no window at all.
    m_held.append({QPointer<QObject>(parent), parent != nullptr, box});
    return safeAnswer(box.buttons);
}

QList<HeldBoxes::Held> HeldBoxes::end()
{
    // The sink is restored only once, so end() and then the destructor may both run; a second call
    // returns an empty list.
    if (!m_ended) {
        m_ended = true;
        setSink(m_previous);
    }
    return std::exchange(m_held, {});
}

Answer showHeld(const HeldBoxes::Held &held)
{
    return show(held.parent.data(), held.box.text, held.box.caption, held.box.buttons, held.box.icon);
}

Recorder::Recorder()
{
    m_previous = setSink(this);
}

Recorder::~Recorder()
{
    setSink(m_previous == this ? nullptr : m_previous);
}

Answer Recorder::show(QObject *, const Box &box)
{
    boxes.append(box);
    // Queued answers come first, then the fallback, then a default per button set: Ok for Ok and
    // OkCancel, Cancel for RetryCancel, Yes for the rest.
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (hasFallback)
        return fallback;
    switch (box.buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::RetryCancel:
        return Answer::Cancel;
    default:
        return Answer::Yes;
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
