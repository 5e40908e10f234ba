/*
 * Runs the whole SAGRES export over a small database filled by ExportFixture and compares the text
 * files it writes, byte by byte, with records composed by hand. Each slot changes the fixture's
 * rows with SQL, builds a SagresExport around a ScriptedUi and calls btnGeraArqClick with
 * ExportOptions. The ScriptedUi records the messages, status rows, labels, focus changes and error
 * rows. The slots then inspect what the UI received, the files in the output folder, the parameter
 * ini and the error log. The hand-made records in the anonymous namespace follow the field tables,
 * and their byte sizes fix the expected size texts on the status rows.
 */
#include "ExportFixture.h"
#include "dataset/DataPacket.h"
#include "ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace sagres;

namespace {

// Two entities; three units (two of entity 1, one of entity 2), each with its manager; appropriations,
// programmes and actions inserted in January and in March.
const char *const kFixture[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 201)",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL', NULL)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) "
    "VALUES ('02', '001', '01', '0200101', 'SECRETARIA DE EDUCAÇÃO', 20011, '05.03.2013')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) "
    "VALUES ('02', '002', '01', '0200201', 'GABINETE DO PREFEITO', 20021, '10.01.2013')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) "
    "VALUES ('01', '001', '01', '0100101', 'Câmara Municipal', 10011, '20.03.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, EMAIL, TIPO, DATA) "
    "VALUES (1, '529.982.247-25', '1234567', 'SSP', 'JOSÉ DA SILVA', 'jose@pi.gov.br', '1', '01.01.2013')",
    "INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, EMAIL, TIPO, DATA) "
    "VALUES (2, '111.444.777-35', '7654321', 'SSP', 'MARIA DE SOUSA', 'maria@pi.gov.br', '2', '01.01.2013')",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '20011', '01.01.2013')",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (2, 2, '10011', '01.01.2013')",
    "INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (3, 1, '20021', '01.01.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA, DT_INSERIR) "
    "VALUES (1, 1, '0200101', '12', '361', '0001', '2001', '3', '3', '90', '39', 1234.50, 'N', '05.03.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA, DT_INSERIR) "
    "VALUES (2, 1, '0200101', '12', '361', '0001', '2001', '3', '3', '90', '39', 100.25, 'N', '06.03.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA, DT_INSERIR) "
    "VALUES (3, 1, '0200201', '04', '122', '0002', '2002', '3', '1', '90', '11', 5000.00, 'N', '10.01.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA, DT_INSERIR) "
    "VALUES (4, 2, '0100101', '01', '031', '0003', '2003', '3', '3', '90', '30', 750.00, 'N', '20.03.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA, DT_INSERIR) "
    "VALUES (5, 1, '0200101', '12', '361', '0001', '2001', '3', '3', '90', '39', 999.99, 'S', '07.03.2013')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0001', 'Educação Básica', '05.03.2013')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0002', 'GESTÃO ADMINISTRATIVA', '10.01.2013')",
    "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES ('0003', 'PROCESSO LEGISLATIVO', '20.03.2013')",
    "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'Garantir o acesso à educação')",
    // Objectives of blanks and a line break are no objectives.
    "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0003', '  ' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' "
    "')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) "
    "VALUES ('2001', 'MANUTENÇÃO DO ENSINO FUNDAMENTAL', '2', '05.03.2013')",
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) "
    "VALUES ('2002', 'MANUTENÇÃO DO GABINETE', '2', '10.01.2013')",
    // A line feed typed inside the name must not split the record.
    "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) "
    "VALUES ('1003', 'CONSTRUÇÃO DE' || ASCII_CHAR(10) || 'ESCOLA', '1', '15.03.2013')",
};

// Runs of blanks used as padding inside the records, written as a count so each field's width can
// be checked.
QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

// Records written by hand from the field tables.
const QByteArray kOrcamento = "000000"
                              "2013"
                              "14122012"
                              "04122013"
                              "28062012"
                              "03982013"
                              "000000";

// 6 + 5 + 50 + 11 + 71 + 1 + 6 + 6 + CR LF = 158 bytes, the size that the status row shows as 0,15
// Kb. The unit's name is upper-cased without accents, the manager's CPF keeps only its digits, and
// 000201 is entity 1's code padded to six places.
const QByteArray kUnidade20011 = "000000"
                                 "20011"
                                 "SECRETARIA DE EDUCACAO                            "
                                 "52998224725"
                                 + blanks(71)
                                 + "4"
                                   "000201"
                                   "000000"
                                   "\r\n";
// Entity 2 has no code in TABEMPRESA, so its six places are zeros, and the name 'Câmara Municipal'
// comes out upper-cased and without its accent.
const QByteArray kUnidade10011 = "000000"
                                 "10011"
                                 "CAMARA MUNICIPAL                                  "
                                 "11144477735"
                                 + blanks(71)
                                 + "4"
                                   "000000"
                                   "000000"
                                   "\r\n";
// This unit's manager is agent 1, so the record shares the CPF of unit 20011.
const QByteArray kUnidade20021 = "000000"
                                 "20021"
                                 "GABINETE DO PREFEITO                              "
                                 "52998224725"
                                 + blanks(71)
                                 + "4"
                                   "000201"
                                   "000000"
                                   "\r\n";

// 6 + 4 + 70 + 150 + 6 + CR LF = 238 bytes. The objective is upper-cased without accents and
// padded to its 150 places, 28 characters plus 122 blanks.
const QByteArray kPrograma0001 = "000000"
                                 "0001"
                                 "EDUCACAO BASICA                                                       "
                                 "GARANTIR O ACESSO A EDUCACAO"
                                 + blanks(122)
                                 + "000000"
                                   "\r\n";
// Programme 0002 has no row in PPATABPROGRAMAS and the objective of 0003 holds only blanks and a
// line break, so both get NADA INFORMADO, padded to the same 150 places.
const QByteArray kPrograma0002 = "000000"
                                 "0002"
                                 "GESTAO ADMINISTRATIVA                                                 "
                                 "NADA INFORMADO"
                                 + blanks(136)
                                 + "000000"
                                   "\r\n";
const QByteArray kPrograma0003 = "000000"
                                 "0003"
                                 "PROCESSO LEGISLATIVO                                                  "
                                 "NADA INFORMADO"
                                 + blanks(136)
                                 + "000000"
                                   "\r\n";

// The line feed typed into the action's name is written as a blank, which keeps the record on one
// line.
const QByteArray kAcao1003 = "000000"
                             "1003"
                             "CONSTRUCAO DE ESCOLA                                                  "
                             "1"
                             "000000"
                             "\r\n";
const QByteArray kAcao2001 = "000000"
                             "2001"
                             "MANUTENCAO DO ENSINO FUNDAMENTAL                                      "
                             "2"
                             "000000"
                             "\r\n";
const QByteArray kAcao2002 = "000000"
                             "2002"
                             "MANUTENCAO DO GABINETE                                                "
                             "2"
                             "000000"
                             "\r\n";

// Thirty-eight zeros, the same as zeros(38) writes.
const QByteArray kZeros38 = "00000000000000000000000000000000000000";
// Builds a dotação record from its parts in this order: frame, year, classification, six zeros,
// economic code, the 16-place amount, 38 zeros and CR LF.
QByteArray dotacao(const char *classificacao, const char *economica, const char *valor)
{
    return QByteArray("000000"
                      "2013")
           + classificacao + "000000" + economica + valor + kZeros38 + "\r\n";
}
// unit, function, subfunction, programme, action | category, group, modality, element | amount
const QByteArray kDot20011Virgula = dotacao("20011"
                                            "12"
                                            "361"
                                            "0001"
                                            "2001",
                                            "3"
                                            "3"
                                            "90"
                                            "39",
                                            "0000000001334,75");
// Appropriation 4, the only one of entity 2, for 750,00.
const QByteArray kDot10011Virgula = dotacao("10011"
                                            "01"
                                            "031"
                                            "0003"
                                            "2003",
                                            "3"
                                            "3"
                                            "90"
                                            "30",
                                            "0000000000750,00");
// Appropriation 3 of unit 20021, which was inserted in January.
const QByteArray kDot20021Virgula = dotacao("20021"
                                            "04"
                                            "122"
                                            "0002"
                                            "2002",
                                            "3"
                                            "1"
                                            "90"
                                            "11",
                                            "0000000005000,00");

const QStringList kArquivos = {"Orcamento.txt", "UnidadeOrcamentaria.txt", "Programas.txt", "Acao.txt", "Dotacao.txt"};

}

// The override hands kFixture to the fixture for insertion; the rest of the setup belongs to
// ExportTest.
class TstSagresExport : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override { f.insere(kFixture); }

private slots:
    void arquivosByteAByte_data();
    void arquivosByteAByte();
    void linhasDeStatus();
    void janeiroAtualizaInsercaoEAvisa();
    void unidadeDeRestosSemEntidade_data();
    void unidadeDeRestosSemEntidade();
    void validacoes_data();
    void validacoes();
    void umaLinhaPorTipoChaveEErro();
    void nenhumArquivo();
    void argumentos_data();
    void argumentos();
    void cancelaAntesDoPrimeiroArquivo();
    void cancelaDuranteUmArquivo();
    void arquivoQueNaoPodeSerRecriado();
    void erroDeBancoNoMeioDoEscritor();
    void iniGravadoSoAposVerificacoes();
    void logErrosEhUmPacoteDeDados();
    void consolidadoAposEntidadeNaoHerdaFiltro();
    void pastaComSeparadorFinal();
    void unidadeQueNaoCabe();

private:
    // Options for the given month, March by default; the slots then set the entity, unit, path or
    // inicial on top of them.
    ExportOptions opcoes(int mes = 3) const { return m_f->opcoes(mes, false); }
    Ambiente ambiente() const;
};

// The run stores its parameters; no court code tables.
Ambiente TstSagresExport::ambiente() const
{
    Ambiente a = m_f->ambiente();
    // The parameter ini goes into the fixture's temporary folder, so the slots can check whether
    // and when it was written.
    a.tceParamIni = m_f->dir->filePath(QStringLiteral("TCEPIPARAM.ini"));
    a.pastaAuxiliar.clear();
    return a;
}

void TstSagresExport::arquivosByteAByte_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QString>("idioma");   // of the machine: the files do not depend on it
    // The prefix put before every file name is the unit, the two-digit month and the year: 20011 +
    // 03 + 2013.
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<QByteArray>("orcamento");
    QTest::addColumn<QByteArray>("unidade");
    QTest::addColumn<QByteArray>("programas");
    QTest::addColumn<QByteArray>("acao");
    QTest::addColumn<QByteArray>("dotacao");

    // Entity 1 in March: unit 20021, programme 0002 and action 2002, inserted in January, are
    // missing. Programmes are not cut by entity, since 0003 appears though only entity 2 uses it.
    // Appropriations 1 and 2 of unit 20011 add up to 1234,50 + 100,25 = 1334,75, and appropriation
    // 5, with EXTRA 'S', is left out.
    QTest::newRow("marco entidade") << 3 << false << "pt_BR"
                                    << "20011032013" << kOrcamento << kUnidade20011 << kPrograma0001 + kPrograma0003
                                    << kAcao1003 + kAcao2001 << kDot20011Virgula;
    // The consolidated run adds entity 2's unit 10011 and its appropriation, both placed before
    // 20011.
    QTest::newRow("marco consolidado, maquina em ingles")
        << 3 << true << "en_US"
        << "20011032013" << kOrcamento << kUnidade10011 + kUnidade20011 << kPrograma0001 + kPrograma0003
        << kAcao1003 + kAcao2001 << kDot10011Virgula + kDot20011Virgula;
    // In January every row counts, whatever its insertion date, so all three units, programmes and
    // actions appear.
    QTest::newRow("janeiro consolidado, maquina sem idioma")
        << 1 << true << "C"
        << "20011012013" << kOrcamento << kUnidade10011 + kUnidade20011 + kUnidade20021
        << kPrograma0001 + kPrograma0002 + kPrograma0003 << kAcao1003 + kAcao2001 + kAcao2002
        << kDot10011Virgula + kDot20011Virgula + kDot20021Virgula;
    // A January run for entity 1 leaves out only entity 2's unit and its appropriation.
    QTest::newRow("janeiro entidade") << 1 << false << "pt_BR"
                                      << "20011012013" << kOrcamento << kUnidade20011 + kUnidade20021
                                      << kPrograma0001 + kPrograma0002 + kPrograma0003
                                      << kAcao1003 + kAcao2001 + kAcao2002 << kDot20011Virgula + kDot20021Virgula;
}

void TstSagresExport::arquivosByteAByte()
{
    QFETCH(int, mes);
    QFETCH(bool, consolidado);
    QFETCH(QString, idioma);
    QFETCH(QString, prefixo);
    // Kept as a named object until the slot ends, so the row's language is set for the whole run.
    const IdiomaDaMaquina maquina(idioma);
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    ExportOptions o = opcoes(mes);
    // Passing true makes the run consolidated, though an entity still has to be given.
    o.setEntidade(QStringLiteral("1"), consolidado);
    run.btnGeraArqClick(o);

    // The first message must be the success text.
    QCOMPARE(ui.textos().value(0), QString("Arquivos Gerados Com Sucesso!"));
    // If the check fails, its message shows the first error row, because the success text alone
    // would not say what went wrong.
    QVERIFY2(ui.erros.empty(),
             qPrintable(ui.erros.empty() ? QString() : ui.erros.front().TIPO + ": " + ui.erros.front().ERRO));
    // QTEST compares with the column of the same name in the current data row.
    QTEST(m_f->arquivo("Orcamento.txt", prefixo), "orcamento");
    QTEST(m_f->arquivo("UnidadeOrcamentaria.txt", prefixo), "unidade");
    QTEST(m_f->arquivo("Programas.txt", prefixo), "programas");
    QTEST(m_f->arquivo("Acao.txt", prefixo), "acao");
    QTEST(m_f->arquivo("Dotacao.txt", prefixo), "dotacao");
    // Files with nothing to write are there, empty: the chart of accounts is not asked for and no vehicle
    // travelled.
    QCOMPARE(m_f->arquivo("ElencoContas.txt", prefixo), QByteArray());
    QCOMPARE(m_f->arquivo("UtilizacaoVeiculos.txt", prefixo), QByteArray());
    // The export creates all 43 files, including the ones with nothing to write.
    QCOMPARE(QDir(m_f->saida).entryList(QDir::Files).size(), 43);
}

void TstSagresExport::linhasDeStatus()
{
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    ExportOptions o = opcoes();
    // With inicial set, the budget file finds nothing and stays empty, as the first checks show.
    o.inicial = true;
    run.btnGeraArqClick(o);

    // There is one status row per file, 43 in all, even when the budget file finds nothing.
    QCOMPARE(int(ui.status.size()), 43);
    const LinhaStatus *orcamento = ui.linha("Orcamento.txt");
    QVERIFY(orcamento);
    // The status row names the file with its prefix, while ui.linha finds it by the name without
    // the prefix.
    QCOMPARE(orcamento->arquivo, QString("20011032013Orcamento.txt"));
    QCOMPARE(orcamento->estado, Estado::NadaEncontrado);
    QVERIFY(!orcamento->temColunas());
    QCOMPARE(m_f->arquivo("Orcamento.txt"), QByteArray());

    const LinhaStatus *unidade = ui.linha("UnidadeOrcamentaria.txt");
    QCOMPARE(unidade->estado, Estado::Sucesso);
    // The status row gives the line count, date, size and full path as text.
    QCOMPARE(unidade->linhas, QString("1"));
    QCOMPARE(unidade->data, QString("02/04/2013"));
    QCOMPARE(unidade->tamanho, QString("0,15 Kb"));   // 158 bytes
    QCOMPARE(unidade->caminho, m_f->saida + "/20011032013UnidadeOrcamentaria.txt");

    const LinhaStatus *programas = ui.linha("Programas.txt");
    QCOMPARE(programas->linhas, QString("2"));
    QCOMPARE(programas->tamanho, QString("0,46 Kb"));   // 2 x 238 bytes
    // A file with no data ends as NadaEncontrado rather than Sucesso.
    QCOMPARE(ui.linha("RestosInscritos.txt")->estado, Estado::NadaEncontrado);
    QCOMPARE(ui.linha("UtilizacaoVeiculos.txt")->estado, Estado::NadaEncontrado);

    // Each file sets a label with its number and name, and the last label, set when the run ends,
    // is empty.
    QVERIFY(ui.rotulos.contains("1. ORCAMENTO"));
    QVERIFY(ui.rotulos.contains("5. DOTAÇÃO"));
    QVERIFY(ui.rotulos.contains("42. UTILIZAÇÃO DOS VEICULOS"));
    QCOMPARE(ui.rotulos.last(), QString());   // emptied at the end
    QCOMPARE(ui.textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
    QCOMPARE(ui.mensagens.first().caption, QString("Resultado..."));
    // This March run opens no help screen.
    QCOMPARE(ui.ajudas, 0);
    // After a run that wrote files and found no error rows, ARQUIVOEXPORTAR is true and
    // ERRO_EXPORTACAO is false.
    QVERIFY(run.ARQUIVOEXPORTAR);
    QVERIFY(!run.ERRO_EXPORTACAO);
}

void TstSagresExport::unidadeDeRestosSemEntidade_data()
{
    QTest::addColumn<QString>("balco");
    QTest::addColumn<QByteArray>("unidade");
    // A payable of 2012 on an appropriation without entity: only the payables' part of the units file
    // knows its unit (without an entity, so with SAGRES entity code 0); on an account other than the
    // payables' it is no payable and the file stays as it was.
    // clang-format off: the record's fields, one literal each
    const QByteArray semEntidade = "000000"
                                   "20011"
                                   "SECRETARIA DE EDUCACAO                            "
                                   "52998224725"
                                   + blanks(71)
                                   + "4"
                                     "000000"
                                     "000000"
                                     "\r\n";
    // clang-format on
    QTest::newRow("restos a pagar") << "32110000" << kUnidade10011 + semEntidade + kUnidade20011;
    QTest::newRow("outra conta") << "31110000" << kUnidade10011 + kUnidade20011;
}

void TstSagresExport::unidadeDeRestosSemEntidade()
{
    QFETCH(QString, balco);
    // Appropriation 6 has no entity and a zero amount; its 2012 commitment of 500 in DESPES is
    // what gives the payables' part a unit to report.
    m_f->executa({"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
                  "MODALIDADE, ELEMENTO, DOTAC, EXTRA, BALCO, DT_INSERIR) VALUES (6, NULL, '0200101', '12', '361', "
                  "'0001', '2001', '3', '3', '90', '39', 0, 'S', '"
                      + balco + "', '02.01.2013')",
                  "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, SUBEM, CODLO_ANT) "
                  "VALUES (900, 900, 6, '10.12.2012', 500, 0, '0200101')"});
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    ExportOptions o = opcoes();
    // A consolidated run for entity 1, so the chamber's unit 10011 appears as well.
    o.setEntidade(QStringLiteral("1"), true);
    run.btnGeraArqClick(o);
    QTEST(m_f->arquivo("UnidadeOrcamentaria.txt"), "unidade");
}

void TstSagresExport::janeiroAtualizaInsercaoEAvisa()
{
    // A bank account of entity 1, inserted in March, for the January run to reset and to remind
    // about.
    m_f->executa({"INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
                  "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, EMPRESA, DT_INSERIR) "
                  "VALUES ('12345', '001', '1234', 'FPM', '111111', '111110200', 1, '10.03.2013')"});
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    ExportOptions o = opcoes(1);
    // Without an entity, the run is consolidated over all entities.
    o.empresa.reset();
    run.btnGeraArqClick(o);

    auto &c = m_f->conexao();
    // After a January run, no insertion date in DESDIS or DESCON is other than 01.01.2013.
    QCOMPARE(db::one<qint64>(c, "SELECT COUNT(*) FROM DESDIS WHERE DT_INSERIR <> '01.01.2013'"), 0);
    QCOMPARE(db::one<qint64>(c, "SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR <> '01.01.2013'"), 0);
    // After the result message (whatever the bank files make of this account), the reminder and the help.
    QCOMPARE(ui.textos().size(), 2);
    QCOMPARE(ui.mensagens.at(0).caption, QString("Resultado..."));
    QCOMPARE(ui.textos().at(1),
             QString("Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!"));
    // The reminder is captioned Instruções and is followed by exactly one help screen.
    QCOMPARE(ui.mensagens.at(1).caption, QString("Instruções"));
    QCOMPARE(ui.ajudas, 1);
    // January gives month 01 in the prefix and a period running from the first to the last day of
    // the month.
    QCOMPARE(run.PREFIXO, QString("20011012013"));
    QCOMPARE(run.dtIni, QDate(2013, 1, 1));
    QCOMPARE(run.dtFim, QDate(2013, 1, 31));
}

void TstSagresExport::validacoes_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("seq");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("solucao");

    // The two remedy texts shared by the PPA and LDO rows.
    const QString ldo = "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO";
    const QString ppa = "INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA";
    // Each row breaks one datum with SQL and names the file and its number as SEQ, then the type,
    // key, error and solution of the single error row expected.
    QTest::newRow("data da lei orcamentaria")
        << QStringList{"UPDATE PARAMORC SET DTLEI = NULL"} << "Orcamento.txt" << 1 << "ORÇAMENTO"
        << ""
        << "DATA DA APROVAÇÃO DO ORÇAMENTO"
        << "INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, DATA DA LEI";
    QTest::newRow("data do ppa") << QStringList{"UPDATE PPA_CADASTRO SET DTAPROV = NULL WHERE MODULO = 'PPA'"}
                                 << "Orcamento.txt" << 1 << "PPA/LDO"
                                 << ""
                                 << "DATA DA APROVAÇÃO DO PPA INVALIDA" << ppa;
    QTest::newRow("data da ldo") << QStringList{"UPDATE PPA_CADASTRO SET DTAPROV = NULL WHERE MODULO = 'LDO'"}
                                 << "Orcamento.txt" << 1 << "PPA/LDO"
                                 << ""
                                 << "DATA DA APROVAÇÃO DA LDO INVALIDA" << ldo;
    QTest::newRow("numero da lei orcamentaria")
        << QStringList{"UPDATE PARAMORC SET LEI = NULL"} << "Orcamento.txt" << 1 << "ORÇAMENTO"
        << ""
        << "NUMERO DA LEI ORCAMENTARIA INVALIDO"
        << "INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, Nº DA LEI";
    QTest::newRow("numero da lei do ppa")
        << QStringList{"UPDATE PPA_CADASTRO SET LEI = '' WHERE MODULO = 'PPA'"} << "Orcamento.txt" << 1 << "PPA/LDO"
        << ""
        << "NUMERO DA LEI ORCAMENTARIA INVALIDO" << ppa;
    QTest::newRow("numero da lei da ldo")
        << QStringList{"UPDATE PPA_CADASTRO SET LEI = NULL WHERE MODULO = 'LDO'"} << "Orcamento.txt" << 1 << "PPA/LDO"
        << ""
        << "NUMERO DA LEI LDO INVALIDO" << ldo;
    // With no PPA row the key is 0 and the remedy is the LDO's; the budget file then has no line,
    // so its status is NadaEncontrado and not ComErro.
    QTest::newRow("ppa nao cadastrado") << QStringList{"DELETE FROM PPA_CADASTRO WHERE MODULO = 'PPA'"}
                                        << "Orcamento.txt" << 1 << "PPA/LDO"
                                        << "0"
                                        << "CADASTRO NÃO ENCONTRADO" << ldo;
    QTest::newRow("unidade sem codigo sagres")
        << QStringList{"UPDATE TABUNIDADE SET CODAUDESP = NULL WHERE CODLO = '0200101'"} << "UnidadeOrcamentaria.txt"
        << 2 << "UNIDADE ORCAMENTARIA"
        << "0200101"
        << "CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"
        << "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA";
    // This error's key joins the unit's local code and its SAGRES code, each in parentheses.
    QTest::newRow("unidade sem nome")
        << QStringList{"UPDATE TABUNIDADE SET NOME = NULL WHERE CODLO = '0200101'"} << "UnidadeOrcamentaria.txt" << 2
        << "UNIDADE ORCAMENTARIA"
        << "(0200101) (20011)"
        << "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"
        << "INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA";
    QTest::newRow("unidade sem gestor")
        << QStringList{"DELETE FROM ROZOV_GESTOR WHERE UNIDADE = '20011'"} << "UnidadeOrcamentaria.txt" << 2
        << "UNIDADE ORCAMENTARIA"
        << "0200101"
        << "GESTOR NÃO ENCONTRADO"
        << "INFORME NO MENU \"CADASTROS AUXILIARES\" > \"CADASTRO DE GESTORES (VERIFIQUE SE AS DATAS ESTÃO NO "
           "EXERCICIO)\"";
    QTest::newRow("programa sem nome") << QStringList{"UPDATE TABPROGRAMA SET NOME = NULL WHERE PROGRAMA = '0003'"}
                                       << "Programas.txt" << 3 << "PROGRAMAS"
                                       << ""
                                       << "DENOMINACAO DO PROGRAMA INVALIDO"
                                       << "INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS";
    // An empty name is refused in the same way as a null one.
    QTest::newRow("acao sem nome") << QStringList{"UPDATE TABPROJATIV SET NOME = '' WHERE PROJATIV = '2001'"}
                                   << "Acao.txt" << 4 << "ACAO"
                                   << "2001"
                                   << "DENOMINACAO DA ACAO INVALIDA"
                                   << "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA";
}

void TstSagresExport::validacoes()
{
    QFETCH(QStringList, sql);
    QFETCH(QString, arquivo);
    QFETCH(int, seq);
    QFETCH(QString, tipo);
    QFETCH(QString, id);
    QFETCH(QString, erro);
    QFETCH(QString, solucao);
    m_f->executa(sql);
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    run.btnGeraArqClick(opcoes());

    // One broken datum gives exactly one error row, with status E.
    QCOMPARE(int(ui.erros.size()), 1);
    const LinhaErro &e = ui.erros.front();
    QCOMPARE(e.SEQ, seq);
    QCOMPARE(e.STATUS, QString("E"));
    QCOMPARE(e.TIPO, tipo);
    QCOMPARE(e.ID, id);
    QCOMPARE(e.ERRO, erro);
    QCOMPARE(e.SOLUCAO, solucao);
    QVERIFY(run.ERRO_EXPORTACAO);
    // Any error row turns the final message into a warning, with the warning icon, that points to
    // the error list.
    QCOMPARE(ui.textos().value(0), QString("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Warning);
    // The file holding the faulty row is marked with errors, unless it has no line at all.
    const LinhaStatus *linha = ui.linha(arquivo);
    if (tipo == "PPA/LDO" && id == "0")
        QCOMPARE(linha->estado, Estado::NadaEncontrado);
    else
        QCOMPARE(linha->estado, Estado::ComErro);
}

void TstSagresExport::umaLinhaPorTipoChaveEErro()
{
    // Every check of the budget file fails: all have an empty key, and each different error of a subject
    // is a row of its own.
    m_f->executa(
        {"UPDATE PARAMORC SET DTLEI = NULL, LEI = NULL", "UPDATE PPA_CADASTRO SET DTAPROV = NULL, LEI = NULL"});
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    run.btnGeraArqClick(opcoes());
    QStringList erros;
    for (const LinhaErro &e : ui.erros)
        erros << e.TIPO + u'|' + e.ERRO;
    // One subject with different errors gives separate rows, in the order the checks run: both
    // dates first, then the three law numbers. In the record, the null dates come out as 30121899,
    // as a null date field formats.
    QCOMPARE(erros,
             (QStringList{"ORÇAMENTO|DATA DA APROVAÇÃO DO ORÇAMENTO", "PPA/LDO|DATA DA APROVAÇÃO DO PPA INVALIDA",
                          "PPA/LDO|DATA DA APROVAÇÃO DA LDO INVALIDA", "ORÇAMENTO|NUMERO DA LEI ORCAMENTARIA INVALIDO",
                          "PPA/LDO|NUMERO DA LEI ORCAMENTARIA INVALIDO", "PPA/LDO|NUMERO DA LEI LDO INVALIDO"}));
    // The record is still written.
    QCOMPARE(m_f->arquivo("Orcamento.txt"), QByteArray("000000"
                                                       "2013"
                                                       "30121899"
                                                       "00002013"
                                                       "30121899"
                                                       "00002013"
                                                       "000000"));
}

void TstSagresExport::nenhumArquivo()
{
    // Deleting the managers, appropriations, programmes and actions, together with inicial, leaves
    // every file without data.
    m_f->executa(
        {"DELETE FROM ROZOV_GESTOR", "DELETE FROM DESDIS", "DELETE FROM TABPROGRAMA", "DELETE FROM TABPROJATIV"});
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    ExportOptions o = opcoes();
    o.inicial = true;
    run.btnGeraArqClick(o);
    // With no file to write, the run reports a warning captioned Resultado instead of the success
    // text.
    QCOMPARE(ui.textos(), QStringList{"Nenhum Arquivo para Ser Exportado!"});
    QCOMPARE(ui.mensagens.first().caption, QString("Resultado"));
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Warning);
}

void TstSagresExport::argumentos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<bool>("pastaExiste");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("foco");   // -1: none
    QTest::addColumn<bool>("consolidado");

    // Each row breaks one argument; the run must refuse it with one message and move the focus to
    // the control concerned.
    QTest::newRow("sem mes") << 0 << "2013"
                             << "1"
                             << "20011" << true << "Escolha o Mês de Referência !" << int(Controle::Mes) << false;
    // A two-digit year is refused, and the focus does not move.
    QTest::newRow("exercicio invalido") << 3 << "13"
                                        << "1"
                                        << "20011" << true << "O Exercício (13) não é Válido!" << -1 << false;
    QTest::newRow("sem entidade") << 3 << "2013"
                                  << ""
                                  << "20011" << true << "Entidade Contábil, Não Pode Ficar Vázio!"
                                  << int(Controle::Empresa) << false;
    // The entity is not used by a consolidated run, but its field must still hold one.
    QTest::newRow("sem entidade, consolidado")
        << 3 << "2013"
        << " "
        << "20011" << true << "Entidade Contábil, Não Pode Ficar Vázio!" << int(Controle::Empresa) << true;
    // The entity must be digits only; any other text is refused with its own message before the
    // run starts.
    QTest::newRow("entidade nao numerica")
        << 3 << "2013"
        << "1 OR 1=1"
        << "20011" << true << "Entidade Contábil Inválida, Informe o Código Numérico da Entidade!"
        << int(Controle::Empresa) << false;
    // A unit must be digits only, so a path separator in it is refused.
    QTest::newRow("unidade com separador")
        << 3 << "2013"
        << "1"
        << "../x" << true << "Unidade Gestora Inválida, Informe Apenas os Números do Código do S A G R E S!"
        << int(Controle::Unidade) << false;
    QTest::newRow("pasta inexistente") << 3 << "2013"
                                       << "1"
                                       << "20011" << false
                                       << "Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"
                                       << int(Controle::Caminho) << false;
}

void TstSagresExport::argumentos()
{
    QFETCH(int, mes);
    QFETCH(QString, ano);
    QFETCH(QString, empresa);
    QFETCH(QString, unidade);
    QFETCH(bool, pastaExiste);
    QFETCH(QString, mensagem);
    QFETCH(int, foco);
    QFETCH(bool, consolidado);
    ScriptedUi ui;
    Ambiente a = ambiente();
    a.anoExercicio = ano;
    SagresExport run(a, ui);
    ExportOptions o = opcoes(mes);
    o.setEntidade(empresa, consolidado);
    o.unidade = unidade;
    // When the row says so, the path points to a subfolder that was never created.
    if (!pastaExiste)
        o.caminho = m_f->saida + "/nao-existe";
    run.btnGeraArqClick(o);

    // Exactly one message is shown, the one for the refused argument.
    QCOMPARE(ui.textos(), QStringList{mensagem});
    // Argument messages use the information icon, unlike the warning after a run with error rows.
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Information);
    if (foco >= 0)
        QCOMPARE(ui.focos, QList<Controle>{Controle(foco)});
    // A refused argument stops the run before any file or the ini is written.
    QVERIFY(QDir(m_f->saida).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFile::exists(a.tceParamIni));
    // The emptied log is on disk, with no row.
    QVERIFY(LogErros::le(a.logErros).empty());
    // A refused argument adds no error row either.
    QVERIFY(ui.erros.empty());
}

void TstSagresExport::cancelaAntesDoPrimeiroArquivo()
{
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    // Stop is pressed when the status list is cleared, which happens before the first file.
    ui.aoLimparStatus = [&] { run.BitPararClick(); };
    run.btnGeraArqClick(opcoes());
    QCOMPARE(ui.textos(), QStringList{"Operação Cancelada!!"});
    // Nothing is written: the output folder holds no file.
    QVERIFY(QDir(m_f->saida).entryList(QDir::Files).isEmpty());
}

void TstSagresExport::cancelaDuranteUmArquivo()
{
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    // Stop is pressed as the status row of file 5 is added; the run still finishes that file and
    // stops before the next one.
    ui.aoAdicionarStatus = [&](int, const LinhaStatus &l) {
        if (l.arquivo.endsWith("Dotacao.txt"))
            run.BitPararClick();
    };
    run.btnGeraArqClick(opcoes());
    // Cancelling during a file gives an error captioned Gerando Arquivo, worded differently from a
    // cancel before any file.
    QCOMPARE(ui.textos(), QStringList{"Operação Cancelada pelo Usuário!"});
    QCOMPARE(ui.mensagens.first().caption, QString("Gerando Arquivo"));
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Error);
    // File 5 is complete, with its final status; nothing after it was touched.
    QCOMPARE(m_f->arquivo("Dotacao.txt"), kDot20011Virgula);
    QCOMPARE(ui.linha("Dotacao.txt")->estado, Estado::Sucesso);
    // Five status rows and five files: no file after Dotacao was started.
    QCOMPARE(int(ui.status.size()), 5);
    QCOMPARE(QDir(m_f->saida).entryList(QDir::Files).size(), 5);
}

void TstSagresExport::arquivoQueNaoPodeSerRecriado()
{
    // A folder where the programmes file should be: it can be neither deleted nor truncated.
    QVERIFY(QDir().mkpath(m_f->saida + "/20011032013Programas.txt/x"));
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    run.btnGeraArqClick(opcoes());
    // The failure is reported once, with an error icon and the file's full path.
    QCOMPARE(ui.mensagens.size(), 1);
    QVERIFY(ui.textos().first().contains(m_f->saida + "/20011032013Programas.txt"));
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Error);
    // File 2, written before the failure, is complete; file 4 is never created.
    QCOMPARE(m_f->arquivo("UnidadeOrcamentaria.txt"), kUnidade20011);
    QVERIFY(!QFile::exists(m_f->saida + "/20011032013Acao.txt"));
    // Its status row ends "with errors", not "being filled".
    QVERIFY(ui.linha("Programas.txt"));
    QCOMPARE(ui.linha("Programas.txt")->estado, Estado::ComErro);
}

void TstSagresExport::erroDeBancoNoMeioDoEscritor()
{
    // A second LDO law breaks the budget file's single-row subquery.
    m_f->executa(
        {"INSERT INTO PPA_CADASTRO (LEI, DTAPROV, TIPO_LANC, MODULO) VALUES ('400', '01.07.2012', 'NV', 'LDO')"});
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    // A January run, so the budget file is the first file written.
    run.btnGeraArqClick(opcoes(1));
    QCOMPARE(ui.mensagens.size(), 1);
    // The message names the file by number and label, then carries the database's text after a CR;
    // either wording of the single-row error is accepted.
    QVERIFY2(ui.textos().first().startsWith("Erro ao gerar o arquivo 1. ORCAMENTO:\r"),
             qPrintable(ui.textos().first()));
    QVERIFY(ui.textos().first().contains("singleton", Qt::CaseInsensitive)
            || ui.textos().first().contains("multiple rows", Qt::CaseInsensitive));
    // The run stops at file 1, so file 2 is never created, no help appears and the label is
    // cleared.
    QVERIFY(!QFile::exists(m_f->saida + "/20011012013UnidadeOrcamentaria.txt"));
    QCOMPARE(ui.ajudas, 0);
    QCOMPARE(ui.rotulos.last(), QString());
}

void TstSagresExport::iniGravadoSoAposVerificacoes()
{
    const Ambiente a = ambiente();
    {
        ScriptedUi ui;
        SagresExport run(a, ui);
        // A verification hook that returns false stops the run before the ini or any file is
        // written.
        run.setVerificacoes([](SagresExport &, bool) { return false; });
        run.btnGeraArqClick(opcoes());
        QVERIFY(!QFile::exists(a.tceParamIni));
        QVERIFY(QDir(m_f->saida).entryList(QDir::Files).isEmpty());
    }
    ScriptedUi ui;
    SagresExport run(a, ui);
    bool janeiro = true;
    // The hook receives whether the run is for January; for the default month, March, it receives
    // false.
    run.setVerificacoes([&](SagresExport &, bool j) {
        janeiro = j;
        return true;
    });
    run.btnGeraArqClick(opcoes());
    QVERIFY(!janeiro);
    IniFile ini(a.tceParamIni);
    QCOMPARE(ini.readString("PCEPI", "CAMINHO"), m_f->saida);   // as typed
    // The unit is saved in the same PCEPI section.
    QCOMPARE(ini.readString("PCEPI", "UNIDADE"), QString("20011"));
}

void TstSagresExport::logErrosEhUmPacoteDeDados()
{
    // Removing unit 20011's manager and nulling every action name produces error rows for files 2
    // and 4.
    m_f->executa({"DELETE FROM ROZOV_GESTOR WHERE UNIDADE = '20011'", "UPDATE TABPROJATIV SET NOME = NULL"});
    ScriptedUi ui;
    const Ambiente a = ambiente();
    SagresExport run(a, ui);
    ExportOptions o = opcoes();
    o.empresa.reset();
    run.btnGeraArqClick(o);

    // The log is a data packet whose six fields match the columns of LinhaErro.
    const dataset::DataPacket packet = dataset::readDataPacket(a.logErros);
    QStringList nomes;
    for (const auto &f : packet.fields)
        nomes << f.name;
    QCOMPARE(nomes, (QStringList{"SEQ", "STATUS", "TIPO", "ID", "ERRO", "SOLUCAO"}));
    QCOMPARE(int(packet.rows.size()), 3);   // the manager, then two actions
    const auto lidas = LogErros::le(a.logErros);
    QCOMPARE(lidas.at(0).ERRO, QString("GESTOR NÃO ENCONTRADO"));
    // In March only actions 1003 and 2001 are exported, so only they produce error rows; action
    // 2002 gives none.
    QCOMPARE(lidas.at(1).SEQ, 4);
    QCOMPARE(lidas.at(1).ID, QString("1003"));
    QCOMPARE(lidas.at(2).ID, QString("2001"));
    QCOMPARE(lidas.at(2).SOLUCAO, QString("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
}

void TstSagresExport::consolidadoAposEntidadeNaoHerdaFiltro()
{
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    // The first run is for entity 1 alone.
    run.btnGeraArqClick(opcoes());
    QCOMPARE(m_f->arquivo("Dotacao.txt"), kDot20011Virgula);
    ExportOptions o = opcoes();
    // The same SagresExport object then runs consolidated, and its output must not keep the entity
    // filter of the previous run.
    o.empresa.reset();
    run.btnGeraArqClick(o);
    QCOMPARE(m_f->arquivo("Dotacao.txt"), kDot10011Virgula + kDot20011Virgula);
}

void TstSagresExport::pastaComSeparadorFinal()
{
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    ExportOptions o = opcoes();
    // The folder is typed with a trailing slash.
    o.caminho = m_f->saida + "/";
    run.btnGeraArqClick(o);
    QCOMPARE(m_f->arquivo("Dotacao.txt"), kDot20011Virgula);
    // CaminhoTXT joins the folder and the prefix with a single slash, even when the folder ends in
    // one.
    QCOMPARE(run.CaminhoTXT, m_f->saida + "/20011032013");
    // The ini keeps the path as typed, trailing slash included.
    QCOMPARE(IniFile(ambiente().tceParamIni).readString("PCEPI", "CAMINHO"), m_f->saida + "/");
}

// The chamber's unit carries the SAGRES code 999999, one digit too many for its fields: its unit and its
// appropriation have no record, each with one error row; the other unit and appropriation are written.
void TstSagresExport::unidadeQueNaoCabe()
{
    // The manager is moved to the new code as well, so the unit's only error is the overflow.
    m_f->executa({"UPDATE TABUNIDADE SET CODAUDESP = 999999 WHERE CODLO = '0100101'",
                  "UPDATE ROZOV_GESTOR SET UNIDADE = '999999' WHERE UNIDADE = '10011'"});
    ScriptedUi ui;
    SagresExport run(ambiente(), ui);
    ExportOptions o = opcoes(3);
    o.setEntidade(QStringLiteral("1"), true);
    run.btnGeraArqClick(o);

    // Only unit 20011 and its appropriation are written.
    QCOMPARE(m_f->arquivo("UnidadeOrcamentaria.txt"), kUnidade20011);
    QCOMPARE(m_f->arquivo("Dotacao.txt"), kDot20011Virgula);
    QStringList erros;
    for (const LinhaErro &e : ui.erros)
        erros << QStringLiteral("%1|%2|%3|%4|%5").arg(e.SEQ).arg(e.TIPO, e.ID, e.ERRO, e.SOLUCAO);
    const QString unidades = QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS");
    QCOMPARE(erros,
             (QStringList{"2|UNIDADE ORCAMENTARIA|0100101|UNIDADE 999999 NÃO CABE NAS 5 POSIÇÕES|" + unidades,
                          "5|DOTACAO|(999999) (01.031.0003.2003) (3.3.90.30)|UNIDADE 999999 NÃO CABE NAS 5 POSIÇÕES|"
                              + unidades}));
    // Both files still hold records, yet each ends as ComErro because it has an error row.
    QCOMPARE(ui.linha("UnidadeOrcamentaria.txt")->estado, Estado::ComErro);
    QCOMPARE(ui.linha("Dotacao.txt")->estado, Estado::ComErro);
}

// QTEST_GUILESS_MAIN runs the slots under a core application, with no GUI.
QTEST_GUILESS_MAIN(TstSagresExport)
#include "tst_sagres_export.moc"
