#pragma once
// Qt's own texts in the program's language: the buttons of message boxes,
// the print, page-setup and file dialogs, and the month and day names of
// calendars read Simplified Chinese, as the program's own texts do.

class QCoreApplication;

namespace qtlanguage {

// Loads Qt's Simplified Chinese translation (qtbase_zh_CN from Qt's
// translations folder) into `app` and makes zh_CN the default QLocale.
// False when the translation is not installed; the locale is set anyway.
// The program's numbers and dates are written with C-locale conversions
// and stay as they are.
bool install(QCoreApplication &app);

} // namespace qtlanguage
