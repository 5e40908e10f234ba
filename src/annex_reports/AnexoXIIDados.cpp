/*
 * Reads ANEXO XII's rows in one query over the payables that CALCULA_APAGAR computes at the
 * chooser's last day. Each payable is joined to its expense record and commitment, and to its
 * creditor where there is one. The rows are filtered by budget kind, link and entity, then sorted
 * for the report's groups.
 */
#include "annex_reports/AnexoXIIDados.h"
#include "annex_reports/AnnexFilter.h"
#include "dataset/Provider.h"

namespace annex {

dataset::ClientDataSet dadosAnexoXII(db::Connection &connection, const AnnexChoice &choice, bool todosExercicios)
{
    // A debt whose commitment names no creditor is still owed: listed with the creditor's name blank.
    db::Sql sql(
        QStringLiteral("SELECT F.VINGRUPO, F.VINCODIGO, "
                       "COALESCE(F.VINGRUPO, '') || ' ' || COALESCE(F.VINCODIGO, '') AS FONTE, V.NEMPG, E.DATAE, "
                       "F.CODLO, F.FUNCAO, F.PROJATIV, "
                       "V.CATEC, V.VADEM, V.APAGAR, D.NOME FROM CALCULA_APAGAR(?) V "
                       "INNER JOIN DESDIS F ON F.FICHA = V.FICHA INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                       "LEFT JOIN DESFOR D ON D.CODIF = E.CODIF WHERE "),
        {db::Value(choice.DtFim)});
    sql += todosExercicios ? QStringLiteral(" ((F.EXTRA = 'N') OR (F.EXTRA = 'S' AND F.BALCO LIKE '3211%')) ")
                           : QStringLiteral(" (F.EXTRA = 'N') ");
    sql += QStringLiteral(" AND ");
    sql += filtroVinculo(choice, QStringLiteral("F.VINGRUPO"), QStringLiteral("E.VINCODIGO"));
    sql += filtroEntidade(choice, QStringLiteral("F.EMPRESA"));
    // ORDER BY 1, 2, 5, 4 sorts by VINGRUPO, VINCODIGO, DATAE and NEMPG, the order the report's
    // two groups need.
    sql += QStringLiteral(" AND E.VINGRUPO LIKE '%' ORDER BY 1, 2, 5, 4");

    db::Query q(connection, sql);
    q.execute();
    return dataset::rowsOf(q);
}

}
