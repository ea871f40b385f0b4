/*
 * ScopedWorkingDir changes the current folder until destroyed; ScopedProfile turns on
 * QStandardPaths test mode and sends native user-scope QSettings into its temporary folder.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace testsupport {

ScopedWorkingDir::ScopedWorkingDir(const QString &dir) : m_previous(QDir::currentPath())
{
    QDir::setCurrent(dir);
}

ScopedWorkingDir::~ScopedWorkingDir()
{
    QDir::setCurrent(m_previous);
}

ScopedProfile::ScopedProfile()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

} // namespace testsupport
