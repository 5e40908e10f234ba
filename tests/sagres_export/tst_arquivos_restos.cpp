/*
 * Checks, byte for byte, the export's files of payables carried from earlier years: the list
 * outstanding in January (file 22) and a month's cancellations, payments and retentions (files 23
 * to 25). initTestCase fills one shared database with commitments, cancellations, payment
 * apportionments and retentions, and writes a subelement table to an auxiliary folder. Every test
 * then calls roda with a month and the consolidated flag, and compares the files with records
 * built by registro22, pagamento and linhas; error lines of file 22 and each file's status are
 * checked too. historicoEmBranco changes a shared row and restores it; inscritosPorEmpenho builds
 * its own database.
 */
#include "EmpenhosFixture.h"

using namespace sagres;
using empenhos::Despesa;
using empenhos::pad;

namespace {

// Blanks for a field with no value: nine for the second process number of a waiver, eleven for the
// CPF of a unit with no authoriser.
const QByteArray kBrancos9(9, ' ');
const QByteArray kBrancos11(11, ' ');

// Payables of earlier years: R1, R2 and R4 of entity 1, R3 of entity 2. R4's unit of its exercise is "99...".
const Despesa kR1{301,
                  350,
                  501,
                  5,
                  "10.11.2012",
                  "5200.00",
                  "EX",
                  "CONVITE",
                  "09/12",
                  "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE\r\nPARA A SECRETARIA DE ADMINISTRAÇÃO",
                  "3.3.90.30.16",
                  0,
                  "0200201",
                  "04.122.0002.2003",
                  "30.11.2012"};
// R2 lacks R1's last field, a date, and its record puts all of its 8000,00 in the unprocessed
// part; its functional code stops at the programme, which file 22 logs as an invalid functional
// code under 412.
const Despesa kR2{302,
                  412,
                  501,
                  7,
                  "05.12.2012",
                  "8000.00",
                  "ES",
                  "DISPENSA DE LICITAÇÃO",
                  "11/12",
                  "GÊNEROS",
                  "3.3.90.39.77",
                  0,
                  "0200401",
                  "04.122.0002"};
// R3, of entity 2, appears only in consolidated runs; its subelement 52/050 is not among those
// initTestCase writes, so the consolidated run logs it as invalid. With no last date, all 20000,00
// are unprocessed.
const Despesa kR3{303,
                  198,
                  502,
                  8,
                  "15.06.2011",
                  "20000.00",
                  "GL",
                  "INEXIGIBILIDADE",
                  "06/11",
                  "REFORMA E AMPLIAÇÃO DO MERCADO PÚBLICO MUNICIPAL",
                  "4.4.90.52.50",
                  0,
                  "0200301",
                  "12.361.0003.2004"};
// R4 has no functional code and a unit starting "99": its record carries zeros in the unit and
// functional fields, and its error is logged under "77/1".
const Despesa kR4{304,       77,       501,         9,   "20.12.2012",   "1000.00",
                  "OR",      "PREGÃO", "3/12",      "X", "3.3.90.30.16", 0,
                  "9900101", nullptr,  "20.12.2012"};
// Cancellations: two in March, one in February.
const Despesa kK1{310,
                  500,
                  501,
                  7,
                  "12.03.2013",
                  "-500.00",
                  "ES",
                  "",
                  nullptr,
                  "CANCELAMENTO DE RESTOS\r\nPOR PRESCRIÇÃO",
                  "3.3.90.39.77",
                  302,
                  "0200401"};
// K2 cancels R3 (PKEMP 303) with no history, so its record says "NAO INFORMADO"; historicoEmBranco
// sets this row's history to blanks for a while.
const Despesa kK2{311, 501,      502, 8, "20.03.2013", "-1000.00", "GL", "", nullptr, nullptr, "4.4.90.52.50",
                  303, "0200301"};
// K3 cancels R2 in February, so March's file 23 holds only K1 for R2.
const Despesa kK3{312, 502,      501, 7, "10.02.2013", "-100.00", "ES", "", nullptr, "FEVEREIRO", "3.3.90.39.77",
                  302, "0200401"};
// A budget commitment of the month: its payment is not a payable's. Another of 2013 with R1's number: R1's
// history is still its own.
const Despesa kOrcamento{1, 1, 1, 5, "10.03.2013"};
// Inserted ahead of kR1 in initTestCase and dated February, so it belongs to none of the payables'
// files, though it shares number 350 with R1.
const Despesa kMesmoNumero{2, 350, 1, 5, "05.02.2013", "10.00", "OR", "", nullptr, "OUTRO EMPENHO DE NUMERO 350"};

// Payments: IDs 1, 2 and 4 are R1's March cheque, withheld part and reversal; 3 is R3's cash
// payment, whose NULL cheque becomes zeros; 5 is R1's of February and 7 is kOrcamento's, and
// neither appears in March's file 24. Accounts of CLASSPI 2 and 1 give the 002 and 001 of
// pagamento's last field.
const char *const kMovimentos[] = {
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('000', 'TESOURARIA')",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA) VALUES ('102345', '001', '311201', '2', 1)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA) VALUES ('0001', '000', '311101', '1', 1)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) VALUES (1, 301, 350, "
    "0, '15.03.2013', '102345', '000106', 4800.00, 1)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) VALUES (2, 301, 350, "
    "0, '15.03.2013', '102345', 'DESCONTO', 400.00, 1)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) VALUES (3, 303, 198, "
    "0, '18.03.2013', '0001', NULL, 3000.00, 2)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) VALUES (4, 301, 350, "
    "0, '20.03.2013', '102345', '000107', -50.00, 1)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) VALUES (5, 301, 350, "
    "0, '15.02.2013', '102345', 'DESCONTO', 10.00, 1)",
    "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) VALUES (7, 1, 1, 0, "
    "'16.03.2013', '102345', '000200', 100.00, 1)",
    "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.04.10.00', 'IRRF')",
    "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113.05.00.00', 'ISS')",
    "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1722.01.01.00', 'OUTRA')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (251, 1, '1113.05.00.00', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (252, 1, '1112.04.10.00', 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (253, 2, '1722.01.01.00', 'N')",
    // A commitment's first retention decides its kind: the earliest, whatever order the rows were entered
    // in (R1's of February, entered last, for March too), and of one day the lowest revenue record (R3's
    // 252, entered after 253).
    "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (251, 301, 0, '15.03.2013', 250.00)",
    "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (252, 301, 0, '15.03.2013', 150.00)",
    "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (252, 301, 0, '15.02.2013', 30.00)",
    "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (253, 303, 0, '18.03.2013', 100.00)",
    "INSERT INTO RECEIT (FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (252, 303, 0, '18.03.2013', 20.00)",
};

// Builds a record of file 22; field widths come from the caller's strings, and the history takes
// 510: 6 + 34 (inicio) + 3 + 2 + 9 + 7 + 1 + 8 + 16 + 510 + 14 + 1 + 2 + 16 + 16 + 11 + 9 + 14 =
// 679, the size inscritos checks for every record.
QByteArray registro22(const QByteArray &inicio, const QByteArray &sub, const QByteArray &modalidade,
                      const QByteArray &numero15, const QByteArray &empenho, const QByteArray &tipo,
                      const QByteArray &data, const QByteArray &valor, const QByteArray &historico,
                      const QByteArray &credor, const QByteArray &classe, const QByteArray &vinculo,
                      const QByteArray &processado, const QByteArray &naoProcessado, const QByteArray &cpf,
                      const QByteArray &numero27)
{
    // A worked example from kR1 to kLinhaR1: "09/12" becomes "000092012", 5200.00 becomes
    // "0000000005200,00", "10.11.2012" becomes "10112012", and the history loses its accents and
    // its CR LF, with no blank put in their place.
    return "000000" + inicio + sub + modalidade + numero15 + empenho + tipo + data + valor + pad(historico, 510)
           + credor + classe + vinculo + processado + naoProcessado + cpf + numero27
           + "00000000"
             "000000";
}

// Year, unit, function, subfunction, programme, action, the inner frame, category, group, modality, element.
const QByteArray kLinhaR1 =
    registro22("2012"
               "20020"
               "04"
               "122"
               "0002"
               "2003"
               "000000"
               "3"
               "3"
               "90"
               "30",
               "016", "3 ", "000092012", "0000350", "1", "10112012", "0000000005200,00",
               "AQUISICAO DE MATERIAL DE EXPEDIENTEPARA A SECRETARIA DE ADMINISTRACAO", "07123456000198", "3", "00",
               "0000000005200,00", "0000000000000,00", "12345678062", "000092012");
// Waiver: mode 6, nine zeros, then nine blanks; no authoriser: eleven blanks.
const QByteArray kLinhaR2 =
    registro22("2012"
               "20040"
               "04"
               "122"
               "0002"
               "0000"
               "000000"
               "3"
               "3"
               "90"
               "39",
               "999", "6 ", "000000000", "0000412", "2", "05122012", "0000000008000,00", "GENEROS", "00000000000007",
               "1", "00", "0000000000000,00", "0000000008000,00", kBrancos11, kBrancos9);
// Unenforceable: mode 8 with the number in both fields; an authoriser without CPF: eleven zeros.
const QByteArray kLinhaR3 = registro22("2011"
                                       "20030"
                                       "12"
                                       "361"
                                       "0003"
                                       "2004"
                                       "000000"
                                       "4"
                                       "4"
                                       "90"
                                       "52",
                                       "999", "8 ", "000062011", "0000198", "3", "15062011", "0000000020000,00",
                                       "REFORMA E AMPLIACAO DO MERCADO PUBLICO MUNICIPAL", "00089123456728", "3", "04",
                                       "0000000000000,00", "0000000020000,00", "00000000000", "000062011");
// A "99" unit: checked no further, but its own creditor document is written.
const QByteArray kLinhaR4 =
    registro22("2012"
               "00000"
               "00"
               "000"
               "0000"
               "0000"
               "000000"
               "3"
               "3"
               "90"
               "30",
               "016", "0 ", "000032012", "0000077", "1", "20122012", "0000000001000,00", "X", "00000000000009", "3",
               "00", "0000000001000,00", "0000000000000,00", kBrancos11, "000032012");

// Ends every record with CR LF, the last one included; an empty list gives an empty array, what
// the tests expect of a file with nothing to write.
QByteArray linhas(const QList<QByteArray> &registros)
{
    QByteArray out;
    for (const QByteArray &r : registros)
        out += r + "\r\n";
    return out;
}

// Record of file 23 for K1: R2's year, unit and number 412, then K1's own number 500 and date; the
// value drops K1's minus sign, and the history, padded to 120, loses its accents and line break.
const QByteArray kEstornoR2 = "000000"
                              "2012"
                              "20040"
                              "0000412"
                              "0000500"
                              "12032013"
                              "0000000000500,00"
                              + pad("CANCELAMENTO DE RESTOSPOR PRESCRICAO", 120)
                              + "0"
                                "000000";
// K2's record: with no history in the row, "NAO INFORMADO" fills the 120-character field.
const QByteArray kEstornoR3 = "000000"
                              "2011"
                              "20030"
                              "0000198"
                              "0000501"
                              "20032013"
                              "0000000001000,00"
                              + pad("NAO INFORMADO", 120)
                              + "0"
                                "000000";

// Builds a record of file 24: 6 + 16 (year, unit, number) + 7 (apportionment ID) + 8 + 16 + 12 + 6
// + 32 zeros + 3 + 6 = 112 characters.
QByteArray pagamento(const QByteArray &inicio, const QByteArray &id, const QByteArray &data, const QByteArray &valor,
                     const QByteArray &conta, const QByteArray &cheque, const QByteArray &vinculoClasse)
{
    return "000000" + inicio + id + data + valor + conta + cheque
           + "00000000000"
             "000"
             "000000"
             "000000000000"
           + vinculoClasse + "000000";
}

// ID 1: account '102345' is padded to twelve digits with zeros, and the cheque '000106' goes as it
// is.
const QByteArray kCheque = pagamento("2012"
                                     "20020"
                                     "0000350",
                                     "0000001", "15032013", "0000000004800,00", "000000102345", "000106", "002");
// The withheld part's document is no cheque number: zeros, not its first six letters.
const QByteArray kDesconto = pagamento("2012"
                                       "20020"
                                       "0000350",
                                       "0000002", "15032013", "0000000000400,00", "000000102345", "000000", "002");
// ID 4's -50.00: the minus sign takes the first of the value's sixteen places.
const QByteArray kEstornoPagamento =
    pagamento("2012"
              "20020"
              "0000350",
              "0000004", "20032013", "-000000000050,00", "000000102345", "000107", "002");
// ID 3, of entity 2: R3's payment from the treasury account '0001' with no cheque, present in
// consolidated runs only.
const QByteArray kCaixa = pagamento("2011"
                                    "20030"
                                    "0000198",
                                    "0000003", "18032013", "0000000003000,00", "000000000000", "000000", "001");

// R1's March retentions, 250,00 + 150,00 = 400,00, with February's 30,00 left out; "0000002" is
// the ID of that month's DESCONTO apportionment, and "02" is the kind of R1's first retention,
// February's on FICHA 252.
const QByteArray kRetencaoR1 = "000000"
                               "2012"
                               "20020"
                               "0000350"
                               "0000002"
                               "0000000000400,00"
                               "02"
                               "000000";
// R3's retentions, 100,00 + 20,00 = 120,00; R3 has no DESCONTO apportionment, so that field is
// seven zeros; its kind comes from FICHA 252, the lower of the two on the same day.
const QByteArray kRetencaoR3 = "000000"
                               "2011"
                               "20030"
                               "0000198"
                               "0000000"
                               "0000000000120,00"
                               "02"
                               "000000";

// Start of every error line logged for file 22 in these tests; the fields after it are separated
// by '|'.
const QString kRestos = QStringLiteral("RESTOSINSCRITOS");

}

// One fixture is shared by all slots, built once in initTestCase, so a test that changes its rows
// must put them back.
class TstArquivosRestos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void inscritos_data();
    void inscritos();
    void inscritosSoEmJaneiro();
    void doMes_data();
    void doMes();
    void nadaEmJaneiro();
    void historicoEmBranco_data();
    void historicoEmBranco();
    void inscritosPorEmpenho();

private:
    // Runs the whole export for month mes and returns the named files' contents in the order of
    // arquivos, each read under that month's prefix.
    QList<QByteArray> roda(UiComListagens &ui, int mes, bool consolidado, const QStringList &arquivos);

    // Owns the shared fixture; released in cleanupTestCase.
    std::unique_ptr<ExportFixture> m_f;
    // Path of the auxiliary folder holding the subelement table, handed to each run as
    // pastaAuxiliar.
    QString m_tabela;
};

void TstArquivosRestos::initTestCase()
{
    m_f = std::make_unique<ExportFixture>();
    m_f->insere(empenhos::kCadastros);
    // kMesmoNumero goes in ahead of kR1, so R1's record of number 350 cannot rest on R1 being the
    // first row of that number.
    for (const Despesa &d : {kMesmoNumero, kR1, kR2, kR3, kR4, kK1, kK2, kK3, kOrcamento})
        m_f->conexao().execute(empenhos::insere(d));
    m_f->insere(kMovimentos);
    m_tabela = m_f->dir->filePath(QStringLiteral("KELDAN"));
    QDir().mkpath(m_tabela);
    // Only subelements 30/016 and 39/999 are valid; R3's 52/050 is not, which gives the subelement
    // error of the consolidated case.
    empenhos::escreveSubelementos(m_tabela, {{"30", "016"}, {"39", "999"}});
}

void TstArquivosRestos::cleanupTestCase()
{
    m_f.reset();
}

QList<QByteArray> TstArquivosRestos::roda(UiComListagens &ui, int mes, bool consolidado, const QStringList &arquivos)
{
    Ambiente a = m_f->ambiente();
    // Each run reads the subelement table from this folder.
    a.pastaAuxiliar = m_tabela;
    SagresExport run(a, ui);
    run.btnGeraArqClick(m_f->opcoes(mes, consolidado));
    QList<QByteArray> out;
    for (const QString &nome : arquivos)
        out << m_f->arquivo(nome, ExportFixture::prefixo(mes));
    return out;
}

void TstArquivosRestos::inscritos_data()
{
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QByteArray>("esperado");
    QTest::addColumn<QStringList>("erros");
    // Creditor code 7, R2's, has no valid CPF or CNPJ.
    const QString credor = kRestos
                           + QStringLiteral("|7|CPF/CNPJ CREDOR INVALIDO|INFORME NO MODULO CONTAS MENU "
                                            "CADASTROS AUXILIARES, 3-FORNECEDORES");
    // Unit 20040, R2's, has no authoriser, which is why kLinhaR2's CPF field is eleven blanks.
    const QString ordenador = kRestos
                              + QStringLiteral("|20040|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA|INFORME NESSE "
                                               "MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE "
                                               "ORDENADORES DE DESPESA");
    const QString funcional = kRestos
                              + QStringLiteral("|412|EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO|INFORME NO "
                                               "MODULO CONTAS MENU DESPESA > 7 > 9 (CLIQUE EM MANUTENCAO TIPO)");
    const QString unidade = kRestos
                            + QStringLiteral("|77/1|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA|INFORME "
                                             "NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A "
                                             "UNIDADE ORÇAMENTÁRIA");
    const QString sub = kRestos
                        + QStringLiteral("|198|SUBELEMENTO INFORMADO NO EMPENHO - [4.4.90.52 (050) ] NÃO É "
                                         "VÁLIDO|INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
    // The payables grouped by their unit of origin.
    QTest::newRow("entidade") << false << linhas({kLinhaR1, kLinhaR2, kLinhaR4})
                              << QStringList{credor, ordenador, funcional, unidade};
    // The consolidated run adds R3 between R1 and R2, and its subelement error at the head of the
    // list; the entity run has neither.
    QTest::newRow("consolidado") << true << linhas({kLinhaR1, kLinhaR3, kLinhaR2, kLinhaR4})
                                 << QStringList{sub, credor, ordenador, funcional, unidade};
}

// The payables outstanding on 1 January, byte for byte, with their processed and unprocessed parts; the
// month has no commitment, so this writer reads the court's table itself.
void TstArquivosRestos::inscritos()
{
    QFETCH(bool, consolidado);
    QFETCH(QByteArray, esperado);
    QFETCH(QStringList, erros);
    UiComListagens ui;
    // January, the only month for which file 22 is written, as inscritosSoEmJaneiro checks.
    const QByteArray arquivo = roda(ui, 1, consolidado, {"RestosInscritos.txt"}).at(0);
    for (const QByteArray &r : empenhos::registros(arquivo))
        QCOMPARE(r.size(), 679);
    QCOMPARE(arquivo, esperado);
    QCOMPARE(empenhos::errosDo(ui, 22), erros);
    // Logged errors make the status ComErro although the file is written.
    QCOMPARE(ui.linha("RestosInscritos.txt")->estado, Estado::ComErro);
    // No commitment of the data falls in January, so January's Empenhos.txt is empty.
    QCOMPARE(m_f->arquivo("Empenhos.txt", QStringLiteral("20011012013")), QByteArray());
}

void TstArquivosRestos::inscritosSoEmJaneiro()
{
    UiComListagens ui;
    // In March file 22 stays empty, with NadaEncontrado and no errors.
    QCOMPARE(roda(ui, 3, true, {"RestosInscritos.txt"}).at(0), QByteArray());
    QCOMPARE(ui.linha("RestosInscritos.txt")->estado, Estado::NadaEncontrado);
    QVERIFY(empenhos::errosDo(ui, 22).isEmpty());
}

void TstArquivosRestos::doMes_data()
{
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QByteArray>("estornos");
    QTest::addColumn<QByteArray>("pagamentos");
    QTest::addColumn<QByteArray>("retencoes");
    // The withheld part is a payment like the others; a reversed payment keeps its sign; the cash account
    // goes as twelve zeros of class 1. Retentions: the month's sum, its withheld apportionment, the kind of
    // the commitment's first retention (February's).
    QTest::newRow("entidade") << false << linhas({kEstornoR2}) << linhas({kCheque, kDesconto, kEstornoPagamento})
                              << linhas({kRetencaoR1});
    // In the consolidated run R3's records come first in each file.
    QTest::newRow("consolidado") << true << linhas({kEstornoR3, kEstornoR2})
                                 << linhas({kCaixa, kCheque, kDesconto, kEstornoPagamento})
                                 << linhas({kRetencaoR1, kRetencaoR3});
}

// Files 23 to 25 of March, byte for byte; they log nothing.
void TstArquivosRestos::doMes()
{
    QFETCH(bool, consolidado);
    QFETCH(QByteArray, estornos);
    QFETCH(QByteArray, pagamentos);
    QFETCH(QByteArray, retencoes);
    UiComListagens ui;
    const auto arquivos = roda(ui, 3, consolidado, {"EstornoRestos.txt", "PagamentosRestos.txt", "RetencaoRestos.txt"});
    QCOMPARE(arquivos.at(0), estornos);
    QCOMPARE(arquivos.at(1), pagamentos);
    QCOMPARE(arquivos.at(2), retencoes);
    for (const char *nome : {"EstornoRestos.txt", "PagamentosRestos.txt", "RetencaoRestos.txt"})
        QCOMPARE(ui.linha(nome)->estado, Estado::Sucesso);
    // Errors of files 23 to 25 would be logged under these sequence numbers.
    for (int seq = 23; seq <= 25; ++seq)
        QVERIFY(empenhos::errosDo(ui, seq).isEmpty());
}

void TstArquivosRestos::nadaEmJaneiro()
{
    UiComListagens ui;
    // The data hold no cancellation, payment or retention of a payable in January, so all three
    // files are empty.
    const auto arquivos = roda(ui, 1, true, {"EstornoRestos.txt", "PagamentosRestos.txt", "RetencaoRestos.txt"});
    QCOMPARE(arquivos, QList<QByteArray>({QByteArray(), QByteArray(), QByteArray()}));
    QCOMPARE(ui.linha("PagamentosRestos.txt")->estado, Estado::NadaEncontrado);
}

void TstArquivosRestos::historicoEmBranco_data()
{
    QTest::addColumn<QString>("historico");
    QTest::newRow("brancos") << "'   '";
    // The expression is pasted into the UPDATE as SQL; ASCII_CHAR(13) and ASCII_CHAR(10) put a CR
    // LF between the blanks.
    QTest::newRow("quebras de linha e brancos") << "' ' || ASCII_CHAR(13) || ASCII_CHAR(10) || ' '";
}

// A history of blanks is no history: the annulment of a payable says so, as for none.
void TstArquivosRestos::historicoEmBranco()
{
    QFETCH(QString, historico);
    // Row 311 is K2, whose history is otherwise NULL.
    m_f->conexao().execute(QStringLiteral("UPDATE DESPES SET PRODU = %1 WHERE PKEMP = 311").arg(historico));
    UiComListagens ui;
    const auto arquivos = roda(ui, 3, true, {"EstornoRestos.txt"});
    // Restored before the comparison, since a failing QCOMPARE returns from the slot and would
    // leave the changed row to later tests.
    m_f->conexao().execute(QStringLiteral("UPDATE DESPES SET PRODU = NULL WHERE PKEMP = 311"));
    // Both blank histories give the same record as a NULL one: "NAO INFORMADO".
    QCOMPARE(arquivos.at(0), linhas({kEstornoR3, kEstornoR2}));
}

// Payables of one number that differ only in their history are one payable, summed; a creditor code equal
// to another payable's number does not hide either's error; a payment stamped in the afternoon of the
// month's last day is the month's.
void TstArquivosRestos::inscritosPorEmpenho()
{
    // A fixture of its own, so these rows stay out of the shared database.
    ExportFixture f;
    f.insere(empenhos::kCadastros);
    const Despesa primeiro{321,
                           360,
                           501,
                           7,
                           "10.11.2012",
                           "100.00",
                           "EX",
                           "CONVITE",
                           "09/12",
                           "PRIMEIRO",
                           "3.3.90.30.16",
                           0,
                           "0200201",
                           "04.122.0002.2003"};
    // Same number 360 and other fields as primeiro; only key, value and history differ.
    Despesa segundo = primeiro;
    segundo.pkemp = 322;
    segundo.vadem = "200.00";
    segundo.produ = "SEGUNDO";
    // Number 7, equal to primeiro's creditor code 7; its functional code has no action.
    const Despesa sete{
        323, 7,         501,          5, "05.12.2012", "50.00", "OR", "DISPENSA", nullptr, "SETE", "3.3.90.30.16",
        0,   "0200201", "04.122.0002"};
    // segundo goes in before primeiro.
    for (const Despesa &d : {segundo, primeiro, sete})
        f.conexao().execute(empenhos::insere(d));
    // ID 9 is a DESCONTO of sete at 15:30 on 31 January, the last day of the month run below.
    for (const char *sql :
         {"INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
          "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA) VALUES ('102345', '001', '311201', '2', 1)",
          "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, CONTA, CHEQN, VALOR, EMPRESA) "
          "VALUES (9, 323, 7, 0, '31.01.2013 15:30:00', '102345', 'DESCONTO', 20.00, 1)"})
        f.conexao().execute(QString::fromUtf8(sql));
    const QString pasta = f.dir->filePath(QStringLiteral("KELDAN"));
    QDir().mkpath(pasta);
    empenhos::escreveSubelementos(pasta, {{"30", "016"}});
    Ambiente a = f.ambiente();
    a.pastaAuxiliar = pasta;
    UiComListagens ui;
    SagresExport run(a, ui);
    // January, consolidated.
    run.btnGeraArqClick(f.opcoes(1, true));

    // sete's record: a waiver, so mode 6, nine zeros and nine blanks as in kLinhaR2; creditor 5
    // has the same document as R1's.
    const QByteArray sete22 =
        registro22("2012"
                   "20020"
                   "04"
                   "122"
                   "0002"
                   "0000"
                   "000000"
                   "3"
                   "3"
                   "90"
                   "30",
                   "016", "6 ", "000000000", "0000007", "1", "05122012", "0000000000050,00", "SETE", "07123456000198",
                   "3", "00", "0000000000000,00", "0000000000050,00", "12345678062", kBrancos9);
    // The pair as one record: 100,00 + 200,00 = 300,00, all unprocessed, under primeiro's history
    // although segundo was inserted first.
    const QByteArray par22 =
        registro22("2012"
                   "20020"
                   "04"
                   "122"
                   "0002"
                   "2003"
                   "000000"
                   "3"
                   "3"
                   "90"
                   "30",
                   "016", "3 ", "000092012", "0000360", "1", "10112012", "0000000000300,00", "PRIMEIRO",
                   "00000000000007", "3", "00", "0000000000000,00", "0000000000300,00", "12345678062", "000092012");
    QCOMPARE(f.arquivo("RestosInscritos.txt", QStringLiteral("20011012013")), linhas({sete22, par22}));
    // Both errors are logged under 7: sete's functional code and primeiro's creditor, neither
    // hiding the other.
    QCOMPARE(empenhos::errosDo(ui, 22),
             QStringList({kRestos
                              + QStringLiteral("|7|EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO|INFORME NO MODULO "
                                               "CONTAS MENU DESPESA > 7 > 9 (CLIQUE EM MANUTENCAO TIPO)"),
                          kRestos
                              + QStringLiteral("|7|CPF/CNPJ CREDOR INVALIDO|INFORME NO MODULO CONTAS MENU "
                                               "CADASTROS AUXILIARES, 3-FORNECEDORES")}));
    // The afternoon payment is January's; as a DESCONTO it carries zeros for the cheque.
    QCOMPARE(f.arquivo("PagamentosRestos.txt", QStringLiteral("20011012013")),
             linhas({pagamento("2012"
                               "20020"
                               "0000007",
                               "0000009", "31012013", "0000000000020,00", "000000102345", "000000", "002")}));
}

QTEST_MAIN(TstArquivosRestos)
#include "tst_arquivos_restos.moc"
