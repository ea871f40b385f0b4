#pragma once
// Tool tips with a delay and a text colour of their own window: the hub
// shows its tips after 550 ms, the pages after 250 ms, both in blue, while
// Qt's own tips all share one application-wide delay. Each registered widget
// keeps its text as its ordinary tool tip too (for accessibility); Qt's own
// tip event is taken over so only this one shows.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTimer;

class ToolTipDelay : public QObject {
    Q_OBJECT
public:
    ToolTipDelay(QWidget *window, int delayMs, const QColor &textColour = QColor(0, 0, 255));

    // Registers a tip for `widget` (hidden widgets too; they simply never show it).
    void add(QWidget *widget, const QString &text);

    int delay() const { return m_delay; }

    // The text registered for `widget` ("" for none).
    QString textFor(const QWidget *widget) const;

    // The widget whose tip is waiting to be shown, or null.
    QWidget *pending() const { return m_pending; }
    // The rich text shown for `text` (escaped, in the tip colour).
    QString richText(const QString &text) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPending();

    struct Tip {
        QPointer<QWidget> widget;
        QString text;
    };
    QList<Tip> m_tips;
    int m_delay;
    QColor m_colour;
    QTimer *m_timer;
    QPointer<QWidget> m_pending;
};
