#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <vector>

// ANEXO V's rows: the period's budget revenue per code of the seven levels of the revenue
// classification, and the totals of the period.
struct AnexoVRow {
    QString NIVEL, NOME;   // empty for the records whose level is missing from the code table
    db::Decimal PREVISTO, MES, ATUAL, DIF_MAIS, DIF_MENOS;
};

struct AnexoVDados {
    std::vector<AnexoVRow> contas;   // the union of the level statements
    AnexoVRow totais;                // the sums over the revenue records (no code, no name)
};

namespace annex {

// Reads ANEXO V for the chooser's period and entity; a chosen link group (and code) keeps the revenue
// records of exactly that link, no group keeps them all.
AnexoVDados dadosAnexoV(db::Connection &connection, const AnnexChoice &choice);

}
