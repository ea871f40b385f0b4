#pragma once
// The run viewer window: a modeless, caption-less window over the main
// window's client area with two tabs, "曲线检视" (the chart page) and
// "测试报告" (opens the print preview of the test report through the hub),
// and a "主画面" button that closes it. Every click on the hub's button
// opens one more window; each deletes itself when it is closed. All of them
// share the run state the program's start-up hands them.

#include "shell/BaseDialog.h"

#include <QPointer>

class CPyrotraceView;
class QPushButton;
class QTabBar;

namespace viewer {
struct RunState;
}

class CProfileViewer : public BaseDialog {
    Q_OBJECT
public:
    enum { IDD = 187 };

    // Opens one more viewer on `state` owned by the main window of `hub`
    // (the hub view the page table passes) and shows it.
    static CProfileViewer *open(QWidget *hub, viewer::RunState &state);

    // `state` outlives the window.
    CProfileViewer(QWidget *hub, viewer::RunState &state);
    ~CProfileViewer() override;

    // Ended in any way (Esc, Enter, or by its chart page), the window
    // closes like "主画面" (and so deletes itself).
    void done(int result) override;

    float m_fWindowScaleX = 1.f;
    float m_fWindowScaleY = 1.f;

    QWidget *tabControl() const { return m_tab; }
    QTabBar *tabBar() const { return m_tabBar; }
    QPushButton *mainButton() const { return m_btnMain; }
    QWidget *page() const { return m_page; }

protected:
    bool OnInitDialog() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OnSelchangeTab(int index);
    void placePage();
    // The print preview of the test report: the hub's command, with every
    // viewer window hidden while it is shown.
    void sendPrintPreview();

    viewer::RunState &m_state;
    QPointer<CPyrotraceView> m_view;
    QWidget *m_tab = nullptr; // the tab control: the tab strip and the page under it
    QTabBar *m_tabBar = nullptr;
    QPushButton *m_btnMain = nullptr;
    QWidget *m_page = nullptr;
};
