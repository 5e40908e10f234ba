#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

namespace annex {

// Which payments: budget records (EXTRA 'N'), extra-budget records (EXTRA 'S') or both.
struct TiposPagamento {
    bool orcamentaria = true;
    bool extra = false;
};

// The line under the link label: "ORÇAMENTÁRIA", "EXTRA ORÇAMENTÁRIA" or nothing for both.
QString tipoAnexoIX(TiposPagamento tipos);

// ANEXO IX's rows: the apportioned payments from the 1st to the last day of the chooser's month, for
// its entity and the commitment's link, one line per commitment, payment day, paying account, document,
// process and creditor, in commitment and document order. DESCO is 0 for a DESCON... document and
// empty when no discount was given.
dataset::ClientDataSet dadosAnexoIX(db::Connection &connection, const AnnexChoice &choice, TiposPagamento tipos);

// Whether some sub-commitment paid in the month has no apportionment row (so is not in the list).
bool pagamentosSemRateio(db::Connection &connection, const AnnexChoice &choice);

}
