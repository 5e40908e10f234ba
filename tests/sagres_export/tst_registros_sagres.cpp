#include "ExportFixture.h"

#include <QtTest>
#include <map>

using namespace sagres;

// Every writer's record, as the court lays it out: its fields numbered 1, 2, ... in file order, and the
// widths adding up to the record's length. The tables are read from one run over an empty database that
// no option or month leaves a writer out of (January, with the chart of accounts and the suppliers).
class TstRegistrosSagres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void registro_data();
    void registro();
    void todoEscritorTemComprimento();

private:
    struct Registros {
        std::vector<Registro> registros;   // one per executa: the writers of two parts give two
        std::vector<Registro> finais;
    };
    std::map<QString, Registros> m_porArquivo;   // by file name
};

namespace {

// The record lengths of the court's layout, by file: each row's record and the final record after the rows
// (0: none).
struct Comprimento {
    const char *arquivo;
    int registro;
    int final = 0;
};
const Comprimento kComprimentos[] = {
    {"Orcamento.txt", 48},
    {"UnidadeOrcamentaria.txt", 156},
    {"Programas.txt", 236},
    {"Acao.txt", 87},
    {"Dotacao.txt", 94},
    {"ElencoContas.txt", 458, 458},
    {"CadastroContas.txt", 108},
    {"RelacionamentoReceitaOrcamentaria.txt", 124},
    {"RelacionamentoReceitaExtra.txt", 34},
    {"RelacionamentoDespesaExtra.txt", 34},
    {"PrevisaoReceita.txt", 41},
    {"AtualizacaoOrcamentaria.txt", 72},
    {"Decretos.txt", 40},
    {"Empenhos.txt", 639},
    {"EmpenhoEstorno.txt", 209},
    {"Liquidacao.txt", 87},
    {"Pagamentos.txt", 112},
    {"Retencao.txt", 53},
    {"ReceitaOrcamentaria.txt", 38},
    {"ReceitaExtra.txt", 43},
    {"DespesaExtra.txt", 43},
    {"RestosInscritos.txt", 679},
    {"EstornoRestos.txt", 180},
    {"PagamentosRestos.txt", 112},
    {"RetencaoRestos.txt", 53},
    {"ConciliacaoBancaria.txt", 225},
    {"SaldoInicial.txt", 41},
    {"SaldoMensal.txt", 41},
    {"LancamentoContabil.txt", 180},
    {"LancamentoContabilItem.txt", 51},
    {"Fornecedores.txt", 169},
    {"ExcessoArrecadacao.txt", 45},
    {"LiquidacaoRestoEstorno.txt", 209},
    {"PagamentoEstorno.txt", 209},
    {"LiquidacaoEstorno.txt", 209},
    {"LiquidacaoResto.txt", 87},
    {"PagamentoRestoEstorno.txt", 209},
    {"AgentePolitico.txt", 217},
    {"Ordenador.txt", 37},
    {"Gestor.txt", 32},
    {"DadosEstatisticos.txt", 138},
    {"Veiculos.txt", 137},
    {"UtilizacaoVeiculos.txt", 41},
};

// The first field whose number is not its place, as "field 3 numbered 4"; empty when they all run 1..n.
QString foraDeOrdem(const Registro &r)
{
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i].numero != int(i) + 1)
            return QStringLiteral("campo %1 numerado %2").arg(i + 1).arg(r[i].numero);
    return {};
}

}

void TstRegistrosSagres::initTestCase()
{
    ExportFixture f;
    UiComListagens ui;
    SagresExport run(f.ambiente(), ui);
    run.setObservador([this](const Escritor &e, const WriterSpec &s) {
        Registros &r = m_porArquivo[e.arquivo];
        r.registros.push_back(s.registro);
        if (!s.registroFinal.empty())
            r.finais.push_back(s.registroFinal);
    });
    ExportOptions o = f.opcoes(1);
    o.elenco = true;
    run.btnGeraArqClick(o);
}

void TstRegistrosSagres::cleanupTestCase()
{
    m_porArquivo.clear();
}

void TstRegistrosSagres::registro_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("comprimento");
    QTest::addColumn<int>("comprimentoFinal");
    for (const Comprimento &c : kComprimentos)
        QTest::newRow(c.arquivo) << QString::fromLatin1(c.arquivo) << c.registro << c.final;
}

void TstRegistrosSagres::registro()
{
    QFETCH(QString, arquivo);
    QFETCH(int, comprimento);
    QFETCH(int, comprimentoFinal);
    const auto it = m_porArquivo.find(arquivo);
    QVERIFY2(it != m_porArquivo.end(), "the writer built no record");
    for (const Registro &r : it->second.registros) {
        QCOMPARE(foraDeOrdem(r), QString());
        QCOMPARE(sagres::comprimento(r), comprimento);
    }
    QCOMPARE(int(it->second.finais.size()), comprimentoFinal ? 1 : 0);
    for (const Registro &r : it->second.finais) {
        QCOMPARE(foraDeOrdem(r), QString());
        QCOMPARE(sagres::comprimento(r), comprimentoFinal);
    }
}

// A writer added to the driver's table is walked too, once its length is in the table above.
void TstRegistrosSagres::todoEscritorTemComprimento()
{
    for (const Escritor &e : escritores()) {
        const bool temComprimento = std::any_of(std::begin(kComprimentos), std::end(kComprimentos),
                                                [&](const Comprimento &c) { return e.arquivo == c.arquivo; });
        QVERIFY2(temComprimento, qPrintable(e.arquivo));
    }
}

QTEST_MAIN(TstRegistrosSagres)
#include "tst_registros_sagres.moc"
