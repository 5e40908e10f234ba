// Files 31 and 32: the suppliers with commitments up to the month's end, and the month's budget changes
// funded by excess revenue.
#include "sagres_export/SagresExport.h"

#include "shell/core/Documentos.h"
#include "shell/core/funcoes_tce.h"

using namespace funcoes_tce;

namespace sagres {

namespace {

const QString kFornecedores = QStringLiteral("FORNECEDORES");
const QString kDocumentoInvalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");

// A CPF or CNPJ as typed, punctuated or bare: its digits, and whether it holds anything besides digits
// and the usual punctuation (a letter makes it invalid, whatever its digits).
struct Documento {
    QString digitos;
    bool estranho = false;
    qsizetype tamanho = 0;   // of the text as typed, trimmed

    explicit Documento(const QString &texto)
        : digitos(SoNumeros(texto))
        , estranho(!documentos::onlyDigitsAndPunctuation(texto.trimmed()))
        , tamanho(texto.trimmed().size())
    { }
    bool pessoa() const { return digitos.size() == 11; }
    bool empresa() const { return digitos.size() == 14; }
    bool bemFormado() const { return !estranho && (pessoa() || empresa()); }
    // "1" for a person, "2" for a company: by the count of digits when it is a CPF's or a CNPJ's, else (a
    // malformed number, already an error row) by the length of the text, 14 being a punctuated CPF's.
    QString tipoPessoa() const
    {
        const bool fisica = pessoa() || (!empresa() && tamanho == 14);
        return fisica ? QStringLiteral("1") : QStringLiteral("2");
    }
    bool valido() const
    {
        return bemFormado() && (pessoa() ? documentos::cpfValido(digitos) : documentos::cnpjValido(digitos));
    }
};

Documento documento(const Linha &l)
{
    return Documento(l.texto(QStringLiteral("INSMF")));
}

// The economic categories whose commitments do not make a supplier (payroll and the like).
const char *const kCategoriasSemFornecedor[] = {"3.1.90.01", "3.1.90.03", "3.1.90.04", "3.1.90.05",
                                                "3.1.90.08", "3.1.90.09", "3.1.90.11", "3.1.90.16",
                                                "3.1.90.91", "3.1.90.92", "3.1.95.92"};

}

void SagresExport::Fornecedores()
{
    // Creditors registered twice under one CPF/CNPJ and name, whatever the entity.
    {
        db::Query d(conexao(),
                    QStringLiteral("SELECT DISTINCT A.INSMF, A.NOME, COUNT(*) FROM DESFOR A "
                                   "WHERE NOT A.INSMF IS NULL GROUP BY A.INSMF, A.NOME HAVING COUNT(*) > 1"));
        d.execute();
        while (d.next()) {
            ESCREVE_ERRO(31, kFornecedores,
                         QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"),
                         QStringLiteral("FORNECEDOR EM DUPLICIDADE"), d.text(QStringLiteral("INSMF")));
            m_statusAtual = Estado::ComErro;
        }
    }

    QStringList categorias;
    for (const char *c : kCategoriasSemFornecedor)
        categorias << QStringLiteral("(SUBSTRING(E.CATEC FROM 1 FOR 9) = '%1')").arg(QLatin1String(c));
    WriterSpec e;
    db::Sql &q = e.consulta;
    // A supplier (one row each: CODIF is its key) with at least one commitment that counts: the engine
    // stops at the first one, instead of joining every commitment of the year and sorting them away.
    // "+ 0" keeps it on the supplier's commitments: through the date's index as well it would read the
    // year's dates once per supplier.
    q = db::Sql(QStringLiteral("SELECT A.INSMF, A.NOME, A.CODIF, "
                               "COALESCE(A.CEPCI, (SELECT FIRST 1 CADCLI.CID FROM CADCLI)) AS CEPCI, "
                               "COALESCE(A.UF, (SELECT FIRST 1 CADCLI.EST FROM CADCLI)) AS UF "
                               "FROM DESFOR A WHERE EXISTS (SELECT 1 FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = "
                               "E.FICHA WHERE E.CODIF = A.CODIF AND (E.DATAE + 0 < ?) AND NOT ("),
                {db::Value(db::periodEnd(dtFim))});
    q += categorias.join(QStringLiteral(" OR ")) + QStringLiteral(" OR (E.MODALIDADE = '91')) ");
    q += filtroEmpresa(QStringLiteral(" AND D.EMPRESA = "));
    q += QStringLiteral(") ORDER BY 1, 2, 3");

    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
    const auto codigo = [](const Linha &l) { return l.texto(QStringLiteral("CODIF")); };
    // The log keeps one row per supplier and error: a document failing two checks is logged once.
    e.validacoes = checkTable(
        {.TIPO = kFornecedores, .SOLUCAO = solucao, .ID = codigo},
        {
            {[](const Linha &l) { return l.vazio(QStringLiteral("INSMF")); }, kDocumentoInvalido},
            {[](const Linha &l) { return l.vazio(QStringLiteral("NOME")); },
             QStringLiteral("NOME DO FORNECEDOR INVALIDO")},
            {[](const Linha &l) { return !documento(l).bemFormado(); }, kDocumentoInvalido},
            {[](const Linha &l) { return l.vazio(QStringLiteral("CEPCI")); },
             QStringLiteral("CIDADE DO FORNECEDOR INVALIDO")},
            {[](const Linha &l) { return l.vazio(QStringLiteral("UF")); }, QStringLiteral("UF DO FORNECEDOR INVALIDO")},
            {[](const Linha &l) { return !documento(l).valido(); }, kDocumentoInvalido},
        });
    e.registro = {{1, moldura()},
                  {2, numerico(14, QStringLiteral("CPF/CNPJ"),
                               [](const Linha &l) {
                                   const QString insmf = l.texto(QStringLiteral("INSMF"));
                                   return db::Value(LimpaTexto(insmf).isEmpty()
                                                        ? LimpaTexto(l.texto(QStringLiteral("CODIF")))
                                                        : insmf);
                               })},
                  {3, texto(80, QStringLiteral("NOME"))},
                  {4, bruto(1, [](const Linha &l) { return db::Value(documento(l).tipoPessoa()); })},
                  {5, texto(2, QStringLiteral("UF"))},
                  {6, texto(60, QStringLiteral("CEPCI"))},
                  {7, moldura()}};
    e.excedido = {.TIPO = kFornecedores, .ID = codigo, .SOLUCAO = solucao};
    executa(e);
}

void SagresExport::ExcessoArrecadacao()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT S.DTLAN, R.CODRE, S.VALOR FROM DESALD S "
                       "INNER JOIN RECDIS R ON R.FICHA = S.FICHA WHERE (S.IE = 2) ");
    q += filtroEmpresa(QStringLiteral(" AND R.EMPRESA = "));
    q += QStringLiteral(" AND (") + inMonth(QStringLiteral("S.DTLAN")) + QStringLiteral(")");
    q += QStringLiteral(" ORDER BY 1, 2, 3");
    e.registro = {
        {1, moldura()},
        {2, data(QStringLiteral("DTLAN"))},
        {3, bruto(9, [](const Linha &l) { return db::Value(SoNumeros(l.texto(QStringLiteral("CODRE"))).left(8)); })},
        {4, valor(16, QStringLiteral("VALOR"))},
        {5, moldura()}};
    e.excedido = {.TIPO = QStringLiteral("EXCESSO ARRECADACAO"),
                  .ID = coluna(QStringLiteral("CODRE")),
                  .SOLUCAO = QStringLiteral("CONFIRA NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO")};
    executa(e);
}

}
