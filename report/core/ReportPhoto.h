#pragma once
// The product photo on the report: the board picture of the reported
// product stretched into the page's photo box, with a coloured disc at the
// place of every probe that the run recorded and that the product's
// channel rows enable and show. Products and ProductLoggerSettings are read
// through the shared scans; their messages go to `parent`.

#include "report/core/ReportDc.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>

class QObject;

namespace viewer {
struct RunHeader;
}

namespace report {

// The photo box (left, top, right, bottom; 650 x 440 units): in the right
// column of the landscape pages ("4" and "6"), in the bottom band of the
// portrait ones.
QRect photoBox(const QString &capacity);

// The photo as read for one report.
struct ProductPhoto {
    bool found = false;   // the product's row was read: its board size is xSize and ySize
    QString xSize, ySize; // as stored; a NULL reads as empty (no scale)
    bool shown = false;   // its ShowPic is on
    QImage picture;       // null when there is none or it could not be read
    struct Disc {
        QRect rect; // 32 units across
        QRgb colour;
        bool operator==(const Disc &) const = default;
    };
    QList<Disc> discs;
};

// Finds the product by its name as stored (first match, by the very
// bytes: a name that is not valid UTF-8 finds its own row) and reads its
// board size and ShowPic. When ShowPic is on: the picture (a database error
// while its bytes are read, or bytes that do not decode, only leave it
// out), then the discs. A disc is placed for a channel row named
// "Channel k" whose Enabled and Show are on and whose input k is in the
// run's channel mask, centred on its XPos/YPos (whole millimetres) scaled
// from the board size to the box. A row without a position, or a board
// without a size, gets no disc.
ProductPhoto readProductPhoto(const viewer::RunHeader &header, const QByteArray &storedProduct,
                              QObject *parent = nullptr);

// Draws what readProductPhoto read: the picture stretched into the photo
// box, then each disc in its colour, outlined by the current pen.
void drawProductPicture(Dc &dc, const viewer::RunHeader &header, const ProductPhoto &photo);

} // namespace report
