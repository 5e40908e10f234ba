// The bank accounts' export months: the entity and account filters, dates set one by one or for every
// listed account, one save of them all (or none, naming the refused accounts), and no change dropped
// without asking.
#include "registries/DateEdit.h"
#include "registries/utilities/ContaCorrente.h"
#include "registries/utilities/UContaCorrentePI.h"

#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using registries::ContaCorrente;

namespace {

void contas(db::Connection &c)
{
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'FUNDO DE SAÚDE')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, 'CÂMARA')"));
    c.execute(QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')"));
    const struct {
        const char *conta;
        int empresa;
    } rows[] = {{"1234-5", 1}, {"9123-0", 2}, {"123", 2}, {"50%_X", 1}, {"D'AGUA", 12}, {"777", 12}};
    for (const auto &r : rows)
        c.execute({QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA) "
                                  "VALUES (?, '001', '0123', 'MOVIMENTO', '111201', ?)"),
                   {QString::fromUtf8(r.conta), r.empresa}});
}

QStringList listadas(ContaCorrente &cc)
{
    QStringList out;
    for (int i = 0; i < cc.lista().recordCount(); ++i)
        out << cc.lista().valueAt(i, QStringLiteral("CONTA")).toString();
    return out;
}

QStringList gravadas(db::Connection &c)
{
    QStringList out;
    db::Query q(c, QStringLiteral("SELECT CONTA, DT_INSERIR FROM DESCON WHERE DT_INSERIR IS NOT NULL ORDER BY CONTA"));
    q.execute();
    while (q.next())
        out << q.text(0) + u'=' + q.date(1).toString(Qt::ISODate);
    return out;
}

}

class TestContaCorrente : public QObject {
    Q_OBJECT
private slots:
    void entidades();
    void filtra_data();
    void filtra();
    void alteraTodasSoAsListadas();
    void recusadasNaoGravamNadaESaoNomeadas();
    void formularioPerguntaAntesDeDescartar();
    void dataDigitadaNaGrade_data();
    void dataDigitadaNaGrade();
};

void TestContaCorrente::entidades()
{
    TestDatabase tdb;
    contas(tdb.connection());
    ContaCorrente cc(tdb.connection());
    QStringList textos;
    QList<int> codigos;
    for (const auto &e : cc.entidades()) {
        textos << e.text;
        codigos << e.code;
    }
    QCOMPARE(textos, (QStringList{"00 - CONSOLIDADO", "01 - PREFEITURA MUNICIPAL",
                                  QStringLiteral("02 - FUNDO DE SAÚDE"), QStringLiteral("12 - CÂMARA")}));
    QCOMPARE(codigos, (QList<int>{0, 1, 2, 12}));
}

void TestContaCorrente::filtra_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperadas");
    QTest::newRow("every account, by number")
        << 0 << "" << QStringList{"123", "1234-5", "50%_X", "777", "9123-0", "D'AGUA"};
    QTest::newRow("entity 2 containing 123") << 2 << "123" << QStringList{"123", "9123-0"};
    QTest::newRow("entity of two digits") << 12 << "" << QStringList{"777", "D'AGUA"};
    QTest::newRow("percent is itself") << 0 << "%" << QStringList{"50%_X"};
    QTest::newRow("underscore is itself") << 0 << "_" << QStringList{"50%_X"};
    QTest::newRow("quote") << 0 << "'" << QStringList{"D'AGUA"};
    QTest::newRow("longer than the column") << 0 << "1234-5678901234" << QStringList{};
}

void TestContaCorrente::filtra()
{
    QFETCH(int, empresa);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperadas);
    TestDatabase tdb;
    contas(tdb.connection());
    ContaCorrente cc(tdb.connection());
    cc.filtra(empresa, texto);
    QCOMPARE(listadas(cc), esperadas);
}

void TestContaCorrente::alteraTodasSoAsListadas()
{
    TestDatabase tdb;
    contas(tdb.connection());
    MessageRecorder messages;
    ContaCorrente cc(tdb.connection());
    cc.filtra(2, {});

    QVERIFY(!cc.alteraTodas(QDate()));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Data Inválida!")});
    QVERIFY(!cc.temAlteracoes());

    // The day as chosen, not moved to the first of the month; one account then typed apart.
    QVERIFY(cc.alteraTodas(QDate(2013, 3, 15)));
    QVERIFY(cc.alteraData(0, QStringLiteral("02/04/2013")));
    QVERIFY(gravadas(tdb.connection()).isEmpty());   // nothing written before "Salvar"
    messages.clear();
    QVERIFY(cc.salva());
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
    QCOMPARE(gravadas(tdb.connection()), (QStringList{"123=2013-04-02", "9123-0=2013-03-15"}));
    QVERIFY(!cc.temAlteracoes());

    // A date typed that is no date changes nothing; an empty one clears the account's month.
    messages.clear();
    QVERIFY(!cc.alteraData(1, QStringLiteral("31/02/2013")));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Data Inválida!")});
    QVERIFY(cc.alteraData(1, QString()));
    QVERIFY(cc.salva());
    QCOMPARE(gravadas(tdb.connection()), QStringList{"123=2013-04-02"});
}

void TestContaCorrente::recusadasNaoGravamNadaESaoNomeadas()
{
    TestDatabase tdb;
    contas(tdb.connection());
    MessageRecorder messages;
    ContaCorrente cc(tdb.connection());
    cc.filtra(0, {});
    QVERIFY(cc.alteraTodas(QDate(2013, 5, 1)));
    // Another user removes one account meanwhile.
    tdb.connection().execute(QStringLiteral("DELETE FROM DESCON WHERE CONTA = '777'"));

    QVERIFY(!cc.salva());
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.sawText(QStringLiteral("Conta 777")));
    QVERIFY(!messages.sawText(QStringLiteral("Conta 123")));
    QVERIFY(gravadas(tdb.connection()).isEmpty());
    QVERIFY(cc.temAlteracoes());   // what was typed stays, to be saved once the account is dealt with
}

void TestContaCorrente::formularioPerguntaAntesDeDescartar()
{
    TestDatabase tdb;
    contas(tdb.connection());
    MessageRecorder messages;
    // The form works on the shared connection without ending anyone's transaction.
    db::Transaction outra(tdb.connection());
    TfrmContaCorrentePI form(tdb.connection());
    form.show();
    QCOMPARE(form.cboEnt->count(), 4);
    QCOMPARE(form.wwDBGrid1->model()->rowCount(), 6);

    QAbstractItemModel *model = form.wwDBGrid1->model();
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x80, 0x80));
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("20/03/2013")));
    QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("20/03/2013"));
    QVERIFY(model->data(model->index(0, 0), Qt::BackgroundRole).value<QColor>() != QColor(0xFF, 0x80, 0x80));

    // "Filtrar" with a pending date asks; "Não" keeps the list and the date.
    form.cboEnt->setCurrentIndex(2);
    messages.answerNext(ui::Answer::No);
    form.BitAplicar->click();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().buttons, ui::Buttons::YesNo);
    QCOMPARE(model->rowCount(), 6);
    QVERIFY(form.core().temAlteracoes());

    // "Voltar" asks as well.
    messages.answerNext(ui::Answer::No);
    form.btncancelar->click();
    QVERIFY(form.isVisible());

    // "Sim" drops the date and filters by the chosen entity's code.
    messages.answerNext(ui::Answer::Yes);
    form.BitAplicar->click();
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(!form.core().temAlteracoes());

    form.EvDateEdit1->setDate(QDate(2013, 6, 1));
    form.BitAlterar->click();
    messages.clear();
    form.btnOK->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Informações Salvas Com Sucesso!")});
    form.btncancelar->click();   // nothing pending: no question
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(!form.isVisible());

    QVERIFY(outra.isActive());
    outra.commit();
    QCOMPARE(gravadas(tdb.connection()), (QStringList{"123=2013-06-01", "9123-0=2013-06-01"}));
}

void TestContaCorrente::dataDigitadaNaGrade_data()
{
    QTest::addColumn<QString>("antes");   // the cell's date before typing ("" for none)
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");   // the cell afterwards
    QTest::addColumn<bool>("recusada");      // "Data Inválida!"
    QTest::newRow("digits only") << ""
                                 << "15032013"
                                 << "15/03/2013" << false;
    QTest::newRow("with slashes") << ""
                                  << "15/03/2013"
                                  << "15/03/2013" << false;
    QTest::newRow("over another date") << "20/01/2013"
                                       << "15032013"
                                       << "15/03/2013" << false;
    QTest::newRow("no such day") << ""
                                 << "31022013"
                                 << "" << true;
}

// A date typed in the grid goes through the record forms' date edit: digits alone are a date. The open
// editor shows the whole date, and the grid takes it back without Qt's complaints about its editor.
void TestContaCorrente::dataDigitadaNaGrade()
{
    QFETCH(QString, antes);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(bool, recusada);
    static QStringList avisosDoQt;
    avisosDoQt.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &texto) { avisosDoQt << texto; });
    const auto restaura = qScopeGuard([anterior] { qInstallMessageHandler(anterior); });
    TestDatabase tdb;
    contas(tdb.connection());
    MessageRecorder messages;
    TfrmContaCorrentePI form(tdb.connection());
    QFont grande = form.font();   // a screen with large fonts: the date column grows with them
    grande.setPointSize(16);
    form.setFont(grande);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAbstractItemModel *model = form.wwDBGrid1->model();
    if (!antes.isEmpty())
        QVERIFY(model->setData(model->index(0, 0), antes));
    form.wwDBGrid1->setFocus();
    form.wwDBGrid1->setCurrentIndex(model->index(0, 0));
    QTest::keyClicks(form.wwDBGrid1, digitado.left(1));   // the first key opens the cell's editor
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != form.wwDBGrid1);
    QTest::keyClicks(editor, digitado.mid(1));
    // The cursor after the last digit, and the first digit still at the editor's left edge.
    auto *data = qobject_cast<QLineEdit *>(editor);
    QVERIFY(data);
    QCOMPARE(data->cursorPosition(), 10);
    data->grab();   // painted, the edit scrolls to show its cursor when the date does not fit
    QCOMPARE(data->cursorPositionAt(QPoint(0, data->height() / 2)), 0);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(messages.sawText("Data Inválida!") || model->data(model->index(0, 0)).toString() != antes, true);
    QCOMPARE(messages.sawText("Data Inválida!"), recusada);
    QCOMPARE(model->data(model->index(0, 0)).toString(), recusada ? antes : mostrado);
    QTest::qWait(50);   // the editor's queued close
    QCOMPARE(form.wwDBGrid1->currentIndex().row(), 0);
    for (const QString &aviso : std::as_const(avisosDoQt))
        QVERIFY2(!aviso.contains(QStringLiteral("does not belong to this view")), qPrintable(aviso));
}

QTEST_MAIN(TestContaCorrente)
#include "tst_conta_corrente.moc"
