/*
 * Paints the tower on a transparent 8 x 50 pixmap: red, yellow and green lamps of 9 rows, each
 * over one black row, then a grey post in rows 30 to 49.
 */
#include "controls/SignalTower.h"

#include <QColor>
#include <QPainter>

QPixmap signalTowerPicture()
{
    QPixmap pm(8, 50);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(3, 30, 2, 20, QColor(60, 60, 60));
    const QColor lamps[] = {QColor(230, 0, 0), QColor(240, 200, 0), QColor(0, 180, 0)};
    for (int i = 0; i < 3; ++i) {
        p.fillRect(0, i * 10, 8, 9, lamps[i]);
        p.fillRect(0, i * 10 + 9, 8, 1, Qt::black);
    }
    return pm;
}
