/*
 * A Qt test that fills the fixture database with three entities' 2013 budget revenue, deductions,
 * and extra-budget receipts and payments. It runs the export for one month and either one entity
 * or the consolidated set, then compares three generated files byte for byte with lines built by
 * the two helpers. insereLinhas loads the rows before the tests. arquivos_data supplies one case
 * per row. arquivos exports, reads each file under the month's prefix, checks that file's status
 * in the UI listing, and checks that no error rows were logged under sequences 19 to 21. An empty
 * expected content means the writer must report NadaEncontrado.
 */
#include "ExportFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Entity 1 and 2 with budget revenue, deductions, extra-budget receipts and extra-budget payments in
// January, February and March 2013; entity 3 has nothing.
const char *const kReceita[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.00', 'IPTU', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.01', 'IPTU CORRENTE', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1113.05.00.00', 'ISS', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1721.01.02.00', 'FPM', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9510.01.00.00', 'DEDUCAO', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('2188.01.01.01', 'INSS RETIDO', 'S')",
    // Budget revenue: the IPTU in both entities, the FPM with a refund larger than the month's receipt,
    // the ISS in two records that cancel out, and a "9510" record that never counts as revenue.
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, '1112.02.00.01', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (2, 2, '1112.02.00.01', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (3, 1, '1721.01.02.00', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (4, 1, '9510.01.00.00', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (5, 1, '1113.05.00.00', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (6, 1, '1113.05.00.00', 'N')",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (3, '9510.1721.01.02.00', '1721.01.02.00')",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '31.01.2013', 77)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '28.02.2013', 999)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '01.03.2013', 300.50)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '31.03.2013', 200)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '15.03.2013', 100)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '10.03.2013', 1000)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (3, '11.03.2013', -1500)",
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (3, 3, '10.03.2013', -200)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (4, '10.03.2013', 50)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (5, '10.03.2013', 80)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (6, '12.03.2013', -80)",
    // Extra-budget receipts: two "3237" accounts with different court accounts, one account whose
    // receipts cancel out, one with a negative total, one of entity 2.
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE) VALUES (251, 1, '2188.01.01.01', 'S', "
    "'32370102', '218810101')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE) VALUES (252, 1, '2188.01.01.01', 'S', "
    "'32370201', '218810102')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE) VALUES (253, 2, '2188.01.01.01', 'S', "
    "'36020101', '218810401')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE) VALUES (254, 1, '2188.01.01.01', 'S', "
    "'36020102', '218810402')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE) VALUES (255, 1, '2188.01.01.01', 'S', "
    "'36020103', '218810403')",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (251, '02.01.2013', 10)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (251, '05.03.2013', 100)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (252, '06.03.2013', 50.25)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (253, '06.03.2013', 70)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (254, '07.03.2013', 30)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (254, '08.03.2013', -30)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (255, '09.03.2013', -40)",
    // Extra-budget payments: a "3237" account, payables of previous years processed and not, a
    // reversal, and entity 2's.
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE, RPROC) VALUES (601, 1, 'S', '32370101', '218810101', "
    "NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE, RPROC) VALUES (501, 1, 'S', '32110101', NULL, 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE, RPROC) VALUES (502, 1, 'S', '32110201', NULL, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE, RPROC) VALUES (602, 2, 'S', '36010101', '218810401', "
    "NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, BALCO_TCE, RPROC) VALUES (603, 1, 'S', '36010102', '218810402', "
    "NULL)",
    "INSERT INTO DESPES (PKEMP, FICHA, VADEM, VAPAG, DTPAG, SUBEM) VALUES (1, 601, 120, 120, '20.03.2013', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, VADEM, VAPAG, DTPAG, SUBEM) VALUES (2, 501, 300.10, 300.10, '21.03.2013', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, VADEM, VAPAG, DTPAG, SUBEM) VALUES (3, 502, 45, 45, '22.03.2013', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, VADEM, VAPAG, DTPAG, SUBEM) VALUES (4, 502, 10, 10, '22.02.2013', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, VADEM, VAPAG, DTPAG, SUBEM) VALUES (5, 602, 15, 15, '23.03.2013', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, VADEM, VAPAG, DTPAG, SUBEM) VALUES (6, 603, -25, -25, '24.03.2013', 0)",
    "INSERT INTO DESPES (PKEMP, FICHA, VADEM, VAPAG, DTPAG, SUBEM) VALUES (7, 601, 5, 5, '03.01.2013', 0)",
};

// Builds one expected budget-revenue line: six zeros, the code left-aligned in nine columns, the
// one-character sign flag, the amount exactly as passed (16 characters here), six zeros and CRLF.
QByteArray receita(const char *codigo, char flag, const char *valor)
{
    QByteArray c(codigo);
    // Callers pass codes of eight or nine characters. "11120200" gains one trailing space, while a
    // deduction code such as "972101020" fills the nine columns alone.
    c += QByteArray(9 - c.size(), ' ');
    return QByteArray("000000") + c + flag + valor + "000000\r\n";
}

// Same layout as receita, but the account is written unpadded, so callers pass all 14 digits. For
// example, court account 218810403 appears as 21881040300000.
QByteArray extra(const char *conta, char flag, const char *valor)
{
    return QByteArray("000000") + conta + flag + valor + "000000\r\n";
}

}

// Data-driven QtTest pair over the rows of kReceita; the fixture's other helpers come from
// ExportTest.
class TstArquivosReceita : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
};

void TstArquivosReceita::insereLinhas(ExportFixture &f)
{
    f.insere(kReceita);
}

void TstArquivosReceita::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<QString>("idioma");    // of the machine: the files do not depend on it
    // Each expected content is the concatenation of its lines, in ascending code or account order,
    // which is the order the writers produce them.
    QTest::addColumn<QByteArray>("orcamentaria");
    QTest::addColumn<QByteArray>("receitaExtra");
    QTest::addColumn<QByteArray>("despesaExtra");

    // March, entity 1: the IPTU of the month only (300.50 + 200); the ISS records cancel out and are written
    // with flag 2 and zero; the FPM's negative month gets flag 2 and its absolute value; the deduction, under
    // its "9"-prefixed code, gets flag 1 although negative; the "9510" record is absent.
    const QByteArray iptu1 = receita("11120200", '1', "0000000000500,50");
    // Ficha 5's 80 on the 10th and ficha 6's -80 on the 12th net to zero, and the code is still
    // written.
    const QByteArray iss = receita("11130500", '2', "0000000000000,00");
    // 1000 - 1500 = -500 gives flag 2 and 500,00. The -200 record carrying FICHADEDUZ stays out of
    // this sum; otherwise it would be 700.
    const QByteArray fpm = receita("17210102", '2', "0000000000500,00");
    // That -200 record is written on its own line under the nine-character code 972101020, with
    // flag 1 and the absolute value.
    const QByteArray deducao = receita("972101020", '1', "0000000000200,00");
    // Receipts: the two "3237" accounts summed under 451120100; the negative total with flag 2; the account
    // whose receipts cancel out absent.
    const QByteArray negativa = extra("21881040300000", '2', "0000000000040,00");
    // Ficha 251's 100 on March 5 plus ficha 252's 50.25 give 150.25. Both accounts start with
    // 3237, so they merge into one line. The 10 of January 2 belongs to the January row.
    const QByteArray retencoes = extra("45112010000000", '1', "0000000000150,25");
    // Payments: the reversal with flag 2, the "3237" account, the payables not processed and processed.
    const QByteArray estorno = extra("21881040200000", '2', "0000000000025,00");
    // Ficha 601's payment of 120 on March 20. Its 5 of January 3 counts only in January.
    const QByteArray consignacoes = extra("35112010000000", '1', "0000000000120,00");
    // Ficha 502 has RPROC 'N', so it goes under 5312. Only the 45 paid on March 22 counts; the 10
    // of February 22 is another month.
    const QByteArray naoProcessados = extra("53120000000000", '1', "0000000000045,00");
    // Ficha 501 has RPROC 'S', so it goes under 5322.
    const QByteArray processados = extra("53220000000000", '1', "0000000000300,10");

    QTest::newRow("março, entidade") << 3 << "1"
                                     << "pt_BR" << iptu1 + iss + fpm + deducao << negativa + retencoes
                                     << estorno + consignacoes + naoProcessados + processados;
    // Consolidated adds entity 2. IPTU becomes 500.50 + 100 = 600.50. Ficha 253's receipt of 70
    // and ficha 602's payment of 15 come in under 21881040100000, which sorts before the other
    // accounts.
    QTest::newRow("março, consolidado") << 3 << ""
                                        << "en_US" << receita("11120200", '1', "0000000000600,50") + iss + fpm + deducao
                                        << extra("21881040100000", '1', "0000000000070,00") + negativa + retencoes
                                        << extra("21881040100000", '1', "0000000000015,00") + estorno + consignacoes
                                               + naoProcessados + processados;
    // Entity 2 alone sees only its own three records, so no line of entity 1 leaks in. The locale
    // here is C.
    QTest::newRow("março, outra entidade")
        << 3 << "2"
        << "C" << receita("11120200", '1', "0000000000100,00") << extra("21881040100000", '1', "0000000000070,00")
        << extra("21881040100000", '1', "0000000000015,00");
    // Entity 3 has no records, so all three files must be empty and the statuses NadaEncontrado.
    QTest::newRow("março, entidade sem movimento") << 3 << "3"
                                                   << "pt_BR" << QByteArray() << QByteArray() << QByteArray();
    // January keeps ficha 1's 77 of January 31, ficha 251's 10 of January 2 as a 3237 receipt and
    // ficha 601's 5 of January 3. ISS, FPM and the deduction move only in March, so they are
    // absent.
    QTest::newRow("janeiro, entidade") << 1 << "1"
                                       << "en_US" << receita("11120200", '1', "0000000000077,00")
                                       << extra("45112010000000", '1', "0000000000010,00")
                                       << extra("35112010000000", '1', "0000000000005,00");
}

void TstArquivosReceita::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(QString, idioma);
    QFETCH(QByteArray, orcamentaria);
    QFETCH(QByteArray, receitaExtra);
    QFETCH(QByteArray, despesaExtra);
    // Kept in scope for the whole export. The rows switch between pt_BR, en_US and C while the
    // expected amounts keep the decimal comma.
    const IdiomaDaMaquina maquina(idioma);
    // An empty empresa asks for the consolidated export.
    UiComListagens ui = exporta(mes, empresa);

    // The month prefix names the files on disk and also keys their lines in the UI listing.
    const QString prefixo = ExportFixture::prefixo(mes);
    // Pairs each file name with its expected bytes, so one loop checks the three writers alike.
    const struct {
        const char *nome;
        QByteArray esperado;
    } arquivos[] = {{"ReceitaOrcamentaria.txt", orcamentaria},
                    {"ReceitaExtra.txt", receitaExtra},
                    {"DespesaExtra.txt", despesaExtra}};
    for (const auto &a : arquivos) {
        const QString nome = QString::fromLatin1(a.nome);
        QCOMPARE(m_f->arquivo(nome, prefixo), a.esperado);
        // A file with content must be reported as Sucesso, and an empty one as NadaEncontrado.
        QCOMPARE(ui.linha(prefixo + nome)->estado, a.esperado.isEmpty() ? Estado::NadaEncontrado : Estado::Sucesso);
    }
    // None of the three writers may log an error row in the range this listing covers.
    QVERIFY(ui.errosDe(19, 21).empty());
}

QTEST_MAIN(TstArquivosReceita)
#include "tst_arquivos_receita.moc"
