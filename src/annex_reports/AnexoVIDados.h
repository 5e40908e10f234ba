#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <algorithm>
#include <vector>

// ANEXO VI's rows: one expense budget record (ficha) per row, with the month's and the year-to-date
// credit changes, commitments and payments, and the four calculated columns.
// Amounts are exact with four decimals, as the report has always added them.
struct AnexoVIRow {
    QString CODLO, PODER, NOMEPODER, ORGAO, NOMEORGAO, NOMEUNIDADE;
    QString FUNCAO, PROJATIV, CFPRO, SUBFUNCAO, PROGRAMA, CATEC;
    qint64 FICHA = 0;
    db::Decimal DOTAC;

    // per-record aggregates (0 when the record has none)
    db::Decimal SuplePosAnt, SupleNegAnt, SuplePosMes, SupleNegMes;
    db::Decimal EmpMes, EmpAcu, EmpAnuMes, EmpAnuAcu;
    db::Decimal EmpPagAcu, SubPagMes, SubPagAcu;

    // calculated
    db::Decimal DotacaoAtu, Suplementacao, SaldoDisponivel, RestosPagar;

    // The aggregates the record has no row in: they count as 0 and print as an empty cell.
    std::vector<db::Decimal AnexoVIRow::*> semLinha;
    bool temLinha(db::Decimal AnexoVIRow::*campo) const
    {
        return std::find(semLinha.begin(), semLinha.end(), campo) == semLinha.end();
    }
};

namespace annex {

// The calculated columns of one row from its appropriation and aggregates.
void calculaAnexoVI(AnexoVIRow &row);

// Reads the rows of ANEXO VI for the chooser's month, entity and link, in unit, programmatic
// classification and category order, with their calculated columns.
std::vector<AnexoVIRow> dadosAnexoVI(db::Connection &connection, const AnnexChoice &choice);

}
