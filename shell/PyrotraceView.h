#pragma once
// The hub: the main window's form view. Eight picture buttons and the main
// menu open the pages of the other subsystems through the page registry;
// button 1000 opens one more run viewer per click.

#include "shell/core/Commands.h"

#include <QMap>
#include <QRect>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class ToolTipDelay;

// Where the hub's controls go for a screen `screenWidth` pixels wide (view
// client coordinates; the half width is an integer division).
struct HubLayout {
    QMap<int, QRect> rects;
    QRect operator[](int id) const { return rects.value(id); }
};
HubLayout hubLayout(int screenWidth);

// The hub's background, in the 320-units-per-inch mapping: white, with a
// teal panel 2600 x 1680 units centred at the top (20 units down).
void paintHubBackground(QPainter &p, const QSize &clientSize);

class CPyrotraceView : public QWidget {
    Q_OBJECT
public:
    explicit CPyrotraceView(QWidget *parent = nullptr);
    ~CPyrotraceView() override;

    // Lays the controls out for the screen, sets the language flags, the
    // pictures and the tips, and resets the count of simulation starts.
    // Safe to run again: the tips are registered only once.
    void OnInitialUpdate();

    // Runs a command of the hub or the main menu; false when the id is not one.
    bool OnCommand(int id);
    // While held, the commands that open a page or a viewer wait, in their
    // order, and run once released (from the event loop): start-up holds
    // them while the main window settles, until it has recorded the area
    // the pages take their place from.
    void holdPageCommands(bool hold);
    // The main window is closing: the commands held are dropped, and none
    // opens a page or a viewer from now on.
    void dropPageCommands();
    // The check mark of a command's menu item.
    bool isCommandChecked(int id) const;

    QPushButton *button(int id) const { return m_buttons.value(id); }
    QLabel *banner(int id) const { return m_banners.value(id); }
    QGroupBox *group() const { return m_group; }
    ToolTipDelay *tooltip() const { return m_tooltip; }

    // The check marks of 32786, 32787 and 32784.
    unsigned char m_bLanguage1 = 0;
    unsigned char m_bLanguage2 = 0;
    unsigned char m_bLanguage3 = 0;

    // The separate real-time monitor program, started from the working directory.
    static QString realTimeMonitorProgram() { return QStringLiteral("Quelmar3-RealTime.exe"); }
    static QString tipText(int buttonId);

signals:
    // A language command changed the check marks.
    void checksChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void OnRealTimeMonitor();
    void setLanguage(int which);

    QMap<int, QPushButton *> m_buttons;
    QMap<int, QLabel *> m_banners;
    bool m_holdPages = false;
    bool m_pagesDropped = false;
    QList<int> m_heldPages;
    QGroupBox *m_group = nullptr;
    ToolTipDelay *m_tooltip = nullptr;
};
