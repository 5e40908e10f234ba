/*
 * Builds and runs the single query behind ANEXO VIII. Each commitment is joined to its supplier
 * name and to its budget record for unit, function and project. A grouped subquery supplies each
 * commitment's payments. The month, link and entity conditions come from the shared filter
 * helpers, and the optional annulment filter is added before the entity condition.
 */
#include "annex_reports/AnexoVIIIDados.h"

#include "annex_reports/AnnexFilter.h"
#include "dataset/Provider.h"

namespace annex {

dataset::ClientDataSet dadosAnexoVIII(db::Connection &connection, const AnnexChoice &choice, bool semCancelamentos)
{
    // Only the payments dated in the month count as paid.
    db::Sql sql(QStringLiteral(
        "SELECT DESPES.PKEMP, DESPES.NEMPG, DESPES.DATAE, "
        "DESDIS.PODER || '.' || DESDIS.ORGAO || '.' || DESDIS.UNIDADE AS UND, DESDIS.FUNCAO, "
        "DESDIS.PROJATIV, DESPES.CATEC, DESPES.VADEM, DESFOR.NOME, P.VAPAG, "
        "CASE WHEN P.VAPAG > 0 THEN DESPES.VADEM - P.VAPAG ELSE DESPES.VADEM END AS APAGAR FROM DESPES "
        "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
        "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
        "LEFT JOIN (SELECT VIEWVAPAG.PKEMP, COALESCE(SUM(VIEWVAPAG.VAPAG), 0) AS VAPAG FROM VIEWVAPAG WHERE "));
    // Payments are limited to the month. A commitment paid only in other months gets no match, so
    // VAPAG is null, the CASE test fails, and APAGAR is the full value.
    sql += noMesDoExercicio(QStringLiteral("VIEWVAPAG.DTPAG"), choice);
    sql += QStringLiteral(" GROUP BY VIEWVAPAG.PKEMP) P ON P.PKEMP = DESPES.PKEMP "
                          "WHERE ((DESPES.TPEM IN ('OR', 'ES', 'GL')) "
                          "OR (DESPES.PKEMPA IN (SELECT A.PKEMP FROM DESPES A WHERE A.TPEM IN ('OR', 'ES', 'GL')))) "
                          "AND ");
    sql += noMesDoExercicio(QStringLiteral("DESPES.DATAE"), choice);
    sql += QStringLiteral(" AND ");
    sql += filtroVinculo(choice, QStringLiteral("DESPES.VINGRUPO"), QStringLiteral("DESPES.VINCODIGO"));
    // Negative and zero values are dropped together, because both fail VADEM > 0.
    if (semCancelamentos)
        sql += QStringLiteral(" AND DESPES.VADEM > 0 ");
    sql += filtroEntidade(choice, QStringLiteral("DESDIS.EMPRESA"));
    sql += QStringLiteral(" ORDER BY DESPES.NEMPG");
    db::Query q(connection, sql);
    q.execute();
    return dataset::rowsOf(q);
}

}
