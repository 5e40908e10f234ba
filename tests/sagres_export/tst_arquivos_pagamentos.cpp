#include "DespesaFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Commitments 1 and 2 (entity 1, unit 201), 3 (the unit without court code), 4 (entity 2), 5 (restos a
// pagar) and 6 (liquidated in January). Commitment 2 has parcels: the first liquidated in March, the
// second in April.
QStringList movimento()
{
    return {
        empenhoSql(1, 1, 4, 1, "01.03.2013", "1000", 0, "10.03.2013"),
        empenhoSql(2, 2, 4, 2, "01.03.2013", "3000", 2, nullptr, "002"),
        empenhoSql(3, 3, 5, 1, "02.03.2013", "200", 0, "20.03.2013"),
        empenhoSql(4, 1, 1, 1, "03.03.2013", "500", 0, "15.03.2013"),
        empenhoSql(5, 350, 501, 1, "10.11.2012", "700", 0, "12.03.2013"),
        empenhoSql(6, 6, 4, 1, "05.01.2013", "90.10", 0, "31.01.2013"),
        empenhoSql(7, 7, 4, 1, "01.03.2013", "800", 0, nullptr),
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (2, 1, '05.03.2013', 1000.50)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (2, 2, '02.04.2013', 500)",
        // Commitment 1: a cheque part and a withheld part (on the cash account), a reversal of part of the
        // cheque and a payment in April. Commitment 2 paid from the cash account; commitment 3 only withheld.
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (1, 1, '00001', 1, 1, 0, '20.03.2013', '102345', '000101', 800, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (2, 1, '00002', 1, 1, 0, '20.03.2013', '0001', 'DESCONTO', 200, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (3, 2, '00001', 1, 1, 0, '20.03.2013', '102345', '000101', -100, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (4, 3, '00001', 2, 2, 1, '22.03.2013', '0001', '000055', 1000.50, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (5, 4, '00001', 3, 3, 0, '25.03.2013', '102345', 'DESCONTO', 50, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (6, 5, '00001', 4, 1, 0, '18.03.2013', '401122', '000301', 500, 2)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (7, 6, '00001', 1, 1, 0, '05.04.2013', '102345', '000102', 300, 1)",
        // Commitment 7 paid from the bank with no cheque number.
        "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (8, 7, '00001', 7, 7, 0, '26.03.2013', '102345', NULL, 800, 1)",
        // Retentions: ISS and an extra-budget one on commitment 1, income tax twice on parcel 1 of
        // commitment 2, ISS on entity 2's commitment; a revenue entry that is no retention; one in April.
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113.05.00.00', 'ISS')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.04.31.00', 'IRRF')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.01.01.01', 'INSS')",
        "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1721.01.02.00', 'FPM')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (202, 1, '1113.05.00.00', 'N')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (210, 1, '1112.04.31.00', 'N')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (251, 1, '2188.01.01.01', 'S')",
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (203, 1, '1721.01.02.00', 'N')",
        "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (202, 1, NULL, '20.03.2013', 120)",
        "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (251, 1, NULL, '20.03.2013', 80)",
        "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (210, 2, 1, '22.03.2013', 30.25)",
        "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (210, 2, 1, '23.03.2013', 10)",
        "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (202, 4, NULL, '18.03.2013', 25)",
        "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (203, NULL, NULL, '10.03.2013', 480000)",
        "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (202, 1, NULL, '02.04.2013', 99)",
    };
}

QByteArray liquidacao(const char *unidade, const char *empenho, const char *sub, const char *data, const char *valor)
{
    return registroSagres({"2013", unidade, empenho, sub, data, valor, "9" + QByteArray(27, '0')});
}

QByteArray pagamento(const char *unidade, const char *empenho, const char *sub, const char *data, const char *valor,
                     const char *conta, const char *cheque, const char *fonte, const char *classe)
{
    return registroSagres(
        {"2013", unidade, empenho, sub, data, valor, conta, cheque, QByteArray(32, '0'), fonte, classe});
}

QByteArray retencao(const char *unidade, const char *empenho, const char *sub, const char *valor, const char *tipo)
{
    return registroSagres({"2013", unidade, empenho, sub, valor, tipo});
}

}

class TstArquivosPagamentos : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
    void chequeZeroUmaVez_data();
    void chequeZeroUmaVez();
};

void TstArquivosPagamentos::insereLinhas(ExportFixture &f)
{
    f.insere(kCadastrosDespesa);
    f.executa(movimento());
}

void TstArquivosPagamentos::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<bool>("validar");
    QTest::addColumn<QByteArray>("liquidacoes");
    QTest::addColumn<QByteArray>("pagamentos");
    QTest::addColumn<QByteArray>("retencoes");

    // Liquidations of the month by unit, commitment and sub-commitment (the unit without court code first,
    // as five zeros); restos a pagar and the April parcel stay out.
    const QByteArray semCodigo16 = liquidacao("00000", "0000003", "0000000", "20032013", "0000000000200,00");
    const QByteArray camara16 = liquidacao("00101", "0000001", "0000000", "15032013", "0000000000500,00");
    const QByteArray emp1 = liquidacao("00201", "0000001", "0000000", "10032013", "0000000001000,00");
    const QByteArray emp2 = liquidacao("00201", "0000002", "0000001", "05032013", "0000000001000,50");

    // Payments: each record carries the payment's positive total. The withheld part of commitment 1 shows
    // the payment's cheque; the reversal collapses into the cheque's record; the cash account is twelve
    // zeros; a source without court code is 99; the withheld-only payment of the unit without court code
    // keeps its own total and, the word DESCONTO being no cheque number, zeros as its cheque. A payment
    // without cheque number is a payment all the same.
    const QByteArray semCodigo17 =
        pagamento("00000", "0000003", "0000000", "25032013", "0000000000050,00", "000000102345", "000000", "01", "2");
    const QByteArray semCheque =
        pagamento("00201", "0000007", "0000000", "26032013", "0000000000800,00", "000000102345", "000000", "01", "2");
    const QByteArray camara17 =
        pagamento("00101", "0000001", "0000000", "18032013", "0000000000500,00", "000000401122", "000301", "01", "3");
    const QByteArray desconto =
        pagamento("00201", "0000001", "0000000", "20032013", "0000000001000,00", "000000000000", "000101", "01", "1");
    const QByteArray cheque =
        pagamento("00201", "0000001", "0000000", "20032013", "0000000001000,00", "000000102345", "000101", "01", "2");
    const QByteArray caixa =
        pagamento("00201", "0000002", "0000001", "22032013", "0000000001000,50", "000000000000", "000055", "99", "1");

    // Retentions summed by revenue code; no sub-commitment is 1; ISS 01, income tax 02, others 05.
    const QByteArray camara18 = retencao("00101", "0000001", "0000001", "0000000000025,00", "01");
    const QByteArray iss = retencao("00201", "0000001", "0000001", "0000000000120,00", "01");
    const QByteArray inss = retencao("00201", "0000001", "0000001", "0000000000080,00", "05");
    const QByteArray irrf = retencao("00201", "0000002", "0000001", "0000000000040,25", "02");

    QTest::newRow("março consolidado") << 3 << "" << false << semCodigo16 + camara16 + emp1 + emp2
                                       << semCodigo17 + camara17 + desconto + cheque + caixa + semCheque
                                       << camara18 + iss + inss + irrf;
    QTest::newRow("março entidade 1") << 3 << "1" << false << semCodigo16 + emp1 + emp2
                                      << semCodigo17 + desconto + cheque + caixa + semCheque << iss + inss + irrf;
    // Creditors without CPF/CNPJ leave files 17 and 18, never file 16.
    QTest::newRow("março só válidos") << 3 << "" << true << semCodigo16 + camara16 + emp1 + emp2
                                      << semCodigo17 + camara17 + desconto + cheque + semCheque
                                      << camara18 + iss + inss;
    QTest::newRow("janeiro") << 1 << "" << false
                             << liquidacao("00201", "0000006", "0000000", "31012013", "0000000000090,10")
                             << QByteArray() << QByteArray();
}

void TstArquivosPagamentos::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(bool, validar);
    QFETCH(QByteArray, liquidacoes);
    QFETCH(QByteArray, pagamentos);
    QFETCH(QByteArray, retencoes);

    UiComListagens ui = exporta(mes, empresa, [&](ExportOptions &o) { o.validar = validar; });

    const QString prefixo = ExportFixture::prefixo(mes);
    QCOMPARE(m_f->arquivo("Liquidacao.txt", prefixo), liquidacoes);
    QCOMPARE(m_f->arquivo("Pagamentos.txt", prefixo), pagamentos);
    QCOMPARE(m_f->arquivo("Retencao.txt", prefixo), retencoes);
    for (const char *nome : {"Liquidacao.txt", "Pagamentos.txt", "Retencao.txt"}) {
        const QByteArray conteudo = m_f->arquivo(nome, prefixo);
        QCOMPARE(ui.linha(nome)->estado, conteudo.isEmpty() ? Estado::NadaEncontrado : Estado::Sucesso);
    }
    QVERIFY(ui.errosDe(16, 18).empty());
}

void TstArquivosPagamentos::chequeZeroUmaVez_data()
{
    QTest::addColumn<QString>("documento");
    QTest::newRow("documento com letras") << "'TED12'";
    QTest::newRow("documento vazio") << "''";
    QTest::newRow("documento de brancos") << "'   '";
}

// Commitment 7's payment has a second part on the same account whose document is no cheque number: both
// parts are the zero cheque, and the court gets the payment on that account once.
void TstArquivosPagamentos::chequeZeroUmaVez()
{
    QFETCH(QString, documento);
    m_f->executa({QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, "
                                 "CHEQN, VALOR, EMPRESA) VALUES (9, 7, '00002', 7, 7, 0, '26.03.2013', '102345', %1, "
                                 "200, 1)")
                      .arg(documento)});
    UiComListagens ui = exporta(m_f->opcoes(3, true));

    QList<QByteArray> registros;
    for (const QByteArray &r : m_f->arquivo("Pagamentos.txt").split('\n'))
        if (r.mid(15, 7) == "0000007")
            registros << r;
    QCOMPARE(registros, (QList<QByteArray>{pagamento("00201", "0000007", "0000000", "26032013", "0000000001000,00",
                                                     "000000102345", "000000", "01", "2")
                                               .chopped(1)}));
}

QTEST_MAIN(TstArquivosPagamentos)
#include "tst_arquivos_pagamentos.moc"
