#include "annex_reports/AnexoXVDados.h"
#include "annex_reports/AnnexFilter.h"

namespace {

std::optional<db::Decimal> valor(const db::Query &q, int i)
{
    return q.isNull(i) ? std::nullopt : std::optional<db::Decimal>(q.decimal(i));
}

std::optional<qint64> inteiro(const db::Query &q, int i)
{
    return q.isNull(i) ? std::nullopt : std::optional<qint64>(q.integer(i));
}

}

namespace annex {

std::vector<AnexoXVRow> dadosAnexoXV(db::Connection &connection, const AnnexChoice &choice)
{
    // The entries are summed once per agreement in one pass, not looked up again for every agreement.
    db::Sql sql(QStringLiteral("SELECT C.CONVENIO, C.ANO, C.DATA, C.CODIF_CONC, F.NOME, C.ESPECIF, C.VALOR, "
                               "C.VALORCONTRAPARTIDA, R.RECEBIDO, C.VINGRUPO, C.VINCODIGO FROM CADCONV C "
                               "LEFT JOIN DESFOR F ON F.CODIF = C.CODIF_CONC "
                               "LEFT JOIN (SELECT RECEIT.CONVENIO, SUM(RECEIT.VAREC) AS RECEBIDO FROM RECEIT "
                               "WHERE RECEIT.CONVENIO IS NOT NULL GROUP BY RECEIT.CONVENIO) R ON R.CONVENIO = C.CONVENIO "
                               "WHERE NOT C.CONVENIO IS NULL "));
    sql += filtroEntidade(choice, QStringLiteral("C.EMPRESA"));

    std::vector<AnexoXVRow> rows;
    db::Query q(connection, sql.sql);
    q.execute(sql.params);
    while (q.next()) {
        AnexoXVRow r;
        r.CONVENIO = q.integer(0);
        r.ANO = inteiro(q, 1);
        r.DATA = q.value(2).toDateTime();
        r.CODIF_CONC = inteiro(q, 3);
        r.NOME = q.text(4);
        r.ESPECIF = q.text(5);
        r.VALOR = valor(q, 6);
        r.VALORCONTRAPARTIDA = valor(q, 7);
        r.RECEBIDO = valor(q, 8);
        r.VINGRUPO = q.text(9);
        r.VINCODIGO = q.text(10);
        rows.push_back(std::move(r));
    }
    return rows;
}

}
