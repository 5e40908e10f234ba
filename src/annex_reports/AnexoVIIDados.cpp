#include "annex_reports/AnexoVIIDados.h"
#include "annex_reports/AnnexFilter.h"
#include "shell/Period.h"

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
    db::Query q(connection, sql.sql);
    q.execute(sql.params);
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.decimal(0);
}

std::optional<qint64> inteiro(const db::Query &q, int i)
{
    return q.isNull(i) ? std::nullopt : std::optional<qint64>(q.integer(i));
}

std::optional<db::Decimal> valor(const db::Query &q, int i)
{
    return q.isNull(i) ? std::nullopt : std::optional<db::Decimal>(q.decimal(i));
}

}

namespace annex {

void saldoCorrente(std::vector<AnexoVIIRow> &rows, db::Decimal inicial)
{
    db::Decimal saldo = inicial;
    int reg = 0;
    for (AnexoVIIRow &r : rows) {
        r.REG = ++reg;
        saldo = saldo - r.CREDITO.value_or(db::Decimal()) + r.DEBITO.value_or(db::Decimal());
        r.SALDO = saldo;
    }
}

AnexoVIIDados dadosAnexoVII(db::Connection &connection, const AnnexChoice &choice, OpcaoCaixa opcao)
{
    const db::Sql condicoes = contas(choice, opcao);
    // Postings are timestamps: the period's last day counts until its end.
    const QDate depoisDoFim = period::end(choice.DtFim);

    AnexoVIIDados dados;
    dados.saldoAnterior = saldoAntes(connection, choice.DtIni, condicoes);
    dados.saldoSeguinte = saldoAntes(connection, depoisDoFim, condicoes);

    db::Sql sql(QStringLiteral("SELECT O.DTLAN, O.ORDCRE AS ORDEM, Q.ORDPG, O.NTRANSF, O.CHEQN, O.CONTA, "
                               "O.NOME AS HISTORICO, O.DEBIT AS CREDITO, O.CREDI AS DEBITO, C.BANCO AS BCO "
                               "FROM ORDCAI O LEFT JOIN CHEQORD Q ON Q.CHEQORD = O.CHEQORD "
                               "INNER JOIN DESCON C ON C.CONTA = O.CONTA "
                               "WHERE (O.DTLAN >= ? AND O.DTLAN < ?) "),
                {db::Value(choice.DtIni), db::Value(depoisDoFim)});
    sql += condicoes;
    // Within a day the postings without DEBIT come first.
    sql += QStringLiteral(" AND (O.CREDI <> 0 OR O.DEBIT <> 0) ORDER BY 1, 8, 2, 3, 4");
    db::Query q(connection, sql.sql);
    q.execute(sql.params);
    while (q.next()) {
        AnexoVIIRow r;
        r.DTLAN = q.value(0).toDateTime();
        r.ORDEM = inteiro(q, 1);
        r.ORDPG = inteiro(q, 2);
        r.NTRANSF = inteiro(q, 3);
        r.CHEQN = q.text(4);
        r.CONTA = q.text(5);
        r.HISTORICO = q.text(6);
        r.CREDITO = valor(q, 7);
        r.DEBITO = valor(q, 8);
        r.BCO = q.text(9);
        dados.movimento.push_back(std::move(r));
    }
    saldoCorrente(dados.movimento, dados.saldoAnterior.value_or(db::Decimal()));
    return dados;
}

}
