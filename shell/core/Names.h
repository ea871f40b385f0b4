#pragma once
// The order of the program's sorted drop-down lists and the exact choice
// in them: letter case is ignored for the order and equal names keep the
// order they were added in; choosing by name takes only the exact text.

#include <QString>
#include <QStringList>

#include <algorithm>

namespace names {

inline QStringList sorted(QStringList list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

// Where `name` goes in a sorted list: after every entry not greater than it.
inline int sortedPosition(const QStringList &list, const QString &name)
{
    int at = 0;
    while (at < list.size() && list[at].compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    return at;
}

// The first entry exactly equal to `name` (letter case counts); -1 when none.
inline int exactIndex(const QStringList &list, const QString &name)
{
    return int(list.indexOf(name));
}

} // namespace names
