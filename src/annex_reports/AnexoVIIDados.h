#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <QDateTime>
#include <optional>
#include <vector>

// ANEXO VII's rows: the cash book of the period. The column named DEBITO holds the posting's CREDI and
// CREDITO its DEBIT, as the book has always named them; the balance adds CREDI and takes DEBIT.
struct AnexoVIIRow {
    int REG = 0;                        // operation number, 1, 2, ... in the book's order
    QDateTime DTLAN;
    std::optional<qint64> ORDEM, ORDPG, NTRANSF;
    QString BCO, CONTA, CHEQN, HISTORICO;
    std::optional<db::Decimal> DEBITO, CREDITO;
    db::Decimal SALDO;                  // running balance after the posting
};

struct AnexoVIIDados {
    std::optional<db::Decimal> saldoAnterior;   // before the period; none without postings before it
    std::optional<db::Decimal> saldoSeguinte;   // at its end
    std::vector<AnexoVIIRow> movimento;
};

namespace annex {

enum class OpcaoCaixa { CaixaEBancos = 0, SoCaixas = 1 };

// Reads the book for the chooser's period, entity and link; SoCaixas keeps the cash accounts (chart
// code 3111... or bank '000'). Every read numbers the operations from 1 and starts the running
// balance at the opening balance.
AnexoVIIDados dadosAnexoVII(db::Connection &connection, const AnnexChoice &choice, OpcaoCaixa opcao);

// Numbers the rows and carries the balance through them: each adds its DEBITO and takes its CREDITO.
void saldoCorrente(std::vector<AnexoVIIRow> &rows, db::Decimal inicial);

}
