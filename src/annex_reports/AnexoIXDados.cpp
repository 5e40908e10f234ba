/*
 * Builds and runs the statements behind ANEXO IX: the line naming the kind of payment, the month's
 * apportioned payments, and a check for payments that have no apportionment. The row statement is
 * fixed text followed by the shared month, link, kind and entity filters, and its result is copied
 * into a client dataset.
 */
#include "annex_reports/AnexoIXDados.h"
#include "annex_reports/AnnexFilter.h"
#include "dataset/Provider.h"

namespace annex {

QString tipoAnexoIX(TiposPagamento tipos)
{
    // Both kinds ticked give an empty string, so no kind line is printed under the link label.
    if (tipos.orcamentaria && tipos.extra)
        return {};
    if (tipos.orcamentaria)
        return QStringLiteral("ORÇAMENTÁRIA");
    if (tipos.extra)
        return QStringLiteral("EXTRA ORÇAMENTÁRIA");
    return QStringLiteral("Orçamentário");
}

dataset::ClientDataSet dadosAnexoIX(db::Connection &connection, const AnnexChoice &choice, TiposPagamento tipos)
{
    db::Sql sql(QStringLiteral(
        "SELECT DP.NEMPG, DP.DATAE, RP.DTLAN AS DTPAG, RP.CONTA, RP.CHEQN AS NROCHEQUE, DP.PROC, DF.NOME, "
        "SUM(RP.VALOR) AS VAPAG, "
        "CASE WHEN UPPER(RP.CHEQN) LIKE 'DESCON%' THEN 0 ELSE SUM(RP.DESCO) END AS DESCO "
        "FROM RATEIO_PAGAMENTO RP INNER JOIN DESPES DP ON DP.PKEMP = RP.PKEMP "
        "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA INNER JOIN DESFOR DF ON DF.CODIF = DP.CODIF "
        "WHERE (DD.FICHA IS NOT NULL) AND ("));
    sql += noMesDoExercicio(QStringLiteral("RP.DTLAN"), choice) + QStringLiteral(") AND ");
    sql += filtroVinculo(choice, QStringLiteral("DP.VINGRUPO"), QStringLiteral("DP.VINCODIGO"));
    // The EXTRA condition is added only when exactly one flag is set, so ticking both leaves
    // budget and extra-budget records together.
    if (tipos.orcamentaria != tipos.extra)
        sql += tipos.orcamentaria ? QStringLiteral(" AND (DD.EXTRA = 'N') ") : QStringLiteral(" AND (DD.EXTRA = 'S') ");
    sql += filtroEntidade(choice, QStringLiteral("DD.EMPRESA"));
    // Grouping by the seven listed columns makes SUM(RP.VALOR) add every apportionment row of the
    // same commitment, payment day, account, document, process and creditor into one line.
    sql += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 5, 3");

    db::Query q(connection, sql);
    q.execute();
    return dataset::rowsOf(q);
}

bool pagamentosSemRateio(db::Connection &connection, const AnnexChoice &choice)
{
    db::Query q(connection,
                db::Sql(QStringLiteral("SELECT DS.PKEMP FROM DESSUB DS INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP "
                                       "WHERE NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO RP "
                                       "WHERE RP.PKEMP = DS.PKEMP AND RP.NUMSUB = DS.NUMSUB) AND "))
                    + noMesDoExercicio(QStringLiteral("DS.DTPAG"), choice));
    q.execute();
    // The result is true as soon as one row exists, and no further rows are read.
    return q.next();
}

}
