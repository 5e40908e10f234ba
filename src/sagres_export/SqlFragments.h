#pragma once

#include <QString>

// Pieces of SQL the export's writers and checks share, each written once so a fix reaches all of them.
// Aliases are the callers': each piece names the ones it joins and the ones it expects.
namespace sagres::sql {

// A payment's apportionment rows (A) with their commitment (B), creditor (D), appropriation (C), bank
// account (E) and resource link (G). The apportionment rows lead ("+ 0" on the commitment's keys): without
// an index on their date the engine would otherwise reach them from every appropriation through every
// commitment of the year.
inline const QString kPagamentos = QStringLiteral(
    " FROM RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP + 0 INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA + 0 INNER JOIN DESCON E ON E.CONTA = A.CONTA "
    "INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO ");

// The liquidations (A) with their commitment (the alias given), appropriation (B) and creditor (C).
inline QString liquidacoes(const QString &empenho)
{
    return QStringLiteral(" FROM VIEWLIQ A INNER JOIN DESPES %1 ON %1.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS B ON B.FICHA = %1.FICHA INNER JOIN DESFOR C ON C.CODIF = %1.CODIF ")
        .arg(empenho);
}

// The budget unit (T) of a unit code, kept when there is none.
inline QString unidade(const QString &codlo)
{
    return QStringLiteral(" LEFT JOIN TABUNIDADE T ON T.CODLO = %1 ").arg(codlo);
}

// The managers (G) of a unit, by its court code, with their political agent (A).
inline QString gestoresDaUnidade(const QString &codaudesp)
{
    return QStringLiteral(" LEFT JOIN ROZOV_GESTOR G ON G.UNIDADE = %1 "
                          "LEFT JOIN ROZOV_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG ")
        .arg(codaudesp);
}

// "AND" the creditor (the alias given) has a CPF/CNPJ.
inline QString credorComDocumento(const QString &credor)
{
    return QStringLiteral(" AND ((NOT %1.INSMF IS NULL) AND (%1.INSMF <> '')) ").arg(credor);
}

// The appropriation (the alias given) is of restos a pagar: its account begins with 3211.
inline QString restosAPagar(const QString &dotacao)
{
    return QStringLiteral(" (%1.BALCO LIKE '3211%') ").arg(dotacao);
}

// The appropriation is of the budget: not of restos a pagar, or without an account.
inline QString orcamentaria(const QString &dotacao)
{
    return QStringLiteral(" (NOT %1.BALCO LIKE '3211%' OR %1.BALCO IS NULL) ").arg(dotacao);
}

}
