/*
 * Reads and writes one setting by section and entry, stored as "section/entry" in the
 * application's QSettings, opening a fresh QSettings on each call.
 */
#include "shell/core/Profile.h"

#include <QSettings>

namespace profile {

QVariant value(const QString &section, const QString &entry, const QVariant &defaultValue)
{
    QSettings s(registryKey(), appName());
    return s.value(section + QLatin1Char('/') + entry, defaultValue);
}

void setValue(const QString &section, const QString &entry, const QVariant &value)
{
    QSettings s(registryKey(), appName());
    s.setValue(section + QLatin1Char('/') + entry, value);
}

} // namespace profile
