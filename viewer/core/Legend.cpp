/*
 * Keeps the chart legend in step with the product's "Channel n" rows in ProductLoggerSettings and
 * with the open run's input mask. placeChannelSettings copies the loaded colours and small flags
 * into the swatches. layoutLegend then overrides the unrecorded inputs, so it has to run after
 * placeChannelSettings; in the other order those inputs would get their stored colour back. The
 * writers work inside one db::Save and report what its finish returns. saveChannelColour,
 * saveShowAndLabel and loadShowAndLabel reach their row through channelRow. recorrectSamples
 * rebuilds the corrected samples from the decoded ones.
 */
#include "viewer/core/Legend.h"

#include "logger/runformat/RunFormat.h"
#include "shell/core/TextConv.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"
#include "viewer/core/RunLoading.h"

#include <QColor>

namespace viewer {

namespace {

// Channels are numbered from 1 here, so channel 3 gives "Channel 3".
QString channelName(int channel)
{
    return conv::format("Channel %d", channel);
}

// Runs `onRow` on the product's first row named "Channel n".
db::ScanResult channelRow(const QString &productId, int channel, const db::RowFn &onRow, QObject *parent)
{
    // eachMatch still visits every row of the product, and `done` makes only the first row with
    // the name reach onRow, so a later row with the same name is left untouched.
    bool done = false;
    const QString name = channelName(channel);
    db::ScanResult result = db::eachMatch(
        QStringLiteral("ProductLoggerSettings"), "ProductID", productId,
        [&](db::Recordset &row) {
            if (done || !row.Matches("Name", name))
                return;
            done = true;
            onRow(row);
        },
        parent);
    // The count is overwritten to cover only the named row, 1 or 0, not every row of the product;
    // callers take found() from this result.
    result.rows = done ? 1 : 0;
    return result;
}

} // namespace

// Only colour and size are set; visible and enabled keep whatever they were.
void placeChannelSettings(Legend &legend, const ChannelSettings &channels, const SmallSwatches &small)
{
    for (int i = 0; i < kChannels; ++i) {
        legend[i].colour = channels.channelColour[i];
        legend[i].small = small[i];
    }
}

void layoutLegend(Legend &legend, const QString &tcLocation)
{
    for (int i = 0; i < kChannels; ++i) {
        // Enabled is reset on each call, so an input this run recorded is enabled again after an
        // earlier run disabled it. Only a NotRecorded mark changes the swatch.
        legend[i].enabled = true;
        if (runformat::inputMark(tcLocation, i) == runformat::InputMark::NotRecorded) {
            legend[i].colour = 0xFFFFFFFF;
            legend[i].enabled = false;
            legend[i].small = false;
        }
    }
}

bool showByCapacity(Legend &legend, const QString &channelNum)
{
    // The exact-text check runs before toInt, so "08", " 8" or "16" are rejected, return false and
    // leave the legend unchanged.
    static const QStringList capacities{"4", "6", "8", "10", "12", "14"};
    if (!capacities.contains(channelNum))
        return false;
    // For example "8" shows swatches 0 to 7 and hides 8 to 15.
    const int n = channelNum.toInt();
    for (int i = 0; i < kChannels; ++i)
        legend[i].visible = i < n;
    return true;
}

void hideAll(Legend &legend)
{
    for (Swatch &s : legend)
        s.visible = false;
}

std::optional<bool> showAllBoxState(const QString &productId, const QString &tcLocation, QObject *parent)
{
    // Rows stand for inputs by their position in table order, not by their Name: the k-th row of
    // the product is checked against mask character k - 1.
    int k = 0;
    bool hiddenRecorded = false;
    const db::ScanResult r = db::eachMatch(
        QStringLiteral("ProductLoggerSettings"), "ProductID", productId,
        [&](db::Recordset &row) {
            ++k;
            // Once a hidden recorded input is found, later rows are still counted but not tested.
            if (hiddenRecorded)
                return;
            const bool recorded = runformat::inputMark(tcLocation, k - 1) == runformat::InputMark::Recorded;
            // Only a Show of exactly "0" clears the box. For example, a second row with Show "0"
            // while input 1 is recorded gives false, and a Show of "1" never clears it.
            if (row.Text("Show") == QLatin1String("0") && recorded)
                hiddenRecorded = true;
        },
        parent);
    // An empty table gives no value, so the caller leaves the box as it is.
    if (r.stopped())
        return std::nullopt;
    return !hiddenRecorded;
}

bool showAllChannels(const QString &productId, QObject *parent)
{
    db::Save save(parent);
    if (!save.ok())
        return save.finish();
    // The scan's own result is ignored, so the outcome rests on save.finish alone, also when the
    // product has no rows.
    db::eachMatch(
        QStringLiteral("ProductLoggerSettings"), "ProductID", productId,
        [&](db::Recordset &row) {
            row.PutText("Show", QStringLiteral("-1"));
            row.Update();
        },
        parent);
    return save.finish();
}

const std::array<QRgb, 20> &presetColours()
{
    // Built once; callers keep a reference to the same 20 entries.
    static const std::array<QRgb, 20> colours{
        qRgb(255, 128, 128), qRgb(255, 255, 128), qRgb(128, 255, 128), qRgb(128, 255, 255), qRgb(0, 128, 255),
        qRgb(255, 0, 0),     qRgb(128, 64, 64),   qRgb(255, 128, 64),  qRgb(0, 0, 255),     qRgb(0, 128, 0),
        qRgb(128, 128, 0),   qRgb(128, 128, 255), qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(0, 64, 64),
        qRgb(255, 0, 128),   qRgb(128, 0, 64),    qRgb(0, 128, 64),    qRgb(64, 0, 64),     qRgb(64, 0, 0)};
    return colours;
}

bool saveChannelColour(const QString &productId, int channel, QRgb colour, QObject *parent)
{
    db::Save save(parent);
    if (!save.ok())
        return save.finish();
    const bool found = channelRow(
                           productId, channel,
                           [&](db::Recordset &row) {
                               // Each component is stored as decimal text, so qRgb(255, 128, 64)
                               // writes "255", "128" and "64".
                               row.PutText("ColourR", QString::number(qRed(colour)));
                               row.PutText("ColourG", QString::number(qGreen(colour)));
                               row.PutText("ColourB", QString::number(qBlue(colour)));
                               row.Update();
                           },
                           parent)
                           .found();
    // True needs both a finished save and an existing row; with no row nothing is written.
    return save.finish() && found;
}

bool saveShowAndLabel(const QString &productId, int channel, const QString &show, const QString &label, QObject *parent)
{
    db::Save save(parent);
    if (!save.ok())
        return save.finish();
    const bool found = channelRow(
                           productId, channel,
                           [&](db::Recordset &row) {
                               // What reads as the popup showed it is left as stored: a
                               // Show other than "-1" that the box shows as clear, a
                               // label that is not UTF-8.
                               const bool showChanged =
                                   (row.Text("Show") == QLatin1String("-1")) != (show == QLatin1String("-1"));
                               const bool labelChanged = row.Text("ChannelLabel") != label;
                               if (showChanged)
                                   row.PutText("Show", show);
                               if (labelChanged)
                                   row.PutText("ChannelLabel", label);
                               // No Update is sent when neither field differs.
                               if (showChanged || labelChanged)
                                   row.Update();
                           },
                           parent)
                           .found();
    return save.finish() && found;
}

ShowAndLabel loadShowAndLabel(const QString &productId, int channel, QObject *parent)
{
    // When no row matches, show and label stay empty and found is false.
    ShowAndLabel out;
    out.found = channelRow(
                    productId, channel,
                    [&](db::Recordset &row) {
                        out.show = row.Text("Show");
                        out.label = row.Text("ChannelLabel");
                    },
                    parent)
                    .found();
    return out;
}

void recorrectSamples(const RunHeader &header, const ChannelSettings &channels, SampleData &samples)
{
    // Correction starts again from the decoded values each time, so a channel is never corrected
    // twice across show-flag changes.
    for (int c = 0; c < kChannels; ++c)
        samples.values[c] = samples.loaded[c];
    applySensorCorrection(header, channels, samples);
    if (isCalibratorRun(header, samples))
        snapCalibratorSteps(samples);
}

} // namespace viewer
