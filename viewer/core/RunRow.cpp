/*
 * Finds a run's RunData row by RunID and reads that row's sample text as bytes.
 */
#include "viewer/core/RunRow.h"

#include "shell/db/Recordset.h"

#include <QMetaType>

namespace viewer {

bool findRun(db::Recordset &rs, const QString &runId)
{
    // Scans from the first row: a match leaves the recordset on that row, and no match leaves it
    // past the end.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (rs.Matches("RunID", runId))
            return true;
    return false;
}

QByteArray readSampleText(db::Recordset &rs)
{
    const qint64 size = rs.ActualSize(kRunDataColumn);
    if (size <= 0)
        return {};
    const QVariant chunk = rs.GetChunk(kRunDataColumn, size);
    if (chunk.typeId() != QMetaType::QByteArray)
        return {};
    QByteArray bytes = chunk.toByteArray();
    // Everything from the first zero byte on is dropped, so stored bytes "12", zero, "ab" read as
    // "12".
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

} // namespace viewer
