// The export maintenance utility against a real database: a registry row moved to an export month,
// every account at once, the posting generator restarted, and the code lookups.
#include "dataset/Provider.h"
#include "registries/pickers/UConsulta.h"
#include "registries/utilities/Acerto.h"
#include "registries/utilities/UAcerto.h"

#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using registries::Acerto;

namespace {

// The messages shown after a move that worked and after one the database refused.
const QString kSucesso = QStringLiteral("Operação Efetuada Com Sucesso!");
const QString kErro = QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");

// Two programmes, one with letters in its code, a PPATABPROGRAMAS row for 0010, one action and one
// unit; no insert sets DT_INSERIR, so every row starts null.
void cadastros(db::Connection &c)
{
    c.execute(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0010', 'EDUCAÇÃO BÁSICA')"));
    c.execute(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('AB1', 'PROGRAMA COM LETRAS')"));
    c.execute(QStringLiteral("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0010', 'ENSINO')"));
    c.execute(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENÇÃO')"));
    c.execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) "
                             "VALUES ('02', '001', '01', '0200101', 'SECRETARIA')"));
}

// The table and key column go into the statement text and the code is bound as a parameter; the
// raw value is returned, so a null date can be told apart.
db::Value dtInserir(db::Connection &c, const QString &table, const QString &key, const QString &code)
{
    return db::one<db::Value>(c, {QStringLiteral("SELECT DT_INSERIR FROM %1 WHERE %2 = ?").arg(table, key), {code}});
}

qint64 geradorAtual(db::Connection &c)
{
    // GEN_ID with an increment of 0 reads the generator's current value without moving it.
    return db::one<qint64>(c, QStringLiteral("SELECT GEN_ID(GEN_CONPLA_SAGRES_ID, 0) FROM RDB$DATABASE"));
}

}

class TestAcerto : public QObject {
    Q_OBJECT
private slots:
    void meses_data();
    void meses();
    void acertaCadastro_data();
    void acertaCadastro();
    void todasAsContasNumaTransacao();
    void reiniciaLancamentos_data();
    void reiniciaLancamentos();
    void reinicioRecusadoPeloUsuario();
    void consultaPorCodigo_data();
    void consultaPorCodigo();
    void formulario();
};

// Accepted: a month of one or two digits from 1 to 12, a dot and a four-digit year, with blanks
// allowed around it; anything else yields no date.
void TestAcerto::meses_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    QTest::newRow("two digits") << "03.2013" << QDate(2013, 3, 1);
    QTest::newRow("one digit") << "3.2013" << QDate(2013, 3, 1);
    QTest::newRow("blanks around") << " 12.2013 " << QDate(2013, 12, 1);
    QTest::newRow("month 13") << "13.2013" << QDate();
    QTest::newRow("month 0") << "0.2013" << QDate();
    QTest::newRow("slash") << "03/2013" << QDate();
    QTest::newRow("short year") << "03.13" << QDate();
    QTest::newRow("quote") << "03.2013' WHERE 1=1" << QDate();
    QTest::newRow("trailing text") << "3.2013x" << QDate();
}

void TestAcerto::meses()
{
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    // An empty result becomes an invalid QDate, which is what the rejected rows expect.
    QCOMPARE(Acerto::primeiroDiaDoMes(texto).value_or(QDate()), data);
}

void TestAcerto::acertaCadastro_data()
{
    QTest::addColumn<int>("cadastro");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QDate>("gravada");   // the row's DT_INSERIR afterwards (invalid: still empty)
    using R = Acerto::Resultado;
    // Row i of the table below may change only when i equals the cadastro's int, so the rows list
    // the registries in the order of the values of Programa, Acao and Unidade.
    const int prog = int(Acerto::Cadastro::Programa), acao = int(Acerto::Cadastro::Acao),
              unid = int(Acerto::Cadastro::Unidade);
    QTest::newRow("programme, March") << prog << "0010"
                                      << "03.2013" << int(R::Feito) << kSucesso << QDate(2013, 3, 1);
    QTest::newRow("programme, month of one digit") << prog << "0010"
                                                   << "3.2013" << int(R::Feito) << kSucesso << QDate(2013, 3, 1);
    QTest::newRow("action") << acao << "2001"
                            << "11.2013" << int(R::Feito) << kSucesso << QDate(2013, 11, 1);
    QTest::newRow("unit into the third month") << unid << "0200101"
                                               << "03.2013" << int(R::Feito) << kSucesso << QDate(2013, 3, 1);
    // Codes are matched exactly: a leading blank, another letter case, an extra digit or a quote
    // each find nothing and move nothing.
    QTest::newRow("code with blanks") << prog << " 0010"
                                      << "03.2013" << int(R::NaoEncontrado) << "Programa Não Encontrada" << QDate();
    QTest::newRow("code in another case") << prog << "ab1"
                                          << "03.2013" << int(R::NaoEncontrado) << "Programa Não Encontrada" << QDate();
    QTest::newRow("code longer than the column")
        << prog << "00100"
        << "03.2013" << int(R::NaoEncontrado) << "Programa Não Encontrada" << QDate();
    QTest::newRow("quote in the code") << acao << "2001' OR '1'='1"
                                       << "03.2013" << int(R::NaoEncontrado) << "Ação Não Encontrada" << QDate();
    QTest::newRow("unit not found") << unid << "0200199"
                                    << "03.2013" << int(R::NaoEncontrado) << "Unidade Não Encontrada" << QDate();
    // An empty month or code is reported before any lookup; a month that gives no date is also
    // FaltaMes, but with its own message.
    QTest::newRow("no month") << prog << "0010"
                              << "" << int(R::FaltaMes) << "Selecione um Referência Antes de Executar ..." << QDate();
    QTest::newRow("no code") << unid << ""
                             << "03.2013" << int(R::FaltaCodigo) << "Digite uma Unidade Antes de Executar ..."
                             << QDate();
    QTest::newRow("month that is no date") << prog << "0010"
                                           << "13.2013" << int(R::FaltaMes) << "Referência Inválida" << QDate();
}

void TestAcerto::acertaCadastro()
{
    QFETCH(int, cadastro);
    QFETCH(QString, codigo);
    QFETCH(QString, mes);
    QFETCH(int, resultado);
    QFETCH(QString, mensagem);
    QFETCH(QDate, gravada);
    TestDatabase tdb;
    cadastros(tdb.connection());
    MessageRecorder messages;
    Acerto acerto(tdb.connection());

    // Each call, whatever its result, shows exactly one message.
    QCOMPARE(int(acerto.acertaCadastro(Acerto::Cadastro(cadastro), codigo, mes)), resultado);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.sawText(mensagem), qPrintable(messages.texts().join('|')));

    const struct {
        const char *table, *key, *code;
    } rows[] = {
        {"TABPROGRAMA", "PROGRAMA", "0010"}, {"TABPROJATIV", "PROJATIV", "2001"}, {"TABUNIDADE", "CODLO", "0200101"}};
    // Only the chosen registry's row may have gained the date; the other two must still be null.
    for (int i = 0; i < 3; ++i) {
        const db::Value v = dtInserir(tdb.connection(), rows[i].table, rows[i].key, rows[i].code);
        QCOMPARE(v.isNull() ? QDate() : v.toDate(), i == cadastro ? gravada : QDate());
    }
    // AB1 is never the target, so a move of 0010 must not spread to other programmes.
    QVERIFY(dtInserir(tdb.connection(), "TABPROGRAMA", "PROGRAMA", "AB1").isNull());
}

void TestAcerto::todasAsContasNumaTransacao()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    c.execute(QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')"));
    // One bank account and one chart row, both without a month, so the move can be seen in each
    // table.
    c.execute(
        QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, BALCO, EMPRESA) VALUES ('1234-5', '001', '111201', 1)"));
    c.execute(QStringLiteral("INSERT INTO CONPLA (DT_INSERIR) VALUES (NULL)"));
    MessageRecorder messages;
    Acerto acerto(c);

    // The one-digit month "2.2013" puts 1 February 2013 in both tables.
    QCOMPARE(acerto.acertaTodasAsContas(QStringLiteral("2.2013")), Acerto::Resultado::Feito);
    QVERIFY(messages.sawText(kSucesso));
    QCOMPARE(db::one<QDate>(c, QStringLiteral("SELECT DT_INSERIR FROM DESCON")), QDate(2013, 2, 1));
    QCOMPARE(db::one<QDate>(c, QStringLiteral("SELECT DT_INSERIR FROM CONPLA")), QDate(2013, 2, 1));

    // The chart of accounts refuses a later month: the bank accounts keep theirs as well.
    c.execute(QStringLiteral("ALTER TABLE CONPLA ADD CONSTRAINT CHK_TESTE CHECK (DT_INSERIR < '01.03.2013')"));
    messages.clear();
    // QFAIL returns from the test rather than throwing, so the catch below cannot swallow the case
    // where no refusal came.
    try {
        acerto.acertaTodasAsContas(QStringLiteral("03.2013"));
        QFAIL("the database's refusal was not thrown");
    } catch (...) {
        // The caught refusal is reported through tellFalha, which shows kErro and nothing else.
        Acerto::tellFalha(std::current_exception());
    }
    QCOMPARE(messages.texts(), QStringList{kErro});
    // DESCON keeps February: the bank accounts' change was undone together with the refused chart
    // update.
    QCOMPARE(db::one<QDate>(c, QStringLiteral("SELECT DT_INSERIR FROM DESCON")), QDate(2013, 2, 1));
}

void TestAcerto::reiniciaLancamentos_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<qint64>("proximo");   // 0: refused, the generator untouched
    // The next number is the typed one plus one: "4321" gives 4322, "0" gives 1, and
    // 9223372036854775806 gives the qint64 maximum; 9223372036854775807 has no next value and is
    // refused, like letters, signs and extra text.
    QTest::newRow("last registered posting") << "4321" << qint64(4322);
    QTest::newRow("zero") << "0" << qint64(1);
    QTest::newRow("blanks around") << " 77 " << qint64(78);
    QTest::newRow("largest") << "9223372036854775806" << std::numeric_limits<qint64>::max();
    QTest::newRow("past the range") << "9223372036854775807" << qint64(0);
    QTest::newRow("letters") << "12a" << qint64(0);
    QTest::newRow("negative") << "-5" << qint64(0);
    QTest::newRow("statement") << "1; DROP TABLE CONPLA" << qint64(0);
}

void TestAcerto::reiniciaLancamentos()
{
    QFETCH(QString, numero);
    QFETCH(qint64, proximo);
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    // The generator starts from a known value, so a refused or cancelled restart can be seen to
    // leave it at 100.
    c.execute(QStringLiteral("ALTER SEQUENCE GEN_CONPLA_SAGRES_ID RESTART WITH 100"));
    MessageRecorder messages;
    // The confirmation question is answered Yes.
    messages.answerNext(ui::Answer::Yes);
    Acerto acerto(c);

    const Acerto::Resultado r = acerto.reiniciaLancamentos(numero);
    // A refused number is told to the user and returns FaltaCodigo, with the generator untouched.
    if (proximo == 0) {
        QCOMPARE(r, Acerto::Resultado::FaltaCodigo);
        QVERIFY(messages.sawText(QStringLiteral("Número de Lançamento Inválido")));
        QCOMPARE(geradorAtual(c), qint64(100));
        return;
    }
    QCOMPARE(r, Acerto::Resultado::Feito);
    // The first message is the Yes/No question, and some message names the next number.
    QCOMPARE(messages.shown().first().buttons, ui::Buttons::YesNo);
    QVERIFY(messages.sawText(QString::number(proximo)));
    QVERIFY(messages.sawText(kSucesso));
    // Drawing the next value shows the generator now yields exactly proximo.
    QCOMPARE(db::one<qint64>(c, QStringLiteral("SELECT NEXT VALUE FOR GEN_CONPLA_SAGRES_ID FROM RDB$DATABASE")),
             proximo);
}

void TestAcerto::reinicioRecusadoPeloUsuario()
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    c.execute(QStringLiteral("ALTER SEQUENCE GEN_CONPLA_SAGRES_ID RESTART WITH 100"));
    MessageRecorder messages;   // the question's default is "Não"
    Acerto acerto(c);
    // A valid number declined at the question returns Cancelado, and an empty one is refused as
    // FaltaCodigo; each shows one message, and the generator stays at 100.
    QCOMPARE(acerto.reiniciaLancamentos(QStringLiteral("5")), Acerto::Resultado::Cancelado);
    QCOMPARE(acerto.reiniciaLancamentos(QString()), Acerto::Resultado::FaltaCodigo);
    QCOMPARE(messages.texts().size(), 2);
    QCOMPARE(geradorAtual(c), qint64(100));
}

void TestAcerto::consultaPorCodigo_data()
{
    QTest::addColumn<int>("cadastro");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    const int prog = int(Acerto::Cadastro::Programa), unid = int(Acerto::Cadastro::Unidade);
    // The search matches any part of the code regardless of case and takes % and a quote as plain
    // characters: "01" finds 0010, "b" finds AB1, and "2001" finds unit 0200101.
    QTest::newRow("everything") << prog << "" << QStringList{"0010", "AB1"};
    QTest::newRow("lower-case letter") << prog << "b" << QStringList{"AB1"};
    QTest::newRow("contains") << prog << "01" << QStringList{"0010"};
    QTest::newRow("longer than the code") << prog << "00100" << QStringList{};
    QTest::newRow("percent is itself") << prog << "%" << QStringList{};
    QTest::newRow("quote") << unid << "'" << QStringList{};
    QTest::newRow("unit") << unid << "2001" << QStringList{"0200101"};
}

void TestAcerto::consultaPorCodigo()
{
    QFETCH(int, cadastro);
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    TestDatabase tdb;
    cadastros(tdb.connection());
    const Acerto::Consulta consulta = Acerto::consulta(Acerto::Cadastro(cadastro));
    const db::Sql sql = Acerto::pesquisa(consulta, texto);
    dataset::ClientDataSet rows;
    // The built statement is opened through the dataset provider into a client data set, and the
    // codes are read from the lookup's code field.
    dataset::Provider(tdb.connection(), sql).open(rows);
    QStringList found;
    for (int i = 0; i < rows.recordCount(); ++i)
        found << rows.valueAt(i, consulta.codigo).toString();
    // Sorted, so the comparison does not depend on the query's row order.
    found.sort();
    QCOMPARE(found, codigos);
    QVERIFY(rows.fieldIndex(QStringLiteral("DT_INSERIR")) >= 0);   // the user sees each row's month
}

void TestAcerto::formulario()
{
    TestDatabase tdb;
    cadastros(tdb.connection());
    MessageRecorder messages;
    TfrmAcerto form(tdb.connection());
    form.show();
    // The month boxes list the twelve months of 2013 as "MM.YYYY".
    QCOMPARE(form.cboAno->count(), 12);
    QCOMPARE(form.cboAno->itemText(0), QStringLiteral("01.2013"));
    QCOMPARE(form.cboAno3->itemText(11), QStringLiteral("12.2013"));

    // No month chosen: "Executar" with only a code asks for the month and moves nothing.
    for (QComboBox *mes : {form.cboAno, form.cboAno2, form.cboAno3})
        QVERIFY2(mes->currentText().isEmpty(), qPrintable(mes->objectName()));
    // With only the unit code filled and no month chosen, its button asks for a month and leaves
    // DT_INSERIR null.
    form.Edit3->setText(QStringLiteral("0200101"));
    form.BitBtn4->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Selecione um Referência Antes de Executar ...")});
    QVERIFY(dtInserir(tdb.connection(), "TABUNIDADE", "CODLO", "0200101").isNull());
    messages.clear();

    // The lookup finds the programme by part of its code and hands it to the box.
    whenShown<TfrmCosulta>([](TfrmCosulta *d) {
        // Runs when the lookup dialog appears: it searches for "b" and confirms, so the lookup
        // button fills Edit1 with the only match, AB1.
        d->ED->setText(QStringLiteral("b"));
        d->SpeedButton1->click();
        d->btnOK->click();
    });
    form.btnconsulta->click();
    QCOMPARE(form.Edit1->text(), QStringLiteral("AB1"));

    // Index 4 is "05.2013", so the programme moves to 1 May 2013.
    form.cboAno->setCurrentIndex(4);
    form.BitBtn1->click();
    QCOMPARE(messages.texts(), QStringList{kSucesso});
    QCOMPARE(dtInserir(tdb.connection(), "TABPROGRAMA", "PROGRAMA", "AB1").toDate(), QDate(2013, 5, 1));

    // A month typed by hand with one digit.
    messages.clear();
    form.Edit2->setText(QStringLiteral("2001"));
    // A month typed by hand into the editable box is accepted as well.
    form.cboAno2->setEditText(QStringLiteral("7.2013"));
    form.BitBtn2->click();
    QCOMPARE(messages.texts(), QStringList{kSucesso});
    QCOMPARE(dtInserir(tdb.connection(), "TABPROJATIV", "PROJATIV", "2001").toDate(), QDate(2013, 7, 1));
    QVERIFY(!form.BitBtn3->isVisible());
}

QTEST_MAIN(TestAcerto)
#include "tst_acerto.moc"
