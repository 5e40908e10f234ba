/*
 * A Qt test of the three relationship files, which pair budget revenue codes and extra-budget
 * revenue and expense accounts with court codes. insereLinhas loads the database rows and writes
 * three court tables as DataPacket files into a temporary folder. ambiente() points the export's
 * auxiliary folder there, so exports in this class check codes against those tables. arquivos
 * compares the files, the error rows logged under sequences 8 to 10 and each file's status per
 * month and entity. The other slots first change the data: they clear court codes, move or rename
 * the tables' code field, or delete the tables.
 */
#include "ExportFixture.h"

#include "dataset/DataPacket.h"

#include <QtTest>

using namespace sagres;

namespace {

// Budget revenue of entity 1 (a code without court code, one whose court code the court lacks, a short
// name, a code set not to be exported, a "9510" record) and of entity 2 (the same revenue code under
// another court code); deductions in both; extra-budget revenue and expense accounts of both entities.
const char *const kRelacionamento[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')",
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO')",
    "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('02', '001', '01', '0200101', "
    "'SECRETARIA', 201)",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.00', 'Imposto Predial', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00.01', 'IPTU CORRENTE', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1113.05.00.00', 'ISS', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1721.01.02.00', 'COTA-PARTE DO FPM', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1722.01.01.00', 'COTA-PARTE DO ICMS', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1325.01.00.00', 'RENDIMENTOS', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9510.01.00.00', 'DEDUCAO', 'S')",
    "INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('2188.01.01.01', 'INSS RETIDO', 'S')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, TOTOR) VALUES (1, 1, '1112.02.00.01', 'N', "
    "'S', '11120200', 1000)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, TOTOR) VALUES (2, 2, '1112.02.00.01', 'N', "
    "'S', '11120299', 500)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, TOTOR) VALUES (3, 1, '1113.05.00.00', 'N', "
    "'S', '', 200)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, TOTOR) VALUES (4, 1, '1721.01.02.00', 'N', "
    "'S', '17210102', 0)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, TOTOR) VALUES (5, 1, '1325.01.00.00', 'N', "
    "'N', NULL, 50)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, TOTOR) VALUES (6, 1, '9510.01.00.00', 'N', "
    "'S', '95100100', 10)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, TOTOR) VALUES (8, 1, '1722.01.01.00', 'N', "
    "'S', '17220199', 300)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (4, '10.03.2013', 100)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR) VALUES (4, '9510.1721.01.02.00', "
    "'1721.01.02.00', '97210102', 100)",
    "INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE, VALOR) VALUES (2, '9510.1112.02.00.01', "
    "'1112.02.00.01', '91120200', 20)",
    // Extra-budget revenue: two "3237" accounts, a court code the court lacks, an empty account, entity 2's.
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE) VALUES (251, 1, "
    "'2188.01.01.01', 'S', 'S', '21881101', '32370102', '218810101')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE) VALUES (252, 1, "
    "'2188.01.01.01', 'S', 'S', '21881102', '32370201', NULL)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE) VALUES (253, 1, "
    "'2188.01.01.01', 'S', 'S', '21889999', '36020101', '218810401')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE) VALUES (254, 1, "
    "'2188.01.01.01', 'S', 'S', '21881201', '36020102', NULL)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE) VALUES (255, 1, "
    "'2188.01.01.01', 'S', 'N', NULL, '36020103', '218810403')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE) VALUES (256, 2, "
    "'2188.01.01.01', 'S', 'S', '21881201', '36020109', '218810409')",
    // Extra-budget expense: a "3237" account, payables of previous years processed and not, an empty account,
    // an empty court code, entity 2's.
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, RPROC) VALUES (601, 1, "
    "'0200101', 'S', 'S', '21881101', '32370101', '218810101', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, RPROC) VALUES (501, 1, "
    "'0200101', 'S', 'S', '53220000', '32110101', NULL, 'S')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, RPROC) VALUES (502, 1, "
    "'0200101', 'S', 'S', '53120000', '32110201', NULL, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, RPROC) VALUES (603, 1, "
    "'0200101', 'S', 'S', '21881201', '36010101', '', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, RPROC) VALUES (602, 1, "
    "'0200101', 'S', 'S', '', '36010102', '218810401', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, RPROC) VALUES (604, 2, "
    "'0200101', 'S', 'S', '21881101', '36010109', '218810409', NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, RPROC) VALUES (605, 1, "
    "'0200101', 'S', 'N', NULL, '36010103', '218810403', NULL)",
};

// A court table; `campoCodigo` is the name its code field is declared with, `codigoPrimeiro` whether that field
// comes before DESCRICAO.
void escreveTabela(const QString &pasta, const QString &arquivo, const QStringList &codigos,
                   const QString &campoCodigo = QStringLiteral("CODIGO"), bool codigoPrimeiro = true)
{
    dataset::DataPacket p;
    // Two string fields: the code field at width 20 and DESCRICAO at width 256.
    p.fields = {dataset::stringField(campoCodigo, 20), dataset::stringField(QStringLiteral("DESCRICAO"), 256)};
    // With codigoPrimeiro false, DESCRICAO becomes the first field.
    if (!codigoPrimeiro)
        std::swap(p.fields[0], p.fields[1]);
    for (const QString &c : codigos) {
        p.rows.push_back({db::Value(c), db::Value(QStringLiteral("DESCRICAO DE ") + c)});
        // Each row's values are swapped the same way, so every value stays under its own field
        // name.
        if (!codigoPrimeiro)
            std::swap(p.rows.back()[0], p.rows.back()[1]);
    }
    dataset::writeDataPacket(QDir(pasta).filePath(arquivo), p);
}

// Index i of this array matches kCodigosDasTabelas[i], kArquivos[i] and error sequence 8 + i.
const char *const kTabelas[] = {"ROZOV_RECEITAORC_2010.XML", "ROZOV_RECEITAEXT_2013.XML", "ROZOV_DESPESAEXT_2013.XML"};
// Codes left out of these lists trigger the INVALIDO errors. For example, ICMS's 17220199 and
// ficha 253's 21889999 are absent.
const QStringList kCodigosDasTabelas[] = {{"11120200", "11120299", "17210102", "97210102", "91120200"},
                                          {"21881101", "21881102", "21881201"},
                                          {"21881101", "21881201", "53120000", "53220000"}};

// Builds one expected relationship line: six zeros, the code padded to 9 columns, the name padded
// to 80, the court code padded to 9, the fixed "62120000000000000000" and CRLF. An empty court
// code becomes nine spaces.
QByteArray receita(const char *codigo, const char *nome, const char *codigoTce)
{
    QByteArray c(codigo), n(nome), t(codigoTce);
    // Padding assumes code and court code of at most nine characters and a name of at most eighty.
    return QByteArray("000000") + c + QByteArray(9 - c.size(), ' ') + n + QByteArray(80 - n.size(), ' ') + t
           + QByteArray(9 - t.size(), ' ') + "62120000000000000000\r\n";
}

// Account and court code go in unpadded; callers pass 14 and 8 digits.
QByteArray conta(const char *conta, const char *codigo)
{
    return QByteArray("000000") + conta + codigo + "000000\r\n";
}

QString erro(int seq, const QString &tipo, const QString &id, const QString &texto)
{
    // Renders "seq|tipo|id|texto". errosDe renders UI error rows the same way, so list comparisons
    // see order and all four fields.
    return QStringLiteral("%1|%2|%3|%4").arg(seq).arg(tipo, id, texto);
}

const QString kOrc = QStringLiteral("RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
const QString kRecExtra = QStringLiteral("RELACIONAMENTO RECEITA EXTRA");
const QString kDespExtra = QStringLiteral("RELACIONAMENTO DESPESA EXTRA");
// Index 0 to 2 matches the writers logging under sequences 8 to 10.
const QString kArquivos[] = {QStringLiteral("RelacionamentoReceitaOrcamentaria.txt"),
                             QStringLiteral("RelacionamentoReceitaExtra.txt"),
                             QStringLiteral("RelacionamentoDespesaExtra.txt")};

QStringList errosDe(const ScriptedUi &ui)
{
    QStringList out;
    // Collects the rows the UI lists for sequences 8 through 10, in the UI's order.
    for (const LinhaErro &e : ui.errosDe(8, 10))
        out << erro(e.SEQ, e.TIPO, e.ID, e.ERRO);
    return out;
}

}

class TstArquivosRelacionamento : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void arquivos_data();
    void arquivos();
    void semCodigoTce_data();
    void semCodigoTce();
    void tabelasPeloCodigo();
    void tabelasAusentes();

private:
    // Every export in this class takes its environment from here, so the writers read the court
    // tables from m_tabelas.
    Ambiente ambiente() const
    {
        Ambiente a = m_f->ambiente();
        a.pastaAuxiliar = m_tabelas.path();
        return a;
    }

    // QTemporaryDir deletes the folder when the test object is destroyed.
    QTemporaryDir m_tabelas;
};

void TstArquivosRelacionamento::insereLinhas(ExportFixture &f)
{
    f.insere(kRelacionamento);
    // Writes each table with CODIGO as its first field.
    for (int i = 0; i < 3; ++i)
        escreveTabela(m_tabelas.path(), QString::fromLatin1(kTabelas[i]), kCodigosDasTabelas[i]);
}

void TstArquivosRelacionamento::arquivos_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");   // empty: consolidated
    QTest::addColumn<QByteArray>("orcamentaria");
    QTest::addColumn<QByteArray>("receitaExtra");
    QTest::addColumn<QByteArray>("despesaExtra");
    QTest::addColumn<QStringList>("erros");

    // Revenue codes with a forecast or a revenue in the month, set for export, "9510" left out; a name of
    // fewer than five characters is followed by "-----"; an empty court code is written blank.
    const QByteArray iptu = receita("11120200", "IMPOSTO PREDIAL", "11120200");
    // "ISS" has three characters, so it is followed by "-----". Ficha 3's empty COD_TCE leaves the
    // court code blank and logs CODIGO DA RECEITA INVALIDO. IPTU, ficha 1's 1112.02.00.01, is
    // written as 11120200 and named after 1112.02.00.00, uppercased.
    const QByteArray iss = receita("11130500", "ISS-----", "");
    // The hyphen of "COTA-PARTE" is dropped. FPM enters March through its revenue of 100 despite a
    // forecast of 0. With neither a forecast nor a revenue in January, it is absent from the
    // January row.
    const QByteArray fpm = receita("17210102", "COTAPARTE DO FPM", "17210102");
    // 17220199 is not in the budget table. The line is still written, and an error is logged.
    const QByteArray icms = receita("17220101", "COTAPARTE DO ICMS", "17220199");
    // The ids drop the code's last group: 1113.05.00.00 becomes 1113.05.00, just as the written
    // code becomes 11130500.
    const QStringList errosOrc = {erro(8, kOrc, "1113.05.00", "CODIGO DA RECEITA INVALIDO"),
                                  erro(8, kOrc, "1722.01.01", "CODIGO RELACIONADO DA RECEITA INVALIDO")};

    // Extra revenue accounts in account order, "3237" accounts as 451120100; the empty account is logged
    // under the first record without account.
    const QByteArray semConta = conta("00000000000000", "21881201");
    // Ficha 253's court code 21889999 is not in the table. The account is its BALCO_TCE 218810401,
    // zero-padded to 14 digits, and that account is also the error id.
    const QByteArray recDesconhecida = conta("21881040100000", "21889999");
    // Fichas 251 and 252 both start with 3237, so both lines share 45112010000000 and differ by
    // court code.
    const QByteArray retencoes = conta("45112010000000", "21881101") + conta("45112010000000", "21881102");
    // The account error carries id 252, the first ficha with NULL BALCO_TCE. Its line still gets
    // 4511 because it is a 3237 account, while ficha 254's line gets the zero account.
    const QStringList errosRec = {erro(9, kRecExtra, "252", "CODIGO DA CONTA CONTABIL INVALIDO"),
                                  erro(9, kRecExtra, "218810401", "CODIGO RELACIONADO DA RECEITA INVALIDO")};
    // Extra expense accounts: "3237" as 351120100, payables of previous years by processed or not.
    const QByteArray despSemConta = conta("00000000000000", "21881201");
    // Ficha 602's empty COD_TCE is written as 00000000, and its account 218810401 is the error id.
    const QByteArray despSemCodigo = conta("21881040100000", "00000000");
    // Ficha 601 is a 3237 account under 35112010000000. Fichas 502 (RPROC 'N') and 501 (RPROC 'S')
    // go under 5312 and 5322. Ficha 605 has EXP_TCE 'N' and is absent.
    const QByteArray despesas =
        conta("35112010000000", "21881101") + conta("53120000000000", "53120000") + conta("53220000000000", "53220000");
    const QStringList errosDesp = {erro(10, kDespExtra, "", "CODIGO DA CONTA CONTABIL INVALIDO"),
                                   erro(10, kDespExtra, "218810401", "CODIGO DA DESPESA EXTRA INVALIDO")};

    // Lines come in ascending account order, with the zero account first. Errors come by file,
    // sequence 8 then 9 then 10.
    QTest::newRow("março, entidade") << 3 << "1" << iptu + iss + fpm + icms << semConta + recDesconhecida + retencoes
                                     << despSemConta + despSemCodigo + despesas << errosOrc + errosRec + errosDesp;
    // Entity 2's record relates the same revenue code to another court code: the code goes once, with the
    // first court code.
    QTest::newRow("março, consolidado") << 3 << "" << iptu + iss + fpm + icms
                                        << semConta + recDesconhecida + conta("21881040900000", "21881201") + retencoes
                                        << despSemConta + despSemCodigo + conta("21881040900000", "21881101") + despesas
                                        << errosOrc + errosRec + errosDesp;
    // Entity 2 alone uses its own court code 11120299, which the table holds. With no errors, the
    // three statuses must be Sucesso.
    QTest::newRow("março, outra entidade")
        << 3 << "2" << receita("11120200", "IMPOSTO PREDIAL", "11120299") << conta("21881040900000", "21881201")
        << conta("21881040900000", "21881101") << QStringList();
    // Entity 3 has nothing to relate: empty files and no errors.
    QTest::newRow("março, entidade sem relacionamentos")
        << 3 << "3" << QByteArray() << QByteArray() << QByteArray() << QStringList();
    // January adds the deduction codes of every entity, named after the deducted code.
    QTest::newRow("janeiro, entidade") << 1 << "1"
                                       << iptu + iss + icms + receita("911202000", "IPTU CORRENTE", "91120200")
                                              + receita("972101020", "COTAPARTE DO FPM", "97210102")
                                       << semConta + recDesconhecida + retencoes
                                       << despSemConta + despSemCodigo + despesas << errosOrc + errosRec + errosDesp;
}

void TstArquivosRelacionamento::arquivos()
{
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(QByteArray, orcamentaria);
    QFETCH(QByteArray, receitaExtra);
    QFETCH(QByteArray, despesaExtra);
    QFETCH(QStringList, erros);
    // The second argument asks for the consolidated export when no entity is given.
    ExportOptions o = m_f->opcoes(mes, empresa.isEmpty());
    // The entity is set only for single-entity rows.
    if (!empresa.isEmpty())
        o.empresa = empresa.toInt();
    const UiComListagens ui = exporta(ambiente(), o);

    const QString prefixo = ExportFixture::prefixo(mes);
    const QByteArray esperados[] = {orcamentaria, receitaExtra, despesaExtra};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m_f->arquivo(kArquivos[i], prefixo), esperados[i]);
    // QStringList comparison is order-sensitive, so the writers' logging order is part of the
    // check.
    QCOMPARE(errosDe(ui), erros);
    // Any error in the row turns every non-empty file into ComErro, even one without errors of its
    // own. In these rows, either all three files have errors or none do.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ui.linha(prefixo + kArquivos[i])->estado, esperados[i].isEmpty() ? Estado::NadaEncontrado
                                                           : erros.isEmpty()      ? Estado::Sucesso
                                                                                  : Estado::ComErro);
}

void TstArquivosRelacionamento::semCodigoTce_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<int>("arquivo");
    QTest::addColumn<QString>("relacionamento");
    QTest::addColumn<QString>("erro");

    const QString tipos[] = {kOrc, kRecExtra, kDespExtra};
    QTest::newRow("receita orçamentária")
        << "UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA IN (1, 8)" << false << 0 << "Receita Orçamentária"
        << erro(8, tipos[0], "", "REGISTROS MARCADOS PARA EXPORTACAO SEM CODIGO DO TCE: FICHAS 1, 8");
    // Ficha 256 belongs to entity 2, so this row exports consolidated to reach it.
    QTest::newRow("receita extra, outra entidade")
        << "UPDATE RECDIS SET COD_TCE = NULL WHERE FICHA = 256" << true << 1 << "Receita Extra"
        << erro(9, tipos[1], "", "REGISTROS MARCADOS PARA EXPORTACAO SEM CODIGO DO TCE: FICHAS 256");
    QTest::newRow("despesa extra") << "UPDATE DESDIS SET COD_TCE = NULL WHERE FICHA = 601" << false << 2
                                   << "Despesa Extra"
                                   << erro(10, tipos[2], "",
                                           "REGISTROS MARCADOS PARA EXPORTACAO SEM CODIGO DO TCE: FICHAS 601");
}

// Records set for export without court code: the message, an empty file with an error row, and the run
// goes on with everything logged before and after.
void TstArquivosRelacionamento::semCodigoTce()
{
    QFETCH(QString, sql);
    QFETCH(bool, consolidado);
    QFETCH(int, arquivo);
    QFETCH(QString, relacionamento);
    QFETCH(QString, erro);
    // Clears the court code before the export, so only that writer is affected.
    m_f->conexao().execute(sql);
    UiComListagens ui = exporta(ambiente(), m_f->opcoes(3, consolidado));

    // The writer with unrelated records produces an empty file and a NadaEncontrado status.
    QCOMPARE(m_f->arquivo(kArquivos[arquivo]), QByteArray());
    QCOMPARE(ui.linha(kArquivos[arquivo])->estado, Estado::NadaEncontrado);
    const QString aviso =
        QStringLiteral("Existem Registro Sem Relacionamento de %1 \r\rCaso tenha Efetuado o Relacionamento "
                       "Anteriormente basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        "
                       "Relacionamento %1\rentão Será Exibido a Mensagem: \r        Informações Salvas Com "
                       "Sucesso!\r\rCaso não tenha Relacionado Ainda Será Necessário Relacionar...")
            .arg(relacionamento);
    // The warning must appear exactly once.
    QCOMPARE(ui.textos().count(aviso), 1);
    // mensagens and textos share indexes, so the caption belongs to that same warning.
    QCOMPARE(ui.mensagens.at(ui.textos().indexOf(aviso)).caption, QStringLiteral("ATENÇÃO"));
    const QStringList erros = errosDe(ui);
    QVERIFY2(erros.contains(erro), qPrintable(erros.join(u'\n')));
    const QString seq = QStringLiteral("%1|").arg(8 + arquivo);
    // Exactly one row under this writer's sequence. For the budget file, the two INVALIDO rows
    // seen in arquivos are replaced by the single missing-code row.
    QCOMPARE(std::count_if(erros.cbegin(), erros.cend(), [&](const QString &e) { return e.startsWith(seq); }), 1);

    // The other relationship files, the later files and the status list are all there; the run ends with errors.
    for (int i = 0; i < 3; ++i)
        if (i != arquivo)
            QVERIFY(!m_f->arquivo(kArquivos[i]).isEmpty());
    // One status entry per writer shows that the run reached every writer after the failing one.
    QCOMPARE(ui.status.size(), escritores().size());
    // The arquivo helper's result for a later writer's file must not begin with "<ausente>".
    QVERIFY(!m_f->arquivo(QStringLiteral("AtualizacaoOrcamentaria.txt")).startsWith("<ausente>"));
    QVERIFY(
        ui.textos().contains(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")));
}

// Without the court's tables each writer says which table it misses, writes its records without the
// check, logs the table and ends with errors.
void TstArquivosRelacionamento::tabelasAusentes()
{
    // QtTest runs slots in declaration order, and this slot, which deletes the table folder, is
    // declared last.
    QDir(m_tabelas.path()).removeRecursively();
    UiComListagens ui = exporta(ambiente(), m_f->opcoes(3, false));

    const QString tabelas[] = {QStringLiteral("ROZOV_RECEITAORC_2010.XML"), QStringLiteral("ROZOV_RECEITAEXT_2013.XML"),
                               QStringLiteral("ROZOV_DESPESAEXT_2013.XML")};
    const QString tipos[] = {kOrc, kRecExtra, kDespExtra};
    const QStringList erros = errosDe(ui);
    for (int i = 0; i < 3; ++i) {
        // Each writer names its table in exactly one UI message.
        QCOMPARE(ui.textos().filter(tabelas[i]).size(), 1);
        // The error row's id is the table file name itself.
        QVERIFY(erros.contains(erro(8 + i, tipos[i], tabelas[i],
                                    QStringLiteral("TABELA DO TCE NAO ENCONTRADA OU ILEGIVEL: ") + tabelas[i])));
        QCOMPARE(ui.linha(kArquivos[i])->estado, Estado::ComErro);
    }
    // With no table loaded, no code is checked, so no CODIGO RELACIONADO row appears.
    QVERIFY(!erros.join(u'\n').contains(QStringLiteral("CODIGO RELACIONADO")));
    // The budget file still holds all four codes, including ICMS's 17220199, which the table check
    // would otherwise flag.
    QCOMPARE(m_f->arquivo(kArquivos[0]), receita("11120200", "IMPOSTO PREDIAL", "11120200")
                                             + receita("11130500", "ISS-----", "")
                                             + receita("17210102", "COTAPARTE DO FPM", "17210102")
                                             + receita("17220101", "COTAPARTE DO ICMS", "17220199"));
}

// The tables are searched by CODIGO wherever they declare it; one without CODIGO is refused, naming the file
// and the field, and no code is checked against it.
void TstArquivosRelacionamento::tabelasPeloCodigo()
{
    // Baseline with intact tables. It must contain the relationship errors, so the comparison
    // below has something to match.
    const QStringList certos = errosDe(exporta(ambiente(), m_f->opcoes(3, false)));
    QVERIFY(!certos.isEmpty());

    // Rewrites every table with DESCRICAO declared before CODIGO.
    for (int i = 0; i < 3; ++i)
        escreveTabela(m_tabelas.path(), QString::fromLatin1(kTabelas[i]), kCodigosDasTabelas[i],
                      QStringLiteral("CODIGO"), false);
    // Identical errors show that codes are looked up by the field name, not by its position.
    QCOMPARE(errosDe(exporta(ambiente(), m_f->opcoes(3, false))), certos);

    // Renames the code field to COD, which the writers must reject.
    for (int i = 0; i < 3; ++i)
        escreveTabela(m_tabelas.path(), QString::fromLatin1(kTabelas[i]), kCodigosDasTabelas[i], QStringLiteral("COD"));
    UiComListagens ui = exporta(ambiente(), m_f->opcoes(3, false));
    const QStringList erros = errosDe(ui);
    const QString tipos[] = {kOrc, kRecExtra, kDespExtra};
    for (int i = 0; i < 3; ++i) {
        const QString tabela = QString::fromLatin1(kTabelas[i]);
        const QStringList ditos = ui.textos().filter(tabela);
        QCOMPARE(ditos.size(), 1);
        // The message names the expected field, CODIGO.
        QVERIFY2(ditos.first().contains(QStringLiteral("CODIGO")), qPrintable(ditos.first()));
        QVERIFY(erros.contains(
            erro(8 + i, tipos[i], tabela, QStringLiteral("TABELA DO TCE NAO ENCONTRADA OU ILEGIVEL: ") + tabela)));
    }
    // A rejected table checks no code, so no CODIGO RELACIONADO row may appear.
    QVERIFY(!erros.join(u'\n').contains(QStringLiteral("CODIGO RELACIONADO")));
}

QTEST_MAIN(TstArquivosRelacionamento)
#include "tst_arquivos_relacionamento.moc"
