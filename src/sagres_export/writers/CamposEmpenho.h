#pragma once

#include "sagres_export/SagresCampos.h"
#include "sagres_export/SagresExport.h"
#include "sagres_export/writers/Empenho.h"
#include "sagres_export/writers/Solucoes.h"
#include "shell/core/funcoes_tce.h"

#include "db/Database.h"

// Fields that the files of commitments, liquidations, payments, retentions and reversals share.
namespace sagres {

// The commitment number in the client's format, as a numeric 7 field.
inline Campo empenho(const QString &tipoNEMPG, const QString &coluna = QStringLiteral("NEMPG"))
{
    return numerico(7, coluna, [tipoNEMPG, coluna](const Linha &l) {
        return db::Value(FORMATA_EMPENHO(l.texto(coluna), tipoNEMPG));
    });
}

// The names of the commitment's fields that carry the creditor's document and the court's source code.
inline const QString kCampoDocumentoCredor = QStringLiteral("CPF/CNPJ DO CREDOR");
inline const QString kCampoFonte = QStringLiteral("VINCODIGO_TCE");

// A value of a commitment's record too long for its field: logged under the writer's subject by the
// commitment's number, corrected on the commitment (its unit's code in the units' relationship, its bank
// account in the accounts' register, its creditor's document in the suppliers' register, its source's court
// code in the sources' relationship).
inline ErroDeCampo excedidoEmpenho(const QString &TIPO, const QString &numero = QStringLiteral("NEMPG"))
{
    return {.TIPO = TIPO,
            .ID = [numero](const Linha &l) { return l.texto(numero); },
            .SOLUCAO = regrasEmpenho::solucaoEmpenho(),
            .porCampo = {{QStringLiteral("UNIDADE"), solucoes::codigoDaUnidade()},
                         {QStringLiteral("CONTA"), solucoes::contaBancaria()},
                         {kCampoDocumentoCredor, solucoes::documentoDoCredor()},
                         {kCampoFonte, solucoes::codigoDaFonte()}}};
}

// The tender number (fields 15 and 23 of file 14, 15 and 27 of file 22), named alike in both files.
inline Campo numeroDaLicitacao(int w, Fonte fonte)
{
    return codigo(w, QStringLiteral("NUMERO DA LICITACAO"), std::move(fonte));
}

// An amount as two-decimal text with the decimal comma that keeps its "-" (the signed kind puts it in
// front); nothing counts as 0.
inline db::Value valorComSinal(const db::Value &v)
{
    return db::Value(funcoes_tce::FormataValor(v.isNull() ? db::Decimal(0, 0) : v.toDecimal(), 2, u','));
}

inline Campo valorComSinal(int w, const QString &coluna)
{
    return sinal(w, coluna, [coluna](const Linha &l) { return valorComSinal(l.valor(coluna)); });
}

// The head of a commitment's record (files 14 and 22): its year, unit, classification by function and
// action, and the nature of the expense down to the element: fields 1 to 12, the writer's own from 13.
inline Registro cabecalhoEmpenho()
{
    return {{1, moldura()},
            {2, bruto(4, regrasEmpenho::anoDe(QStringLiteral("DATAE")))},
            {3, numerico(5, QStringLiteral("UNIDADE"))},
            {4, numerico(2, QStringLiteral("FUNCAO"))},
            {5, numerico(3, QStringLiteral("SUBFUNCAO"))},
            {6, numerico(4, QStringLiteral("PROGRAMA"))},
            {7, numerico(4, QStringLiteral("PROJATIV"))},
            {8, moldura()},
            {9, numerico(1, QStringLiteral("CATEGORIA"))},
            {10, numerico(1, QStringLiteral("GRUPO"))},
            {11, numerico(2, QStringLiteral("MODALIDADE"))},
            {12, numerico(2, QStringLiteral("ELEMENTO"))}};
}

}
