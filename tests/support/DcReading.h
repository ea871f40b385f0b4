#pragma once
// Reads back the record of a recording report drawing context: its texts,
// the text drawn with given words, its routine marks.

#include "report/core/ReportDc.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

// The recorded texts, in drawing order.
inline QList<report::DcOp> dcTexts(const report::Dc &dc)
{
    QList<report::DcOp> out;
    for (const report::DcOp &op : dc.ops())
        if (op.kind == report::DcOp::Text)
            out.append(op);
    return out;
}

// The text drawn with exactly `text` (the last when several are), or null.
inline const report::DcOp *dcText(const report::Dc &dc, const QString &text)
{
    const QList<report::DcOp> &ops = dc.ops();
    for (auto it = ops.crbegin(); it != ops.crend(); ++it)
        if (it->kind == report::DcOp::Text && it->text == text)
            return &*it;
    return nullptr;
}

// The recorded routine names, in order.
inline QStringList dcRoutines(const report::Dc &dc)
{
    QStringList out;
    for (const report::DcOp &op : dc.ops())
        if (op.kind == report::DcOp::Routine)
            out.append(op.text);
    return out;
}

} // namespace testsupport
