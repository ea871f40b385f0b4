/*
 * Implements the product-page rules that need no window: fixed layout arithmetic, a six-entry
 * table of logger models searched by name or by stored type id, a sixteen-entry table of default
 * colours, the mapping between channel numbers and their names, and the ordered checks of a
 * product save. The functions share only these constant tables and keep no state, so they may be
 * called in any order.
 */
#include "recipes/core/ProductRules.h"

#include "shell/core/TextConv.h"

#include <array>
#include <cmath>
#include <limits>

namespace recipes {

namespace {

struct Model {
    const char *name;
    ModelInfo info;
};

// Each model's channel count and LoggerTypeID; modelInfo and loggerModelName both search this one
// table, so a model missing here is unknown in both directions.
constexpr std::array<Model, 6> kModels{{
    {"Quelmar K4", {4, 1}},
    {"Quelmar K6", {6, 2}},
    {"Quelmar K8", {8, 3}},
    {"Quelmar K10", {10, 4}},
    {"Quelmar K12", {12, 5}},
    {"Quelmar K14", {14, 6}},
}};

// Row n-1 holds channel n's colour; the first row is the same grey as newChannelColour.
constexpr std::array<std::array<int, 3>, kMaxChannels> kDefaultColours{{
    {128, 128, 128},
    {255, 0, 255},
    {55, 55, 255},
    {255, 255, 0},
    {128, 255, 128},
    {0, 128, 128},
    {128, 0, 0},
    {255, 0, 0},
    {0, 0, 255},
    {0, 255, 0},
    {128, 128, 0},
    {0, 0, 128},
    {100, 100, 255},
    {50, 155, 50},
    {128, 128, 100},
    {50, 50, 128},
}};

// A bound computed in double precision and truncated toward zero; nothing
// when it is not a number a screen coordinate can be.
std::optional<int> bound(double v)
{
    // Refusing non-finite values and magnitudes above a million keeps the cast to int below
    // defined.
    if (!std::isfinite(v) || std::fabs(v) > 1e6)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

QRect detailsPlacement(int screenWidth, int captionHeight, int menuHeight, int borderHeight)
{
    // Example: a 1920-wide screen with caption, menu and border heights of 20, 18 and 4 gives left
    // 556 and top 42.
    return QRect(screenWidth / 2 - 404, captionHeight + menuHeight + borderHeight, 330, 650);
}

std::optional<QRect> probeMarkerRect(const QString &xPos, const QString &yPos, const QString &xSize,
                                     const QString &ySize)
{
    // The scales are single-precision, board units per pixel.
    const float hs = static_cast<float>(conv::asciiToDouble(xSize) / 408);
    // Example: an xSize of "204" gives a scale of 0.5, so an X of 10 lands at 10 / 0.5 + 24 = 44,
    // and the marker spans 37 to 51.
    const float vs = static_cast<float>(conv::asciiToDouble(ySize) / 298);
    // A zero size gives a zero scale, and dividing by it would give infinity, so no marker is
    // made.
    if (hs == 0.0f || vs == 0.0f)
        return std::nullopt;
    const double cx = conv::asciiToInt(xPos) / double(hs) + probeOrigin().x();
    const double cy = conv::asciiToInt(yPos) / double(vs) + probeOrigin().y();
    // All four edges must be in range; if any one is out of range, the whole marker is dropped.
    const auto left = bound(cx - 7), top = bound(cy - 7), right = bound(cx + 7), bottom = bound(cy + 7);
    if (!left || !top || !right || !bottom)
        return std::nullopt;
    return QRect(*left, *top, *right - *left, *bottom - *top);
}

QString samplePeriodText(const QString &samplePeriod)
{
    // Example: "1500" milliseconds reads as 1.50 followed by two spaces and the seconds sign.
    return conv::format("%3.2f", conv::asciiToDouble(samplePeriod) / 1000) + QStringLiteral("  秒");
}

ModelInfo modelInfo(const QString &name)
{
    // The comparison is exact and case-sensitive; an unknown name returns ModelInfo's zero
    // defaults.
    for (const Model &m : kModels)
        if (name == QLatin1String(m.name))
            return m.info;
    return {};
}

QString loggerModelName(const QString &loggerTypeId)
{
    // The text is matched against each id's plain decimal form, so "01" or " 1" finds no model.
    for (const Model &m : kModels)
        if (loggerTypeId == QString::number(m.info.loggerTypeId))
            return QString::fromLatin1(m.name);
    return QString();
}

QColor defaultColour(int channel)
{
    // Numbers outside 1..16, including the 0 that channelNumber gives for a bad name, fall back to
    // the new-row grey.
    if (channel < 1 || channel > kMaxChannels)
        return newChannelColour();
    const auto &c = kDefaultColours[std::size_t(channel - 1)];
    return QColor(c[0], c[1], c[2]);
}

QString channelName(int channel)
{
    return QStringLiteral("Channel %1").arg(channel);
}

int channelNumber(QStringView name)
{
    // Example: "Channel 7" gives 7, while "Channel 07", "Channel 17" and "Channel 7a" each give 0.
    static const QString prefix = QStringLiteral("Channel ");
    if (!name.startsWith(prefix))
        return 0;
    const QStringView digits = name.mid(prefix.size());
    // One to two digits, no sign, no leading zero.
    if (digits.isEmpty() || digits.size() > 2 || digits.front() == u'0')
        return 0;
    // Only ASCII digits pass this loop, so the toInt below sees a plain number of one or two
    // digits.
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return 0;
    const int n = digits.toInt();
    return n <= kMaxChannels ? n : 0;
}

QColor colourFromTexts(const QString &r, const QString &g, const QString &b)
{
    // Masking keeps each part in 0..255; for example, "300" becomes 44 and "-1" becomes 255.
    return QColor(conv::asciiToInt(r) & 0xFF, conv::asciiToInt(g) & 0xFF, conv::asciiToInt(b) & 0xFF);
}

std::optional<QString> validateProduct(int width, int height, const QList<ProbeCells> &cells, const QString &name,
                                       const ProductTyped &typed)
{
    // A size the operator did not type is not checked again, so a stored size outside 20..10000
    // can still be saved.
    if (typed.width && (width < 20 || width > 10000))
        return QStringLiteral("请重新输入X的尺寸(20->10000)");
    if (typed.height && (height < 20 || height > 10000))
        return QStringLiteral("请重新输入Y的尺寸(20->10000)");
    for (int row = 0; row < kMaxChannels; ++row) {
        // A row beyond the list reads as empty and not typed, so its texts are compared only
        // because a width or height was typed.
        const ProbeCells c = row < cells.size() ? cells[row] : ProbeCells{QString(), QString(), false};
        // Example: with width 100 typed and row 3 left untouched holding X "150", the check fails
        // and names Channel 4.
        if (((c.typed || typed.width) && conv::asciiToInt(c.x) > width)
            || ((c.typed || typed.height) && conv::asciiToInt(c.y) > height))
            return QStringLiteral("Channel ") + QString::number(row + 1) + QStringLiteral(" 数据越界,请重新输入");
    }
    // The name is checked last, so a bad size or probe is reported first even when the name is
    // also empty.
    if (typed.name && name.isEmpty())
        return QStringLiteral("产品名称不能为空!");
    return std::nullopt;
}

QString nameInUseMessage()
{
    return QStringLiteral("产品名称已存在，请重新输入");
}

QString lastProductMessage()
{
    return QStringLiteral("不能删除最后一组数据!");
}

} // namespace recipes
