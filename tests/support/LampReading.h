#pragma once
// Which lamp a CLed shows, read off its painted pixels.

#include "controls/Led.h"

#include <QImage>

namespace testsupport {

// Whether `led` shows the sprite cell of `colour`, `state` and `shape`: every
// pixel of the cell within the control, but the key colour, is painted as it
// is in the sheet.
inline bool showsLamp(CLed &led, int colour, int state, int shape)
{
    const QImage shot = led.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage &sheet = CLed::SpriteSheet();
    const QPoint cell = CLed::CellOrigin(colour, state, shape);
    const QPoint lamp = CLed::LampOrigin(led.size());
    for (int y = 0; y < CLed::kCell; ++y)
        for (int x = 0; x < CLed::kCell; ++x) {
            const QRgb src = sheet.pixel(cell + QPoint(x, y));
            const QPoint at = lamp + QPoint(x, y);
            if (src != CLed::kTransparentKey && shot.rect().contains(at) && shot.pixel(at) != src)
                return false;
        }
    return true;
}

} // namespace testsupport
