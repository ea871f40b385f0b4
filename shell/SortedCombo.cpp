#include "shell/SortedCombo.h"

#include <QComboBox>

namespace combo {

void addSorted(QComboBox *combo, const QString &name, const QVariant &data)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    combo->insertItem(names::sortedPosition(items, name), name, data);
}

void fillSorted(QComboBox *combo, const QStringList &list)
{
    combo->clear();
    combo->addItems(names::sorted(list));
}

void selectExactly(QComboBox *combo, const QString &name)
{
    combo->setCurrentIndex(name.isEmpty() ? -1 : combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString selectedText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

} // namespace combo
