#pragma once
// The order of the program's sorted drop-down lists and the exact choice
// in them: letter case is ignored for the order and equal names keep the
// order they were added in; choosing by name takes only the exact text.

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace names {

// A list entry: the name shown and the key of its row. Two stored names may
// read alike (a name that is not UTF-8 shows each bad byte as U+FFFD), so a
// chosen entry is found again by its key, never by the name shown.
struct Keyed {
    QString name;
    QString key;
};

inline QStringList sorted(QStringList list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

inline QList<Keyed> sorted(QList<Keyed> list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const Keyed &a, const Keyed &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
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
