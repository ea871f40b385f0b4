#pragma once
// Dialog templates are laid out in dialog units of their font: a quarter of
// its average character width across, an eighth of its height down. The
// faces here stand in for the template's own and measure differently, so a
// template is not sized from the face drawn: a scale says how many pixels a
// stretch of units came to on the screen the template was made for, and
// every place and size is scaled by it (truncated toward zero).

#include <QRect>
#include <QSize>

namespace fonts {

struct DialogUnits {
    QSize units;  // a stretch of the template, in dialog units
    QSize pixels; // the same stretch in pixels

    int x(int v) const { return v * pixels.width() / units.width(); }
    int y(int v) const { return v * pixels.height() / units.height(); }
    QSize size(int w, int h) const { return {x(w), y(h)}; }
    QRect rect(int left, int top, int w, int h) const { return {x(left), y(top), x(w), y(h)}; }
};

// "宋体" 9 on the screen the templates were made for: its base units are 6
// pixels across and 12 down (4 and 8 dialog units).
inline constexpr DialogUnits kSimSun9{{4, 8}, {6, 12}};

} // namespace fonts
