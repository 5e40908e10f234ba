#include "registries/ShellSeam.h"

#include "db/Database.h"
#include "shell/TrataErro.h"
#include "ui/MessageBox.h"

#include <QDialog>

namespace registries {

void reportDatabaseError(const QString &message)
{
    TrataErro(message);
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
