/*
 * Builds the data module, image module and main window in that order; a ProgramEnd thrown
 * meanwhile leaves no window and only its exit code.
 */
#include "app/Startup.h"

#include "shell/ProgramEnd.h"

Programa iniciaPrograma(const QStringList &arguments)
{
    Programa p;
    try {
        p.dataModule = std::make_unique<Tdm>();
        p.dataModule->DataModuleCreate();
        p.images = std::make_unique<TDMImg>();
        p.mainWindow = std::make_unique<TFrmPrincipalPI2013>(arguments);
    } catch (const ProgramEnd &end) {
        p.mainWindow.reset();
        p.exitCode = end.exitCode();
    }
    return p;
}
