#include "app/Application.h"
#include "app/Startup.h"

int main(int argc, char **argv)
{
    Application::blockTerminationSignals();
    Application app(argc, argv);
    Programa programa = iniciaPrograma(app.arguments());
    if (!programa.mainWindow)
        return programa.exitCode;
    app.quitOnTerminationSignals();
    programa.mainWindow->showMaximized();
    return app.exec();
}
