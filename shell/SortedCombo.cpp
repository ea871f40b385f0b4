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

void selectExactly(QComboBox *combo, const QString &name)
{
    combo->setCurrentIndex(name.isEmpty() ? -1 : names::exactIndex(itemTexts(combo), name));
}

QString selectedText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

} // namespace combo
