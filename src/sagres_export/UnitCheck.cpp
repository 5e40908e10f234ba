/*
 * Checks the budget units the export depends on, from a connection of its own. BitVerificacaoClick
 * first lists restos a pagar commitments whose former unit code is missing from the unit table,
 * then calls UNIDADE_ORCAMENTARIA_DUPLICADA. That function reads the units in use, sorted by code,
 * and collects every code that appears on more than one row. When there are any, it shows a
 * warning and two listings limited to those codes: the units with what to do with each row, and
 * the appropriations by unit. A database error from any step becomes an error message.
 */
#include "sagres_export/UnitCheck.h"

#include "sagres_export/CheckSupport.h"
#include "sagres_export/Listagens.h"
#include "sagres_export/SagresExport.h"
#include "sagres_export/SqlFragments.h"

#include <QSet>

namespace sagres {

using namespace checks;

namespace {

// Upper case of a to z only, as the listings' filters compare codes.
QString maiusculas(QString s)
{
    // Only the ASCII range is shifted, by 32 code points ('a' 0x61 becomes 'A' 0x41). Accented
    // letters stay as they are, so "ab-ç" becomes "AB-ç".
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return s;
}

// The rows whose column holds one of the codes (compared in upper case). A set, not a filter text: a
// code can hold any character.
dataset::ClientDataSet filtra(const dataset::ClientDataSet &d, const QString &coluna, const QSet<QString> &codigos)
{
    // The filter captures the column name and the code set by value, so it stays valid after this
    // call returns. Callers pass codes that are already upper case, because each row's text is
    // upper-cased before the lookup.
    dataset::ClientDataSet out = d;
    out.setFilter(
        [coluna, codigos](const dataset::RowRef &row) { return codigos.contains(maiusculas(row.text(coluna))); });
    return out;
}

// The three sources of the budget units in use: the appropriations' units, the commitments' former units
// and those of the restos a pagar at the exercise's first day.
const QString kGestorAgente = sql::gestoresDaUnidade(QStringLiteral("T.CODAUDESP"));
// Keeps a commitment only when its entity is not the entity of the first appropriation of its
// former unit. If that unit has no appropriation, the subquery is empty and the row is kept. The
// aliases E and P come from the caller's query.
const QString kOutraEntidade = QStringLiteral(
    " AND (NOT E.EMPRESA IN (SELECT FIRST 1 DX.EMPRESA FROM TABUNIDADE TX INNER JOIN DESDIS DX ON DX.CODLO = TX.CODLO "
    "INNER JOIN TABEMPRESA EX ON EX.EMPRESA = DX.EMPRESA WHERE TX.CODLO = P.CODLO_ANT))");
// Rows with no entity, from the LEFT JOINs, get 0 here instead of NULL.
const QString kEntidade = QStringLiteral("CAST(COALESCE(E.EMPRESA,'0') AS INTEGER)");
// The political agent's CPF (alias A, from kGestorAgente), cut to 15 characters, or '' when the
// unit has no agent.
const QString kCpf = QStringLiteral("CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15))");

// The unit listing (cdsUNIDADE_REL), ordered by unit and commitment. Parameters: the exercise's first
// day twice (the appropriations' date, the restos a pagar).
QString sqlUnidadeRel()
{
    // All three UNION branches build their select list here, so their columns line up in number,
    // type and name.
    auto colunas = [](const QString &codlo, const QString &empenho, const QString &data) {
        return QStringLiteral(
                   "SELECT DISTINCT %1 AS \"CODLO\", T.CODAUDESP AS \"UNIDADE\", %2 AS EMPENHO, %3 AS DATA, ")
                   .arg(codlo, empenho, data)
               + kEntidade + QStringLiteral(" AS ENTIDADE, E.NOME AS \"NOME_ENTIDADE\", ") + kCpf
               + QStringLiteral(" AS \"CPF\" ");
    };
    // The appropriations branch has no commitment, so it reports 0 and takes the first parameter
    // as its date. The restos a pagar branch takes the second parameter. ORDER BY 1, 3 sorts by
    // unit code, then commitment.
    return colunas(QStringLiteral("T.CODLO"), QStringLiteral("CAST(0 AS INTEGER)"),
                   QStringLiteral("CAST(? AS TIMESTAMP)"))
           + QStringLiteral("FROM TABUNIDADE T INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                            "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
           + kGestorAgente
           + QStringLiteral("WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) UNION ")
           + colunas(QStringLiteral("P.CODLO_ANT"), QStringLiteral("P.NEMPG"), QStringLiteral("P.DATAE"))
           + QStringLiteral("FROM DESPES P INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                            "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
           + kGestorAgente
           + QStringLiteral("WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))")
           + kOutraEntidade + QStringLiteral(" UNION ")
           + colunas(QStringLiteral("P.CODLO_ANT"), QStringLiteral("P.NEMPG"), QStringLiteral("P.DATAE"))
           + QStringLiteral("FROM CALCULA_APAGAR(CAST(? AS DATE)) C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                            "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                            "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
           + kGestorAgente + QStringLiteral("WHERE") + sql::restosAPagar(QStringLiteral("D"))
           + QStringLiteral("AND (C.VADEM > 0) "
                            "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))")
           + kOutraEntidade + QStringLiteral(" ORDER BY 1, 3");
}

// The units query of the check (cdsUNIDADE): the same sources without the other-entity conditions,
// ordered by unit. Parameter: the exercise's first day.
QString sqlUnidades()
{
    // The column aliased CODAUDESP holds kEntidade, the entity code, not the unit's court code.
    const QString colunas = QStringLiteral("T.CODAUDESP AS \"UNIDADE\", CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR "
                                           "60) AS VARCHAR(60)) AS \"NOME\", ")
                            + kCpf + QStringLiteral(" AS \"CPF\", ") + kEntidade + QStringLiteral(" AS \"CODAUDESP\" ");
    // UNION drops only rows that are identical in every column. A code still comes out on several
    // rows when its name, court code, CPF or entity differ, and that is what the duplicate check
    // counts.
    return QStringLiteral("SELECT DISTINCT T.CODLO AS \"CODLO\", ") + colunas
           + QStringLiteral("FROM TABUNIDADE T INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                            "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
           + kGestorAgente
           + QStringLiteral("WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) "
                            "UNION SELECT DISTINCT P.CODLO_ANT AS \"CODLO\", ")
           + colunas
           + QStringLiteral("FROM DESPES P INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                            "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
           + kGestorAgente
           + QStringLiteral("WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) "
                            "UNION SELECT DISTINCT P.CODLO_ANT AS \"CODLO\", ")
           + colunas
           + QStringLiteral("FROM CALCULA_APAGAR(CAST(? AS DATE)) C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
                            "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP LEFT JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                            "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA ")
           + kGestorAgente + QStringLiteral("WHERE") + sql::restosAPagar(QStringLiteral("D"))
           + QStringLiteral("AND (C.VADEM > 0) "
                            "AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')) ORDER BY 1");
}

// The appropriations outside the extra-budget ones, each with its unit and entity. This query
// takes no parameters.
const QString kFicha = QStringLiteral(
    "SELECT DISTINCT T.CODAUDESP AS \"SAGRE\", T.CODLO, E.EMPRESA, D.FICHA, "
    "CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)) AS \"ENTIDADE\" FROM TABUNIDADE T "
    "INNER JOIN DESDIS D ON D.CODLO = T.CODLO INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE (D.EXTRA = 'N') ORDER BY T.CODLO, E.EMPRESA, D.FICHA");

// The listing of units adds what to do with each row: nothing for an appropriation, correct a commitment.
dataset::ClientDataSet comAcao(const dataset::ClientDataSet &d)
{
    // The copy gets a calculated ACAO column that is computed per row from EMPENHO.
    dataset::ClientDataSet out = d;
    dataset::Field acao = dataset::variantField(QStringLiteral("ACAO"));
    acao.calculate = [](const dataset::RowRef &row) -> db::Value {
        // The appropriations branch gives EMPENHO the value 0, so its rows show "OK". Rows that
        // come from a commitment show "CORRIJIR".
        return row.value(QStringLiteral("EMPENHO")).toInteger() <= 0 ? QStringLiteral("OK")
                                                                     : QStringLiteral("CORRIJIR");
    };
    out.addField(std::move(acao));
    return out;
}

}

// Returns true only after the warning and the unit listing were shown. It returns false when no
// code repeats, or when the listing query finds none of the repeated codes.
bool UNIDADE_ORCAMENTARIA_DUPLICADA(db::Connection &conexao, ExportUi &ui, const CabecalhoListagem &cabecalho,
                                    const QDate &primeiroDeJaneiro)
{
    // A code on two consecutive rows of the ordered units is duplicated.
    QSet<QString> duplicadas;
    {
        // The query lives in this block, so it is destroyed before the listing queries run on the
        // same connection.
        db::Query q = db::Query::prepared(conexao, sqlUnidades());
        q.execute({primeiroDeJaneiro});
        QString anterior;
        bool primeira = true;
        while (q.next()) {
            const QString codlo = q.text(0);
            // Because the rows are sorted, equal codes sit next to each other. For the codes A1,
            // A1, A1, B2, A1 goes into the set once and B2 is never added.
            if (!primeira && codlo == anterior)
                duplicadas.insert(maiusculas(codlo));
            anterior = codlo;
            primeira = false;
        }
    }
    if (duplicadas.isEmpty())
        return false;

    // Both parameters are the exercise's first day: one for the appropriations' date column, one
    // for CALCULA_APAGAR.
    dataset::ClientDataSet unidades =
        filtra(linhas(conexao, db::Sql(sqlUnidadeRel(), {primeiroDeJaneiro, primeiroDeJaneiro})),
               QStringLiteral("CODLO"), duplicadas);
    // If the listing shares none of the repeated codes, no warning is given.
    if (unidades.isEmpty())
        return false;
    aviso(ui,
          QStringLiteral("Existem Unidade Orçamentárias Duplicadas,\rVerifique os Restos à Pagar que possam estar "
                         "Em Entidade Diferentes com a Mesma Undiade Orçamentária,\rVerifique Também se não "
                         "Existema Mais de Um Agente Político Cadastra para a Mesma Unidade Orçamentária,\rVerifique "
                         "se a mesma unidade orçamentária não consta em mais de uma entidade!"));
    ui.listagem(RelUNIDADE(comAcao(unidades), cabecalho));
    // The appropriations listing is optional. Even when it is empty, the result stays true because
    // the warning was already shown.
    dataset::ClientDataSet fichas = filtra(linhas(conexao, kFicha), QStringLiteral("CODLO"), duplicadas);
    if (!fichas.isEmpty())
        ui.listagem(RelFICHA(std::move(fichas), cabecalho));
    return true;
}

void BitVerificacaoClick(const Ambiente &ambiente, ExportUi &ui)
{
    try {
        db::Connection conexao(ambiente.conexao);
        const CabecalhoListagem cabecalho = cabecalhoListagem(conexao, ambiente.anoExercicio);
        // The restos a pagar of the exercise: from its own first day.
        const QDate primeiro(ambiente.anoExercicio.toInt(), 1, 1);
        // Each row is a restos a pagar commitment whose CODLO_ANT has no row in TABUNIDADE,
        // together with the error text and the solution text that the listing prints.
        dataset::ClientDataSet erros = linhas(
            conexao,
            db::Sql(QStringLiteral(
                        "SELECT DISTINCT D.EMPRESA, CAST('EMPENHO' AS VARCHAR(60)) AS \"TIPO\", CAST(P.NEMPG AS "
                        "VARCHAR(30)) AS \"CHAVE\", CAST(P.CODLO_ANT AS VARCHAR(30)) AS \"VALOR\", CAST('CÓDIGO DA "
                        "UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' AS VARCHAR(250)) AS \"ERRO\", "
                        "CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE' AS "
                        "VARCHAR(250)) AS \"SOLUCAO\" FROM CALCULA_APAGAR(CAST(? AS DATE)) C INNER JOIN DESDIS D ON "
                        "D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP WHERE P.CODLO_ANT NOT IN(SELECT "
                        "T.CODLO FROM TABUNIDADE T) ORDER BY 1, 2"),
                    {primeiro}));
        if (!erros.isEmpty())
            ui.listagem(RelErro(std::move(erros), cabecalho));

        Aguarde aguarde(ui);
        // The "no inconsistency" message depends only on the duplicate check. A non-empty
        // missing-unit listing above does not suppress it.
        if (!UNIDADE_ORCAMENTARIA_DUPLICADA(conexao, ui, cabecalho, primeiro))
            aviso(ui, QStringLiteral("Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"),
                  kAtencao, ui::Icon::Information);
    } catch (const db::Error &e) {
        // Only db::Error is caught here, whether it comes from the connection, the header or any
        // query. Any other exception leaves this function.
        aviso(ui, e.message(), QStringLiteral("Erro"), ui::Icon::Error);
    }
}

}
