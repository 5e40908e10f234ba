#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

// The period's sums of ANEXO V's amounts.
struct AnexoVTotais {
    db::Decimal PREVISTO, MES, ATUAL, DIF_MAIS, DIF_MENOS;
};

// ANEXO V's rows: the period's budget revenue per code of the seven levels of the revenue
// classification (NIVEL, NOME, PREVISTO, MES, ATUAL, DIF_MAIS, DIF_MENOS; NIVEL and NOME empty for the
// records whose level is missing from the code table), and the totals of the period.
struct AnexoVDados {
    dataset::ClientDataSet contas;   // the union of the level statements
    AnexoVTotais totais;             // the sums over the revenue records
};

namespace annex {

// Reads ANEXO V for the chooser's period and entity; a chosen link group (and code) keeps the revenue
// records of exactly that link, no group keeps them all.
AnexoVDados dadosAnexoV(db::Connection &connection, const AnnexChoice &choice);

}
