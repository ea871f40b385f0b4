#pragma once
// Pure rules of the run list: the texts of a directory row, the order of the
// rows, the refusals of an import, the header fields of a new run row, the
// check of the logger's byte count and the run sample text. No window and no
// database: the run list dialog and the tests call these directly.

#include "logger/runformat/RunFormat.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace logger {
struct RunDirectoryEntry;
}

namespace logger {

// The smallest and the largest run the import accepts.
constexpr int kMinSamples = 200;
using runformat::kMaxInputs;
using runformat::kMaxRunBytes;
using runformat::kMaxSamples;

using runformat::kMaxValidValue;

// The date text of an empty directory slot.
inline QString emptyDateText()
{
    return QStringLiteral("2000-01-01 00:00:00");
}

// One directory slot of the list: its figures as the logger gave them. The
// list shows them through rowTexts(); the stored header is written from the
// figures themselves.
struct RunListRow {
    int slot = 0;
    QString date;    // run date text
    int samples = 0; // samples per channel (byte count / 2 / inputs, so within an int)
    int inputs = 0;  // recorded inputs
    std::uint32_t byteCount = 0;
    std::uint16_t periodMs = 0;
    std::uint16_t channelMask = 0; // as received: bit i set = input i + 1 recorded
};

// Directory slot `slot` as a row of the list.
RunListRow makeRow(int slot, const logger::RunDirectoryEntry &entry);

// The texts the list shows of a row, in its column order: the date, the
// samples ("%d"), the period in seconds ("%1.2f"), the inputs ("%d") and the
// 16 characters of the recorded inputs, input 1 first.
QStringList rowTexts(const RunListRow &row);

// The slots in list order: greatest date text first, equal texts by slot.
QList<int> listOrder(const QList<RunListRow> &entries);

// Why a double-clicked row is not imported, tested in this order.
enum class Refusal { None, AlreadyImported, EmptySlot, TooFewSamples, TooManySamples };
Refusal refusal(bool marked, const QString &dateText, int samples);
QString refusalText(Refusal r);

// The columns of a new RunData row with their values, in writing order.
using HeaderRow = QList<QPair<QString, QVariant>>;
HeaderRow headerRow(const RunListRow &row, int productId, int recipeId);

// The byte count the logger gives for the selected run must be the one the
// directory promised (samples x inputs x 2) and no larger than the largest
// run; anything else is refused before a byte is read.
bool runSizeAcceptable(std::uint32_t byteCount, int samples, int inputs);

} // namespace logger
