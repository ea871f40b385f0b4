#pragma once
// Helpers shared by the tests: the source and build folders, a working
// folder and a program profile of a test's own (ScopedWorkingDir,
// ScopedProfile), a count of a widget's paints. The other headers of
// tests/support/ each say what they read or arrange.

#include <QEvent>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The repository and build folders.
inline QString sourceDir()
{
    return QStringLiteral(PYRO_SOURCE_DIR);
}
inline QString binaryDir()
{
    return QStringLiteral(PYRO_BINARY_DIR);
}

// Makes `dir` the working directory for the life of the object.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const QString &dir);
    ~ScopedWorkingDir();

private:
    QString m_previous;
};

// Keeps the program's profile (QSettings, QStandardPaths) in a temporary
// folder for the life of the object, never the real user's.
class ScopedProfile {
public:
    ScopedProfile();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Counts the paint events a widget receives (install as an event filter).
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace testsupport
