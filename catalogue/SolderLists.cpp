/*
 * Helpers for the solder pages' drop-down lists: sorted insertion, selection by exact text, and
 * reading the current text.
 */
#include "catalogue/SolderLists.h"

#include <QComboBox>

namespace solderlists {

void addSorted(QComboBox *combo, const QString &name)
{
    int at = 0;
    // Because of "<= 0", a name goes after entries equal to it ignoring case: adding "abc" to
    // [ABC, b] inserts it at 1.
    while (at < combo->count() && combo->itemText(at).compare(name, Qt::CaseInsensitive) <= 0)
        ++at;
    combo->insertItem(at, name);
}

void selectExactly(QComboBox *combo, const QString &name)
{
    // findText gives -1 when nothing matches, which leaves the list with no selection.
    combo->setCurrentIndex(combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString selectedText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
}

} // namespace solderlists
