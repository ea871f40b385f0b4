#pragma once
// Legacy fonts are given as a cell: a height (the line height in pixels) and
// an average character width. Faces here differ from the legacy ones, so a
// font is fitted to the cell instead of taken by its point size.

#include <QFont>

namespace fonts {

// `font` at the largest pixel size whose line height fits `cellHeight`, then
// stretched until its average character width is `averageWidth` (no stretch
// for a width of 0 or less). Needs a QGuiApplication.
QFont fitToCell(QFont font, int cellHeight, int averageWidth);

} // namespace fonts
