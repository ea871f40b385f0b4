#include <QApplication>

#include <clocale>
#include <memory>

#include "app/Pages.h"
#include "shell/PyrotraceApp.h"
#include "shell/QtLanguage.h"
#include "viewer/core/RunState.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt takes the whole locale from the environment; numbers written with
    // printf-style formats ("%05d", "%3.1f") must never get a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's buttons, dialogs and calendars in Chinese.
    qtlanguage::install(app);
    // The run open in the viewer, shared by every viewer window and the
    // print command for the whole program run.
    const auto runState = std::make_unique<viewer::RunState>();
    registerAllPages(*runState);
    return theApp.Run();
}
