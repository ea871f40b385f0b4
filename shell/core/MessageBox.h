#pragma once
// The one way the program shows a message box. Everything that tells the
// operator something modally calls msg::show(); any library may call it,
// windows or not. The application installs the sink that shows a window
// (shell/MessageBoxSink.h); tests install a sink that records each box and
// answers it.

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QObject;

namespace msg {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Box {
    QString text;
    QString caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

// Where boxes go. Without windows the default sink logs the box and gives
// the safe answer; the application makes the window sink the default.
class Sink {
public:
    virtual ~Sink() = default;
    virtual Answer show(QObject *parent, const Box &box) = 0;
};

// The caption the program's own boxes carry when none is given.
QString defaultCaption();

// Shows a box through the installed sink and returns the operator's answer.
Answer show(QObject *parent, const QString &text, const QString &caption = QString(), Buttons buttons = Buttons::Ok,
            Icon icon = Icon::None);

// A check every box passes before it goes to the sink: a fault guard of
// the program (shell/db/SavePath.h) may stop it there. Returns the previous.
using Check = void (*)(const Box &box);
Check setCheck(Check check);

// Installs a sink (nullptr restores the default); returns the previous one.
Sink *setSink(Sink *sink);
// The sink used when none is installed (nullptr: the log sink).
void setDefaultSink(Sink *sink);
// The answer of a box closed without a choice: Ok, No, or Cancel.
Answer safeAnswer(Buttons buttons);

// Holds the boxes shown while it lives, in place of the sink installed
// before, and answers each as if closed without a choice (safeAnswer).
// Unless `questions` is Hold, a box that asks something cannot wait: it goes
// to `onQuestion` when set, then to the sink before. end() (or the
// destructor) puts the sink before back; what was held is the caller's to
// show, drop or delay.
class HeldBoxes : public Sink {
public:
    struct Held {
        QPointer<QObject> parent;
        bool hadParent = false; // told for a window (which may have gone since)
        Box box;
    };
    enum class Questions { PassOn, Hold };

    explicit HeldBoxes(Questions questions = Questions::PassOn);
    ~HeldBoxes() override;
    HeldBoxes(const HeldBoxes &) = delete;
    HeldBoxes &operator=(const HeldBoxes &) = delete;

    Answer show(QObject *parent, const Box &box) override;
    // Puts the sink before back (once) and hands over what was held.
    QList<Held> end();

    std::function<void(const Box &)> onQuestion;

private:
    Questions m_questions;
    Sink *m_previous = nullptr;
    bool m_ended = false;
    QList<Held> m_held;
};

// Shows a held box through the installed sink (for its window, or for none
// when that window has gone).
Answer showHeld(const HeldBoxes::Held &held);

// A sink for tests: records every box and answers from a queue, falling
// back to a fixed answer (Ok for Ok boxes, Yes otherwise unless set).
class Recorder : public Sink {
public:
    Recorder();
    ~Recorder() override;
    Answer show(QObject *parent, const Box &box) override;

    QList<Box> boxes;
    QList<Answer> answers; // consumed front first
    bool hasFallback = false;
    Answer fallback = Answer::Ok; // used when answers is empty and hasFallback

    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    Sink *m_previous = nullptr;
};

} // namespace msg
