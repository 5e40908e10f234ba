// Files 26 to 28: the bank accounts' reconciliation items, opening balances and month-end balances.
// Accounts whose chart code begins with 3111 are the cash: files 27 and 28 send them as cash lines.
#include "sagres_export/SagresExport.h"
#include "sagres_export/writers/Solucoes.h"

#include "shell/core/funcoes_tce.h"

using namespace funcoes_tce;

namespace sagres {

namespace {

Fonte contaAparada()
{
    return [](const Linha &l) { return db::Value(l.texto(QStringLiteral("CONTA")).trimmed()); };
}

// A bank file's value too long for its field: by account, corrected in the accounts' register (the
// movements of the month for an amount). The cash line stands for no account of its own: it is named by the
// cash accounts' chart code, which the user can look up.
ErroDeCampo excedidoConta(const QString &TIPO, const QString &valor)
{
    return {.TIPO = TIPO,
            .ID =
                [](const Linha &l) {
                    const QString conta = l.texto(QStringLiteral("CONTA")).trimmed();
                    if (conta != u"000000000000")
                        return conta;
                    const QString balco = l.texto(QStringLiteral("BALCO")).trimmed();
                    return QStringLiteral("CONTAS CAIXA ") + (balco.isEmpty() ? QStringLiteral("3111") : balco);
                },
            .SOLUCAO = solucoes::contaBancaria(),
            .porCampo = {{valor, QStringLiteral("CONFIRA OS LANÇAMENTOS DA CONTA NO MODULO CONTAS MENU CONTAS "
                                                "CORRENTES")}}};
}

// Account, balance and class: the record of files 27 and 28.
Registro registroSaldo(const QString &saldo)
{
    return {{1, moldura()},
            {2, numerico(12, QStringLiteral("CONTA"), contaAparada())},
            {3, valor(16, saldo)},
            {4, bruto(1, QStringLiteral("CLASSPI"))},
            {5, moldura()}};
}

}

void SagresExport::ConciliacaoBancaria()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = db::Sql(
        QStringLiteral(
            "SELECT DISTINCT A.CONTA, CASE A.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5' WHEN 3 THEN '3' "
            "WHEN 4 THEN '4' END AS GRUPO, A.NOME, A.DTLAN, A.CHEQN, (COALESCE(A.CREDI,0)+COALESCE(A.DEBIT,0)) AS "
            "VALOR, A.SALDO, B.BALCO, "
            "B.CLASSPI, A.GRUPO AS ORDEM FROM CONCILIA(CAST(? AS DATE)) A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
            "WHERE (NOT B.BALCO LIKE '3111%' OR B.BALCO IS NULL) "),
        {db::Value(dtFim)});
    q += QStringLiteral(" AND (") + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(") ");
    q += QStringLiteral(" AND (((A.GRUPO > 0) AND (A.GRUPO < 5)) AND (CAST((COALESCE(A.CREDI,0)+COALESCE(A.DEBIT,0)) "
                        "AS NUMERIC(14,2)) <> 0)) ");
    q += filtroEmpresa(QStringLiteral(" AND (B.EMPRESA = "), QStringLiteral(") "));
    q += QStringLiteral("ORDER BY A.CONTA, A.DTLAN, ORDEM DESC");

    // The records are numbered in the file, across accounts.
    e.registro = {{1, moldura()},
                  {2, numerico(12, QStringLiteral("CONTA"), contaAparada())},
                  {3, sequencial(8, QStringLiteral("SEQUENCIAL"))},
                  {4, bruto(1, QStringLiteral("GRUPO"))},
                  {5, texto(150,
                            [](const Linha &l) {
                                const QString nome = l.texto(QStringLiteral("NOME"));
                                return db::Value(LimpaTexto(nome).isEmpty() ? QStringLiteral("SEM DESCRICAO") : nome);
                            })},
                  {6, data(QStringLiteral("DTLAN"))},
                  {7, numerico(6, QStringLiteral("CHEQUE"), numeroDoCheque(QStringLiteral("CHEQN")))},
                  {8, sagres::zeros(11)},
                  {9, valor(16, QStringLiteral("VALOR"))},
                  {10, bruto(1, QStringLiteral("CLASSPI"))},
                  {11, moldura()}};
    e.excedido = excedidoConta(QStringLiteral("CONCILIACAO BANCARIA"), QStringLiteral("VALOR"));
    executa(e);
}

void SagresExport::SaldoInicial()
{
    // An account group without any opening balance counts as 0.
    const db::Sql empresa = filtroEmpresa(QStringLiteral("     AND A.EMPRESA = "));
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI, COALESCE(SUM(A.SALDOINICIAL),0) AS "
                       "SALDOINICIAL FROM DESCON A WHERE (NOT A.BALCO LIKE '3111%' OR A.BALCO IS NULL) ");
    q += empresa;
    q += QStringLiteral(" GROUP BY 1, 2, 3 UNION ALL SELECT CAST('000000000000' AS VARCHAR(12)), A.BALCO, "
                        "CAST('1' AS VARCHAR(2)), COALESCE(SUM(A.SALDOINICIAL),0) AS SALDOINICIAL FROM DESCON A "
                        "WHERE A.BALCO LIKE '3111%' ");
    q += empresa;
    q += QStringLiteral(" GROUP BY 1, 2, 3");
    e.registro = registroSaldo(QStringLiteral("SALDOINICIAL"));
    e.excedido = excedidoConta(QStringLiteral("SALDO INICIAL"), QStringLiteral("SALDOINICIAL"));
    executa(e);
}

void SagresExport::SaldoMensal()
{
    // Every balance is cumulative: all movements up to the month's last day, credits minus debits, with
    // empty sums as 0. The cash accounts give one line, written only after the other accounts.
    const db::Sql empresa = filtroEmpresa(QStringLiteral(" AND A.EMPRESA = "));
    const db::Value fimDoMes(db::periodEnd(dtFim));
    const QString saldo = QStringLiteral("(SELECT COALESCE(SUM(B.CREDI),0)- COALESCE(SUM(B.DEBIT),0) FROM ");
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT A.CONTA, A.BALCO, A.CLASSPI, ")
        + db::Sql(saldo + QStringLiteral("ORDCAI B WHERE B.DTLAN < ? AND B.CONTA = A.CONTA) AS VALOR "), {fimDoMes})
        + QStringLiteral("FROM DESCON A WHERE A.BALCO NOT LIKE '3111%' ");
    q += empresa;
    // The cash line's movements are reached from the cash accounts: tested against the list of those
    // accounts instead, every movement of the year up to the month would be read and looked up.
    q += QStringLiteral(" UNION ALL SELECT CAST('000000000000' AS VARCHAR(12)), CAST(NULL AS VARCHAR(6)), "
                        "CAST('1' AS VARCHAR(1)), ")
         + saldo + QStringLiteral("DESCON A INNER JOIN ORDCAI B ON B.CONTA = A.CONTA WHERE A.BALCO LIKE '3111%' ");
    q += empresa;
    q += db::Sql(QStringLiteral(" AND B.DTLAN < ?"), {fimDoMes});
    q += QStringLiteral(") FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM DESCON A WHERE A.BALCO LIKE '3111%' ");
    q += empresa;
    q += QStringLiteral(") AND EXISTS (SELECT 1 FROM DESCON A WHERE A.BALCO NOT LIKE '3111%' ");
    q += empresa;
    q += QStringLiteral(")");
    e.registro = registroSaldo(QStringLiteral("VALOR"));
    e.excedido = excedidoConta(QStringLiteral("SALDO MENSAL"), QStringLiteral("VALOR"));
    executa(e);
}

}
