/*
 * Paints the small pixmaps of the chart page's controls with QPainter: the option icons chosen by
 * control id, the enlarge and restore arrows, marker arrow heads, cursor handles and plain solid
 * fills. Every drawn picture goes through picture(), which gives it a grey background before the
 * drawing callback runs; solid() fills a pixmap with no painter at all.
 */
#include "viewer/PagePictures.h"

#include "viewer/core/ChartPage.h"

#include <QPainter>

#include <functional>

namespace pagepictures {

namespace {

QPixmap picture(int w, int h, const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(w, h);
    // Anything the callback does not draw stays this grey.
    pm.fill(QColor(192, 192, 192));
    QPainter p(&pm);
    draw(p);
    return pm;
}

} // namespace

// The option icons (30 x 20) of the top band.
QPixmap optionIconPicture(int id)
{
    return picture(30, 20, [id](QPainter &p) {
        p.setPen(Qt::black);
        // A black frame one pixel in from the edge, then a pale yellow inside, under every icon.
        p.drawRect(1, 1, 27, 17);
        p.fillRect(2, 2, 26, 16, QColor(255, 255, 212));
        switch (id) {
        case viewer::pageid::AnnotationsIcon: // a note with a pointer
            p.fillRect(5, 4, 14, 8, Qt::white);
            p.drawRect(5, 4, 14, 8);
            p.drawLine(8, 12, 6, 16);
            p.drawLine(7, 6, 16, 6);
            p.drawLine(7, 9, 14, 9);
            break;
        case viewer::pageid::LimitsIcon: // process-window lines
            p.setPen(Qt::red);
            p.drawLine(4, 6, 25, 6);
            p.setPen(Qt::black);
            p.drawLine(4, 10, 25, 10);
            p.drawLine(4, 14, 25, 14);
            break;
        case viewer::pageid::ZonesIcon: // zones with set-points
            p.drawLine(8, 3, 8, 16);
            p.drawLine(16, 3, 16, 16);
            p.drawLine(24, 3, 24, 16);
            p.setPen(Qt::red);
            p.drawLine(8, 12, 16, 12);
            p.drawLine(16, 8, 24, 8);
            break;
        case viewer::pageid::HighlightIcon: // a yellow report cell
            p.fillRect(6, 5, 18, 10, Qt::yellow);
            p.drawRect(6, 5, 18, 10);
            break;
        case viewer::pageid::DeltaTIcon: // the spread of two curves
            p.setPen(Qt::blue);
            p.drawLine(3, 15, 14, 5);
            p.drawLine(14, 5, 26, 15);
            p.setPen(Qt::red);
            p.drawLine(3, 16, 14, 9);
            p.drawLine(14, 9, 26, 16);
            break;
        // An unknown id gets the framed, empty icon.
        default:
            break;
        }
    });
}

// Buttons 1000 and 1001: enlarge (arrows apart) and restore (arrows together).
QPixmap sizeButtonPicture(bool enlarge)
{
    return picture(76, 14, [enlarge](QPainter &p) {
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        // Enlarge: tips at y 2, bases at y 7, stems down to 12; restore: tips at y 11, bases at y
        // 6, stems up to 1.
        const int y = enlarge ? 2 : 11, d = enlarge ? 5 : -5;
        // Two arrows, centred at x 30 and x 44.
        for (int x : {30, 44}) {
            const QPoint tri[3] = {QPoint(x, y), QPoint(x - 4, y + d), QPoint(x + 4, y + d)};
            p.drawPolygon(tri, 3);
            p.drawLine(x, y, x, enlarge ? 12 : 1);
        }
    });
}

QPixmap solid(int w, int h, const QColor &c)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// A marker: a small arrow head pointing at its line.
QPixmap markerPicture(const QColor &c)
{
    return picture(14, 12, [c](QPainter &p) {
        p.setPen(c);
        p.setBrush(c);
        // Filled triangle pointing right, its tip at (12, 6).
        const QPoint tri[3] = {QPoint(1, 1), QPoint(12, 6), QPoint(1, 11)};
        p.drawPolygon(tri, 3);
    });
}

QPixmap cursorHandlePicture(const QColor &c)
{
    return picture(12, 15, [c](QPainter &p) {
        p.setPen(c);
        p.setBrush(c);
        // A filled 9-pixel circle with a stem below it down to y 14.
        p.drawEllipse(1, 1, 9, 9);
        p.drawLine(5, 10, 5, 14);
    });
}

} // namespace pagepictures
