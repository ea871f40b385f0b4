/*
 * Keeps one QTimer per id in viewer::kPageTimers, each set to its timerPeriod and passing its id
 * to the tick callback when it fires; start, stop and isActive reach that same timer by the id's
 * offset from PageTimer::RedrawWhileDragging.
 */
#include "viewer/ChartPart.h"

namespace {
size_t slot(viewer::PageTimer t)
{
    return size_t(int(t) - int(viewer::PageTimer::RedrawWhileDragging));
}
} // namespace

ChartTimers::ChartTimers(std::function<void(viewer::PageTimer)> tick)
{
    for (const viewer::PageTimer id : viewer::kPageTimers) {
        QTimer &t = m_timers[slot(id)];
        t.setInterval(viewer::timerPeriod(id));
        QObject::connect(&t, &QTimer::timeout, [tick, id] { tick(id); });
    }
}

void ChartTimers::start(viewer::PageTimer t)
{
    m_timers[slot(t)].start();
}

void ChartTimers::stop(viewer::PageTimer t)
{
    m_timers[slot(t)].stop();
}

bool ChartTimers::isActive(viewer::PageTimer t) const
{
    return m_timers[slot(t)].isActive();
}
