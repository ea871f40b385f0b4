#pragma once
// A rectangle given by its edges, right and bottom exclusive, as the layout
// rules of the controls are written. QRect keeps an inclusive right().

#include <QRect>

struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toQRect() const { return QRect(left, top, width(), height()); }
    static WinRect fromQRect(const QRect &r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
    bool operator==(const WinRect &) const = default;
};
