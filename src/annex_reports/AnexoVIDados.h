#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "db/Database.h"

// ANEXO VI's rows: one expense budget record (ficha) per row (CODLO, NOMEUNIDADE, FICHA, FUNCAO, SUBFUNCAO,
// PROGRAMA, PROJATIV, CATEC, CFPRO, DOTAC), with the month's and the year-to-date credit changes,
// commitments and payments (SuplePosAnt, SupleNegAnt, SuplePosMes, SupleNegMes, EmpMes, EmpAcu,
// EmpAnuMes, EmpAnuAcu, EmpPagAcu, SubPagMes, SubPagAcu: empty where the record has none, which prints an
// empty cell and counts as 0) and the four calculated columns (DotacaoAtu, Suplementacao,
// SaldoDisponivel, RestosPagar). Amounts are exact with four decimals, as the report has always added them.
namespace annex {

// Works out the calculated columns of every row from its appropriation and sums.
void calculaAnexoVI(dataset::ClientDataSet &rows);

// Reads the rows of ANEXO VI for the chooser's month, entity and link, in unit, programmatic
// classification and category order, with their calculated columns.
dataset::ClientDataSet dadosAnexoVI(db::Connection &connection, const AnnexChoice &choice);
}
