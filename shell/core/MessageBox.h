#pragma once
// The one way the program shows a message box. Everything that tells the
// operator something modally calls msg::show(); any library may call it,
// windows or not. The application installs the sink that shows a window
// (shell/MessageBoxSink.h); tests install a sink that records each box and
// answers it.

#include <QList>
#include <QString>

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

// Installs a sink (nullptr restores the default); returns the previous one.
Sink *setSink(Sink *sink);
// The sink used when none is installed (nullptr: the log sink).
void setDefaultSink(Sink *sink);
// The answer of a box closed without a choice: Ok, No, or Cancel.
Answer safeAnswer(Buttons buttons);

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
