#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

#include <optional>

// ANEXO VII's rows: the cash book of the period, one row per posting in the book's order, with its
// operation number REG (1, 2, ...) and the running balance SALDO after it. The column named DEBITO holds
// the posting's CREDI and CREDITO its DEBIT, as the book has always named them; the balance adds CREDI
// and takes DEBIT.
struct AnexoVIIDados {
    std::optional<db::Decimal> saldoAnterior;   // before the period; none without postings before it
    std::optional<db::Decimal> saldoSeguinte;   // at its end
    dataset::ClientDataSet movimento;
};

namespace annex {

enum class OpcaoCaixa { CaixaEBancos = 0, SoCaixas = 1 };

// Reads the book for the chooser's period, entity and link; SoCaixas keeps the cash accounts (chart
// code 3111... or bank '000'). Every read numbers the operations from 1 and starts the running
// balance at the opening balance.
AnexoVIIDados dadosAnexoVII(db::Connection &connection, const AnnexChoice &choice, OpcaoCaixa opcao);

// Numbers the rows and carries the balance through them: each adds its DEBITO and takes its CREDITO.
void saldoCorrente(dataset::ClientDataSet &rows, db::Decimal inicial);

}
