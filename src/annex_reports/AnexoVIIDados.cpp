#include "annex_reports/AnexoVIIDados.h"
#include "annex_reports/AnnexFilter.h"
#include "annex_reports/AnnexRows.h"
#include "dataset/Provider.h"
#include "db/Sql.h"

namespace {

const char kCaixas[] = " AND (C.BALCO LIKE '3111%' OR C.BANCO = '000') ";

// Conditions every statement shares: the cash accounts when asked for, the account's link and entity.
db::Sql contas(const AnnexChoice &choice, annex::OpcaoCaixa opcao)
{
    db::Sql sql(opcao == annex::OpcaoCaixa::SoCaixas ? QString::fromLatin1(kCaixas) : QString());
    sql += QStringLiteral(" AND ");
    sql += annex::filtroVinculo(choice, QStringLiteral("C.VINGRUPO"), QStringLiteral("C.VINCODIGO"));
    sql += annex::filtroEntidade(choice, QStringLiteral("C.EMPRESA"));
    return sql;
}

// The balance of the postings before a day. Each term is taken null-safe, so that an account with
// credits only (or debits only) still has its balance; with no posting at all there is none.
std::optional<db::Decimal> saldoAntes(db::Connection &connection, const QDate &dia, const db::Sql &condicoes)
{
    db::Sql sql(QStringLiteral("SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) AS SALDO FROM ORDCAI O "
                               "LEFT JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.DTLAN < ? "),
                {db::Value(dia)});
    sql += condicoes;
    const db::Value saldo = db::one<db::Value>(connection, sql);
    if (saldo.isNull())
        return std::nullopt;
    return saldo.toDecimal();
}

}

namespace annex {

void saldoCorrente(dataset::ClientDataSet &rows, db::Decimal inicial)
{
    db::Decimal saldo = inicial;
    workOutRows(rows, [&saldo](dataset::ClientDataSet &row, int reg) {
        saldo =
            saldo - row.value(QStringLiteral("CREDITO")).toDecimal() + row.value(QStringLiteral("DEBITO")).toDecimal();
        row.setValue(QStringLiteral("REG"), reg);
        row.setValue(QStringLiteral("SALDO"), saldo);
    });
}

AnexoVIIDados dadosAnexoVII(db::Connection &connection, const AnnexChoice &choice, OpcaoCaixa opcao)
{
    const db::Sql condicoes = contas(choice, opcao);
    // Postings are timestamps: the period's last day counts until its end.
    const QDate depoisDoFim = db::periodEnd(choice.DtFim);

    AnexoVIIDados dados;
    dados.saldoAnterior = saldoAntes(connection, choice.DtIni, condicoes);
    dados.saldoSeguinte = saldoAntes(connection, depoisDoFim, condicoes);

    // REG and SALDO are worked out over the rows once read.
    db::Sql sql(QStringLiteral("SELECT CAST(0 AS INTEGER) AS REG, O.DTLAN, O.ORDCRE AS ORDEM, Q.ORDPG, C.BANCO AS BCO, "
                               "O.CONTA, O.CHEQN, O.NOME AS HISTORICO, O.CREDI AS DEBITO, O.DEBIT AS CREDITO, "
                               "O.NTRANSF, CAST(0 AS NUMERIC(18,2)) AS SALDO "
                               "FROM ORDCAI O LEFT JOIN CHEQORD Q ON Q.CHEQORD = O.CHEQORD "
                               "INNER JOIN DESCON C ON C.CONTA = O.CONTA "
                               "WHERE ("));
    sql += db::period(QStringLiteral("O.DTLAN"), choice.DtIni, choice.DtFim);
    sql += QStringLiteral(") ");
    sql += condicoes;
    // Within a day the postings without DEBIT come first.
    sql += QStringLiteral(" AND (O.CREDI <> 0 OR O.DEBIT <> 0) ORDER BY 2, 10, 3, 4, 11");
    db::Query q(connection, sql);
    q.execute();
    dados.movimento = dataset::rowsOf(q);
    saldoCorrente(dados.movimento, dados.saldoAnterior.value_or(db::Decimal()));
    return dados;
}

}
