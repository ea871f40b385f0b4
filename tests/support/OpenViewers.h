#pragma once
// Closes every run viewer window a test left open (viewers are top-level
// windows of their own, found by their class).

#include "viewer/ProfileViewer.h"

#include <QApplication>
#include <QList>
#include <QPointer>

namespace testsupport {

inline void closeOpenViewers()
{
    QList<QPointer<CProfileViewer>> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<CProfileViewer *>(w))
            open << v;
    for (const QPointer<CProfileViewer> &v : open)
        delete v.data();
}

} // namespace testsupport
