#include "registries/SaveErrors.h"

#include "dataset/Provider.h"
#include "db/Database.h"
#include "shell/TrataErro.h"
#include "ui/MessageBox.h"

namespace registries {

namespace {

void tellLocked(Attempt attempt)
{
    // Only a save had anything typed to keep on the screen.
    QString text;
    switch (attempt) {
    case Attempt::Save:
        text = QStringLiteral("Outro usuário está alterando este registro e o tempo de espera terminou.\r"
                              "Nada foi salvo: o que você digitou continua na tela.\r\r"
                              "Salve novamente quando ele terminar.");
        break;
    case Attempt::Delete:
        text = QStringLiteral("Outro usuário está alterando este registro e o tempo de espera terminou.\r"
                              "O registro não foi excluído.\r\r"
                              "Exclua-o novamente quando ele terminar.");
        break;
    case Attempt::DeleteAll:
        text = QStringLiteral("Outro usuário está alterando um destes registros e o tempo de espera terminou.\r"
                              "Nenhum registro foi excluído.\r\r"
                              "Exclua-os novamente quando ele terminar.");
        break;
    }
    ui::inform(text, QStringLiteral("Atenção"), ui::Icon::Warning);
}

}

void reportRefusedText(const QString &message)
{
    ui::inform(message, QStringLiteral("Atenção"), ui::Icon::Warning);
}

void reportSaveError(const db::Error &error, Attempt attempt)
{
    if (dynamic_cast<const db::TextRefused *>(&error))
        reportRefusedText(error.message());
    else if (db::isLockConflict(error))
        tellLocked(attempt);
    else
        TrataErro(error.message());
}

void reportRefusedRow(const dataset::RefusedRow &row, Attempt attempt)
{
    switch (row.cause) {
    case dataset::RefusedRow::Cause::Text: reportRefusedText(row.reason); break;
    case dataset::RefusedRow::Cause::Locked: tellLocked(attempt); break;
    default: TrataErro(row.reason); break;
    }
}

}
