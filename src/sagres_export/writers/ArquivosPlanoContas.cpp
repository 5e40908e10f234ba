// Files 6 and 7: the chart of accounts in the court's structure and the bank-account register.
#include "sagres_export/PlanoContas.h"
#include "sagres_export/SagresExport.h"
#include "sagres_export/writers/Solucoes.h"

#include "shell/core/funcoes_tce.h"

using namespace funcoes_tce;

namespace sagres {

namespace {

// Characters i to j of the code, counted from 1 (short codes give what there is).
QString trecho(const QString &b, int i, int j = -1)
{
    // Positions are 1-based and inclusive, and leaving j out takes the rest of the string. For
    // "621200000", trecho(b, 8, 9) is "00" and trecho(b, 1, 3) is "621".
    return j < 0 ? b.mid(i - 1) : b.mid(i - 1, j - i + 1);
}

bool zeroEm(const QString &b, int posicao)
{
    // A position outside the string counts as not zero, so a short code never reads as zero past
    // its end.
    return posicao >= 1 && posicao <= b.size() && b.at(posicao - 1) == u'0';
}

// The waiting form while the chart's query runs.
class Aguarde {
public:
    // Shows the waiting form on construction. The destructor closes it on any exit from
    // ElencoContas, including leaving by an exception.
    explicit Aguarde(ExportUi &ui) : m_ui(ui) { m_ui.aguarde(true); }
    ~Aguarde() { fecha(); }
    void fecha()
    {
        // The flag hides the form only once, although fecha runs for every written row and again
        // from the destructor.
        if (m_aberto)
            m_ui.aguarde(false);
        m_aberto = false;
    }

private:
    ExportUi &m_ui;
    bool m_aberto = true;
};

// Takes FUNCAO with its line breaks removed, cleans it and cuts it to 200 characters. An empty
// result becomes the fixed placeholder, so both description fields always get text.
QString descricao(const Linha &l)
{
    const QString d = LimpaTexto(TiraQuebraLinha(l.texto(QStringLiteral("FUNCAO")))).left(200);
    return d.isEmpty() ? QStringLiteral("SEM DESCRIÇÃO INFORMADA") : d;
}

}

// Finds the level from the trailing zeros of a nine-digit code, and the parent by zeroing the
// digits past the level. Example "621200000": digits 8-9 and 5-9 are zero but 4-9 are not, so it
// is level 4 with parent "621" + "000000" = "621000000".
NivelConta nivelConta(const QString &b)
{
    NivelConta n;
    // Non-zero digits 8 or 9 give level 7. For example, "111110101" has parent "111110100".
    if (trecho(b, 8, 9) != u"00") {
        n = {trecho(b, 1, 7) + QStringLiteral("00"), 7};
    } else if (trecho(b, 2, 9) == u"00000000") {
        n = {b, 1};
    } else if (trecho(b, 3, 9) == u"0000000") {
        n = {trecho(b, 1, 1) + QStringLiteral("00000000"), 2};
    } else if (trecho(b, 4, 9) == u"000000") {
        n = {trecho(b, 1, 2) + QStringLiteral("0000000"), 3};
    } else if (trecho(b, 5, 9) == u"00000") {
        n = {trecho(b, 1, 3) + QStringLiteral("000000"), 4};
    } else if (trecho(b, 6, 9) == u"0000") {
        n = {trecho(b, 1, 4) + QStringLiteral("000000"), 5};
    } else {
        // Digits 6 or 7 set: level 6, also for a longer code whose further digits are not zero.
        n = {trecho(b, 1, 5) + QStringLiteral("0000"), 6};
    }
    // A zero where the level's own digit should be moves the level up.
    const int achado = n.nivel;
    // Uses the level found above, not an adjusted one, so the three checks do not chain. Example
    // "101000000": the trailing zeros give level 3, but digit 2 is zero, so it becomes level 2.
    // Its parent stays "100000000".
    if (achado <= 6 && zeroEm(b, qMax(achado - 1, 1)))
        n.nivel = achado - 1;
    // Level 6 with digit 4 zero becomes level 5. For example, in "111011000" digit 5 is '1', so
    // the first check leaves it at 6 and this one sets 5.
    if (achado == 6 && zeroEm(b, 4))
        n.nivel = 5;
    // Level 7 with digit 5 zero becomes 6, as in "111101101". The first check does not apply to
    // level 7.
    if (achado == 7 && zeroEm(b, 5))
        n.nivel = 6;
    return n;
}

// Checks prefixes in this order and the first match wins. Any other code, an empty one included,
// gives "8".
QString TIPO_CONTA_CONTABIL(const QString &b)
{
    const QString b4 = b.left(4);
    if (b4 == u"1111" || b.left(3) == u"114")
        return QStringLiteral("1");
    if (b4 == u"6212")
        return QStringLiteral("2");
    if (b.left(7) == u"5229101")
        return QStringLiteral("3");
    if (b4 == u"1138")
        return QStringLiteral("5");
    if (b4 == u"2188")
        return QStringLiteral("6");
    if (b4 == u"3511" || b4 == u"4511")
        return QStringLiteral("7");
    return QStringLiteral("8");
}

void SagresExport::ElencoContas()
{
    const QString tipo = QStringLiteral("ELENCO CONTA CONTABIL");
    const QString solucao = QStringLiteral("INFORME NO MODULO DIARIO/RAZAO MENU PLANO DE CONTAS");
    const QString balco = QStringLiteral("BALCO");
    // Every check and the overflow log identify a row by its account code.
    auto conta = [balco](const Linha &l) { return l.texto(balco); };

    WriterSpec e;
    // NATUREZA maps D to 0, C to 1 and anything else to 2. SISTEMA is 1 for group O, 4 for C, 2
    // for P with financial indicator F, and 3 otherwise. Rows come out in code order.
    e.consulta = QStringLiteral(
        "SELECT CONPLA_TCE.BALCO, CONPLA_TCE.TITCO, CASE CONPLA_TCE.D_C WHEN 'D' THEN '0' WHEN 'C' THEN '1' ELSE '2' "
        "END \"NATUREZA\", CONPLA_TCE.ESCRITURACAO, CONPLA_TCE.TIPO, CONPLA_TCE.FUNCAO, CASE WHEN CONPLA_TCE.GRUPO = "
        "'O' THEN '1' WHEN CONPLA_TCE.GRUPO = 'C' THEN '4' WHEN CONPLA_TCE.GRUPO = 'P' AND "
        "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN = 'F' THEN '2' ELSE '3' END AS \"SISTEMA\" FROM CONPLA_TCE ORDER BY 1");
    // A title shorter than three characters after cleaning fails.
    e.validacoes = {
        {.falha = [](const Linha &l) { return LimpaTexto(l.texto(QStringLiteral("TITCO"))).size() < 3; },
         .TIPO = tipo,
         .ERRO = QStringLiteral("TITULO DA CONTA CONTABIL INVALIDO"),
         .SOLUCAO = solucao,
         .ID = conta},
        // The court's codes have nine digits; a longer one is written with the level of its digits.
        {[balco](const Linha &l) { return l.texto(balco).size() > 9; }, tipo,
         QStringLiteral("CODIGO DA CONTA CONTABIL COM MAIS DE 9 DIGITOS"), solucao, conta},
    };
    // Parent and level are not query columns; they are computed from the code for each row.
    auto superior = [balco](const Linha &l) { return db::Value(nivelConta(l.texto(balco)).superior); };
    auto nivel = [balco](const Linha &l) { return db::Value(nivelConta(l.texto(balco)).nivel); };
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, zerosDireita(14, balco)},
                  {4, texto(80, QStringLiteral("TITCO"))},
                  {5, bruto(8, balco)},
                  {6, bruto(120, [](const Linha &l) { return db::Value(descricao(l)); })},
                  {7, bruto(1, QStringLiteral("NATUREZA"))},
                  {8, bruto(200, [](const Linha &l) { return db::Value(descricao(l)); })},
                  {9, bruto(1, QStringLiteral("ESCRITURACAO"))},
                  {10, bruto(1, QStringLiteral("SISTEMA"))},
                  {11, bruto(1, [balco](const Linha &l) { return db::Value(TIPO_CONTA_CONTABIL(l.texto(balco))); })},
                  {12, zerosDireita(14, QStringLiteral("CONTA SUPERIOR"), superior)},
                  {13, numerico(2, QStringLiteral("NIVEL"), nivel)},
                  {14, moldura()}};
    const QString caixa =
        QStringLiteral("REGISTRA O SOMATORIO DE NUMERARIOS EM ESPECIE E OUTROS VALORES EM TESOURARIA - SAGRES");
    // The cash account SAGRES expects, after the chart.
    e.registroFinal = {{1, moldura()},
                       {2, ano()},
                       {3, fixo(14, QStringLiteral("11111990000000"))},
                       {4, fixo(80, QStringLiteral("CAIXA SAGRES"))},
                       {5, fixo(8, QStringLiteral("11111010"))},
                       {6, fixo(120, caixa)},
                       {7, fixo(1, QStringLiteral("0"))},
                       {8, fixo(200, caixa)},
                       {9, fixo(1, QStringLiteral("S"))},
                       {10, fixo(1, QStringLiteral("3"))},
                       {11, fixo(1, QStringLiteral("1"))},
                       {12, fixo(14, QStringLiteral("11111000000000"))},
                       {13, fixo(2, QStringLiteral("06"))},
                       {14, moldura()}};

    // The form opens before the query runs. It must be a local that outlives executa, because the
    // callbacks below hold a reference to it.
    Aguarde aguarde(ui());
    // Closes the form when the first row arrives, and returns true so that every row is written.
    e.escreve = [&aguarde](const Linha &) {
        aguarde.fecha();
        return true;
    };
    // With no rows, escreve never runs, so this closes the form instead.
    e.semLinhas = [&aguarde] { aguarde.fecha(); };
    e.excedido = {.TIPO = tipo, .ID = conta, .SOLUCAO = solucao};
    executa(e);
}

void SagresExport::CadastroContas()
{
    WriterSpec e;
    // q is a reference into the spec, so each append below builds e.consulta directly.
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO_TCE, "
                       "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI FROM DESCON ");
    // The cash accounts stay out; in January every account, else those inserted in the month.
    db::Sql mes = QStringLiteral(" WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' ");
    // Outside January, the month filter joins with AND inside the WHERE opened above. The entity
    // filter is appended after it and also starts with AND.
    if (!janeiro())
        mes += QStringLiteral("AND (") + inMonth(QStringLiteral("DESCON.DT_INSERIR")) + QStringLiteral(")");
    q += mes;
    q += filtroEmpresa(QStringLiteral(" AND DESCON.EMPRESA = "));

    const QString tipo = QStringLiteral("CADASTRO DE CONTA BANCARIA");
    const QString solucao = solucoes::contaBancaria();
    auto conta = [](const Linha &l) { return l.texto(QStringLiteral("CONTA")); };
    e.validacoes = {
        {.falha =
             [](const Linha &l) {
                 // Only digits count. A bank made only of zeros, such as "000", fails; an empty or
                 // non-numeric bank is not caught here.
                 const QString digitos = SoNumeros(l.texto(QStringLiteral("BANCO")));
                 return !digitos.isEmpty() && digitos.toLongLong() == 0;
             },
         .TIPO = tipo,
         .ERRO = QStringLiteral("NUMERO DO BANCO INVALIDO"),
         .SOLUCAO = solucao,
         .ID = conta},
        {.falha = vazia(QStringLiteral("AGENCIA")),
         .TIPO = tipo,
         .ERRO = QStringLiteral("NUMERO DA AGENCIA INVALIDO"),
         .SOLUCAO = solucao,
         .ID = conta},
        {.falha = vazia(QStringLiteral("RECUR")),
         .TIPO = tipo,
         .ERRO = QStringLiteral("TITULO DA CONTA INVALIDO"),
         .SOLUCAO = solucao,
         .ID = conta},
        {.falha = [](const Linha &l) { return funcoes_tce::Apara(l.texto(QStringLiteral("RECUR"))).size() < 5; },
         .TIPO = tipo,
         .ERRO = QStringLiteral("TITULO DA CONTA INVALIDO"),
         .SOLUCAO = solucao,
         .ID = conta},
        {.falha = vazia(QStringLiteral("CLASSPI")),
         .TIPO = tipo,
         .ERRO = QStringLiteral("CLASSIF. PI NÃO INFORMADA"),
         .SOLUCAO = solucao,
         .ID = conta},
    };
    // The account number is trimmed before it goes into the twelve-digit numeric field.
    e.registro = {{1, moldura()},
                  {2, numerico(12, QStringLiteral("CONTA"),
                               [](const Linha &l) { return db::Value(l.texto(QStringLiteral("CONTA")).trimmed()); })},
                  {3, numerico(3, QStringLiteral("BANCO"))},
                  {4, numerico(6, QStringLiteral("AGENCIA"))},
                  {5, texto(60, QStringLiteral("RECUR"))},
                  {6, zerosDireita(14, QStringLiteral("BALCO_TCE"))},
                  {7, bruto(1, QStringLiteral("CLASSPI"))},
                  {8, moldura()}};
    e.excedido = {.TIPO = tipo, .ID = conta, .SOLUCAO = solucao};
    executa(e);
}

}
