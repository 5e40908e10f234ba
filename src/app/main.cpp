#include "app/Application.h"
#include "app/Startup.h"

int main(int argc, char **argv)
{
    Application::blockTerminationSignals();
    Application app(argc, argv);
    // From the start: a termination signal also ends a start-up that waits on a message box.
    app.quitOnTerminationSignals();
    Programa programa = iniciaPrograma(app.arguments());
    if (!programa.mainWindow)
        return programa.exitCode;
    if (Application::terminationRequested())
        return 0;
    programa.mainWindow->showMaximized();
    return app.exec();
}
