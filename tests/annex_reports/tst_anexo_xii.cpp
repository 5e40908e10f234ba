#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoXII.h"
#include "support/MessageRecorder.h"

#include <QtTest>

using kit::escolha;

namespace {

// Commitments of February and March on budget records of groups 001 and 002, on an extra-budget record
// of chart code 3211 and on another; one paid in full in March, one paid in part, one without a link
// group of its own, and one whose own link code differs from its record's. In April, one that names no
// creditor.
void insereRestos(db::Connection &c)
{
    // Dates are day.month.year. Commitment 301 is 1000.00 with 400.00 paid on 15 March, so from
    // March on it still owes 600.00, while at the end of February it owes the full 1000.00.
    const QStringList sql = {
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR A')",
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'FORNECEDOR B')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, PROJATIV, DOTAC, EXTRA, BALCO, "
        "VINGRUPO, VINCODIGO) VALUES (7, 1, '0100101', '01', '001', '01', '04', '2001', 0, 'S', '321100', '001', "
        "'001')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, PODER, ORGAO, UNIDADE, DOTAC, EXTRA, BALCO, VINGRUPO, VINCODIGO) "
        "VALUES (8, 1, '0100101', '01', '001', '01', 0, 'S', '411000', '001', '001')",
        // commitment, record, creditor, date, value, paid, on, link of the commitment
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (301, 301, 1, 1, '10.02.2013', 1000.00, 400.00, '15.03.2013', 0, '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VAPAG, DTPAG, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (302, 302, 2, 2, '05.03.2013', 200.00, 200.00, '20.03.2013', 0, '001', '002')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (303, 303, 3, 1, '01.03.2013', 500.00, 0, '002', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (304, 304, 7, 2, '02.03.2013', 150.00, 0, '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (305, 305, 8, 2, '02.03.2013', 100.00, 0, '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM) VALUES (306, 306, 1, 1, '03.03.2013', "
        "80.00, 0)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (307, 307, 1, 2, '04.03.2013', 60.00, 0, '001', '002')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (308, 308, 2, 1, '06.03.2013', 40.00, 0, '001', '001')",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, SUBEM, VINGRUPO, VINCODIGO) "
        "VALUES (309, 309, 1, NULL, '07.04.2013', 30.00, 0, '001', '001')",
    };
    executeAll(c, sql);
}

// "group/code number to-pay" per line
QString lista(const dataset::ClientDataSet &rows)
{
    // Records are taken in the dataset's own order, so the expected strings also fix the query's
    // order: by listed group, then code, then commitment number.
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << QStringLiteral("%1/%2 %3 %4")
                   .arg(rows.valueAt(i, "VINGRUPO").toString(), rows.valueAt(i, "VINCODIGO").toString(),
                        rows.valueAt(i, "NEMPG").toString(), rows.valueAt(i, "APAGAR").toString());
    // No records give an empty string, which is what the January row expects.
    return out.join(u',');
}

}

// Fixture for Annex XII; m_db and prepareDatabase come from the AnnexTest base.
class TestAnexoXII : public AnnexTest {
    Q_OBJECT

    dataset::ClientDataSet dados(const AnnexChoice &c, bool todos)
    {
        // Each call runs the query again, so a page test sees exactly the rows a data test would
        // for the same choice and flag.
        return annex::dadosAnexoXII(m_db.connection(), c, todos);
    }
    report::Document paginas(const AnnexChoice &c, bool todos)
    {
        // Building and laying out happen in one step; the tests only ever read the laid-out
        // document.
        return report::layout(annex::relatorioAnexoXII(c, dados(c, todos), annex::fonteDoSistema()));
    }

private slots:
    // Seeding happens once for the whole class, so every test reads the same commitments and no
    // test may change them.
    void initTestCase() { prepareDatabase({insereRestos}); }

    void restos_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QString>("linhas");
        // 302 is paid in full by the end of March; 306 has no link group of its own; 305's record is
        // extra-budget outside 3211
        QTest::newRow("budget records only")
            << 3 << "00"
            << ""
            << "" << false << "001/001 301 600.00,001/001 307 60.00,001/002 308 40.00,002/001 303 500.00";
        // The flag lets 304 in, whose record 7 has chart 321100. 305 stays out, because its record
        // 8 has chart 411000.
        QTest::newRow("with the 3211 extra-budget records")
            << 3 << "00"
            << ""
            << "" << true
            << "001/001 301 600.00,001/001 304 150.00,001/001 307 60.00,001/002 308 40.00,002/001 303 500.00";
        // the group is the record's, the code the commitment's
        QTest::newRow("group 001 code 002") << 3 << "00"
                                            << "001"
                                            << "002" << false << "001/001 307 60.00";
        // Only 303 is expected for entity 03, even with the flag set.
        QTest::newRow("entity 03") << 3 << "03"
                                   << ""
                                   << "" << true << "002/001 303 500.00";
        // at the end of February the March payment has not happened yet
        QTest::newRow("February") << 2 << "00"
                                  << ""
                                  << "" << false << "001/001 301 1000.00";
        // still owed without a creditor
        QTest::newRow("April") << 4 << "00"
                               << ""
                               << "" << false
                               << "001/001 301 600.00,001/001 307 60.00,001/001 309 30.00,001/002 308 40.00,"
                                  "002/001 303 500.00";
        // January comes before every commitment date, so nothing is owed.
        QTest::newRow("January: nothing") << 1 << "00"
                                          << ""
                                          << "" << true << "";
    }
    void restos()
    {
        QFETCH(int, mes);
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(bool, todos);
        QFETCH(QString, linhas);
        // The group-and-code row shows that the listed link is not what the code filter tests. 307
        // is listed as 001/001 yet matches code 002 through its commitment's own code. 308 is
        // listed under code 002 but its commitment says 001, so it does not match.
        QCOMPARE(lista(dados(escolha(mes, empresa, grupo, codigo), todos)), linhas);
    }

    void pergunta_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("todos");
        QTest::newRow("Yes") << int(ui::Answer::Yes) << true;
        QTest::newRow("No") << int(ui::Answer::No) << false;
    }
    // MessageRecorder captures the box that relacionaTodosOsEmpenhos shows and answers it with the
    // queued reply, so no user is needed; Yes must give true and No false.
    void pergunta()
    {
        QFETCH(int, resposta);
        QFETCH(bool, todos);
        MessageRecorder recorder;
        recorder.answerNext(ui::Answer(resposta));
        QCOMPARE(annex::relacionaTodosOsEmpenhos(), todos);
        // QList::value(0) returns a default Message when nothing was shown, so the comparisons
        // below fail rather than crash.
        const ui::Message &m = recorder.shown().value(0);
        QCOMPARE(m.text, QStringLiteral("Deseja Relacionar Todos os Empenhos Independente do Exercício ?"));
        QCOMPARE(m.caption, QStringLiteral(" Aviso"));
        QCOMPARE(m.buttons, ui::Buttons::YesNo);
    }

    // Each Sub Total Geral line carries two figures, the committed value and the value still to
    // pay. With budget records only, link 001/001 holds 301 (1000.00, 600.00) and 307 (60.00,
    // 60.00), giving 1.060,00 and 660,00. The total is 1060 + 40 + 500 = 1.600,00 and 660 + 40 +
    // 500 = 1.200,00. With the flag set, 304 adds 150.00 to both figures of that link and of the
    // total.
    void subtotais_data()
    {
        QTest::addColumn<bool>("todos");
        QTest::addColumn<QStringList>("subtotais");
        QTest::addColumn<QStringList>("total");
        // one subtotal per link code, a single commitment included; the total adds them
        QTest::newRow("budget records only")
            << false << QStringList{"1.060,00", "660,00", "40,00", "40,00", "500,00", "500,00"}
            << QStringList{"1.600,00", "1.200,00"};
        QTest::newRow("all exercises") << true
                                       << QStringList{"1.210,00", "810,00", "40,00", "40,00", "500,00", "500,00"}
                                       << QStringList{"1.750,00", "1.350,00"};
    }
    void subtotais()
    {
        QFETCH(bool, todos);
        QFETCH(QStringList, subtotais);
        QFETCH(QStringList, total);
        const report::Document doc = paginas(escolha(3), todos);
        // March fits on one page, so the lookups below read only pages[0].
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        // There is one subtotal label per link present in March: 001/001, 001/002 and 002/001.
        const auto linhas = kit::itens(p, QStringLiteral("Sub Total Geral"));
        QCOMPARE(int(linhas.size()), 3);
        QStringList achados;
        for (const report::TextItem *l : linhas)
            achados << kit::naLinha(p, l);
        QCOMPARE(achados, subtotais);
        // mesmaLinha returns the other texts on the line of the Total Geral label.
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("Total Geral")), total);
    }

    // Uses March without the flag. It checks the header, the column titles, the detail line of 301
    // (date with slashes, creditor, record code, 600,00 to pay), the link columns and the
    // signature block.
    void pagina()
    {
        const report::Document doc = paginas(escolha(3), false);
        const report::Page &p = doc.pages[0];
        for (const char *t : {"ANEXO XII", "RELAÇÃO DE RESTOS A PAGAR", "Exercício : 2013", "Entidade: Consolidado",
                              "Fonte de", "Recurso", "001 001", "002 001", "301", "10/02/2013", "FORNECEDOR A",
                              "0100101", "Valor a Pagar", "600,00", "MARIA DAS GRAÇAS RIBEIRO"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        // No group is chosen, so the link label is empty and no page may carry a raw VINGRUPO =
        // filter text.
        QVERIFY(!kit::textos(doc).contains(QStringLiteral("VINGRUPO = ")));
    }

    // 309 has a NULL creditor but is still owed in April, so it gets a line of its own with no
    // name on it.
    void semCredor()
    {
        const report::Document doc = paginas(escolha(4), false);
        const report::Page &p = doc.pages[0];
        // its line has no name; the totals count it
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("309")),
                 (QStringList{"001 001", "07/04/2013", "0100101", "04", "2001", "30,00", "30,00"}));
        // April adds only 309 to March's set, so the totals are 1.600,00 + 30,00 and 1.200,00 +
        // 30,00.
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("Total Geral")), (QStringList{"1.630,00", "1.230,00"}));
    }

    // Even an empty month prints the title and a zero Total Geral line beside the no-data message.
    void mesSemRestos()
    {
        const report::Document doc = paginas(escolha(1), true);
        QVERIFY(doc.pages[0].contains(QStringLiteral("Nenhum registro encontrado.")));
        QVERIFY(doc.pages[0].contains(QStringLiteral("RELAÇÃO DE RESTOS A PAGAR")));
        QCOMPARE(kit::mesmaLinha(doc.pages[0], QStringLiteral("Total Geral")), (QStringList{"0,00", "0,00"}));
    }

    // Renders March with the flag to PDF. The sheet is 297 by 210 mm, and 1.350,00 is the to-pay
    // total that only appears when 304 is included.
    void pdf()
    {
        const kit::Pdf pdf = kit::pdf(paginas(escolha(3), true));
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 297, 210));   // A4, landscape
        QVERIFY(pdf.texto.contains(QStringLiteral("ANEXO XII")));
        QVERIFY(pdf.texto.contains(QStringLiteral("Exercício : 2013")));
        QVERIFY(pdf.texto.contains(QStringLiteral("1.350,00")));
    }
};

QTEST_MAIN(TestAnexoXII)
#include "tst_anexo_xii.moc"
