#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <QDateTime>
#include <optional>
#include <vector>

// ANEXO IX's rows: the month's apportioned payments, one line per commitment, payment day, paying
// account, document, process and creditor.
struct AnexoIXRow {
    qint64 NEMPG = 0;
    QDateTime DATAE, DTPAG;
    QString CONTA, NROCHEQUE, PROC, NOME;
    db::Decimal VAPAG;
    std::optional<db::Decimal> DESCO;   // 0 for a DESCON... document; none when no discount was given
};

namespace annex {

// Which payments: budget records (EXTRA 'N'), extra-budget records (EXTRA 'S') or both.
struct TiposPagamento {
    bool orcamentaria = true;
    bool extra = false;
};

// The line under the link label: "ORÇAMENTÁRIA", "EXTRA ORÇAMENTÁRIA" or nothing for both.
QString tipoAnexoIX(TiposPagamento tipos);

// Reads the payments from the 1st to the last day of the chooser's month, for its entity and the
// commitment's link, in commitment and document order.
std::vector<AnexoIXRow> dadosAnexoIX(db::Connection &connection, const AnnexChoice &choice, TiposPagamento tipos);

// Whether some sub-commitment paid in the month has no apportionment row (so is not in the list).
bool pagamentosSemRateio(db::Connection &connection, const AnnexChoice &choice);

}
