#include "support/TestSupport.h"

#include <QDir>

namespace testsupport {

ScopedWorkingDir::ScopedWorkingDir(const QString &dir) : m_previous(QDir::currentPath())
{
    QDir::setCurrent(dir);
}

ScopedWorkingDir::~ScopedWorkingDir() { QDir::setCurrent(m_previous); }

} // namespace testsupport
