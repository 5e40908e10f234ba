// A registry save that meets another user's lock: after the lock wait it says so in Portuguese, the program
// goes on (Firebird calls the conflict a deadlock, which must not end it) and the typed record stays in the
// form, in edit state, to be saved again once the other user is done. A deletion that meets it says the
// record was not deleted (nothing was typed) and can be deleted again.
#include "registries/records/UAgPolitico.h"
#include "registries/records/UAgPoliticoGestorUnidade.h"
#include "shell/TrataErro.h"

#include "MappingFormCells.h"
#include "RegistryFixture.h"
#include "support/MessageRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestRegistryLock : public QObject {
    Q_OBJECT
private slots:
    void saveAgainAfterAnotherUsersLock();
    void deleteAgainAfterAnotherUsersLock();
    void deleteAllAgainAfterAnotherUsersLock();
};

void TestRegistryLock::saveAgainAfterAnotherUsersLock()
{
    TestDatabase tdb;
    db::Connection &other = tdb.connection();
    const qint64 code = fixture::addAgent(other, QStringLiteral("MARIA DA CONCEIÇÃO"));
    db::ConnectionParams params = other.params();
    params.lockTimeout = 1;   // ESPERA_BLOQUEIO
    db::Connection mine(params);
    bool ended = false;
    setProgramEndHook([&] { ended = true; });
    MessageRecorder messages;

    TFrmAgPolitico form(mine);
    show(form);
    form.spFirst->click();
    form.BitAlterar->click();
    const QString typed = QStringLiteral("MARIA DA CONCEIÇÃO D'ÁVILA ALBUQUERQUE E SOUZA");
    form.DBEdit2->setText(typed);

    db::Transaction holder(other);   // another user is changing the same agent
    holder.execute({QStringLiteral("UPDATE ROZOV_AGENTEPOLITICO SET EMAIL = 'x@y' WHERE CODIGO = ?"), {code}});
    form.BitOk->click();
    QCOMPARE(messages.shown().size(), 1);
    const QString text = messages.shown().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Outro usuário está alterando este registro")), qPrintable(text));
    QVERIFY(!ended);
    QVERIFY(form.isEditState());
    QVERIFY(form.BitOk->isEnabled());
    QCOMPARE(form.DBEdit2->text(), typed);
    QCOMPARE(form.core().record().value("NOME").toString(), typed);

    holder.rollback();
    messages.clear();
    form.BitOk->click();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('|')));
    QVERIFY(!form.isEditState());
    QCOMPARE(db::one<QString>(mine, {QStringLiteral("SELECT NOME FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?"), {code}}),
             typed);
    form.close();
    mine.close();
    setProgramEndHook({});
}

void TestRegistryLock::deleteAgainAfterAnotherUsersLock()
{
    TestDatabase tdb;
    db::Connection &other = tdb.connection();
    const qint64 code = fixture::addAgent(other, QStringLiteral("JOSÉ D'ÁVILA DE ALBUQUERQUE"));
    db::ConnectionParams params = other.params();
    params.lockTimeout = 1;
    db::Connection mine(params);
    bool ended = false;
    setProgramEndHook([&] { ended = true; });
    MessageRecorder messages;

    TFrmAgPolitico form(mine);
    show(form);
    db::Transaction holder(other);
    holder.execute({QStringLiteral("UPDATE ROZOV_AGENTEPOLITICO SET EMAIL = 'x@y' WHERE CODIGO = ?"), {code}});
    messages.answerNext(ui::Answer::Yes);
    form.BitExcluir->click();
    QCOMPARE(messages.shown().size(), 2);   // the question, then the lock
    QCOMPARE(messages.shown().last().text,
             QStringLiteral("Outro usuário está alterando este registro e o tempo de espera terminou.\r"
                            "O registro não foi excluído.\r\rExclua-o novamente quando ele terminar."));
    QVERIFY(!ended);
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("JOSÉ D'ÁVILA DE ALBUQUERQUE"));

    holder.rollback();
    messages.clear();
    messages.answerNext(ui::Answer::Yes);
    form.BitExcluir->click();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(db::one<qint64>(mine, QStringLiteral("SELECT COUNT(*) FROM ROZOV_AGENTEPOLITICO")), 0);
    form.close();
    mine.close();
    setProgramEndHook({});
}

void TestRegistryLock::deleteAllAgainAfterAnotherUsersLock()
{
    TestDatabase tdb;
    db::Connection &other = tdb.connection();
    fixture::units(other);
    const qint64 agent = fixture::addAgent(other, QStringLiteral("ANA"));
    other.execute({QStringLiteral("INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) "
                                  "VALUES (0, ?, '20010', '01.01.2013')"),
                   {agent}});
    db::ConnectionParams params = other.params();
    params.lockTimeout = 1;
    db::Connection mine(params);
    bool ended = false;
    setProgramEndHook([&] { ended = true; });
    MessageRecorder messages;

    TFrmAgPoliticoGestorUnidade form(mine);
    show(form);
    db::Transaction holder(other);
    holder.execute(QStringLiteral("UPDATE ROZOV_GESTOR SET DTFIM = '31.12.2013'"));
    messages.answerNext(ui::Answer::Yes);
    form.BitExcluirTodos->click();
    QCOMPARE(messages.shown().size(), 2);   // the question, then the lock
    QCOMPARE(messages.shown().last().text,
             QStringLiteral("Outro usuário está alterando um destes registros e o tempo de espera terminou.\r"
                            "Nenhum registro foi excluído.\r\rExclua-os novamente quando ele terminar."));
    QVERIFY(!ended);

    holder.rollback();
    messages.clear();
    messages.answerNext(ui::Answer::Yes);
    form.BitExcluirTodos->click();
    QCOMPARE(messages.texts().last(), QStringLiteral("Operação Realizada com Sucesso!"));
    QCOMPARE(db::one<qint64>(mine, QStringLiteral("SELECT COUNT(*) FROM ROZOV_GESTOR")), 0);
    form.close();
    mine.close();
    setProgramEndHook({});
}

QTEST_MAIN(TestRegistryLock)
#include "tst_registry_lock.moc"
