#include <QApplication>

#include <clocale>

#include "app/Pages.h"
#include "shell/PyrotraceApp.h"
#include "shell/QtLanguage.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt takes the whole locale from the environment; numbers written with
    // printf-style formats ("%05d", "%3.1f") must never get a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's buttons, dialogs and calendars in Chinese.
    qtlanguage::install(app);
    registerAllPages();
    return theApp.Run();
}
