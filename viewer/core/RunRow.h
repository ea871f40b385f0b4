#pragma once
// Access to a run's RunData row shared by loading and trimming (internal to
// the viewer core).

#include <QByteArray>
#include <QString>

namespace db {
class Recordset;
}

namespace viewer {

// Column position of the run sample text in RunData.
inline constexpr int kRunDataColumn = 4;

// Moves an open RunData recordset to the first row whose RunID text equals
// `runId`; false (at the end) when there is none. The recordset must not be
// empty.
bool findRun(db::Recordset &rs, const QString &runId);

// The sample text of the current row: its bytes up to the first zero byte;
// empty when the value is NULL, empty or not held as bytes.
QByteArray readSampleText(db::Recordset &rs);

} // namespace viewer
