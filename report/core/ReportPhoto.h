#pragma once
// The product photo on the report: the board picture of the reported
// product stretched into the page's photo box, with a coloured disc at the
// place of every probe that the run recorded and that the product's
// channel rows enable and show. Products and ProductLoggerSettings are read
// through the shared scans; their messages go to `parent`.

#include "report/core/Report.h"

#include <QByteArray>
#include <QRect>
#include <QString>

class QObject;

namespace viewer {
struct RunState;
}

namespace report {

// The photo box (left, top, right, bottom; 650 x 440 units): in the right
// column of the landscape pages ("4" and "6"), in the bottom band of the
// portrait ones.
QRect photoBox(const QString &capacity);

// Finds the product by its name as stored (first match, by the very
// bytes: a name that is not valid UTF-8 finds its own row). On a match
// xSize and ySize take its board size (a NULL keeps them); otherwise they
// keep what they held. When its ShowPic is on: the picture (a database error while its
// bytes are read, or bytes that do not decode, only leave it out), then
// the discs. A disc is drawn for a channel row named "Channel k" whose
// Enabled and Show are on and whose input k is in the run's channel mask,
// 32 units across, centred on its XPos/YPos (whole millimetres) scaled from
// the board size to the box, outlined by the current pen. A row without a
// position, or a board without a size, gets no disc.
void drawProductPicture(Dc &dc, const viewer::RunState &state, const QByteArray &storedProduct, QString &xSize,
                        QString &ySize, QObject *parent = nullptr);

} // namespace report
