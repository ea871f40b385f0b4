#include <QApplication>

#include "shell/PyrotraceApp.h"
#include "shell/main/Pages.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerAllPages();
    if (!theApp.InitInstance())
        return 1;
    const int rc = app.exec();
    const int exitRc = theApp.ExitInstance();
    return rc != 0 ? rc : exitRc;
}
