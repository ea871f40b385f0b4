#include "viewer/ChartPart.h"

ChartTimers::ChartTimers(std::function<void(int)> tick)
{
    for (int id = 1; id <= viewer::kTimers; ++id) {
        QTimer &t = m_timers[size_t(id - 1)];
        t.setInterval(viewer::timerPeriod(id));
        QObject::connect(&t, &QTimer::timeout, [tick, id] { tick(id); });
    }
}

void ChartTimers::start(int id)
{
    if (id >= 1 && id <= viewer::kTimers)
        m_timers[size_t(id - 1)].start();
}

void ChartTimers::stop(int id)
{
    if (id >= 1 && id <= viewer::kTimers)
        m_timers[size_t(id - 1)].stop();
}

bool ChartTimers::isActive(int id) const
{
    return id >= 1 && id <= viewer::kTimers && m_timers[size_t(id - 1)].isActive();
}
