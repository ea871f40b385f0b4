#pragma once
// The rows of a run list as the chart page's list reads them: the keys of
// the product's runs inside the dates, then the other columns by RunID.

#include "viewer/core/RunSelection.h"

#include <QList>

namespace testsupport {

inline QList<viewer::RunRow> runRows(const QByteArray &storedProduct, const QString &from, const QString &to)
{
    QList<viewer::RunRow> rows;
    const viewer::RunKeys keys = viewer::runKeys(storedProduct, from, to);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        viewer::RunRow r;
        r.date = keys.date(i).toString();
        r.runId = keys.runId(i).toString();
        rows << std::move(r);
    }
    viewer::readRunTexts(rows);
    return rows;
}

} // namespace testsupport
