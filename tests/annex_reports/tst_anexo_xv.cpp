/*
 * Checks the Annex XV list of agreements signed. annex::dadosAnexoXV gives one row per agreement
 * with its grantor name and the sum of its revenue entries, and relatorioAnexoXV lays the page out
 * from those rows. initTestCase seeds two suppliers, three agreements and three revenue entries
 * once through prepareDatabase. convenios compares a flattened string per entity choice, while the
 * page tests read text items of the laid-out document and the PDF text.
 */
#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoXV.h"

#include <QtTest>

using kit::escolha;

namespace {

// Three agreements: one with two revenue entries, one of entity 3 whose grantor is no supplier and
// which has received nothing, one of an earlier year.
void insereConvenios(db::Connection &c)
{
    // Agreement 1's entries sum to 30000.00 + 20000.00 = 50000.00 across February and November.
    // Agreement 3, of year 2012, has one entry of 1500.25. Agreement 2 names grantor 99, which has
    // no DESFOR row, and has no entries.
    const QStringList sql = {
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'MINISTERIO DA EDUCACAO')",
        "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'GOVERNO DO ESTADO')",
        "INSERT INTO CADCONV (CONVENIO, ANO, DATA, CODIF_CONC, ESPECIF, VALOR, VALORCONTRAPARTIDA, VINGRUPO, "
        "VINCODIGO, "
        "EMPRESA) VALUES (1, 2013, '10.01.2013', 1, 'CONSTRUCAO DE ESCOLA DE ENSINO FUNDAMENTAL COM SEIS SALAS DE "
        "AULA, "
        "BIBLIOTECA, QUADRA POLIESPORTIVA COBERTA E REFEITORIO NA LOCALIDADE DE BAIXA GRANDE', 100000.00, 10000.00, "
        "'001', '001', 1)",
        "INSERT INTO CADCONV (CONVENIO, ANO, DATA, CODIF_CONC, ESPECIF, VALOR, VALORCONTRAPARTIDA, VINGRUPO, "
        "VINCODIGO, "
        "EMPRESA) VALUES (2, 2013, '05.02.2013', 99, 'PROGRAMA SAUDE DA FAMILIA', 50000.00, 0, '002', '001', 3)",
        "INSERT INTO CADCONV (CONVENIO, ANO, DATA, CODIF_CONC, ESPECIF, VALOR, VALORCONTRAPARTIDA, EMPRESA) "
        "VALUES (3, 2012, '20.11.2012', 2, 'PAVIMENTACAO', 20000.50, 2000.00, 1)",
        "INSERT INTO RECEIT (DTLAN, VAREC, CONVENIO) VALUES ('15.02.2013', 30000.00, 1)",
        "INSERT INTO RECEIT (DTLAN, VAREC, CONVENIO) VALUES ('15.11.2013', 20000.00, 1)",
        "INSERT INTO RECEIT (DTLAN, VAREC, CONVENIO) VALUES ('10.03.2013', 1500.25, 3)",
    };
    executeAll(c, sql);
}

// "agreement grantor received" per line, by agreement
QString lista(dataset::ClientDataSet rows)
{
    // Sorting by agreement number keeps the expected strings independent of the query's own row
    // order.
    rows.setIndexFieldNames(QStringLiteral("CONVENIO"));
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << QStringList{kit::campo(rows, i, "CONVENIO"), rows.valueAt(i, "NOME").toString(),
                           kit::campo(rows, i, "RECEBIDO")}
                   .join(u' ');
    // No rows give an empty string, as the entity 02 row expects.
    return out.join(u',');
}

}

class TestAnexoXV : public AnnexTest {
    Q_OBJECT

    report::Document paginas(const AnnexChoice &c)
    {
        // Querying and laying out happen in one call, so each page test reads the seeded data
        // afresh.
        return report::layout(
            annex::relatorioAnexoXV(c, annex::dadosAnexoXV(m_db.connection(), c), annex::fonteDoSistema()));
    }

private slots:
    void initTestCase() { prepareDatabase({insereConvenios}); }

    void convenios_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("linhas");
        // the whole exercise's entries, whatever the month; no grantor and no entry give empty values
        QTest::newRow("consolidated") << "00"
                                      << "1 MINISTERIO DA EDUCACAO 50000.00,2  -,3 GOVERNO DO ESTADO 1500.25";
        // Only agreement 2 is expected for entity 03, shown with no grantor name.
        QTest::newRow("entity 03") << "03"
                                   << "2  -";
        QTest::newRow("entity 02: none") << "02"
                                         << "";
    }
    void convenios()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, linhas);
        // The choice is for month 3, yet agreement 1 shows 50000.00, its November entry included,
        // and agreement 3 of 2012 is still listed.
        QCOMPARE(lista(annex::dadosAnexoXV(m_db.connection(), escolha(3, empresa))), linhas);
    }

    void pagina()
    {
        const report::Document doc = paginas(escolha(3));
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        for (const char *t :
             {"ANEXO XV", "RELAÇÃO DE CONVÊNIOS FIRMADOS", "Exercício : 2013", "Nº do", "Convênio", "Concedente",
              "Objeto", "Valor Total R$", "Contrapartida", "no Exercício", "MINISTERIO DA EDUCACAO",
              "PROGRAMA SAUDE DA FAMILIA", "100.000,00", "50.000,00", "1.500,25", "CONTADORA CRC-PI 004512/O-8"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        // the long object wraps over more than one line, its last words included
        QVERIFY(kit::textos(doc).contains(QStringLiteral("BAIXA GRANDE")));
        // the agreement without entries and counterpart shows neither: only its total value
        const auto saude = p.find(QStringLiteral("PROGRAMA SAUDE DA FAMILIA"));
        // With no counterpart and no entries, only the agreement number and its total value share
        // the object's line.
        QCOMPARE(kit::naLinha(p, saude), (QStringList{"2", "50.000,00"}));
        // The totals are 100000.00 + 50000.00 + 20000.50 = 170.000,50 value, 10000 + 0 + 2000 =
        // 12.000,00 counterpart, and 50000.00 + 1500.25 = 51.500,25 received.
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("Total Geral")),
                 (QStringList{"170.000,50", "12.000,00", "51.500,25"}));
    }

    void entidadeSemConvenios()
    {
        // Entity 02 has no agreement, so the page must show the no-data message yet keep the
        // entity header and three zero totals.
        const report::Document doc = paginas(escolha(3, QStringLiteral("02")));
        QVERIFY(doc.pages[0].contains(QStringLiteral("Nenhum registro encontrado.")));
        QVERIFY(doc.pages[0].contains(QStringLiteral("Entidade: PREFEITURA MUNICIPAL")));
        QCOMPARE(kit::mesmaLinha(doc.pages[0], QStringLiteral("Total Geral")), (QStringList{"0,00", "0,00", "0,00"}));
    }

    void pdf()
    {
        const kit::Pdf pdf = kit::pdf(paginas(escolha(3)));
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 297, 210));   // A4, landscape
        QVERIFY(pdf.texto.contains(QStringLiteral("RELAÇÃO DE CONVÊNIOS FIRMADOS")));
        // 170.000,50 checks that the total value reaches the PDF text, not just the laid-out page.
        QVERIFY(pdf.texto.contains(QStringLiteral("170.000,50")));
    }
};

QTEST_MAIN(TestAnexoXV)
#include "tst_anexo_xv.moc"
