/*
 * Checks the stock-flow annex, which gives per material and cost centre a month's previous stock,
 * entries, exits, stock and costs. initTestCase loads materials, two cost centres of units in
 * entities 1 and 3, and requisitions around March; dados passes a ParametrosAnexoII, built by
 * parametros, to annex::dadosAnexoII. fluxo renders each row as compact text so a whole result is
 * compared at once. Further slots check which month a requisition counts in, the cost columns and
 * average-cost rounding, the laid-out page, the unit label, the form's widgets and the PDF.
 */
#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoII.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using annex::FiltroAlmoxarifado;
using kit::dec;
using kit::escolha;

namespace {

// Four materials, two of them with the same description and codes in the opposite order; cost centre 1
// of a unit of entity 1, cost centre 2 of a unit of entity 3. Stock before March, March's movement and
// an entry in April. Two entries of material 09: one dated in February and received in March, one with
// only its received date, in March.
void insereAlmoxarifado(db::Connection &c)
{
    // Traced for March: rice has 12 − 2 = 10 before it, then + 5 − 3, and the April entry of 100
    // is ignored; requisition 4 is stamped 14:00 on 31 March and still counts, so the period
    // covers the whole last day. Material 09 reaches 60 before March through requisitions 1 and 6,
    // the latter dated 28 February though received 2 March, then gains 4 from requisition 7, which
    // has only a received date.
    const QStringList sql = {
        "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000001', 'GABINETE', 1)",
        "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000002', 'POSTO DE SAUDE', 3)",
        "INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, DESTINO) VALUES (1, 'ADMINISTRACAO', '000000001')",
        "INSERT INTO CENTROCUSTO (CODCCUSTO, DESCR, DESTINO) VALUES (2, 'ATENCAO BASICA', '000000002')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('00000000001', 'ARROZ', 'PCT')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('00000000002', 'CANETA', 'UN')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('00000000010', 'PAPEL A4', 'RESMA')",
        "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('00000000009', 'PAPEL A4', 'CX')",
        "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (1, '10.02.2013', '10.02.2013', 'S', 'N')",
        "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (2, '15.02.2013', '15.02.2013', 'N', 'S')",
        "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (3, '01.03.2013', '01.03.2013', 'S', 'N')",
        "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (4, '31.03.2013 14:00', '31.03.2013 14:00', 'N', "
        "'S')",
        "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (5, '02.04.2013', '02.04.2013', 'S', 'N')",
        "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (6, '28.02.2013', '02.03.2013', 'S', 'N')",
        "INSERT INTO REQUI (REQUI, DATAE, DTPAG, ENTR, SAID) VALUES (7, NULL, '05.03.2013', 'S', 'N')",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (6, '00000000009', 1, 10, 0, "
        "100.00)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (7, '00000000009', 1, 4, 0, "
        "40.00)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (1, '00000000001', 1, 12, 0, "
        "120.00)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (1, '00000000002', 1, 20, 0, "
        "20.00)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (1, '00000000010', 1, 100, 0, "
        "1000.00)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (1, '00000000009', 1, 50, 0, "
        "500.00)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (2, '00000000001', 1, 0, 2, 0)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (3, '00000000001', 1, 5, 0, 50.00)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (4, '00000000001', 1, 0, 3, 0)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (4, '00000000002', 1, 0, 4, 0)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (4, '00000000002', 2, 0, 6, 0)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (4, '00000000010', 1, 0, 1, 0)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (4, '00000000010', 2, 0, 5, 0)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (4, '00000000009', 1, 0, 3, 0)",
        "INSERT INTO ICADREQ (REQUI, CADPRO, CODCCUSTO, QUAN1, QUAN2, VATO1) VALUES (5, '00000000001', 1, 100, 0, "
        "900.00)",
    };
    executeAll(c, sql);
}

// Fields go year, month, filter, unit code, entity; the defaults ask for every unit of the
// consolidated entity.
annex::ParametrosAnexoII parametros(int mes, FiltroAlmoxarifado filtro = FiltroAlmoxarifado::UnidadeSetor,
                                    const QString &destino = {}, const QString &empresa = QStringLiteral("00"))
{
    return {2013, mes, filtro, destino, empresa};
}

// "material previous+in-out=stock" per line
QString fluxo(const dataset::ClientDataSet &rows)
{
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i) {
        // Amounts are rescaled to no decimals so quantities print as whole numbers, as in
        // 10+5-3=12.
        const auto n = [&rows, i](const char *campo) {
            return rows.valueAt(i, QString::fromLatin1(campo)).toDecimal().rescaled(0).toString();
        };
        // The material is named by the last two digits of CADPRO: 00000000001 gives 01.
        out << QStringLiteral("%1 %2+%3-%4=%5")
                   .arg(kit::campo(rows, i, QStringLiteral("CADPRO")).right(2), n("SALDOANT"), n("ENTRADAS"),
                        n("SAIDAS"), n("SALDO"));
    }
    return out.join(u',');
}

// Keeps a null apart from zero, so a missing cost cannot pass as 0.00.
std::optional<db::Decimal> talvez(const db::Value &v)
{
    return v.isNull() ? std::nullopt : std::optional<db::Decimal>(v.toDecimal());
}
}

class TestAnexoII : public AnnexTest {
    Q_OBJECT

    dataset::ClientDataSet dados(const annex::ParametrosAnexoII &p)
    {
        return annex::dadosAnexoII(m_db.connection(), p);
    }

private slots:
    // Runs once before the other slots; every case reads this same stock history.
    void initTestCase() { prepareDatabase({insereAlmoxarifado}); }

    void fluxo_data()
    {
        // filtro is the FiltroAlmoxarifado value as an int; an empty destino names no unit.
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("esperado");
        // rice: 12 in and 2 out before March, 5 in and 3 out in it; the pen carried across its two cost
        // centres; the two papers of the same description each keep their own stock; April is not counted
        QTest::newRow("every unit and sector")
            << 0 << ""
            << "03"
            << "01 10+5-3=12,02 20+0-4=16,02 16+0-6=10,09 60+4-3=61,10 100+0-1=99,10 99+0-5=94";
        // Only unit 000000002's own movements count, so its lines start at 0 and go negative:
        // 0+0-6=-6 for the pen, 0+0-5=-5 for paper 10.
        QTest::newRow("one unit") << 0 << "000000002"
                                  << "00"
                                  << "02 0+0-6=-6,10 0+0-5=-5";
        // Cost centre 2 is the only one whose unit belongs to entity 3, so the result matches the
        // single-unit row.
        QTest::newRow("entity 03") << 1 << ""
                                   << "03"
                                   << "02 0+0-6=-6,10 0+0-5=-5";
        // Entity 00 under the entity filter restricts nothing, just as the unit filter with no
        // unit does in the first row even though that row names entity 03.
        QTest::newRow("entity, consolidated: no filter")
            << 1 << ""
            << "00"
            << "01 10+5-3=12,02 20+0-4=16,02 16+0-6=10,09 60+4-3=61,10 100+0-1=99,10 99+0-5=94";
        // The code is taken as one literal unit code; none matches, giving an empty result.
        QTest::newRow("a code with a quote finds nothing") << 0 << "1' OR '1'='1"
                                                           << "00"
                                                           << "";
    }
    void fluxo()
    {
        QFETCH(int, filtro);
        QFETCH(QString, destino);
        QFETCH(QString, empresa);
        QFETCH(QString, esperado);
        // The cast turns the row's int back into the enum; every row looks at March.
        QCOMPARE(::fluxo(dados(parametros(3, FiltroAlmoxarifado(filtro), destino, empresa))), esperado);
    }

    // Each requisition counts once, in the month of its earlier date: the stock a month ends with is the
    // stock the next one starts from.
    void umaVezPorRequisicao_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("linha");
        // Requisition 6 is dated 28 February and received 2 March; it counts in February beside
        // requisition 1's 50, so February ends at 60.
        QTest::newRow("February: dated in it, received in March") << 2 << "09 0+60-0=60";
        // March starts from those 60, adds requisition 7's 4, whose only date is its 5 March
        // receipt, and takes 3 out.
        QTest::newRow("March: from February's stock, and the one received only") << 3 << "09 60+4-3=61";
    }
    void umaVezPorRequisicao()
    {
        QFETCH(int, mes);
        QFETCH(QString, linha);
        const QStringList linhas = ::fluxo(dados(parametros(mes))).split(u',');
        // Only material 09's line is compared, and exactly one must exist.
        QCOMPARE(linhas.filter(QRegularExpression(QStringLiteral("^09 "))), QStringList{linha});
    }

    void custos()
    {
        // Row 0 is rice and row 1 the first pen line, in the same order as the flow cases.
        const auto rows = dados(parametros(3));
        // The 50.00 total equals 5 × 10.00, the quantity and unit cost of rice's March entry.
        QCOMPARE(talvez(rows.valueAt(0, "CUSTOMEDIO")), std::optional<db::Decimal>(dec("10.0000")));
        QCOMPARE(talvez(rows.valueAt(0, "CUSTOTOTAL")), std::optional<db::Decimal>(dec("50.00")));
        // The pen had no entry in March, and both its cost fields are null rather than zero.
        QVERIFY(!talvez(rows.valueAt(1, "CUSTOMEDIO")) && !talvez(rows.valueAt(1, "CUSTOTOTAL")));
        // DESTINO carries the cost centre's description, not the unit's name GABINETE.
        QCOMPARE(rows.valueAt(1, "DESTINO").toString(), QStringLiteral("ADMINISTRACAO"));
        // The quotient keeps four places with the last one rounded: 10/3 = 3.3333, while 20/3 =
        // 6.6666… becomes 6.6667.
        QCOMPARE(annex::custoMedio(dec("10.00"), dec("3.0000")), dec("3.3333"));
        QCOMPARE(annex::custoMedio(dec("20.00"), dec("3.0000")), dec("6.6667"));
    }

    void pagina()
    {
        const AnnexChoice c = escolha(9);
        const auto rows = dados(parametros(3));
        // The reference month comes from the 3 in the second argument, not from the choice's month
        // 9, as the expected MARÇO DE 2013 shows; rotuloUnidade gives the UNIDADE/SETOR heading.
        const report::Report r = annex::relatorioAnexoII(
            c, {3, annex::rotuloUnidade(FiltroAlmoxarifado::UnidadeSetor, QStringLiteral("GABINETE"))}, rows,
            annex::fonteDoSistema());
        const report::Document doc = report::layout(r);
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        for (const char *t : {"ANEXO II", "DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO", "Referência : MARÇO DE 2013",
                              "UNIDADE/SETOR: GABINETE", "Descrição do Material", "Custo Médio", "Gestor",
                              "Responsável p/ Almoxarifado", "ARROZ", "ATENCAO BASICA", "10,00", "50,00"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        // Left to right: unit, previous stock, entries, exits, stock, average cost, total cost and
        // cost centre.
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("ARROZ")),
                 (QStringList{"PCT", "10", "5", "3", "12", "10,00", "50,00", "ADMINISTRACAO"}));
        // the second pen line starts from the first one's stock and has no cost
        const auto canetas = kit::itens(p, QStringLiteral("CANETA"));
        QCOMPARE(canetas.size(), std::size_t(2));
        // Anchoring on the second pen item keeps the first pen line's texts out of the result.
        QCOMPARE(kit::naLinha(p, canetas[1]), (QStringList{"UN", "16", "0", "6", "10", "ATENCAO BASICA"}));
        // every second line shaded
        int sombras = 0;
        for (const report::Item &item : p.items)
            if (const auto *b = std::get_if<report::BoxItem>(&item); b && b->fill == QColor(214, 214, 214))
                ++sombras;
        // Six lines with every second one shaded give three boxes with that fill.
        QCOMPARE(sombras, 3);
    }

    void rotuloDaUnidade()
    {
        // The entity filter gives no unit heading whatever name is passed, and a blank name gives
        // none either.
        QCOMPARE(annex::rotuloUnidade(FiltroAlmoxarifado::Entidade, QStringLiteral("GABINETE")), QString());
        QCOMPARE(annex::rotuloUnidade(FiltroAlmoxarifado::UnidadeSetor, QStringLiteral("  ")), QString());
    }

    void formulario()
    {
        // Month 5 selects '05 - Maio' in cbMes once the form is shown.
        TFAnexo_II_Novo form(escolha(5));
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("Almoxarifado (Consolidado)"));
        QCOMPARE(form.cbMes->currentText(), QStringLiteral("05 - Maio"));
        // The unit group box hides under the entity filter and shows again under the unit filter.
        form.porEntidade->setChecked(true);
        QVERIFY(form.GbDestino->isHidden());
        form.porUnidade->setChecked(true);
        QVERIFY(!form.GbDestino->isHidden());
        TFAnexo_II_Novo daEntidade(escolha(5, QStringLiteral("03")));
        // The month changes before FormShow, yet the title follows the entity.
        daEntidade.cbMes->setCurrentIndex(2);
        daEntidade.FormShow();
        QCOMPARE(daEntidade.windowTitle(), QStringLiteral("Almoxarifado (Empresa: 03)"));
        // a typed code that exists names its unit or sector
        form.EditCodDestino->setText(QStringLiteral("000000002"));
        form.EditCodDestinoExit();
        QCOMPARE(form.EditDestino->text(), QStringLiteral("POSTO DE SAUDE"));
        // parametros() carries the chooser's year and the typed unit code.
        const annex::ParametrosAnexoII p = form.parametros();
        QCOMPARE(p.ano, 2013);
        QCOMPARE(p.destino, QStringLiteral("000000002"));
    }

    void pdf()
    {
        const report::Document doc = report::layout(
            annex::relatorioAnexoII(escolha(3), {3, QString()}, dados(parametros(3)), annex::fonteDoSistema()));
        const kit::Pdf pdf = kit::pdf(doc);
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 216, 279));   // letter, portrait
        QVERIFY(pdf.texto.contains(QStringLiteral("DEMONSTRATIVO DO FLUXO DE ALMOXARIFADO")));
        QVERIFY(pdf.texto.contains(QStringLiteral("Responsável p/ Almoxarifado")));
        QVERIFY(pdf.texto.contains(QStringLiteral("50,00")));
    }
};

QTEST_MAIN(TestAnexoII)
#include "tst_anexo_ii.moc"
