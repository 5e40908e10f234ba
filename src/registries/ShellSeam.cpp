/*
 * Thin wrappers through which the registries reach the application shell's routines and globals.
 */
#include "registries/ShellSeam.h"

#include "shell/DatabaseText.h"
#include "ui/MessageBox.h"

#include "db/Database.h"
#include "shell/BaseDados.h"
#include "shell/TrataErro.h"
#include "shell/UFundo.h"
#include "shell/funcoes.h"
#include "ui/MessageBox.h"

#include <QDialog>

namespace registries {

bool acceptsText(const QString &field, const QString &text)
{
    // An empty refusal means the text is accepted. Otherwise the refusal is shown as a warning and
    // false tells the caller not to store the text.
    const QString refusal = shell::refusedText(field, text);
    if (refusal.isEmpty())
        return true;
    ui::inform(refusal, QStringLiteral("Atenção"), ui::Icon::Warning);
    return false;
}

void reportDatabaseError(const QString &message)
{
    TrataErro(message);
}

int showModalFundo(QDialog &dialog)
{
    return int(ShowModalFundo(dialog));
}

void openHelp(const QString &topic)
{
    AbreAjuda(topic);
}

void sortByColumn(dataset::ClientDataSet &list, const QString &field)
{
    OrdenaColuna(list, field);
}

QString exerciseYear(db::Connection &connection)
{
    // The year read is also stored in the shell's global `AnoExercicio`, so shell code reading
    // that global sees the same year.
    AnoExercicio = connection.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
    return AnoExercicio;
}

}
