#include "EmpenhosFixture.h"

using namespace sagres;
using empenhos::Despesa;

Q_DECLARE_METATYPE(empenhos::Despesa)

namespace {

const QString kFornecedores = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString kFontes =
    QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO COM A TABELAS DO SAGRES");
const QString kEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
const QString kLancamentos = QStringLiteral("CONFIRA OS LANÇAMENTOS DO MÊS NO MODULO DIARIO/RAZAO");

// What an office really has beside good rows: a supplier whose CNPJ was typed with one digit too many, a
// source of funds coded 1234 for the court, a payables' appropriation of each source, bank accounts with a
// court account typed with blanks after it, cash accounts whose balances pass the amount's field, an action
// with two appropriations too large for the field, each changed twice by one decree, and a posting whose
// lines leave a side NULL.
const char *const kLinhas[] = {
    "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'CNPJ LONGO', '12.345.678/0001950')",
    "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) VALUES ('003', '001', 'CONVÊNIO', "
    "'1234')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (503, 1, '0200201', 'S', "
    "'32110101', '001', '001')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, VINGRUPO, VINCODIGO) VALUES (504, 1, '0200201', 'S', "
    "'32110101', '003', '001')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
    "INSERT INTO BANCOS (BANCO, NOME) VALUES ('000', 'TESOURARIA')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('1001', '001', '0001', 'FPM MOVIMENTO', '311201', '111120100      ', '1', 1, '05.03.2013')",
    "INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, DT_INSERIR) "
    "VALUES ('2001', '001', '0002', 'CAMARA MOVIMENTO', '311201', '111110602', '1', 2, '05.03.2013')",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) "
    "VALUES ('9001', '000', '311101', '1', 1, 9999999999999.99)",
    "INSERT INTO DESCON (CONTA, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL) VALUES ('9002', '000', '311101', '1', 1, "
    "1)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('05.03.2013', '9001', 'ENTRADA', 9999999999999.99, "
    "NULL)",
    "INSERT INTO ORDCAI (DTLAN, CONTA, NOME, CREDI, DEBIT) VALUES ('06.03.2013', '9002', 'ENTRADA', 1, NULL)",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DOTAC, DT_INSERIR) VALUES (601, 1, '0200201', '04', '122', '0002', "
    "'2003', '3', '3', '90', '30', 'N', '4339030', '001', '001', 9999999999999.99, '05.03.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DOTAC, DT_INSERIR) VALUES (602, 1, '0200201', '04', '122', '0002', "
    "'2003', '3', '3', '90', '30', 'N', '4339030', '001', '001', 9999999999999.99, '05.03.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DOTAC, DT_INSERIR) VALUES (603, 1, '0200201', '04', '122', '0002', "
    "'2003', '3', '3', '90', '39', 'N', '4339039', '001', '001', 9999999999999.99, '05.03.2013')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
    "ELEMENTO, EXTRA, BALCO, VINGRUPO, VINCODIGO, DOTAC, DT_INSERIR) VALUES (604, 1, '0200201', '04', '122', '0002', "
    "'2003', '3', '3', '90', '39', 'N', '4339039', '001', '001', 9999999999999.99, '05.03.2013')",
    "INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (7, 100, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (601, 7, 1, 9999999999999.99, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (602, 7, 1, 9999999999999.99, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (603, 7, 1, 9999999999999.99, '10.03.2013')",
    "INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (604, 7, 1, 9999999999999.99, '10.03.2013')",
    // One posting: the bank's line has only its debit, the revenue's only its credit, the third line neither.
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
    "VALUES (1, 1, '05.03.2013', 'E01', 'A1', '111120100      ', NULL, 250, 'DEPOSITO', 1)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
    "VALUES (2, 1, '05.03.2013', 'E01', 'A1', '621200000', 250, NULL, 'DEPOSITO', 1)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG) "
    "VALUES (3, 1, '05.03.2013', 'E01', 'A1', '218810101', NULL, NULL, 'DEPOSITO', 1)",
};

// The reconciliation of March: the first and the last item carry a cheque number of seven digits.
const char *const kConcilia =
    "CREATE OR ALTER PROCEDURE CONCILIA (P_DATA DATE) "
    "RETURNS (CONTA VARCHAR(12), GRUPO SMALLINT, NOME VARCHAR(150), DTLAN TIMESTAMP, CHEQN VARCHAR(10), "
    "CREDI NUMERIC(15,2), DEBIT NUMERIC(15,2), SALDO NUMERIC(15,2)) AS "
    "BEGIN "
    "  CONTA = '1001'; GRUPO = 3; NOME = 'CHEQUE'; DTLAN = '10.03.2013'; CHEQN = '1234567'; CREDI = 0; DEBIT = 10; "
    "  SUSPEND; "
    "  GRUPO = 1; NOME = 'DEPOSITO'; DTLAN = '20.03.2013'; CHEQN = NULL; CREDI = 80; DEBIT = 0; SUSPEND; "
    "  CONTA = '2001'; GRUPO = 3; NOME = 'CHEQUE'; DTLAN = '11.03.2013'; CHEQN = '999'; CREDI = 0; DEBIT = 30; "
    "  SUSPEND; "
    "  DTLAN = '12.03.2013'; CHEQN = '7654321'; DEBIT = 40; SUSPEND; "
    "END";

QByteArray linhas(const QByteArray &arquivo)
{
    QByteArray a = arquivo;
    a.replace("\r\n", "\n");
    return a;
}

}

// A value that the court's field cannot hold costs its own record and has its own error row, naming each
// field that does not fit; a code typed with blanks around it is the code; running numbers count only the
// records written; an amount left NULL counts as zero.
class TstValoresRecusados : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override
    {
        f.insere(empenhos::kCadastros);
        f.insere(kLinhas);
        f.executa({kConcilia});
        // A good commitment of March and a good payable, beside the bad ones of each test.
        f.conexao().execute(empenhos::insere(Despesa{1, 1, 1, 5, "10.03.2013"}));
        Despesa resto{2, 2, 503, 5, "10.11.2012"};
        resto.codloAnt = "0200201";
        resto.cfproAnt = "04.122.0002.2003";
        f.conexao().execute(empenhos::insere(resto));
    }

    // The rows about values that do not fit, of the files seq to ultimo: "SEQ|TIPO|ID|ERRO|SOLUCAO".
    static QStringList naoCabem(const UiComListagens &ui, int seq, int ultimo = 0)
    {
        QStringList out;
        for (const LinhaErro &e : ui.errosDe(seq, ultimo))
            if (e.ERRO.contains(QStringLiteral("NÃO CABE")))
                out << QStringLiteral("%1|%2|%3|%4|%5").arg(e.SEQ).arg(e.TIPO, e.ID, e.ERRO, e.SOLUCAO);
        return out;
    }

private slots:
    void numeroNaoCortado_data();
    void numeroNaoCortado();
    void numeracaoDoArquivo();
    void codigoComBrancos();
    void umaLinhaPorRegistro();
    void valorNulo();
    void linhaDeCaixa();
    void numeroDoGerador();
};

void TstValoresRecusados::numeroNaoCortado_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<Despesa>("despesa");
    QTest::addColumn<QStringList>("erros");

    Despesa cnpj{30, 30, 1, 10, "12.03.2013"};
    Despesa fonte{31, 31, 1, 5, "12.03.2013"};
    Despesa licitacao{32, 32, 1, 5, "12.03.2013"};
    licitacao.proclic = "1234567890";
    Despesa doisCampos{33, 12345678, 1, 10, "12.03.2013"};
    Despesa restoCnpj{40, 40, 503, 10, "10.11.2012"};
    restoCnpj.codloAnt = "0200201";
    restoCnpj.cfproAnt = "04.122.0002.2003";
    Despesa restoFonte = restoCnpj;
    restoFonte.codif = 5;
    restoFonte.ficha = 504;

    const QString cnpjLongo =
        QStringLiteral("CPF/CNPJ DO CREDOR 123456780001950 NÃO CABE NAS 14 POSIÇÕES|") + kFornecedores;
    QTest::newRow("CNPJ de 15 digitos, empenho")
        << 3 << "Empenhos.txt" << cnpj << QStringList{"14|EMPENHOS|30|" + cnpjLongo};
    QTest::newRow("fonte 1234, empenho") << 3 << "Empenhos.txt" << fonte
                                         << QStringList{"14|EMPENHOS|31|VINCODIGO_TCE 1234 NÃO CABE NAS 2 POSIÇÕES|"
                                                        + kFontes};
    // Fields 15 and 23 carry the same number: one row.
    QTest::newRow("licitacao de 10 digitos, empenho")
        << 3 << "Empenhos.txt" << licitacao
        << QStringList{"14|EMPENHOS|32|NUMERO DA LICITACAO 1234567890 NÃO CABE NAS 9 POSIÇÕES|" + kEmpenho};
    QTest::newRow("dois campos, empenho")
        << 3 << "Empenhos.txt" << doisCampos
        << QStringList{"14|EMPENHOS|12345678|NEMPG 12345678 NÃO CABE NAS 7 POSIÇÕES|" + kEmpenho,
                       "14|EMPENHOS|12345678|" + cnpjLongo};
    QTest::newRow("CNPJ de 15 digitos, resto")
        << 1 << "RestosInscritos.txt" << restoCnpj << QStringList{"22|RESTOSINSCRITOS|40|" + cnpjLongo};
    QTest::newRow("fonte 1234, resto")
        << 1 << "RestosInscritos.txt" << restoFonte
        << QStringList{"22|RESTOSINSCRITOS|40|VINCODIGO_TCE 1234 NÃO CABE NAS 2 POSIÇÕES|" + kFontes};
}

// A document, code or number longer than its raw field is not cut into another one: the commitment has no
// record and an error row names the value; the good commitment of the file is written.
void TstValoresRecusados::numeroNaoCortado()
{
    QFETCH(int, mes);
    QFETCH(QString, arquivo);
    QFETCH(Despesa, despesa);
    QFETCH(QStringList, erros);
    m_f->conexao().execute(empenhos::insere(despesa));
    if (despesa.pkemp == 31)
        m_f->executa({"UPDATE DESPES SET VINGRUPO = '003' WHERE PKEMP = 31"});
    const UiComListagens ui = exporta(mes);

    const QList<QByteArray> registros = empenhos::registros(m_f->arquivo(arquivo, mes));
    QCOMPARE(registros.size(), 1);
    QCOMPARE(registros.at(0).mid(54, 7), QByteArray(mes == 1 ? "0000002" : "0000001"));
    QCOMPARE(naoCabem(ui, mes == 1 ? 22 : 14), erros);
    QCOMPARE(ui.linha(arquivo)->estado, Estado::ComErro);
}

// File 26 numbers the records it writes, 1 to n: the first and the last item, refused, take no number.
void TstValoresRecusados::numeracaoDoArquivo()
{
    const UiComListagens ui = exporta(3);
    const QList<QByteArray> registros = empenhos::registros(m_f->arquivo("ConciliacaoBancaria.txt"));
    QCOMPARE(registros.size(), 2);
    QCOMPARE(registros.at(0).mid(6, 12) + registros.at(0).mid(18, 8), QByteArray("00000000100100000001"));
    QCOMPARE(registros.at(1).mid(6, 12) + registros.at(1).mid(18, 8), QByteArray("00000000200100000002"));
    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
    QCOMPARE(naoCabem(ui, 26),
             (QStringList{"26|CONCILIACAO BANCARIA|1001|CHEQUE 1234567 NÃO CABE NAS 6 POSIÇÕES|" + solucao,
                          "26|CONCILIACAO BANCARIA|2001|CHEQUE 7654321 NÃO CABE NAS 6 POSIÇÕES|" + solucao}));
}

// An account code stored with blanks after it is the code: the bank account goes to file 7 and the posting
// item to file 30, each with its nine digits filled with zeros.
void TstValoresRecusados::codigoComBrancos()
{
    const UiComListagens ui = exporta(3, QStringLiteral("1"));
    const QByteArray contas = m_f->arquivo("CadastroContas.txt");
    QVERIFY2(contas.startsWith("000000"
                               "000000001001"
                               "001"
                               "000001"),
             contas.constData());
    QCOMPARE(contas.mid(87, 14), QByteArray("11112010000000"));
    const QByteArray itens = m_f->arquivo("LancamentoContabilItem.txt");
    QVERIFY2(itens.contains("11112010000000"
                            "1"
                            "0000000000250,00"),
             itens.constData());
    QCOMPARE(naoCabem(ui, 7) + naoCabem(ui, 30), QStringList());
}

// Two appropriations of one action refused, and the changes of one decree to each: a row for each record.
void TstValoresRecusados::umaLinhaPorRegistro()
{
    const UiComListagens ui = exporta(3, QStringLiteral("1"));
    const QString valor = QStringLiteral("19999999999999,98 NÃO CABE NAS 16 POSIÇÕES|");
    const QString despesa = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA");
    const QString decreto =
        QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO");
    QCOMPARE(naoCabem(ui, 5),
             (QStringList{"5|DOTACAO|(20020) (04.122.0002.2003) (3.3.90.30)|DOTAC " + valor + despesa,
                          "5|DOTACAO|(20020) (04.122.0002.2003) (3.3.90.39)|DOTAC " + valor + despesa}));
    QCOMPARE(
        naoCabem(ui, 12),
        (QStringList{
            "12|ATUALIZACAO ORCAMENTARIA|(7) (1) (20020) (04.122.0002.2003) (3.3.90.30)|VALOR " + valor + decreto,
            "12|ATUALIZACAO ORCAMENTARIA|(7) (1) (20020) (04.122.0002.2003) (3.3.90.39)|VALOR " + valor + decreto}));
}

// A side left NULL counts as zero: the posting goes out with both its lines and balances; the line with no
// amount at all has its error row.
void TstValoresRecusados::valorNulo()
{
    const UiComListagens ui = exporta(3, QStringLiteral("1"));
    const QList<QByteArray> cabecalhos = empenhos::registros(m_f->arquivo("LancamentoContabil.txt"));
    QCOMPARE(cabecalhos.size(), 1);
    const QByteArray numero = cabecalhos.at(0).mid(6, 8);
    QCOMPARE(linhas(m_f->arquivo("LancamentoContabilItem.txt")),
             "000000" + numero + "11112010000000" + "1" + "0000000000250,00" + "000000\n" + "000000" + numero
                 + "62120000000000" + "2" + "0000000000250,00" + "000000\n");
    QStringList erros;
    for (const LinhaErro &e : ui.errosDe(30))
        erros << QStringLiteral("%1|%2|%3|%4").arg(e.TIPO, e.ID, e.ERRO, e.SOLUCAO);
    QCOMPARE(erros, (QStringList{"LANCAMENTO CONTABIL ITEM|(" + QString::number(numero.toInt())
                                 + ") (218810101)|LANÇAMENTO SEM VALOR A DÉBITO E A CRÉDITO|" + kLancamentos}));
}

// The cash line of files 27 and 28, refused, is named by the cash accounts' chart code.
void TstValoresRecusados::linhaDeCaixa()
{
    const UiComListagens ui = exporta(3, QStringLiteral("1"));
    const QString movimentos = QStringLiteral("CONFIRA OS LANÇAMENTOS DA CONTA NO MODULO CONTAS MENU CONTAS CORRENTES");
    QCOMPARE(naoCabem(ui, 27, 28),
             (QStringList{"27|SALDO INICIAL|CONTAS CAIXA 311101|SALDOINICIAL 10000000000000,99 NÃO CABE NAS 16 "
                          "POSIÇÕES|"
                              + movimentos,
                          "28|SALDO MENSAL|CONTAS CAIXA 3111|VALOR 10000000000000,99 NÃO CABE NAS 16 POSIÇÕES|"
                              + movimentos}));
}

// A posting number past its eight digits comes from the database's generator: the row says where to restart it.
void TstValoresRecusados::numeroDoGerador()
{
    m_f->executa({"ALTER SEQUENCE GEN_CONPLA_SAGRES_ID RESTART WITH 123456789"});
    const UiComListagens ui = exporta(3, QStringLiteral("1"));
    QCOMPARE(m_f->arquivo("LancamentoContabil.txt"), QByteArray());
    QCOMPARE(m_f->arquivo("LancamentoContabilItem.txt"), QByteArray());
    const QStringList erros = naoCabem(ui, 29, 30);
    QCOMPARE(erros.size(), 3);   // the header, and each of its two items
    for (const QString &e : erros) {
        QVERIFY2(e.contains(QStringLiteral("SEQ_SAGRES 123456790 NÃO CABE NAS 8 POSIÇÕES|O NÚMERO VEM DO GERADOR "
                                           "GEN_CONPLA_SAGRES_ID")),
                 qPrintable(e));
    }
}

QTEST_MAIN(TstValoresRecusados)
#include "tst_valores_recusados.moc"
