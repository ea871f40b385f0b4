#pragma once
// The main window: a fixed title, no maximise button (it is shown
// maximised), the main menu, a status bar with the message pane and the
// Caps/Num/Scroll Lock indicators, and the hub as its central widget.

#include "shell/PreviewHost.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QEventLoop;
class QLabel;
class QTimer;
class CPyrotraceView;

// The lock keys' state as far as the platform tells it (unknown: nullopt).
struct LockKeyState {
    std::optional<bool> caps;
    std::optional<bool> num;
    std::optional<bool> scroll;
};

class CMainFrame : public QMainWindow, public PreviewHost {
    Q_OBJECT
public:
    static QString frameTitle() { return QStringLiteral("Quelmar3-the Most Powerful ..."); }
    static QString idleMessage() { return QStringLiteral("就绪"); }

    CMainFrame();
    ~CMainFrame() override;

    CPyrotraceView *view() const { return m_view; }
    // The menu item of a command (null for commands without one).
    QAction *commandAction(int id) const { return m_actions.value(id); }

    // The message pane of the status bar (it reads "就绪").
    QLabel *messagePane() const { return m_messagePane; }
    // The three indicators, left to right.
    QList<QLabel *> indicators() const { return m_indicators; }
    // Lights the indicators from the keyboard state.
    void updateIndicators();

    // Where the keyboard state comes from; tests set their own, an empty
    // function restores the platform's (the LED state the kernel exposes).
    static void setLockKeyStateProvider(std::function<LockKeyState()> provider);
    static LockKeyState platformLockKeyState();

    // The client area below the menu bar, status bar included, in screen
    // coordinates, as it is now (start-up records it once, as the pages'
    // place: g_rcMainClient).
    QRect clientRectOnScreen() const;
    // The print preview in place of the hub (the frame is the program's
    // preview host). While it is open the windows the frame owns (every run
    // viewer among them) are hidden; endPreview deletes it, puts the hub
    // back and shows those windows again.
    void beginPreview(QWidget *preview) override;
    void endPreview() override;
    QWidget *previewWidget() const override { return m_preview; }
    // The hub view.
    QWidget *previewOwner() const override;

    // Shows the window maximised and waits (at most `maxMs`) until its
    // geometry has stopped changing, or until the window closes.
    void showMaximisedAndSettle(int maxMs = 2000);
    // Whether the window has begun to close: that ends the program, at any
    // moment of start-up as after it, and the hub opens nothing from then
    // on.
    bool isClosing() const { return m_closing; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildMenu();
    void buildStatusBar();
    QAction *addCommand(QMenu *menu, const QString &text, int id);
    void syncChecks();
    void placePreview();
    // One wait of the settle: until the geometry has not changed for a
    // while, `maxMs` have passed, or the window closes.
    void waitUntilSettled(int maxMs);

    CPyrotraceView *m_view;
    QMap<int, QAction *> m_actions;
    QLabel *m_messagePane = nullptr;
    QList<QLabel *> m_indicators;
    QTimer *m_indicatorTimer = nullptr;
    QTimer *m_settleTimer = nullptr;
    QEventLoop *m_settleLoop = nullptr; // while a settle wait runs
    bool m_closing = false;
    QPointer<QWidget> m_preview;
    QList<QPointer<QWidget>> m_hiddenForPreview;
};
