/*
 * Reads ANEXO XV's rows: numbered agreements of the chosen entity, with the grantor's name and the
 * revenue received under each.
 */
#include "annex_reports/AnexoXVDados.h"

#include "annex_reports/AnnexFilter.h"
#include "dataset/Provider.h"

namespace annex {

dataset::ClientDataSet dadosAnexoXV(db::Connection &connection, const AnnexChoice &choice)
{
    // The entries are summed once per agreement in one pass, not looked up again for every agreement.
    db::Sql sql(
        QStringLiteral("SELECT C.CONVENIO, C.ANO, C.DATA, C.CODIF_CONC, F.NOME, C.ESPECIF, C.VALOR, "
                       "C.VALORCONTRAPARTIDA, R.RECEBIDO, C.VINGRUPO, C.VINCODIGO FROM CADCONV C "
                       "LEFT JOIN DESFOR F ON F.CODIF = C.CODIF_CONC "
                       "LEFT JOIN (SELECT RECEIT.CONVENIO, SUM(RECEIT.VAREC) AS RECEBIDO FROM RECEIT "
                       "WHERE RECEIT.CONVENIO IS NOT NULL GROUP BY RECEIT.CONVENIO) R ON R.CONVENIO = C.CONVENIO "
                       "WHERE NOT C.CONVENIO IS NULL "));
    // The entity filter applies to the agreement itself, not to its revenue entries.
    sql += filtroEntidade(choice, QStringLiteral("C.EMPRESA"));
    db::Query q(connection, sql);
    q.execute();
    return dataset::rowsOf(q);
}

}
