// Files 1 to 5: the budget law, budget units, programmes, actions and appropriations.
#include "sagres_export/SagresExport.h"
#include "sagres_export/SqlFragments.h"
#include "sagres_export/writers/Solucoes.h"

#include "shell/core/funcoes_tce.h"

#include <QSet>
#include <memory>

using namespace funcoes_tce;

namespace sagres {

namespace {

// The budget-units query: the units of the appropriations, the former units of commitments and the former
// units of restos a pagar at the first day of the month, gathered first; each unit's managers are joined
// to that short list afterwards. Their unit is a text compared with the unit's number, which no index
// serves: joined to every appropriation and commitment it would scan the managers once per row.
const QString kUnidadesColunas = QStringLiteral("CAST(SUBSTRING(COALESCE(T.NOME,'') FROM 1 FOR 60) AS VARCHAR(60)), "
                                                "CAST(COALESCE(E.CODAUDESP,'0') AS INTEGER) ");
// Outer part of the units query: it reads the gathered units by the names kGestor gives them and
// takes each one's manager CPF, cut to 15 characters. A missing CPF becomes an empty text, and the
// last validation of UnidadeOrcamentaria reports that as a missing manager. DISTINCT collapses
// units that the manager join repeats.
const QString kComGestor = QStringLiteral(
    "SELECT DISTINCT U.CODLO AS \"CODLO\", U.UNIDADE AS \"UNIDADE\", U.NOME AS \"NOME\", "
    "CAST(SUBSTRING(COALESCE(A.CPF,'') FROM 1 FOR 15) AS VARCHAR(15)) AS \"CPF\", U.CODAUDESP AS \"CODAUDESP\" "
    "FROM (");
// Closes the derived table and names its four columns by position. So UNIDADE is the unit's
// T.CODAUDESP and NOME is the name cut to 60 characters. CODAUDESP is the entity's E.CODAUDESP,
// read as 0 when the entity has none.
const QString kGestor =
    QStringLiteral(") U (CODLO, UNIDADE, NOME, CODAUDESP) ") + sql::gestoresDaUnidade(QStringLiteral("U.UNIDADE"));
}

void SagresExport::Orcamento()
{
    const QString ldo = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
    const QString ppa = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
    const QString orc = QStringLiteral("ORÇAMENTO");
    const QString ppaLdo = QStringLiteral("PPA/LDO");

    WriterSpec e;
    // One record is expected from the PPA row marked 'NV'. The LDO's law and date come from scalar
    // subqueries, and the budget law and its date come from PARAMORC.
    e.consulta = QStringLiteral(
        "SELECT (select CAST(DTLEI AS DATE) from PARAMORC) AS DT_LOA, (select LEI from PARAMORC) AS LEI, "
        "(SELECT P.LEI FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'LDO') AS LEI_LDO, "
        "(SELECT P.DTAPROV FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'LDO') AS DTVIGENCIA_LDO, "
        "P.LEI AS LEI_PPA, P.DTAPROV AS DTVIGENCIA_PPA FROM PPA_CADASTRO P "
        "WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA'");
    // Only the first PPA row is written, so several 'NV' PPA rows still give one record.
    e.somentePrimeiraLinha = true;
    e.semFimDeLinha = true;
    // With no PPA row nothing is written, and a single error is reported under PPA/LDO instead.
    e.semLinhas = [this, ldo, ppaLdo] {
        ESCREVE_ERRO(1, ppaLdo, ldo, QStringLiteral("CADASTRO NÃO ENCONTRADO"), QStringLiteral("0"));
    };
    e.validacoes = {
        {.falha = dataInvalida(QStringLiteral("DT_LOA")),
         .TIPO = orc,
         .ERRO = QStringLiteral("DATA DA APROVAÇÃO DO ORÇAMENTO"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, DATA DA LEI")},
        {.falha = dataInvalida(QStringLiteral("DTVIGENCIA_PPA")),
         .TIPO = ppaLdo,
         .ERRO = QStringLiteral("DATA DA APROVAÇÃO DO PPA INVALIDA"),
         .SOLUCAO = ppa},
        {.falha = dataInvalida(QStringLiteral("DTVIGENCIA_LDO")),
         .TIPO = ppaLdo,
         .ERRO = QStringLiteral("DATA DA APROVAÇÃO DA LDO INVALIDA"),
         .SOLUCAO = ldo},
        {.falha = vazia(QStringLiteral("LEI")),
         .TIPO = orc,
         .ERRO = QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, Nº DA LEI")},
        {.falha = vazia(QStringLiteral("LEI_PPA")),
         .TIPO = ppaLdo,
         .ERRO = QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"),
         .SOLUCAO = ppa},
        {.falha = vazia(QStringLiteral("LEI_LDO")),
         .TIPO = ppaLdo,
         .ERRO = QStringLiteral("NUMERO DA LEI LDO INVALIDO"),
         .SOLUCAO = ldo},
    };
    const QString anoExercicio = ambiente().anoExercicio;
    // Each law field is the number passed through FormataNumero with 4 places, followed by the
    // exercise year, for a field of 8 characters.
    auto lei = [anoExercicio](const QString &col) {
        return [anoExercicio, col](const Linha &l) { return db::Value(FormataNumero(l.texto(col), 4) + anoExercicio); };
    };
    // The PPA's law and date are only validated: the record carries the budget law and the LDO,
    // never the PPA.
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, data(QStringLiteral("DT_LOA"))},
                  {4, codigo(8, QStringLiteral("LEI"), lei(QStringLiteral("LEI")))},
                  {5, data(QStringLiteral("DTVIGENCIA_LDO"))},
                  {6, codigo(8, QStringLiteral("LEI_LDO"), lei(QStringLiteral("LEI_LDO")))},
                  {7, moldura()}};
    // Only an overflowing LEI_LDO gets the LDO solution. Every other refused field falls back to
    // the budget-parameters solution of validation 3.
    e.excedido = {.TIPO = orc, .SOLUCAO = e.validacoes[3].SOLUCAO, .porCampo = {{QStringLiteral("LEI_LDO"), ldo}}};
    executa(e);
}

// The payables' units (the units file's third part) are commitments' units read with the same columns
// as the second part reads every commitment's unit, its appropriation and its entity: they can only add
// a row of a unit missing from the units' table (January has no month to hold the unit to) or of an
// appropriation whose entity is not registered (the second part asks for the entity). Outside January,
// when no appropriation of the payables' accounts lacks its entity, the payables' balance, which works
// out every commitment before the month, is not asked for.
bool SagresExport::restosAcrescentamUnidades()
{
    // January asks nothing and always adds the payables part.
    if (janeiro())
        return true;
    // The check looks for a payables appropriation whose entity is not in TABEMPRESA. The LEFT
    // JOIN leaves E.EMPRESA null exactly for those rows.
    db::Sql semEntidade(QStringLiteral("SELECT FIRST 1 1 FROM DESDIS D LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                       "WHERE (E.EMPRESA IS NULL) AND")
                        + sql::restosAPagar(QStringLiteral("D")));
    semEntidade += filtroEmpresa(QStringLiteral(" AND D.EMPRESA = "));
    db::Query q(conexao(), semEntidade);
    q.execute();
    // One such row is enough for the third part to be needed.
    return q.next();
}

void SagresExport::UnidadeOrcamentaria()
{
    WriterSpec e;
    // Outside January only units inserted during the month are read, by T.DT_INSERIR. In January
    // every unit in use is read.
    const db::Sql mes = janeiro()
                            ? db::Sql{}
                            : QStringLiteral(" AND (") + inMonth(QStringLiteral("T.DT_INSERIR")) + QStringLiteral(")");
    // Each of the three parts appends this same tail. The trailing space keeps the next UNION or
    // the closing text from running into it.
    auto condicoes = [&] {
        db::Sql c = filtroEmpresa(QStringLiteral(" AND D.EMPRESA = "));
        c += mes;
        c += QStringLiteral(" ");
        return c;
    };
    db::Sql &q = e.consulta;
    // First part: the units of non-extra appropriations whose entity exists (the inner join to
    // TABEMPRESA requires it).
    q += kComGestor + QStringLiteral("SELECT T.CODLO, T.CODAUDESP, ") + kUnidadesColunas
         + QStringLiteral("FROM TABUNIDADE T INNER JOIN DESDIS D ON D.CODLO = T.CODLO "
                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                          "WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> ''))");
    q += condicoes();
    // Second part: the former units of commitments. The NOT E.EMPRESA IS NULL test turns the left
    // joins into a requirement that the entity exists, and rows with an empty or null former unit
    // are left out.
    q += QStringLiteral("UNION SELECT P.CODLO_ANT, T.CODAUDESP, ") + kUnidadesColunas
         + QStringLiteral("FROM DESPES P INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT "
                          "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                          "WHERE (NOT E.EMPRESA IS NULL) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))");
    q += condicoes();
    // The payables part is appended only when restosAcrescentamUnidades finds it could add a row.
    // Otherwise CALCULA_APAGAR is never run.
    if (restosAcrescentamUnidades()) {
        // The payables balance is computed at dtIni, the first day of the month, and dtIni is
        // passed as a bound parameter rather than written into the text.
        q += db::Sql(QStringLiteral("UNION SELECT P.CODLO_ANT, T.CODAUDESP, ") + kUnidadesColunas
                         + QStringLiteral("FROM CALCULA_APAGAR(?) C "),
                     {db::Value(dtIni)});
        // Only commitments still owing (C.VADEM > 0) with a former unit count.
        q += QStringLiteral("INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESPES P ON P.PKEMP = C.PKEMP")
             + sql::unidade(QStringLiteral("P.CODLO_ANT"))
             + QStringLiteral("LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE")
             + sql::restosAPagar(QStringLiteral("D"))
             + QStringLiteral("AND (C.VADEM > 0) AND ((NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> ''))");
        q += condicoes();
    }
    // The gathered list is closed here, so the managers are joined once per distinct unit.
    q += kGestor;

    // The SAGRES unit codes of the units, read once.
    auto codigos = std::make_shared<QSet<qint64>>();
    {
        // The codes are read from every unit of the table, with no entity or month filter.
        db::Query u(conexao(), QStringLiteral("SELECT DISTINCT CODAUDESP FROM TABUNIDADE WHERE CODAUDESP IS NOT NULL"));
        u.execute();
        while (u.next())
            codigos->insert(u.integer(0));
    }
    // A UNIDADE that is not an integer also fails this test. For example " 12 " is trimmed to 12
    // and then looked up, while "A1" fails at once.
    auto unidadeInexistente = [codigos](const Linha &l) {
        bool ok = false;
        const qint64 codigo = l.texto(QStringLiteral("UNIDADE")).trimmed().toLongLong(&ok);
        return !ok || !codigos->contains(codigo);
    };
    const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
    const QString despesa = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA");
    e.validacoes = {
        {.falha = vazia(QStringLiteral("UNIDADE")),
         .TIPO = tipo,
         .ERRO = QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
         .SOLUCAO = despesa,
         .ID = coluna(QStringLiteral("CODLO")),
         .encerra = true},
        {.falha = unidadeInexistente,
         .TIPO = tipo,
         .ERRO = QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
         .SOLUCAO = QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"),
         .encerra = true},
        {.falha = vazia(QStringLiteral("NOME")),
         .TIPO = tipo,
         .ERRO = QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
         .SOLUCAO =
             QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"),
         .ID =
             [](const Linha &l) {
                 return u'(' + l.texto(QStringLiteral("CODLO")) + QStringLiteral(") (")
                        + l.texto(QStringLiteral("UNIDADE")) + u')';
             }},
        {.falha = [](const Linha &l) { return SoNumeros(l.texto(QStringLiteral("CPF"))).isEmpty(); },
         .TIPO = tipo,
         .ERRO = QStringLiteral("GESTOR NÃO ENCONTRADO"),
         .SOLUCAO =
             QStringLiteral("INFORME NO MENU \"CADASTROS AUXILIARES\" > \"CADASTRO DE GESTORES (VERIFIQUE SE AS DATAS "
                            "ESTÃO NO EXERCICIO)\""),
         .ID = coluna(QStringLiteral("CODLO"))},
    };
    // Field 6 is always "4". The 71 blanks stand between the CPF and the entity code.
    e.registro = {{1, moldura()},
                  {2, numerico(5, QStringLiteral("UNIDADE"))},
                  {3, texto(50, QStringLiteral("NOME"))},
                  {4, numerico(11, QStringLiteral("CPF"))},
                  {5, branco(71)},
                  {6, fixo(1, QStringLiteral("4"))},
                  {7, numerico(6, QStringLiteral("CODAUDESP"))},
                  {8, moldura()}};
    // An overflowing CPF is given the missing-manager solution, which is taken from the last
    // validation, so that validation has to stay last.
    e.excedido = {.TIPO = tipo,
                  .ID = coluna(QStringLiteral("CODLO")),
                  .SOLUCAO = despesa,
                  .porCampo = {{QStringLiteral("UNIDADE"), solucoes::codigoDaUnidade()},
                               {QStringLiteral("CPF"), e.validacoes.back().SOLUCAO},
                               {QStringLiteral("CODAUDESP"), solucoes::codigoDaEntidade()}}};
    executa(e);
}

void SagresExport::Programas()
{
    WriterSpec e;
    // The LEFT JOIN keeps programmes that have no PPA entry. Their OBJETIVOS comes out null and is
    // written as "NADA INFORMADO".
    e.consulta = QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A "
                                "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ");
    // Outside January only programmes inserted during the month go. In January all of them go.
    if (!janeiro()) {
        e.consulta += QStringLiteral(" WHERE (") + inMonth(QStringLiteral("A.DT_INSERIR")) + QStringLiteral(")");
    }
    e.validacoes = {{.falha = vazia(QStringLiteral("NOME")),
                     .TIPO = QStringLiteral("PROGRAMAS"),
                     .ERRO = QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                     .SOLUCAO = QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"),
                     .ID = coluna(QStringLiteral("NOME"))}};
    // Name and objectives are cut to their widths, so long texts do not count as overflow.
    e.registro = {{1, moldura()},
                  {2, numerico(4, QStringLiteral("PROGRAMA"))},
                  {3, textoCortado(70, QStringLiteral("NOME"))},
                  {4, textoCortado(150,
                                   [](const Linha &l) {
                                       const QString objetivos = QStringLiteral("OBJETIVOS");
                                       return l.vazio(objetivos) ? db::Value(QStringLiteral("NADA INFORMADO"))
                                                                 : l.valor(objetivos);
                                   })},
                  {5, moldura()}};
    e.excedido = {.TIPO = e.validacoes.front().TIPO,
                  .ID = coluna(QStringLiteral("NOME")),
                  .SOLUCAO = e.validacoes.front().SOLUCAO};
    executa(e);
}

void SagresExport::Acao()
{
    WriterSpec e;
    // The type becomes 1 or 2 as it stands, and 3 or 4 become 0. Any other type gives a null TIPO.
    // The join to DESORC adds no column, and DISTINCT drops the repeats it makes.
    e.consulta = QStringLiteral(
        "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, CASE WHEN TABPROJATIV.TIPO = '1' THEN '1' "
        "WHEN TABPROJATIV.TIPO = '2' THEN '2' WHEN TABPROJATIV.TIPO IN ('3', '4') THEN '0' END AS TIPO "
        "FROM TABPROJATIV LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV ");
    // This uses the same rule as programmes: the month's insertions, or everything in January.
    if (!janeiro()) {
        e.consulta +=
            QStringLiteral(" WHERE (") + inMonth(QStringLiteral("TABPROJATIV.DT_INSERIR")) + QStringLiteral(")");
    }
    e.validacoes = {{.falha = vazia(QStringLiteral("NOME")),
                     .TIPO = QStringLiteral("ACAO"),
                     .ERRO = QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                     .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"),
                     .ID = coluna(QStringLiteral("PROJATIV"))}};
    e.registro = {{1, moldura()},
                  {2, numerico(4, QStringLiteral("PROJATIV"))},
                  {3, texto(70, QStringLiteral("NOME"))},
                  {4, bruto(1, QStringLiteral("TIPO"))},
                  {5, moldura()}};
    e.excedido = {.TIPO = e.validacoes.front().TIPO,
                  .ID = coluna(QStringLiteral("PROJATIV")),
                  .SOLUCAO = e.validacoes.front().SOLUCAO};
    executa(e);
}

void SagresExport::Dotacao()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    // Appropriations are grouped by the SAGRES unit code, not the local unit, so two local units
    // sharing a code give one summed record. Rows with a zero DOTAC are left out before summing.
    q = QStringLiteral(
        "SELECT DISTINCT T.CODAUDESP AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, "
        "D.GRUPO, D.MODALIDADE, D.ELEMENTO, SUM(COALESCE(D.DOTAC,0)) AS DOTAC FROM DESDIS D "
        "LEFT JOIN TABUNIDADE T ON T.CODLO = D.CODLO WHERE (D.DOTAC <> 0) ");
    q += filtroEmpresa(QStringLiteral(" AND D.EMPRESA = "));
    // January sends every non-extra appropriation. Other months send only those inserted in the
    // month.
    if (janeiro())
        q += QStringLiteral(" AND (D.EXTRA = 'N') ");
    else
        q += QStringLiteral(" AND (") + inMonth(QStringLiteral("D.DT_INSERIR"))
             + QStringLiteral(") AND (D.EXTRA = 'N') ");
    q += QStringLiteral(" GROUP BY T.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, D.GRUPO, "
                        "D.MODALIDADE, D.ELEMENTO");
    // Field 14 fills the record's tail with 38 zeros.
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, numerico(5, QStringLiteral("UNIDADE"))},
                  {4, numerico(2, QStringLiteral("FUNCAO"))},
                  {5, numerico(3, QStringLiteral("SUBFUNCAO"))},
                  {6, numerico(4, QStringLiteral("PROGRAMA"))},
                  {7, numerico(4, QStringLiteral("PROJATIV"))},
                  {8, moldura()},
                  {9, bruto(1, QStringLiteral("CATEGORIA"))},
                  {10, bruto(1, QStringLiteral("GRUPO"))},
                  {11, numerico(2, QStringLiteral("MODALIDADE"))},
                  {12, numerico(2, QStringLiteral("ELEMENTO"))},
                  {13, valor(16, QStringLiteral("DOTAC"))},
                  {14, sagres::zeros(38)}};
    // An appropriation is named by its unit, its action and its element: two refused appropriations of one action
    // have a row each.
    e.excedido = {.TIPO = QStringLiteral("DOTACAO"),
                  .ID =
                      [](const Linha &l) {
                          // The ID has the form "(unit) (function.subfunction.programme.action)
                          // (element code)". For example, unit 12, function 04, subfunction 122,
                          // programme 0001 and action 2001 give "(12) (04.122.0001.2001) (…)".
                          return QStringLiteral("(%1) (%2.%3.%4.%5) (%6)")
                              .arg(l.texto(QStringLiteral("UNIDADE")), l.texto(QStringLiteral("FUNCAO")),
                                   l.texto(QStringLiteral("SUBFUNCAO")), l.texto(QStringLiteral("PROGRAMA")),
                                   l.texto(QStringLiteral("PROJATIV")), regrasEmpenho::codigoElemento(l));
                      },
                  .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"),
                  .porCampo = {{QStringLiteral("UNIDADE"), solucoes::codigoDaUnidade()}}};
    executa(e);
}

}
