// Makes the starter files: the database from the schema and seed scripts,
// and the pictures the product pages show for a product without one.
//
//   starter <schema.sql> <seed.sql> <output folder>

#include "shell/db/SqlScript.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Reports through ok whether the file opened; the text is decoded as UTF-8 and is empty on
// failure.
QString readAll(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(f.readAll()) : QString();
}

// A stylised bare circuit board behind a "no picture" sign.
QImage drawPlaceholder(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(236, 228, 217));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The board takes the middle 76% of the width and 68% of the height; at 320×240 it is
    // 243.2×163.2 with its corner at (38.4, 38.4).
    const QRectF board(width * 0.12, height * 0.16, width * 0.76, height * 0.68);
    p.setPen(QPen(QColor(20, 70, 30), 2));
    p.setBrush(QColor(40, 120, 60));
    p.drawRoundedRect(board, 6, 6);

    // Copper tracks and parts.
    p.setPen(QPen(QColor(200, 160, 60), 2));
    for (int k = 1; k <= 4; ++k) {
        // Four tracks at k/5 of the board height, each inset 8 pixels from the board's sides.
        const qreal y = board.top() + board.height() * k / 5.0;
        p.drawLine(QPointF(board.left() + 8, y), QPointF(board.right() - 8, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // Parts are placed on a 7×6 grid of the board, so they scale with the picture size.
    const qreal cw = board.width() / 7, ch = board.height() / 6;
    p.drawRect(QRectF(board.left() + cw, board.top() + ch, cw * 1.6, ch * 1.4));
    p.drawRect(QRectF(board.left() + cw * 4, board.top() + ch * 3, cw * 2, ch * 1.6));
    p.setBrush(QColor(230, 230, 230));
    for (int k = 0; k < 5; ++k)
        p.drawEllipse(QPointF(board.left() + cw * (1 + k * 1.2), board.bottom() - ch * 0.8), 3, 3);

    // The sign: a red ring with a bar across.
    const QPointF centre = board.center();
    // At 320×240 the ring radius is 163.2×0.36 ≈ 58.8 and its pen is about 9.8 wide; r/6 drops
    // below the 3-pixel floor only when r is under 18.
    const qreal r = qMin(board.width(), board.height()) * 0.36;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 30, 30), qMax(3.0, r / 6)));
    p.drawEllipse(centre, r, r);
    // 0.7r is close to r/√2, so the bar's ends sit near the ring on its 45° diagonal.
    p.drawLine(centre + QPointF(-r * 0.7, -r * 0.7), centre + QPointF(r * 0.7, r * 0.7));

    p.setPen(QPen(QColor(160, 150, 140), 1, Qt::DashLine));
    // Offset by half a pixel so the 1-pixel dashed frame falls exactly on the outermost pixel rows
    // and columns.
    p.drawRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0));
    return image;
}

bool savePicture(const QImage &image, const QString &path)
{
    // Writes to a .part file first, so a failed JPEG write leaves any earlier picture at path
    // untouched; QFile::rename does not overwrite, hence the remove before it.
    const QString temp = path + QStringLiteral(".part");
    if (!image.save(temp, "JPEG", 90))
        return false;
    QFile::remove(path);
    return QFile::rename(temp, path);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so exactly three arguments are needed.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: starter <schema.sql> <seed.sql> <output folder>\n");
        return 2;
    }
    bool ok1 = false, ok2 = false;
    const QString schema = readAll(args[1], &ok1);
    const QString seed = readAll(args[2], &ok2);
    if (!ok1 || !ok2) {
        // When both reads fail, only the schema path is named.
        std::fprintf(stderr, "starter: cannot read %s\n", qPrintable(ok1 ? args[2] : args[1]));
        return 1;
    }
    const QDir out(args[3]);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "starter: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    QString error;
    if (!db::createDatabaseFile(out.filePath(QStringLiteral("datapro.mdb")), schema, seed, &error)) {
        std::fprintf(stderr, "starter: %s\n", qPrintable(error));
        return 1;
    }
    // The smaller picture is attempted only after the first one was written.
    if (!savePicture(drawPlaceholder(320, 240), out.filePath(QStringLiteral("Blank.jpg")))
        || !savePicture(drawPlaceholder(240, 180), out.filePath(QStringLiteral("Blank1.jpg")))) {
        std::fprintf(stderr, "starter: cannot write the pictures (JPEG support missing?)\n");
        return 1;
    }
    return 0;
}
