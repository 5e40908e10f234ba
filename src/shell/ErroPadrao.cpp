/*
 * Shows error boxes titled with the application's name; a database error first gets
 * withConnectionLead's text.
 */
#include "shell/ErroPadrao.h"

#include "shell/core/FailureLeads.h"
#include "ui/MessageBox.h"

#include <QCoreApplication>

void showStandardError(const QString &text)
{
    ui::show({text, QCoreApplication::applicationName(), ui::Icon::Error, ui::Buttons::Ok});
}

void showStandardError(const db::Error &error)
{
    showStandardError(withConnectionLead(error));
}
