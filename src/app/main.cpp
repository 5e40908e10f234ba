#include "app/Application.h"
#include "app/Startup.h"

#include <QProcessEnvironment>
#include <cstdio>

namespace {
// Without a graphical session Qt would stop inside QApplication with its own English text about the "xcb"
// platform plugin; the user learns here what is missing and how to run the program on a virtual screen.
bool hasDisplay()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    return !env.value(QStringLiteral("DISPLAY")).isEmpty() || !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
           || !env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty();
}
}

int main(int argc, char **argv)
{
    if (!hasDisplay()) {
        std::fputs("ROZ-OV: não há sessão gráfica (DISPLAY e WAYLAND_DISPLAY não estão definidos) e o programa "
                   "precisa de uma tela.\nSem tela, rode-o numa tela virtual, por exemplo:\n"
                   "    xvfb-run -a -s \"-screen 0 1366x768x24\" rozov PI usuario\n",
                   stderr);
        return 1;
    }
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
