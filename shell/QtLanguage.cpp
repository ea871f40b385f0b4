/*
 * Makes Simplified Chinese the default QLocale and installs Qt's own qtbase translation for it
 * into the application, at most once per run.
 */
#include "shell/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace qtlanguage {

bool install(QCoreApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    // The locale is set before the early return and before the load, so it holds even when the
    // translation is missing or already installed.
    QLocale::setDefault(chinese);
    // One translator for the life of the application, installed once.
    static QPointer<QTranslator> translator;
    // The translator is a child of app, and QPointer turns null when it is destroyed, so a later
    // call installs a fresh one.
    if (translator)
        return true;
    auto *t = new QTranslator(&app);
    if (!t->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    translator = t;
    return true;
}

} // namespace qtlanguage
