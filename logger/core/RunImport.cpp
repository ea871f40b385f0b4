/*
 * Turns logger run-directory entries into rows for the run list and derives what the list and
 * import need from them. It provides the column texts, the display order, the reason a run may be
 * refused, the header fields stored with an imported run, and the check that a reported byte count
 * fits the run. Each function stands alone; RunDownload calls runSizeAcceptable when the byte
 * count reply arrives.
 */
#include "logger/core/RunImport.h"

#include "logger/core/LoggerFrame.h"

#include <algorithm>
#include <vector>

namespace logger {

RunListRow makeRow(int slot, const logger::RunDirectoryEntry &entry)
{
    RunListRow row;
    row.slot = slot;
    row.date = entry.dateText();
    row.samples = int(entry.samplesPerChannel());
    row.inputs = entry.inputs();
    row.byteCount = entry.byteCount;
    row.periodMs = entry.periodMs;
    row.channelMask = entry.channelMask;
    return row;
}

QStringList rowTexts(const RunListRow &row)
{
    return {row.date, QString::number(row.samples), periodSecondsText(row.periodMs), QString::number(row.inputs),
            runformat::channelText(row.channelMask)};
}

QList<int> listOrder(const QList<RunListRow> &entries)
{
    QList<RunListRow> sorted = entries;
    // Character by character (the texts are ASCII); equal texts by slot number.
    std::sort(sorted.begin(), sorted.end(), [](const RunListRow &a, const RunListRow &b) {
        const int c = a.date.compare(b.date);
        return c != 0 ? c > 0 : a.slot < b.slot;
    });
    QList<int> result;
    result.reserve(sorted.size());
    for (const RunListRow &r : sorted)
        result.append(r.slot);
    return result;
}

Refusal refusal(bool marked, const QString &dateText, int samples)
{
    // Checks run in order, so an already-imported slot reports AlreadyImported even if it is also
    // empty. Sample counts from kMinSamples to kMaxSamples inclusive pass.
    if (marked)
        return Refusal::AlreadyImported;
    if (dateText == emptyDateText())
        return Refusal::EmptySlot;
    if (samples < kMinSamples)
        return Refusal::TooFewSamples;
    if (samples > kMaxSamples)
        return Refusal::TooManySamples;
    return Refusal::None;
}

QString refusalText(Refusal r)
{
    switch (r) {
    case Refusal::None:
        return {};
    case Refusal::AlreadyImported:
        return QStringLiteral("数据已经导入");
    case Refusal::EmptySlot:
        return QStringLiteral("数据为空");
    case Refusal::TooFewSamples:
        return QStringLiteral("采样点数<200,不能正常传输,请先删除这组数据,重新采集");
    case Refusal::TooManySamples:
        return QStringLiteral("采样点数>18000,不能正常传输,请先删除这组数据\n       增大采样频率,重新采集");
    }
    // Reached only for a value outside the enum's named cases, which gets an empty text like None.
    return {};
}

HeaderRow headerRow(const RunListRow &row, int productId, int recipeId)
{
    const QString zero = QStringLiteral("0");
    // Fields with no source get the text "0". The numeric IDs and period go in as qint32, while
    // the counts go in as text. ChannelNum is always "6", whatever the mask.
    return {
        {QStringLiteral("Date"), row.date},
        {QStringLiteral("LoggerSN"), zero},
        {QStringLiteral("Comment"), zero},
        {QStringLiteral("Location"), zero},
        {QStringLiteral("ProductID"), qint32(productId)},
        {QStringLiteral("RecipeID"), qint32(recipeId)},
        {QStringLiteral("Sample Period"), qint32(row.periodMs)},
        {QStringLiteral("User Name"), zero},
        {QStringLiteral("TotalCounter"), QString::number(row.samples)},
        {QStringLiteral("ValidChannel"), QString::number(row.inputs)},
        {QStringLiteral("TCLocation"), runformat::tcLocationText(row.channelMask)},
        {QStringLiteral("ChannelNum"), QStringLiteral("6")},
    };
}

bool runSizeAcceptable(std::uint32_t byteCount, int samples, int inputs)
{
    // Non-positive counts, too many inputs and a zero byte count are rejected before any product
    // is formed.
    if (samples <= 0 || inputs <= 0 || inputs > kMaxInputs || byteCount == 0)
        return false;
    if (byteCount > kMaxRunBytes)
        return false;
    // The product is taken in 64 bits so it cannot overflow. It allows two bytes per sample per
    // input: 200 samples of 3 inputs must report exactly 1200 bytes.
    return std::uint64_t(byteCount) == std::uint64_t(samples) * std::uint64_t(inputs) * 2u;
}

} // namespace logger
