// Files 16 to 18: the month's liquidations, payments and the taxes withheld on payments, of budget
// expense only (restos a pagar, whose appropriation's account begins with 3211, have files of their own).
#include "sagres_export/SagresExport.h"

#include "sagres_export/SqlFragments.h"
#include "sagres_export/writers/CamposEmpenho.h"

#include <array>
#include <memory>
#include <optional>

using namespace funcoes_tce;

namespace sagres {

namespace {

// A payment's rows, joined as the payments file and its amounts both need them.
const QString kRateio = sql::kPagamentos + sql::unidade(QStringLiteral("C.CODLO"));

// What was paid of each unit, commitment and sub-commitment, read alongside the payment rows: both come
// ordered by that key (a missing value first, as the database orders it), so one total is held at a time
// whatever the month's size.
class TotaisPorPagamento {
public:
    TotaisPorPagamento(db::Connection &conexao, const db::Sql &soma) : m_somas(conexao, soma)
    {
        m_somas.execute();
        m_colunasSomas = colunas(m_somas);
        m_colunaValor = m_somas.column(QStringLiteral("VALOR"));
        avanca();
    }

    // The total of the row's payment; rows must come in the key's order, all from one query.
    db::Decimal de(const db::Query &linha)
    {
        if (!m_colunasLinha)
            m_colunasLinha = colunas(linha);
        const Chave k = chave(linha, *m_colunasLinha);
        while (m_temSoma && m_chave < k)
            avanca();
        return m_temSoma && m_chave == k ? m_valor : db::Decimal(0, 0);
    }

private:
    using Chave = std::array<std::optional<qint64>, 3>;
    using Colunas = std::array<int, 3>;

    // The key's columns, found once per query rather than by name on every row.
    static Colunas colunas(const db::Query &q)
    {
        return {q.column(QStringLiteral("UNIDADE")), q.column(QStringLiteral("NEMPG")),
                q.column(QStringLiteral("NUMSUB"))};
    }

    static Chave chave(const db::Query &q, const Colunas &colunas)
    {
        Chave k;
        for (size_t n = 0; n < colunas.size(); ++n)
            if (!q.isNull(colunas[n]))
                k[n] = q.integer(colunas[n]);
        return k;
    }

    void avanca()
    {
        m_temSoma = m_somas.next();
        if (m_temSoma) {
            m_chave = chave(m_somas, m_colunasSomas);
            m_valor = m_somas.decimal(m_colunaValor);
        }
    }

    db::Query m_somas;
    Colunas m_colunasSomas{};
    int m_colunaValor = -1;
    std::optional<Colunas> m_colunasLinha;
    bool m_temSoma = false;
    Chave m_chave;
    db::Decimal m_valor{0, 0};
};

// A payment's document as its cheque field will carry it, before the rows are made distinct: a document
// with letters ('TED12', 'DESCONTO'), an empty one and none are all the zero cheque, so two parts of one
// payment on one account that both become it are one row, never two alike records.
QString chequeEscrito(const QString &documento)
{
    return QStringLiteral("CASE WHEN %1 SIMILAR TO '%[[:ALPHA:]]%' OR TRIM(%1) = '' THEN NULL ELSE %1 END")
        .arg(documento);
}

// The kind of a retention by its revenue code: ISS, income tax, anything else.
QString tipoRetencao(const QString &codre)
{
    const QString inicio = codre.left(7);
    if (inicio == u"1113.05")
        return QStringLiteral("1");
    if (inicio == u"1112.04")
        return QStringLiteral("2");
    return QStringLiteral("5");
}

}

void SagresExport::Liquidacao()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT T.CODAUDESP AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, SUM(A.VADEM) AS VADEM")
        + sql::liquidacoes(QStringLiteral("P")) + sql::unidade(QStringLiteral("B.CODLO"));
    q += QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(")");
    q += QStringLiteral(" AND (B.EXTRA = 'N') AND") + sql::orcamentaria(QStringLiteral("B"))
         + QStringLiteral("AND (A.VADEM > 0) ");
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "));
    q += QStringLiteral(" GROUP BY T.CODAUDESP, P.NEMPG, A.NUMSUB, A.DATAE ORDER BY 1, 2, 3, 4");
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, numerico(5, QStringLiteral("UNIDADE"))},
                  {4, empenho(TipoNEMPG)},
                  {5, numerico(7, QStringLiteral("NUMSUB"))},
                  {6, data(QStringLiteral("DATAE"))},
                  {7, valor(16, QStringLiteral("VADEM"))},
                  {8, fixo(1, QStringLiteral("9"))},
                  {9, sagres::zeros(20)},
                  {10, sagres::zeros(5)},
                  {11, sagres::zeros(2)},
                  {12, moldura()}};
    e.excedido = excedidoEmpenho(QStringLiteral("LIQUIDACAO"));
    executa(e);
}

void SagresExport::Pagamentos()
{
    const db::Sql empresa = filtroEmpresa(QStringLiteral(" AND C.EMPRESA = "));
    const QString validos = opcoes().validar ? sql::credorComDocumento(QStringLiteral("D")) : QString();
    const auto mes = [this] {
        return QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DTLAN"))
               + QStringLiteral(") AND (C.EXTRA = 'N') ");
    };

    // What was paid of each unit, commitment and sub-commitment in the month, cheques and withheld parts
    // alike: every record of one payment carries that total.
    db::Sql soma(QStringLiteral("SELECT T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, SUM(A.VALOR) AS VALOR") + kRateio);
    soma += mes();
    soma += QStringLiteral(" AND (A.VALOR > 0) ");
    soma += empresa;
    soma += QStringLiteral(" GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
    auto totais = std::make_shared<TotaisPorPagamento>(conexao(), soma);
    auto pago = umaVezPorLinha([totais](const Linha &l) { return totais->de(l.query()); });

    // The cheque parts, then the withheld parts shown with their payment's cheque: a real cheque before the
    // word DESCONTO, the first apportionment row among several.
    const QString colunas =
        QStringLiteral("SELECT DISTINCT T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
                       "CASE WHEN (E.BALCO_TCE LIKE '111110100%') THEN '111119900' ELSE E.BALCO_TCE END AS BALCO_TCE, "
                       "A.CONTA, G.VINCODIGO_TCE, E.CLASSPI, ");
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = colunas + chequeEscrito(QStringLiteral("A.CHEQN")) + QStringLiteral(" AS CHEQN") + kRateio;
    q += mes();
    // An apportionment without a cheque number is a cheque part too: only 'DESCONTO' is withheld.
    q += QStringLiteral(" AND (B.VADEM > 0) AND (A.CHEQN IS DISTINCT FROM 'DESCONTO') ");
    q += empresa;
    q += validos;
    q += QStringLiteral(" UNION ") + colunas + QStringLiteral("(SELECT FIRST 1 ")
         + chequeEscrito(QStringLiteral("A2.CHEQN"))
         + QStringLiteral(" FROM RATEIO_PAGAMENTO A2 INNER JOIN DESPES B2 ON B2.PKEMP = A2.PKEMP "
                          "INNER JOIN DESDIS C2 ON C2.FICHA = B2.FICHA "
                          "WHERE SUBSTRING(C2.CODLO FROM 2 FOR 5) = SUBSTRING(C.CODLO FROM 2 FOR 5) "
                          "AND A2.NEMPG = A.NEMPG AND A2.NUMSUB = A.NUMSUB "
                          "ORDER BY CASE WHEN A2.CHEQN = 'DESCONTO' THEN 1 ELSE 0 END, A2.ID) AS CHEQN")
         + kRateio;
    q += mes();
    q += QStringLiteral(" AND (B.VADEM > 0) AND (A.CHEQN = 'DESCONTO') ");
    q += empresa;
    q += validos;
    q += QStringLiteral(" ORDER BY 1, 2, 3, 4, 6, 9");

    e.escreve = [pago](const Linha &l) { return !pago(l).isZero(); };
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, numerico(5, QStringLiteral("UNIDADE"))},
                  {4, empenho(TipoNEMPG)},
                  {5, numerico(7, QStringLiteral("NUMSUB"))},
                  {6, data(QStringLiteral("DTLAN"))},
                  {7, sinal(16, QStringLiteral("VALOR PAGO"),
                            [pago](const Linha &l) { return valorComSinal(db::Value(pago(l))); })},
                  {8, numerico(12, QStringLiteral("CONTA"),
                               [](const Linha &l) {
                                   // Cash is sent as one account with no number.
                                   if (l.texto(QStringLiteral("BALCO_TCE")) == u"111119900")
                                       return db::Value(QStringLiteral("0"));
                                   return db::Value(l.texto(QStringLiteral("CONTA")).trimmed());
                               })},
                  {9, numerico(6, QStringLiteral("CHEQUE"), numeroDoCheque(QStringLiteral("CHEQN")))},
                  {10, fixo(11, QStringLiteral("00000000000"))},
                  {11, fixo(3, QStringLiteral("000"))},
                  {12, fixo(6, QStringLiteral("000000"))},
                  {13, fixo(12, QStringLiteral("000000000000"))},
                  {14, numerico(2, QStringLiteral("VINCODIGO_TCE"),
                                [](const Linha &l) {
                                    return db::Value(l.vazio(QStringLiteral("VINCODIGO_TCE"))
                                                         ? QStringLiteral("99")
                                                         : l.texto(QStringLiteral("VINCODIGO_TCE")));
                                })},
                  {15, bruto(1, QStringLiteral("CLASSPI"))},
                  {16, moldura()}};
    e.excedido = excedidoEmpenho(QStringLiteral("PAGAMENTOS"));
    executa(e);
}

void SagresExport::Retencao()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral(
            "SELECT DISTINCT T.CODAUDESP AS UNIDADE, B.NEMPG, A.NUMSUB, D.CODRE, SUM(A.VAREC) AS VAREC FROM RECEIT A "
            "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN RECDIS D ON D.FICHA = A.FICHA")
        + sql::unidade(QStringLiteral("C.CODLO"));
    q += QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(")");
    q += filtroEmpresa(QStringLiteral(" AND C.EMPRESA = "));
    q += QStringLiteral(" AND C.EXTRA = 'N' ");
    if (opcoes().validar)
        q += sql::credorComDocumento(QStringLiteral("E"));
    q += QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
    e.registro = {
        {1, moldura()},
        {2, ano()},
        {3, numerico(5, QStringLiteral("UNIDADE"))},
        {4, empenho(TipoNEMPG)},
        {5, numerico(7, QStringLiteral("NUMSUB"),
                     [](const Linha &l) {
                         return l.vazio(QStringLiteral("NUMSUB")) ? db::Value(QStringLiteral("1"))
                                                                  : l.valor(QStringLiteral("NUMSUB"));
                     })},
        {6, valor(16, QStringLiteral("VAREC"))},
        {7, numerico(2, QStringLiteral("TIPO DE RETENCAO"),
                     [](const Linha &l) { return db::Value(tipoRetencao(l.texto(QStringLiteral("CODRE")))); })},
        {8, moldura()}};
    e.excedido = excedidoEmpenho(QStringLiteral("RETENCAO"));
    executa(e);
}

}
