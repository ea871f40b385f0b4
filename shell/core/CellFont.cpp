/*
 * Fits a font to a legacy cell. The pixel size drops from the cell height until the line height
 * fits. The stretch is then set from the ratio of the wanted width to the measured one and nudged
 * one step at a time toward an exact match.
 */
#include "shell/core/CellFont.h"

#include <QFontMetrics>

#include <algorithm>

namespace fonts {

QFont fitToCell(QFont font, int cellHeight, int averageWidth)
{
    int px = std::max(1, cellHeight);
    font.setPixelSize(px);
    while (px > 1 && QFontMetrics(font).height() > cellHeight)
        font.setPixelSize(--px);
    const int average = QFontMetrics(font).averageCharWidth();
    if (averageWidth <= 0 || average <= 0 || average == averageWidth)
        return font;
    // Stretch is a rounded percentage: a wanted width of 8 against a measured 7 gives (800 + 3) /
    // 7 = 114.
    int stretch = std::clamp((100 * averageWidth + average / 2) / average, 1, 4000);
    font.setStretch(stretch);
    // The rounded metrics may miss by a pixel: step to the width.
    for (int i = 0; i < 20 && QFontMetrics(font).averageCharWidth() != averageWidth; ++i) {
        stretch += QFontMetrics(font).averageCharWidth() > averageWidth ? -1 : 1;
        font.setStretch(std::clamp(stretch, 1, 4000));
    }
    return font;
}

} // namespace fonts
