// The link to the database lost under a form (the server stopped, an administrator ended the attachment): each
// form's message keeps its own text and says, in Portuguese, that the connection was lost and what to do,
// Firebird's text after it; nothing is said to have been saved.
#include "registries/mappings/USagreEntidade.h"
#include "registries/records/UAgPolitico.h"
#include "registries/utilities/UAcerto.h"
#include "registries/utilities/UContaCorrentePI.h"
#include "registries/utilities/UParamCaixa.h"

#include "MappingFormCells.h"
#include "RegistryFixture.h"
#include "support/MessageRecorder.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <functional>

namespace {

// The lost-connection paragraph that each row's expected message continues with. Each row puts its
// own heading in front of it, and the two trailing "\r" leave a blank line before the database's
// own text, which the test requires to follow.
const QString kPerdida =
    QStringLiteral("A conexão com o banco de dados foi perdida: o servidor parou ou a rede caiu.\r"
                   "O que estava sendo feito pode não ter sido gravado. Verifique o servidor e a rede e tente "
                   "novamente; se o erro continuar, feche o sistema e abra-o novamente.\r\r");

// What a row does: open its form on the connection and make it ready; then, once the attachment is gone, act.
struct Case {
    // Builds the form on the connection and takes it up to, but not through, the call that must
    // reach the database. The shared_ptr keeps the form alive while act runs.
    std::function<std::shared_ptr<QWidget>(db::Connection &)> open;
    // The one call made after the attachment has ended; it gets the form as a QWidget and casts
    // back to the type that open built.
    std::function<void(QWidget &)> act;
};

// Picks a row's Case by comparing its name. A name that matches no branch falls through to the
// last one, so "acerto" and any unknown name both get the acerto form.
Case caseNamed(const QString &name)
{
    // A new agent with a tax number and a name filled in, so the later OK click tries to write a
    // record.
    if (name == u"agent saved")
        return {[](db::Connection &c) {
                    auto form = std::make_shared<TFrmAgPolitico>(c);
                    show(*form);
                    form->BitInsirir->click();
                    form->DBEdit9->setText(QStringLiteral("529.982.247-25"));
                    form->DBEdit2->setText(QStringLiteral("MARIA"));
                    return form;
                },
                [](QWidget &w) { static_cast<TFrmAgPolitico &>(w).BitOkClick(); }};
    if (name == u"agent navigated")
        return {[](db::Connection &c) {
                    // Two agents exist before the form opens, so jumping to the last one has to
                    // read from the database.
                    fixture::addAgent(c, QStringLiteral("ANA"));
                    fixture::addAgent(c, QStringLiteral("BIA"));
                    auto form = std::make_shared<TFrmAgPolitico>(c);
                    show(*form);
                    return form;
                },
                [](QWidget &w) { static_cast<TFrmAgPolitico &>(w).spLastClick(); }};
    if (name == u"entity codes saved")
        return {[](db::Connection &c) {
                    fixture::units(c);
                    auto form = std::make_shared<TFSagreEntidade>(c);
                    show(*form);
                    // The change is set through the form's core rather than the grid, so it is
                    // pending when OK is clicked.
                    form->core().setValue(QStringLiteral("CODAUDESP"), qint64(777));
                    return form;
                },
                [](QWidget &w) { static_cast<TFSagreEntidade &>(w).btnOKClick(); }};
    if (name == u"cash account saved")
        return {[](db::Connection &c) {
                    auto form = std::make_shared<TFrmParamCaixa>(c);
                    form->show();
                    form->DBEdit1->setText(QStringLiteral("31110101"));
                    return form;
                },
                [](QWidget &w) { static_cast<TFrmParamCaixa &>(w).btnOKClick(); }};
    if (name == u"bank-account months saved")
        return {[](db::Connection &c) {
                    // One entity, one bank and one account: just enough for the grid to have a row
                    // 0 to type a date into. setData only stages it.
                    c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
                    c.execute(QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')"));
                    c.execute(QStringLiteral("INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO, EMPRESA) "
                                             "VALUES ('1234-5', '001', '0123', 'MOVIMENTO', '111201', 1)"));
                    auto form = std::make_shared<TfrmContaCorrentePI>(c);
                    form->show();
                    QAbstractItemModel *model = form->wwDBGrid1->model();
                    model->setData(model->index(0, 0), QStringLiteral("20/03/2013"));
                    return form;
                },
                [](QWidget &w) { static_cast<TfrmContaCorrentePI &>(w).btnOKClick(); }};
    // "acerto"
    return {[](db::Connection &c) {
                auto form = std::make_shared<TfrmAcerto>(c);
                form->show();
                // A year is chosen before BitBtn3Click runs the operation that reports "Operação
                // Cancelada" on failure.
                form->cboAno->setCurrentIndex(2);
                return form;
            },
            [](QWidget &w) { static_cast<TfrmAcerto &>(w).BitBtn3Click(); }};
}

}

class TestLostConnection : public QObject {
    Q_OBJECT
private slots:
    void formsSayTheConnectionWasLost_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("begins");   // the message up to Firebird's text
        const QString generic = QStringLiteral("Ocorreram Problemas...\r") + kPerdida;
        QTest::newRow("agent saved") << "agent saved" << generic;
        QTest::newRow("agent navigated") << "agent navigated"
                                         << QStringLiteral("Erro ao Abrir o Registro!\r\r") + kPerdida;
        QTest::newRow("entity codes saved") << "entity codes saved" << generic;
        QTest::newRow("cash account saved") << "cash account saved" << generic;
        QTest::newRow("bank-account months saved") << "bank-account months saved" << generic;
        // The "acerto" case is the one this row's name does not reach through a matching branch;
        // it relies on the fall-through.
        QTest::newRow("all accounts given a month")
            << "acerto" << QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada\r\r") + kPerdida;
    }
    void formsSayTheConnectionWasLost()
    {
        QFETCH(QString, form);
        QFETCH(QString, begins);
        TestDatabase tdb;
        const Case c = caseNamed(form);
        MessageRecorder messages;
        // The recorder already exists, so any message raised while the form is being set up is
        // caught by the next check.
        const std::shared_ptr<QWidget> w = c.open(tdb.connection());
        // Setup must be silent; otherwise the count of exactly one message below would include
        // setup noise.
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
        // The link is cut only after setup has succeeded, so the failure comes from act alone.
        tdb.endOtherAttachments();
        c.act(*w);
        QCOMPARE(messages.shown().size(), 1);
        const QString text = messages.shown().first().text;
        // The message starts with the form's heading and the lost-connection paragraph, and it
        // must be longer than that prefix.
        QVERIFY2(text.startsWith(begins), qPrintable(text));
        QVERIFY2(text.size() > begins.size(), "Firebird's own text follows");
    }
};

QTEST_MAIN(TestLostConnection)
#include "tst_lost_connection.moc"
