/*
 * Gathers the figures ANEXO X prints: the predicted revenue, the budget law with its authorised
 * share, the total supplemented in the chosen period and one row of credit changes per decree.
 * dadosAnexoX runs these reads in turn over one connection and fills a single AnexoXDados. The
 * private helpers build each query with db::Sql, adding the chooser's period on a date column and
 * its entity filter. Credit changes are split into ordinary and special/extraordinary by
 * kOrdinaria and kEspecial. Both test DESDIS.ESPECIAL, so normalizaEspecial is meant to run before
 * dadosAnexoX. numeroComoTexto formats a decimal the way the database's text shows it.
 */
#include "annex_reports/AnexoXDados.h"

#include "annex_reports/AnnexFilter.h"
#include "dataset/Provider.h"

namespace annex {

namespace {

// The classification of a credit change: ordinary supplements reinforce an appropriation (or a record
// marked ordinary); special and extraordinary credits open one on a record not marked ordinary. A record
// whose appropriation is NULL has none: taken as 0, its change lands in one of the two, never in neither.
const char kOrdinaria[] = "(COALESCE(DESDIS.DOTAC, 0) <> 0 OR DESDIS.ESPECIAL = 'N')";
const char kEspecial[] = "(COALESCE(DESDIS.DOTAC, 0) = 0 AND (DESDIS.ESPECIAL <> 'N' OR DESDIS.ESPECIAL IS NULL))";

// A NULL database value becomes an empty optional, so a SUM over no rows stays apart from a real
// zero.
std::optional<db::Decimal> valor(const db::Value &v)
{
    return v.isNull() ? std::nullopt : std::optional<db::Decimal>(v.toDecimal());
}

// The chosen period on a date column: its timestamps count until the last day's end.
db::Sql periodo(const QString &column, const AnnexChoice &choice)
{
    return db::period(column, choice.DtIni, choice.DtFim);
}

void leiOrcamentaria(db::Connection &connection, AnexoXDados &dados)
{
    // PARAMORC is read as at most one row. When it has none, the law's number, date and percentage
    // keep their defaults.
    const auto lei = db::zeroOrOne<QString, QDateTime, db::Value>(
        connection, QStringLiteral("SELECT PARAMORC.LEI, PARAMORC.DTLEI, PARAMORC.PERCE FROM PARAMORC"));
    if (!lei)
        return;
    const auto &[numero, data, percentual] = *lei;
    dados.lei = numero;
    dados.dataLei = data;
    dados.percentualLei = valor(percentual);
}

void totalSuplementado(db::Connection &connection, const AnnexChoice &choice, AnexoXDados &dados)
{
    // The percentage is the supplemented sum times 100 over the sum of all DESDIS appropriations,
    // cast to three decimals. For example, 50000 over 1000000 gives 5.000. NULLIF turns a zero
    // denominator into NULL, so the division yields NULL and COALESCE makes it 0.
    db::Sql sql(QStringLiteral("SELECT SUM(DESALD.VALOR), CAST(COALESCE(SUM(DESALD.VALOR) * 100 / "
                               "NULLIF((SELECT SUM(DESDIS.DOTAC) FROM DESDIS), 0), 0) AS NUMERIC(12,3)) "
                               "FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA WHERE "));
    // The period is tested twice: here on the change's own date, and below on its decree's date.
    sql += periodo(QStringLiteral("DESALD.DTLAN"), choice);
    // the annulled side of an annulment (its negative value) supplements nothing
    sql += QStringLiteral(" AND DESALD.IE IN (1,2,3,4,5) AND (DESALD.IE <> 1 OR DESALD.VALOR > 0) AND ")
           + QLatin1String(kOrdinaria)
           + QStringLiteral(" AND DESALD.DECRETO IN (SELECT CADDECRETO.DECRETO FROM CADDECRETO WHERE ");
    // A change counts only if its decree is dated in the period and belongs to the law named in
    // PARAMORC.
    sql += periodo(QStringLiteral("CADDECRETO.DTLAN"), choice);
    sql += QStringLiteral(" AND CADDECRETO.LEI = (SELECT PARAMORC.LEI FROM PARAMORC)) ");
    // The entity filter comes after the decree subquery is closed, so it restricts the outer
    // query's DESDIS records.
    sql += filtroEntidade(choice, QStringLiteral("DESDIS.EMPRESA"));
    // Sums without a grouping: always one row.
    const auto [suplementado, percentual] = db::one<db::Value, db::Decimal>(connection, sql);
    dados.suplementado = valor(suplementado);
    dados.percentualSuplementado = percentual;
}

// The seven columns of every decree with changes in the period, summed in one pass.
db::Sql colunasPorDecreto(const AnnexChoice &choice)
{
    // The CASE has no ELSE, so rows outside the condition give NULL, which SUM skips. A decree
    // with no change of a kind therefore gets NULL in that column.
    const auto soma = [](const QString &condicao, const char *coluna) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN DESALD.VALOR END) AS %2").arg(condicao, QLatin1String(coluna));
    };
    const QString ordinaria = QStringLiteral(" AND ") + QLatin1String(kOrdinaria);
    const QString especial = QStringLiteral(" AND ") + QLatin1String(kEspecial);
    // Only the positive side of an annulment counts; the negative, annulled side is left out.
    const QString anulacao = QStringLiteral("DESALD.IE = 1 AND DESALD.VALOR > 0");
    const QString excesso = QStringLiteral("DESALD.IE = 2");
    const QString credito = QStringLiteral("DESALD.IE IN (3,4,5)");
    const QStringList colunas = {soma(anulacao + ordinaria, "ANULACAO"),
                                 soma(excesso + ordinaria, "EXCESSO"),
                                 soma(credito + ordinaria, "CREDITO"),
                                 soma(anulacao + especial, "EXTRA_ANULACAO"),
                                 soma(excesso + especial, "EXTRA_EXCESSO"),
                                 soma(credito + especial, "EXTRA_CREDITO"),
                                 soma(QStringLiteral("DESALD.IE > 5 AND DESALD.VALOR > 0"), "REMANEJAMENTO")};
    db::Sql sql(QStringLiteral("SELECT DESALD.DECRETO, ") + colunas.join(QStringLiteral(", "))
                + QStringLiteral(" FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA = DESALD.FICHA WHERE "));
    sql += periodo(QStringLiteral("DESALD.DTLAN"), choice);
    // Changes without a decree could never match a CADDECRETO row, so they are dropped here.
    sql += QStringLiteral(" AND DESALD.DECRETO IS NOT NULL ");
    sql += filtroEntidade(choice, QStringLiteral("DESDIS.EMPRESA"));
    // Grouping by decree gives at most one row per decree, so the outer LEFT JOIN never duplicates
    // a decree.
    sql += QStringLiteral(" GROUP BY DESALD.DECRETO");
    return sql;
}

}

// The first update turns empty text into NULL, so kEspecial's IS NULL branch also catches blank
// markers. Records without a kind of credit then lose any marker they had.
void normalizaEspecial(db::Connection &connection)
{
    db::Transaction t(connection);
    t.execute(QStringLiteral("UPDATE DESDIS SET ESPECIAL = NULL WHERE ESPECIAL = ''"));
    t.execute(QStringLiteral("UPDATE DESDIS SET ESPECIAL = 'S' WHERE CREDITO = 'ES' AND ESPECIAL <> 'S'"));
    t.execute(QStringLiteral("UPDATE DESDIS SET ESPECIAL = 'N' WHERE CREDITO = 'OR' AND ESPECIAL <> 'N'"));
    t.execute(QStringLiteral("UPDATE DESDIS SET ESPECIAL = NULL WHERE CREDITO IS NULL AND ESPECIAL IS NOT NULL"));
    t.commit();   // an exception before this line leaves the transaction to roll back
}

AnexoXDados dadosAnexoX(db::Connection &connection, const AnnexChoice &choice)
{
    AnexoXDados dados;
    // WHERE 1 = 1 gives the entity filter a condition to follow, as in the other queries where it
    // is appended.
    db::Sql receita(QStringLiteral("SELECT SUM(RECDIS.TOTOR) FROM RECDIS WHERE 1 = 1"));
    receita += filtroEntidade(choice, QStringLiteral("RECDIS.EMPRESA"));
    const db::Value totor = db::one<db::Value>(connection, receita);
    // With no revenue records the sum is NULL and receitaPrevista stays empty.
    if (!totor.isNull())
        dados.receitaPrevista = totor.toDecimal();
    leiOrcamentaria(connection, dados);
    totalSuplementado(connection, choice, dados);

    // The LEFT JOIN keeps every decree dated in the period, even one with no changes in the
    // period. Such a decree has all seven columns NULL.
    db::Sql decretos(QStringLiteral("SELECT CADDECRETO.LEI, CADDECRETO.DTLEI, CADDECRETO.DECRETO, CADDECRETO.DTLAN, "
                                    "S.ANULACAO, S.EXCESSO, S.CREDITO, S.EXTRA_ANULACAO, S.EXTRA_EXCESSO, "
                                    "S.EXTRA_CREDITO, S.REMANEJAMENTO FROM CADDECRETO LEFT JOIN ("));
    decretos += colunasPorDecreto(choice);
    // The outer period filters decrees by their own date. The subquery's period filters the
    // changes by theirs.
    decretos += QStringLiteral(") S ON S.DECRETO = CADDECRETO.DECRETO WHERE ");
    decretos += periodo(QStringLiteral("CADDECRETO.DTLAN"), choice);
    decretos += QStringLiteral(" ORDER BY CADDECRETO.DTLAN, CADDECRETO.DECRETO");
    db::Query q(connection, decretos);
    q.execute();
    dados.decretos = dataset::rowsOf(q);
    return dados;
}

// Trailing zeros are stripped only after a comma, so whole numbers keep their zeros. For example,
// 12.50 gives "12,50" and then "12,5". 350.00 gives "350,00", then "350,", then "350".
QString numeroComoTexto(db::Decimal value)
{
    QString s = value.toString(u',');
    if (s.contains(u',')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u','))
            s.chop(1);
    }
    return s;
}

}
