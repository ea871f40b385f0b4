#pragma once
// The hint a digits-only field shows beside itself when it refused a key.

#include <QLabel>
#include <QLineEdit>

namespace testsupport {

// The hint's text while it is shown; empty when none is.
inline QString digitsHint(const QLineEdit *edit)
{
    const auto *hint = edit->findChild<QLabel *>(QStringLiteral("digitsHint"));
    return hint && hint->isVisible() ? hint->text() : QString();
}

} // namespace testsupport
