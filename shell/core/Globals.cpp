#include "shell/core/Globals.h"

namespace {

struct MainClientSource {
    const void *owner = nullptr;
    std::function<QRect()> rect;
};

MainClientSource &mainClientSource()
{
    static MainClientSource source;
    return source;
}

} // namespace

QRect mainClientRect()
{
    const MainClientSource &s = mainClientSource();
    return s.rect ? s.rect() : QRect();
}

void setMainClientSource(const void *owner, std::function<QRect()> source)
{
    mainClientSource() = {owner, std::move(source)};
}

void clearMainClientSource(const void *owner)
{
    if (mainClientSource().owner == owner)
        mainClientSource() = {};
}

int g_nSimulationRuns = 0;
