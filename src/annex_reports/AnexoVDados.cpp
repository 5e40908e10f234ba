#include "annex_reports/AnexoVDados.h"
#include "annex_reports/AnnexFilter.h"
#include "dataset/Provider.h"

namespace {

// A sum over nothing counts as 0.
const char kSomas[] = "COALESCE(SUM(ORCADA_ATUAL), 0) PREVISTO, COALESCE(SUM(MES), 0) MES, "
                      "COALESCE(SUM(ATUAL), 0) ATUAL, COALESCE(SUM(DIF_MAIS), 0) DIF_MAIS, "
                      "COALESCE(SUM(DIF_MENOS), 0) DIF_MENOS";

// The revenue records of the period with their entity and link conditions. Every statement joins the
// record by its number, so that each level's rows add up to the totals.
db::Sql receitas(const AnnexChoice &choice)
{
    db::Sql sql(QStringLiteral(" FROM RECEITA_NIVEL(?, ?) INNER JOIN RECDIS ON RECDIS.FICHA = RECEITA_NIVEL.FICHA "
                               "WHERE 1 = 1 "),
                {db::Value(choice.DtIni), db::Value(choice.DtFim)});
    sql += annex::filtroEntidade(choice, QStringLiteral("RECDIS.EMPRESA"));
    // The link is compared for equality, and only when a group is chosen: records without a link count.
    if (!choice.grupoLimpo().isEmpty()) {
        sql += db::Sql(QStringLiteral(" AND RECDIS.VINGRUPO = ? "), {db::Value(choice.grupo)});
        if (!choice.codigoLimpo().isEmpty())
            sql += db::Sql(QStringLiteral(" AND RECDIS.VINCODIGO = ? "), {db::Value(choice.codigo)});
    }
    return sql;
}

// One level of the classification: its code and name with the sums of its records. Levels 3 to 5 leave
// out the records that have no code on that level; the others list them as a row without code.
db::Sql nivel(int n, const AnnexChoice &choice)
{
    db::Sql sql(QStringLiteral("SELECT N%1 NIVEL, NOME%1 NOME, ").arg(n) + QString::fromLatin1(kSomas));
    sql += receitas(choice);
    if (n >= 3 && n <= 5)
        sql += QStringLiteral(" AND NOT N%1 IS NULL ").arg(n);
    sql += QStringLiteral(" GROUP BY N%1, NOME%1 ").arg(n);
    return sql;
}

}

namespace annex {

AnexoVDados dadosAnexoV(db::Connection &connection, const AnnexChoice &choice)
{
    AnexoVDados dados;

    db::Sql totais(QStringLiteral("SELECT ") + QString::fromLatin1(kSomas));
    totais += receitas(choice);
    // Sums without a grouping: always one row.
    const auto [previsto, mes, atual, mais, menos] =
        db::one<db::Decimal, db::Decimal, db::Decimal, db::Decimal, db::Decimal>(connection, totais);
    dados.totais = {previsto, mes, atual, mais, menos};

    // The union drops repeated rows (a code that is both level 6 and 7 is listed once) and sorts them,
    // which lists the levels under one another by code.
    db::Sql contas;
    for (int n = 1; n <= 7; ++n) {
        if (n > 1)
            contas += QStringLiteral(" UNION ");
        contas += nivel(n, choice);
    }
    contas += QStringLiteral(" ORDER BY 1, 2");
    db::Query q(connection, contas);
    q.execute();
    dados.contas = dataset::rowsOf(q);
    return dados;
}

}
