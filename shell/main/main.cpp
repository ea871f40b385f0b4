/*
 * Creates the Qt application and registers the pages before theApp.Run().
 */
#include <QApplication>

#include "shell/PyrotraceApp.h"
#include "shell/main/Pages.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerAllPages();
    return theApp.Run();
}
