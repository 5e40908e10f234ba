#include "shell/ErroPadrao.h"

#include "ui/MessageBox.h"

#include <QCoreApplication>

void showStandardError(const QString &text)
{
    ui::show({text, QCoreApplication::applicationName(), ui::Icon::Error, ui::Buttons::Ok});
}
