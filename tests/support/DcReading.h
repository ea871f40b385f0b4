#pragma once
// Reads back the record of a recording report drawing context: its texts,
// the text drawn with given words, its routine marks, and what it leaves
// selected for the next text.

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

// Writes a text and returns its record: the text colour, background and
// background mode the context leaves selected for the next drawing step.
inline report::DcOp nextText(report::Dc &dc)
{
    dc.TextOut(0, 0, QStringLiteral("next"));
    return dc.ops().last();
}

} // namespace testsupport
