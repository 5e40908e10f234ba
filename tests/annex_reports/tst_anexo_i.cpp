/*
 * Exercises the bank-reconciliation annex from its query to its PDF. initTestCase fills the
 * database with banks, linked and unlinked accounts and their book entries, and swaps in a
 * CONCILIACAO procedure that reports pending items the way a bank statement would. Each test goes
 * through dados, which asks annex::dadosAnexoI for a month's rows and an optional account, and,
 * where pages matter, through paginas, which builds the report from those rows and lays it out.
 * The checks cover the filters, the reconciliation kinds and balances, the printed page,
 * pagination, the empty case, the form and the PDF.
 */
#include "AnnexFixture.h"
#include "AnnexTestKit.h"
#include "annex_reports/AnexoI.h"

#include <QLabel>
#include <QtTest>

using kit::escolha;

namespace {

// Three bank accounts: 1001 of entity 1 in link 001/002; 2001 of entity 1 in link 001/001; 3001 of
// entity 3 in link 002/001; and one without link.
void insereContas(db::Connection &c)
{
    // Account 1001's February book balance comes to 5000.00 + 1200.50 − 300.25 − 100.00 = 5800.25;
    // the 45.00 of 5 March lies after February and stays out. Account 4001 has a bank but no
    // VINGRUPO or VINCODIGO, and it is the account the filter cases expect never to see.
    const QStringList sql = {
        "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
        "INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA ECONOMICA')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('1001', '001', '311200', 1, "
        "'001', '002')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('2001', '104', '311200', 1, "
        "'001', '001')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA, VINGRUPO, VINCODIGO) VALUES ('3001', '001', '311200', 3, "
        "'002', '001')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('4001', '001', '311200', 1)",
        "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('02.01.2013', '1001', 'ABERTURA', 5000.00, 0)",
        // booked on the last day of February, credited by the bank in March
        "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('28.02.2013', '1001', 'DEPOSITO', 1200.50, 0)",
        "INSERT INTO ORDCAI (DTLAN, CHEQN, CONTA, NOME, CREDI, DEBIT) VALUES ('20.02.2013', '000777', '1001', "
        "'CHEQUE', 0, 300.25)",
        "INSERT INTO ORDCAI (DTLAN, CHEQN, CONTA, NOME, CREDI, DEBIT) VALUES ('21.02.2013', '000778', '1001', "
        "'CHEQUE', 0, 100.00)",
        // the bank credited it in February; booked in March
        "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('05.03.2013', '1001', 'RENDIMENTO', 45.00, 0)",
        "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('10.02.2013', '2001', 'REPASSE', 800.00, 0)",
        "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('10.02.2013', '3001', 'SUS', 90.00, 0)",
        "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('10.02.2013', '4001', 'SEM VINCULO', 70.00, 0)",
    };
    executeAll(c, sql);
}

// An office's reconciliation, as its bank statements give it (our database keeps no bank dates, so its own
// procedure finds nothing pending): at February's end account 1001 has a deposit and two cheques pending
// and a bank credit of the 27th not yet booked; every other account is reconciled.
void instalaConciliacaoDoBanco(db::Connection &c)
{
    // CREATE OR ALTER replaces any procedure of that name. For each account whose bank is not
    // '000', LIVRO sums every entry before the day after P_DATA, so entries at any hour of that
    // day count. Account 1001 yields a kind 1 row with the bank balance, then a kind 2 deposit,
    // two kind 3 cheques and a kind 4 credit, each moving SALDO back toward the book; every
    // account ends with a kind 6 row at LIVRO, and the others get only kinds 1 and 6. Example:
    // 5800.25 − 1200.50 + 400.25 + 45.00 = 5045.00, and 5045.00 + 1200.50 − 300.25 − 100.00 −
    // 45.00 = 5800.25.
    c.execute(QStringLiteral(
        "CREATE OR ALTER PROCEDURE CONCILIACAO (P_DATA DATE) "
        "RETURNS (CONTA VARCHAR(12), GRUPO SMALLINT, DATA DATE, CHEQUE VARCHAR(7), CREDIT NUMERIC(15,2), "
        "DEBIT NUMERIC(15,2), SALDO NUMERIC(15,2)) AS "
        "DECLARE VARIABLE LIVRO NUMERIC(15,2); "
        "BEGIN "
        "  FOR SELECT C.CONTA FROM DESCON C WHERE C.BANCO <> '000' ORDER BY C.CONTA INTO :CONTA DO BEGIN "
        "    SELECT COALESCE(SUM(M.CREDI), 0) - COALESCE(SUM(M.DEBIT), 0) FROM ORDCAI M "
        "     WHERE M.CONTA = :CONTA AND M.DTLAN < DATEADD(1 DAY TO CAST(:P_DATA AS TIMESTAMP)) INTO :LIVRO; "
        "    CHEQUE = NULL; CREDIT = 0; DEBIT = 0; DATA = P_DATA; GRUPO = 1; SALDO = LIVRO; "
        "    IF (CONTA = '1001') THEN BEGIN "
        "      SALDO = LIVRO - 1200.50 + 400.25 + 45.00; SUSPEND; "
        "      GRUPO = 2; DATA = '28.02.2013'; CREDIT = 1200.50; SALDO = SALDO + 1200.50; SUSPEND; "
        "      GRUPO = 3; CREDIT = 0; DATA = '20.02.2013'; CHEQUE = '000777'; DEBIT = 300.25; "
        "      SALDO = SALDO - 300.25; SUSPEND; "
        "      DATA = '21.02.2013'; CHEQUE = '000778'; DEBIT = 100.00; SALDO = SALDO - 100.00; SUSPEND; "
        "      GRUPO = 4; DATA = '27.02.2013'; CHEQUE = NULL; DEBIT = 0; CREDIT = 45.00; SALDO = SALDO - 45.00; "
        "      SUSPEND; "
        "      DATA = P_DATA; CREDIT = 0; "
        "    END ELSE SUSPEND; "
        "    GRUPO = 6; SALDO = LIVRO; SUSPEND; "
        "  END "
        "END"));
}

// Lists each account code once, in the order its first row arrives, comma-joined; a reconciliation
// gives several rows per account, hence the check against what is already listed. No rows give an
// empty string.
QString contas(const dataset::ClientDataSet &rows)
{
    QStringList out;
    for (int i = 0; i < rows.recordCount(); ++i)
        if (const QString conta = rows.valueAt(i, "CONTA").toString(); !out.contains(conta))
            out << conta;
    return out.join(u',');
}

}

class TestAnexoI : public AnnexTest {
    Q_OBJECT

    dataset::ClientDataSet dados(const AnnexChoice &c, const QString &conta = {})
    {
        // An empty account leaves the choice's entity, group and code as the only filters.
        return annex::dadosAnexoI(m_db.connection(), c, conta);
    }
    report::Document paginas(const AnnexChoice &c, const QString &conta = {})
    {
        return report::layout(annex::relatorioAnexoI(c, dados(c, conta), annex::fonteDoSistema()));
    }

private slots:
    // QtTest calls this once before the other slots, so the inserts and the replaced procedure are
    // in place for all of them.
    void initTestCase() { prepareDatabase({insereContas, instalaConciliacaoDoBanco}); }

    void filtros_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("esperadas");
        // the account without link never appears
        QTest::newRow("consolidated, every account") << "00"
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "1001,2001,3001";
        QTest::newRow("entity 03") << "03"
                                   << ""
                                   << ""
                                   << ""
                                   << "3001";
        // Both link parts must match: group 001 with code 002 leaves 1001, since 2001 has code
        // 001.
        QTest::newRow("group 001 code 002") << "00"
                                            << "001"
                                            << "002"
                                            << ""
                                            << "1001";
        // A group with no code takes every code in it, so both accounts of group 001 return and
        // 3001, of group 002, does not.
        QTest::newRow("group 001") << "00"
                                   << "001"
                                   << ""
                                   << ""
                                   << "1001,2001";
        QTest::newRow("one account") << "00"
                                     << ""
                                     << ""
                                     << "2001"
                                     << "2001";
        // The whole text is taken as one account code; no account has it, so the result is empty
        // rather than every account.
        QTest::newRow("a quote in the account finds nothing") << "00"
                                                              << ""
                                                              << ""
                                                              << "1001' OR '1'='1"
                                                              << "";
    }
    void filtros()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, conta);
        QFETCH(QString, esperadas);
        // escolha(2, ...) sets February 2013 and its period, so the reconciliation is asked for
        // the month's end.
        QCOMPARE(contas(dados(escolha(2, empresa, grupo, codigo), conta)), esperadas);
    }

    void conciliacaoNoFimDoMes()
    {
        // February's last day is the reference: the deposit of the 28th is pending, the bank's credit of
        // the 27th not yet booked
        const auto rows = dados(escolha(2), QStringLiteral("1001"));
        QStringList kinds;
        for (int i = 0; i < rows.recordCount(); ++i)
            kinds << QStringLiteral("%1:%2/%3")
                         .arg(rows.valueAt(i, "GRUPO").toString(), rows.valueAt(i, "CREDIT").toString(),
                              rows.valueAt(i, "DEBIT").toString());
        QCOMPARE(kinds.join(u' '), QStringLiteral("1:0.00/0.00 2:1200.50/0.00 3:0.00/300.25 3:0.00/100.00 "
                                                  "4:45.00/0.00 6:0.00/0.00"));
        // Row 0 is kind 1, the bank's balance: 5800.25 − 1200.50 + 400.25 + 45.00 = 5045.00.
        QCOMPARE(rows.valueAt(0, "SALDO").toDecimal(), kit::dec("5045.00"));
        // The last row is kind 6, the book balance of entries up to 28 February.
        QCOMPARE(rows.valueAt(rows.recordCount() - 1, "SALDO").toDecimal(), kit::dec("5800.25"));
    }

    void pagina()
    {
        const report::Document doc = paginas(escolha(2), QStringLiteral("1001"));
        QCOMPARE(doc.pageCount(), 1);
        const report::Page &p = doc.pages[0];
        // 400,25 is the cheques' total, 300.25 + 100.00; the rest are the headings, balances,
        // column titles and pending amounts.
        for (const char *t : {"ANEXO I",
                              "CONCILIAÇÃO BANCÁRIA",
                              "Referência : FEVEREIRO DE 2013",
                              "Entidade: Consolidado",
                              "Nº DA CONTA / BANCO: 1001 / BANCO DO BRASIL",
                              "SALDO INICIAL: ",
                              "5.045,00",
                              "SALDO FINAL: ",
                              "5.800,25",
                              "DESCRIÇÃO",
                              "DOCUMENTO",
                              "Valor",
                              "Depósitos Contabilizados e não Creditados em Banco",
                              "Cheques Emitidos e ainda não debitados pelo Banco",
                              "000777",
                              "20/02/2013",
                              "1.200,50",
                              "300,25",
                              "400,25",
                              "45,00",
                              "4"})
            QVERIFY2(p.contains(QString::fromUtf8(t)), t);
        // one total line per printed kind (2, 3 and 4); kinds 1 and 6 print no item, header or total
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("TOTAL")), 3);
        // The column header repeats once per printed kind.
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("DESCRIÇÃO")), 3);
        // The kind numbers 1 and 6 never appear as a text item of their own.
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("1")), 0);
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("6")), 0);
        // the deposit and its total: amount and total of kind 2
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("1.200,50")), 2);
        // the cheques' total with no credit sum beside it
        QCOMPARE(kit::mesmaLinha(p, QStringLiteral("400,25")), QStringList{QStringLiteral("TOTAL")});
        QVERIFY(p.contains(QStringLiteral("ANTÔNIO CARLOS DE SOUSA")));
    }

    void soSaldosSemItens()
    {
        // everything reconciled: the account's page keeps its balances and has no item lines
        const report::Document doc = paginas(escolha(2), QStringLiteral("2001"));
        const report::Page &p = doc.pages[0];
        QVERIFY(p.contains(QStringLiteral("Nº DA CONTA / BANCO: 2001 / CAIXA ECONOMICA")));
        // Kinds 1 and 6 both carry 800.00, the book balance of 2001, so the amount shows as
        // initial and final balance.
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("800,00")), 2);
        // No kind 2 to 4 rows means no section total and no column header.
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("TOTAL")), 0);
        QCOMPARE(kit::ocorrencias(doc, QStringLiteral("DESCRIÇÃO")), 0);
    }

    void umaContaPorPagina()
    {
        const report::Document doc = paginas(escolha(2));
        // Consolidated February with no account filter: one page per linked account, 4001 left
        // out.
        QCOMPARE(doc.pageCount(), 3);
        const char *contas[] = {"1001", "2001", "3001"};
        for (int i = 0; i < 3; ++i)
            QVERIFY(doc.pages[i].texts().join(u'|').contains(QStringLiteral("Nº DA CONTA / BANCO: ")
                                                             + QLatin1String(contas[i])));
    }

    void semLinhas()
    {
        // Group 009 links no account, so the data set is empty.
        const report::Document doc = paginas(escolha(2, QStringLiteral("00"), QStringLiteral("009")));
        QVERIFY(doc.pages[0].contains(QStringLiteral("Nenhum registro encontrado.")));
    }

    void formulario()
    {
        // Only the title is checked here: entity 00 reads as consolidated, another code is shown
        // as the company number.
        TfrmAnexo_I_Novo form(escolha(9));
        form.FormShow();
        QCOMPARE(form.PnTitulo->text(), QStringLiteral(" Conciliação Bancária - (Consolidado)"));
        TfrmAnexo_I_Novo daEntidade(escolha(9, QStringLiteral("03")));
        daEntidade.FormShow();
        QCOMPARE(daEntidade.PnTitulo->text(), QStringLiteral(" Conciliação Bancária - (Empresa: 03)"));
        // existeConta takes the whole text as an account code, so appending a quoted condition
        // makes the lookup fail.
        QVERIFY(annex::existeConta(m_db.connection(), QStringLiteral("1001")));
        QVERIFY(!annex::existeConta(m_db.connection(), QStringLiteral("1001' OR 'X'='X")));
    }

    void pdf()
    {
        const kit::Pdf pdf = kit::pdf(paginas(escolha(2), QStringLiteral("1001")));
        QCOMPARE(pdf.paginas, 1);
        // pdfinfo reports points, converted to millimetres, so sizes are compared within 1 mm.
        QVERIFY(kit::mesmoTamanho(pdf, 216, 279));   // letter, portrait
        QVERIFY(pdf.texto.contains(QStringLiteral("CONCILIAÇÃO BANCÁRIA")));
        QVERIFY(pdf.texto.contains(QStringLiteral("SALDO FINAL")));
        QVERIFY(pdf.texto.contains(QStringLiteral("5.800,25")));
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestAnexoI)
#include "tst_anexo_i.moc"
