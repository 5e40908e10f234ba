#pragma once

#include <QDate>

namespace db {
class Connection;
}

// The budget units in use checked for codes found twice: in January before every run, and on demand
// ("Verificar Unid. Orçamentária") together with the restos a pagar whose unit no longer exists.
namespace sagres {

class ExportUi;
struct Ambiente;
struct CabecalhoListagem;

// The duplicate-unit check: a budget unit code found on more than one row of the units in use (two
// entities, two managers, two names). Lists the rows of those units and their appropriations; true
// when there were any. primeiroDeJaneiro is the exercise's first day (the restos a pagar at that date).
bool UNIDADE_ORCAMENTARIA_DUPLICADA(db::Connection &conexao, ExportUi &ui, const CabecalhoListagem &cabecalho,
                                    const QDate &primeiroDeJaneiro);

// "Verificar Unid. Orçamentária", outside a run: the restos a pagar whose unit no longer exists, then the
// duplicate-unit check. Attaches on its own; a database error is shown and ends it.
void BitVerificacaoClick(const Ambiente &ambiente, ExportUi &ui);

}
