/*
 * Ties page numbers to callbacks in the page registry. Each callback builds its dialog on the
 * stack and runs it modally with exec(), so the dialog ends when the callback returns.
 */
#include "shell/main/Pages.h"

#include "logger/Calibration.h"
#include "logger/DataImport.h"
#include "logger/Engineer.h"
#include "logger/LoggerSetting.h"
#include "shell/PageRegistry.h"

void registerAllPages()
{
    // Each subsystem adds its pages here as they are built.
    pages::registerPage(32782, [](QWidget *parent) {
        CEngineer dlg(parent);
        dlg.exec();
    });
    pages::registerPage(1006, [](QWidget *parent) {
        CLoggerSetting page(parent);
        page.exec();
    });
    pages::registerPage(32793, [](QWidget *parent) {
        CCalibration dlg(parent);
        dlg.exec();
    });
    // The data import page is made without the parent it is given.
    pages::registerPage(1004, [](QWidget *) {
        CDataImport page;
        page.exec();
    });
}
