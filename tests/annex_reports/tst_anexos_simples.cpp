/*
 * Checks the simple annexes III, IV, XIII and XIV, forms that annex::relatorioAnexoSimples lays
 * out from the annex kind, a choice, the system source and a row count. The database gets no extra
 * seeding, and annex::linhasAnexoSimples reads that row count from it. The tests then check the
 * paper, orientation, titles, column texts, header and signature block on a single page.
 */
#include "AnnexFixture.h"
#include "annex_reports/AnexosSimples.h"
#include "report/Layout.h"

#include <QtTest>

using annex::AnexoSimples;

// Registers the enum with Qt's meta-type system, so QTest can store it in a data column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(annex::AnexoSimples)

class TestAnexosSimples : public AnnexTest {
    Q_OBJECT

private slots:
    void initTestCase() { prepareDatabase(); }

    // III and IV are expected in landscape and XIII and XIV in portrait. Each row lists the title
    // and column texts of that form.
    void formularioEmBranco_data()
    {
        QTest::addColumn<AnexoSimples>("anexo");
        QTest::addColumn<bool>("paisagem");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("III") << AnexoSimples::III << true
                             << QStringList{"ANEXO III",      "RELAÇÃO DOS DÉBITOS JUNTO AO RPPS",
                                            "Competência",    "cálculo R$",
                                            "Alíquota %",     "Saldo a Pagar R$",
                                            "Servidor",       "Relação dos Débitos Junto ao RPPS-Parcelamentos",
                                            "Data do acordo", "Saldo Inicial R$"};
        QTest::newRow("IV") << AnexoSimples::IV << true
                            << QStringList{"ANEXO IV",
                                           "RELAÇÃO DOS CRÉDITOS A RECEBER PELO RPPS",
                                           "Valor Devido R$",
                                           "Relação de Crédito Junto ao Executivo e Legislativo - Parcelamento",
                                           "Valor Parcelado R$",
                                           "Crédito a Receber R$"};
        QTest::newRow("XIII") << AnexoSimples::XIII << false
                              << QStringList{"ANEXO XIII",
                                             "DEMONSTRATIVO DAS TRANSFERÊNCIAS RECEBIDAS DOS ENTES CONSORCIADOS",
                                             "Nome do Município Participante",
                                             "VALOR RECEBIDO - R$",
                                             "No mês",
                                             "Acumulado",
                                             "Total Geral"};
        QTest::newRow("XIV") << AnexoSimples::XIV << false
                             << QStringList{"ANEXO XIV",
                                            "PROCESSO SELETIVO SIMPLIFICADO REALIZADO",
                                            "Lei Nº",
                                            "LICITATÓRIO",
                                            "REALIZADORA DA SELEÇÃO",
                                            "DATA PUBLICAÇÃO",
                                            "DA CONVOCAÇÃO"};
    }
    void formularioEmBranco()
    {
        QFETCH(AnexoSimples, anexo);
        QFETCH(bool, paisagem);
        QFETCH(QStringList, textos);

        // The header must show the entity text after its code and dash: "01 - PREFEITURA
        // MUNICIPAL" gives "Entidade: PREFEITURA MUNICIPAL".
        AnnexChoice c;
        c.CodEmp = QStringLiteral("01");
        c.entidade = QStringLiteral("01 - PREFEITURA MUNICIPAL");
        c.mes = 9;
        // The fresh database yields 0, and that 0 is passed on as the form's row count.
        const int linhas = annex::linhasAnexoSimples(m_db.connection());
        QCOMPARE(linhas, 0);
        const report::Document doc =
            report::layout(annex::relatorioAnexoSimples(anexo, c, annex::fonteDoSistema(), linhas));

        // A4 for every form; only the orientation varies by annex.
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.setup.paper, report::Paper::A4);
        QCOMPARE(doc.setup.orientation, paisagem ? report::Orientation::Landscape : report::Orientation::Portrait);
        const report::Page &p = doc.pages[0];
        // These texts are common to every form: page numbering, exercise year, entity, header and
        // signature block.
        textos << "Página 1 de 1"
               << "Exercício : 2013"
               << "Entidade: PREFEITURA MUNICIPAL"
               << "PREFEITURA MUNICIPAL DE SANTA RITA DO GURGUÉIA"
               << "ANTÔNIO CARLOS DE SOUSA"
               << "CONTADORA CRC-PI 004512/O-8";
        for (const QString &t : textos)
            QVERIFY2(p.contains(t), qPrintable(t));
        // a form to fill in by hand is not an empty report
        QVERIFY(!p.contains(report::Report().noDataMessage));
    }

    // A default choice with three rows still lays out one page, and with no entity set the label
    // reads Consolidado.
    void linhasDoComandoImprimemVazias()
    {
        const report::Document doc =
            report::layout(annex::relatorioAnexoSimples(AnexoSimples::XIV, AnnexChoice(), annex::fonteDoSistema(), 3));
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(doc.pages[0].contains(QStringLiteral("Entidade: Consolidado")));
    }
};

QTEST_MAIN(TestAnexosSimples)
#include "tst_anexos_simples.moc"
