#pragma once
// The chart page as the viewer tests drive it: a 1:1 screen scale and a page
// on a run state of its own (or one it shares), with mouse helpers.

#include "viewer/ProfilerViewerPage1.h"
#include "viewer/core/RunState.h"

#include "shell/Scaling.h"
#include "support/MatrixReading.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRect>
#include <QtTest>

#include <memory>

namespace testsupport {

// 1280 x 1030 with 19-pixel captions and menus: both scales exactly 1.
inline scaling::SystemMetrics oneToOne()
{
    scaling::SystemMetrics m;
    m.screenWidth = 1280;
    m.screenHeight = 1030;
    m.captionHeight = 19;
    m.menuHeight = 19;
    m.borderHeight = 1;
    return m;
}

// A chart page on its own run state, or on `shared` when given; start()
// shows it, which opens the newest run.
struct ChartPage {
    explicit ChartPage(viewer::RunState *shared = nullptr)
        : owned(shared ? nullptr : std::make_unique<viewer::RunState>()), state(shared ? *shared : *owned),
          pageOwned(std::make_unique<CProfilerViewerPage1>(nullptr, state)), page(*pageOwned)
    {}
    CProfilerViewerPage1 *operator->() { return &page; }
    void start() { page.show(); }

    void press(QPoint at) { QTest::mousePress(&page, Qt::LeftButton, {}, at); }
    void move(QPoint to, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent e(QEvent::MouseMove, to, page.mapToGlobal(to), Qt::NoButton, buttons, {});
        QApplication::sendEvent(&page, &e);
    }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&page, Qt::LeftButton, {}, from);
        move(to, Qt::LeftButton);
        QTest::mouseRelease(&page, Qt::LeftButton, {}, to);
    }
    // The plot rectangle as the run state holds it: left, bottom, width, height.
    QRect plot() const
    {
        return {state.plot.plotLeft, state.plot.plotBottom, state.plot.plotWidth, state.plot.plotHeight};
    }
    // What the read-out shows, in its colours and small characters.
    QString readOutText() const { return matrixText(*page.readOut(), 0, kReadOutColours); }

    std::unique_ptr<viewer::RunState> owned;
    viewer::RunState &state;
    std::unique_ptr<CProfilerViewerPage1> pageOwned;
    CProfilerViewerPage1 &page;
};

} // namespace testsupport
