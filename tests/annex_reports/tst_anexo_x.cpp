#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoX.h"
#include "ui/MessageBox.h"

#include <QtTest>

using kit::dec;
using kit::escolha;

namespace {

// Records by kind of credit: 101 ordinary with appropriation; 102 no appropriation, ordinary ('OR') but
// marked special; 103 special ('ES') marked ''; 104 ordinary marked 'N'; 105 no kind marked 'S'; 106
// special and 107 ordinary, both with a NULL appropriation. Decrees 10 and 11 under the budget law 412 in
// September (11 on the last day's afternoon), 12 under another law, 13 in October, 14 in December.
void insereCreditos(db::Connection &c)
{
    const QStringList sql = {
        "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, CREDITO, ESPECIAL) VALUES (101, 1, 2400.00, 'N', 'OR', "
        "NULL)",
        "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, CREDITO, ESPECIAL) VALUES (102, 1, 0, 'N', 'OR', 'S')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, CREDITO, ESPECIAL) VALUES (103, 3, 0, 'N', 'ES', '')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, CREDITO, ESPECIAL) VALUES (104, 1, 0, 'N', 'OR', 'N')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, CREDITO, ESPECIAL) VALUES (105, 1, 0, 'N', NULL, 'S')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, CREDITO, ESPECIAL) VALUES (106, 1, NULL, 'N', 'ES', 'S')",
        "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, CREDITO, ESPECIAL) VALUES (107, 1, NULL, 'N', 'OR', 'N')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, TOTOR) VALUES (1, 1, 10000.00)",
        "INSERT INTO RECDIS (FICHA, EMPRESA, TOTOR) VALUES (2, 3, 2000.00)",
        "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (10, 412, '14.12.2012', '05.09.2013')",
        "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (11, 412, '14.12.2012', '30.09.2013 15:30')",
        "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (12, 999, '01.03.2013', '10.09.2013')",
        "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (13, 412, '14.12.2012', '05.10.2013')",
        "INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN) VALUES (14, 412, '14.12.2012', '05.12.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (101, 10, 1, 100.00, '05.09.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (102, 10, 2, 250.00, '06.09.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (105, 10, 1, -15.00, '05.09.2013')",
        // the annulled side of decree 10's annulment, on an ordinary record
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 10, 1, -100.00, '05.09.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (104, 11, 3, 40.00, '30.09.2013 15:30')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (103, 11, 1, 70.00, '30.09.2013 15:30')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (105, 11, 2, 30.00, '30.09.2013 15:30')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (105, 11, 5, 20.00, '30.09.2013 15:30')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (101, 11, 7, 60.00, '30.09.2013 15:30')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 11, 7, -60.00, '30.09.2013 15:30')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (101, 12, 2, 500.00, '10.09.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (101, 13, 1, 999.00, '05.10.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (101, 14, 3, 600.00, '05.12.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (106, 14, 5, 1000.00, '05.12.2013')",
        "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (107, 14, 2, 50.00, '05.12.2013')",
    };
    executeAll(c, sql);
}

QString especiais(db::Connection &c)
{
    db::Query q(
        c, QStringLiteral("SELECT FICHA, COALESCE(ESPECIAL, 'null') FROM DESDIS WHERE FICHA > 100 ORDER BY FICHA"));
    q.execute();
    QStringList out;
    while (q.next())
        out << q.text(0) + u'=' + q.text(1);
    return out.join(u' ');
}

// "decree:anulacao/excesso/credito/e.anulacao/e.excesso/e.credito/remanejamento"
QString colunas(const AnexoXDados &d)
{
    QStringList out;
    for (int i = 0; i < d.decretos.recordCount(); ++i) {
        QStringList valores;
        for (const char *c :
             {"ANULACAO", "EXCESSO", "CREDITO", "EXTRA_ANULACAO", "EXTRA_EXCESSO", "EXTRA_CREDITO", "REMANEJAMENTO"})
            valores << kit::campo(d.decretos, i, QLatin1String(c));
        out << kit::campo(d.decretos, i, "DECRETO") + u':' + valores.join(u'/');
    }
    return out.join(u' ');
}

}

class TestAnexoX : public AnnexTest {
    Q_OBJECT

    AnexoXDados dados(const AnnexChoice &c) { return annex::dadosAnexoX(m_db.connection(), c); }

private slots:
    void initTestCase() { prepareDatabase({insereCreditos}); }
    void cleanup() { ui::setHandler({}); }

    // Runs before anything normalised the records.
    void falhaDesfazTudo()
    {
        db::Connection &c = m_db.connection();
        c.execute(QStringLiteral("CREATE EXCEPTION SEM_ORDINARIO 'ordinary refused'"));
        c.execute(QStringLiteral("CREATE TRIGGER RECUSA_N FOR DESDIS BEFORE UPDATE AS BEGIN "
                                 "IF (NEW.ESPECIAL = 'N') THEN EXCEPTION SEM_ORDINARIO; END"));
        const QString antes = especiais(c);
        QStringList erros;
        ui::setHandler([&](const ui::Message &m) {
            erros << m.text;
            return ui::Answer::Ok;
        });
        TFrmAnexoX_Res1605(escolha(9)).Imprime();   // reports instead of previewing
        QCOMPARE(erros.size(), 1);
        QVERIFY(erros[0].contains(QStringLiteral("ordinary refused")));
        // the first update ('' to NULL) ran before the third failed: rolled back with it
        QCOMPARE(especiais(c), antes);
        c.execute(QStringLiteral("DROP TRIGGER RECUSA_N"));
        c.execute(QStringLiteral("DROP EXCEPTION SEM_ORDINARIO"));
    }

    void normalizacao()
    {
        db::Connection &c = m_db.connection();
        annex::normalizaEspecial(c);
        // '' becomes NULL and stays so although the kind is 'ES'; an ordinary kind marks 'N'; no kind, no mark
        const QString depois = QStringLiteral("101=null 102=N 103=null 104=N 105=null 106=S 107=N");
        QCOMPARE(especiais(c), depois);
        annex::normalizaEspecial(c);
        QCOMPARE(especiais(c), depois);
    }

    void decretos()
    {
        const AnexoXDados d = dados(escolha(9));
        // decree 13 is out of the period; 11 on the last day's afternoon is in; negative annulments and
        // reallocations count nowhere; the record made ordinary counts as supplement
        QCOMPARE(colunas(d), QStringLiteral("10:100.00/250.00/-/-/-/-/- 12:-/500.00/-/-/-/-/- "
                                            "11:-/-/40.00/70.00/30.00/20.00/60.00"));
        QCOMPARE(d.decretos.valueAt(0, "LEI").toInteger(), qint64(412));
        // the supplements of the decrees under the budget law: 100 + 250 + 40 of 7800 appropriated, the
        // annulled side of the annulment not taken off (the total is the three ordinary columns)
        QCOMPARE(d.suplementado, std::optional<db::Decimal>(dec("390.00")));
        QCOMPARE(d.percentualSuplementado, dec("5.000"));
        QCOMPARE(d.receitaPrevista, std::optional<db::Decimal>(dec("12000.00")));
        QCOMPARE(d.lei, QStringLiteral("412"));
        QCOMPARE(annex::rotuloSuplementado(d),
                 QStringLiteral("TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 390  ( 5% )"));
    }

    void entidade()
    {
        const AnexoXDados d = dados(escolha(9, QStringLiteral("03")));
        // every decree of the period, the columns of the entity's records only
        QCOMPARE(colunas(d), QStringLiteral("10:-/-/-/-/-/-/- 12:-/-/-/-/-/-/- 11:-/-/-/70.00/-/-/-"));
        QCOMPARE(d.receitaPrevista, std::optional<db::Decimal>(dec("2000.00")));
        QCOMPARE(annex::rotuloSuplementado(d),
                 QStringLiteral("TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 0,00  ( 0% )"));
    }

    void dotacaoNula()
    {
        const AnexoXDados d = dados(escolha(12));
        // a record without an appropriation has none: its change is special unless the record is marked
        // ordinary, and every change of the decree (600 + 1000 of kinds 3 to 5, 50 of kind 2) is shown
        QCOMPARE(colunas(d), QStringLiteral("14:-/50.00/600.00/-/-/1000.00/-"));
        QCOMPARE(d.suplementado, std::optional<db::Decimal>(dec("650.00")));
    }

    void semDecretos()
    {
        const AnexoXDados d = dados(escolha(11));
        QVERIFY(d.decretos.isEmpty());
        QCOMPARE(annex::rotuloSuplementado(d),
                 QStringLiteral("TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 0,00  ( 0% )"));
    }

    void pagina()
    {
        const AnnexChoice c = escolha(9);
        const report::Document doc = report::layout(annex::relatorioAnexoX(c, dados(c), annex::fonteDoSistema()));
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        for (const char *t : {"ANEXO X",
                              "DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS",
                              "Entidade: Consolidado",
                              "PERIODO: 01/09/2013  até  30/09/2013",
                              "LEI ORÇAMENTÁRIA Nº",
                              "412  DE  14/12/2012",
                              "RECEITA PREVISTA:  R$",
                              "12.000,00",
                              "20%   ( 2.400,00 )",
                              "AUTORIZAÇÃO",
                              "LEI",
                              "DECRETO",
                              "SUPLEMENTAÇÃO",
                              "ESPECIAL / EXTRAORDINARIO",
                              "SUPERAVIT",
                              "OP. DE CREDITO",
                              "REMANEJAMENTO",
                              "30/09/2013",
                              "TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 390  ( 5% )",
                              "FRANCISCO DAS CHAGAS LIMA",
                              "SECRETÁRIO DE ADMINISTRAÇÃO E FINANÇAS",
                              "MARIA DAS GRAÇAS RIBEIRO",
                              "TESOUREIRO"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("TOTAIS")),
                 (QStringList{"100,00", "750,00", "40,00", "70,00", "30,00", "20,00", "60,00"}));
    }

    void pdf()
    {
        const AnnexChoice c = escolha(9);
        report::Document doc = report::layout(annex::relatorioAnexoX(c, dados(c), annex::fonteDoSistema()));
        // the preview prints this annex but offers no file; the page is printed to PDF here to read it back
        QVERIFY(!doc.allowExport);
        doc.allowExport = true;
        const kit::Pdf pdf = kit::pdf(doc);
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 297, 210));   // A4, landscape
        QVERIFY(pdf.texto.contains(QStringLiteral("DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS")));
        QVERIFY(pdf.texto.contains(QStringLiteral("TOTAIS")));
        QVERIFY(pdf.texto.contains(QStringLiteral("750,00")));
    }

    // Last: it leaves every appropriation at zero.
    void semDotacao()
    {
        db::Connection &c = m_db.connection();
        db::Transaction t(c);
        t.execute(QStringLiteral("UPDATE DESDIS SET DOTAC = 0"));
        t.commit();
        // no division error: the share is 0
        QCOMPARE(dados(escolha(9)).percentualSuplementado, dec("0.000"));
    }
};

QTEST_MAIN(TestAnexoX)
#include "tst_anexo_x.moc"
