// Files 19 to 21: the month's budget revenue (with the deductions from revenue), extra-budget receipts
// and extra-budget payments, one record per court code with a non-zero total.
#include "sagres_export/SagresExport.h"

#include "shell/core/funcoes_tce.h"

using namespace funcoes_tce;

namespace sagres {

namespace {

// The total's direction: "1" above zero, else "2". The amount field itself carries no sign.
Fonte direcao(const QString &total)
{
    // The column name is captured, so one Fonte serves every row. Zero and negative totals both
    // give "2"; for example, a total of -150.00 writes "2".
    return [total](const Linha &l) {
        return db::Value(l.valor(total).toDouble() > 0 ? QStringLiteral("1") : QStringLiteral("2"));
    };
}

// Court account, direction and amount: the record of files 20 and 21.
Registro registroExtra(const QString &total)
{
    // Shared by ReceitaExtra with VAREC and DespesaExtra with VAPAG. The single column name drives
    // both the direction and the amount.
    return {{1, moldura()},
            {2, zerosDireita(14, QStringLiteral("BALCO_TCE"))},
            {3, bruto(1, direcao(total))},
            {4, valor(16, total)},
            {5, moldura()}};
}

}

void SagresExport::ReceitaOrcamentaria()
{
    // Built once and appended to both halves of the UNION, so each half is limited to the same
    // entity.
    const db::Sql empresa = filtroEmpresa(QStringLiteral(" AND R.EMPRESA = "));
    WriterSpec e;
    db::Sql &q = e.consulta;
    // First half: this month's level rows, summed per ten-character level-six code. It leaves out
    // extra-budget revenue, rows with no movement and codes beginning 9510.
    q += QStringLiteral("SELECT SUBSTRING(COALESCE(A.N6, '') FROM 1 FOR 10) AS CODRE, SUM(A.MES) AS VAREC FROM ");
    q += receitaNivelDoMes();
    q += QStringLiteral("INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE (R.EXTRA = 'N') AND (A.MES <> 0) "
                        "AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') ");
    q += empresa;
    // Second half: deductions, keyed by "9" plus characters 2 to 12 of the deduction code. It sums
    // the revenue entries that point at them through FICHADEDUZ, for valid codes deducted from a
    // 9510 code.
    q += QStringLiteral(" GROUP BY SUBSTRING(COALESCE(A.N6, '') FROM 1 FOR 10) "
                        "UNION SELECT CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE, "
                        "SUM(A.VAREC) AS VAREC FROM RECEIT A INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHADEDUZ "
                        "INNER JOIN RECDIS R ON R.FICHA = D.FICHA INNER JOIN RECTAB T ON T.CODRE = D.CODRE "
                        "WHERE (R.EXTRA = 'N') AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') "
                        "AND (T.VALIDO = 'S') ");
    // Only the deduction half is restricted by launch date here. The first half uses the MES
    // column of the rows from receitaNivelDoMes instead.
    q += QStringLiteral("AND (") + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(") ");
    q += empresa;
    // The final ORDER BY sorts the whole UNION by code. UNION also drops rows that are identical
    // in both halves.
    q += QStringLiteral(" GROUP BY CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) ORDER BY 1");

    // The deduction codes ("97...", "95...") are reported as revenue whatever their sign.
    const Fonte sentido = direcao(QStringLiteral("VAREC"));
    e.registro = {{1, moldura()},
                  {2, bruto(9, [](const Linha &l) { return db::Value(SoNumeros(l.texto(QStringLiteral("CODRE")))); })},
                  {3, bruto(1,
                            [sentido](const Linha &l) {
                                // So a deduction total of -300 still writes "1", while a revenue
                                // code with -300 writes "2".
                                const QString codigo = l.texto(QStringLiteral("CODRE"));
                                if (codigo.startsWith(QStringLiteral("97")) || codigo.startsWith(QStringLiteral("95")))
                                    return db::Value(QStringLiteral("1"));
                                return sentido(l);
                            })},
                  {4, valor(16, QStringLiteral("VAREC"))},
                  {5, moldura()}};
    e.excedido = {.TIPO = QStringLiteral("RECEITA ORCAMENTARIA"),
                  .ID = coluna(QStringLiteral("CODRE")),
                  .SOLUCAO = QStringLiteral("CONFIRA OS LANÇAMENTOS DA RECEITA DO MÊS NO MODULO CONTAS MENU RECEITA")};
    executa(e);
}

void SagresExport::ReceitaExtra()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    // Accounts whose BALCO starts with 3237 are reported as 451120100. GROUP BY 1 groups on this
    // mapped value, so all of them add into one record.
    q = QStringLiteral("SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '451120100' "
                       "ELSE B.BALCO_TCE END AS \"BALCO_TCE\", SUM(A.VAREC) AS VAREC FROM RECEIT A "
                       "INNER JOIN RECDIS B ON B.FICHA = A.FICHA WHERE (B.EXTRA = 'S') ");
    q += QStringLiteral(" AND (") + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(") ");
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "));
    // Accounts whose total for the month is zero produce no record.
    q += QStringLiteral(" GROUP BY 1 HAVING SUM(A.VAREC) <> 0 ORDER BY 1");
    e.registro = registroExtra(QStringLiteral("VAREC"));
    // porCampo gives a separate solution when the problem lies in the BALCO_TCE field.
    e.excedido = {
        .TIPO = QStringLiteral("RECEITA EXTRA"),
        .ID = coluna(QStringLiteral("BALCO_TCE")),
        .SOLUCAO = QStringLiteral("CONFIRA OS LANÇAMENTOS DA RECEITA DO MÊS NO MODULO CONTAS MENU RECEITA"),
        .porCampo = {
            {QStringLiteral("BALCO_TCE"),
             QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA")}}};
    executa(e);
}

void SagresExport::DespesaExtra()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    // 3237 accounts go to 351120100. 3211 accounts split by RPROC: N to 531200000, S to 532200000.
    // A 3211 account with any other RPROC keeps its BALCO_TCE.
    q = QStringLiteral("SELECT DISTINCT CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' THEN '351120100' "
                       "WHEN (SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211') AND (B.RPROC = 'N') THEN '531200000' "
                       "WHEN (SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211') AND (B.RPROC = 'S') THEN '532200000' "
                       "ELSE B.BALCO_TCE END AS \"BALCO_TCE\", SUM(A.VAPAG) AS VAPAG FROM VIEWVAPAG A "
                       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE (B.EXTRA = 'S') ");
    // Payments are taken by their payment date DTPAG, not by launch date.
    q += QStringLiteral(" AND (") + inMonth(QStringLiteral("A.DTPAG")) + QStringLiteral(") ");
    q += filtroEmpresa(QStringLiteral(" AND   B.EMPRESA = "));
    q += QStringLiteral(" GROUP BY 1 HAVING SUM(A.VAPAG) <> 0 ORDER BY 1");
    e.registro = registroExtra(QStringLiteral("VAPAG"));
    e.excedido = {
        .TIPO = QStringLiteral("DESPESA EXTRA"),
        .ID = coluna(QStringLiteral("BALCO_TCE")),
        .SOLUCAO = QStringLiteral("CONFIRA OS PAGAMENTOS DO MÊS NO MODULO CONTAS MENU DESPESA"),
        .porCampo = {
            {QStringLiteral("BALCO_TCE"),
             QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA")}}};
    executa(e);
}

}
