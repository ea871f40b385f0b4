#include "shell/db/SavePath.h"

#include <QByteArray>
#include <QtGlobal>

namespace db {

namespace {
bool g_saveLive = false; // user-interface thread only
} // namespace

bool saveIsLive()
{
    return g_saveLive;
}

void setSaveLive(bool live)
{
    g_saveLive = live;
}

void savePathFault(const QString &what)
{
    if (qgetenv("PYRO_WRITE_OUTSIDE_SAVE") == "abort")
        qFatal("%s", qPrintable(what));
    qWarning("%s", qPrintable(what));
}

void requireSave(const char *write, const QString &table)
{
    if (!g_saveLive)
        savePathFault(
            QStringLiteral("A database write outside a db::Save: %1 on %2.").arg(QString::fromLatin1(write), table));
}

} // namespace db
