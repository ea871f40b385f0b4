#pragma once
// The rules of the product pages that need no window: where the board
// picture and the probe markers go, the logger models and their channels,
// the default channel colours and the checks of a product before it is
// saved.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringView>

#include <optional>

namespace recipes {

constexpr int kMaxChannels = 16;

// Page geometry, in client pixels. Rectangles are given by their edges
// (right and bottom exclusive) as QRect(left, top, right - left, bottom - top).
inline QRect pictureRect()
{
    return QRect(25, 134, 407, 297);
} // (25,134)-(432,431)
inline QPoint probeOrigin()
{
    return QPoint(24, 132);
}
inline QRect originDot()
{
    return QRect(16, 124, 16, 16);
} // (16,124)-(32,140)
inline QColor originDotColour()
{
    return QColor(255, 0, 128);
}
// The area a load repaints: picture, markers and origin dot.
inline QRect selectionRepaintRect()
{
    return QRect(10, 120, 430, 330);
} // (10,120)-(440,450)

// Where the details dialog goes: left = screen width / 2 - 404, top =
// caption + menu + border heights, 330 x 650 with its frame.
QRect detailsPlacement(int screenWidth, int captionHeight, int menuHeight, int borderHeight);

// The marker of a probe at (xPos, yPos) on a board of xSize by ySize: a
// circle 7 pixels to each side of 24 + X * 408 / xSize, 132 + Y * 298 /
// ySize. Positions count by their whole part ("12.7" is placed as 12).
// Nothing when a size is 0 or the marker would lie beyond any screen.
std::optional<QRect> probeMarkerRect(const QString &xPos, const QString &yPos, const QString &xSize,
                                     const QString &ySize);

// The sample-period read-out: milliseconds as seconds, "%3.2f" + "  秒".
QString samplePeriodText(const QString &samplePeriod);

// A logger model by its name (compared exactly): its channel count and the
// LoggerTypeID stored for it; {0, 0} for any other name.
struct ModelInfo {
    int channels = 0;
    int loggerTypeId = 0;
    bool operator==(const ModelInfo &) const = default;
};
ModelInfo modelInfo(const QString &name);
// The model name stored as LoggerTypeID "1".."6"; empty for anything else.
QString loggerModelName(const QString &loggerTypeId);

// The default colour of channel 1..16 (grey for any other number).
QColor defaultColour(int channel);
// The colour a new channel row gets.
inline QColor newChannelColour()
{
    return QColor(128, 128, 128);
}

// "Channel n", and back: the n of a name that is exactly "Channel 1" to
// "Channel 16", else 0.
QString channelName(int channel);
int channelNumber(QStringView name);

// A stored colour from its three texts, each part cut to its low 8 bits.
QColor colourFromTexts(const QString &r, const QString &g, const QString &b);

// The X and Y texts of one probe row, and whether the operator typed them.
struct ProbeCells {
    QString x;
    QString y;
    bool typed = true;
};

// Which of the product's own fields the operator typed. A check looks only
// at what was typed: a field left as it was keeps its stored value and is
// not refused for it (a new product has every field typed).
struct ProductTyped {
    bool width = true;
    bool height = true;
    bool name = true;
};

// The checks of a save, in order: board width, then height (20 to 10000),
// then every probe row 0..15 within the board (a missing row reads as empty
// texts, not typed; a row's X is checked when the row or the width was typed, its Y
// when the row or the height was), then a name. The first failure's
// message, or nothing.
std::optional<QString> validateProduct(int width, int height, const QList<ProbeCells> &cells, const QString &name,
                                       const ProductTyped &typed = {});

// The message for a name that another product has.
QString nameInUseMessage(); // "产品名称已存在，请重新输入"
// The refusal to delete the only product.
QString lastProductMessage(); // "不能删除最后一组数据!"

} // namespace recipes
