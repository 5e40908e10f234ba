#pragma once

#include "report/Report.h"

#include <QString>

namespace db {
class Connection;
}

// The listings of the export's checks: report definitions over rows the checks have already read.
// Each is an A4 preview with the client header (exercise, municipality, address, tax number) unless
// said otherwise; the title of a listing is its first title line.
namespace sagres {

// The header values every listing prints: read once from the client record.
struct CabecalhoListagem {
    QString exercicio;         // AnoExercicio
    dataset::Record cliente;   // CLNT1, ENDERE, CGC
};
CabecalhoListagem cabecalhoListagem(db::Connection &conexao, const QString &anoExercicio);

// Titles, as the checks and the tests know the listings.
inline const QString kTituloRelErro = QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS");
inline const QString kTituloRelUNIDADE = QStringLiteral("RELAÇÃO DE EMPENHO COM UNIDADE ORÇAMENTÁRIA DIFERENTE");
inline const QString kTituloRelFICHA =
    QStringLiteral("RELAÇÃO DE UNIDADES ORÇAMENTÁRIAS QUE CONSTAM EM MAIS DE UMA ENTIDADE");
inline const QString kTituloRelRestos =
    QStringLiteral("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO");
inline const QString kTituloINCLanc = QStringLiteral("RELAÇÃO DE LANÇAMENTOS COM INCONSISTÊNCIAS");
inline const QString kTituloCheques =
    QStringLiteral("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado");

// cdsErro: EMPRESA, TIPO, CHAVE, VALOR, ERRO, SOLUCAO; grouped by TIPO and CHAVE.
report::Report RelErro(dataset::ClientDataSet linhas, const CabecalhoListagem &cabecalho);
// cdsUNIDADE_REL: CODLO, UNIDADE, EMPENHO, DATA, ENTIDADE, NOME_ENTIDADE, CPF, ACAO; every other row shaded.
report::Report RelUNIDADE(dataset::ClientDataSet linhas, const CabecalhoListagem &cabecalho);
// cdsFICHA: SAGRE, CODLO, EMPRESA, FICHA, ENTIDADE; two columns, grouped by CODLO.
report::Report RelFICHA(dataset::ClientDataSet linhas, const CabecalhoListagem &cabecalho);
// cdsRESTOS: EMPRESA, NEMPG, DATAE, VADEM, ANO_RESTO.
report::Report RelRestos(dataset::ClientDataSet linhas, const CabecalhoListagem &cabecalho);
// cdsINCLanc: SEQ_SAGRES, EVENTO, CHAVE, VALOR; two columns, every other row shaded.
report::Report RelatorioINCLanc(dataset::ClientDataSet linhas, const CabecalhoListagem &cabecalho);
// cdsCheques: CODLO, ORDPG, EMPRESA, NEMPG, NUMSUB, EXTRACT, COUNT; no client header.
report::Report ppReport(dataset::ClientDataSet linhas);

}
