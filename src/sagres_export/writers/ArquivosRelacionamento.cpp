// Files 8 to 10: how the municipality's budget revenue codes and extra-budget revenue and expense accounts
// relate to the court's codes, each court code checked against the court's table.
#include "sagres_export/SagresExport.h"

#include "dataset/Field.h"
#include "shell/core/TabelaTce.h"
#include "shell/core/funcoes_tce.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

using namespace funcoes_tce;

namespace sagres {

namespace {

// One court table, read when a writer first checks a code against it. A table that cannot be read is
// said once, with its file's name; the writer then checks no code against it and logs the table instead.
class TabelaCodigos {
public:
    TabelaCodigos(SagresExport &run, QString arquivo) : m_run(run), m_arquivo(std::move(arquivo)) { }

    const QString &arquivo() const { return m_arquivo; }
    // Readable means the load succeeded. A set m_tabela only means a load was tried.
    bool legivel()
    {
        // Only the first call loads. After a failed load the optional holds an empty table, so
        // neither the load nor its warning repeats.
        if (!m_tabela)
            carrega();
        return m_lida;
    }
    // A code is never found in a table that could not be read, because readability is checked
    // first.
    bool contem(const QString &codigo) { return legivel() && m_tabela->contem(codigo); }

private:
    void carrega()
    {
        // The file is looked for in the environment's auxiliary folder.
        const QString caminho = QDir(m_run.ambiente().pastaAuxiliar).filePath(m_arquivo);
        // Only dataset::Error is caught. Any other exception from the load leaves m_tabela unset
        // and reaches the caller.
        try {
            m_tabela = tce::TabelaTce::carrega(caminho);
            m_lida = true;
        } catch (const dataset::Error &e) {
            // The empty table marks the load as tried, while m_lida stays false.
            m_tabela = tce::TabelaTce();
            aviso(m_run.ui(), QStringLiteral("A tabela do TCE \"%1\" não foi encontrada ou não pôde ser lida; os "
                                             "códigos relacionados não foram conferidos.\r\r%2")
                                  .arg(m_arquivo, e.message()));
        }
    }

    SagresExport &m_run;
    QString m_arquivo;
    std::optional<tce::TabelaTce> m_tabela;
    bool m_lida = false;
};

using Texto = std::function<QString(const Linha &)>;

// The court code's checks: empty, then its table unreadable, then absent from it.
std::vector<Validacao> validacoesCodigo(const std::shared_ptr<TabelaCodigos> &tabela, const QString &TIPO,
                                        const QString &erroVazio, const QString &SOLUCAO, const QString &erroTabela,
                                        const QString &solucaoTabela, const Texto &ID)
{
    // All three checks read the same column. The third strips it to digits before the lookup, so
    // "1.1.2" is looked up as "112".
    const QString codigo = QStringLiteral("COD_TCE");
    // The lambdas copy the shared pointer, so the table outlives this function and loads at most
    // once for all rows of the writer. The unreadable-table error is logged under the table's file
    // name rather than the row. Its message names the file without loading the table.
    return {
        {.falha = [codigo](const Linha &l) { return l.vazio(codigo); },
         .TIPO = TIPO,
         .ERRO = erroVazio,
         .SOLUCAO = SOLUCAO,
         .ID = ID,
         .encerra = true},
        {.falha = [tabela](const Linha &) { return !tabela->legivel(); },
         .TIPO = TIPO,
         .ERRO = QStringLiteral("TABELA DO TCE NAO ENCONTRADA OU ILEGIVEL: ") + tabela->arquivo(),
         .SOLUCAO = QStringLiteral("ATUALIZE O SISTEMA BAIXANDO O MODULO: \"QORV - AUXILIARES (KELDAN)\""),
         .ID = [tabela](const Linha &) { return tabela->arquivo(); },
         .encerra = true},
        {.falha = [tabela, codigo](const Linha &l) { return !tabela->contem(SoNumeros(l.texto(codigo))); },
         .TIPO = TIPO,
         .ERRO = erroTabela,
         .SOLUCAO = solucaoTabela,
         .ID = ID},
    };
}

// Court account and court code: the record of files 9 and 10.
Registro registroConta()
{
    // Used by both extra-budget relationship writers. The court code goes into an eight-digit
    // numeric field.
    return {{1, moldura()},
            {2, zerosDireita(14, QStringLiteral("BALCO_TCE"))},
            {3, numerico(8, QStringLiteral("COD_TCE"))},
            {4, moldura()}};
}

// Names of the revenue codes, read once. A revenue code is named by its level-six entry; a deduction code
// ("9" and the rest of the deducted code) by the first deducted code it begins, in code and name order.
class NomesReceita {
public:
    // Both queries run here, before any row of the writer is read, and their results are kept for
    // every later lookup.
    explicit NomesReceita(db::Connection &c)
    {
        // The name is that of the code's ".00" entry in RECTAB, and the LEFT JOIN keeps codes that
        // have none. Rows come ordered by code and name, so the first name seen for a code is kept
        // and later ones are skipped.
        db::Query q(c, QStringLiteral("SELECT DISTINCT SUBSTRING(R.CODRE FROM 1 FOR 10) AS N6, T.NOMRE FROM RECDIS R "
                                      "LEFT JOIN RECTAB T ON T.CODRE = SUBSTRING(R.CODRE FROM 1 FOR 10)||'.00' "
                                      "ORDER BY 1, 2"));
        q.execute();
        while (q.next())
            if (!m_receitas.contains(q.text(0)))
                m_receitas.insert(q.text(0), q.text(1));
        q.close();
        // Deduction codes are built as in the second half of ReceitaOrcamentaria: "9" plus
        // characters 2 to 12. Only deductions with a RECTAB entry are kept.
        db::Query d(c, QStringLiteral("SELECT DISTINCT CAST('9'||SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS "
                                      "N6, T.NOMRE FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
                                      "INNER JOIN RECTAB T ON T.CODRE = D.CODRE ORDER BY 1, 2"));
        d.execute();
        while (d.next())
            if (!m_deducoes.contains(d.text(0)))
                m_deducoes.insert(d.text(0), d.text(1));
        d.close();
    }

    // Revenue codes need an exact match and get an empty name when absent.
    QString nome(const QString &codigo) const
    {
        if (!codigo.startsWith(u'9'))
            return m_receitas.value(codigo);
        // lowerBound finds the smallest key not below the code, used only if it begins with the
        // code. With keys "91120000" and "91125000", the code "9112" gets the name of "91120000",
        // while "9113" gets none.
        const auto it = m_deducoes.lowerBound(codigo);
        return it != m_deducoes.cend() && it.key().startsWith(codigo) ? it.value() : QString();
    }

private:
    QHash<QString, QString> m_receitas;
    // An ordered map, so the prefix lookup can use lowerBound; revenue names only need a hash.
    QMap<QString, QString> m_deducoes;
};

}

// Records set for export without a court code stop the file: the user is told, the file stays empty and is
// marked with errors, and the run goes on with its flags and log as they are.
bool SagresExport::semCodigoTce(const db::Sql &fichas, const QString &relacionamento, const QString &TIPO,
                                const QString &SOLUCAO)
{
    // Collects the first column of each row, the record numbers, for the error line.
    QStringList lista;
    db::Query q(conexao(), fichas);
    q.execute();
    while (q.next())
        lista << q.text(0);
    q.close();
    // With no such records the caller goes on to write the file.
    if (lista.isEmpty())
        return false;

    aviso(ui(),
          QStringLiteral("Existem Registro Sem Relacionamento de ") + relacionamento
              + QStringLiteral(" \r\rCaso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu >>\r"
                               "Relacionamento das Tabelas >>\r        Relacionamento ")
              + relacionamento
              + QStringLiteral("\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\r"
                               "Caso não tenha Relacionado Ainda Será Necessário Relacionar..."),
          QStringLiteral("ATENÇÃO"), ui::Icon::Information);
    // One error line lists every record found. It is logged under the current file's number, or 0
    // when none is set.
    ESCREVE_ERRO(m_atual ? m_atual->numero : 0, TIPO, SOLUCAO,
                 QStringLiteral("REGISTROS MARCADOS PARA EXPORTACAO SEM CODIGO DO TCE: FICHAS ")
                     + lista.join(QStringLiteral(", ")),
                 QString());
    // Marks the current file as having errors. The callers then return at once, so executa never
    // runs and no records are written.
    m_statusAtual = Estado::ComErro;
    return true;
}

void SagresExport::RelacionamentoReceitaOrcamentaria()
{
    const QString TIPO = QStringLiteral("RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
    const QString SOLUCAO =
        QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 11. RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
    const db::Sql empresa = filtroEmpresa(QStringLiteral(" AND R.EMPRESA = "));
    const db::Sql nivel = receitaNivelDoMes();
    // Only records that have level rows this month, belong to the selected entity, are set for
    // export and lack a court code stop the file.
    if (semCodigoTce(db::Sql(QStringLiteral("SELECT DISTINCT R.FICHA FROM ")) + nivel
                         + QStringLiteral("INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE (A.N6 <> '') ") + empresa
                         + QStringLiteral(" AND (R.EXP_TCE = 'S') AND (R.COD_TCE IS NULL) ORDER BY 1"),
                     QStringLiteral("Receita Orçamentária"), TIPO, SOLUCAO))
        return;

    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT SUBSTRING(COALESCE(A.N6, '') FROM 1 FOR 10) AS \"N6\", "
                       "SUBSTRING(COALESCE(R.COD_TCE, '') FROM 1 FOR 10) AS \"COD_TCE\", R.EXP_TCE, R.EMPRESA, "
                       "T.CODRE_ORIGEM, COALESCE(R.CONTR_VARIACAO,'X') AS \"CONTR_VARIACAO\", "
                       "SUM(A.ORCADA_INICIAL), SUM(A.MES) FROM ");
    q += nivel;
    // RECTAB is joined on the full level code, so a level code missing from RECTAB drops out of
    // this file.
    q += QStringLiteral("INNER JOIN RECDIS R ON R.FICHA = A.FICHA INNER JOIN RECTAB T ON T.CODRE = A.N6 "
                        "WHERE (A.N6 <> '') AND (R.EXTRA = 'N') ");
    q += empresa;
    // A row is kept when the initial budget or the month's movement is non-zero after rounding to
    // cents. For example, a sum of 0.004 rounds to 0.00 and drops out.
    q += QStringLiteral(" AND (SUBSTRING(R.CODRE FROM 1 FOR 4) <> '9510') GROUP BY 1,2,3,4,5,6 "
                        "HAVING ((CAST(SUM(A.ORCADA_INICIAL) AS NUMERIC(14,2)) <> 0) "
                        "OR (CAST(SUM(A.MES) AS NUMERIC(14,2)) <> 0)) ");
    // January also relates the deduction codes, of every entity.
    if (janeiro())
        q += QStringLiteral(
            "UNION SELECT DISTINCT '9'||SUBSTRING(D.CODRE from 2 for 11) AS \"N6\", D.COD_TCE, 'S', "
            "R.EMPRESA, T.CODRE_ORIGEM, R.CONTR_VARIACAO, CAST(0 AS DOUBLE PRECISION), "
            "CAST(0 AS DOUBLE PRECISION) FROM RECORC_DEDUCOES D INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
            "INNER JOIN RECTAB T ON T.CODRE = D.CODRE WHERE (R.EXTRA = 'N') "
            "AND (SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510') AND (T.VALIDO = 'S') ");
    // A code related to several court codes goes once, with the first court code.
    q += QStringLiteral("ORDER BY 1, 2");

    // Every copy of the filter shares this set, so it remembers codes across rows for as long as
    // the spec lives.
    auto escritos = std::make_shared<QSet<QString>>();
    e.considera = [escritos](const Linha &l) {
        // Rows not set for export are skipped before their code is remembered, so a later row of
        // the same code that is set for export is still written.
        if (l.texto(QStringLiteral("EXP_TCE")) != u"S")
            return false;
        const QString codigo = l.texto(QStringLiteral("N6"));
        if (escritos->contains(codigo))
            return false;
        // Because of ORDER BY 1, 2, the row kept for a code carries its smallest court code among
        // those set for export.
        escritos->insert(codigo);
        return true;
    };
    // The table is read only when a row first reaches the table checks.
    auto tabela = std::make_shared<TabelaCodigos>(*this, tce::arquivoReceitaOrc);
    e.validacoes = validacoesCodigo(
        tabela, TIPO, QStringLiteral("CODIGO DA RECEITA INVALIDO"), SOLUCAO,
        QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO"),
        QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA"),
        coluna(QStringLiteral("N6")));

    // Names are read up front for every code, not only for the ones written.
    auto nomes = std::make_shared<NomesReceita>(conexao());
    e.registro = {
        {1, moldura()},
        {2, bruto(9, [](const Linha &l) { return db::Value(SoNumeros(l.texto(QStringLiteral("N6")))); })},
        {3, bruto(80,
                  [nomes](const Linha &l) {
                      // A name shorter than five characters after cleaning gets five dashes
                      // appended: an empty name becomes "-----", and "ISS" becomes "ISS-----".
                      QString nome = LimpaTexto(nomes->nome(l.texto(QStringLiteral("N6"))));
                      if (nome.size() < 5)
                          nome += QStringLiteral("-----");
                      return db::Value(nome);
                  })},
        {4, bruto(9, [](const Linha &l) { return db::Value(SoNumeros(l.texto(QStringLiteral("COD_TCE")))); })},
        {5, zerosDireita(14, QStringLiteral("CONTA"),
                         [](const Linha &) { return db::Value(QStringLiteral("621200000")); })},
        {6, moldura()}};
    e.excedido = {.TIPO = TIPO, .ID = coluna(QStringLiteral("N6")), .SOLUCAO = SOLUCAO};
    executa(e);
}

void SagresExport::RelacionamentoReceitaExtra()
{
    const QString TIPO = QStringLiteral("RELACIONAMENTO RECEITA EXTRA");
    const QString SOLUCAO =
        QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");
    const db::Sql empresa = filtroEmpresa(QStringLiteral(" AND RECDIS.EMPRESA = "));
    // Checks the extra-budget revenue records of the entity that are set for export without a
    // court code.
    if (semCodigoTce(db::Sql(QStringLiteral("SELECT DISTINCT RECDIS.FICHA FROM RECDIS INNER JOIN RECTAB "
                                            "ON RECTAB.CODRE=RECDIS.CODRE WHERE (RECDIS.EXTRA='S') "))
                         + empresa
                         + QStringLiteral(" AND (RECDIS.EXP_TCE = 'S') AND (RECDIS.COD_TCE IS NULL) ORDER BY 1"),
                     QStringLiteral("Receita Extra"), TIPO, SOLUCAO))
        return;

    WriterSpec e;
    // 3237 accounts are related as 451120100, as in ReceitaExtra. Rows are ordered by account,
    // then by court code.
    e.consulta =
        db::Sql(QStringLiteral("SELECT DISTINCT RECDIS.COD_TCE, CASE WHEN SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) "
                               "= '3237' THEN '451120100' ELSE RECDIS.BALCO_TCE END AS \"BALCO_TCE\", "
                               "RECDIS.EXP_TCE FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
                               "WHERE RECDIS.EXTRA='S' "))
        + empresa + QStringLiteral(" AND RECDIS.EXP_TCE='S' ORDER BY 2, 1");

    // The record an empty account is logged under: the first of every entity's, read once and only when needed.
    auto primeira = std::make_shared<std::optional<QString>>();
    // When no record matches, the empty string is cached as well, because the optional is then
    // set. The query therefore still runs only once.
    auto fichaSemConta = [this, primeira](const Linha &) {
        if (!*primeira)
            *primeira =
                db::zeroOrOne<QString>(
                    conexao(), QStringLiteral("SELECT FIRST 1 RECDIS.FICHA FROM RECDIS WHERE (RECDIS.EXTRA='S') "
                                              "AND (RECDIS.EXP_TCE = 'S') AND ((RECDIS.BALCO_TCE IS NULL) OR "
                                              "(RECDIS.BALCO_TCE = '')) ORDER BY 1"))
                    .value_or(QString());
        return **primeira;
    };
    auto tabela = std::make_shared<TabelaCodigos>(*this, tce::arquivoReceitaExtra);
    // Comes ahead of the court-code checks appended below, so a row missing its account is
    // reported before its court code is looked at.
    e.validacoes = {{.falha = [](const Linha &l) { return l.vazio(QStringLiteral("BALCO_TCE")); },
                     .TIPO = TIPO,
                     .ERRO = QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO"),
                     .SOLUCAO = SOLUCAO,
                     .ID = fichaSemConta}};
    // Both the empty-code error and the not-in-table error use this file's menu solution, and rows
    // are identified by account.
    for (Validacao &v : validacoesCodigo(tabela, TIPO, QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO"), SOLUCAO,
                                         QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO"), SOLUCAO,
                                         coluna(QStringLiteral("BALCO_TCE"))))
        e.validacoes.push_back(std::move(v));
    e.registro = registroConta();
    e.excedido = {.TIPO = TIPO, .ID = coluna(QStringLiteral("BALCO_TCE")), .SOLUCAO = SOLUCAO};
    executa(e);
}

void SagresExport::RelacionamentoDespesaExtra()
{
    const QString TIPO = QStringLiteral("RELACIONAMENTO DESPESA EXTRA");
    const QString SOLUCAO =
        QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");
    const db::Sql empresa = filtroEmpresa(QStringLiteral(" AND DESDIS.EMPRESA = "));
    // Only records whose unit exists in TABUNIDADE are counted, the same join the writer's query
    // uses.
    if (semCodigoTce(db::Sql(QStringLiteral("SELECT DISTINCT DESDIS.FICHA FROM DESDIS INNER JOIN TABUNIDADE "
                                            "ON TABUNIDADE.CODLO=DESDIS.CODLO WHERE (DESDIS.EXTRA='S') "
                                            "AND (DESDIS.EXP_TCE = 'S') "))
                         + empresa + QStringLiteral(" AND (DESDIS.COD_TCE IS NULL) ORDER BY 1"),
                     QStringLiteral("Despesa Extra"), TIPO, SOLUCAO))
        return;

    WriterSpec e;
    // Accounts map as in DespesaExtra: 3237 to 351120100, and 3211 split by RPROC.
    e.consulta = db::Sql(QStringLiteral(
                     "SELECT DISTINCT DESDIS.COD_TCE, CASE WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3237') "
                     "THEN '351120100' WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND (DESDIS.RPROC = 'N') "
                     "THEN '531200000' WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND (DESDIS.RPROC = 'S') "
                     "THEN '532200000' ELSE DESDIS.BALCO_TCE END AS \"BALCO_TCE\", DESDIS.EXP_TCE FROM DESDIS "
                     "INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO WHERE DESDIS.EXTRA='S' "
                     "AND DESDIS.EXP_TCE='S' "))
                 + empresa + QStringLiteral(" ORDER BY 2, 1");
    auto tabela = std::make_shared<TabelaCodigos>(*this, tce::arquivoDespesaExtra);
    // Unlike the revenue writer's check, this empty-account check sets no ID for its log line.
    e.validacoes = {{.falha = [](const Linha &l) { return l.vazio(QStringLiteral("BALCO_TCE")); },
                     .TIPO = TIPO,
                     .ERRO = QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO"),
                     .SOLUCAO = SOLUCAO}};
    for (Validacao &v : validacoesCodigo(tabela, TIPO, QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO"), SOLUCAO,
                                         QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO"), SOLUCAO,
                                         coluna(QStringLiteral("BALCO_TCE"))))
        e.validacoes.push_back(std::move(v));
    e.registro = registroConta();
    e.excedido = {.TIPO = TIPO, .ID = coluna(QStringLiteral("BALCO_TCE")), .SOLUCAO = SOLUCAO};
    executa(e);
}

}
