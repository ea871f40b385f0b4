#pragma once
// Small builders shared by the product pages: labels, pictures and group
// boxes placed at fixed positions, and the sorted drop-down lists.

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace productcontrols {

QLabel *label(QWidget *parent, const QString &text, const QRect &r);
QLabel *picture(QWidget *parent, const QPixmap &pm, QPoint at);
QGroupBox *group(QWidget *parent, const QString &title, const QRect &r);

// Fills the list with the names in the sorted lists' order and selects
// its first entry.
void fillSorted(QComboBox *combo, const QStringList &names);
// Selects the first entry whose text is exactly the name; none when no
// entry has it.
void selectExactly(QComboBox *combo, const QString &name);
// The selected entry's text; empty when nothing is selected.
QString selectedText(const QComboBox *combo);

} // namespace productcontrols
