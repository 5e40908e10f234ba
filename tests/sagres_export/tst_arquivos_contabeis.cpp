/*
 * Checks two accounting exports byte for byte: the chart of accounts file ElencoContas.txt and the
 * bank account register CadastroContas.txt. Each test seeds the fixture database with SQL rows
 * (kPlano or kContas) and runs the export through ExportTest's exporta. It then compares the
 * written file with records rebuilt here by elenco, campo and conta, and checks the status line
 * and the error rows left in UiComListagens. nivelDaConta tests the level, parent and type
 * functions on their own, and its rows agree with the parent, level and type fields elencoEsperado
 * expects.
 */
#include "ExportFixture.h"
#include "sagres_export/PlanoContas.h"

#include <QtTest>

using namespace sagres;

namespace {

// Builds a fixed-width field: the text in Latin-1, cut to largura bytes, then padded on the right
// with blanks up to largura. For example, campo("AB", 4) gives "AB  ", and a 90-character text in
// an 80 field loses its last 10.
QByteArray campo(const QString &texto, int largura)
{
    QByteArray b = texto.toLatin1();   // the texts here are Windows-1252 and Latin-1 alike
    b = b.left(largura);
    return b + QByteArray(largura - b.size(), ' ');
}

// One chart record, field by field: account, title, first 8 characters, description, nature, bookkeeping,
// system, type, parent, level.
QByteArray elenco(const char *conta14, const QString &titulo, const char *conta8, const QString &descricao,
                  char natureza, char escrituracao, char sistema, char tipo, const char *superior, const char *nivel)
{
    // When conta14, superior and nivel have 14, 14 and 2 characters, the record is 458 bytes
    // before the CRLF: 6 + 4 + 14 + 80 + 8 + 120 + 1 + 200 + 3 + 14 + 2 + 6. Those three parts are
    // copied unpadded, so callers must pass them at that width. The description is written twice,
    // cut once to 120 and once to 200.
    return QByteArray("000000"
                      "2013")
           + conta14 + campo(titulo, 80) + campo(QString::fromLatin1(conta8), 8) + campo(descricao, 120) + natureza
           + campo(descricao, 200) + escrituracao + sistema + tipo + superior + nivel + "000000\r\n";
}

// Description of the extra cash record that ends the expected chart. It is under 120 characters,
// so it fits both description fields uncut.
const QString kCaixa =
    QStringLiteral("REGISTRA O SOMATORIO DE NUMERARIOS EM ESPECIE E OUTROS VALORES EM TESOURARIA - SAGRES");
// Expected in both description fields when FUNCAO is NULL (CAIXA PRINCIPAL) or only blanks (AB).
// Its Ç and Ã become single Latin-1 bytes through campo.
const QString kSemDescricao = QStringLiteral("SEM DESCRIÇÃO INFORMADA");

// Paired with elencoEsperado, these rows show how the export maps them. D_C 'D', 'C' and NULL
// become nature '0', '1' and '2'. GRUPO with IDENTIFICADOR_SUP_FINAN gives the system digit: 'O'
// gives 1, 'P' with 'F' gives 2, 'P' with 'P' or NULL gives 3, and 'C' gives 4.
const char *const kPlano[] = {
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('111110100', 'Caixa', 'D', 'S', 'A', 'Registra o caixa.', 'P', 'F')",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('111110101', 'CAIXA PRINCIPAL', 'C', 'S', 'A', NULL, 'O', NULL)",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('100000000', 'ATIVO', NULL, 'N', 'S', 'Bens e direitos', 'C', NULL)",
    // A short title is logged and written.
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('103000000', 'AB', 'D', 'N', 'S', '   ', 'P', NULL)",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('621200000', 'Receita realizada', 'C', 'S', 'A', 'Receita - arrecadada', 'O', NULL)",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('522910101', 'EMPENHOS A LIQUIDAR', 'D', 'S', 'A', 'Empenhos', 'O', NULL)",
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('113800000', 'OUTROS CREDITOS', 'D', 'S', 'S', 'Créditos', 'P', 'P')",
    // Ten digits: logged, and written with the level its digits give; the line feed of its description goes.
    "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, TIPO, FUNCAO, GRUPO, IDENTIFICADOR_SUP_FINAN) "
    "VALUES ('1111101001', 'CAIXA FILIAL', 'D', 'S', 'A', 'Linha um' || ASCII_CHAR(10) || 'linha dois', 'P', 'F')",
};

// In the order of the codes as text.
QByteArray elencoEsperado()
{
    // Codes get zeros on the right up to 14, the ten-digit one as well (1111101001 becomes
    // 11111010010000); as text it sorts between 111110100 and 111110101. Titles and descriptions
    // come out in capitals without accents. 'Créditos' becomes CREDITOS, 'Receita - arrecadada'
    // loses its dash but keeps both blanks, and the line feed joins LINHA UM to LINHA DOIS. The
    // CAIXA SAGRES record, code 11111990000000, comes after all eight chart records instead of in
    // its sorted place.
    return elenco("10000000000000", "ATIVO", "10000000", "BENS E DIREITOS", '2', 'N', '4', '8', "10000000000000", "01")
           + elenco("10300000000000", "AB", "10300000", kSemDescricao, '0', 'N', '3', '8', "10000000000000", "02")
           + elenco("11111010000000", "CAIXA", "11111010", "REGISTRA O CAIXA.", '0', 'S', '2', '1', "11111000000000",
                    "06")
           + elenco("11111010010000", "CAIXA FILIAL", "11111010", "LINHA UMLINHA DOIS", '0', 'S', '2', '1',
                    "11111000000000", "06")
           + elenco("11111010100000", "CAIXA PRINCIPAL", "11111010", kSemDescricao, '1', 'S', '1', '1',
                    "11111010000000", "07")
           + elenco("11380000000000", "OUTROS CREDITOS", "11380000", "CREDITOS", '0', 'S', '3', '5', "11300000000000",
                    "04")
           + elenco("52291010100000", "EMPENHOS A LIQUIDAR", "52291010", "EMPENHOS", '0', 'S', '1', '3',
                    "52291010000000", "07")
           + elenco("62120000000000", "RECEITA REALIZADA", "62120000", "RECEITA  ARRECADADA", '1', 'S', '1', '2',
                    "62100000000000", "04")
           + QByteArray("000000"
                        "2013"
                        "11111990000000")
           + campo("CAIXA SAGRES", 80) + "11111010" + campo(kCaixa, 120) + "0" + campo(kCaixa, 200)
           + "S"
             "3"
             "1"
             "11111000000000"
             "06"
             "000000\r\n";
}

// The order of these rows matters to classificacaoQueNaoCabe, which slips an extra account in
// after the first five (two companies, three banks). DT_INSERIR is written day.month.year.
const char *const kContas[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('000', 'TESOURARIA')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA ECONOMICA')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('12345', '001', '1234-5', 'FPM Movimento', '311201', '111110602', '1', 1, '05.03.2013')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('777-0', '000', NULL, 'CX', '311202', '111110603', NULL, 1, '06.03.2013')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('55555', '104', '0001', 'FUS', '311203', '111110603', '2', 1, '31.03.2013')",
    // Left out: the cash account, one without a court account, one of February, one of the other entity.
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('1', '000', '0000', 'CAIXA GERAL', '311101', '111110100', '1', 1, '05.03.2013')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('888', '001', '1234', 'SEM CONTA TCE', '311201', NULL, '1', 1, '05.03.2013')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('33333', '001', '4321', 'FUNDEB FEVEREIRO', '311202', '111110603', '2', 1, '28.02.2013')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('44444', '001', '0002', 'CAMARA MOVIMENTO', '311201', '111110602', '1', 2, '10.03.2013')",
};

// Builds one register record, 108 bytes before the CRLF: 6 + 12-digit account + 3-digit bank +
// 6-digit agency + 60-character title + 14-digit court account + 1 classification + 6. Only the
// title is padded here; every other part is passed at its width.
QByteArray conta(const char *numero, const char *banco, const char *agencia, const QString &titulo, const char *tce,
                 const char *classe)
{
    return QByteArray("000000") + numero + banco + agencia + campo(titulo, 60) + tce + classe + "000000\r\n";
}

// Traced from kContas. '777-0' and '1234-5' lose the dash and are padded on the left with zeros,
// to 12 and 6 digits. A NULL agency gives 000000 and a NULL CLASSPI a blank. RECUR goes to
// capitals, and the nine-digit BALCO_TCE gets zeros on the right up to 14.
const QByteArray k12345 = conta("000000012345", "001", "012345", "FPM MOVIMENTO", "11111060200000", "1");
const QByteArray k7770 = conta("000000007770", "000", "000000", "CX", "11111060300000", " ");
const QByteArray k55555 = conta("000000055555", "104", "000001", "FUS", "11111060300000", "2");
const QByteArray k33333 = conta("000000033333", "001", "004321", "FUNDEB FEVEREIRO", "11111060300000", "2");
const QByteArray k44444 = conta("000000044444", "001", "000002", "CAMARA MOVIMENTO", "11111060200000", "1");

}

class TstArquivosContabeis : public ExportTest {
    Q_OBJECT

private slots:
    void nivelDaConta_data();
    void nivelDaConta();
    void elencoByteAByte();
    void elencoNaoPedidoOuVazio_data();
    void elencoNaoPedidoOuVazio();
    void cadastroContas_data();
    void cadastroContas();
    void classificacaoQueNaoCabe();
};

// Each row pairs a stored code with the expected parent, level and TIPO_CONTA_CONTABIL digit. The
// 'corrigido' rows expect the lower level their names give, for example 103000000 under 100000000
// at level 2. The ten-digit code gets the same parent and level as 111110100.
void TstArquivosContabeis::nivelDaConta_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("superior");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("nivel 6") << "111110100"
                             << "111110000" << 6 << "1";
    QTest::newRow("nivel 7") << "111110101"
                             << "111110100" << 7 << "1";
    QTest::newRow("nivel 1") << "100000000"
                             << "100000000" << 1 << "8";
    QTest::newRow("nivel 3 corrigido para 2") << "103000000"
                                              << "100000000" << 2 << "8";
    QTest::newRow("nivel 5") << "211110000"
                             << "2111000000" << 5 << "8";
    QTest::newRow("nivel 6 corrigido para 5") << "211100100"
                                              << "211100000" << 5 << "8";
    QTest::newRow("nivel 7 corrigido para 6") << "211100101"
                                              << "211100100" << 6 << "8";
    QTest::newRow("receita realizada") << "621200000"
                                       << "621000000" << 4 << "2";
    QTest::newRow("empenhos a liquidar") << "522910101"
                                         << "522910100" << 7 << "3";
    QTest::newRow("outros creditos") << "113800000"
                                     << "113000000" << 4 << "5";
    QTest::newRow("consignacoes") << "218810101"
                                  << "218810100" << 7 << "6";
    QTest::newRow("transferencias") << "451120100"
                                    << "451120000" << 6 << "7";
    QTest::newRow("creditos a curto prazo") << "114110100"
                                            << "114110000" << 6 << "1";
    QTest::newRow("dez digitos") << "1111101001"
                                 << "111110000" << 6 << "1";
}

// The parent is compared unpadded, as nivelConta returns it, while elencoEsperado shows the same
// parents padded to 14.
void TstArquivosContabeis::nivelDaConta()
{
    QFETCH(QString, conta);
    QFETCH(QString, superior);
    QFETCH(int, nivel);
    QFETCH(QString, tipo);
    const NivelConta n = nivelConta(conta);
    QCOMPARE(n.superior, superior);
    QCOMPARE(n.nivel, nivel);
    QCOMPARE(TIPO_CONTA_CONTABIL(conta), tipo);
}

// The file holds eight chart records plus the cash record, hence 9 on the status line. The state
// is ComErro with two error rows, yet both accounts behind them are still written: AB with its
// short title, and 1111101001 at level 06.
void TstArquivosContabeis::elencoByteAByte()
{
    m_f->insere(kPlano);
    UiComListagens ui = exporta(3, {}, [&](ExportOptions &o) { o.elenco = true; });

    QCOMPARE(m_f->arquivo("ElencoContas.txt"), elencoEsperado());
    QCOMPARE(ui.aguardes, 0);
    QCOMPARE(ui.linha("ElencoContas.txt")->estado, Estado::ComErro);
    QCOMPARE(ui.linha("ElencoContas.txt")->linhas, QString("9"));
    QCOMPARE(int(ui.erros.size()), 2);
    const LinhaErro &titulo = ui.erros.at(0);
    QCOMPARE(titulo.SEQ, 6);
    QCOMPARE(titulo.TIPO, QString("ELENCO CONTA CONTABIL"));
    QCOMPARE(titulo.ID, QString("103000000"));
    QCOMPARE(titulo.ERRO, QString("TITULO DA CONTA CONTABIL INVALIDO"));
    QCOMPARE(titulo.SOLUCAO, QString("INFORME NO MODULO DIARIO/RAZAO MENU PLANO DE CONTAS"));
    QCOMPARE(ui.erros.at(1).ID, QString("1111101001"));
    QCOMPARE(ui.erros.at(1).ERRO, QString("CODIGO DA CONTA CONTABIL COM MAIS DE 9 DIGITOS"));
}

void TstArquivosContabeis::elencoNaoPedidoOuVazio_data()
{
    QTest::addColumn<bool>("elenco");
    QTest::addColumn<bool>("plano");
    QTest::newRow("nao pedido") << false << true;
    QTest::newRow("plano vazio") << true << false;
}

// Nothing asked or nothing there: an empty file, no cash record, status nothing found.
void TstArquivosContabeis::elencoNaoPedidoOuVazio()
{
    QFETCH(bool, elenco);
    QFETCH(bool, plano);
    if (plano)
        m_f->insere(kPlano);
    UiComListagens ui = exporta(3, {}, [&](ExportOptions &o) { o.elenco = elenco; });
    // Not even the CAIXA SAGRES record is written, though elencoByteAByte shows it follows the
    // chart whenever there is one.
    QCOMPARE(m_f->arquivo("ElencoContas.txt"), QByteArray());
    QCOMPARE(ui.linha("ElencoContas.txt")->estado, Estado::NadaEncontrado);
    QCOMPARE(ui.aguardes, 0);
}

// The prefix differs only in the month digits, 03 or 01. In March, entity 1 gives the three March
// accounts, and consolidated adds 44444 of entity 2. January also brings 33333, dated 28.02.2013,
// which the March runs leave out. The cash account and the one with NULL BALCO_TCE appear in no
// row.
void TstArquivosContabeis::cadastroContas_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("marco, entidade") << 3 << false << "20011032013" << k12345 + k7770 + k55555;
    QTest::newRow("marco, consolidado") << 3 << true << "20011032013" << k12345 + k7770 + k55555 + k44444;
    QTest::newRow("janeiro, entidade") << 1 << false << "20011012013" << k12345 + k7770 + k55555 + k33333;
}

// An account that logs errors is still written: 777-0 and 55555 are in every expected file and
// still give the rows below.
void TstArquivosContabeis::cadastroContas()
{
    QFETCH(int, mes);
    QFETCH(bool, consolidado);
    QFETCH(QString, prefixo);
    QFETCH(QByteArray, esperado);
    m_f->insere(kContas);
    UiComListagens ui = exporta(m_f->opcoes(mes, consolidado));

    QCOMPARE(m_f->arquivo("CadastroContas.txt", prefixo), esperado);
    QCOMPARE(ui.linha("CadastroContas.txt")->estado, Estado::ComErro);
    // A bank numbered 000 and a two-letter title, each logged once for its account (a title both empty
    // and short would be one row), with every other error of the account.
    QStringList erros;
    // Rows come account by account in file order, and within 777-0 as bank, agency, title,
    // classification. The same list holds for all three data rows, so 33333 and 44444 log nothing.
    // FUS, with three letters, logs the same title error as CX.
    for (const LinhaErro &e : ui.errosDe(7)) {
        erros << e.ID + u' ' + e.ERRO;
        QCOMPARE(e.TIPO, QString("CADASTRO DE CONTA BANCARIA"));
        QCOMPARE(e.SOLUCAO, QString("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
    }
    QCOMPARE(erros, (QStringList{"777-0 NUMERO DO BANCO INVALIDO", "777-0 NUMERO DA AGENCIA INVALIDO",
                                 "777-0 TITULO DA CONTA INVALIDO", "777-0 CLASSIF. PI NÃO INFORMADA",
                                 "55555 TITULO DA CONTA INVALIDO"}));
}

// The month's first account carries a court classification of 18 characters for a field of 14: that
// account has no record and one error row; the accounts after it are written and logged as always.
void TstArquivosContabeis::classificacaoQueNaoCabe()
{
    // The entities and banks first, then this account ahead of the others.
    const size_t cadastros = 5;
    // Inserts kContas one statement at a time, so the extra account lands at index 5: after the
    // companies and banks and before every DESCON row.
    for (size_t i = 0; i < std::size(kContas); ++i) {
        if (i == cadastros)
            m_f->executa({"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
                          "DT_INSERIR) VALUES ('11111', '001', '0003', 'CONVENIO LARGO', '311201', "
                          "'111110602000001234', '1', 1, '04.03.2013')"});
        // fromUtf8 keeps the accented letter of CÂMARA as one character in the statement.
        m_f->conexao().execute(QString::fromUtf8(kContas[i]));
    }
    UiComListagens ui = exporta(m_f->opcoes(3, false));

    // The 18-digit BALCO_TCE does not fit the 14-digit field, so 11111 has no record; the others
    // match the plain March file of cadastroContas.
    QCOMPARE(m_f->arquivo("CadastroContas.txt"), k12345 + k7770 + k55555);
    QCOMPARE(ui.linha("CadastroContas.txt")->estado, Estado::ComErro);
    QStringList erros;
    for (const LinhaErro &e : ui.errosDe(7)) {
        erros << e.ID + u' ' + e.ERRO;
        QCOMPARE(e.TIPO, QString("CADASTRO DE CONTA BANCARIA"));
        QCOMPARE(e.SOLUCAO, QString("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
    }
    // Its row comes first, like its account, and quotes the whole value; the rows after it are
    // exactly those of cadastroContas.
    QCOMPARE(erros, (QStringList{"11111 BALCO_TCE 111110602000001234 NÃO CABE NAS 14 POSIÇÕES",
                                 "777-0 NUMERO DO BANCO INVALIDO", "777-0 NUMERO DA AGENCIA INVALIDO",
                                 "777-0 TITULO DA CONTA INVALIDO", "777-0 CLASSIF. PI NÃO INFORMADA",
                                 "55555 TITULO DA CONTA INVALIDO"}));
}

QTEST_MAIN(TstArquivosContabeis)
#include "tst_arquivos_contabeis.moc"
