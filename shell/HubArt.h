#pragma once
// The hub's pictures, drawn here: one picture per page button (each shows
// what its page is about, with the page's name), the two banners and the
// program icon. Ids are the picture numbers the hub refers to.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace hubart {

// Button pictures 135-142 at the given size.
QPixmap buttonPicture(int pictureId, const QSize &size);
// The caption written on a button picture (two lines joined by '\n').
QString buttonCaption(int pictureId);
// Banners 133 (top) and 134 (bottom).
QPixmap bannerPicture(int pictureId, const QSize &size);
// The program icon.
QIcon programIcon();

} // namespace hubart
