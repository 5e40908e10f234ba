#include "DespesaFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Creditors 1 (a punctuated valid CNPJ) and 2 (no document) come with the registers; the others test one
// thing each. Every creditor but the duplicated pair has a commitment of entity 1 in March, unless said.
const char *const kCredores[] = {
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (3, 'Maria', '91234567873', 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (4, 'EMPRESA', '07123456000198', 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (5, 'CPF RUIM', '891.234.567-29', 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (6, 'CNPJ RUIM', '07.123.456/0001-99', 'FLORIANO', "
    "'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (7, 'LETRA', '891.234.567-28X', 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (8, NULL, NULL, 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (9, 'SEM CIDADE', '912.345.678-73', NULL, NULL)",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (10, 'CIDADE VAZIA', '912.345.678-73', '', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (11, 'FOLHA', '891.234.567-28', 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (12, 'MODALIDADE 91', '891.234.567-28', 'FLORIANO', "
    "'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (13, 'ABRIL', '891.234.567-28', 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (14, 'CAMARA', '13.666.777/0001-31', 'TERESINA', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (15, 'DUPLICADO', '08.111.222/0001-93', 'FLORIANO', "
    "'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (16, 'DUPLICADO', '08.111.222/0001-93', 'FLORIANO', "
    "'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (17, 'JOAO', '891.234.567-28', 'FLORIANO', 'PI')",
    "INSERT INTO DESFOR (CODIF, NOME, INSMF, CEPCI, UF) VALUES (18, 'DEZ DIGITOS', '123.456.789-0X', 'FLORIANO', 'PI')",
    "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.01', 'COMBUSTIVEIS')",
    "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.01', 'VENCIMENTOS')",
    // Excess revenue: the same change entered twice, one without value, one of entity 2, a credit move
    // (kind 1) and one of April.
    "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1721.01.02.00', 'FPM')",
    "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02', 'IPTU')",
    "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1325.01.00.00', 'APLICACOES')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (203, 1, '1721.01.02.00', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (301, 1, '1112.02', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (300, 2, '1325.01.00.00', 'N')",
    "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (203, 2, 30000, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (203, 2, 30000, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (301, 2, NULL, '12.03.2013')",
    "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (300, 2, 1500.5, '20.03.2013')",
    "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (203, 1, 999, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, IE, VALOR, DTLAN) VALUES (203, 2, 7, '02.04.2013')",
};

QStringList empenhos()
{
    QStringList sql;
    for (int codif : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 18})
        sql << empenhoSql(codif, codif, 4, codif, codif == 1 ? "15.01.2013" : "04.03.2013", "100", 0, nullptr);
    sql << empenhoSql(13, 13, 4, 13, "05.04.2013", "100", 0, nullptr);
    sql << empenhoSql(14, 14, 1, 14, "04.03.2013", "100", 0, nullptr);
    sql << "UPDATE DESPES SET CATEC = '3.3.90.30.01', MODALIDADE = '90'";
    sql << "UPDATE DESPES SET CATEC = '3.1.90.11.01' WHERE CODIF = 11";
    sql << "UPDATE DESPES SET MODALIDADE = '91' WHERE CODIF = 12";
    return sql;
}

QByteArray fornecedor(const char *documento, const char *nome, char tipo, const char *cidade = "FLORIANO")
{
    return registroSagres({documento, QByteArray(nome).leftJustified(80, ' '), QByteArray(1, tipo), "PI",
                           QByteArray(cidade).leftJustified(60, ' ')});
}

QByteArray excesso(const char *data, const char *codigo, const char *valor)
{
    return registroSagres({data, codigo, valor});
}

}

class TstArquivosFornecedores : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
    void naoExportarFornecedor();

private:
    UiComListagens executa(int mes, const QString &empresa, bool semFornecedor = false);
};

void TstArquivosFornecedores::insereLinhas(ExportFixture &f)
{
    f.insere(kCadastrosDespesa);
    f.insere(kCredores);
    f.executa(empenhos());
}

UiComListagens TstArquivosFornecedores::executa(int mes, const QString &empresa, bool semFornecedor)
{
    UiComListagens ui = exporta(mes, empresa, [&](ExportOptions &o) { o.fornecedor = semFornecedor; });
    return ui;
}

void TstArquivosFornecedores::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<QByteArray>("fornecedores");
    QTest::addColumn<QStringList>("erros");   // ID and ERRO of the supplier rows, in logged order
    QTest::addColumn<QByteArray>("excessos");

    // In CPF/CNPJ order: a creditor without document is written with its code; punctuated and bare
    // documents both count by their digits (11 a person, 14 a company); a document with a letter is
    // invalid even when its digits are a valid CPF; a malformed one is a person when it has a punctuated
    // CPF's 14 characters; missing city and state come from the client.
    const QByteArray semNada = fornecedor("00000000000008", "", '2');
    const QByteArray semDocumento = fornecedor("00000000000002", "SEM DOCUMENTO", '2', "TERESINA");
    const QByteArray posto = fornecedor("07123456000198", "AUTO POSTO", '2', "BOM JESUS");
    const QByteArray cnpjRuim = fornecedor("07123456000199", "CNPJ RUIM", '2');
    const QByteArray empresa = fornecedor("07123456000198", "EMPRESA", '2');
    const QByteArray dezDigitos = fornecedor("0001234567890X", "DEZ DIGITOS", '1');
    const QByteArray camara = fornecedor("13666777000131", "CAMARA", '2', "TERESINA");
    const QByteArray joao = fornecedor("00089123456728", "JOAO", '1');
    const QByteArray letra = fornecedor("0089123456728X", "LETRA", '1');
    const QByteArray cpfRuim = fornecedor("00089123456729", "CPF RUIM", '1');
    const QByteArray cidadeVazia = fornecedor("00091234567873", "CIDADE VAZIA", '1', "");
    const QByteArray semCidade = fornecedor("00091234567873", "SEM CIDADE", '1', "SANTA RITA DO GURGUEIA");
    const QByteArray maria = fornecedor("00091234567873", "MARIA", '1');
    // Each different error of a supplier is a row; the same one from two checks, one row.
    const QStringList erros = {"8|CPF/CNPJ DO FORNECEDOR INVALIDO",  "8|NOME DO FORNECEDOR INVALIDO",
                               "2|CPF/CNPJ DO FORNECEDOR INVALIDO",  "6|CPF/CNPJ DO FORNECEDOR INVALIDO",
                               "18|CPF/CNPJ DO FORNECEDOR INVALIDO", "7|CPF/CNPJ DO FORNECEDOR INVALIDO",
                               "5|CPF/CNPJ DO FORNECEDOR INVALIDO",  "10|CIDADE DO FORNECEDOR INVALIDO"};

    // Excess revenue: the change entered twice is one record; the code's first eight digits and a blank,
    // a six-digit code and three blanks; no value is 0.
    const QByteArray fpm = excesso("10032013", "17210102 ", "0000000030000,00");
    const QByteArray iptu = excesso("12032013", "111202   ", "0000000000000,00");
    const QByteArray aplicacoes = excesso("20032013", "13250100 ", "0000000001500,50");

    QTest::newRow("março consolidado") << 3 << ""
                                       << semNada + semDocumento + posto + cnpjRuim + empresa + dezDigitos + camara
                                              + joao + letra + cpfRuim + cidadeVazia + semCidade + maria
                                       << erros << fpm + iptu + aplicacoes;
    QTest::newRow("março entidade 1") << 3 << "1"
                                      << semNada + semDocumento + posto + cnpjRuim + empresa + dezDigitos + joao + letra
                                             + cpfRuim + cidadeVazia + semCidade + maria
                                      << erros << fpm + iptu;
    QTest::newRow("janeiro") << 1 << "" << posto << QStringList() << QByteArray();
}

void TstArquivosFornecedores::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(QByteArray, fornecedores);
    QFETCH(QStringList, erros);
    QFETCH(QByteArray, excessos);

    const UiComListagens ui = executa(mes, empresa);
    const QString prefixo = ExportFixture::prefixo(mes);
    QCOMPARE(m_f->arquivo("Fornecedores.txt", prefixo), fornecedores);
    QCOMPARE(m_f->arquivo("ExcessoArrecadacao.txt", prefixo), excessos);

    // The duplicated creditors first (whatever the entity, commitments or not), then one row per supplier.
    QStringList logados;
    for (const LinhaErro &e : ui.errosDe(31)) {
        QCOMPARE(e.TIPO, QStringLiteral("FORNECEDORES"));
        logados << e.ID + u'|' + e.ERRO;
        const bool duplicado = e.ERRO == u"FORNECEDOR EM DUPLICIDADE";
        QCOMPARE(e.SOLUCAO,
                 duplicado ? QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS")
                           : QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    }
    QCOMPARE(logados, QStringList{"08.111.222/0001-93|FORNECEDOR EM DUPLICIDADE"} + erros);
    QCOMPARE(ui.linha("Fornecedores.txt")->estado, Estado::ComErro);
    QCOMPARE(ui.linha("ExcessoArrecadacao.txt")->estado, excessos.isEmpty() ? Estado::NadaEncontrado : Estado::Sucesso);
}

// "Não Exportar Fornecedor": the file is there, empty, nothing found, and nothing is logged for it.
void TstArquivosFornecedores::naoExportarFornecedor()
{
    const UiComListagens ui = executa(3, QString(), true);
    QCOMPARE(m_f->arquivo("Fornecedores.txt"), QByteArray());
    QCOMPARE(ui.linha("Fornecedores.txt")->estado, Estado::NadaEncontrado);
    QVERIFY(ui.errosDe(31).empty());
}

QTEST_MAIN(TstArquivosFornecedores)
#include "tst_arquivos_fornecedores.moc"
