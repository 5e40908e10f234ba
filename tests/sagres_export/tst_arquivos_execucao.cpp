/*
 * Seeds three entities, two units, three appropriations, four decrees with their budget changes,
 * and revenue forecasts with deductions. Each data row then exports one month for one entity or
 * for all of them (consolidated). The generated PrevisaoReceita.txt, AtualizacaoOrcamentaria.txt
 * and Decretos.txt are compared byte for byte with records built by previsao, alteracao201 and
 * decreto. The checks also cover the error rows logged under SEQ 11 to 13 and the state shown for
 * each file. decretoSemLei first clears the budget law and adds a decree without a law, then
 * checks which decree records still appear and which errors are logged.
 */
#include "ExportFixture.h"

#include <QtTest>

using namespace sagres;

namespace {

// Entity 1: two appropriations of unit 201 (one without initial allocation) changed by two decrees in March
// in every kind of change; entity 2: one appropriation of unit 101. Revenue forecast of both entities,
// with deductions in each.
const char *const kExecucao[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '001', '01', '0200101', "
    "'SECRETARIA', 201)",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('01', '001', '01', '0100101', "
    "'CAMARA', 101)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CREDITO, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (1, 1, '0200101', '04', '122', '0002', '2002', 'OR', '3', '3', '90', "
    "'39', 1000, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CREDITO, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (2, 1, '0200101', '04', '122', '0002', '2002', 'OR', '3', '3', '90', "
    "'30', 0, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CREDITO, CATEGORIA, GRUPO, "
    "MODALIDADE, ELEMENTO, DOTAC, EXTRA) VALUES (3, 2, '0100101', '01', '031', '0001', '2001', 'OR', '3', '1', '90', "
    "'11', 500, 'N')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (3, 402, '15.01.2013')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (7, 401, '10.02.2013')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12, 400, '05.03.2013')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (12345, NULL, '20.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 12, 1, 130, '05.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 12, 1, -30, '06.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2, 12, 1, 50, '05.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2, 12, 6, 10, '05.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2, 12345, 1, -20, '20.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 12345, 3, 25.75, '20.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 12345, 8, -40, '20.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2, 12345, 9, 15, '31.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 12345, 9, 0, '31.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, NULL, 1, 500, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (3, 12, 4, 60, '05.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (1, 7, 2, 99, '10.02.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (2, 3, 2, 70, '15.01.2013')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.00', 'IPTU', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.01', 'IPTU CORRENTE', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1113.05.00.00', 'ISS', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1721.01.02.00', 'FPM', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9510.01.00.00', 'DEDUCAO', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (1, 1, '1112.02.00.01', 'N', 1000.50)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (2, 2, '1112.02.00.01', 'N', 200)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (3, 1, '1721.01.02.00', 'N', 5000)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (4, 1, '9510.01.00.00', 'N', 77)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (5, 1, '1113.05.00.00', 'N', 0)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, VALOR) VALUES (3, '9510.1721.01.02.00', '1721.01.02.00', "
    "1000)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, VALOR) VALUES (2, '9510.1112.02.00.01', '1112.02.00.01', "
    "40)",
};

// Builds one forecast record: year prefix, revenue code, amount, then a fixed six-zero tail and
// CRLF.
QByteArray previsao(const char *codigo, const char *valor)
{
    QByteArray c(codigo);
    // Right-pads the code with spaces to nine characters, so the eight-character "11120200" gets
    // one trailing space and the nine-character deduction codes get none.
    c += QByteArray(9 - c.size(), ' ');
    return QByteArray("0000002013") + c + valor + "000000\r\n";
}

// Unit 201's appropriations: function 04, subfunction 122, programme 0002, action 2002, category 3, group 3,
// modality 90.
QByteArray alteracao201(const char *decreto, const char *tipo, const char *elemento, const char *valor)
{
    // The decree field is the four-digit decree number followed by the year (decree 12 gives
    // "00122013"). It is followed by a two-digit kind, "3390" for category 3, group 3 and modality
    // 90, then the two-digit element and the amount.
    return QByteArray("0000002013002010412200022002000000") + decreto + tipo + "3390" + elemento + valor + "000000\r\n";
}

QByteArray decreto(const char *decreto, const char *lei, const char *data)
{
    // The law is written like the decree, as number plus year, so law 400 gives "04002013". The
    // date is DDMMYYYY.
    return QByteArray("0000002013") + decreto + lei + data + "000000\r\n";
}

// Groups the three expected file contents of one data row so they travel through QTest as a single
// column.
struct Esperado {
    QByteArray previsao, atualizacao, decretos;
};

}

// Registers Esperado with Qt's meta-type system, which QTest::addColumn<Esperado> and QFETCH need.
Q_DECLARE_METATYPE(Esperado)

class TstArquivosExecucao : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
    void decretoSemLei();
};

void TstArquivosExecucao::insereLinhas(ExportFixture &f)
{
    // Loads every statement in kExecucao into the fixture database.
    f.insere(kExecucao);
}

void TstArquivosExecucao::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    // Passed to ExportOptions::inicial. The only row that sets it is February's, and that row
    // expects an empty forecast file.
    QTest::addColumn<bool>("inicial");
    QTest::addColumn<Esperado>("esperado");
    QTest::addColumn<QStringList>("erros");   // SEQ|TIPO|ID|ERRO

    // Forecast: the "9510" record and the record without forecast are absent; in January the deductions of
    // both entities follow, under their "9"-prefixed codes.
    const QByteArray iptu = previsao("11120200", "0000000001000,50");
    // FPM's 5000 comes from entity 1's forecast entry 3. The 77 forecast under "9510" and the ISS
    // entry with a zero forecast produce no record.
    const QByteArray fpm = previsao("17210102", "0000000005000,00");
    // The amounts 40 and 1000 are the RECORC_DEDUCOES values of forecast entries 2 (entity 2) and
    // 3 (entity 1).
    const QByteArray deducoes = previsao("911202000", "0000000000040,00") + previsao("972101020", "0000000001000,00");

    // Changes of March, entity 1, in decree, kind and element order: decree 12 reinforces the allocated
    // appropriation (04, 130 - 30) and the one without allocation (08); kind 6 is not defined: zeros and an
    // error row. Decree 12345 does not fit its four digits before the year: cut, it would be decree 1234 of
    // another year, so its changes (a reduction of kind 1, kind 3 on the allocated appropriation, kind 8
    // negative and kind 9 positive) and its decree record are left out, each with its error row; kind 9 with
    // a zero sum is left out, and so is the change without decree.
    const QByteArray marco1 = alteracao201("00122013", "08", "30", "0000000000050,00")
                              + alteracao201("00122013", "04", "39", "0000000000100,00")
                              + alteracao201("00122013", "00", "30", "0000000000010,00");
    // The unit 101 change of decree 12 (kind "01", 3190, element 11, amount 60) is written
    // literally in the same layout as alteracao201 with unit 101's classification.
    const QByteArray camara = "000000201300101010310001200100000000122013013190110000000000060,00000000\r\n";
    const QString decreto12345 = QStringLiteral("|DECRETO 123452013 NÃO CABE NAS 8 POSIÇÕES");
    // %1 takes the change kind and %2 the element. The decree-overflow message is appended after
    // them.
    const QString alteracao12345 = QStringLiteral("12|ATUALIZACAO ORCAMENTARIA|(12345) (%1) (201) (04.122.0002.2002) "
                                                  "(3.3.90.%2)")
                                   + decreto12345;
    // The rows are compared as an ordered list, so this order has to match the order in which the
    // export logs them: the change errors (SEQ 12) first, then the decree error (SEQ 13).
    const QStringList tipoIndefinido = {
        "12|ATUALIZACAO ORCAMENTARIA|(12) (6)|TIPO DE ALTERACAO ORCAMENTARIA INDEFINIDO",
        alteracao12345.arg("1", "30"),
        alteracao12345.arg("3", "39"),
        alteracao12345.arg("8", "39"),
        alteracao12345.arg("9", "30"),
        "13|DECRETOS|12345" + decreto12345};

    // Decrees of the month, whatever the entity; the decree without law takes the budget law (412).
    const QByteArray decretosMarco = decreto("00122013", "04002013", "05032013");

    QTest::newRow("março, entidade") << 3 << "1" << false << Esperado{iptu + fpm, marco1, decretosMarco}
                                     << tipoIndefinido;
    // Both entities forecast IPTU under the same code, so the consolidated record sums them:
    // 1000.50 + 200 = 1200.50. Unit 101's change record comes before unit 201's.
    QTest::newRow("março, consolidado") << 3 << "" << false
                                        << Esperado{previsao("11120200", "0000000001200,50") + fpm, camara + marco1,
                                                    decretosMarco}
                                        << tipoIndefinido;
    // Entity 2 has no unit 201 changes, so only the decree error of 12345 is expected.
    QTest::newRow("março, outra entidade")
        << 3 << "2" << false << Esperado{previsao("11120200", "0000000000200,00"), camara, decretosMarco}
        << QStringList{"13|DECRETOS|12345" + decreto12345};
    // The decrees are the municipality's, not the entity's.
    QTest::newRow("março, entidade sem orçamento")
        << 3 << "3" << false << Esperado{QByteArray(), QByteArray(), decretosMarco}
        << QStringList{"13|DECRETOS|12345" + decreto12345};
    // In January, decree 3 (law 402) adds 70 to the appropriation without allocation (element 30)
    // with kind "09". The forecast file also includes the deduction records.
    QTest::newRow("janeiro, entidade") << 1 << "1" << false
                                       << Esperado{iptu + fpm + deducoes,
                                                   alteracao201("00032013", "09", "30", "0000000000070,00"),
                                                   decreto("00032013", "04022013", "15012013")}
                                       << QStringList();
    // In February, decree 7 (law 401) adds 99 to the allocated appropriation (element 39), now
    // with kind "03".
    QTest::newRow("fevereiro, sem arquivos iniciais")
        << 2 << "1" << true
        << Esperado{QByteArray(), alteracao201("00072013", "03", "39", "0000000000099,00"),
                    decreto("00072013", "04012013", "10022013")}
        << QStringList();
}

void TstArquivosExecucao::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(bool, inicial);
    QFETCH(Esperado, esperado);
    QFETCH(QStringList, erros);
    // The lambda only overrides the inicial option. Month and entity come from the row.
    UiComListagens ui = exporta(mes, empresa, [&](ExportOptions &o) { o.inicial = inicial; });

    const QString prefixo = ExportFixture::prefixo(mes);
    // Files are read by name plus month prefix, while the listing rows below are looked up by the
    // already-prefixed name.
    QCOMPARE(m_f->arquivo(QStringLiteral("PrevisaoReceita.txt"), prefixo), esperado.previsao);
    QCOMPARE(m_f->arquivo(QStringLiteral("AtualizacaoOrcamentaria.txt"), prefixo), esperado.atualizacao);
    QCOMPARE(m_f->arquivo(QStringLiteral("Decretos.txt"), prefixo), esperado.decretos);

    QStringList logados;
    // Turns each logged error of SEQ 11 to 13 into the same "SEQ|TIPO|ID|ERRO" form as the
    // expected column.
    for (const LinhaErro &e : ui.errosDe(11, 13))
        logados << QStringLiteral("%1|%2|%3|%4").arg(e.SEQ).arg(e.TIPO, e.ID, e.ERRO);
    QCOMPARE(logados, erros);
    // The forecast file's state is never expected to be ComErro. Only emptiness decides it.
    QCOMPARE(ui.linha(prefixo + QStringLiteral("PrevisaoReceita.txt"))->estado,
             esperado.previsao.isEmpty() ? Estado::NadaEncontrado : Estado::Sucesso);
    // A file is ComErro when any expected error row starts with its SEQ followed by "|". For
    // example, "12|…" in tipoIndefinido marks AtualizacaoOrcamentaria.
    const auto estado = [&erros](int seq) {
        return erros.filter(QRegularExpression(QStringLiteral("^%1\\|").arg(seq))).isEmpty() ? Estado::Sucesso
                                                                                             : Estado::ComErro;
    };
    // An empty changes file is NadaEncontrado even when errors exist, as in the entity 3 row.
    QCOMPARE(ui.linha(prefixo + QStringLiteral("AtualizacaoOrcamentaria.txt"))->estado,
             esperado.atualizacao.isEmpty() ? Estado::NadaEncontrado : estado(12));
    // Every row produces at least one decree record, so Decretos is only ever Sucesso or ComErro.
    QCOMPARE(ui.linha(prefixo + QStringLiteral("Decretos.txt"))->estado, estado(13));
}

// Neither the decree nor the budget parameters have a law: the record still goes, with a zero law, and the
// decree is logged once.
void TstArquivosExecucao::decretoSemLei()
{
    // With PARAMORC's law cleared, neither the new decree 13 nor 12345 has a law to fall back on.
    m_f->executa({"UPDATE PARAMORC SET LEI = NULL",
                  "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (13, NULL, '21.03.2013')"});
    UiComListagens ui = exporta(m_f->opcoes());

    // The expected records are decree 12, which keeps its own law 400, and decree 13, which is
    // written with law number zero ("00002013"). Decree 12345 is still left out.
    QCOMPARE(m_f->arquivo(QStringLiteral("Decretos.txt")),
             decreto("00122013", "04002013", "05032013") + decreto("00132013", "00002013", "21032013"));
    QStringList logados;
    // Unlike the data-driven test, this check also includes the SOLUCAO text of each error.
    for (const LinhaErro &e : ui.errosDe(13))
        logados << e.TIPO + u'|' + e.ID + u'|' + e.ERRO + u'|' + e.SOLUCAO;
    const QString solucao =
        QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO");
    // Decree 12345 is logged twice, once for the missing law and once for the overflow, before
    // decree 13. All three rows carry the same solution text.
    QCOMPARE(logados, QStringList({"DECRETOS|12345|NUMERO DA LEI INVALIDO|" + solucao,
                                   "DECRETOS|12345|DECRETO 123452013 NÃO CABE NAS 8 POSIÇÕES|" + solucao,
                                   "DECRETOS|13|NUMERO DA LEI INVALIDO|" + solucao}));
    QCOMPARE(ui.linha(QStringLiteral("Decretos.txt"))->estado, Estado::ComErro);
    // A file ending in ComErro also shows this summary message among the UI texts.
    QVERIFY(
        ui.textos().contains(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")));
}

// Generates main() for this test class. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TstArquivosExecucao)
#include "tst_arquivos_execucao.moc"
