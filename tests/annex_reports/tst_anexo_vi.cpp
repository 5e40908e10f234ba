/*
 * Tests the expenditure-execution annex (Anexo VI): its calculated columns, record filters,
 * monthly and accumulated sums, page layout and PDF export. initTestCase adds commitments of 2012
 * to the database before any slot runs. Each slot builds a choice with the local escolha and reads
 * rows through dadosAnexoVI or lays them out with relatorioAnexoVI. calculos feeds calculaAnexoVI
 * a hand-made row, so its arithmetic is checked apart from the queries. exportaPdf writes a real
 * file and inspects it with the external pdfinfo and pdftotext programs.
 */
#include "AnnexFixture.h"
#include "annex_reports/AnexoVI.h"
#include "report/Layout.h"
#include "report/output/Output.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Commitments carried over from 2012 on ficha 2 (which has none of 2013): one of September 2012, paid
// then; one of November 2012, whose parcel is paid in September 2013. Neither is this exercise's.
void insereRestosDe2012(db::Connection &c)
{
    // Commitment 1412 is paid only through its DESSUB parcel (SUBEM 1, VAPAG 0), and that parcel
    // falls in September 2013. setembro still expects SubPagMes 0 for ficha 2, so parcels of
    // earlier years' commitments must stay out of the month.
    const QStringList sql = {
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, DTPAG, SUBEM) "
        "VALUES (1411, 1411, 2, '20.09.2012', 700.00, 700.00, '25.09.2012', 0)",
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, VAPAG, SUBEM) "
        "VALUES (1412, 1412, 2, '10.11.2012', 250.00, 0, 1)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (1412, 1, '15.09.2013', 250.00)",
    };
    executeAll(c, sql);
}

// Only the first two characters of the month label count: '09 - Setembro' gives 9. The entity name
// is filled only for '03', and the year is always 2013.
AnnexChoice escolha(const QString &mes, const QString &empresa = QStringLiteral("00"), const QString &grupo = {},
                    const QString &codigo = {})
{
    AnnexChoice c;
    c.mes = mes.left(2).toInt();
    c.CodEmp = empresa;
    c.entidade = empresa == QLatin1String("03") ? QStringLiteral("03 - FUNDO MUNICIPAL DE SAUDE") : QString();
    c.grupo = grupo;
    c.codigo = codigo;
    c.ano = QStringLiteral("2013");
    return c;
}

db::Decimal dec(const QString &text)
{
    return db::Decimal::parse(text).value();
}

// Counts text items equal to text on every page, not substrings. A heading printed once per unit
// therefore gives one count per unit.
int ocorrencias(const report::Document &doc, const QString &text)
{
    int n = 0;
    for (const report::Page &p : doc.pages)
        n += int(p.texts().count(text));
    return n;
}

// Lists the FICHA of each row in order, comma-separated. No rows give the empty string.
QString fichas(const dataset::ClientDataSet &rows)
{
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << QString::number(rows.valueAt(i, "FICHA").toInteger());
    return out.join(u',');
}

// An amount of a row; a sum the record has no row in counts as 0.
db::Decimal valor(const dataset::ClientDataSet &rows, int row, const char *campo)
{
    return rows.valueAt(row, QString::fromLatin1(campo)).toDecimal();
}
}

// dados returns the rows for a choice; pagina lays the annex out with the system font for checks
// on the page.
class TestAnexoVI : public AnnexTest {
    Q_OBJECT

    dataset::ClientDataSet dados(const AnnexChoice &c) { return annex::dadosAnexoVI(m_db.connection(), c); }
    report::Document pagina(const AnnexChoice &c)
    {
        return report::layout(annex::relatorioAnexoVI(c, dados(c), annex::fonteDoSistema()));
    }

private slots:
    // prepareDatabase gets the extra inserter, so the 2012 commitments sit alongside the base
    // records for every slot.
    void initTestCase() { prepareDatabase({insereRestosDe2012}); }

    // SaldoDisponivel follows the stored sign of the annulment: 1000 − 1000 − (−300) = 300 and
    // 1000 − 1000 − 300 = −300. RestosPagar uses its size: 1000 − 300 − 400 − 100 = 200 either
    // way, and 1000 − 400 − 100 = 500 without one.
    void calculos_data()
    {
        QTest::addColumn<QString>("anuladoAcu");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("restos");
        // appropriation 1000, committed 1000, paid 400 plus parcels 100: the annulled amount always
        // reduces what is left to pay
        QTest::newRow("annulments as negative sums") << "-300"
                                                     << "300"
                                                     << "200";
        QTest::newRow("annulments as positive sums") << "300"
                                                     << "-300"
                                                     << "200";
        QTest::newRow("no annulment") << "0"
                                      << "0"
                                      << "500";
    }
    // The row fills only the first nine columns. The four calculated ones are left for
    // calculaAnexoVI to write in place.
    void calculos()
    {
        QFETCH(QString, anuladoAcu);
        QFETCH(QString, saldo);
        QFETCH(QString, restos);
        // the credit changes have no rows
        dataset::ClientDataSet r({QStringLiteral("DOTAC"), QStringLiteral("SuplePosAnt"), QStringLiteral("SupleNegAnt"),
                                  QStringLiteral("SuplePosMes"), QStringLiteral("SupleNegMes"),
                                  QStringLiteral("EmpAcu"), QStringLiteral("EmpAnuAcu"), QStringLiteral("EmpPagAcu"),
                                  QStringLiteral("SubPagAcu"), QStringLiteral("DotacaoAtu"),
                                  QStringLiteral("Suplementacao"), QStringLiteral("SaldoDisponivel"),
                                  QStringLiteral("RestosPagar")});
        // DOTAC 1000, the four credit-change sums null, EmpAcu 1000, the annulment, EmpPagAcu 400,
        // SubPagAcu 100. Null sums count as 0, so DotacaoAtu stays 1000.
        r.appendRow({dec("1000"), {}, {}, {}, {}, dec("1000"), dec(anuladoAcu), dec("400"), dec("100")});
        annex::calculaAnexoVI(r);
        QCOMPARE(valor(r, 0, "DotacaoAtu"), dec("1000"));
        QCOMPARE(valor(r, 0, "SaldoDisponivel"), dec(saldo));
        QCOMPARE(valor(r, 0, "RestosPagar"), dec(restos));
    }

    // empresa '00' means consolidated. A blank '   ' group or code filters like an empty one,
    // giving the same list as no filter.
    void filtros_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fichas");
        // ficha 4 has no link and ficha 5 no programmatic classification: never listed
        QTest::newRow("consolidated, no link") << "09 - Setembro"
                                               << "00"
                                               << "   "
                                               << "   "
                                               << "1,2,3,6";
        // Only ficha 3 belongs to entity 03.
        QTest::newRow("entity 03") << "09 - Setembro"
                                   << "03"
                                   << ""
                                   << ""
                                   << "3";
        // Group 001 keeps fichas 1, 2 and 6, and adding code 002 narrows it to ficha 2.
        QTest::newRow("group 001") << "09 - Setembro"
                                   << "00"
                                   << "001"
                                   << ""
                                   << "1,2,6";
        QTest::newRow("group 001 code 002") << "09 - Setembro"
                                            << "00"
                                            << "001"
                                            << "002"
                                            << "2";
        // Entity and link combine: ficha 3 is not in group 001, so nothing is left.
        QTest::newRow("entity 03, group 001") << "09 - Setembro"
                                              << "03"
                                              << "001"
                                              << ""
                                              << "";
        // Both quoted texts are compared as plain values and match no record.
        QTest::newRow("a quote is only a value") << "09 - Setembro"
                                                 << "00"
                                                 << "0'1"
                                                 << "' or ''='"
                                                 << "";
    }
    void filtros()
    {
        QFETCH(QString, mes);
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, fichas);
        QCOMPARE(::fichas(dados(escolha(mes, empresa, grupo, codigo))), fichas);
    }

    // Rows come as fichas 1, 2, 3, 6, as in the consolidated filter row. The count is checked
    // first, so the four expected entries cover every row.
    void setembro()
    {
        const auto rows = dados(escolha(QStringLiteral("09 - Setembro")));
        QCOMPARE(rows.recordCount(), 4);
        struct Esperado {
            const char *dotacaoAtu, *suplementacao, *empMes, *empAcu, *anuMes, *anuAcu, *saldo, *subMes, *subAcu,
                *restos;
        };
        // Ficha 1: 1000 − 1000 − (−300) = 300 available and 1000 − 300 − 400 − 100 = 200 to pay.
        // Ficha 2: 500 + 10 + 200 − 50 = 660 updated, and 660 + 70 = 730 available. Ficha 3: 2000
        // − 850 = 1150 available.
        const Esperado esperado[] = {
            {"1000", "0", "400", "1000", "-300", "-300", "300", "100", "100", "200"},
            // credit changes before the month 10 + 200 - 50, in the month 100 - 30; the commitments
            // of 2012 and their payments count nowhere
            {"660", "70", "0", "0", "0", "0", "730", "0", "0", "0"},
            // a payment in October does not count in September
            {"2000", "0", "850", "850", "0", "0", "1150", "0", "0", "50"},
            // organ 99: its commitment counts, its payment never
            {"300", "0", "300", "300", "0", "0", "0", "0", "0", "300"},
        };
        for (int i = 0; i < rows.recordCount(); ++i) {
            const Esperado &e = esperado[i];
            QCOMPARE(valor(rows, i, "DotacaoAtu"), dec(e.dotacaoAtu));
            QCOMPARE(valor(rows, i, "Suplementacao"), dec(e.suplementacao));
            QCOMPARE(valor(rows, i, "EmpMes"), dec(e.empMes));
            QCOMPARE(valor(rows, i, "EmpAcu"), dec(e.empAcu));
            QCOMPARE(valor(rows, i, "EmpAnuMes"), dec(e.anuMes));
            QCOMPARE(valor(rows, i, "EmpAnuAcu"), dec(e.anuAcu));
            QCOMPARE(valor(rows, i, "SaldoDisponivel"), dec(e.saldo));
            QCOMPARE(valor(rows, i, "SubPagMes"), dec(e.subMes));
            QCOMPARE(valor(rows, i, "SubPagAcu"), dec(e.subAcu));
            QCOMPARE(valor(rows, i, "RestosPagar"), dec(e.restos));
        }
        // Ficha 1's 400 paid enters its 200 left to pay. Ficha 6's payment under organ 99 is left
        // out, so all 300 stays to pay.
        QCOMPARE(valor(rows, 0, "EmpPagAcu"), dec("400"));
        QCOMPARE(valor(rows, 3, "EmpPagAcu"), dec("0"));
    }

    void janeiro()
    {
        // nothing lies before January: the updated appropriation is the initial one
        const auto rows = dados(escolha(QStringLiteral("01 - Janeiro")));
        // Row 1 is ficha 2. Only its January changes, netting 10, fall in the period, so 500 + 10
        // = 510 is available. Ficha 1 has nothing committed yet.
        QCOMPARE(rows.valueAt(1, "FICHA").toInteger(), 2);
        QCOMPARE(valor(rows, 1, "DotacaoAtu"), dec("500"));
        QCOMPARE(valor(rows, 1, "Suplementacao"), dec("10"));
        QCOMPARE(valor(rows, 1, "SaldoDisponivel"), dec("510"));
        QCOMPARE(valor(rows, 0, "EmpAcu"), dec("0"));
    }

    // Consolidated September fits on one letter landscape page holding three budget units.
    void paginaConsolidada()
    {
        const report::Document doc = pagina(escolha(QStringLiteral("09 - Setembro")));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.setup.paper, report::Paper::Letter);
        QCOMPARE(doc.setup.orientation, report::Orientation::Landscape);
        const report::Page &p = doc.pages[0];
        for (const char *texto :
             {"Página 1 de 1", "Resolução TCE/PI Nº 1.605/2013", "PREFEITURA MUNICIPAL DE SANTA RITA DO GURGUÉIA",
              "ANEXO VI", "DEMONSTRATIVO DA EXECUÇÃO DA DESPESA ORÇAMENTÁRIA", "Entidade: Consolidado",
              "Referência : ", "TOTAL GERAL", "ANTÔNIO CARLOS DE SOUSA", "PREFEITO MUNICIPAL",
              "MARIA DAS GRAÇAS RIBEIRO", "CONTADORA CRC-PI 004512/O-8"})
            QVERIFY2(p.contains(QString::fromUtf8(texto)), texto);
        QVERIFY(p.contains(QStringLiteral(
            "PRAÇA JOÃO PAULO II, 120 - CENTRO - SANTA RITA DO GURGUÉIA - PI  -  CNPJ: 06.553.754/0001-55")));
        // With no link chosen, no text item mentions VINGRUPO.
        QVERIFY(!p.texts().join(u'|').contains(QStringLiteral("VINGRUPO")));

        // every unit repeats its heading, reference and column headings
        QCOMPARE(ocorrencias(doc, QStringLiteral("Referência : SETEMBRO DE 2013")), 3);
        QCOMPARE(ocorrencias(doc, QStringLiteral("Unidade Orçamentária")), 3);
        QCOMPARE(ocorrencias(doc, QStringLiteral("Saldo dos")), 3);
        QCOMPARE(ocorrencias(doc, QStringLiteral("Despesa Empenhada")), 3);
        QCOMPARE(ocorrencias(doc, QStringLiteral("TOTAL DA UNIDADE")), 3);
        QVERIFY(p.contains(QStringLiteral("GABINETE")));
        QVERIFY(p.contains(QStringLiteral("0100201")));

        // unit 0100101: two records
        QVERIFY(p.contains(QStringLiteral("1.660,00")));
        // From fichas 1 and 2: 1000 + 660 = 1660 updated appropriation and 300 + 730 = 1030
        // available.
        QVERIFY(p.contains(QStringLiteral("1.030,00")));
        // general total
        QVERIFY(p.contains(QStringLiteral("3.960,00")));
        // 1000 + 660 + 2000 + 300 = 3960 appropriation, 300 + 730 + 1150 + 0 = 2180 available,
        // 1000 + 0 + 850 + 300 = 2150 committed, 200 + 0 + 50 + 300 = 550 to pay, and −300
        // annulled.
        QVERIFY(p.contains(QStringLiteral("2.180,00")));
        QVERIFY(p.contains(QStringLiteral("2.150,00")));
        QVERIFY(p.contains(QStringLiteral("550,00")));
        QVERIFY(p.contains(QStringLiteral("-300,00")));
    }

    // A record without commitments or payments: those cells print empty (the sums still count them as 0),
    // while its calculated columns print their values.
    void agregadoSemLinhaFicaVazio()
    {
        // doc.data is the dataset behind the laid-out report. Rows are found by FICHA rather than
        // by position.
        const report::Document doc = pagina(escolha(QStringLiteral("09 - Setembro")));
        const dataset::ClientDataSet &data = *doc.data;
        int ficha2 = -1, ficha1 = -1;
        for (int r = 0; r < data.recordCount(); ++r) {
            if (data.valueAt(r, QStringLiteral("FICHA")).toInteger() == 2)
                ficha2 = r;
            if (data.valueAt(r, QStringLiteral("FICHA")).toInteger() == 1)
                ficha1 = r;
        }
        // Both rows must exist before their cells are read.
        QVERIFY(ficha1 >= 0 && ficha2 >= 0);
        for (const char *coluna : {"EmpMes", "EmpAcu", "EmpAnuMes", "EmpAnuAcu", "SubPagMes", "SubPagAcu"}) {
            QVERIFY2(data.valueAt(ficha2, QString::fromLatin1(coluna)).isNull(), coluna);
            QVERIFY2(!data.valueAt(ficha1, QString::fromLatin1(coluna)).isNull(), coluna);
        }
        QCOMPARE(data.valueAt(ficha2, QStringLiteral("SaldoDisponivel")).toDecimal(), dec("730"));
        // The report's amount formatter turns a null cell into an empty string, which is why ficha
        // 2's commitment cells print blank.
        QCOMPARE(report::amount()(data.valueAt(ficha2, QStringLiteral("EmpMes"))), QString());
    }

    void paginaFiltrada()
    {
        // Entity 03 with group 002 leaves a single unit. With no code chosen, the caption ends at
        // 'VINCODIGO = '.
        AnnexChoice c = escolha(QStringLiteral("09 - Setembro"), QStringLiteral("03"), QStringLiteral("002"));
        report::Document doc = pagina(c);
        QVERIFY(doc.pages[0].contains(QStringLiteral("Entidade: FUNDO MUNICIPAL DE SAUDE")));
        QVERIFY(doc.pages[0].contains(QStringLiteral("VINGRUPO = 002 VINCODIGO = ")));
        QCOMPARE(ocorrencias(doc, QStringLiteral("TOTAL DA UNIDADE")), 1);

        // A chosen code follows VINCODIGO in the caption.
        doc = pagina(escolha(QStringLiteral("09 - Setembro"), QStringLiteral("00"), QStringLiteral("001"),
                             QStringLiteral("002")));
        QVERIFY(doc.pages[0].contains(QStringLiteral("VINGRUPO = 001 VINCODIGO = 002")));
    }

    void exportaPdf()
    {
        QTemporaryDir dir;
        // A successful export is expected to return an empty string.
        const QString path = dir.filePath(QStringLiteral("anexo6.pdf"));
        QCOMPARE(
            report::exportDocument(pagina(escolha(QStringLiteral("09 - Setembro"))), report::ExportFormat::Pdf, path),
            QString());

        // pdfinfo must be found on the path. waitForFinished returns false when the program cannot
        // start, which fails the test.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        QVERIFY(info.waitForFinished());
        const QString meta = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(meta.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(meta));
        // letter, landscape: 279 x 216 mm
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(meta);
        QVERIFY2(size.hasMatch(), qPrintable(meta));
        // The page size is reported in points: 279 / 25.4 × 72 ≈ 790.9 and 216 / 25.4 × 72 ≈
        // 612.3, each allowed 2 points of slack.
        QVERIFY(qAbs(size.captured(1).toDouble() - 279 / 25.4 * 72) < 2);
        QVERIFY(qAbs(size.captured(2).toDouble() - 216 / 25.4 * 72) < 2);

        QProcess text;
        // '-' sends the extracted text to standard output. 3.960,00 is the general appropriation
        // total.
        text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(printed.contains(QStringLiteral("TOTAL GERAL")));
        QVERIFY(printed.contains(QStringLiteral("3.960,00")));
    }
};

// Supplies main, which runs the private slots in declaration order with initTestCase first.
QTEST_MAIN(TestAnexoVI)
#include "tst_anexo_vi.moc"
