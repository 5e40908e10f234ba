/*
 * Tests the Annex VII cash book against a seeded database. insereCaixa fills banks, accounts and
 * postings once in initTestCase. Each slot then reads them through dados, which calls
 * annex::dadosAnexoVII, or through paginas, which lays that data out as a report document. livro
 * checks the opening balance, the numbered lines with their running balance, and the closing
 * balance for each choice of month, entity, link and cash option; the other slots check column
 * mapping, the running-balance helper on hand-built rows, page text, the form and the PDF. All
 * slots share one database, so the December postings that saldoAnteriorEmCadaPagina commits stay
 * there for the slots after it.
 */
#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoVII.h"

#include <QRadioButton>
#include <QtTest>

using annex::OpcaoCaixa;
using kit::dec;
using kit::escolha;

namespace {

// A cash account and a bank account of entity 1 in group 001, a bank account of entity 3 in group 002
// and one without link; postings in August, September and January.
void insereCaixa(db::Connection &c)
{
    // Account 1001 is the only one under bank '000', and the cash-only rows below keep it alone;
    // 4001 has no VINGRUPO/VINCODIGO, and 3001 belongs to entity 3, which the consolidated choice
    // "00" still includes.
    const QStringList sql = {
        "INSERT INTO BANCOS (BANCO, NOME) VALUES ('000', 'CAIXA')",
        "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('1001', '000', '311110', 1, "
        "'001', '001')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('2001', '001', '311200', 1, "
        "'001', '002')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('3001', '001', '311200', 3, "
        "'002', '001')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('4001', '001', '311200', 1)",
        "INSERT INTO CHEQORD (CHEQORD, ORDPG) VALUES (1, 77)",
        // ID, day, order, document, account, history, CREDI, DEBIT
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CHEQN, CONTA, NOME, CREDI, DEBIT) "
        "VALUES ('15.08.2013', 1, '', '1001', 'SUPRIMENTO DO CAIXA', 1000.00, NULL)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('20.08.2013', 2, '2001', 'DEPOSITO', "
        "5000.00, 0)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('20.08.2013', 3, '2001', 'CHEQUE 10', "
        "0, 1500.00)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('01.01.2013', 4, '1001', 'ABERTURA', "
        "100.00, 0)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('02.01.2013', 5, '1001', 'DESPESA "
        "MIUDA', 0, 30.00)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CHEQN, CONTA, NOME, CREDI, DEBIT, CHEQORD) "
        "VALUES ('05.09.2013', 12, '000123', '2001', 'PAGTO FORNECEDOR', 0, 700.00, 1)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('05.09.2013', 13, '1001', 'RECEITA "
        "IPTU', 250.50, 0)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('30.09.2013 14:30', 14, '2001', "
        "'TARIFA', 0, 12.34)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('10.09.2013', 15, '4001', 'SEM "
        "VINCULO', 999.00, 0)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('10.09.2013', 16, '3001', 'REPASSE "
        "SUS', 80.00, 0)",
        "INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) VALUES ('11.09.2013', 17, '1001', 'ZERADO', 0, "
        "0)",
    };
    executeAll(c, sql);
}

// An absent balance reads as '-', so the expectations can tell a missing opening balance from a
// zero one, as in the entity 03 row.
QString texto(const std::optional<db::Decimal> &v)
{
    return v ? v->toString() : QStringLiteral("-");
}

// "history balance" per line
QString livro(const AnexoVIIDados &d)
{
    QStringList out;
    // Each row becomes "REG HISTORICO SALDO" and rows are joined by commas, so a month without
    // rows gives an empty string.
    for (int i = 0; i < d.movimento.recordCount(); ++i)
        out << QStringList{kit::campo(d.movimento, i, "REG"), kit::campo(d.movimento, i, "HISTORICO"),
                           kit::campo(d.movimento, i, "SALDO")}
                   .join(u' ');
    return out.join(u',');
}

}

class TestAnexoVII : public AnnexTest {
    Q_OBJECT

    AnexoVIIDados dados(const AnnexChoice &c, OpcaoCaixa o = OpcaoCaixa::CaixaEBancos)
    {
        // The option defaults to cash and banks, so only the cash-only row of livro passes another
        // value.
        return annex::dadosAnexoVII(m_db.connection(), c, o);
    }
    report::Document paginas(const AnnexChoice &c, OpcaoCaixa o = OpcaoCaixa::CaixaEBancos)
    {
        // Builds the month's data, feeds it to the Annex VII report with the system font and lays
        // it out into pages; the page, PDF and empty-month slots read these pages.
        return report::layout(annex::relatorioAnexoVII(c, dados(c, o), annex::fonteDoSistema()));
    }

private slots:
    // Seeds once for every slot, so later slots see the postings inserted here plus whatever
    // earlier slots committed.
    void initTestCase() { prepareDatabase({insereCaixa}); }

    void livro_data()
    {
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("soCaixas");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("seguinte");
        // a cash posting without DEBIT still counts (1000 + 5000 - 1500 + 100 - 30); the one without DEBIT
        // comes first within its day; the last day's posting at 14:30 belongs to the month; the account
        // without link and the zero posting are left out
        QTest::newRow("cash and banks")
            << 9 << "00"
            << ""
            << "" << false << "4570.00"
            << "1 RECEITA IPTU 4820.50,2 PAGTO FORNECEDOR 4120.50,3 REPASSE SUS 4200.50,4 TARIFA 4188.16"
            << "4188.16";
        // Only account 1001 counts: 1000 + 100 - 30 = 1070.00 before September, then +250.50 gives
        // 1320.50.
        QTest::newRow("cash only") << 9 << "00"
                                   << ""
                                   << "" << true << "1070.00"
                                   << "1 RECEITA IPTU 1320.50"
                                   << "1320.50";
        // Entity 3 has no posting before September, so the opening balance is absent rather than
        // 0, and the line balance starts from the posting alone.
        QTest::newRow("entity 03: nothing before the month") << 9 << "03"
                                                             << ""
                                                             << "" << false << "-"
                                                             << "1 REPASSE SUS 80.00"
                                                             << "80.00";
        // Only account 2001 carries group 001 code 002: 5000 - 1500 = 3500.00 before the month,
        // then -700.00 gives 2800.00 and -12.34 gives 2787.66.
        QTest::newRow("group 001 code 002") << 9 << "00"
                                            << "001"
                                            << "002" << false << "3500.00"
                                            << "1 PAGTO FORNECEDOR 2800.00,2 TARIFA 2787.66"
                                            << "2787.66";
        // the 1st of January is the opening balance
        QTest::newRow("January from the 2nd") << 1 << "00"
                                              << ""
                                              << "" << false << "100.00"
                                              << "1 DESPESA MIUDA 70.00"
                                              << "70.00";
        // Neither October nor November has postings, so both balances equal September's closing
        // 4188.16 and no line is listed.
        QTest::newRow("a month without postings") << 11 << "00"
                                                  << ""
                                                  << "" << false << "4188.16"
                                                  << ""
                                                  << "4188.16";
    }
    void livro()
    {
        QFETCH(int, mes);
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(bool, soCaixas);
        QFETCH(QString, anterior);
        QFETCH(QString, linhas);
        QFETCH(QString, seguinte);
        const AnexoVIIDados d =
            dados(escolha(mes, empresa, grupo, codigo), soCaixas ? OpcaoCaixa::SoCaixas : OpcaoCaixa::CaixaEBancos);
        // The opening balance, the lines and the closing balance are compared in that order, each
        // as text.
        QCOMPARE(texto(d.saldoAnterior), anterior);
        QCOMPARE(::livro(d), linhas);
        QCOMPARE(texto(d.saldoSeguinte), seguinte);
    }

    void colunasDaLinha()
    {
        // For the consolidated September book, row 0 is RECEITA IPTU and row 1 is PAGTO
        // FORNECEDOR, as in livro's first row.
        const AnexoVIIDados d = dados(escolha(9));
        // the book's "Débito" is the posting's CREDI, its "Crédito" the DEBIT
        QCOMPARE(d.movimento.valueAt(0, "DEBITO").toDecimal(), dec("250.50"));
        QCOMPARE(d.movimento.valueAt(1, "CREDITO").toDecimal(), dec("700.00"));
        QCOMPARE(d.movimento.valueAt(1, "CHEQN").toString(), QStringLiteral("000123"));
        // ORDPG comes through the posting's CHEQORD 1, whose CHEQORD row holds 77; BCO is the bank
        // of account 2001.
        QCOMPARE(d.movimento.valueAt(1, "ORDPG").toInteger(), qint64(77));
        QCOMPARE(d.movimento.valueAt(1, "BCO").toString(), QStringLiteral("001"));
    }

    // The worked-out columns are not changes to save, and the book starts from its first row.
    void saldoSobreAsLinhas()
    {
        // The rows start with REG 0 and an empty SALDO, so only saldoCorrente can fill them.
        dataset::ClientDataSet rows(
            {QStringLiteral("REG"), QStringLiteral("DEBITO"), QStringLiteral("CREDITO"), QStringLiteral("SALDO")});
        rows.appendRow({0, dec("50.00"), dec("0.00"), {}});
        rows.appendRow({0, dec("0.00"), dec("30.00"), {}});
        // Moves the cursor off the first row, so the recNo check below shows where saldoCorrente
        // leaves it.
        rows.last();
        // From 100.00: 100 + 50 - 0 = 150.00 on row 0, then 150 + 0 - 30 = 120.00 on row 1; REG
        // numbers the rows from 1.
        annex::saldoCorrente(rows, dec("100.00"));
        QCOMPARE(kit::campo(rows, 1, QStringLiteral("REG")), QStringLiteral("2"));
        QCOMPARE(rows.valueAt(1, "SALDO").toDecimal(), dec("120.00"));
        // REG and SALDO are written without leaving pending changes in the dataset.
        QCOMPARE(rows.changeCount(), 0);
        QCOMPARE(rows.recNo(), 1);
    }

    void pagina()
    {
        const report::Document doc = paginas(escolha(9));
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        // Amounts print with '.' for thousands and ',' for decimals, line numbers as five-digit
        // zero-padded REG values, and dates as day/month/year.
        for (const char *t :
             {"ANEXO VII", "DEMONSTRATIVO DA CONTA CAIXA", "Referência : SETEMBRO DE 2013", "Entidade: Consolidado",
              "Saldo Anterior", "4.570,00", "00001", "00004", "05/09/2013", "30/09/2013", "RECEITA IPTU", "250,50",
              "700,00", "4.820,50", "Saldo Seguinte", "ANTÔNIO CARLOS DE SOUSA"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        // the running balance ends where the closing balance is
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("4.188,16")), 2);
        // The posting of account 4001, which has no link, stays off the page.
        QVERIFY(!kit::textos(doc).contains(QStringLiteral("SEM VINCULO")));
    }

    void saldoAnteriorEmCadaPagina()
    {
        // enough postings for several pages: the opening balance heads every one of them
        db::Transaction t(m_db.connection());
        // Adds 120 postings of 1.00 each on account 1001 in December, with ORDCRE 1000 to 1119.
        for (int i = 0; i < 120; ++i)
            t.execute({QStringLiteral("INSERT INTO ORDCAI (DTLAN, ORDCRE, CONTA, NOME, CREDI, DEBIT) "
                                      "VALUES ('15.12.2013', ?, '1001', 'LANCAMENTO', 1.00, 0)"),
                       {1000 + i}});
        // The commit keeps these rows for the slots that follow; those slots read September and
        // November, which December postings do not reach.
        t.commit();
        const report::Document doc = paginas(escolha(12));
        QVERIFY(doc.pageCount() >= 2);
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("Saldo Anterior")), doc.pageCount());
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("00120")), 1);
        // The closing balance is 4188.16 + 120 × 1.00 = 4308.16, and it shows on the last line and
        // as the closing balance.
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("4.308,16")), 2);
    }

    void mesSemLancamentos()
    {
        const report::Document doc = paginas(escolha(11));
        const report::Page &p = doc.pages[0];
        // With no lines, the page shows the placeholder text and still prints both balances, each
        // 4188.16.
        QVERIFY(p.contains(QStringLiteral("Nenhum registro encontrado.")));
        QVERIFY(p.contains(QStringLiteral("Saldo Anterior")));
        QVERIFY(p.contains(QStringLiteral("Saldo Seguinte")));
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("4.188,16")), 2);
    }

    void formulario()
    {
        TFrmAnexo_VII_novo form(escolha(9));
        // FormShow sets the title from the choice: entity 00 reads as Consolidado, and any other
        // entity as "Empresa: " followed by its code.
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral(" Impressão de Livro Caixa - (Consolidado)"));
        QCOMPARE(form.opcao(), OpcaoCaixa::CaixaEBancos);
        // opcao() follows the soCaixas radio button, switching from cash and banks to cash only.
        form.soCaixas->setChecked(true);
        QCOMPARE(form.opcao(), OpcaoCaixa::SoCaixas);
        TFrmAnexo_VII_novo daEntidade(escolha(9, QStringLiteral("03")));
        daEntidade.FormShow();
        QCOMPARE(daEntidade.windowTitle(), QStringLiteral(" Impressão de Livro Caixa - (Empresa: 03)"));
    }

    void pdf()
    {
        // Renders the consolidated September pages to PDF and reads back the page count, page size
        // and text.
        const kit::Pdf pdf = kit::pdf(paginas(escolha(9)));
        QCOMPARE(pdf.paginas, 1);
        QVERIFY(kit::mesmoTamanho(pdf, 216, 279));   // letter, portrait
        QVERIFY(pdf.texto.contains(QStringLiteral("DEMONSTRATIVO DA CONTA CAIXA")));
        QVERIFY(pdf.texto.contains(QStringLiteral("Saldo Seguinte")));
        QVERIFY(pdf.texto.contains(QStringLiteral("4.188,16")));
    }
};

QTEST_MAIN(TestAnexoVII)
#include "tst_anexo_vii.moc"
