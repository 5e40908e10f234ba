#include "annex_reports/AnexoIIDados.h"

#include "annex_reports/AnnexChoice.h"
#include "annex_reports/AnnexFilter.h"

namespace annex {

namespace {

constexpr int kEscalaCusto = 4;

const char kJuncoes[] = " FROM ICADREQ INNER JOIN REQUI ON REQUI.REQUI = ICADREQ.REQUI "
                        "LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = ICADREQ.CODCCUSTO "
                        "LEFT JOIN DESTINO ON DESTINO.COD = CENTROCUSTO.DESTINO ";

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
    db::Sql sql(QStringLiteral("SELECT ICADREQ.CADPRO, SUM(ICADREQ.%1)").arg(coluna) + QLatin1String(kJuncoes) +
                    QStringLiteral("WHERE (REQUI.DATAE < ? OR REQUI.DTPAG < ?) "),
                {db::Value(inicio), db::Value(inicio)});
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

std::vector<AnexoIIRow> fluxoAlmoxarifado(const std::vector<AnexoIIMovimento> &movimento,
                                          const QHash<QString, db::Decimal> &entradasAntes,
                                          const QHash<QString, db::Decimal> &saidasAntes)
{
    std::vector<AnexoIIRow> rows;
    rows.reserve(movimento.size());
    db::Decimal saldo;
    QString anterior;
    bool primeiro = true;
    for (const AnexoIIMovimento &m : movimento) {
        if (primeiro || m.CADPRO != anterior) {
            primeiro = false;
            anterior = m.CADPRO;
            saldo = entradasAntes.value(m.CADPRO) - saidasAntes.value(m.CADPRO);
        }
        AnexoIIRow r;
        r.CADPRO = m.CADPRO;
        r.DISC1 = m.DISC1;
        r.UNID1 = m.UNID1;
        r.SALDOANT = saldo;
        r.ENTRADAS = m.QUAN1;
        r.SAIDAS = m.QUAN2;
        r.SALDO = r.ENTRADAS + saldo - r.SAIDAS;
        if (r.ENTRADAS > db::Decimal()) {
            r.CUSTOMEDIO = custoMedio(m.VATO1, m.QUAN1);
            r.CUSTOTOTAL = m.VATO1;
        }
        r.DESTINO = m.DESTI.left(50);
        saldo = r.SALDO;
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<AnexoIIRow> dadosAnexoII(db::Connection &connection, const ParametrosAnexoII &p)
{
    const auto periodo = periodoDoMes(p.ano, p.mes);
    if (!periodo)
        return {};
    const db::Sql condicoes = filtros(p);
    const auto entradas = antesDoMes(connection, QStringLiteral("QUAN1"), periodo->ini, condicoes);
    const auto saidas = antesDoMes(connection, QStringLiteral("QUAN2"), periodo->ini, condicoes);

    // Requisition dates are timestamps: the month's last day counts until its end.
    db::Sql sql(QStringLiteral("SELECT ICADREQ.CADPRO, CADEST.DISC1, CADEST.UNID1, CENTROCUSTO.DESCR, "
                               "SUM(ICADREQ.QUAN1), SUM(ICADREQ.QUAN2), SUM(ICADREQ.VATO1)")
                + QLatin1String(kJuncoes)
                + QStringLiteral("LEFT JOIN CADEST ON ICADREQ.CADPRO = CADEST.CADPRO "
                                 "WHERE (REQUI.ENTR = 'S' OR REQUI.SAID = 'S') AND (("));
    sql += db::period(QStringLiteral("REQUI.DATAE"), periodo->ini, periodo->fim);
    sql += QStringLiteral(") OR (");
    sql += db::period(QStringLiteral("REQUI.DTPAG"), periodo->ini, periodo->fim);
    sql += QStringLiteral(")) ");
    sql += condicoes;
    // A material's lines stay together (its carried stock depends on it), by description first.
    sql += QStringLiteral(" GROUP BY ICADREQ.CADPRO, CADEST.DISC1, CADEST.UNID1, CENTROCUSTO.CODCCUSTO, "
                          "CENTROCUSTO.DESCR ORDER BY 2, 1, 6, 5, 4");
    db::Query q(connection, sql);
    q.execute();
    std::vector<AnexoIIMovimento> movimento;
    while (q.next())
        movimento.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.decimal(4), q.decimal(5), q.decimal(6)});
    return fluxoAlmoxarifado(movimento, entradas, saidas);
}

}
