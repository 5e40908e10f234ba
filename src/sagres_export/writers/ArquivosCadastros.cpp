// Files 38 to 40: the political agents registered in the month, and the expense authorisers and managers
// whose period begins or ends in a month of the chosen number.
#include "sagres_export/SagresExport.h"

#include "shell/core/Documentos.h"
#include "shell/core/funcoes_tce.h"

namespace sagres {

namespace {

// The registries keep a unit's court code as text. A code that is not a number matches no unit, and must
// not end the run the way a cast of it in SQL would: it gives NULL here and the row is logged instead.
QString codigoNumerico(const QString &coluna)
{
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,18}' THEN CAST(TRIM(%1) AS BIGINT) END").arg(coluna);
}

// The month of the run in any year: a period is the month's when it starts or ends in it.
db::Sql periodoNoMes(const QString &tabela, int mes)
{
    return db::Sql(QStringLiteral("(EXTRACT(MONTH FROM %1.DTINI) = ? OR EXTRACT(MONTH FROM %1.DTFIM) = ?)").arg(tabela),
                   {db::Value(mes), db::Value(mes)});
}

}

void SagresExport::AgentePolitico()
{
    const QString tipo = QStringLiteral("AGENTE POLITICO");
    const QString solucao = QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");

    WriterSpec e;
    const db::Sql mes = QStringLiteral(" WHERE (") + inMonth(QStringLiteral("DATA")) + QStringLiteral(")");
    e.consulta = db::Sql(QStringLiteral("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA "
                                        "FROM ROZOV_AGENTEPOLITICO "))
                 + mes + QStringLiteral(" ORDER BY CODIGO");
    e.semLinhas = [this, tipo, solucao] {
        if (janeiro())
            ESCREVE_ERRO(38, tipo, solucao, QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"),
                         QString());
    };
    // Each failed check of an agent is a row of its own, once however many agents share the CPF.
    const auto cpf = [](const Linha &l) { return l.texto(QStringLiteral("CPF")); };
    e.validacoes = checkTable(
        {.TIPO = tipo, .SOLUCAO = solucao, .ID = cpf},
        {
            {[](const Linha &l) { return l.vazio(QStringLiteral("TIPO")) || l.texto(QStringLiteral("TIPO")) == u"6"; },
             QStringLiteral("TIPO INVÁLIDO OU NÃO INFORMADO")},
            {vazia(QStringLiteral("EMAIL")), QStringLiteral("EMAIL NO CADASTRO INVALIDA")},
            {[](const Linha &l) { return !documentos::cpfValido(l.texto(QStringLiteral("CPF")).trimmed()); },
             QStringLiteral("CPF AGENTE POLITICO INVALIDO")},
            {vazia(QStringLiteral("RG")), QStringLiteral("RG NO CADASTRO INVALIDA")},
            {vazia(QStringLiteral("ORGAO")), QStringLiteral("ORGAO EXPEDITOR NO CADASTRO INVALIDA")},
        });
    // A letter typed among the CPF's digits is refused above; the court's numeric field gets the digits.
    e.registro = {
        {1, moldura()},
        {2, numerico(11, QStringLiteral("CPF"),
                     [](const Linha &l) { return db::Value(funcoes_tce::SoNumeros(l.texto(QStringLiteral("CPF")))); })},
        {3, numerico(11, QStringLiteral("RG"))},
        {4, texto(10, QStringLiteral("ORGAO"))},
        {5, texto(60, QStringLiteral("NOME"))},
        {6, texto(60, QStringLiteral("MUNICIPIO"))},
        {7, texto(2, QStringLiteral("UF"))},
        {8, texto(50, QStringLiteral("EMAIL"))},
        {9, bruto(1, QStringLiteral("TIPO"))},
        {10, moldura()}};
    e.excedido = {.TIPO = tipo, .ID = cpf, .SOLUCAO = solucao};
    executa(e);
}

void SagresExport::Ordenador()
{
    // The authorisers of the month with their code as a number (NULL when there is none) and a flag for a
    // code that is not a number.
    db::Sql ordenadores(QStringLiteral("(SELECT O.CODIGO_AG, O.UNIDADE, O.DTINI, O.DTFIM, %1 AS CHAVE "
                                       "FROM ROZOV_ORDENADOR O WHERE ")
                            .arg(codigoNumerico(QStringLiteral("O.UNIDADE"))));
    ordenadores += periodoNoMes(QStringLiteral("O"), dtIni.month());
    ordenadores += QStringLiteral(") O INNER JOIN ROZOV_AGENTEPOLITICO A ON O.CODIGO_AG = A.CODIGO ");

    // An entity run keeps the units that the entity budgets and that have a manager.
    const db::Sql empresa = filtroEmpresa(
        QStringLiteral(" WHERE EXISTS (SELECT 1 FROM TABUNIDADE U INNER JOIN DESORC D ON D.CODLO = U.CODLO "
                       "INNER JOIN ROZOV_GESTOR G ON %1 = U.CODAUDESP "
                       "INNER JOIN ROZOV_AGENTEPOLITICO GA ON GA.CODIGO = G.CODIGO_AG "
                       "WHERE U.CODAUDESP = O.CHAVE AND D.EMPRESA = ")
            .arg(codigoNumerico(QStringLiteral("G.UNIDADE"))),
        QStringLiteral(")"));

    WriterSpec e;
    db::Sql &q = e.consulta;
    // A missing code counts as 0 on both sides, as the registry has always matched it.
    q = QStringLiteral("SELECT DISTINCT T.CODAUDESP AS UNIDADE, A.CPF, O.DTINI, O.DTFIM, "
                       "CAST(NULL AS VARCHAR(10)) AS CODIGO_INVALIDO FROM ");
    q += ordenadores;
    q += QStringLiteral("INNER JOIN TABUNIDADE T ON COALESCE(T.CODAUDESP, 0) = "
                        "CASE WHEN O.UNIDADE IS NULL THEN 0 ELSE O.CHAVE END");
    q += empresa;
    q += QStringLiteral(" UNION ALL SELECT DISTINCT CAST(NULL AS INTEGER), A.CPF, O.DTINI, O.DTFIM, O.UNIDADE FROM ");
    q += ordenadores;
    q += QStringLiteral("WHERE O.UNIDADE IS NOT NULL AND O.CHAVE IS NULL ORDER BY 5, 1, 2, 3, 4");

    const auto invalido = [](const Linha &l) { return !l.valor(QStringLiteral("CODIGO_INVALIDO")).isNull(); };
    e.validacoes = {{.falha = invalido,
                     .TIPO = QStringLiteral("ORDENADOR"),
                     .ERRO = QStringLiteral("CODIGO DA UNIDADE DO ORDENADOR INVALIDO"),
                     .SOLUCAO = QStringLiteral(
                         "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE "
                         "DESPESA\""),
                     .ID = [](const Linha &l) {
                         return QStringLiteral("(%1) (%2)")
                             .arg(l.texto(QStringLiteral("CPF")), l.texto(QStringLiteral("CODIGO_INVALIDO")));
                     }}};
    e.escreve = [invalido](const Linha &l) { return !invalido(l); };
    e.registro = {{1, moldura()},
                  {2, numerico(11, QStringLiteral("CPF"))},
                  {3, numerico(5, QStringLiteral("UNIDADE"))},
                  {4, data(QStringLiteral("DTINI"))},
                  {5, fixo(1, QStringLiteral("1"))},
                  {6, moldura()}};
    e.excedido = {.TIPO = e.validacoes.front().TIPO,
                  .ID = coluna(QStringLiteral("CPF")),
                  .SOLUCAO = e.validacoes.front().SOLUCAO};
    executa(e);
}

void SagresExport::Gestor()
{
    WriterSpec e;
    e.consulta = db::Sql(QStringLiteral("SELECT DISTINCT A.CPF, G.DTINI, G.DTFIM FROM ROZOV_GESTOR G "
                                        "INNER JOIN ROZOV_AGENTEPOLITICO A ON G.CODIGO_AG = A.CODIGO WHERE "))
                 + periodoNoMes(QStringLiteral("G"), dtIni.month()) + QStringLiteral(" ORDER BY 1, 2, 3");
    e.registro = {{1, moldura()},
                  {2, numerico(11, QStringLiteral("CPF"))},
                  {3, data(QStringLiteral("DTINI"))},
                  {4, fixo(1, QStringLiteral("1"))},
                  {5, moldura()}};
    e.excedido = {.TIPO = QStringLiteral("GESTOR"),
                  .ID = coluna(QStringLiteral("CPF")),
                  .SOLUCAO = QStringLiteral("INFORME NO MENU \"CADASTROS AUXILIARES\" > \"CADASTRO DE GESTORES\"")};
    executa(e);
}

}
