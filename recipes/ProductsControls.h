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

} // namespace productcontrols
