#pragma once
// The program's profile (the settings kept between runs): under the
// organisation "Local AppWizard-Generated Applications" and the application
// "Quelmar3", one value per section and entry (see QSettings).

#include <QString>
#include <QVariant>

namespace profile {

inline QString registryKey()
{
    return QStringLiteral("Local AppWizard-Generated Applications");
}
inline QString appName()
{
    return QStringLiteral("Quelmar3");
}

QVariant value(const QString &section, const QString &entry, const QVariant &defaultValue = QVariant());
void setValue(const QString &section, const QString &entry, const QVariant &value);

} // namespace profile
