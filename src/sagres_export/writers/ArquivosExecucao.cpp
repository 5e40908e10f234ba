// Files 11 to 13: the exercise's revenue forecast, the month's changes of the expense budget and the
// month's decrees.
#include "sagres_export/SagresExport.h"
#include "sagres_export/writers/Solucoes.h"

#include "shell/core/funcoes_tce.h"

using namespace funcoes_tce;

namespace sagres {

namespace {

// A decree or law number followed by the exercise year (decree 12 of 2013: 00122013).
Fonte comAno(const QString &coluna, const QString &anoExercicio)
{
    // The year appended is the exercise's, passed in once, not one read from the row, so a decree
    // keeps the running exercise's year whatever its own date.
    return
        [coluna, anoExercicio](const Linha &l) { return db::Value(FormataNumero(l.texto(coluna), 4) + anoExercicio); };
}

// The court's kind of a budget change, from the change's own kind, whether the appropriation had an initial
// allocation and the change's direction. Empty where no kind is defined.
QString tipoAlteracao(const QString &IE, double DOTAC, double VALOR)
{
    // Only whether the summed allocation is zero matters here, so an allocation counted more than
    // once by the query's join still gives the same kind.
    const bool inicial = DOTAC != 0;
    // Kind 1 is split by direction: IE "1", DOTAC 0, VALOR 500 gives "8"; the same with VALOR -500
    // gives "11", with or without allocation.
    if (IE == u"1")
        return VALOR > 0 ? (inicial ? QStringLiteral("4") : QStringLiteral("8")) : QStringLiteral("11");
    if (IE == u"2")
        return inicial ? QStringLiteral("3") : QStringLiteral("9");
    if (IE == u"3")
        return inicial ? QStringLiteral("2") : QStringLiteral("7");
    if (IE == u"4")
        return inicial ? QStringLiteral("1") : QStringLiteral("6");
    // Kind 5 gives "2" whatever the allocation, the same code as kind 3 with an allocation.
    if (IE == u"5")
        return QStringLiteral("2");
    // Kinds 8 and 9 depend only on the sign; an amount of exactly zero falls through to the empty
    // result.
    if (IE == u"8" || IE == u"9") {
        if (VALOR > 0)
            return QStringLiteral("13");
        if (VALOR < 0)
            return QStringLiteral("12");
    }
    // Every other IE, blank included, lands here, and the empty kind is what the validation in
    // AtualizacaoOrcamentaria reports.
    return QString();
}

}

void SagresExport::PrevisaoReceita()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    // The code is cut to the first 10 characters of N6 before grouping, so forecasts whose codes
    // differ only after that are summed into one row.
    q += QStringLiteral("SELECT DISTINCT SUBSTRING(COALESCE(A.N6,'') FROM 1 FOR 10) AS CODRE, "
                        "SUM(COALESCE(A.ORCADA_INICIAL, 0)) AS TOTOR FROM ");
    q += receitaNivelDoMes();
    q += QStringLiteral("INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE (COALESCE(A.N6,'') <> '') ");
    q += filtroEmpresa(QStringLiteral(" AND (R.EMPRESA = "), QStringLiteral(") "));
    // Rows without code or without initial forecast are dropped, and codes beginning 9510 are left
    // to the January union below.
    q += QStringLiteral(" AND (COALESCE(A.ORCADA_INICIAL, 0) <> 0) AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') "
                        "GROUP BY 1 ");
    // The deductions' forecast goes in January, for every entity.
    if (janeiro())
        q += QStringLiteral("UNION SELECT CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE, "
                            "SUM(D.VALOR) AS TOTOR FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                            "INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (R.EXTRA = 'N') "
                            "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S') "
                            "GROUP BY CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) ");
    // This ORDER BY sorts the whole union, so deduction codes, beginning with 9, come after the
    // forecast codes.
    q += QStringLiteral("ORDER BY 1");
    // Field 3 keeps only CODRE's digits; a code whose digits do not fit the 9 positions is logged
    // through excedido under that CODRE.
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, bruto(9, [](const Linha &l) { return db::Value(SoNumeros(l.texto(QStringLiteral("CODRE")))); })},
                  {4, valor(16, QStringLiteral("TOTOR"))},
                  {5, moldura()}};
    e.excedido = {.TIPO = QStringLiteral("RECEITA PREVISTA"),
                  .ID = coluna(QStringLiteral("CODRE")),
                  .SOLUCAO = QStringLiteral("INFORME NO MODULO ORÇAMENTO MENU RECEITA, PREVISÃO DA RECEITA")};
    executa(e);
}

void SagresExport::AtualizacaoOrcamentaria()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    // The inner join to CADDECRETO leaves out changes whose decree is not registered; the left
    // join to TABUNIDADE keeps changes of appropriations with no unit, whose UNIDADE is then null.
    q = QStringLiteral(
        "SELECT DISTINCT T.CODAUDESP AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, "
        "B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, SUM(COALESCE(B.VALOR,0)) AS VALOR, "
        "SUM(COALESCE(C.DOTAC,0)) AS DOTAC FROM DESDIS C INNER JOIN DESALD B ON B.FICHA = C.FICHA "
        "INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO WHERE ");
    q += QStringLiteral("(") + inMonth(QStringLiteral("B.DTLAN")) + QStringLiteral(") ");
    q += filtroEmpresa(QStringLiteral(" AND (C.EMPRESA = "), QStringLiteral(")"));
    // HAVING drops a group whose changes net to zero, such as a supplement and its reversal under
    // one decree and kind.
    q += QStringLiteral(" GROUP BY T.CODAUDESP, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, "
                        "B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO HAVING (SUM(B.VALOR) <> 0) "
                        "ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12");

    // Worked out afresh for every row: a kind the rules leave open is logged and written as zeros.
    const auto tipo = [](const Linha &l) {
        // IE is trimmed before it is compared, so a padded "1 " still matches kind 1.
        return tipoAlteracao(l.texto(QStringLiteral("IE")).trimmed(), l.valor(QStringLiteral("DOTAC")).toDouble(),
                             l.valor(QStringLiteral("VALOR")).toDouble());
    };
    // A row whose kind comes out empty is logged with an ID such as "(12) (1)", decree then kind.
    e.validacoes = {
        {.falha = [tipo](const Linha &l) { return tipo(l).isEmpty(); },
         .TIPO = QStringLiteral("ATUALIZACAO ORCAMENTARIA"),
         .ERRO = QStringLiteral("TIPO DE ALTERACAO ORCAMENTARIA INDEFINIDO"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"),
         .ID =
             [](const Linha &l) {
                 return u'(' + l.texto(QStringLiteral("DECRETO")) + QStringLiteral(") (")
                        + l.texto(QStringLiteral("IE")).trimmed() + u')';
             }}};
    // The exercise year is read once here and captured by value in the fields' sources below.
    const QString anoExercicio = ambiente().anoExercicio;
    e.registro = {
        {1, moldura()},
        {2, ano()},
        {3, numerico(5, QStringLiteral("UNIDADE"))},
        {4, numerico(2, QStringLiteral("FUNCAO"))},
        {5, numerico(3, QStringLiteral("SUBFUNCAO"))},
        {6, numerico(4, QStringLiteral("PROGRAMA"))},
        {7, numerico(4, QStringLiteral("PROJATIV"))},
        {8, moldura()},
        {9, codigo(8, QStringLiteral("DECRETO"), comAno(QStringLiteral("DECRETO"), anoExercicio))},
        {10, numerico(2, QStringLiteral("TIPO DE ALTERACAO"), [tipo](const Linha &l) { return db::Value(tipo(l)); })},
        {11, numerico(1, QStringLiteral("CATEGORIA"))},
        {12, numerico(1, QStringLiteral("GRUPO"))},
        {13, numerico(2, QStringLiteral("MODALIDADE"))},
        {14, numerico(2, QStringLiteral("ELEMENTO"))},
        {15, valor(16, QStringLiteral("VALOR"))},
        {16, moldura()}};
    // A refused change is named by its decree, its kind and its appropriation: each has a row of its own.
    e.excedido = {.TIPO = e.validacoes.front().TIPO,
                  .ID =
                      [](const Linha &l) {
                          // For decree 12, kind 1, unit 2 and appropriation 4.122.1.2001 this
                          // gives "(12) (1) (2) (4.122.1.2001)" followed by the element code from
                          // regrasEmpenho::codigoElemento.
                          return QStringLiteral("(%1) (%2) (%3) (%4.%5.%6.%7) (%8)")
                              .arg(l.texto(QStringLiteral("DECRETO")), l.texto(QStringLiteral("IE")).trimmed(),
                                   l.texto(QStringLiteral("UNIDADE")), l.texto(QStringLiteral("FUNCAO")),
                                   l.texto(QStringLiteral("SUBFUNCAO")), l.texto(QStringLiteral("PROGRAMA")),
                                   l.texto(QStringLiteral("PROJATIV")), regrasEmpenho::codigoElemento(l));
                      },
                  .SOLUCAO = e.validacoes.front().SOLUCAO,
                  .porCampo = {{QStringLiteral("UNIDADE"), solucoes::codigoDaUnidade()}}};
    executa(e);
}

void SagresExport::Decretos()
{
    // The decrees are not the entity's: no entity condition. A decree without law takes the budget law.
    WriterSpec e;
    // LEI is cast to text so it can fall back to the budget law; FIRST 1 takes a single PARAMORC
    // row, and when both are null LEI stays empty and fails the validation below.
    e.consulta = QStringLiteral("SELECT DECRETO, COALESCE(CAST(LEI AS VARCHAR(20)), "
                                "(SELECT FIRST 1 PARAMORC.LEI FROM PARAMORC)) AS \"LEI\", DTLAN "
                                "FROM CADDECRETO WHERE (")
                 + inMonth(QStringLiteral("DTLAN")) + QStringLiteral(") ORDER BY DTLAN, DECRETO");
    // An invalid law is logged by decree number, which is also the ID reused for values too long
    // for their fields.
    e.validacoes = {
        {.falha = [](const Linha &l) { return l.vazio(QStringLiteral("LEI")); },
         .TIPO = QStringLiteral("DECRETOS"),
         .ERRO = QStringLiteral("NUMERO DA LEI INVALIDO"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"),
         .ID = [](const Linha &l) { return l.texto(QStringLiteral("DECRETO")); }}};
    const QString anoExercicio = ambiente().anoExercicio;
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, codigo(8, QStringLiteral("DECRETO"), comAno(QStringLiteral("DECRETO"), anoExercicio))},
                  {4, codigo(8, QStringLiteral("LEI"), comAno(QStringLiteral("LEI"), anoExercicio))},
                  {5, data(QStringLiteral("DTLAN"))},
                  {6, moldura()}};
    // A value too long for its field is logged with the same type, decree number and solution as
    // the validation above.
    e.excedido = {
        .TIPO = e.validacoes.front().TIPO, .ID = e.validacoes.front().ID, .SOLUCAO = e.validacoes.front().SOLUCAO};
    executa(e);
}

}
