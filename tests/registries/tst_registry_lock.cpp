// A registry save that meets another user's lock: after the lock wait it says so in Portuguese, the program
// goes on (Firebird calls the conflict a deadlock, which must not end it) and the typed record stays in the
// form, in edit state, to be saved again once the other user is done. A deletion that meets it says the
// record was not deleted (nothing was typed) and can be deleted again. Two users with the same record on
// screen: the later save of a field the other saved meanwhile is refused and says so, theirs kept and what
// was typed left on screen; changes to different fields both stay.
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
    void anotherUsersSaveIsNotOverwritten_data();
    void anotherUsersSaveIsNotOverwritten();
    void deleteAfterAnotherUsersSave();
};

void TestRegistryLock::saveAgainAfterAnotherUsersLock()
{
    TestDatabase tdb;
    db::Connection &other = tdb.connection();
    const qint64 code = fixture::addAgent(other, QStringLiteral("MARIA DA CONCEIÇÃO"));
    db::ConnectionParams params = other.params();
    // A short lock wait lets the blocked save give up quickly instead of holding the test until
    // the other transaction ends.
    params.lockTimeout = 1;   // ESPERA_BLOQUEIO
    db::Connection mine(params);
    bool ended = false;
    // The hook swaps program termination for setting a flag, so the test can check that the lock
    // conflict did not take the ending path; the slot clears it again before returning.
    setProgramEndHook([&] { ended = true; });
    // The recorder keeps the messages the code shows so their texts can be checked, and answerNext
    // sets the reply to the next question asked.
    MessageRecorder messages;

    TFrmAgPolitico form(mine);
    show(form);
    // The database holds only the agent just added, so spFirst lands on it; BitAlterar then puts
    // the form into edit state before the name is typed.
    form.spFirst->click();
    form.BitAlterar->click();
    // The typed name is longer than the stored one and carries an apostrophe and accented letters,
    // so the check that it survives the refused save covers those characters too.
    const QString typed = QStringLiteral("MARIA DA CONCEIÇÃO D'ÁVILA ALBUQUERQUE E SOUZA");
    form.DBEdit2->setText(typed);

    // The holder's transaction stays open until rollback, so its UPDATE keeps the agent's row
    // locked while the form tries to save it.
    db::Transaction holder(other);   // another user is changing the same agent
    holder.execute({QStringLiteral("UPDATE ROZOV_AGENTEPOLITICO SET EMAIL = 'x@y' WHERE CODIGO = ?"), {code}});
    form.BitOk->click();
    // Exactly one message is shown: the lock notice, with no database error added to it.
    QCOMPARE(messages.shown().size(), 1);
    const QString text = messages.shown().first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Outro usuário está alterando este registro")), qPrintable(text));
    QVERIFY(!ended);
    // Edit state, an enabled OK button, the edit's text and the dataset's NOME all still hold what
    // was typed, so pressing OK again retries that value without retyping.
    QVERIFY(form.isEditState());
    QVERIFY(form.BitOk->isEnabled());
    QCOMPARE(form.DBEdit2->text(), typed);
    QCOMPARE(form.core().record().value("NOME").toString(), typed);

    // Rolling back releases the lock; the second OK must then save with no message at all and
    // leave edit state.
    holder.rollback();
    messages.clear();
    form.BitOk->click();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('|')));
    QVERIFY(!form.isEditState());
    // The name is read back through mine to prove the typed value, not the old one, reached the
    // table.
    QCOMPARE(db::one<QString>(mine, {QStringLiteral("SELECT NOME FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?"), {code}}),
             typed);
    // The form is closed before the connection it was built on; the hook is then cleared because
    // its lambda captures the local flag by reference.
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

    // No spFirst click here: the check on DBEdit2 shows the form already has the agent on screen
    // when it opens.
    TFrmAgPolitico form(mine);
    show(form);
    db::Transaction holder(other);
    holder.execute({QStringLiteral("UPDATE ROZOV_AGENTEPOLITICO SET EMAIL = 'x@y' WHERE CODIGO = ?"), {code}});
    // Answering Yes to the delete question lets the delete go ahead and run into the lock.
    messages.answerNext(ui::Answer::Yes);
    form.BitExcluir->click();
    QCOMPARE(messages.shown().size(), 2);   // the question, then the lock
    QCOMPARE(messages.shown().last().text,
             QStringLiteral("Outro usuário está alterando este registro e o tempo de espera terminou.\r"
                            "O registro não foi excluído.\r\rExclua-o novamente quando ele terminar."));
    QVERIFY(!ended);
    // The name is still on screen, so the record was kept in the form as well as in the table.
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("JOSÉ D'ÁVILA DE ALBUQUERQUE"));

    holder.rollback();
    messages.clear();
    messages.answerNext(ui::Answer::Yes);
    form.BitExcluir->click();
    // After the rollback only the delete question is shown, and the table ends up empty.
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
    // This manager row gives the delete-all something to delete that the holder can lock.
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
    // The UPDATE has no WHERE, so it locks every manager row, here just the one inserted above.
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
    // After the rollback the delete-all goes through; the success text is the last message and the
    // table is empty.
    QCOMPARE(messages.texts().last(), QStringLiteral("Operação Realizada com Sucesso!"));
    QCOMPARE(db::one<qint64>(mine, QStringLiteral("SELECT COUNT(*) FROM ROZOV_GESTOR")), 0);
    form.close();
    mine.close();
    setProgramEndHook({});
}

void TestRegistryLock::anotherUsersSaveIsNotOverwritten_data()
{
    QTest::addColumn<QString>("theirField");   // the edit each user types in
    QTest::addColumn<QString>("myField");
    QTest::addColumn<bool>("refused");
    // The same field on both sides is refused; different fields let both changes stay.
    QTest::newRow("same field") << "DBEdit3"
                                << "DBEdit3" << true;   // RG
    QTest::newRow("different fields") << "DBEdit3"
                                      << "DBEdit6" << false;   // RG, EMAIL
}

void TestRegistryLock::anotherUsersSaveIsNotOverwritten()
{
    QFETCH(QString, theirField);
    QFETCH(QString, myField);
    QFETCH(bool, refused);
    TestDatabase tdb;
    const qint64 code = fixture::addAgent(tdb.connection(), QStringLiteral("JOÃO D'ÁVILA"));
    // The forms use two separate connections to one database, one per user.
    db::Connection theirs(tdb.params());
    db::Connection mine(tdb.params());
    MessageRecorder messages;
    // The lambda maps the edit name to a column, DBEdit3 to RG and any other name to EMAIL, and
    // reads it through mine; for example value("DBEdit6") selects EMAIL.
    auto value = [&](const QString &edit) {
        const QString column = edit == "DBEdit3" ? QStringLiteral("RG") : QStringLiteral("EMAIL");
        return db::one<db::Value>(
                   mine, {QStringLiteral("SELECT %1 FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?").arg(column), {code}})
            .toString();
    };

    // Both have the agent on screen, then the other user saves first.
    TFrmAgPolitico other(theirs);
    TFrmAgPolitico form(mine);
    show(other);
    show(form);
    // The form reads the agent before the other user saves, so its copy is the one from before
    // that save, which is what makes the later save stale.
    form.spFirst->click();
    other.spFirst->click();
    other.BitAlterar->click();
    other.findChild<QLineEdit *>(theirField)->setText(QStringLiteral("5555555"));
    other.BitOk->click();
    QVERIFY(!other.isEditState());
    QVERIFY(messages.shown().isEmpty());

    show(form);
    form.BitAlterar->click();
    QLineEdit *typed = form.findChild<QLineEdit *>(myField);
    typed->setText(QStringLiteral("7777777"));
    form.BitOk->click();
    // In both rows the other user's value stays stored after this save.
    QCOMPARE(value(theirField), QStringLiteral("5555555"));
    // With different fields there is no message and the second value is stored next to the first.
    if (!refused) {
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('|')));
        QCOMPARE(value(myField), QStringLiteral("7777777"));
        return;
    }
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Outro usuário alterou ou excluiu este registro depois que você o abriu.\r"
                                        "Nada foi salvo: o que você digitou continua na tela.\r\r"
                                        "Clique em Cancelar para ver o registro como ele está agora e altere-o "
                                        "novamente.")});
    QVERIFY(form.isEditState());
    QCOMPARE(typed->text(), QStringLiteral("7777777"));
    messages.clear();
    // The form still holds the copy read before the other save, so the second OK is checked
    // against it and refused again.
    form.BitOk->click();   // saving again, still unseen, is refused again
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(value(theirField), QStringLiteral("5555555"));

    // Cancelar shows the record as the other user left it; typed again on that, the save goes through.
    messages.clear();
    // Cancelar rereads the row, so the edit now shows the other user's 5555555; typed over that
    // current copy, the same change then saves.
    form.BitCancelar->click();
    QCOMPARE(typed->text(), QStringLiteral("5555555"));
    form.BitAlterar->click();
    typed->setText(QStringLiteral("7777777"));
    form.BitOk->click();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('|')));
    QCOMPARE(value(myField), QStringLiteral("7777777"));
}

void TestRegistryLock::deleteAfterAnotherUsersSave()
{
    TestDatabase tdb;
    const qint64 code = fixture::addAgent(tdb.connection(), QStringLiteral("ANA"));
    db::Connection mine(tdb.params());
    MessageRecorder messages;
    TFrmAgPolitico form(mine);
    show(form);
    form.spFirst->click();
    // The name is changed through another connection after the form has read the agent, so the
    // form's copy is stale when the delete is asked for.
    tdb.connection().execute(
        {QStringLiteral("UPDATE ROZOV_AGENTEPOLITICO SET NOME = 'ANA MARIA' WHERE CODIGO = ?"), {code}});
    messages.answerNext(ui::Answer::Yes);
    form.BitExcluir->click();
    QCOMPARE(messages.shown().size(), 2);   // the question, then what happened
    QCOMPARE(messages.shown().last().text,
             QStringLiteral("Outro usuário alterou ou excluiu este registro depois que você o abriu.\r"
                            "O registro não foi excluído.\r\r"
                            "Confira-o como ele está agora e exclua-o novamente se for o caso."));
    QCOMPARE(form.DBEdit2->text(), QStringLiteral("ANA MARIA"));   // read again
    messages.clear();
    messages.answerNext(ui::Answer::Yes);
    // The form now holds the current row, so the same delete passes with only its question shown.
    form.BitExcluir->click();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(fixture::count(mine, QStringLiteral("ROZOV_AGENTEPOLITICO")), qint64(0));
}

QTEST_MAIN(TestRegistryLock)
#include "tst_registry_lock.moc"
