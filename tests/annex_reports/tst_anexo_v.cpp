/*
 * Tests the revenue-execution annex (Anexo V) against a seeded revenue code table, forecasts and
 * collections. initTestCase seeds the rows once. Each slot then either asks dadosAnexoV for the
 * level rows and totals of a month, entity and link choice, or runs relatorioAnexoV and
 * report::layout to check the laid-out page and its PDF. The helpers flatten a dataset into comma-
 * or space-joined text, so a whole list of codes or five amounts compare in one step. somaNivel1
 * ties the rows to the totals by adding up the level-1 rows.
 */
#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoV.h"

#include <QtTest>

using kit::dec;
using kit::escolha;

namespace {

// Revenue codes of two branches: 1112.02.01.03 has all seven levels in the code table; 1720.01.01.00
// lacks levels 3 to 5 and its levels 6 and 7 are the same code.
void insereReceitas(db::Connection &c)
{
    // Dates are day.month.year. Fichas 1 and 3 share a code but differ in link, so link filters
    // split them, and only ficha 4 is extra-budget (EXTRA 'S'). Fichas 1 to 3 collect 250.50 + 600
    // + 50 = 900.50 in September and 10 + 300 + 250.50 + 600 + 50 = 1210.50 up to it.
    const QStringList sql = {
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTARIA')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1110.00.00.00', 'IMPOSTOS')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.00.00.00', 'IMPOSTOS SOBRE O PATRIMONIO')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00.00', 'IPTU')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.01.00', 'IPTU PRINCIPAL')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.01.03', 'IPTU EXERCICIO')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1700.00.00.00', 'TRANSFERENCIAS CORRENTES')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1720.01.01.00', 'COTA DO ICMS')",
        // forecast, entity, link
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR, VINGRUPO, VINCODIGO) "
        "VALUES (1, 1, '1112.02.01.03', 'N', 1000.00, '001', '001')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (2, 3, '1720.01.01.00', 'N', 500.00)",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR, VINGRUPO, VINCODIGO) "
        "VALUES (3, 1, '1112.02.01.03', 'N', 200.00, '002', '001')",
        // extra-budget: never in the annex
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR, VINGRUPO, VINCODIGO) "
        "VALUES (4, 1, '1112.02.01.03', 'S', 70.00, '001', '001')",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '01.01.2013', 10.00)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '10.08.2013', 300.00)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '15.09.2013', 250.50)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '20.09.2013', 600.00)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '01.09.2013', 50.00)",
        "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (4, '02.09.2013', 70.00)",
    };
    executeAll(c, sql);
}

// Joins the NIVEL column in row order with commas. A choice with no rows yields an empty string,
// as the row with nothing expects.
QString codigos(const AnexoVDados &d)
{
    QStringList out;
    for (int i = 0; i < d.contas.recordCount(); ++i)
        out << d.contas.valueAt(i, "NIVEL").toString();
    return out.join(u',');
}

// The amounts of a row of the levels.
AnexoVTotais linha(const AnexoVDados &d, int i)
{
    // Reads each named column of row i as a decimal. The braces below must follow the field order
    // of AnexoVTotais: PREVISTO, MES, ATUAL, DIF_MAIS, DIF_MENOS.
    const auto valor = [&d, i](const char *campo) {
        return d.contas.valueAt(i, QString::fromLatin1(campo)).toDecimal();
    };
    return {valor("PREVISTO"), valor("MES"), valor("ATUAL"), valor("DIF_MAIS"), valor("DIF_MENOS")};
}

// Renders the five amounts as one space-separated string, so a single comparison covers all of
// them and a failure prints every value.
QString valores(const AnexoVTotais &r)
{
    return QStringList{r.PREVISTO.toString(), r.MES.toString(), r.ATUAL.toString(), r.DIF_MAIS.toString(),
                       r.DIF_MENOS.toString()}
        .join(u' ');
}

// Level 1 covers every record once: its rows add up to the totals.
AnexoVTotais somaNivel1(const AnexoVDados &d)
{
    AnexoVTotais s{dec("0.00"), dec("0.00"), dec("0.00"), dec("0.00"), dec("0.00")};
    // Matches a code whose first group is one digit followed by 000 and whose other groups are
    // zero, such as 1000.00.00.00. 1700.00.00.00 is a level-2 code and fails, so no amount is
    // added twice.
    static const QRegularExpression nivel1(QStringLiteral("^\\d000\\.00\\.00\\.00$"));
    for (int i = 0; i < d.contas.recordCount(); ++i)
        if (const AnexoVTotais r = linha(d, i); nivel1.match(d.contas.valueAt(i, "NIVEL").toString()).hasMatch()) {
            s.PREVISTO += r.PREVISTO;
            s.MES += r.MES;
            s.ATUAL += r.ATUAL;
            s.DIF_MAIS += r.DIF_MAIS;
            s.DIF_MENOS += r.DIF_MENOS;
        }
    return s;
}

}

// Each slot reads the database seeded once in initTestCase. dados returns the level rows and
// totals; paginas goes on to lay the annex out as pages with the system font.
class TestAnexoV : public AnnexTest {
    Q_OBJECT

    AnexoVDados dados(const AnnexChoice &c) { return annex::dadosAnexoV(m_db.connection(), c); }
    report::Document paginas(const AnnexChoice &c)
    {
        return report::layout(annex::relatorioAnexoV(c, dados(c), annex::fonteDoSistema()));
    }

private slots:
    // Runs before every other slot, so all tests see the same revenue rows.
    void initTestCase() { prepareDatabase({insereReceitas}); }

    void niveis_data()
    {
        // mes is the month number and empresa '00' means consolidated. A blank '   ' group or code
        // filters like an empty one. codigos is the expected NIVEL list in row order.
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("codigos");
        // Differences add up record by record rather than netting per row. In the consolidated
        // row, forecast 1000 + 500 + 200 = 1700 leaves out the extra-budget 70. 1720 collects 600
        // against 500, giving 100 over, while the 1112 branch is 439.50 + 150 = 589.50 under, and
        // level 1 carries both.
        QTest::addColumn<QString>("totais");
        // levels 3 to 5 of 1720.01.01.00 are missing: no row; its levels 6 and 7 are one row
        QTest::newRow("consolidated, no link")
            << 9 << "00"
            << "   "
            << "   "
            << "1000.00.00.00,1100.00.00.00,1110.00.00.00,1112.00.00.00,1112.02.00.00,1112.02.01.00,"
               "1112.02.01.03,1700.00.00.00,1720.01.01.00"
            << "1700.00 900.50 1210.50 100.00 589.50";
        // Only ficha 2 belongs to entity 03. It has no link columns yet counts when no link is
        // chosen: 600 − 500 = 100 over the forecast.
        QTest::newRow("entity 03: a record without link counts") << 9 << "03"
                                                                 << ""
                                                                 << ""
                                                                 << "1000.00.00.00,1700.00.00.00,1720.01.01.00"
                                                                 << "500.00 600.00 600.00 100.00 0.00";
        // with a link every level still lists the records of that link
        QTest::newRow("group 001") << 9 << "00"
                                   << "001"
                                   << ""
                                   << "1000.00.00.00,1100.00.00.00,1110.00.00.00,1112.00.00.00,"
                                      "1112.02.00.00,1112.02.01.00,1112.02.01.03"
                                   << "1000.00 250.50 560.50 0.00 439.50";
        // Only ficha 3: 200 forecast, 50 collected, 200 − 50 = 150 under.
        QTest::newRow("group 002 code 001") << 9 << "00"
                                            << "002"
                                            << "001"
                                            << "1000.00.00.00,1100.00.00.00,1110.00.00.00,1112.00.00.00,"
                                               "1112.02.00.00,1112.02.01.00,1112.02.01.03"
                                            << "200.00 50.00 50.00 0.00 150.00";
        // No record has this pair, so the list is empty and every total is zero.
        QTest::newRow("group 001 code 002: nothing") << 9 << "00"
                                                     << "001"
                                                     << "002"
                                                     << ""
                                                     << "0 0 0 0 0";
        // The quoted text is compared as a plain value: it matches no link and the query still
        // runs.
        QTest::newRow("a quote is only a value") << 9 << "00"
                                                 << "0'1"
                                                 << ""
                                                 << ""
                                                 << "0 0 0 0 0";
        // the 1st of January belongs to the year, not to the month's period
        QTest::newRow("January from the 2nd") << 1 << "01"
                                              << "001"
                                              << ""
                                              << "1000.00.00.00,1100.00.00.00,1110.00.00.00,1112.00.00.00,"
                                                 "1112.02.00.00,1112.02.01.00,1112.02.01.03"
                                              << "1000.00 0.00 10.00 0.00 990.00";
    }
    // Compares the row codes, then each total against its parsed text in the same order, then
    // checks that the level-1 rows add up to the totals.
    void niveis()
    {
        QFETCH(int, mes);
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, codigos);
        QFETCH(QString, totais);
        const AnexoVDados d = dados(escolha(mes, empresa, grupo, codigo));
        QCOMPARE(::codigos(d), codigos);
        const QStringList esperado = totais.split(u' ');
        // Pointers keep the five totals in the order of the totais column, so index i pairs each
        // one with its text.
        const db::Decimal *valor[] = {&d.totais.PREVISTO, &d.totais.MES, &d.totais.ATUAL, &d.totais.DIF_MAIS,
                                      &d.totais.DIF_MENOS};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(*valor[i], db::Decimal::parse(esperado[i]).value());
        QCOMPARE(valores(somaNivel1(d)), valores(d.totais));
    }

    // Row 1 is 1100.00.00.00, holding fichas 1 and 3: forecast 1000 + 200, 250.50 + 50 in
    // September, 560.50 + 50 up to it, and 439.50 + 150 under. Row 8 is 1720.01.01.00, the single
    // row for its levels 6 and 7.
    void linhasDeUmNivel()
    {
        const AnexoVDados d = dados(escolha(9));
        QCOMPARE(d.contas.valueAt(1, "NOME").toString(), QStringLiteral("RECEITA TRIBUTARIA"));
        QCOMPARE(valores(linha(d, 1)), QStringLiteral("1200.00 300.50 610.50 0.00 589.50"));
        QCOMPARE(valores(linha(d, 8)), QStringLiteral("500.00 600.00 600.00 100.00 0.00"));
    }

    void pagina()
    {
        // Group 001 keeps only ficha 1, spread over seven level rows, so one page holds it all.
        const report::Document doc = paginas(escolha(9, QStringLiteral("00"), QStringLiteral("001")));
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        for (const char *texto :
             {"ANEXO V", "DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA", "Entidade: Consolidado",
              "Referência : SETEMBRO DE 2013", "VINGRUPO = 001 VINCODIGO = ", "Classificação Orçamentária",
              "Arrecadação", "Diferença", "Mais ( + )", "Totais", "IPTU EXERCICIO", "1112.02.01.03",
              "ANTÔNIO CARLOS DE SOUSA", "CONTADORA CRC-PI 004512/O-8"})
            QVERIFY2(p.contains(QString::fromUtf8(texto)), texto);
        // totals: 1.000,00 forecast, 560,50 collected, 439,50 below the forecast, each on seven levels and once in the
        // totals
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("1.000,00")), 8);
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("439,50")), 8);
    }

    void mesSemReceitas()
    {
        // Group 003 matches no record. The page still carries its headings, a no-records line and
        // the Totais row with five zero amounts.
        const report::Document doc = paginas(escolha(9, QStringLiteral("00"), QStringLiteral("003")));
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        QVERIFY(p.contains(QStringLiteral("Nenhum registro encontrado.")));
        QVERIFY(p.contains(QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA")));
        QVERIFY(p.contains(QStringLiteral("Totais")));
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("0,00")), 5);
    }

    void pdf()
    {
        // Consolidated September. 1.210,50 is the total collected up to the month, printed with a
        // dot for thousands and a decimal comma.
        const kit::Pdf pdf = kit::pdf(paginas(escolha(9)));
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 216, 279));   // letter, portrait
        QVERIFY(pdf.texto.contains(QStringLiteral("ANEXO V")));
        QVERIFY(pdf.texto.contains(QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA")));
        QVERIFY(pdf.texto.contains(QStringLiteral("1.210,50")));
        QVERIFY(pdf.texto.contains(QStringLiteral("Totais")));
    }
};

// Supplies main, which runs the private slots in declaration order with initTestCase first.
QTEST_MAIN(TestAnexoV)
#include "tst_anexo_v.moc"
