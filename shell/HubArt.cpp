/*
 * Paints the program's artwork with QPainter at run time: button pictures, two kinds of banner and
 * the program icon. Each button is a row of kButtons that joins a picture id, its caption and a
 * function drawing its symbol in a 48 x 48 box. buttonPicture draws the shared face, scales that
 * box onto the room its layout leaves, and fits the caption beside or below the symbol. Ids
 * without a row give an empty caption and a transparent pixmap.
 */
#include "shell/HubArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace hubart {

namespace {

QFont cjkFont(int pixelSize, bool bold)
{
    QFont f;
    // Qt matches these families in order and takes the first one installed, so the Chinese
    // captions and banner texts still render where one CJK family is missing.
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("Microsoft YaHei"), QStringLiteral("SimHei"), QStringLiteral("sans-serif")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Shared by several symbols so that all buttons and the icon keep one palette.
const QColor kInk(30, 45, 60);
const QColor kTeal(0, 150, 150);
const QColor kRed(215, 40, 30);
const QColor kOrange(240, 140, 20);
const QColor kGreen(30, 140, 60);

// Every symbol is drawn in a 48 x 48 box.

void profileChart(QPainter &p)
{
    // The grey grid lines fall at y 12, 20, 28 and 36. The blue curve follows the red one 1 to 4
    // units lower, so both stay visible. programIcon also draws this symbol over its teal square.
    p.fillRect(QRect(4, 4, 40, 38), Qt::white);
    p.setPen(QPen(QColor(200, 210, 220), 1));
    for (int y = 12; y < 42; y += 8)
        p.drawLine(6, y, 42, y);
    p.setPen(QPen(kInk, 2));
    p.drawLine(6, 4, 6, 42);
    p.drawLine(6, 42, 44, 42);
    QPainterPath curve(QPointF(7, 39));
    curve.cubicTo(12, 30, 14, 24, 18, 23);
    curve.lineTo(26, 21);
    curve.cubicTo(30, 20, 31, 8, 34, 8);
    curve.cubicTo(37, 8, 39, 28, 43, 36);
    p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    QPainterPath second(QPointF(7, 40));
    second.cubicTo(12, 33, 15, 27, 19, 26);
    second.lineTo(27, 24);
    second.cubicTo(31, 23, 32, 12, 35, 12);
    second.cubicTo(38, 12, 40, 30, 43, 38);
    p.setPen(QPen(QColor(30, 90, 200), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(second);
}

void recipeSheet(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 6, 32, 38), 3, 3);
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(17, 3, 14, 6), 2, 2);
    // One bar per zone: the zone set-points.
    const int lengths[] = {12, 18, 22, 26};
    // Bars start 7 units apart at y 13, 20, 27 and 34 and grow in length; the first three are
    // orange and the last is red.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i < 3 ? kOrange : kRed);
        p.drawRect(QRectF(13, 13 + i * 7, lengths[i], 4));
    }
}

void oven(QPainter &p)
{
    // Machine body with heater zones over a conveyor.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(190, 200, 210));
    p.drawRoundedRect(QRectF(3, 12, 42, 22), 2, 2);
    // Four heater zones at x 7, 16.5, 26 and 35.5, with the last one red.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i == 3 ? kRed : kOrange);
        p.drawRect(QRectF(7 + i * 9.5, 16, 7, 6));
    }
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(0, 30), QPointF(48, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(20, 26, 10, 3));
    // The database it is stored in.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(255, 220, 120));
    // The cylinder is its body rectangle and two ellipses. The pen-less fill, inset 0.7 so that
    // the body's side lines stay, paints over the outlines the ellipses left inside the body. The
    // arc then redraws the lower half of the bottom ellipse; Qt angles are in sixteenths of a
    // degree, so 180 to 360 degrees passes through the bottom.
    p.drawRect(QRectF(30, 37, 14, 8));
    p.drawEllipse(QRectF(30, 34, 14, 6));
    p.drawEllipse(QRectF(30, 42, 14, 6));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(30.7, 37, 12.6, 8));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(30, 42, 14, 6), 180 * 16, 180 * 16);
}

void spcChart(QPainter &p)
{
    // Dashed red limit lines at y 12 and 36 and a green centre line at 24. All six points lie
    // between the limits.
    p.fillRect(QRect(4, 6, 40, 36), Qt::white);
    p.setPen(QPen(kRed, 1.5, Qt::DashLine));
    p.drawLine(6, 12, 42, 12);
    p.drawLine(6, 36, 42, 36);
    p.setPen(QPen(kGreen, 1.5));
    p.drawLine(6, 24, 42, 24);
    const QPointF pts[] = {{8, 22}, {14, 28}, {20, 18}, {26, 26}, {32, 20}, {38, 27}};
    p.setPen(QPen(QColor(30, 90, 200), 2));
    p.drawPolyline(pts, 6);
    p.setBrush(QColor(30, 90, 200));
    for (const QPointF &pt : pts)
        p.drawEllipse(pt, 2, 2);
}

void loggerBox(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(60, 70, 85));
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(QColor(150, 230, 160));
    p.setPen(Qt::NoPen);
    // The screen takes the top 35% of the box's height.
    p.drawRect(QRectF(r.left() + 3, r.top() + 3, r.width() - 6, r.height() * 0.35));
    // Thermocouple plugs.
    p.setBrush(kOrange);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(r.left() + 3 + i * (r.width() - 6) / 3, r.bottom() - 5, (r.width() - 6) / 3 - 2, 3));
}

void dataImport(QPainter &p)
{
    // The logger on the left, a teal arrow, and the database cylinder on the right.
    loggerBox(p, QRectF(2, 10, 18, 26));
    p.setPen(QPen(kTeal, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(22, 23), QPointF(32, 23));
    const QPointF head[] = {{29, 18}, {35, 23}, {29, 28}};
    p.drawPolyline(head, 3);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(255, 220, 120));
    p.drawRect(QRectF(36, 16, 11, 18));
    p.drawEllipse(QRectF(36, 13, 11, 6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(36, 31, 11, 6), 180 * 16, 180 * 16);
    p.drawArc(QRectF(36, 22, 11, 6), 180 * 16, 180 * 16);
}

void productBoard(QPainter &p)
{
    p.setPen(QPen(QColor(10, 80, 30), 1.5));
    p.setBrush(QColor(40, 150, 70));
    p.drawRoundedRect(QRectF(4, 8, 40, 32), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 35));
    p.drawRect(QRectF(10, 14, 12, 10));
    p.drawRect(QRectF(28, 26, 10, 8));
    p.setBrush(QColor(220, 180, 60));
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(11 + i * 3, 12, 1.5, 2));
        p.drawRect(QRectF(11 + i * 3, 24, 1.5, 2));
    }
    // Probe positions.
    p.setBrush(kRed);
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(QPointF(32, 15), 3, 3);
    p.drawEllipse(QPointF(14, 33), 3, 3);
}

void loggerCheck(QPainter &p)
{
    loggerBox(p, QRectF(4, 6, 24, 36));
    // Battery.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(31, 8, 12, 20));
    p.drawRect(QRectF(34.5, 5.5, 5, 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(33, 14, 8, 12));
    // Check mark.
    p.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {{27, 36}, {32, 42}, {45, 29}};
    p.drawPolyline(tick, 3);
}

void solderWave(QPainter &p)
{
    // The solder wave a board passes over.
    QPainterPath wave(QPointF(2, 44));
    wave.lineTo(2, 36);
    wave.cubicTo(10, 36, 12, 26, 20, 26);
    wave.cubicTo(28, 26, 30, 36, 38, 36);
    wave.lineTo(46, 36);
    wave.lineTo(46, 44);
    wave.closeSubpath();
    QLinearGradient g(0, 26, 0, 44);
    g.setColorAt(0, QColor(235, 235, 240));
    g.setColorAt(1, QColor(140, 145, 160));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(g);
    p.drawPath(wave);
    p.setPen(QPen(kGreen, 3));
    p.drawLine(QPointF(4, 22), QPointF(36, 22));
    // Thermometer.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(38, 3, 6, 26), 3, 3);
    p.setBrush(kRed);
    p.drawEllipse(QRectF(36.5, 25, 9, 9));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(39.8, 10, 2.4, 17));
}

// Ties a picture id to its caption, where '\n' splits a two-line name, and to the function that
// draws its symbol in the 48 x 48 box.
struct ButtonArt {
    int id;
    const char16_t *caption;
    void (*draw)(QPainter &);
};

// Only id 135 has a one-line caption, so its picture always uses the stacked layout.
const ButtonArt kButtons[] = {
    {135, u"曲线检视", profileChart},    {136, u"设备\n数据库", oven},     {137, u"波峰焊\n温控方案", solderWave},
    {138, u"产品\n管理", productBoard},  {139, u"SPC\n管理", spcChart},    {140, u"工艺\n管理", recipeSheet},
    {141, u"记录仪\n检测", loggerCheck}, {142, u"数据\n导入", dataImport},
};

const ButtonArt *findButton(int id)
{
    // A linear search over eight rows; an unknown id gives null.
    for (const ButtonArt &b : kButtons)
        if (b.id == id)
            return &b;
    return nullptr;
}

void buttonFace(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(205, 232, 236));
    p.setPen(QPen(QColor(90, 140, 150), 1));
    p.setBrush(g);
    // The half-unit inset keeps the 1-pixel border inside the pixmap on pixel centres.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

} // namespace

QString buttonCaption(int pictureId)
{
    const ButtonArt *b = findButton(pictureId);
    return b ? QString::fromUtf16(b->caption) : QString();
}

QPixmap buttonPicture(int pictureId, const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    const ButtonArt *art = findButton(pictureId);
    // An unknown id gets no face at all, only the transparent fill.
    if (!art)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    buttonFace(p, r);
    const QString caption = buttonCaption(pictureId);
    // For 120 x 48 the layout is wide, since 120 > 74.4 and the caption has two lines. side is
    // then 38, the symbol sits at (6, 5), and the text box starts at x 48 and is 69 wide and 42
    // high. A 64 x 64 button stacks instead: side is 39.68 and the symbol is centred at x 12.16.
    const bool wide = size.width() > size.height() * 1.55 && caption.contains(QLatin1Char('\n'));
    // The symbol on the left and the two-line name on the right, or for a
    // single-line name the symbol above and the name below.
    const double side = wide ? size.height() - 10.0 : size.height() * 0.62;
    const QRectF symbol = wide ? QRectF(6, 5, side, side) : QRectF((size.width() - side) / 2, 4, side, side);
    // save and restore keep the symbol's translation, scale, pen and brush from reaching the
    // caption.
    p.save();
    p.translate(symbol.topLeft());
    p.scale(side / 48.0, side / 48.0);
    art->draw(p);
    p.restore();

    p.setPen(kInk);
    if (wide) {
        const QRectF text(symbol.right() + 4, 3, size.width() - symbol.right() - 7, size.height() - 6);
        const QStringList lines = caption.split(QLatin1Char('\n'));
        int px = 15;
        // Tries 15 down to 10 pixels and stops at the first size where every line fits across and
        // all lines fit down. If none fits, the loop ends with px at 9, and the caption is drawn
        // at 9.
        for (; px > 9; --px) {
            const QFontMetrics fm(cjkFont(px, true));
            bool fits = true;
            for (const QString &l : lines)
                fits = fits && fm.horizontalAdvance(l) <= text.width();
            if (fits && fm.height() * lines.size() <= text.height())
                break;
        }
        p.setFont(cjkFont(px, true));
        p.drawText(text, Qt::AlignCenter, caption);
    } else {
        // Height / 5, but never under 12: a 64-high button gets 12 and an 80-high one gets 16.
        p.setFont(cjkFont(qMax(12, size.height() / 5), true));
        p.drawText(QRectF(0, symbol.bottom(), size.width(), size.height() - symbol.bottom() - 2), Qt::AlignCenter,
                   caption);
    }
    return pm;
}

QPixmap bannerPicture(int pictureId, const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0, 96, 112));
    g.setColorAt(0.6, QColor(0, 150, 160));
    g.setColorAt(1, QColor(0, 110, 130));
    // A horizontal teal gradient, darker at both ends, under either banner.
    p.fillRect(r, g);
    if (pictureId == 133) {
        // A temperature profile running across the banner.
        QPainterPath curve(QPointF(r.width() * 0.55, r.height() - 6));
        // The curve spans the right part of the banner, from 55% to 98% of its width. At 600 wide
        // it runs from x 330 to 588, with its peak near x 523.
        const double x0 = r.width() * 0.55, w = r.width() * 0.43, h = r.height();
        curve.cubicTo(x0 + w * 0.15, h * 0.55, x0 + w * 0.25, h * 0.5, x0 + w * 0.4, h * 0.48);
        curve.cubicTo(x0 + w * 0.6, h * 0.45, x0 + w * 0.65, h * 0.12, x0 + w * 0.75, h * 0.12);
        curve.cubicTo(x0 + w * 0.85, h * 0.12, x0 + w * 0.9, h * 0.6, x0 + w, h * 0.8);
        p.setPen(QPen(QColor(255, 200, 80, 200), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curve);
        p.setPen(Qt::white);
        // The title is 42% of the banner's height, and never under 14 pixels.
        p.setFont(cjkFont(qMax(14, int(h * 0.42)), true));
        p.drawText(r.adjusted(18, 0, 0, -h * 0.3), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("波峰焊炉温曲线测试系统"));
        p.setFont(cjkFont(qMax(10, int(h * 0.2)), false));
        p.setPen(QColor(210, 240, 240));
        p.drawText(r.adjusted(20, 0, 0, -h * 0.08), Qt::AlignLeft | Qt::AlignBottom,
                   QStringLiteral("Pyrotrace · Quelmar3"));
    } else {
        // Any other id gets a centred line of the program's tasks.
        p.setPen(Qt::white);
        p.setFont(cjkFont(qMax(12, int(r.height() * 0.42)), true));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("数据导入  ·  曲线分析  ·  工艺管理  ·  测试报告"));
    }
    return pm;
}

QIcon programIcon()
{
    QIcon icon;
    // One pixmap per common icon size, so the platform can pick the nearest. Each size scales the
    // same 48 x 48 drawing: a teal rounded square with the profile chart over it.
    for (int s : {16, 32, 48, 64}) {
        QPixmap pm(s, s);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(s / 48.0, s / 48.0);
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        p.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
        profileChart(p);
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace hubart
