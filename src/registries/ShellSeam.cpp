#include "registries/ShellSeam.h"

#include "db/Database.h"
#include "ui/MessageBox.h"

#include <QDialog>

namespace registries {

void reportDatabaseError(const QString &message)
{
    ui::error(QStringLiteral("Ocorreram Problemas...\r") + message);
}

int showModalFundo(QDialog &dialog)
{
    return dialog.exec();
}

void openHelp(const QString &)
{
}

QString exerciseYear(db::Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
}

}
