#pragma once
// Helpers shared by the tests.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The repository and build folders.
inline QString sourceDir() { return QStringLiteral(PYRO_SOURCE_DIR); }
inline QString binaryDir() { return QStringLiteral(PYRO_BINARY_DIR); }

// Makes `dir` the working directory for the life of the object.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const QString &dir);
    ~ScopedWorkingDir();

private:
    QString m_previous;
};

} // namespace testsupport
