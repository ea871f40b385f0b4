#pragma once
// The sorted drop-down lists of the solder pages: a fill adds each name at
// its sorted place, a selection by name takes only the exact text, and a
// list without a selection reads as the empty text.

#include <QString>

class QComboBox;

namespace solderlists {

// Inserts `name` at its sorted place (letter case ignored; after equal names).
void addSorted(QComboBox *combo, const QString &name);
// Selects the first entry whose text is exactly `name`; none when no entry is.
void selectExactly(QComboBox *combo, const QString &name);
// The selected entry's text, or "" without a selection.
QString selectedText(const QComboBox *combo);

} // namespace solderlists
