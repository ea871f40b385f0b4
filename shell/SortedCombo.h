#pragma once
// Drop-down lists kept sorted as the program's lists are (shell/core/Names.h).

#include "shell/core/Names.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace combo {

// Inserts `name` at its sorted place (with `data` as the entry's data).
void addSorted(QComboBox *combo, const QString &name, const QVariant &data = QVariant());
// Empties the list and fills it with `names` in sorted order.
void fillSorted(QComboBox *combo, const QStringList &names);
// The same with each entry's key as its data.
void fillSorted(QComboBox *combo, const QList<names::Keyed> &entries);
// A refill from a read that may have been refused: fills as fillSorted
// when the rows were read (an empty table gives an empty list); when the
// database refused the read (nothing), the list keeps its rows and its
// choice, since a read that failed is never "nothing there". False then.
template <class Rows> bool refill(QComboBox *combo, const std::optional<Rows> &rows)
{
    if (!rows)
        return false;
    fillSorted(combo, *rows);
    return true;
}
// Whether an entry is chosen (an entry's text may be empty).
bool hasChoice(const QComboBox *combo);
// The selected entry's key (its data as text), or "" without a selection.
QString selectedKey(const QComboBox *combo);
// Selects the first entry whose key is exactly `key`; none for a key no
// entry has (or an empty key).
void selectKey(QComboBox *combo, const QString &key);
// Selects the first entry whose text is exactly `name`; none for a name no
// entry has (or an empty name).
void selectExactly(QComboBox *combo, const QString &name);
// The selected entry's text, or "" without a selection.
QString selectedText(const QComboBox *combo);

// Answers the operator's choice in `combo` (its activated signal) with
// `show`, the page's reads and showing of the chosen entry, as one read
// step of `page`. When the database refuses to be read, the step tells it
// once, `show` does not run (the page keeps what it showed) and `combo`
// chooses again the entry it had before the choice, the one whose data the
// page shows.
void onChoice(QComboBox *combo, QWidget *page, const std::function<void()> &show);

} // namespace combo
