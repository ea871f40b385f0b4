#pragma once
// The pictures of the chart page's bitmap controls, drawn by the program.

#include <QColor>
#include <QPixmap>

namespace pagepictures {

// The option icons (30 x 20) of the top band, by control id (1106, 1112,
// 1113, 1114, 1116); an empty icon for another id.
QPixmap optionIconPicture(int id);
// Buttons 1000 and 1001: enlarge (arrows apart) and restore (arrows together).
QPixmap sizeButtonPicture(bool enlarge);
// A plain area of one colour.
QPixmap solid(int w, int h, const QColor &c);
// A marker: a small arrow head pointing at its line.
QPixmap markerPicture(const QColor &c);
// A cursor handle: a disc on a short stem.
QPixmap cursorHandlePicture(const QColor &c);

} // namespace pagepictures
