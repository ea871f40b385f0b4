/*
 * Live hosts sit in a static list in construction order: constructors append, destructors remove,
 * and of() searches it.
 */
#include "shell/PreviewHost.h"

#include <QList>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// In the order registered; a host leaves when it is destroyed.
QList<std::pair<QWidget *, PreviewHost *>> &hosts()
{
    static QList<std::pair<QWidget *, PreviewHost *>> h;
    return h;
}

} // namespace

PreviewHost::PreviewHost(QWidget *window)
{
    hosts().append({window, this});
}

PreviewHost::~PreviewHost()
{
    hosts().removeIf([this](const auto &h) { return h.second == this; });
}

PreviewHost *PreviewHost::of(QWidget *widget)
{
    const auto &all = hosts();
    // Checks the widget, then each ancestor; failing all, the earliest registered host answers,
    // null only with an empty list.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        const auto it = std::find_if(all.begin(), all.end(), [w](const auto &h) { return h.first == w; });
        if (it != all.end())
            return it->second;
    }
    return all.isEmpty() ? nullptr : all.first().second;
}
