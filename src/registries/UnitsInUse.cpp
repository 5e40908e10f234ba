/*
 * Lists budget units as one statement of three SELECTs joined by UNION, each ending with the
 * caller's condition. Only the third part binds a value of its own: 1 January of the exercise
 * year, for CALCULA_APAGAR. The first part takes PODER from TABUNIDADE, and the other two take the
 * first two characters of the former unit code CODLO_ANT. `leftJoinUnpaid` changes only the third
 * part's join to TABUNIDADE.
 */
#include "registries/UnitsInUse.h"

namespace registries {

db::Sql unitsInUse(int exerciseYear, bool leftJoinUnpaid, const db::Sql &condition)
{
    // Each of the three parts takes the caller's condition with its own values.
    const db::Sql extra = condition.isEmpty() ? db::Sql() : QStringLiteral(" AND ") + condition;
    const QString unitJoin = leftJoinUnpaid ? QStringLiteral("LEFT JOIN") : QStringLiteral("INNER JOIN");
    // UNION drops rows repeated across the parts, and "ORDER BY 1" sorts the whole result by its
    // first column, the power.
    return db::Sql(QStringLiteral("SELECT DISTINCT T.PODER, T.CODAUDESP AS UNIDADE, T.NOME FROM TABUNIDADE T "
                                  "INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                                  "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                  "WHERE D.EXTRA = 'N' AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> ''))"))
           + extra
           + QStringLiteral(
               " UNION "
               "SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), T.CODAUDESP, T.NOME "
               "FROM DESPES P "
               "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
               "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA "
               "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
               "WHERE ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))")
           + extra
           + db::Sql(QStringLiteral(
                         " UNION "
                         "SELECT DISTINCT CAST(SUBSTRING(P.CODLO_ANT FROM 1 FOR 2) AS VARCHAR(2)), T.CODAUDESP, T.NOME "
                         "FROM CALCULA_APAGAR(?) C "
                         "INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                         "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
                         "%1 TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                         "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                         "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) "
                         "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))")
                         .arg(unitJoin),
                     {QDate(exerciseYear, 1, 1)})
           + extra + QStringLiteral(" ORDER BY 1");
}

}
