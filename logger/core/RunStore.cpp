/*
 * Reads the run dates already stored, marks which list rows were already imported, and writes one
 * downloaded run into RunData. storeRun first checks the raw bytes against the row with wholeRun,
 * then turns them into the stored sample text with its terminating zero and builds the header
 * columns with headerRow. It adds the row through a Recordset inside db::block under one db::Save
 * and reads back the new RunID. The save's finish() decides whether that key or 0 is returned.
 */
#include "logger/core/RunStore.h"

#include "logger/core/RunDownload.h"

#include "shell/db/Block.h"
#include "shell/db/Recordset.h"
#include "shell/db/Save.h"
#include "shell/db/Scan.h"

namespace logger {

QSet<QString> loadRunDates(QObject *parent, bool *read)
{
    QSet<QString> dates;
    const db::ScanResult result = db::eachRow(
        QStringLiteral("Data_Runs_Query"),
        [&](db::Recordset &row) {
            QString date;
            if (row.GetText("Date", date))
                dates.insert(date);
        },
        parent);
    // Only a Failed outcome counts as unread; any other outcome, an empty query included, reports
    // the dates as read.
    if (read)
        *read = result.outcome != db::Outcome::Failed;
    return dates;
}

QList<bool> importedMarks(const QStringList &rowDates, const QSet<QString> &storedDates)
{
    QList<bool> marks;
    marks.reserve(rowDates.size());
    for (const QString &date : rowDates)
        marks.append(storedDates.contains(date));
    return marks;
}

bool wholeRun(const RunListRow &row, const QByteArray &raw)
{
    // The bounds come before the product, so samples × inputs × 2 is at most 18000 × 16 × 2 =
    // 576000 and fits. For example, 200 samples of 4 inputs must be exactly 1600 bytes.
    if (row.samples <= 0 || row.samples > kMaxSamples || row.inputs <= 0 || row.inputs > kMaxInputs)
        return false;
    return raw.size() == qsizetype(row.samples) * row.inputs * 2;
}

qint64 storeRun(const RunListRow &row, int productId, int recipeId, const QByteArray &raw, QObject *parent)
{
    if (!wholeRun(row, raw))
        return 0;
    const QByteArray chunk = runformat::storedRunData(runformat::sampleText(raw, row.inputs));
    const HeaderRow header = headerRow(row, productId, recipeId);

    db::Save save(parent);
    save.setNotSavedText(RunDownload::failureText(RunDownload::Failure::None));
    if (!save.ok()) {
        save.finish();
        return 0;
    }
    qint64 key = 0;
    db::Recordset rs;
    db::block(parent, [&] {
        // No empty test: once the operator has deleted every run, the next
        // import must still be able to add the first row again.
        rs.Open(QStringLiteral("SELECT * FROM RunData"));
        rs.AddNew();
        // Header values typed Int are written as longs; every other value goes in as its text.
        for (const auto &[column, value] : header) {
            if (value.typeId() == QMetaType::Int)
                rs.PutLong(column, value.toInt());
            else
                rs.PutText(column, value.toString());
        }
        rs.AppendChunk(runformat::kRunDataColumn, chunk);
        rs.Update();
        key = rs.GetValue("RunID").toLongLong();
    });
    // A row that was written but gives no positive RunID is still told as a database error while
    // the save stands, and finish() then settles the result.
    if (key <= 0 && save.ok())
        db::tell(parent, db::DbError(QStringLiteral("新导入曲线的编号无法读取。")));
    return save.finish() ? key : 0;
}

} // namespace logger
