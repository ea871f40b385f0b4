#pragma once
// The channel legend of the chart page: one colour swatch per logger input
// at the right edge of the chart, the show-all box, and the channel display
// popup's table steps. Colour, show flag and label belong to the product:
// they are stored in its ProductLoggerSettings row "Channel n" and every
// run of the product is drawn with them.
//
// The swatches are a plain model here; the page mirrors it onto its
// widgets. Messages go through msg:: with `parent` as their parent; an
// empty ProductLoggerSettings shows "表内数据为空" and ends the operation.

#include "viewer/core/RunContext.h"
#include "viewer/core/RunState.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>

class QObject;

namespace viewer {

struct Swatch {
    bool visible = true;
    bool enabled = true;
    bool small = false; // a hidden channel: 11 x 11 in the middle of its cell
    QRgb colour = 0xFFFFFFFF;
    bool operator==(const Swatch &) const = default;
};
using Legend = std::array<Swatch, kChannels>; // by input 0 .. 15

// Where swatch `input` stands (design units).
inline QRect swatchRect(const Swatch &s, int input)
{
    return channelSwatchRect(input, s.small);
}

// After the product's channel rows were read (loadChannelSettings): every
// swatch at its normal cell in the channel's colour, small where the row's
// Show is "0".
void placeChannelSettings(Legend &legend, const ChannelSettings &channels, const SmallSwatches &small);
// Enables every swatch; an input the run did not record (its mask
// character "0") becomes white, disabled and full size. A "1" or a missing
// character leaves the swatch as it is.
void layoutLegend(Legend &legend, const QString &tcLocation);
// By logger capacity "4" .. "14": swatches 1 .. n shown, the rest hidden;
// any other text changes nothing (false then).
bool showByCapacity(Legend &legend, const QString &channelNum);
void hideAll(Legend &legend);

// The show-all box for the product: cleared at the first of the product's
// rows (the k-th standing for input k) that is hidden while input k is
// recorded; checked otherwise, also without rows. Empty when the table is
// empty (the box stays as it is).
std::optional<bool> showAllBoxState(const QString &productId, const QString &tcLocation, QObject *parent = nullptr);
// Show "-1" on every row of the product, all together or not at all.
bool showAllChannels(const QString &productId, QObject *parent = nullptr);

// ---- the channel display popup ----

// The 20 preset colours, in swatch order (1121 .. 1140).
const std::array<QRgb, 20> &presetColours();

// The product's row "Channel n" (n = 1 .. 16), the first one in table order.
// Writes nothing when there is no such row; false then.
bool saveChannelColour(const QString &productId, int channel, QRgb colour, QObject *parent = nullptr);
// Show and ChannelLabel, each only where it differs from the row as read
// (Show by whether it is "-1"): a value left as the popup showed it stays.
bool saveShowAndLabel(const QString &productId, int channel, const QString &show, const QString &label,
                      QObject *parent = nullptr);
struct ShowAndLabel {
    bool found = false;
    QString show;  // "-1" or "0"
    QString label; // empty for NULL
};
ShowAndLabel loadShowAndLabel(const QString &productId, int channel, QObject *parent = nullptr);

// The samples again from the ones as decoded, corrected for the channels
// shown now (and snapped for a calibrator run): after a show flag changes,
// every shown channel is corrected exactly once, whatever was shown when the
// run was opened.
void recorrectSamples(const RunHeader &header, const ChannelSettings &channels, SampleData &samples);

} // namespace viewer
