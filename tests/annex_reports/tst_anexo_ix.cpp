/*
 * Checks the annex of payments made in a month: which apportioned payments it lists, how they
 * print, the warning about payments without apportionment, the form and the PDF. initTestCase
 * loads suppliers, one account, three commitments with their parcels and payment apportionment
 * rows. The data slots call annex::dadosAnexoIX with a choice and a TiposPagamento, and paginas
 * lays the same call's rows out as a report. lista renders rows as text so a whole result is
 * compared at once.
 */
#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoIX.h"
#include "support/MessageRecorder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using annex::TiposPagamento;
using kit::escolha;

namespace {

// Apportioned payments of September on a budget commitment (two rows of one cheque, a DESCON document
// on the last day in the afternoon), on an extra-budget one and on one of entity 3; one on 1 January
// and one in October. Sub-commitment 3 of commitment 201 is paid in September without apportionment.
void inserePagamentos(db::Connection &c)
{
    // Payments 1 and 2 share cheque 000501 of parcel 1 and show as one line of 400.00 + 100.00 =
    // 500.00 with discount 20.00 + 5.00 = 25.00. Payment 3, at 16:00 on 30 September, still falls
    // in September; payment 4 has no DESCO; payment 5 is on 1 January and payment 7 in October.
    // Parcel 3 of commitment 201 has no apportionment row.
    const QStringList sql = {
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR A')",
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'FORNECEDOR B')",
        "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('2001', '001', '311200', 1, "
        "'001', '001')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, DOTAC, EXTRA, VINGRUPO, VINCODIGO) "
        "VALUES (7, 1, '0100101', '01', '001', '01', 0, 'S', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, PROC, VINGRUPO, VINCODIGO) "
        "VALUES (201, 201, 1, 1, '02.09.2013', 1000.00, 3, 'P-1', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, PROC, VINGRUPO, VINCODIGO) "
        "VALUES (202, 202, 7, 2, '03.09.2013', 300.00, 0, 'P-2', '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, PROC, VINGRUPO, VINCODIGO) "
        "VALUES (203, 203, 3, 1, '02.01.2013', 500.00, 0, 'P-3', '002', '001')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (201, 1, '10.09.2013', 500.00)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (201, 2, '30.09.2013', 50.00)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (201, 3, '12.09.2013', 80.00)",
        // ID, commitment, parcel, day, account, document, value, discount
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, DESCO) "
        "VALUES (1, 201, 1, '10.09.2013', '2001', '000501', 400.00, 20.00)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, DESCO) "
        "VALUES (2, 201, 1, '10.09.2013', '2001', '000501', 100.00, 5.00)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, DESCO) "
        "VALUES (3, 201, 2, '30.09.2013 16:00', '2001', 'DesCon0001', 50.00, 50.00)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, CONTA, CHEQN, VALOR) "
        "VALUES (4, 202, '15.09.2013', '2001', '000502', 300.00)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, CONTA, CHEQN, VALOR, DESCO) "
        "VALUES (5, 203, '01.01.2013', '2001', '000001', 70.00, 0)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, CONTA, CHEQN, VALOR, DESCO) "
        "VALUES (6, 203, '20.09.2013', '2001', '000503', 250.00, 0)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, CONTA, CHEQN, VALOR, DESCO) "
        "VALUES (7, 201, '05.10.2013', '2001', '000601', 10.00, 0)",
    };
    executeAll(c, sql);
}

// "commitment document paid discount" per line
QString lista(const dataset::ClientDataSet &rows)
{
    // DESCO goes through kit::campo, so a null discount shows as '-' while the other fields print
    // as stored.
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << QStringList{rows.valueAt(i, "NEMPG").toString(), rows.valueAt(i, "NROCHEQUE").toString(),
                           rows.valueAt(i, "VAPAG").toString(), kit::campo(rows, i, "DESCO")}
                   .join(u' ');
    return out.join(u',');
}

}

class TestAnexoIX : public AnnexTest {
    Q_OBJECT

    report::Document paginas(const AnnexChoice &c, TiposPagamento t)
    {
        const auto rows = annex::dadosAnexoIX(m_db.connection(), c, t);
        return report::layout(annex::relatorioAnexoIX(c, t, rows, annex::fonteDoSistema()));
    }

private slots:
    // Runs once before the other slots, so every case reads the same payments.
    void initTestCase() { prepareDatabase({inserePagamentos}); }

    void pagamentos_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("empresa");
        // orcamentaria and extra become the TiposPagamento; each row sets at least one of them.
        QTest::addColumn<bool>("orcamentaria");
        QTest::addColumn<bool>("extra");
        QTest::addColumn<QString>("linhas");
        // one cheque's rows summed; a DESCON document in any case shows no discount
        QTest::newRow("budget (default)")
            << 9 << "00" << true << false << "201 000501 500.00 25.00,201 DesCon0001 50.00 0.00,203 000503 250.00 0.00";
        // Only commitment 202, whose FICHA 7 is marked EXTRA 'S' in DESDIS, is extra-budget; its
        // null discount prints '-'.
        QTest::newRow("extra-budget") << 9 << "00" << false << true << "202 000502 300.00 -";
        // With both types the lines come in commitment order, 202 between 201 and 203.
        QTest::newRow("both") << 9 << "00" << true << true
                              << "201 000501 500.00 25.00,201 DesCon0001 50.00 0.00,202 000502 300.00 -,"
                                 "203 000503 250.00 0.00";
        // Entity 03 keeps only commitment 203's September payment.
        QTest::newRow("entity 03") << 9 << "03" << true << true << "203 000503 250.00 0.00";
        // Payment 5, on 1 January, shows that January's period starts on its first day.
        QTest::newRow("January from the 1st") << 1 << "00" << true << false << "203 000001 70.00 0.00";
    }
    void pagamentos()
    {
        QFETCH(int, mes);
        QFETCH(QString, empresa);
        QFETCH(bool, orcamentaria);
        QFETCH(bool, extra);
        QFETCH(QString, linhas);
        // escolha(mes, empresa) sets the month's period and entity; the braces build the
        // TiposPagamento.
        QCOMPARE(lista(annex::dadosAnexoIX(m_db.connection(), escolha(mes, empresa), {orcamentaria, extra})), linhas);
    }

    void vinculoDoEmpenho()
    {
        // Group 002 matches only commitment 203's VINGRUPO, so its September payment is all that
        // remains though both types are asked for.
        const auto rows = annex::dadosAnexoIX(m_db.connection(),
                                              escolha(9, QStringLiteral("00"), QStringLiteral("002")), {true, true});
        QCOMPARE(lista(rows), QStringLiteral("203 000503 250.00 0.00"));
    }

    void avisoDeRateio_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("aviso");
        // Sub-commitment 3 of 201, paid on 12 September, has no apportionment row, so one message
        // is expected.
        QTest::newRow("a September payment without apportionment") << 9 << true;
        QTest::newRow("November: none") << 11 << false;
    }
    void avisoDeRateio()
    {
        QFETCH(int, mes);
        QFETCH(bool, aviso);
        MessageRecorder recorder;
        annex::avisaPagamentosSemRateio(m_db.connection(), escolha(mes));
        QCOMPARE(recorder.shown().size(), aviso ? 1 : 0);
        if (aviso) {
            const ui::Message &m = recorder.shown().first();
            QCOMPARE(m.text, QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                                            "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de "
                                            "pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"!"));
            QCOMPARE(m.buttons, ui::Buttons::YesNo);
            QCOMPARE(m.icon, ui::Icon::Information);
        }
    }

    void tipo_data()
    {
        QTest::addColumn<bool>("orcamentaria");
        QTest::addColumn<bool>("extra");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("total");
        // the total adds the lines shown: 500 + 50 + 250
        QTest::newRow("budget") << true << false << "ORÇAMENTÁRIA"
                                << "800,00";
        QTest::newRow("extra-budget") << false << true << "EXTRA ORÇAMENTÁRIA"
                                      << "300,00";
        // With both types no type heading is printed; the total is 800.00 + 300.00.
        QTest::newRow("both") << true << true << ""
                              << "1.100,00";
    }
    void tipo()
    {
        QFETCH(bool, orcamentaria);
        QFETCH(bool, extra);
        QFETCH(QString, tipo);
        QFETCH(QString, total);
        const report::Document doc = paginas(escolha(9), {orcamentaria, extra});
        const report::Page &p = doc.pages[0];
        QVERIFY(p.contains(QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS")));
        // A given type must be printed; with none, neither heading may appear.
        QVERIFY(!tipo.isEmpty()
                    ? p.contains(tipo)
                    : !p.contains(QStringLiteral("ORÇAMENTÁRIA")) && !p.contains(QStringLiteral("EXTRA ORÇAMENTÁRIA")));
        // The first text right of 'Total Geral' is the sum.
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("Total Geral")).value(0), total);
    }

    void pagina()
    {
        // 02/09/2013 is commitment 201's date; 10/09/2013 and 30/09/2013 are its payment dates.
        const report::Document doc = paginas(escolha(9), {true, false});
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        for (const char *t : {"ANEXO IX", "Referência : SETEMBRO DE 2013", "Descontos", "Conta", "Pagadora", "Credor",
                              "201", "02/09/2013", "10/09/2013", "30/09/2013", "2001", "000501", "500,00", "25,00",
                              "FORNECEDOR A", "Total Geral", "800,00"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
    }

    void mesSemPagamentos()
    {
        // November has no payments, so the page carries the no-record message.
        const report::Document doc = paginas(escolha(11), {true, false});
        QVERIFY(doc.pages[0].contains(QStringLiteral("Nenhum registro encontrado.")));
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("0,00")), 2);
    }

    void formulario()
    {
        // Month 9, consolidated: the budget box starts checked and the extra-budget one unchecked.
        TFAnexo_IX form(escolha(9));
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("Pagementos Realizados - (Consolidado)"));
        QVERIFY(form.ckOrca->isChecked());
        QVERIFY(!form.ckExtra->isChecked());
        QVERIFY(form.btnOk->isEnabled());
        // neither box: nothing to print
        form.ckOrca->setChecked(false);
        QVERIFY(!form.btnOk->isEnabled());
        form.ckExtra->setChecked(true);
        QVERIFY(form.btnOk->isEnabled());
        // tipos() follows the boxes' current states.
        QCOMPARE(form.tipos().orcamentaria, false);
        QCOMPARE(form.tipos().extra, true);
    }

    void pdf()
    {
        // Both types fit on one landscape letter page; 1.100,00 totals the four lines.
        const kit::Pdf pdf = kit::pdf(paginas(escolha(9), {true, true}));
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 279, 216));   // letter, landscape
        QVERIFY(pdf.texto.contains(QStringLiteral("RELAÇÃO DE PAGAMENTOS REALIZADOS")));
        QVERIFY(pdf.texto.contains(QStringLiteral("1.100,00")));
    }
};

QTEST_MAIN(TestAnexoIX)
#include "tst_anexo_ix.moc"
