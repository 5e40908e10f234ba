/*
 * Checks, row by row, which message box texts TrataErro shows for an error text and whether it
 * ends the program. Each data row names a scenario. messagePerError provokes that error in a fresh
 * TestDatabase copy, or for two rows simply supplies the text. It then passes the text to
 * TrataErro while a MessageRecorder is active and compares the recorded texts with the expected
 * ones after filling in %U and %M. init and cleanup bracket every row, so each row starts with no
 * counted program ends and no installation folder.
 */
#include "dataset/ClientDataSet.h"
#include "shell/TrataErro.h"
#include "shell/core/Installation.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <thread>

using db::Value;

namespace {

// The expected prefixes are compared exactly, carriage returns included, so any change to these
// texts in TrataErro must be made here too.
const QString fkText =
    QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                   "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
const QString pkText = QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação "
                                      "será cancelada.\r");
const QString requiredText =
    QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
const QString columnText =
    QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                   "Atualização do KELDAN...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                   "Anterior\r\rErro Campo Não Encontrado:");
const QString deadlockText =
    QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se "
                   "persistir o problema entre em contato com seu representante ou suporte técnico, "
                   "informando o problema abaixo.\r\rDescrição do problema: \r");
const QString checkText =
    QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                   "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:");
const QString lockedText =
    QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!"
                   "\r\rA Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ");
const QString genericText = QStringLiteral("Ocorreram Problemas...\r");

// Returns the db::Error text of a statement that must fail; if the statement succeeds, qFatal
// aborts the whole run, so a scenario that stops failing shows up as a crash rather than as a
// wrong comparison.
QString failureOf(db::Connection &c, const QString &sql)
{
    try {
        c.execute(sql);
    } catch (const db::Error &e) {
        return e.message();
    }
    qFatal("statement did not fail: %s", qPrintable(sql));
}

// Changes only ASCII a–z and leaves accented letters as they are, which is the exact form %U
// expands to; e.g. "violação x" becomes "VIOLAçãO X".
QString upperAZ(QString s)
{
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = c.toUpper();
    return s;
}

// Two users change the same row; the second waits for the first and fails when it commits.
QString updateConflict(TestDatabase &db)
{
    // The first transaction updates every CADCLI row and keeps the change uncommitted, so the
    // second connection's update of the same rows has to wait for it.
    db::Transaction first(db.connection());
    first.execute(QStringLiteral("UPDATE CADCLI SET CLNT2 = 'A'"));
    QString message;
    // The second update needs its own connection and thread because it blocks until the first
    // transaction ends; message is written only by that thread and read only after join.
    std::thread second([&] {
        db::Connection other(db.params());
        message = failureOf(other, QStringLiteral("UPDATE CADCLI SET CLNT2 = 'B'"));
    });
    // The pause gives the second statement time to start waiting before the commit; otherwise it
    // could run after the commit instead of conflicting with it.
    QThread::msleep(500);
    first.commit();
    second.join();
    return message;
}

}

class TestTrataErro : public QObject {
    Q_OBJECT

    int m_ends = 0;

private slots:
    // Replaces the real program end with a counter, so a row that ends the program can be checked
    // for exactly one end without stopping the test.
    void init()
    {
        m_ends = 0;
        setProgramEndHook([this] { ++m_ends; });
    }

    // Clears the hook and the executable folder that the lock scenarios set, so later rows see
    // neither.
    void cleanup()
    {
        setProgramEndHook({});
        installation::setExecutableFolder({});
    }

    // Each case produces its error in a real database copy; %M stands for the error's text, %U for it in upper case.
    void messagePerError_data()
    {
        // expected lists every message box text in the order shown; ends says whether the
        // program-end hook must fire once (true) or never (false).
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("ends");
        // For a foreign key error, the expected text ends with the constraint name and a closing
        // quote, not with the whole error text.
        QTest::newRow("foreign key") << "fk" << QStringList{fkText + "\nFK_ROZOV_GESTOR_AGENTE\""} << false;
        QTest::newRow("primary key") << "pk" << QStringList{pkText + "%U"} << false;
        QTest::newRow("unique index") << "unique" << QStringList{pkText + "%U"} << false;
        QTest::newRow("column unknown") << "column" << QStringList{columnText + "%U"} << false;
        QTest::newRow("required field") << "required" << QStringList{requiredText} << false;
        QTest::newRow("update conflict") << "conflict" << QStringList{deadlockText + "%M"} << true;
        // Only the text up to "-Valor menor" is compared; messagePerError trims the recorded texts
        // to that length because the exception's full text follows.
        QTest::newRow("value check") << "check" << QStringList{checkText + "\nVALOR_MENOR_ANULADO\n-Valor menor"}
                                     << false;
        QTest::newRow("anything else") << "other" << QStringList{genericText + "%M"} << false;
        // The user name and the message in this row are the values the scenario writes into
        // CADCLI, followed by the raw error text.
        QTest::newRow("database locked") << "locked"
                                         << QStringList{lockedText
                                                        + "JOSÉ\rMensagem do usuário: Fechamento "
                                                          "do mês\r\rErro:%M"}
                                         << false;
        // With the lock flag set to 'N', the error text is expected bare, with no prefix at all.
        QTest::newRow("lock flag off") << "unlocked" << QStringList{"%M"} << false;
        // With the executable folder set to the plain temporary folder, which has no product
        // layout, the generic message is expected instead of the lock message.
        QTest::newRow("lock not readable") << "lockunreadable" << QStringList{genericText + "%M"} << false;
        // A text that names both an FK_ and a PK_ constraint yields two boxes, the foreign key one
        // first.
        QTest::newRow("both keys") << "both" << QStringList{fkText + "\nFK_X\"", pkText + "%U"} << false;
        // The deadlock message is still expected when the text is in lower case, and the program
        // still ends.
        QTest::newRow("deadlock in lower case") << "lowerdeadlock" << QStringList{deadlockText + "%M"} << true;
    }

    void messagePerError()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, expected);
        QFETCH(bool, ends);

        TestDatabase db;
        db::Connection &c = db.connection();
        QString message;
        if (scenario == u"fk") {
            c.execute(QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'ANA')"));
            c.execute(QStringLiteral("INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG) VALUES (0, 1)"));
            // The delete is expected to fail on FK_ROZOV_GESTOR_AGENTE, the name that the foreign
            // key row expects.
            message = failureOf(c, QStringLiteral("DELETE FROM ROZOV_AGENTEPOLITICO"));
        } else if (scenario == u"pk") {
            c.execute(QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO) VALUES (5)"));
            // The same CODIGO is inserted twice, so the second insert breaks the primary key.
            message = failureOf(c, QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO) VALUES (5)"));
        } else if (scenario == u"unique") {
            // A unique index violation is expected to produce the same primary key message as the
            // pk row.
            c.execute(QStringLiteral("CREATE UNIQUE INDEX IDX_AGENTE_CPF ON ROZOV_AGENTEPOLITICO (CPF)"));
            c.execute(QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF) VALUES (0, '1')"));
            message = failureOf(c, QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, CPF) VALUES (0, '1')"));
        } else if (scenario == u"column") {
            message = failureOf(c, QStringLiteral("UPDATE CADCLI SET NAO_EXISTE = 1"));
        } else if (scenario == u"required") {
            // This error comes from the client dataset, not the database: posting an appended
            // record whose required CODIGO is still empty throws dataset::Error.
            dataset::ClientDataSet cds;
            dataset::Field code = dataset::typedField(QStringLiteral("CODIGO"), dataset::FieldType::Integer);
            code.required = true;
            cds.setFields({code});
            cds.createDataSet();
            cds.append();
            try {
                cds.post();
            } catch (const dataset::Error &e) {
                message = e.message();
            }
        } else if (scenario == u"conflict") {
            message = updateConflict(db);
        } else if (scenario == u"check") {
            // A user exception raised from an EXECUTE BLOCK; its name VALOR_MENOR_ANULADO is what
            // the check row expects after the prefix.
            c.execute(QStringLiteral("CREATE EXCEPTION VALOR_MENOR_ANULADO 'Valor menor que o anulado'"));
            message = failureOf(c, QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION VALOR_MENOR_ANULADO; END"));
        } else if (scenario == u"other") {
            // Division by zero, an error that matches none of the specific cases and so falls to
            // the generic text.
            message = failureOf(c, QStringLiteral("UPDATE CADCLI SET EMPRESA = 1 / 0"));
        } else if (scenario == u"locked" || scenario == u"unlocked" || scenario == u"lockunreadable") {
            // installProduct also moves the database files, and c follows them; the lockunreadable
            // scenario instead points at a folder with no product layout.
            installation::setExecutableFolder(scenario == u"lockunreadable" ? db.folder() : db.installProduct());
            // Only the locked scenario stores 'S'; the name and message columns are written in all
            // three scenarios.
            c.execute(
                {QStringLiteral("UPDATE CADCLI SET BLOQBANCO = ?, BLOQNOME = 'JOSÉ', BLOQMSG = 'Fechamento do mês'"),
                 {Value(scenario == u"locked" ? "S" : "N")}});
            // The same E_BLOQUEIO exception is raised in all three scenarios, so the differing
            // expectations depend only on the flag and on the installation folder.
            c.execute(
                QStringLiteral("CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'"));
            message = failureOf(c, QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_BLOQUEIO; END"));
        } else if (scenario == u"both") {
            // These two rows feed synthetic texts; no database error is produced for them.
            message = QStringLiteral("constraint \"FK_X\" and \"PK_Y\"");
        } else if (scenario == u"lowerdeadlock") {
            message = QStringLiteral("lock conflict: deadlock");
        }
        // Guards against a scenario that matches no branch, or an error that came back empty.
        QVERIFY(!message.isEmpty());

        // The recorder must exist before TrataErro shows anything; its destructor removes the
        // handler again.
        MessageRecorder recorder;
        QVERIFY(TrataErro(message));
        QStringList want;
        // e is a copy, so replace can change it; %U and %M are both filled from the same raw
        // message.
        for (QString e : expected)
            want << e.replace(QStringLiteral("%U"), upperAZ(message)).replace(QStringLiteral("%M"), message);
        QStringList got = recorder.texts();
        // The check scenario's recorded texts are cut to the length of the single expected text
        // before comparing.
        if (scenario == u"check")   // the exception's text follows the name
            for (QString &t : got)
                t = t.left(want.first().size());
        QCOMPARE(got, want);
        QCOMPARE(m_ends, ends ? 1 : 0);
        // Every box shown for a program-ending error must carry the caption "Atenção", and every
        // box for any other error the caption "Erro".
        for (const ui::Message &m : recorder.shown())
            QCOMPARE(m.caption, ends ? QStringLiteral("Atenção") : QStringLiteral("Erro"));
    }
};

QTEST_MAIN(TestTrataErro)
#include "tst_trataerro.moc"
