/*
 * Expands one shared Validacao into one copy per CheckRow, in row order. Each copy takes the row's
 * falha and ERRO, but an empty SOLUCAO keeps the shared one.
 */
#include "sagres_export/SagresExport.h"

namespace sagres {

std::vector<Validacao> checkTable(const Validacao &shared, const std::vector<CheckRow> &rows)
{
    std::vector<Validacao> validacoes;
    validacoes.reserve(rows.size());
    for (const CheckRow &row : rows) {
        Validacao v = shared;
        v.falha = row.falha;
        v.ERRO = row.ERRO;
        if (!row.SOLUCAO.isEmpty())
            v.SOLUCAO = row.SOLUCAO;
        validacoes.push_back(std::move(v));
    }
    return validacoes;
}

}
