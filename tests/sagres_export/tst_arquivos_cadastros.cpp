#include "DespesaFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Units 20011 and 20021 budgeted by entity 1, 10011 by entity 2, and a unit without court code.
// Agents 1 to 6, 8 and 10 are registered in March (2 failing every check, 6 sharing 5's CPF, 10 with a
// letter in its CPF); 7 in January, 9 in April. Managers and authorisers of the month, of other months and of other
// years.
const char *const kCadastros[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '001', '01', '0200101', "
    "'EDUCACAO', 20011)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '002', '01', '0200201', "
    "'GABINETE', 20021)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '001', '01', '0100101', "
    "'CAMARA', 10011)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '009', '01', '0200901', 'SEM "
    "CODIGO', NULL)",
    "INSERT INTO DESORC (CODLO, PROJATIV, EMPRESA) VALUES ('0200101', '2001', 1)",
    "INSERT INTO DESORC (CODLO, PROJATIV, EMPRESA) VALUES ('0200201', '2002', 1)",
    "INSERT INTO DESORC (CODLO, PROJATIV, EMPRESA) VALUES ('0100101', '2003', 2)",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(1, ' 52998224725 ', '1.234.567', 'SSP-PI', 'João da Silva', 'Santa Rita do Gurguéia', 'PI', "
    "'joao-silva@santarita.pi.gov.br', '1', '05.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) VALUES "
    "(2, '111.444.777-30', 'SEM TIPO', '6', '10.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(3, '111.444.777-35', '', 'SSP', 'MARIA', 'TERESINA', 'PI', 'maria@pi.gov.br', '2', '11.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(4, '123.456.789-09', '999', NULL, 'PEDRO', 'TERESINA', 'PI', "
    "'vereador-presidente-da-camara@santarita.pi.gov.br', '4', '12.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(5, '529.982.247-20', '5', 'SSP', 'CPF RUIM', 'TERESINA', 'PI', 'x@y.br', '3', '13.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(6, '529.982.247-20', '5', 'SSP', 'CPF RUIM DE NOVO', 'TERESINA', 'PI', 'x@y.br', NULL, '14.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(7, '390.533.447-05', '7777777', 'SSP', 'ANTONIO', 'TERESINA', 'PI', 'antonio@pi.gov.br', '5', '02.01.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(8, '98765432100', '8', 'SSP', 'SEM EMAIL', 'TERESINA', 'PI', '  ', '3', '31.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(9, '246.813.579-28', '9', 'SSP', 'ABRIL', 'TERESINA', 'PI', 'abril@pi.gov.br', '3', '01.04.2013')",
    // A letter among digits that would pass the check.
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) VALUES "
    "(10, '529.982.24A7-25', '10', 'SSP', 'LETRA', 'TERESINA', 'PI', 'letra@pi.gov.br', '3', '15.03.2013')",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 1, '20011', '01.01.2013', NULL)",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (2, 7, '10011', '10.01.2013', "
    "'15.02.2013')",
    // One manager of two units for the same period: one record.
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (3, 3, '10011', '05.03.2013', "
    "'20.03.2013')",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (4, 3, '20011', '05.03.2013', "
    "'20.03.2013')",
    // A unit code that is not a number, where an entity run looks for the units' managers.
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (5, 1, 'X1', '01.06.2013', NULL)",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (1, 7, '20011', '01.03.2013', "
    "'31.03.2013')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (2, 7, '10011', '10.01.2013', "
    "'15.03.2013')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (3, 1, '20011', '01.03.2012', "
    "'31.12.2012')",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (4, 7, '99999', '01.03.2013', NULL)",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (5, 7, '2001A', '01.03.2013', NULL)",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (6, 7, NULL, '15.03.2013', NULL)",
    "INSERT INTO ROZOV_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (7, 7, '20021', '01.03.2013', NULL)",
};

QByteArray a(const char *texto, int largura)
{
    return QByteArray(texto).leftJustified(largura, ' ');
}

QByteArray agente(const char *cpf, const char *rg, const char *orgao, const char *nome, const char *municipio,
                  const char *uf, const char *email, const char *tipo)
{
    return registroSagres({cpf, rg, a(orgao, 10), a(nome, 60), a(municipio, 60), a(uf, 2), a(email, 50), tipo});
}

QByteArray periodo(const char *cpf, const char *unidade, const char *inicio)
{
    return registroSagres({cpf, unidade, inicio, "1"});
}

QByteArray gestor(const char *cpf, const char *inicio)
{
    return registroSagres({cpf, inicio, "1"});
}

const QString kSolucaoAgente = QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");
const QString kSolucaoOrdenador =
    QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\"");

}

class TstArquivosCadastros : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
};

void TstArquivosCadastros::insereLinhas(ExportFixture &f)
{
    f.insere(kCadastros);
}

void TstArquivosCadastros::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<QStringList>("sql");   // run before the export
    QTest::addColumn<QByteArray>("agentes");
    QTest::addColumn<QByteArray>("ordenadores");
    QTest::addColumn<QByteArray>("gestores");
    QTest::addColumn<QStringList>("erros");   // SEQ|ID|ERRO, in logged order

    // The CPF is validated trimmed and written without blanks or punctuation; e-mails in upper case
    // without hyphens; an agent failing a check is written with what is stored; every failed check of an
    // agent is logged, agent 6's invalid CPF not again after agent 5's. A CPF with a letter is invalid
    // and goes with its digits only.
    const QByteArray marco =
        agente("52998224725", "00001234567", "SSPPI", "JOAO DA SILVA", "SANTA RITA DO GURGUEIA", "PI",
               "JOAOSILVA@SANTARITA.PI.GOV.BR", "1")
        + agente("11144477730", "00000000000", "", "SEM TIPO", "", "", "", "6")
        + agente("11144477735", "00000000000", "SSP", "MARIA", "TERESINA", "PI", "MARIA@PI.GOV.BR", "2")
        + agente("12345678909", "00000000999", "", "PEDRO", "TERESINA", "PI",
                 "VEREADORPRESIDENTEDACAMARA@SANTARITA.PI.GOV.BR", "4")
        + agente("52998224720", "00000000005", "SSP", "CPF RUIM", "TERESINA", "PI", "X@Y.BR", "3")
        + agente("52998224720", "00000000005", "SSP", "CPF RUIM DE NOVO", "TERESINA", "PI", "X@Y.BR", " ")
        + agente("98765432100", "00000000008", "SSP", "SEM EMAIL", "TERESINA", "PI", "", "3")
        + agente("52998224725", "00000000010", "SSP", "LETRA", "TERESINA", "PI", "LETRA@PI.GOV.BR", "3");
    const QStringList errosAgentes = {
        "38|111.444.777-30|TIPO INVÁLIDO OU NÃO INFORMADO",       "38|111.444.777-30|EMAIL NO CADASTRO INVALIDA",
        "38|111.444.777-30|CPF AGENTE POLITICO INVALIDO",         "38|111.444.777-30|RG NO CADASTRO INVALIDA",
        "38|111.444.777-30|ORGAO EXPEDITOR NO CADASTRO INVALIDA", "38|111.444.777-35|RG NO CADASTRO INVALIDA",
        "38|123.456.789-09|ORGAO EXPEDITOR NO CADASTRO INVALIDA", "38|529.982.247-20|CPF AGENTE POLITICO INVALIDO",
        "38|529.982.247-20|TIPO INVÁLIDO OU NÃO INFORMADO",       "38|98765432100|EMAIL NO CADASTRO INVALIDA",
        "38|529.982.24A7-25|CPF AGENTE POLITICO INVALIDO"};
    const QByteArray antonio =
        agente("39053344705", "00007777777", "SSP", "ANTONIO", "TERESINA", "PI", "ANTONIO@PI.GOV.BR", "5");

    // Authorisers whose period starts or ends in a March, in unit order: a missing code matches the unit
    // without code; an unknown unit is left out; a code that is not a number is logged, in every run.
    const QByteArray semCodigo = periodo("39053344705", "00000", "15032013");
    const QByteArray camara = periodo("39053344705", "10011", "10012013");
    const QByteArray anoAnterior = periodo("52998224725", "20011", "01032012");
    const QByteArray educacao = periodo("39053344705", "20011", "01032013");
    const QByteArray gabinete = periodo("39053344705", "20021", "01032013");
    const QString codigoInvalido = "39|(390.533.447-05) (2001A)|CODIGO DA UNIDADE DO ORDENADOR INVALIDO";

    const QByteArray maria = gestor("11144477735", "05032013");

    QTest::newRow("março consolidado") << 3 << "" << QStringList() << marco
                                       << semCodigo + camara + anoAnterior + educacao + gabinete << maria
                                       << errosAgentes + QStringList{codigoInvalido};
    // The entity's units that have a manager: not the chamber's, not the cabinet without manager.
    QTest::newRow("março entidade 1") << 3 << "1" << QStringList() << marco << anoAnterior + educacao << maria
                                      << errosAgentes + QStringList{codigoInvalido};
    QTest::newRow("janeiro") << 1 << "" << QStringList() << antonio << camara
                             << gestor("52998224725", "01012013") + gestor("39053344705", "10012013") << QStringList();
    QTest::newRow("janeiro sem agente")
        << 1 << "" << QStringList{"UPDATE ROZOV_AGENTEPOLITICO SET DATA = '04.02.2013' WHERE CODIGO = 7"}
        << QByteArray() << camara << gestor("52998224725", "01012013") + gestor("39053344705", "10012013")
        << QStringList{"38||NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"};
    // No agent registered and no error outside January; the manager of January to February.
    QTest::newRow("fevereiro") << 2 << "" << QStringList() << QByteArray() << QByteArray()
                               << gestor("39053344705", "10012013") << QStringList();
}

void TstArquivosCadastros::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(QStringList, sql);
    QFETCH(QByteArray, agentes);
    QFETCH(QByteArray, ordenadores);
    QFETCH(QByteArray, gestores);
    QFETCH(QStringList, erros);
    m_f->executa(sql);

    UiComListagens ui = exporta(mes, empresa);

    const QString prefixo = ExportFixture::prefixo(mes);
    QCOMPARE(m_f->arquivo("AgentePolitico.txt", prefixo), agentes);
    QCOMPARE(m_f->arquivo("Ordenador.txt", prefixo), ordenadores);
    QCOMPARE(m_f->arquivo("Gestor.txt", prefixo), gestores);

    QStringList logados;
    for (const LinhaErro &e : ui.errosDe(38, 40)) {
        logados << QStringLiteral("%1|%2|%3").arg(e.SEQ).arg(e.ID, e.ERRO);
        QCOMPARE(e.TIPO, e.SEQ == 38 ? QStringLiteral("AGENTE POLITICO") : QStringLiteral("ORDENADOR"));
        QCOMPARE(e.SOLUCAO, e.SEQ == 38 ? kSolucaoAgente : kSolucaoOrdenador);
    }
    QCOMPARE(logados, erros);

    // A file without lines is nothing found; one whose rows were logged has errors.
    const auto estado = [&](const QByteArray &arquivo, int seq) {
        if (arquivo.isEmpty())
            return Estado::NadaEncontrado;
        for (const QString &e : erros)
            if (e.startsWith(QString::number(seq) + u'|'))
                return Estado::ComErro;
        return Estado::Sucesso;
    };
    QCOMPARE(ui.linha("AgentePolitico.txt")->estado, estado(agentes, 38));
    QCOMPARE(ui.linha("Ordenador.txt")->estado, estado(ordenadores, 39));
    QCOMPARE(ui.linha("Gestor.txt")->estado, estado(gestores, 40));
}

QTEST_MAIN(TstArquivosCadastros)
#include "tst_arquivos_cadastros.moc"
