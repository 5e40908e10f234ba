#pragma once

#include "app/PrincipalPI.h"
#include "shell/BaseDados.h"
#include "shell/UImg.h"

#include <QStringList>
#include <memory>

// The program's modules in the order start-up makes them; they go in the reverse order
// (the main window first, which disconnects the accounting database).
struct Programa {
    std::unique_ptr<Tdm> dataModule;
    std::unique_ptr<TDMImg> images;
    std::unique_ptr<TFrmPrincipalPI2013> mainWindow;
    int exitCode = 0;   // non-zero when a start-up check ended the program; then there is no window
};

// Creates the data module (which connects both databases), the image module and the main window (which checks
// the launch token). The window is returned unshown.
Programa iniciaPrograma(const QStringList &arguments);
