#include "registries/SaveErrors.h"

#include "dataset/Provider.h"
#include "db/Database.h"
#include "shell/TrataErro.h"
#include "ui/MessageBox.h"

namespace registries {

namespace {

void tellLocked()
{
    ui::inform(QStringLiteral("Outro usuário está alterando este registro e o tempo de espera terminou.\r"
                              "Nada foi salvo: o que você digitou continua na tela.\r\r"
                              "Salve novamente quando ele terminar."),
               QStringLiteral("Atenção"), ui::Icon::Warning);
}

}

void reportRefusedText(const QString &message)
{
    ui::inform(message, QStringLiteral("Atenção"), ui::Icon::Warning);
}

void reportSaveError(const db::Error &error)
{
    if (dynamic_cast<const db::TextRefused *>(&error))
        reportRefusedText(error.message());
    else if (db::isLockConflict(error))
        tellLocked();
    else
        TrataErro(error.message());
}

void reportRefusedRow(const dataset::RefusedRow &row)
{
    switch (row.cause) {
    case dataset::RefusedRow::Cause::Text: reportRefusedText(row.reason); break;
    case dataset::RefusedRow::Cause::Locked: tellLocked(); break;
    default: TrataErro(row.reason); break;
    }
}

}
