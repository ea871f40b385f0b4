#pragma once
// The small pictures of the data-import page, drawn from code: the port plug
// (usable, or crossed out), the signal tower on the oven sketch, the oven
// icon, the paste cartridges and the logger in its case.

#include <QPixmap>

namespace importpictures {

QPixmap portPlug();        // a plug with its cable
QPixmap portPlugCrossed(); // the same plug with a red cross
QPixmap ovenIcon();
QPixmap pasteCartridges();
QPixmap loggerInCase();

} // namespace importpictures
