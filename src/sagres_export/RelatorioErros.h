#pragma once

#include "report/Report.h"
#include "sagres_export/LogErros.h"

#include <vector>

namespace sagres {

// The header values of the error report: the exercise and the client record's name, address and CNPJ.
struct CabecalhoRelatorio {
    QString exercicio;   // AnoExercicio
    QString CLNT1, ENDERE, CGC;
};

// "RELATORIO DE ERROS EXPORTAÇÃO SAGRES": the log in its logged order, grouped by TIPO and then ID.
report::Report Relatorio(const std::vector<LinhaErro> &log, const CabecalhoRelatorio &cabecalho);

}
