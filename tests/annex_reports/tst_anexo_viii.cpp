/*
 * Tests the Annex VIII list of commitments issued in a month. insereEmpenhos seeds creditors,
 * commitments and sub-payments once. dados calls annex::dadosAnexoVIII with the choice and whether
 * annulments are hidden, and paginas lays that data out as a report. empenhos checks which
 * commitments are listed and their value, paid and to-pay amounts; other slots check the Yes/No
 * question that decides the hiding, the three totals, the page text, an empty month and the PDF
 * page size.
 */
#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoVIII.h"
#include "support/MessageRecorder.h"

#include <QtTest>

using kit::dec;
using kit::escolha;

namespace {

// September's commitments: paid in part, in full, only later, an annulment, a zero commitment, one
// whose payments of the month add up negative; and those never listed (other type, August, no link,
// September of the year before: carried over, paid then). One of 1 January.
void insereEmpenhos(db::Connection &c)
{
    // Commitment 104 points to 101 through PKEMPA and has no TPEM; 109 has SUBEM 1, and its
    // payments come from its two DESSUB rows rather than from VAPAG.
    const QStringList sql = {
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR A')",
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'FORNECEDOR B')",
        "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.00', 'MATERIAL DE CONSUMO')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, SUBEM, TPEM, VINGRUPO, VINCODIGO, "
        "CATEC) "
        "VALUES (101, 101, 1, 1, '03.09.2013', 1000.00, 400.00, '10.09.2013', 0, 'OR', '001', '001', '3.3.90.30.00')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (102, 102, 3, 2, '04.09.2013', 500.00, 500.00, '20.09.2013', 0, 'ES', '002', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (103, 103, 1, 1, '05.09.2013', 300.00, 300.00, '05.10.2013', 0, 'GL', '001', '002')",
        "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (104, 101, 104, 1, 1, '12.09.2013', -200.00, 0, '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (105, 105, 1, 1, '06.09.2013', 0, 0, 'OR', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (106, 106, 1, 1, '07.09.2013', 50.00, 0, 'XX', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (107, 107, 1, 1, '08.08.2013', 80.00, 0, 'OR', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, TPEM) "
        "VALUES (108, 108, 2, 1, '09.09.2013', 250.00, 0, 'OR')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (109, 109, 1, 2, '10.09.2013', 100.00, 1, 'OR', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (110, 1411, 1, 2, '03.09.2012', 700.00, 300.00, '10.09.2012', 0, 'OR', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, TPEM, VINGRUPO, VINCODIGO) "
        "VALUES (111, 1, 1, 1, '01.01.2013', 90.00, 0, 'OR', '001', '001')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (109, 1, '15.09.2013', 30.00)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (109, 2, '16.09.2013', -50.00)",
    };
    executeAll(c, sql);
}

// "number value paid to-pay" per line
QString lista(const dataset::ClientDataSet &rows)
{
    QStringList out;
    // Each row becomes "NEMPG VADEM VAPAG APAGAR" and rows are joined by commas; a missing paid
    // amount reads as '-' in the expected strings.
    for (int i = 0; i < rows.recordCount(); ++i)
        out << QStringList{kit::campo(rows, i, "NEMPG"), kit::campo(rows, i, "VADEM"), kit::campo(rows, i, "VAPAG"),
                           kit::campo(rows, i, "APAGAR")}
                   .join(u' ');
    return out.join(u',');
}

}

class TestAnexoVIII : public AnnexTest {
    Q_OBJECT

    dataset::ClientDataSet dados(const AnnexChoice &c, bool semCancelamentos)
    {
        // semCancelamentos has no default here, so every caller states whether annulments are
        // hidden.
        return annex::dadosAnexoVIII(m_db.connection(), c, semCancelamentos);
    }
    report::Document paginas(const AnnexChoice &c, bool semCancelamentos)
    {
        // Builds the month's list and lays it out as the Annex VIII report with the system font.
        return report::layout(annex::relatorioAnexoVIII(c, dados(c, semCancelamentos), annex::fonteDoSistema()));
    }

private slots:
    // Seeds once; every slot reads the same commitments.
    void initTestCase() { prepareDatabase({insereEmpenhos}); }

    void empenhos_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("semCancelamentos");
        QTest::addColumn<QString>("linhas");
        // paid in part; in full; paid only in October; an annulment; zero; payments of the month below zero
        QTest::newRow("all") << 9 << "00"
                             << ""
                             << "" << false
                             << "101 1000.00 400.00 600.00,102 500.00 500.00 0.00,103 300.00 - 300.00,"
                                "104 -200.00 - -200.00,105 0.00 - 0.00,109 100.00 -20.00 100.00";
        // Hiding drops the annulment 104 and also the zero commitment 105, but keeps 109 even
        // though its payments add up negative.
        QTest::newRow("annulments hidden") << 9 << "00"
                                           << ""
                                           << "" << true
                                           << "101 1000.00 400.00 600.00,102 500.00 500.00 0.00,"
                                              "103 300.00 - 300.00,109 100.00 -20.00 100.00";
        // Only commitment 102 is listed for entity 03.
        QTest::newRow("entity 03") << 9 << "03"
                                   << ""
                                   << "" << false << "102 500.00 500.00 0.00";
        // The group and code filter matches the commitment's own VINGRUPO/VINCODIGO, and only 103
        // carries 001 with 002.
        QTest::newRow("commitment's group 001 code 002") << 9 << "00"
                                                         << "001"
                                                         << "002" << false << "103 300.00 - 300.00";
        // the month of the exercise, from its 1st
        QTest::newRow("January") << 1 << "00"
                                 << ""
                                 << "" << false << "1 90.00 - 90.00";
    }
    void empenhos()
    {
        QFETCH(int, mes);
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(bool, semCancelamentos);
        QFETCH(QString, linhas);
        QCOMPARE(lista(dados(escolha(mes, empresa, grupo, codigo), semCancelamentos)), linhas);
    }

    void pergunta_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("oculta");
        // A Yes answer hides the annulments and a No answer keeps them.
        QTest::newRow("Yes") << int(ui::Answer::Yes) << true;
        QTest::newRow("No") << int(ui::Answer::No) << false;
    }
    void pergunta()
    {
        QFETCH(int, resposta);
        QFETCH(bool, oculta);
        MessageRecorder recorder;
        // The recorder returns the queued answer to the next message instead of waiting for a
        // user, and it keeps every message shown.
        recorder.answerNext(ui::Answer(resposta));
        QCOMPARE(annex::ocultaCancelamentos(), oculta);
        // Exactly one question is asked for each call.
        QCOMPARE(recorder.shown().size(), 1);
        const ui::Message &m = recorder.shown().first();
        QCOMPARE(m.text, QStringLiteral("Deseja ocultar os Empenhos de Cancelamento (-) ?"));
        QCOMPARE(m.caption, QStringLiteral("Aviso"));
        QCOMPARE(m.buttons, ui::Buttons::YesNo);
        QCOMPARE(m.icon, ui::Icon::Question);
    }

    void totais_data()
    {
        QTest::addColumn<bool>("semCancelamentos");
        QTest::addColumn<QString>("empenhado");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("aPagar");
        // With annulments listed, the value is 1000 + 500 + 300 - 200 + 0 + 100 = 1700, paid is
        // 400 + 500 - 20 = 880, and to-pay is 600 + 0 + 300 - 200 + 0 + 100 = 800.
        QTest::newRow("annulments listed and summed") << false << "1.700,00"
                                                      << "880,00"
                                                      << "800,00";
        // Without 104's -200, the value and to-pay sums rise to 1900 and 1000; paid stays 880
        // because 104 and 105 paid nothing.
        QTest::newRow("annulments hidden") << true << "1.900,00"
                                           << "880,00"
                                           << "1.000,00";
    }
    void totais()
    {
        QFETCH(bool, semCancelamentos);
        QFETCH(QString, empenhado);
        QFETCH(QString, pago);
        QFETCH(QString, aPagar);
        const report::Document doc = paginas(escolha(9), semCancelamentos);
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        // the three sums of the listed lines stand on the total's line
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("Total Geral")), (QStringList{empenhado, pago, aPagar}));
    }

    void pagina()
    {
        // Group 001 with an empty code: the header shows the filter with the code left blank, and
        // 101, 104 and 109 are listed.
        const report::Document doc = paginas(escolha(9, QStringLiteral("00"), QStringLiteral("001")), false);
        const report::Page &p = doc.pages[0];
        // Both the annulment's -200,00 and 109's -20,00 payment are printed with their minus sign.
        for (const char *t : {"ANEXO VIII", "RELAÇÃO DE EMPENHOS EMITIDOS", "Referência : SETEMBRO DE 2013",
                              "VINGRUPO = 001 VINCODIGO = ", "Nº do", "Valor a Pagar", "Nome do Credor", "101",
                              "03/09/2013", "01.001.01", "3.3.90.30.00", "FORNECEDOR A", "-200,00", "-20,00"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        // commitment 102 is of group 002
        QVERIFY(!p.contains(QStringLiteral("102")));
    }

    void mesSemEmpenhos()
    {
        // November has no commitments; the count of three "0,00" below matches the three sums of
        // the total line with nothing to add.
        const report::Document doc = paginas(escolha(11), false);
        QVERIFY(doc.pages[0].contains(QStringLiteral("Nenhum registro encontrado.")));
        QVERIFY(doc.pages[0].contains(QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS")));
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("0,00")), 3);
    }

    void pdf()
    {
        // Annulments are listed, so the PDF text holds the total of 1.700,00.
        const kit::Pdf pdf = kit::pdf(paginas(escolha(9), false));
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 279, 216));   // letter, landscape
        QVERIFY(pdf.texto.contains(QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS")));
        QVERIFY(pdf.texto.contains(QStringLiteral("Total Geral")));
        QVERIFY(pdf.texto.contains(QStringLiteral("1.700,00")));
    }
};

QTEST_MAIN(TestAnexoVIII)
#include "tst_anexo_viii.moc"
