#include "annex_reports/AnexoIIDados.h"

#include "annex_reports/AnnexChoice.h"
#include "annex_reports/AnnexFilter.h"
#include "annex_reports/AnnexRows.h"
#include "dataset/Provider.h"

namespace annex {

namespace {

constexpr int kEscalaCusto = 4;

const char kJuncoes[] = " FROM ICADREQ INNER JOIN REQUI ON REQUI.REQUI = ICADREQ.REQUI "
                        "LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = ICADREQ.CODCCUSTO "
                        "LEFT JOIN DESTINO ON DESTINO.COD = CENTROCUSTO.DESTINO ";

// The one date a requisition counts by: the earlier of its date of entry and its received date (either
// when the other is missing). Counted by both, a requisition dated in one month and received in the next
// would be in the stock before the second month and again in its movement. The earlier date keeps the
// stock before the month as the requisitions have always been read: any of its dates before the month.
const char kDataDaRequisicao[] = "MINVALUE(COALESCE(REQUI.DATAE, REQUI.DTPAG), COALESCE(REQUI.DTPAG, REQUI.DATAE))";

db::Sql filtros(const ParametrosAnexoII &p)
{
    db::Sql sql;
    if (p.filtro == FiltroAlmoxarifado::UnidadeSetor && !p.destino.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND");
        sql += igualTexto(QStringLiteral("CENTROCUSTO.DESTINO"), p.destino.trimmed());
    }
    if (p.filtro == FiltroAlmoxarifado::Entidade && p.codEmp != QLatin1String("00") && !p.codEmp.isEmpty())
        sql += db::Sql(QStringLiteral(" AND DESTINO.EMPRESA = ? "), {db::Value(p.codEmp.toInt())});
    return sql;
}

// Quantity per material of what happened before the month.
QHash<QString, db::Decimal> antesDoMes(db::Connection &connection, const QString &coluna, const QDate &inicio,
                                       const db::Sql &condicoes)
{
    db::Sql sql(QStringLiteral("SELECT ICADREQ.CADPRO, SUM(ICADREQ.%1)").arg(coluna) + QLatin1String(kJuncoes)
                    + QStringLiteral("WHERE %1 < ? ").arg(QLatin1String(kDataDaRequisicao)),
                {db::Value(inicio)});
    sql += condicoes;
    sql += QStringLiteral(" GROUP BY ICADREQ.CADPRO");
    db::Query q(connection, sql);
    q.execute();
    QHash<QString, db::Decimal> out;
    while (q.next())
        out.insert(q.text(0), q.decimal(1));
    return out;
}

}

db::Decimal custoMedio(db::Decimal valor, db::Decimal quantidade)
{
    // units(valor) * 10^(s + sq - sv) / units(quantidade), exact in 128 bits
    __int128 numerador = valor.units();
    __int128 denominador = quantidade.units();
    for (int e = kEscalaCusto + quantidade.scale() - valor.scale(); e > 0; --e)
        numerador *= 10;
    for (int e = kEscalaCusto + quantidade.scale() - valor.scale(); e < 0; ++e)
        denominador *= 10;
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    __int128 q = numerador / denominador;
    const __int128 resto = numerador % denominador;
    if (2 * (resto < 0 ? -resto : resto) >= denominador)
        q += numerador < 0 ? -1 : 1;
    return db::Decimal(qint64(q), kEscalaCusto);
}

void fluxoAlmoxarifado(dataset::ClientDataSet &rows, const QHash<QString, db::Decimal> &entradasAntes,
                       const QHash<QString, db::Decimal> &saidasAntes)
{
    db::Decimal saldo;
    QString anterior;
    workOutRows(rows, [&](dataset::ClientDataSet &row, int reg) {
        const QString material = row.value(QStringLiteral("CADPRO")).toString();
        if (reg == 1 || material != anterior) {
            anterior = material;
            saldo = entradasAntes.value(material) - saidasAntes.value(material);
        }
        const db::Decimal entradas = row.value(QStringLiteral("ENTRADAS")).toDecimal();
        row.setValue(QStringLiteral("SALDOANT"), saldo);
        saldo = entradas + saldo - row.value(QStringLiteral("SAIDAS")).toDecimal();
        row.setValue(QStringLiteral("SALDO"), saldo);
        if (entradas > db::Decimal())
            row.setValue(QStringLiteral("CUSTOMEDIO"),
                         custoMedio(row.value(QStringLiteral("CUSTOTOTAL")).toDecimal(), entradas));
        else
            row.setValue(QStringLiteral("CUSTOTOTAL"), db::Value());
    });
}

dataset::ClientDataSet dadosAnexoII(db::Connection &connection, const ParametrosAnexoII &p)
{
    const auto periodo = periodoDoMes(p.ano, p.mes);
    if (!periodo)
        return dataset::ClientDataSet();
    const db::Sql condicoes = filtros(p);
    const auto entradas = antesDoMes(connection, QStringLiteral("QUAN1"), periodo->ini, condicoes);
    const auto saidas = antesDoMes(connection, QStringLiteral("QUAN2"), periodo->ini, condicoes);

    // Requisition dates are timestamps: the month's last day counts until its end. The stock and the
    // costs are worked out over the rows once read; a sum over nothing counts as 0.
    db::Sql sql(
        QStringLiteral("SELECT CAST(1 AS INTEGER) AS GRUPO, ICADREQ.CADPRO, CADEST.DISC1, CADEST.UNID1, "
                       "CAST(0 AS NUMERIC(18,4)) AS SALDOANT, COALESCE(SUM(ICADREQ.QUAN1), 0) AS ENTRADAS, "
                       "COALESCE(SUM(ICADREQ.QUAN2), 0) AS SAIDAS, CAST(0 AS NUMERIC(18,4)) AS SALDO, "
                       "CAST(NULL AS NUMERIC(18,4)) AS CUSTOMEDIO, COALESCE(SUM(ICADREQ.VATO1), 0) AS CUSTOTOTAL, "
                       "SUBSTRING(CENTROCUSTO.DESCR FROM 1 FOR 50) AS DESTINO")
        + QLatin1String(kJuncoes)
        + QStringLiteral("LEFT JOIN CADEST ON ICADREQ.CADPRO = CADEST.CADPRO "
                         "WHERE (REQUI.ENTR = 'S' OR REQUI.SAID = 'S') AND "));
    sql += db::period(QLatin1String(kDataDaRequisicao), periodo->ini, periodo->fim);
    sql += QStringLiteral(" ");
    sql += condicoes;
    // A material's lines stay together (its carried stock depends on it), by description first.
    sql += QStringLiteral(" GROUP BY ICADREQ.CADPRO, CADEST.DISC1, CADEST.UNID1, CENTROCUSTO.CODCCUSTO, "
                          "CENTROCUSTO.DESCR ORDER BY CADEST.DISC1, ICADREQ.CADPRO, SUM(ICADREQ.QUAN2), "
                          "SUM(ICADREQ.QUAN1), CENTROCUSTO.DESCR");
    db::Query q(connection, sql);
    q.execute();
    dataset::ClientDataSet rows = dataset::rowsOf(q);
    fluxoAlmoxarifado(rows, entradas, saidas);
    return rows;
}

}
