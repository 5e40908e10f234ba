// Files 29 and 30: the month's postings (one header per SAGRES posting number) and their items (one per
// number and account). The numbers are given first, in a transaction that both files are read in and that is
// committed once file 30 has read them: another run that numbers the month meanwhile would change the numbers
// between the two files, or empty them, so it waits for this one instead (and is told another user is changing
// the month's data when its wait runs out).
#include "sagres_export/Renumeracao.h"
#include "sagres_export/SagresExport.h"
#include "sagres_export/writers/Solucoes.h"

#include "db/Database.h"
#include "shell/core/funcoes_tce.h"

#include <memory>
#include <utility>

using namespace funcoes_tce;

namespace sagres {

namespace {

const QString kTipo = QStringLiteral(
    "CASE WHEN (A.IE < 4) THEN '1' WHEN ((A.IE >=4) AND (A.IE < 32)) THEN '2' WHEN (A.IE >= 32) THEN '3' ELSE '0' "
    "END AS \"TIPO\"");
const QString kContaCaixa =
    QStringLiteral("CASE WHEN (A.BALCO LIKE '111110100%') THEN '111119900' ELSE A.BALCO END AS BALCO");

const QString kSolucaoLancamento = QStringLiteral("CONFIRA OS LANÇAMENTOS DO MÊS NO MODULO DIARIO/RAZAO");

// A line's net amount: a side left NULL counts as zero, so the line still counts in its posting.
const QString kValorLinha = QStringLiteral("COALESCE(A.CREDI,0)-COALESCE(A.DEBIT,0)");

// Postings of type 3 (and those without type) reach the court only in December.
QString clausulaIE(const QDate &dtIni)
{
    return dtIni.month() == 12 ? QString() : QStringLiteral(" AND (A.IE < 32) ");
}

// A lookup by posting number over a query ordered by number, walked in step with rows that come by
// ascending number: it holds one row, however many postings the month has.
class PorNumero {
public:
    PorNumero(db::Transaction &transacao, const db::Sql &c) : m_q(transacao, c, db::CallerWrites::No)
    {
        m_q.execute();
        avanca();
    }
    // Whether the query has a row for the number; the first such row is then the current one.
    bool posiciona(qint64 numero)
    {
        while (m_tem && m_numero < numero)
            avanca();
        return m_tem && m_numero == numero;
    }
    // The number's first text in the column that is not blank, "" when none is: a posting's history may
    // stand on any of its lines.
    QString primeiroTexto(qint64 numero, int coluna)
    {
        if (!posiciona(numero))
            return {};
        for (; m_tem && m_numero == numero; avanca())
            if (const QString t = m_q.text(coluna); !Vazio(t))
                return t;
        return {};
    }

private:
    void avanca()
    {
        m_tem = m_q.next();
        if (m_tem)
            m_numero = m_q.integer(0);
    }

    db::Query m_q;
    bool m_tem = false;
    qint64 m_numero = 0;
};

}

void SagresExport::LancamentoContabil()
{
    // The entity's condition on the postings of a given alias.
    const auto ugDe = [this](const QString &lancamentos) {
        return filtroEmpresa(QStringLiteral(" AND (%1.UG = ").arg(lancamentos), QStringLiteral(") "));
    };
    const db::Sql ug = ugDe(QStringLiteral("A"));

    ui().rotulo(QStringLiteral("29. [NUMERANDO LANÇAMENTOS] LANCAMENTO CONTABIL"));
    {
        const EsperaCancelavel espera(*this);   // the month's lines may be held by another user
        m_lancamentos = std::make_unique<db::Transaction>(conexao());
        numeraLancamentos(*m_lancamentos, dtIni, dtFim, opcoes().empresa);
    }
    db::Transaction &numeros = *m_lancamentos;
    ui().rotulo(QStringLiteral("29. LANCAMENTO CONTABIL"));

    // The first history of each number that is not blank.
    std::shared_ptr<PorNumero> historicos;
    {
        db::Sql c = QStringLiteral("SELECT DISTINCT D.SEQ_SAGRES, D.DISCRI FROM CONDIA_TCE D WHERE (NOT "
                                   "D.SEQ_SAGRES IS NULL) AND (")
                    + inMonth(QStringLiteral("D.DATAE")) + QStringLiteral(") ");
        c += ugDe(QStringLiteral("D"));
        c += QStringLiteral(" ORDER BY D.SEQ_SAGRES");
        historicos = std::make_shared<PorNumero>(numeros, c);
    }

    // One row per number and account (cash accounts as one) whose net amount is not zero at two decimals:
    // a number gets its header, once, when it has such a row. A number's lines share their date and type,
    // so grouping by them as well parts no account, and the month's lines are read once for both.
    const auto doMes = [this, ug] {
        db::Sql c = QStringLiteral(" FROM CONDIA_TCE A WHERE (") + inMonth(QStringLiteral("A.DATAE"))
                    + QStringLiteral(") AND (NOT A.BALCO IS NULL) ");
        c += ug;
        c += QStringLiteral(" AND (NOT A.SEQ_SAGRES IS NULL) ") + clausulaIE(dtIni);
        return c;
    };
    WriterSpec e;
    e.transacao = &numeros;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT A.SEQ_SAGRES, A.DATAE, ") + kTipo + QStringLiteral(", ") + kContaCaixa;
    q += doMes();
    // By ascending number: the court reads them in any order, people read them in this one.
    q += QStringLiteral(" GROUP BY 1, 2, 3, 4 HAVING CAST(SUM(") + kValorLinha
         + QStringLiteral(") AS NUMERIC(14,2)) <> 0 ORDER BY 1");
    // Postings there are, all netting to zero: the month still had something to export.
    e.semLinhas = [this, doMes, &numeros] {
        if (db::zeroOrOne<qint64>(numeros, QStringLiteral("SELECT FIRST 1 1") + doMes()))
            ARQUIVOEXPORTAR = true;
    };

    const QString seq = QStringLiteral("SEQ_SAGRES");
    auto anterior = std::make_shared<qint64>(-1);
    e.escreve = [anterior, seq](const Linha &l) {
        const qint64 numero = l.valor(seq).toInteger();
        return std::exchange(*anterior, numero) != numero;
    };
    auto historico = [historicos, seq](const Linha &l) {
        const QString h = historicos->primeiroTexto(l.valor(seq).toInteger(), 1);
        if (Vazio(h))
            return db::Value(QStringLiteral("HISTÓRICO NÃO INFORMADO"));
        // Cut first, then line breaks out: the text may come out shorter than its field.
        return db::Value(LimpaTexto(TiraQuebraLinha(h.left(150))));
    };
    e.registro = {{1, moldura()},
                  {2, numerico(8, seq)},
                  {3, data(QStringLiteral("DATAE"))},
                  {4, fixo(1, QStringLiteral("1"))},
                  {5, bruto(1, QStringLiteral("TIPO"))},
                  {6, bruto(150, historico)},
                  {7, moldura()}};
    e.excedido = {.TIPO = QStringLiteral("LANCAMENTO CONTABIL"),
                  .ID = coluna(seq),
                  .SOLUCAO = kSolucaoLancamento,
                  .porCampo = {{seq, solucoes::numeracaoDosLancamentos()}}};
    executa(e);
}

void SagresExport::LancamentoContabilItem()
{
    // Its own grouping is the non-zero test of file 29 at the level of the account: a number gets items
    // exactly when one of its accounts nets to a non-zero amount, which is when file 29 gave it a header
    // (a number's lines share their date and type, so grouping by the number alone sees the same sums).
    WriterSpec e;
    // Read from the numbers this run gave, which are committed once read (a run that did not number the
    // month reads what the database holds).
    e.transacao = m_lancamentos.get();
    db::Sql &q = e.consulta;
    // A line without amount on either side is kept for its error row, even where it nets its account to zero.
    const QString semValor = QStringLiteral("SUM(CASE WHEN A.CREDI IS NULL AND A.DEBIT IS NULL THEN 1 ELSE 0 END)");
    q = QStringLiteral("SELECT A.SEQ_SAGRES, ") + kContaCaixa + QStringLiteral(", SUM(") + kValorLinha
        + QStringLiteral(") AS VALOR, ") + semValor + QStringLiteral(" AS SEM_VALOR FROM CONDIA_TCE A WHERE (")
        + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(") AND (NOT A.SEQ_SAGRES IS NULL) ");
    q += filtroEmpresa(QStringLiteral(" AND A.UG = "));
    q += QStringLiteral(" ") + clausulaIE(dtIni) + QStringLiteral("GROUP BY 1, 2 HAVING CAST(SUM(") + kValorLinha
         + QStringLiteral(") AS NUMERIC(14,2)) <> 0 OR ") + semValor + QStringLiteral(" > 0 ORDER BY 1, 2");

    const QString seq = QStringLiteral("SEQ_SAGRES");
    const QString valorColuna = QStringLiteral("VALOR");
    const auto idItem = [seq](const Linha &l) {
        return QStringLiteral("(%1) (%2)").arg(l.texto(seq), l.texto(QStringLiteral("BALCO")).trimmed());
    };
    e.validacoes = {{.falha = [](const Linha &l) { return l.valor(QStringLiteral("SEM_VALOR")).toInteger() > 0; },
                     .TIPO = QStringLiteral("LANCAMENTO CONTABIL ITEM"),
                     .ERRO = QStringLiteral("LANÇAMENTO SEM VALOR A DÉBITO E A CRÉDITO"),
                     .SOLUCAO = kSolucaoLancamento,
                     .ID = idItem}};
    // An account that nets to zero has no item, as it has no share in its posting's header.
    e.escreve = [valorColuna](const Linha &l) { return l.valor(valorColuna).toDecimal().sign() != 0; };
    // Credits minus debits: "2" when not negative, "1" when negative; the amount goes without its sign.
    auto lado = [valorColuna](const Linha &l) {
        return db::Value(l.valor(valorColuna).toDecimal().sign() < 0 ? QStringLiteral("1") : QStringLiteral("2"));
    };
    e.registro = {{1, moldura()},      {2, numerico(8, seq)},       {3, zerosDireita(14, QStringLiteral("BALCO"))},
                  {4, bruto(1, lado)}, {5, valor(16, valorColuna)}, {6, moldura()}};
    e.excedido = {.TIPO = QStringLiteral("LANCAMENTO CONTABIL ITEM"),
                  .ID = idItem,
                  .SOLUCAO = kSolucaoLancamento,
                  .porCampo = {{seq, solucoes::numeracaoDosLancamentos()}}};
    executa(e);
    if (m_lancamentos) {
        m_lancamentos->commit();
        m_lancamentos.reset();
    }
}

}
