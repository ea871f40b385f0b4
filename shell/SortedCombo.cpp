#include "shell/SortedCombo.h"

#include <QComboBox>

namespace combo {

namespace {

QStringList itemTexts(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

void addSorted(QComboBox *combo, const QString &name, const QVariant &data)
{
    combo->insertItem(names::sortedPosition(itemTexts(combo), name), name, data);
}

void fillSorted(QComboBox *combo, const QStringList &list)
{
    combo->clear();
    combo->addItems(names::sorted(list));
}

void fillSorted(QComboBox *combo, const QList<names::Keyed> &entries)
{
    combo->clear();
    for (const names::Keyed &e : names::sorted(entries))
        combo->addItem(e.name, e.key);
}

bool refill(QComboBox *combo, const std::optional<QStringList> &names)
{
    if (!names)
        return false;
    fillSorted(combo, *names);
    return true;
}

bool refill(QComboBox *combo, const std::optional<QList<names::Keyed>> &entries)
{
    if (!entries)
        return false;
    fillSorted(combo, *entries);
    return true;
}

bool hasChoice(const QComboBox *combo)
{
    return combo->currentIndex() >= 0;
}

QString selectedKey(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->itemData(combo->currentIndex()).toString() : QString();
}

void selectKey(QComboBox *combo, const QString &key)
{
    combo->setCurrentIndex(
        key.isEmpty() ? -1 : combo->findData(key, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void selectExactly(QComboBox *combo, const QString &name)
{
    combo->setCurrentIndex(name.isEmpty() ? -1 : names::exactIndex(itemTexts(combo), name));
}

QString selectedText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

} // namespace combo
