#include "annex_reports/AnexoXIIDados.h"
#include "annex_reports/AnnexFilter.h"

namespace annex {

std::vector<AnexoXIIRow> dadosAnexoXII(db::Connection &connection, const AnnexChoice &choice, bool todosExercicios)
{
    db::Sql sql(QStringLiteral("SELECT F.VINGRUPO, F.VINCODIGO, V.NEMPG, E.DATAE, F.CODLO, F.FUNCAO, F.PROJATIV, "
                               "V.CATEC, V.VADEM, V.APAGAR, D.NOME FROM CALCULA_APAGAR(?) V "
                               "INNER JOIN DESDIS F ON F.FICHA = V.FICHA INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                               "INNER JOIN DESFOR D ON D.CODIF = E.CODIF WHERE "),
                {db::Value(choice.DtFim)});
    sql += todosExercicios ? QStringLiteral(" ((F.EXTRA = 'N') OR (F.EXTRA = 'S' AND F.BALCO LIKE '3211%')) ")
                           : QStringLiteral(" (F.EXTRA = 'N') ");
    sql += QStringLiteral(" AND ");
    sql += filtroVinculo(choice, QStringLiteral("F.VINGRUPO"), QStringLiteral("E.VINCODIGO"));
    sql += filtroEntidade(choice, QStringLiteral("F.EMPRESA"));
    sql += QStringLiteral(" AND E.VINGRUPO LIKE '%' ORDER BY 1, 2, 4, 3");

    std::vector<AnexoXIIRow> rows;
    db::Query q(connection, sql.sql);
    q.execute(sql.params);
    while (q.next()) {
        AnexoXIIRow r;
        r.VINGRUPO = q.text(0);
        r.VINCODIGO = q.text(1);
        r.NEMPG = q.integer(2);
        r.DATAE = q.value(3).toDateTime();
        r.CODLO = q.text(4);
        r.FUNCAO = q.text(5);
        r.PROJATIV = q.text(6);
        r.CATEC = q.text(7);
        r.VADEM = q.decimal(8);
        r.APAGAR = q.decimal(9);
        r.NOME = q.text(10);
        rows.push_back(std::move(r));
    }
    return rows;
}

}
