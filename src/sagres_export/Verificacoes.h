#pragma once

#include <QDate>
#include <QString>

namespace db { class Connection; }

namespace sagres {

class ExportUi;
class SagresExport;
struct Ambiente;
struct CabecalhoListagem;

// The checks of a month's run, in the driver's order: in January the duplicated units, then the
// registries and set-up (each stops the run with its warning), then the month's data (each shows what
// is wrong and lets the user stop). Returns false when the run must stop. They only read the database.
// The export form and the benchmark give them to the run through verificacoesDoMes() (SagresExport.h).
bool verificaMes(SagresExport &run, bool janeiro);

// The duplicate-unit check: a budget unit code found on more than one row of the units in use (two
// entities, two managers, two names). Lists the rows of those units and their appropriations; true
// when there were any. primeiroDeJaneiro is the exercise's first day (the restos a pagar at that date).
bool UNIDADE_ORCAMENTARIA_DUPLICADA(db::Connection &conexao, ExportUi &ui, const CabecalhoListagem &cabecalho,
                                    const QDate &primeiroDeJaneiro);

// "Verificar Unid. Orçamentária", outside a run: the restos a pagar whose unit no longer exists, then the
// duplicate-unit check. Attaches on its own; a database error is shown and ends it.
void BitVerificacaoClick(const Ambiente &ambiente, ExportUi &ui);

}
