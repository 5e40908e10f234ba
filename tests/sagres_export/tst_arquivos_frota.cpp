#include "DespesaFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Sector 1 belongs to entity 1, sector 2 to entity 2. Vehicles flagged for the court, one without
// registration number (and unit), one without unit, one not flagged, one inactive, one without sector;
// trips of March (one back on its last day, one left the day before it began, one back in April),
// January and April.
const char *const kFrota[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')",
    "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('1', 'ADMINISTRACAO', 1)",
    "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('2', 'CAMARA', 2)",
    "INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, CODAUDESP) "
    "VALUES ('ABC1234', '00123456789', '2010', 'Fiat Uno - Mille', 'Branca', 'F', '1', 0, 'S', 20011)",
    "INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, CODAUDESP) "
    "VALUES ('AB-1234', '234567890', '2011', 'VW Gol', 'Prata', 'G', '2', 0, 'S', 10011)",
    "INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, CODAUDESP) "
    "VALUES ('SEM0001', NULL, NULL, 'Trator', NULL, 'X', '1', 0, 'S', NULL)",
    "INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, CODAUDESP) "
    "VALUES ('UNI0001', '345678901', '2012', 'Moto', 'Vermelha', 'A', '1', 0, 'S', NULL)",
    "INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, CODAUDESP) "
    "VALUES ('NEX0001', '456789012', '2009', 'Caminhao', 'Azul', 'D', '1', 0, 'N', 20011)",
    "INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, CODAUDESP) "
    "VALUES ('INA0001', '567890123', '2005', 'Kombi', 'Branca', 'G', '1', 1, 'S', 20011)",
    "INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, CODAUDESP) "
    "VALUES ('SDE0001', '678901234', '2006', 'Van', 'Branca', 'G', NULL, 0, 'S', 20011)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (1, 'ABC1234', '28.02.2013 20:00', "
    "'01.03.2013 06:00', 900, 990)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (2, 'ABC1234', '20.03.2013 08:00', "
    "'21.03.2013 10:00', 1500, 1800)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (3, 'ABC1234', '05.03.2013 08:00', "
    "'05.03.2013 17:00', 1000, 1100)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (4, 'ABC1234', '31.03.2013 07:00', "
    "'31.03.2013 15:00', 2000, 2100)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (5, 'ABC1234', '31.03.2013 22:00', "
    "'01.04.2013 02:00', 2100, 2150)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (6, 'ABC1234', '10.01.2013 08:00', "
    "'10.01.2013 12:00', 500, 600)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (7, 'AB-1234', '10.03.2013 08:00', "
    "'10.03.2013 12:00', NULL, 4000)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (8, 'AB-1234', '11.03.2013 08:00', "
    "'11.03.2013 12:00', 4000, NULL)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (9, 'SEM0001', '12.03.2013 08:00', "
    "'12.03.2013 12:00', 1, 2)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (10, 'NEX0001', '15.03.2013 08:00', "
    "'15.03.2013 12:00', 10, 20)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (11, 'INA0001', '15.03.2013 08:00', "
    "'15.03.2013 12:00', 10, 20)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (12, 'SDE0001', '15.03.2013 08:00', "
    "'15.03.2013 12:00', 10, 20)",
    "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (13, 'UNI0001', '02.04.2013 08:00', "
    "'02.04.2013 12:00', 10, 20)",
    "INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01, CAMPO_02, CAMPO_03, CAMPO_04, CAMPO_05, CAMPO_06, "
    "CAMPO_07, CAMPO_08, CAMPO_09, CAMPO_10, CAMPO_11, CAMPO_12, CAMPO_13, CAMPO_14, CAMPO_15, CAMPO_16, "
    "CAMPO_17, CAMPO_18, CAMPO_19, CAMPO_20, CAMPO_21) VALUES ('01/2013', 9874, 2961, 6913, 412, 287, 125, "
    "1840, 96, 31, 4, 2, 1, 58, 9, 3, 14, 6, 2, 1, 11, 5)",
    "INSERT INTO ROZOV_ESTATISTICA (REFERENCIA, CAMPO_01, CAMPO_02, CAMPO_03, CAMPO_04, CAMPO_05, CAMPO_06, "
    "CAMPO_07, CAMPO_08, CAMPO_09, CAMPO_10, CAMPO_11, CAMPO_12, CAMPO_13, CAMPO_14, CAMPO_15, CAMPO_16, "
    "CAMPO_17, CAMPO_18, CAMPO_19, CAMPO_20, CAMPO_21) VALUES ('03/2013', 9876, 2961, NULL, 412, 287, 125, "
    "1842, 96, 31, 4, 2, 1, 60, 9, 3, 14, 6, 2, 1, 11, 0)",
};

QByteArray a(const char *texto, int largura)
{
    return QByteArray(texto).leftJustified(largura, ' ');
}

QByteArray veiculo(const char *renavam, const char *placa, const char *ano, const char *modelo, const char *cor,
                   const char *combustivel, const char *unidade)
{
    return registroSagres(
        {renavam, placa, a(ano, 4), a(ano, 4), a(modelo, 60), a(cor, 20), "1", combustivel, "00000000000000", unidade});
}

QByteArray uso(const char *renavam, const char *inicio, const char *fim)
{
    return registroSagres({renavam, inicio, fim});
}

}

class TstArquivosFrota : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
    void renavamQueNaoCabe();
};

void TstArquivosFrota::insereLinhas(ExportFixture &f)
{
    f.insere(kFrota);
}

void TstArquivosFrota::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<QByteArray>("estatisticas");
    QTest::addColumn<QByteArray>("veiculos");
    QTest::addColumn<QByteArray>("utilizacao");

    // A field without count is zeros.
    const QByteArray marco = registroSagres({"009876002961000000000412000287000125001842000096000031000004000002"
                                             "000001000060000009000003000014000006000002000001000011000000"});
    const QByteArray janeiro = registroSagres({"009874002961006913000412000287000125001840000096000031000004000002"
                                               "000001000058000009000003000014000006000002000001000011000005"});

    // In plate order: a registration number of eleven digits, two of them leading zeros, is the same
    // number in nine (never cut to another one); a plate with a hyphen
    // loses it and gets a zero in front; a fuel the court does not know is a blank; what is missing is
    // written as zeros or blanks.
    const QByteArray gol = veiculo("234567890", "0AB1234", "2011", "VW GOL", "PRATA", "1", "10011");
    const QByteArray uno = veiculo("123456789", "ABC1234", "2010", "FIAT UNO  MILLE", "BRANCA", "3", "20011");
    const QByteArray trator = veiculo("000000000", "SEM0001", "", "TRATOR", "", " ", "00000");
    const QByteArray moto = veiculo("345678901", "UNI0001", "2012", "MOTO", "VERMELHA", "2", "00000");

    // The first trip's start and the last trip's end: the trip back on the last day counts, those that
    // cross into the month or out of it do not; missing readings are zeros; the vehicle not flagged for
    // the court is here, the one without registration number is not.
    const QByteArray usoGol = uso("234567890", "0000000000", "0000000000");
    const QByteArray usoUno = uso("123456789", "0000001000", "0000002100");
    const QByteArray usoCaminhao = uso("456789012", "0000000010", "0000000020");

    QTest::newRow("março consolidado") << 3 << "" << marco << gol + uno + trator + moto
                                       << usoGol + usoUno + usoCaminhao;
    QTest::newRow("março entidade 1") << 3 << "1" << marco << uno + trator + moto << usoUno + usoCaminhao;
    QTest::newRow("janeiro") << 1 << "" << janeiro << gol + uno + trator + moto
                             << uso("123456789", "0000000500", "0000000600");
    // No statistics for the month (the run's own check stops it before): the file is empty.
    QTest::newRow("fevereiro, sem estatisticas nem viagens")
        << 2 << "" << QByteArray() << gol + uno + trator + moto << QByteArray();
}

void TstArquivosFrota::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(QByteArray, estatisticas);
    QFETCH(QByteArray, veiculos);
    QFETCH(QByteArray, utilizacao);

    UiComListagens ui = exporta(mes, empresa);

    const QString prefixo = ExportFixture::prefixo(mes);
    QCOMPARE(m_f->arquivo("DadosEstatisticos.txt", prefixo), estatisticas);
    QCOMPARE(m_f->arquivo("Veiculos.txt", prefixo), veiculos);
    QCOMPARE(m_f->arquivo("UtilizacaoVeiculos.txt", prefixo), utilizacao);

    // One row per plate and error, under the number the vehicles file shows (41); the registration number
    // is checked first.
    QStringList logados;
    for (const LinhaErro &e : ui.errosDe(41, 42)) {
        QCOMPARE(e.TIPO, QStringLiteral("VEICULOS"));
        logados << QStringLiteral("%1|%2|%3|%4").arg(e.SEQ).arg(e.ID, e.ERRO, e.SOLUCAO);
    }
    QCOMPARE(logados,
             (QStringList{
                 "41|SEM0001|RENAVAM INVALIDO OU NÃO INFORMADO|INFORME NO MODULO COMPRAS - FROTAS - CAD. VEICULOS",
                 "41|SEM0001|UNIDADE INVALIDO OU NÃO INFORMADO|INFORME NESSE MÓDULO EM RELACIONAMENTO DOS VEICULOS",
                 "41|UNI0001|UNIDADE INVALIDO OU NÃO INFORMADO|INFORME NESSE MÓDULO EM RELACIONAMENTO DOS VEICULOS"}));

    const auto estado = [](const QByteArray &arquivo) {
        return arquivo.isEmpty() ? Estado::NadaEncontrado : Estado::Sucesso;
    };
    QCOMPARE(ui.linha("DadosEstatisticos.txt")->estado, estado(estatisticas));
    QCOMPARE(ui.linha("Veiculos.txt")->estado, Estado::ComErro);
    QCOMPARE(ui.linha("UtilizacaoVeiculos.txt")->estado, estado(utilizacao));
}

// The first vehicle in plate order has a registration number of eleven digits, none of them leading zeros:
// it has no record in either file, one error row each, and every later vehicle is written.
void TstArquivosFrota::renavamQueNaoCabe()
{
    m_f->executa({"INSERT INTO VEICULO (PLACA, RENAVAM, ANO, MODELO, COR, COMBUSTIVEL, DESTINO, INATIVO, EXP_TCE, "
                  "CODAUDESP) VALUES ('AAA0001', '55555555555', '2020', 'Onibus', 'Amarelo', 'D', '1', 0, 'S', 20011)",
                  "INSERT INTO PORTARIA (CODIGO, PLACA, SAIDA, ENTRADA, KMINI, KMFIM) VALUES (20, 'AAA0001', "
                  "'06.03.2013 08:00', '06.03.2013 12:00', 10, 20)"});
    UiComListagens ui = exporta(m_f->opcoes(3, true));

    QCOMPARE(m_f->arquivo("Veiculos.txt"),
             veiculo("234567890", "0AB1234", "2011", "VW GOL", "PRATA", "1", "10011")
                 + veiculo("123456789", "ABC1234", "2010", "FIAT UNO  MILLE", "BRANCA", "3", "20011")
                 + veiculo("000000000", "SEM0001", "", "TRATOR", "", " ", "00000")
                 + veiculo("345678901", "UNI0001", "2012", "MOTO", "VERMELHA", "2", "00000"));
    QCOMPARE(m_f->arquivo("UtilizacaoVeiculos.txt"), uso("234567890", "0000000000", "0000000000")
                                                         + uso("123456789", "0000001000", "0000002100")
                                                         + uso("456789012", "0000000010", "0000000020"));
    QStringList logados;
    for (const LinhaErro &e : ui.erros)
        if (e.ID == u"AAA0001")
            logados << QStringLiteral("%1|%2|%3|%4").arg(e.SEQ).arg(e.TIPO, e.ERRO, e.SOLUCAO);
    QCOMPARE(logados, (QStringList{"41|VEICULOS|RENAVAM 55555555555 NÃO CABE NAS 9 POSIÇÕES|INFORME NO MODULO "
                                   "COMPRAS - FROTAS - CAD. VEICULOS",
                                   "42|UTILIZACAO DOS VEICULOS|RENAVAM 55555555555 NÃO CABE NAS 9 POSIÇÕES|INFORME NO "
                                   "MODULO COMPRAS - FROTAS - CAD. VEICULOS"}));
    QCOMPARE(ui.linha("Veiculos.txt")->estado, Estado::ComErro);
    QCOMPARE(ui.linha("UtilizacaoVeiculos.txt")->estado, Estado::ComErro);
}

QTEST_MAIN(TstArquivosFrota)
#include "tst_arquivos_frota.moc"
