/*
 * Checks the commitment file Empenhos.txt (file 14) and the annulment file EmpenhoEstorno.txt
 * (file 15) against fixed-width records built by registro14 and registro15. initTestCase fills one
 * ExportFixture for the whole class with several months of commitments, the ten tender cases
 * numbered from 101 and a court sub-element table. It also keeps entity 1's March file in
 * m_entidade for licitacao. Each test exports through roda, which builds a SagresExport over
 * ambiente and reads back the named files of the month. The tests share that database, so
 * formatoDoNumero resets FORMATO_EMP to 'P', and linhasIguais adds its rows in July, a month no
 * other test exports.
 */
#include "EmpenhosFixture.h"

using namespace sagres;
using empenhos::Despesa;
using empenhos::pad;

namespace {

// Fills the nine-byte tender number, fields 15 and 23, of mode 09 records.
const QByteArray kBrancos9(9, ' ');
// Expected history of kE, which gives none of its own. At 70 characters it passes the 50 the
// short-history error names.
const QByteArray kHistoricoPadrao = "AQUISICAO DE MATERIAL DE EXPEDIENTE PARA A SECRETARIA DE ADMINISTRACAO";

// The month's commitments: A to D of entity 1, E of entity 2; one of February and one extra-budget
// commitment stay out.
const Despesa kA{1,
                 1,
                 1,
                 5,
                 "10.03.2013",
                 "36000.00",
                 "GL",
                 "PREGÃO PRESENCIAL",
                 "05/13",
                 "AQUISIÇÃO DE COMBUSTÍVEL PARA A FROTA\r\nDA SECRETARIA DE ADMINISTRAÇÃO - 'MARÇO'"};
// FOLHA DE MARÇO is under 50 characters, so commitment 2 logs the short-history error. Its unit,
// 20030, has no authoriser, hence the zero CPF in kRegistroB.
const Despesa kB{
    2, 2, 2, 7, "15.03.2013", "70000.00", "OR", "NÃO SE APLICA", nullptr, "FOLHA DE MARÇO", "3.1.90.11.01"};
const Despesa kC{3, 3, 3, 7, "20.03.2013", "1234.5", "ES", "DISPENSA", "07/13", nullptr, "3.3.90.39.77"};
// Element 52 is missing from the court table. Sub-element 50 is therefore written as 999 with an
// error, and as 050 when the table is absent.
const Despesa kD{4,
                 4,
                 4,
                 8,
                 "25.03.2013",
                 "999.99",
                 "RD",
                 "CONVITE",
                 "12/2013",
                 "AQUISIÇÃO DE EQUIPAMENTOS PARA O SETOR DE PROTOCOLO DA PREFEITURA",
                 "4.4.90.52.50"};
// Entity 2: only in the consolidated run.
const Despesa kE{5, 6, 5, 5, "05.03.2013", "10.00", "AD", "TOMADA DE PREÇOS", "45/98"};
// Dated in February, so outside every March run.
const Despesa kFevereiro{6, 7, 1, 5, "28.02.2013"};
const Despesa kExtra{7, 8, 9, 5, "12.03.2013"};
// Annulments of the month (file 15); the last two carry long numbers for the number formats.
const Despesa kAnulaA{20,
                      20,
                      1,
                      5,
                      "25.03.2013",
                      "-1234.56",
                      "GL",
                      "PREGÃO PRESENCIAL",
                      "05/13",
                      "ANULAÇÃO PARCIAL\r\nDO EMPENHO\nPOR ECONOMIA",
                      "3.3.90.30.16",
                      1};
// Annuls commitment 3, the last initializer, which file 15 shows as 0000003. Its creditor has no
// CPF/CNPJ, which keeps it out when validar is set. Its missing history reads NAO INFORMADO here,
// against NADA INFORMADO in file 14.
const Despesa kAnulaC{21, 21, 3, 7, "26.03.2013", "-100.00", "ES", "DISPENSA", "07/13", nullptr, "3.3.90.39.77", 3};
// Own numbers of six and seven digits fill the seven-digit field as 0123456 and 1234567;
// formatoDoNumero uses them.
const Despesa kAnula6{23, 123456, 1, 5, "27.03.2013", "-1.00", "GL", "", nullptr, "X", "3.3.90.30.16", 1};
const Despesa kAnula7{24, 1234567, 1, 5, "28.03.2013", "-2.00", "GL", "", nullptr, "X", "3.3.90.30.16", 1};

// April: long histories over several lines.
const QByteArray kLinhasLongas =
    QByteArray("LINHA UM ") + QByteArray(300, 'A') + "\r\nLINHA DOIS " + QByteArray(300, 'B') + "\nLINHA TRES";
// produ points into kLinhasLongas, which is defined above it and so is built first. Line one is 9
// + 300 characters and line two 11 + 300, already past 510.
const Despesa kLongo{40, 40, 1, 5, "02.04.2013", "1.00", "OR", "", nullptr, kLinhasLongas.constData()};
const Despesa kAnulaLongo{
    41, 41, 1, 5, "03.04.2013", "-1.00", "OR", "", nullptr, kLinhasLongas.constData(), "3.3.90.30.16", 40};

// May: a commitment without number, one without value, and a sound one.
const Despesa kSemNumero{50, 50, 1, 5, "06.05.2013"};
// Logged as EMPENHO SEM VALOR under its number, 51.
const Despesa kSemValor{51, 51, 1, 5, "07.05.2013", "NULL"};
const Despesa kMaio{52, 52, 1, 5, "08.05.2013"};

// Tender and type cases: one commitment each, numbered from 101.
struct Licitacao {
    const char *nome;
    // licit, proclic and tpem go into the commitment; modalidade, numero and tipo are the bytes
    // expected in its record.
    const char *licit;
    const char *proclic;
    const char *tpem;
    const char *modalidade;   // field 14
    QByteArray numero;        // fields 15 and 23
    const char *tipo;         // field 17
};
// Traced cases: '12/13' gives 00012 with year 2013, '123456/05' keeps 23456 with year 2005, and
// '45/98' gives 1998. '0012345' has no slash and is padded to 000012345, no process gives zeros,
// and '12/2013' gives 000000012. PREGÃO PRESENCIAL is mode 00 while lower-case 'pregão' falls to
// 09. tpem OR and AD give type 1, ES and RD give 2, GL gives 3, and EX and XX a blank.
const Licitacao kLicitacoes[] = {
    {"pregao, ano de dois digitos", "PREGÃO PRESENCIAL", "12/13", "OR", "00", "000122013", "1"},
    {"concorrencia, so os ultimos cinco", "CONCORRÊNCIA PÚBLICA", "123456/05", "AD", "01", "234562005", "1"},
    {"tomada, seculo passado", "TOMADA DE PREÇOS", "45/98", "ES", "02", "000451998", "2"},
    {"convite, ano de quatro digitos", "CONVITE", "12/2013", "RD", "03", "000000012", "2"},
    {"concurso, sem barra", "CONCURSO", "0012345", "GL", "04", "000012345", "3"},
    {"leilao, sem processo", "LEILÃO", nullptr, "EX", "05", "000000000", " "},
    {"dispensa", "DISPENSA DE LICITAÇÃO", "07/13", "OR", "09", kBrancos9, "1"},
    {"inexigibilidade", "INEXIGIBILIDADE", "01/13", "OR", "09", kBrancos9, "1"},
    {"nenhuma palavra", "NÃO SE APLICA", "03/13", "XX", "09", kBrancos9, " "},
    {"palavra em minusculas", "pregão", "03/13", "OR", "09", kBrancos9, "1"},
};

// Builds a 639-byte file 14 record with no line end. The offsets are: nature 34 (6), sub-element
// 40 (3), mode 43 (2), tender number 45 (9), commitment number 54 (7), type 61, date 62 (8), value
// 70 (16), history 86 (510), creditor 596 (14), class 610, tender number again 611, vinculo 620
// (2) and CPF 622 (11). The tests read fields with mid() at these offsets.
QByteArray registro14(const QByteArray &unidade, const QByteArray &funcional, const QByteArray &natureza,
                      const QByteArray &sub, const QByteArray &modalidade, const QByteArray &numeroLicitacao,
                      const QByteArray &empenho, const QByteArray &tipo, const QByteArray &data,
                      const QByteArray &valor, const QByteArray &historico, const QByteArray &credor,
                      const QByteArray &classe, const QByteArray &vinculo, const QByteArray &cpf)
{
    return "000000"
           "2013"
           + unidade + funcional + "000000" + natureza + sub + modalidade + numeroLicitacao + empenho + tipo + data
           + valor + pad(historico, 510) + credor + classe + numeroLicitacao + vinculo + cpf + "000000";
}

// Accents go, the CRLF joins FROTA to DA with nothing between, and the dash and quotes leave only
// blanks. 36000.00 becomes 0000000036000,00: sixteen wide, with a comma.
const QByteArray kRegistroA =
    registro14("20020",
               "041220002"
               "2003",
               "339030", "016", "00", "000052013", "0000001", "3", "10032013", "0000000036000,00",
               "AQUISICAO DE COMBUSTIVEL PARA A FROTADA SECRETARIA DE ADMINISTRACAO   MARCO", "07123456000198", "3",
               "00", "12345678062");
// Personnel: no creditor document; the unit's only authoriser has no CPF.
const QByteArray kRegistroB =
    registro14("20030",
               "123610003"
               "2004",
               "319011", "001", "09", kBrancos9, "0000002", "1", "15032013", "0000000070000,00", "FOLHA DE MARCO",
               "00000000000000", "6", "00", "00000000000");
// A creditor without CPF/CNPJ goes by its code; a sub-element missing for an element with "999" is "999".
const QByteArray kRegistroC =
    registro14("20020",
               "041220002"
               "2003",
               "339039", "999", "09", kBrancos9, "0000003", "2", "20032013", "0000000001234,50", "NADA INFORMADO",
               "00000000000007", "1", "00", "12345678062");
// Mode 03 and number 000000012 come from CONVITE '12/2013'. The sub-element is 999 though the
// commitment says 50, and empenhos() expects the error for it.
const QByteArray kRegistroD = registro14(
    "20020",
    "041220002"
    "2003",
    "449052", "999", "03", "000000012", "0000004", "2", "25032013", "0000000000999,99",
    "AQUISICAO DE EQUIPAMENTOS PARA O SETOR DE PROTOCOLO DA PREFEITURA", "00089123456728", "3", "00", "12345678062");
// Entity 2's unit, 10010, and its own CPF; expected only in the consolidated row.
const QByteArray kRegistroE =
    registro14("10010",
               "010310001"
               "2001",
               "339030", "016", "02", "000451998", "0000006", "1", "05032013", "0000000000010,00", kHistoricoPadrao,
               "07123456000198", "3", "00", "78912345664");

// Builds a 209-byte file 15 record with no line end. Unit 20020 is fixed, the annulled
// commitment's number sits at offset 15 and the annulment's own at 22. The date is at 29, the
// value at 37 and the 150-character history at 53, then 000000.
QByteArray registro15(const QByteArray &numest, const QByteArray &numero, const QByteArray &data,
                      const QByteArray &valor, const QByteArray &historico)
{
    return "000000"
           "2013"
           "20020"
           + numest + numero + data + valor + pad(historico, 150) + "000000";
}

const QString kSolucaoEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

}

// Derives from QObject, not ExportTest, so it keeps its own fixture alive across all tests.
class TstArquivosEmpenhos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void empenhos_data();
    void empenhos();
    void licitacao_data();
    void licitacao();
    void semTabelaDoTribunal();
    void estornos_data();
    void estornos();
    void formatoDoNumero_data();
    void formatoDoNumero();
    void historicosLongos();
    void mesSemEmpenhos();
    void semNumeroOuValor();
    void linhasIguais();

private:
    Ambiente ambiente(const QString &pastaAuxiliar = QString()) const;
    // Runs the export and returns the named files of the month.
    QList<QByteArray> roda(UiComListagens &ui, const ExportOptions &o, const QStringList &arquivos,
                           const QString &pastaAuxiliar = QString());

    // Created in initTestCase, shared by every test and released in cleanupTestCase.
    std::unique_ptr<ExportFixture> m_f;
    QString m_tabela;        // a court table with (11, 001), (30, 016) and (39, 999)
    QByteArray m_entidade;   // file 14 of entity 1, March
};

void TstArquivosEmpenhos::initTestCase()
{
    m_f = std::make_unique<ExportFixture>();
    m_f->insere(empenhos::kCadastros);
    // Every month's commitments go in once; each test then picks its month and entity through
    // opcoes.
    for (const Despesa &d : {kA, kB, kC, kD, kE, kFevereiro, kExtra, kAnulaA, kAnulaC, kAnula6, kAnula7, kLongo,
                             kAnulaLongo, kSemNumero, kSemValor, kMaio})
        m_f->conexao().execute(empenhos::insere(d));
    // This is what leaves kSemNumero without a number, the case semNumeroOuValor checks.
    m_f->conexao().execute(QStringLiteral("UPDATE DESPES SET NEMPG = NULL WHERE PKEMP = %1").arg(kSemNumero.pkemp));
    // Numbered from 101 in kLicitacoes order, as licitacao_data is, so a case's number finds its
    // record. Only date, tender fields and type are set here.
    int n = 101;
    for (const Licitacao &l : kLicitacoes) {
        Despesa d;
        d.pkemp = n;
        d.nempg = n++;
        d.datae = "11.03.2013";
        d.licit = l.licit;
        d.proclic = l.proclic;
        d.tpem = l.tpem;
        m_f->conexao().execute(empenhos::insere(d));
    }
    m_tabela = m_f->dir->filePath(QStringLiteral("KELDAN"));
    QDir().mkpath(m_tabela);
    // Element 52 is absent from this table, which makes kD's sub-element invalid.
    empenhos::escreveSubelementos(m_tabela, {{"11", "001"}, {"30", "016"}, {"39", "999"}});

    UiComListagens ui;
    m_entidade = roda(ui, m_f->opcoes(3, false), {"Empenhos.txt"}).at(0);
}

void TstArquivosEmpenhos::cleanupTestCase()
{
    m_f.reset();
}

// Uses the court table folder unless another one is given, such as the empty folder of
// semTabelaDoTribunal.
Ambiente TstArquivosEmpenhos::ambiente(const QString &pastaAuxiliar) const
{
    Ambiente a = m_f->ambiente();
    a.pastaAuxiliar = pastaAuxiliar.isEmpty() ? m_tabela : pastaAuxiliar;
    return a;
}

// Builds a new SagresExport for each run, then reads every named file with the prefix of o.mes, in
// the order asked.
QList<QByteArray> TstArquivosEmpenhos::roda(UiComListagens &ui, const ExportOptions &o, const QStringList &arquivos,
                                            const QString &pastaAuxiliar)
{
    SagresExport run(ambiente(pastaAuxiliar), ui);
    run.btnGeraArqClick(o);
    QList<QByteArray> out;
    for (const QString &a : arquivos)
        out << m_f->arquivo(a, ExportFixture::prefixo(o.mes));
    return out;
}

// E belongs to entity 2 and is expected only in the consolidated row; the ten tender commitments
// follow these records in both rows.
void TstArquivosEmpenhos::empenhos_data()
{
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QList<QByteArray>>("esperados");
    QTest::newRow("entidade") << false << QList<QByteArray>{kRegistroA, kRegistroB, kRegistroC, kRegistroD};
    QTest::newRow("consolidado") << true
                                 << QList<QByteArray>{kRegistroA, kRegistroB, kRegistroC, kRegistroD, kRegistroE};
}

// The month's positive budget commitments in number order, byte for byte, and the errors each logs once.
void TstArquivosEmpenhos::empenhos()
{
    QFETCH(bool, consolidado);
    QFETCH(QList<QByteArray>, esperados);
    UiComListagens ui;
    const QByteArray arquivo = roda(ui, m_f->opcoes(3, consolidado), {"Empenhos.txt"}).at(0);
    QVERIFY(arquivo.endsWith("\r\n"));
    const QList<QByteArray> registros = empenhos::registros(arquivo);
    // Number order puts A to E (1 to 6) before the tender commitments from 101. Only those first
    // records are compared byte for byte here; the rest are counted, and licitacao checks them
    // field by field.
    QCOMPARE(registros.size(), esperados.size() + int(std::size(kLicitacoes)));
    for (int i = 0; i < esperados.size(); ++i) {
        QCOMPARE(registros.at(i).size(), 639);
        QCOMPARE(registros.at(i), esperados.at(i));
    }
    QCOMPARE(ui.linha("Empenhos.txt")->estado, Estado::ComErro);
    const QString ordenador =
        QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\"");
    const QString historico = QStringLiteral("HISTÓRIO MENOR QUE 50 CARACTERES");
    // The same five rows serve both data rows, so E and the tender commitments log nothing. The
    // IDs are commitment numbers except 20030, a unit, and 7, which is C's creditor code in
    // kRegistroC.
    QCOMPARE(empenhos::errosDo(ui, 14),
             QStringList(
                 {"EMPENHOS|20030|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA|" + ordenador,
                  "EMPENHOS|2|" + historico + u'|' + kSolucaoEmpenho,
                  "EMPENHOS|7|CPF/CNPJ DO CREDOR INVALIDO|INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, "
                  "3-FORNECEDORES",
                  "EMPENHOS|3|" + historico + u'|' + kSolucaoEmpenho,
                  "EMPENHOS|4|SUBELEMENTO INFORMADO NO EMPENHO - [4.4.90.52 (050) ] NÃO É VÁLIDO|" + kSolucaoEmpenho}));
}

void TstArquivosEmpenhos::licitacao_data()
{
    QTest::addColumn<int>("nempg");
    QTest::addColumn<QByteArray>("modalidade");
    QTest::addColumn<QByteArray>("numero");
    QTest::addColumn<QByteArray>("tipo");
    int n = 101;
    for (const Licitacao &l : kLicitacoes)
        QTest::newRow(l.nome) << n++ << QByteArray(l.modalidade) << l.numero << QByteArray(l.tipo);
}

// Tender mode and number (fields 14, 15 and 23) and commitment type (field 17) of each form.
void TstArquivosEmpenhos::licitacao()
{
    QFETCH(int, nempg);
    QFETCH(QByteArray, modalidade);
    QFETCH(QByteArray, numero);
    QFETCH(QByteArray, tipo);
    // A seven-digit key as in the number field at offset 54; 101 gives 0000101. The last match
    // wins.
    const QByteArray chave = QByteArray::number(nempg).rightJustified(7, '0');
    QByteArray registro;
    for (const QByteArray &r : empenhos::registros(m_entidade))
        if (r.mid(54, 7) == chave)
            registro = r;
    QCOMPARE(registro.size(), 639);
    QCOMPARE(registro.mid(43, 2), modalidade);
    QCOMPARE(registro.mid(45, 9), numero);
    // Field 23 repeats field 15.
    QCOMPARE(registro.mid(611, 9), numero);
    QCOMPARE(registro.mid(61, 1), tipo);
}

// Without the court's table the sub-elements are written as the commitments give them, unchecked.
void TstArquivosEmpenhos::semTabelaDoTribunal()
{
    // An empty folder means the export finds no court table.
    QTemporaryDir vazia;
    UiComListagens ui;
    const auto registros = empenhos::registros(roda(ui, m_f->opcoes(3, false), {"Empenhos.txt"}, vazia.path()).at(0));
    // C's 3.3.90.39.77 and D's 4.4.90.52.50 keep 077 and 050 instead of 999.
    QCOMPARE(registros.at(2).mid(40, 3), QByteArray("077"));
    QCOMPARE(registros.at(3).mid(40, 3), QByteArray("050"));
    for (const QString &e : empenhos::errosDo(ui, 14))
        QVERIFY2(!e.contains("SUBELEMENTO"), qPrintable(e));
}

void TstArquivosEmpenhos::estornos_data()
{
    QTest::addColumn<bool>("validar");
    QTest::addColumn<QByteArray>("esperado");
    // The history's lines joined without separator; the amount without its sign; the annulled commitment's
    // number as it stands.
    const QByteArray a =
        registro15("0000001", "0000020", "25032013", "0000000001234,56", "ANULACAO PARCIALDO EMPENHOPOR ECONOMIA");
    const QByteArray seis = registro15("0000001", "0123456", "27032013", "0000000000001,00", "X");
    const QByteArray sete = registro15("0000001", "1234567", "28032013", "0000000000002,00", "X");
    const QByteArray c = registro15("0000003", "0000021", "26032013", "0000000000100,00", "NAO INFORMADO");
    // The order is a, 123456, 1234567, then c: annulled commitment 1 before 3, though c is dated
    // 26 March.
    QTest::newRow("todas") << false << a + "\r\n" + seis + "\r\n" + sete + "\r\n" + c + "\r\n";
    // "Exportar Apenas Registros Válidos": the creditor without CPF/CNPJ's annulment stays out.
    QTest::newRow("apenas validos") << true << a + "\r\n" + seis + "\r\n" + sete + "\r\n";
}

void TstArquivosEmpenhos::estornos()
{
    QFETCH(bool, validar);
    QFETCH(QByteArray, esperado);
    UiComListagens ui;
    ExportOptions o = m_f->opcoes(3, false);
    o.validar = validar;
    QCOMPARE(roda(ui, o, {"EmpenhoEstorno.txt"}).at(0), esperado);
    // Success with no error rows, even with kC's creditor lacking CPF/CNPJ.
    QCOMPARE(ui.linha("EmpenhoEstorno.txt")->estado, Estado::Sucesso);
    QVERIFY(empenhos::errosDo(ui, 15).isEmpty());
    // File 14 is never filtered by the option.
    QCOMPARE(empenhos::registros(m_f->arquivo("Empenhos.txt")).size(), 4 + int(std::size(kLicitacoes)));
}

void TstArquivosEmpenhos::formatoDoNumero_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QByteArrayList>("numeros");
    // Only 'D' changes the numbers, and only the six- and seven-digit ones: 123456 becomes 0012346
    // and 1234567 becomes 0123567.
    QTest::newRow("P") << "P" << QByteArrayList{"0000020", "0123456", "1234567", "0000021"};
    QTest::newRow("D") << "D" << QByteArrayList{"0000020", "0012346", "0123567", "0000021"};
    QTest::newRow("M") << "M" << QByteArrayList{"0000020", "0123456", "1234567", "0000021"};
}

// The client's commitment-number format applies to the annulment's own number, not to the annulled one.
void TstArquivosEmpenhos::formatoDoNumero()
{
    QFETCH(QString, formato);
    QFETCH(QByteArrayList, numeros);
    m_f->conexao().execute(db::Sql(QStringLiteral("UPDATE CADCLI SET FORMATO_EMP = ?"), {db::Value(formato)}));
    UiComListagens ui;
    const auto registros = empenhos::registros(roda(ui, m_f->opcoes(3, false), {"EmpenhoEstorno.txt"}).at(0));
    // Reset before the comparisons, so a failing QCOMPARE, which leaves the test, cannot leave
    // format D for the tests after it.
    m_f->conexao().execute(QStringLiteral("UPDATE CADCLI SET FORMATO_EMP = 'P'"));
    QCOMPARE(registros.size(), numeros.size());
    for (int i = 0; i < registros.size(); ++i) {
        QCOMPARE(registros.at(i).mid(22, 7), numeros.at(i));
        // The annulled number at offset 15 stays 0000001 for the first three and 0000003 for
        // kAnulaC under every format.
        QCOMPARE(registros.at(i).left(22).right(7), i < 3 ? QByteArray("0000001") : QByteArray("0000003"));
    }
}

// The lines of a history joined without separator, then cut to the field: 510 in file 14, 150 in file 15.
void TstArquivosEmpenhos::historicosLongos()
{
    UiComListagens ui;
    const auto arquivos = roda(ui, m_f->opcoes(4, false), {"Empenhos.txt", "EmpenhoEstorno.txt"});
    // Line one is 309 characters and line two 311, so the 510 cut in file 14 falls among the B's
    // and the 150 cut in file 15 among the A's.
    const QByteArray junto =
        QByteArray("LINHA UM ") + QByteArray(300, 'A') + "LINHA DOIS " + QByteArray(300, 'B') + "LINHA TRES";
    const auto empenhos = empenhos::registros(arquivos.at(0));
    QCOMPARE(empenhos.size(), 1);
    QCOMPARE(empenhos.at(0).mid(86, 510), junto.left(510));
    // After the history come creditor, class 3, nine blanks for a commitment with no tender,
    // vinculo 00, CPF, then 000000.
    QCOMPARE(empenhos.at(0).mid(596), QByteArray("07123456000198"
                                                 "3"
                                                 "         "
                                                 "00"
                                                 "12345678062"
                                                 "000000"));
    const auto estornos = empenhos::registros(arquivos.at(1));
    QCOMPARE(estornos.size(), 1);
    // From offset 53, file 15 holds only the history and the closing zeros.
    QCOMPARE(estornos.at(0).mid(53), junto.left(150) + "000000");
}

void TstArquivosEmpenhos::mesSemEmpenhos()
{
    UiComListagens ui;
    // June has nothing even when consolidated: both files are empty and each is NadaEncontrado.
    const auto arquivos = roda(ui, m_f->opcoes(6, true), {"Empenhos.txt", "EmpenhoEstorno.txt"});
    QCOMPARE(arquivos, QList<QByteArray>({QByteArray(), QByteArray()}));
    QCOMPARE(ui.linha("Empenhos.txt")->estado, Estado::NadaEncontrado);
    QCOMPARE(ui.linha("EmpenhoEstorno.txt")->estado, Estado::NadaEncontrado);
}

// A commitment without number or value gets an error row naming it and stays out of the file; the others go on.
void TstArquivosEmpenhos::semNumeroOuValor()
{
    UiComListagens ui;
    const auto registros = empenhos::registros(roda(ui, m_f->opcoes(5, true), {"Empenhos.txt"}).at(0));
    QCOMPARE(registros.size(), 1);
    QCOMPARE(registros.at(0).mid(54, 7), QByteArray("0000052"));
    // With no number, the row names the commitment by date and creditor; with no value, by its
    // number, 51.
    QCOMPARE(empenhos::errosDo(ui, 14),
             QStringList({"EMPENHOS|DATA 06/05/2013 CREDOR 5|EMPENHO SEM NÚMERO|" + kSolucaoEmpenho,
                          "EMPENHOS|51|EMPENHO SEM VALOR|" + kSolucaoEmpenho}));
    QCOMPARE(ui.linha("Empenhos.txt")->estado, Estado::ComErro);
}

// Commitments alike in every field the statement reads make one record, as its DISTINCT does: histories that
// differ only in trailing blanks are alike; no history and an empty one are not.
void TstArquivosEmpenhos::linhasIguais()
{
    const QByteArray historico = "HISTORICO DO EMPENHO REPETIDO NO MES DE JULHO PARA O TESTE";
    const QByteArray comBrancos = historico + "   ";
    const QByteArray outro = "HISTORICO DO EMPENHO REPETIDO NO MES DE JULHO, OUTRO TEXTO";
    // From these seven rows come four records. a, copia and brancos differ only in pkemp and
    // trailing blanks, and make one. diferente makes another. nulo and outroNulo make one, and
    // vazio one more.
    Despesa a{60, 60, 1, 5, "10.07.2013"};
    a.produ = historico.constData();
    Despesa copia = a, brancos = a, diferente = a;
    // Only pkemp changes, so copia, brancos and diferente are all still written as number 60.
    copia.pkemp = 61;
    brancos.pkemp = 62;
    brancos.produ = comBrancos.constData();
    diferente.pkemp = 63;
    diferente.produ = outro.constData();
    Despesa nulo{64, 64, 1, 5, "11.07.2013"};
    nulo.produ = nullptr;
    Despesa outroNulo = nulo, vazio = nulo;
    outroNulo.pkemp = 65;
    vazio.pkemp = 66;
    // An empty history is kept apart from the NULL ones, though all three print NADA INFORMADO.
    vazio.produ = "";
    for (const Despesa &d : {a, copia, brancos, diferente, nulo, outroNulo, vazio})
        m_f->conexao().execute(empenhos::insere(d));

    UiComListagens ui;
    const auto registros = empenhos::registros(roda(ui, m_f->opcoes(7, false), {"Empenhos.txt"}).at(0));
    // Both 64 records print NADA INFORMADO, yet they stay separate.
    const QList<QPair<QByteArray, QByteArray>> esperados = {
        {"0000060", historico}, {"0000060", outro}, {"0000064", "NADA INFORMADO"}, {"0000064", "NADA INFORMADO"}};
    QCOMPARE(registros.size(), esperados.size());
    for (int i = 0; i < registros.size(); ++i) {
        QCOMPARE(registros.at(i).mid(54, 7), esperados.at(i).first);
        QCOMPARE(registros.at(i).mid(86, 510), pad(esperados.at(i).second, 510));
    }
}

QTEST_MAIN(TstArquivosEmpenhos)
#include "tst_arquivos_empenhos.moc"
