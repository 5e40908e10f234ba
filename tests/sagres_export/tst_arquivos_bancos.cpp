#include "ExportFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Entity 1: two bank accounts (one without opening balance) and three cash accounts under two chart codes;
// entity 2: one bank account; entity 3: a cash account only.
const char *const kBancos[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('000', 'TESOURARIA')",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('1001', '001', '311201', '1', 1, "
    "1000)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('1002', '001', '311202', '2', 1, "
    "NULL)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('2001', '001', '311201', '1', 2, "
    "500)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('9001', '000', '311101', '1', 1, "
    "200)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('9002', '000', '311101', '1', 1, "
    "50)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('9003', '000', '311102', '1', 1, "
    "10)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('9100', '000', '311101', '1', 3, "
    "5)",
    // Account 1001: a deposit of February; a cheque of March entered twice; a deposit of March; a bank debit
    // and a bank credit of March booked in April. The bank's own items carry document codes that are not
    // numbers ("TAR", "REND"): they have no cheque.
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('05.02.2013', '1001', 'DEPOSITO FPM', NULL, 500, NULL)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('10.03.2013', '1001', 'Cheque fornecedor', '123', NULL, 200.50)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('10.03.2013', '1001', 'Cheque fornecedor', '123', NULL, 200.50)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('20.03.2013', '1001', 'Depósito em trânsito', NULL, 80, NULL)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('02.04.2013', '1001', ' - ', 'TAR', NULL, 15)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('03.04.2013', '1001', 'RENDIMENTO', 'REND', 3.25, NULL)",
    // Account 1002: a fee cleared in March (no item; a negative balance).
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('15.03.2013', '1002', 'TARIFA', NULL, NULL, 20)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CHEQN, CREDI, DEBIT) "
    "VALUES ('12.03.2013', '2001', 'CHEQUE', '999', NULL, 30)",
    // Cash: 9002 has credits only.
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('10.03.2013', '9001', 'SUPRIMENTO', 100, NULL)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('11.03.2013', '9001', 'SAQUE', NULL, 40)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('12.03.2013', '9002', 'ENTRADA', 25, NULL)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('01.04.2013', '9002', 'ENTRADA', 1000, NULL)",
};

// An office's reconciliation at the end of March, as its bank statements give it (our database keeps no
// bank dates, so its own procedure finds nothing pending): on 1001 the cheque (entered twice) and the
// deposit of March are pending, the bank's debit of the 28th and credit of the 31st not yet booked; on 2001
// the cheque is pending. Every bank account has its balance row (group 0).
const char *const kConciliaDoBanco =
    "CREATE OR ALTER PROCEDURE CONCILIA (P_DATA DATE) "
    "RETURNS (CONTA VARCHAR(12), GRUPO SMALLINT, NOME VARCHAR(150), DTLAN TIMESTAMP, CHEQN VARCHAR(10), "
    "CREDI NUMERIC(15,2), DEBIT NUMERIC(15,2), SALDO NUMERIC(15,2)) AS "
    "BEGIN "
    "  FOR SELECT C.CONTA FROM DESCON C WHERE C.BANCO <> '000' ORDER BY C.CONTA INTO :CONTA DO BEGIN "
    "    GRUPO = 0; NOME = 'SALDO CONTABIL'; DTLAN = P_DATA; CHEQN = NULL; CREDI = 0; DEBIT = 0; SALDO = 0; "
    "    SUSPEND; "
    "    IF (CONTA = '1001') THEN BEGIN "
    "      GRUPO = 3; NOME = 'Cheque fornecedor'; DTLAN = '10.03.2013'; CHEQN = '123'; DEBIT = 200.50; SUSPEND; "
    "      SUSPEND; "
    "      GRUPO = 1; NOME = 'Depósito em trânsito'; DTLAN = '20.03.2013'; CHEQN = NULL; DEBIT = 0; CREDI = 80; "
    "      SUSPEND; "
    "      GRUPO = 4; NOME = ' - '; DTLAN = '28.03.2013'; CHEQN = 'TAR'; CREDI = 0; DEBIT = 15; SUSPEND; "
    "      GRUPO = 2; NOME = 'RENDIMENTO'; DTLAN = '31.03.2013'; CHEQN = 'REND'; CREDI = 3.25; DEBIT = 0; "
    "      SUSPEND; "
    "    END "
    "    IF (CONTA = '2001') THEN BEGIN "
    "      GRUPO = 3; NOME = 'CHEQUE'; DTLAN = '12.03.2013'; CHEQN = '999'; DEBIT = 30; SUSPEND; "
    "    END "
    "  END "
    "END";

QByteArray item(const char *conta, const char *numero, char grupo, const char *nome, const char *data,
                const char *cheque, const char *valor, char classe)
{
    QByteArray n(nome);
    n += QByteArray(150 - n.size(), ' ');
    return QByteArray("000000") + conta + numero + grupo + n + data + cheque + "00000000000" + valor + classe
           + "000000\r\n";
}

QByteArray saldo(const char *conta, const char *valor, char classe)
{
    return QByteArray("000000") + conta + valor + classe + "000000\r\n";
}

}

class TstArquivosBancos : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override
    {
        f.insere(kBancos);
        f.executa({kConciliaDoBanco});
    }

private slots:
    void arquivos_data();
    void arquivos();
    void saldoInicialNaoPedido();
};

void TstArquivosBancos::arquivos_data()
{
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<QString>("idioma");    // of the machine: the files do not depend on it
    QTest::addColumn<QByteArray>("conciliacao");
    QTest::addColumn<QByteArray>("inicial");
    QTest::addColumn<QByteArray>("mensal");

    // The items of the month in account, date and procedure group order (4, 3, 2, 1), numbered in the file;
    // the cheque entered twice is one item.
    const QByteArray cheque =
        item("000000001001", "00000001", '3', "CHEQUE FORNECEDOR", "10032013", "000123", "0000000000200,50", '1');
    const QByteArray deposito =
        item("000000001001", "00000002", '2', "DEPOSITO EM TRANSITO", "20032013", "000000", "0000000000080,00", '1');
    const QByteArray debito =
        item("000000001001", "00000003", '4', "SEM DESCRICAO", "28032013", "000000", "0000000000015,00", '1');
    const QByteArray credito =
        item("000000001001", "00000004", '5', "RENDIMENTO", "31032013", "000000", "0000000000003,25", '1');
    const QByteArray camara =
        item("000000002001", "00000005", '3', "CHEQUE", "12032013", "000999", "0000000000030,00", '1');

    // Opening balances: an account without one writes 0; one cash line per cash chart code.
    const QByteArray ini1001 = saldo("000000001001", "0000000001000,00", '1');
    const QByteArray ini1002 = saldo("000000001002", "0000000000000,00", '2');
    const QByteArray ini2001 = saldo("000000002001", "0000000000500,00", '1');
    const QByteArray caixa311101 = saldo("000000000000", "0000000000250,00", '1');
    const QByteArray caixa311102 = saldo("000000000000", "0000000000010,00", '1');

    // Month-end balances: 500 + 80 - 2 x 200.50; -20 written without its sign; the cash accounts'
    // movements up to the month's end as one line (100 - 40 + 25, the credits-only account counted).
    const QByteArray fim1001 = saldo("000000001001", "0000000000179,00", '1');
    const QByteArray fim1002 = saldo("000000001002", "0000000000020,00", '2');
    const QByteArray fim2001 = saldo("000000002001", "0000000000030,00", '1');
    const QByteArray caixa = saldo("000000000000", "0000000000085,00", '1');

    QTest::newRow("entidade") << "1"
                              << "pt_BR" << cheque + deposito + debito + credito
                              << ini1001 + ini1002 + caixa311101 + caixa311102 << fim1001 + fim1002 + caixa;
    QTest::newRow("consolidado") << ""
                                 << "en_US" << cheque + deposito + debito + credito + camara
                                 << ini1001 + ini1002 + ini2001 + saldo("000000000000", "0000000000255,00", '1')
                                        + caixa311102
                                 << fim1001 + fim1002 + fim2001 + saldo("000000000000", "0000000000085,00", '1');
    // Only a cash account: nothing in the month-end file either.
    QTest::newRow("entidade so com caixa")
        << "3"
        << "C" << QByteArray() << saldo("000000000000", "0000000000005,00", '1') << QByteArray();
}

void TstArquivosBancos::arquivos()
{
    QFETCH(QString, empresa);
    QFETCH(QString, idioma);
    QFETCH(QByteArray, conciliacao);
    QFETCH(QByteArray, inicial);
    QFETCH(QByteArray, mensal);
    const IdiomaDaMaquina maquina(idioma);
    const UiComListagens ui = exporta(3, empresa);

    // The running number of the consolidated run counts across accounts (the Câmara's item is the fifth).
    QCOMPARE(m_f->arquivo("ConciliacaoBancaria.txt"), conciliacao);
    QCOMPARE(m_f->arquivo("SaldoInicial.txt"), inicial);
    QCOMPARE(m_f->arquivo("SaldoMensal.txt"), mensal);
    QCOMPARE(ui.linha("SaldoMensal.txt")->estado, mensal.isEmpty() ? Estado::NadaEncontrado : Estado::Sucesso);
    QVERIFY(ui.errosDe(26, 28).empty());
}

// "Não Exportar Arquivos Iniciais": the opening balances' file is there, empty, nothing found.
void TstArquivosBancos::saldoInicialNaoPedido()
{
    const UiComListagens ui = exporta(3, {}, [](ExportOptions &o) { o.inicial = true; });
    QCOMPARE(m_f->arquivo("SaldoInicial.txt"), QByteArray());
    QCOMPARE(ui.linha("SaldoInicial.txt")->estado, Estado::NadaEncontrado);
    QVERIFY(!m_f->arquivo("SaldoMensal.txt").isEmpty());
}

QTEST_MAIN(TstArquivosBancos)
#include "tst_arquivos_bancos.moc"
