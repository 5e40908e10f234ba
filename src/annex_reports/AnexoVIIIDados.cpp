#include "annex_reports/AnexoVIIIDados.h"
#include "annex_reports/AnnexFilter.h"

#include <unordered_map>

namespace annex {

void calculaAPagar(AnexoVIIIRow &r)
{
    const bool pago = r.VAPAG && r.VAPAG->sign() > 0;
    r.APAGAR = pago ? (r.VADEM - *r.VAPAG).rescaled(2) : r.VADEM;
}

std::vector<AnexoVIIIRow> dadosAnexoVIII(db::Connection &connection, const AnnexChoice &choice, bool semCancelamentos)
{
    const int mes = choice.mesNumero();

    // Only the payments dated in the month count as paid.
    std::unordered_map<qint64, db::Decimal> pagos;
    db::Query p(connection, QStringLiteral("SELECT VIEWVAPAG.PKEMP, COALESCE(SUM(VIEWVAPAG.VAPAG), 0) AS VAPAG "
                                           "FROM VIEWVAPAG WHERE EXTRACT(MONTH FROM VIEWVAPAG.DTPAG) = ? "
                                           "GROUP BY VIEWVAPAG.PKEMP"));
    p.execute({db::Value(mes)});
    while (p.next())
        pagos[p.integer(0)] = p.decimal(1);

    db::Sql sql(QStringLiteral(
                    "SELECT DESPES.PKEMP, DESPES.NEMPG, DESPES.DATAE, "
                    "DESDIS.PODER || '.' || DESDIS.ORGAO || '.' || DESDIS.UNIDADE AS UND, DESDIS.FUNCAO, "
                    "DESDIS.PROJATIV, DESPES.CATEC, DESPES.VADEM, DESFOR.NOME FROM DESPES "
                    "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                    "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                    "WHERE ((DESPES.TPEM IN ('OR', 'ES', 'GL')) "
                    "OR (DESPES.PKEMPA IN (SELECT A.PKEMP FROM DESPES A WHERE A.TPEM IN ('OR', 'ES', 'GL')))) "
                    "AND EXTRACT(MONTH FROM DESPES.DATAE) = ? AND "),
                {db::Value(mes)});
    sql += filtroVinculo(choice, QStringLiteral("DESPES.VINGRUPO"), QStringLiteral("DESPES.VINCODIGO"));
    if (semCancelamentos)
        sql += QStringLiteral(" AND DESPES.VADEM > 0 ");
    sql += filtroEntidade(choice, QStringLiteral("DESDIS.EMPRESA"));
    sql += QStringLiteral(" ORDER BY DESPES.NEMPG");

    std::vector<AnexoVIIIRow> rows;
    db::Query q(connection, sql.sql);
    q.execute(sql.params);
    while (q.next()) {
        AnexoVIIIRow r;
        r.PKEMP = q.integer(0);
        r.NEMPG = q.integer(1);
        r.DATAE = q.value(2).toDateTime();
        r.UND = q.text(3);
        r.FUNCAO = q.text(4);
        r.PROJATIV = q.text(5);
        r.CATEC = q.text(6);
        r.VADEM = q.decimal(7);
        r.NOME = q.text(8);
        if (const auto pago = pagos.find(r.PKEMP); pago != pagos.end())
            r.VAPAG = pago->second;
        calculaAPagar(r);
        rows.push_back(std::move(r));
    }
    return rows;
}

}
