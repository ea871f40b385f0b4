/*
 * Keeps one factory per command id in a function-local static map, created on first use; openPage
 * runs a copy of the stored factory.
 */
#include "shell/PageRegistry.h"

#include <map>

namespace pages {

namespace {
std::map<int, Factory> &registry()
{
    static std::map<int, Factory> r;
    return r;
}
} // namespace

void registerPage(int commandId, Factory factory)
{
    // Registering an id again replaces its factory; an empty one is kept but skipped by openPage
    // and commands.
    registry()[commandId] = std::move(factory);
}

bool openPage(int commandId, QWidget *parent)
{
    auto it = registry().find(commandId);
    if (it == registry().end() || !it->second)
        return false;
    // Copy: a page may re-register while it runs.
    Factory f = it->second;
    f(parent);
    return true;
}

std::vector<int> commands()
{
    std::vector<int> ids;
    for (const auto &[id, factory] : registry())
        if (factory)
            ids.push_back(id);
    return ids;
}

void clear()
{
    registry().clear();
}

} // namespace pages
