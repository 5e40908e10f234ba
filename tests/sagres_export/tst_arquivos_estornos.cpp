#include "DespesaFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Exercise commitments 21 (unit 201), 22 (extra-budget), 23 (a 2012 commitment on the unit without court
// code) and 24 (entity 2); restos a pagar 31, 32 (creditor without document) and 33 (liquidated in
// January). NUMSUBA on a liquidated parcel names the parcel that reversed it.
QStringList movimento()
{
    return {
        empenhoSql(21, 21, 4, 1, "01.02.2013", "5000", 4, nullptr),
        empenhoSql(22, 22, 601, 1, "01.03.2013", "300", 2, nullptr),
        empenhoSql(23, 23, 5, 1, "20.12.2012", "400", 2, nullptr),
        empenhoSql(24, 1, 1, 1, "03.03.2013", "100", 0, nullptr),
        empenhoSql(31, 350, 501, 1, "10.11.2012", "5000", 3, nullptr),
        empenhoSql(32, 198, 501, 2, "15.06.2011", "700", 0, "14.03.2013"),
        empenhoSql(33, 77, 501, 1, "05.05.2012", "250", 0, "20.01.2013"),
        // 21: liquidated and reversed in March; liquidated in February and reversed in March.
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (21, 1, '05.03.2013', 2000, 2)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (21, 2, '20.03.2013', -2000, NULL)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (21, 3, '10.02.2013', 1000, 4)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (21, 4, '12.03.2013', -1000, NULL)",
        // A second February parcel pointing at the same reversal must not count the reversal twice.
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (21, 5, '11.02.2013', 500, 4)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (22, 1, '01.03.2013', 300, 2)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (22, 2, '15.03.2013', -300, NULL)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (23, 1, '10.01.2013', 400, 2)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (23, 2, '25.03.2013', -400, NULL)",
        // 31: liquidated in March and reversed, together with a parcel of February; a reversal that no
        // parcel points to.
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (31, 1, '06.03.2013', 1800, 2)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (31, 4, '07.02.2013', 100, 2)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (31, 2, '21.03.2013', -1800, NULL)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, NUMSUBA) VALUES (31, 3, '28.03.2013', -500, NULL)",
        "INSERT INTO NOTA (PKEMP, NOTA, SERIE) VALUES (31, '000123', '1')",
        "INSERT INTO NOTA (PKEMP, NOTA, SERIE) VALUES (31, 'S/N', 'U')",
        "INSERT INTO NOTA (PKEMP, NOTA, SERIE) VALUES (31, '0000', 'U')",
        // Payment reversals: two of 21 on one day; one of the extra-budget 22; a payment (not reversed);
        // entity 2's; three of restos a pagar.
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (11, 21, 21, 1, '22.03.2013', '102345', '000101', -150, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (12, 21, 21, 1, '22.03.2013', '102345', '000102', -50, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (13, 22, 22, 1, '23.03.2013', '102345', '000103', -75, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (14, 21, 21, 1, '22.03.2013', '102345', '000104', 500, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (18, 24, 1, 0, '19.03.2013', '401122', '000301', -40, 2)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (15, 31, 350, 0, '14.03.2013', '102345', '000105', -150, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (16, 32, 198, 0, '16.03.2013', '102345', '000106', -20.50, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
        "VALUES (17, 31, 350, 0, '18.03.2013', '102345', '000105', -30, 1)",
    };
}

QByteArray estorno(const char *ano, const char *unidade, const char *empenho, const char *sub, const char *data,
                   const char *valor)
{
    return registroSagres(
        {ano, unidade, empenho, sub, data, valor, QByteArray("NADA INFORMADO").leftJustified(150, ' ')});
}

QByteArray resto(const char *unidade, const char *empenho, const char *sub, const char *data, const char *valor,
                 const char *nota = nullptr, const char *serie = nullptr)
{
    const QByteArray invoice =
        nota ? "1" + QByteArray(nota).leftJustified(20, ' ') + QByteArray(serie).leftJustified(5, ' ') + "PI"
             : "9" + QByteArray(27, ' ');
    return registroSagres({"2013", unidade, empenho, sub, data, valor, invoice});
}

}

class TstArquivosEstornos : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
};

void TstArquivosEstornos::insereLinhas(ExportFixture &f)
{
    f.insere(kCadastrosDespesa);
    f.executa(movimento());
}

void TstArquivosEstornos::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<bool>("validar");
    QTest::addColumn<QByteArray>("liquidacaoRestoEstorno");   // 33
    QTest::addColumn<QByteArray>("pagamentoEstorno");         // 34
    QTest::addColumn<QByteArray>("liquidacaoEstorno");        // 35
    QTest::addColumn<QByteArray>("liquidacaoResto");          // 36
    QTest::addColumn<QByteArray>("pagamentoRestoEstorno");    // 37

    // 33: the commitment's year; dated by the reversed liquidation (the earliest of the two that point to
    // it, the reversal counted once), or the empty date when none points to it.
    const QByteArray f33 = estorno("2012", "00201", "0000350", "0000002", "07022013", "0000000001800,00")
                           + estorno("2012", "00201", "0000350", "0000003", "30121899", "0000000000500,00");
    // 34: two reversals of one parcel on one day summed; the extra-budget one left out.
    const QByteArray prefeitura34 = estorno("2013", "00201", "0000021", "0000001", "22032013", "0000000000200,00");
    const QByteArray camara34 = estorno("2013", "00101", "0000001", "0000000", "19032013", "0000000000040,00");
    // 35: each reversal with its own date, whether its liquidation was of this month or an earlier one.
    const QByteArray f35 = estorno("2012", "00000", "0000023", "0000002", "25032013", "0000000000400,00")
                           + estorno("2013", "00201", "0000021", "0000002", "20032013", "0000000002000,00")
                           + estorno("2013", "00201", "0000021", "0000004", "12032013", "0000000001000,00");
    // 36: the exercise year; one record per invoice, an invoice without digits or only zeros as none.
    const QByteArray f36 = resto("00201", "0000198", "0000000", "14032013", "0000000000700,00")
                           + resto("00201", "0000350", "0000001", "06032013", "0000000001800,00")
                           + resto("00201", "0000350", "0000001", "06032013", "0000000001800,00", "000123", "1")
                           + resto("00201", "0000350", "0000001", "06032013", "0000000001800,00");
    // 37: each row by commitment number, its amount with the sign; the row's key as sub-commitment.
    const QByteArray semDocumento37 = estorno("2013", "00201", "0000198", "0000016", "16032013", "-000000000020,50");
    const QByteArray f37 = estorno("2013", "00201", "0000350", "0000015", "14032013", "-000000000150,00")
                           + estorno("2013", "00201", "0000350", "0000017", "18032013", "-000000000030,00");

    QTest::newRow("março consolidado") << 3 << "" << false << f33 << prefeitura34 + camara34 << f35 << f36
                                       << semDocumento37 + f37;
    QTest::newRow("março entidade 1") << 3 << "1" << false << f33 << prefeitura34 << f35 << f36 << semDocumento37 + f37;
    QTest::newRow("março só válidos") << 3 << "" << true << f33 << prefeitura34 + camara34 << f35 << f36 << f37;
    QTest::newRow("janeiro") << 1 << "" << false << QByteArray() << QByteArray() << QByteArray()
                             << resto("00201", "0000077", "0000000", "20012013", "0000000000250,00") << QByteArray();
}

void TstArquivosEstornos::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(bool, validar);
    QFETCH(QByteArray, liquidacaoRestoEstorno);
    QFETCH(QByteArray, pagamentoEstorno);
    QFETCH(QByteArray, liquidacaoEstorno);
    QFETCH(QByteArray, liquidacaoResto);
    QFETCH(QByteArray, pagamentoRestoEstorno);

    UiComListagens ui = exporta(mes, empresa, [&](ExportOptions &o) { o.validar = validar; });

    const QString prefixo = ExportFixture::prefixo(mes);
    const QList<QPair<const char *, QByteArray>> arquivos = {{"LiquidacaoRestoEstorno.txt", liquidacaoRestoEstorno},
                                                             {"PagamentoEstorno.txt", pagamentoEstorno},
                                                             {"LiquidacaoEstorno.txt", liquidacaoEstorno},
                                                             {"LiquidacaoResto.txt", liquidacaoResto},
                                                             {"PagamentoRestoEstorno.txt", pagamentoRestoEstorno}};
    for (const auto &[nome, esperado] : arquivos) {
        QCOMPARE(m_f->arquivo(nome, prefixo), esperado);
        QCOMPARE(ui.linha(nome)->estado, esperado.isEmpty() ? Estado::NadaEncontrado : Estado::Sucesso);
    }
    QVERIFY(ui.errosDe(33, 37).empty());
}

QTEST_MAIN(TstArquivosEstornos)
#include "tst_arquivos_estornos.moc"
