/*
 * Reads a product's board picture and probe positions from the database and draws them in the
 * report's photo box. readProductPhoto finds the product row by its stored name bytes. Only when
 * ShowPic is on does it read the picture and then, in a second scan, the probe rows of that
 * product's ID. drawProductPicture only paints the ProductPhoto it is given. Disc positions are
 * scaled into the same photo box the drawing uses, so both functions must see the same capacity
 * (header.channelNum).
 */
#include "report/core/ReportPhoto.h"

#include "report/core/ReportLayout.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/TextConv.h"
#include "shell/db/Block.h"
#include "shell/db/Scan.h"
#include "viewer/core/AnalysisInput.h"
#include "viewer/core/RunState.h"

#include <QImage>

#include <cmath>

using viewer::RunState;
using viewer::wholeOf;

namespace report {

QRect photoBox(const QString &capacity)
{
    // Both boxes are 650 by 440 units, the divisors that readProbeMarkers uses to scale board
    // millimetres into the box.
    if (pageFamily(capacity) == PageFamily::Landscape)
        return QRect(QPoint(2860, 780), QPoint(3510, 1220));
    return QRect(QPoint(1160, 3100), QPoint(1810, 3540));
}

namespace {

QImage readPcbPicture(db::Recordset &row, QObject *parent)
{
    QImage picture;
    // A picture that cannot be read is left out without a message.
    db::block(
        parent,
        [&] {
            const qint64 size = row.ActualSize("Picture");
            // An empty or unreadable size leaves the image null, and drawProductPicture then skips
            // the picture but still draws the discs.
            if (size < 1)
                return;
            const QVariant bytes = row.GetChunk("Picture", size);
            // Only a byte-array value is decoded; any other variant type leaves the image null.
            if (bytes.typeId() == QMetaType::QByteArray)
                picture.loadFromData(bytes.toByteArray());
        },
        db::Report::Silent);
    return picture;
}

QList<ProductPhoto::Disc> readProbeMarkers(const viewer::RunHeader &header, const QString &productId,
                                           const QString &xSize, const QString &ySize, const QRect &box,
                                           QObject *parent)
{
    QList<ProductPhoto::Disc> discs;
    // sx is board units per box unit. For example, xSize "130" gives sx 0.2, so XPos 65 lands at
    // 65 / 0.2 = 325 units right of the box's left edge.
    const double sx = conv::asciiToDouble(xSize) / 650.0;
    const double sy = conv::asciiToDouble(ySize) / 440.0;
    // A board without a size has no scale: its probes have no place.
    const bool placed = sx != 0.0 && sy != 0.0 && std::isfinite(sx) && std::isfinite(sy);
    db::eachMatch(
        "ProductLoggerSettings", "ProductID", productId,
        [&](db::Recordset &rs) {
            // Each row is read on its own: a value it lacks is not taken from
            // the row before (a disc would land at another probe's place).
            if (!placed || rs.IsNull("XPos") || rs.IsNull("YPos"))
                return;
            const QString name = rs.Text("Name");
            int k = 0;
            // Finds k by matching the row's Name against "Channel 1" up to "Channel kChannels";
            // the loop stops at the first match, and k stays 0 for any other name.
            for (int input = 1; input <= viewer::kChannels && k == 0; ++input)
                if (name == QStringLiteral("Channel %1").arg(input))
                    k = input;
            // Enabled and Show must both read exactly "-1"; any other text, including empty, drops
            // the row.
            if (k == 0 || rs.Text("Enabled") != QLatin1String("-1") || rs.Text("Show") != QLatin1String("-1"))
                return;
            // Input k is one-based in the name but zero-based in the channel mask, hence k - 1.
            if (runformat::inputMark(header.tcLocation, k - 1) != runformat::InputMark::Recorded)
                return;
            const double x = conv::asciiToInt(rs.Text("XPos")) / sx + box.left();
            const double y = conv::asciiToInt(rs.Text("YPos")) / sy + box.top();
            // The disc is 32 units across, centred on the scaled position: from x - 16 to x + 16
            // on each axis.
            const QRect rect(QPoint(wholeOf(x - 16), wholeOf(y - 16)), QPoint(wholeOf(x + 16), wholeOf(y + 16)));
            discs.append({rect, qRgb(conv::asciiToInt(rs.Text("ColourR")), conv::asciiToInt(rs.Text("ColourG")),
                                     conv::asciiToInt(rs.Text("ColourB")))});
        },
        parent);
    return discs;
}

} // namespace

ProductPhoto readProductPhoto(const viewer::RunHeader &header, const QByteArray &storedProduct, QObject *parent)
{
    ProductPhoto photo;
    QString id, showPic;
    db::firstMatchBytes(
        "Products", "ProductName", storedProduct,
        [&](db::Recordset &rs) {
            // found is set even when ShowPic is off, so the board size is known whenever the row
            // exists.
            photo.found = true;
            rs.GetText("ProductID", id);
            rs.GetText("X Size", photo.xSize);
            rs.GetText("Y Size", photo.ySize);
            rs.GetText("ShowPic", showPic);
            photo.shown = showPic == QLatin1String("-1");
            if (photo.shown)
                photo.picture = readPcbPicture(rs, parent);
        },
        parent);
    // The discs are read after the product scan has finished, using the ID it read. With no
    // matching row, shown stays false and nothing more is read.
    if (photo.shown)
        photo.discs = readProbeMarkers(header, id, photo.xSize, photo.ySize, photoBox(header.channelNum), parent);
    return photo;
}

void drawProductPicture(Dc &dc, const viewer::RunHeader &header, const ProductPhoto &photo)
{
    if (!photo.shown)
        return;
    // The picture goes first so the discs land on top of it. The brush is left at the last disc's
    // colour.
    if (!photo.picture.isNull())
        dc.DrawImage(photoBox(header.channelNum), photo.picture);
    for (const ProductPhoto::Disc &d : photo.discs) {
        dc.SelectBrush(d.colour);
        dc.Ellipse(d.rect.left(), d.rect.top(), d.rect.right(), d.rect.bottom());
    }
}

} // namespace report
