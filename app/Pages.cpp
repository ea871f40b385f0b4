/*
 * Registers one opener per hub command with the page registry. Each opener builds its page on the
 * stack and runs it with exec(), so the page lasts only until that call returns. The viewer and
 * the three print commands capture `runState` by reference, so it must outlive every use of those
 * openers. The first four pages are given the caller's widget as parent; the rest ignore it.
 */
#include "app/Pages.h"

#include "catalogue/Machine.h"
#include "catalogue/Solder.h"
#include "logger/Calibration.h"
#include "logger/DataImport.h"
#include "logger/Engineer.h"
#include "logger/LoggerSetting.h"
#include "recipes/Products.h"
#include "recipes/Recipe.h"
#include "report/ReportPrinting.h"
#include "report/ReportSettings.h"
#include "shell/PageRegistry.h"
#include "shell/core/Commands.h"
#include "viewer/ProfileViewer.h"

void registerAllPages(viewer::RunState &runState)
{
    // One entry per page: the hub button or menu command that opens it.
    pages::registerPage(cmd::ProfileViewer, [&runState](QWidget *parent) { CProfileViewer::open(parent, runState); });
    pages::registerPage(cmd::SamplingPlan, [](QWidget *parent) {
        CEngineer dlg(parent);
        dlg.exec();
    });
    pages::registerPage(cmd::LoggerCheck, [](QWidget *parent) {
        CLoggerSetting page(parent);
        page.exec();
    });
    pages::registerPage(cmd::Calibration, [](QWidget *parent) {
        CCalibration dlg(parent);
        dlg.exec();
    });
    // The widget argument is unnamed: this page and the ones after it are built with no parent.
    pages::registerPage(cmd::DataImport, [](QWidget *) {
        CDataImport page;
        page.exec();
    });
    pages::registerPage(cmd::Recipes, [](QWidget *) {
        CRecipe page;
        page.exec();
    });
    pages::registerPage(cmd::Ovens, [](QWidget *) {
        CMachine page;
        page.exec();
    });
    pages::registerPage(cmd::Products, [](QWidget *) {
        CProducts page;
        page.exec();
    });
    pages::registerPage(cmd::SolderPastes, [](QWidget *) {
        CSolder page;
        page.exec();
    });
    pages::registerPage(cmd::CompanyName, [](QWidget *) {
        CReportSettings dlg;
        dlg.exec();
    });
    // The view's print commands: print with the dialog, print directly, preview.
    for (int id : {cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview})
        pages::registerPage(
            id, [id, &runState](QWidget *view) { report::OnPrintCommand(id, view, report::PrintedRun(runState)); });
}
