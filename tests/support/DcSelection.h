#pragma once
// What a recording report drawing context leaves selected for the next
// drawing step: the text colour, background and background mode a text
// written now is drawn with.

#include "report/core/ReportDc.h"

#include <QString>

namespace testsupport {

// Writes a text and returns its record.
inline report::DcOp nextText(report::Dc &dc)
{
    dc.TextOut(0, 0, QStringLiteral("next"));
    return dc.ops().last();
}

} // namespace testsupport
