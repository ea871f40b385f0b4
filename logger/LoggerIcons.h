#pragma once
// Pictures of the logger dialogs, drawn in code: the port-state icons
// (not connected / connected), the battery beside the battery bar and the
// logger with its thermocouple leads on the logger-check page.

#include <QPixmap>

namespace loggericons {

inline constexpr int kIconSize = 32;

// 254: plug and socket apart, red; 255: plugged in, green.
QPixmap portIcon(bool connected);

// A battery standing upright, 32 x 64.
QPixmap batteryPicture();

// The logger box with six thermocouple leads, 160 x 100.
QPixmap loggerPicture();

} // namespace loggericons
