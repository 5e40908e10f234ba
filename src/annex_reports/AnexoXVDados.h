#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <QDateTime>
#include <optional>
#include <vector>

// ANEXO XV's rows: the agreements with their grantor, values and what was received under each.
struct AnexoXVRow {
    qint64 CONVENIO = 0;
    std::optional<qint64> ANO, CODIF_CONC;
    QDateTime DATA;
    QString NOME, ESPECIF, VINGRUPO, VINCODIGO;   // NOME empty when the grantor is no supplier
    std::optional<db::Decimal> VALOR, VALORCONTRAPARTIDA;
    std::optional<db::Decimal> RECEBIDO;          // none without any revenue entry
};

namespace annex {

// Reads every numbered agreement of the chooser's entity (all for the consolidated choice).
std::vector<AnexoXVRow> dadosAnexoXV(db::Connection &connection, const AnnexChoice &choice);

}
