// The office's set-up: "Qorv.ini" names a Firebird server, and the data module, one month's export and a
// registry save all reach the databases through it.
#include "registries/records/AgentRegistry.h"
#include "sagres_export/SagresExport.h"
#include "shell/BaseDados.h"
#include "shell/ProgramEnd.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <memory>
#include <utility>

namespace {

// What the run tells the user, kept.
class RecordingUi : public sagres::ExportUi {
public:
    QList<ui::Message> messages;
    ui::Answer mensagem(const ui::Message &m) override
    {
        messages.append(m);
        return ui::Answer::Ok;
    }
};

QString environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// The files of a folder, by name, with their contents.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile f(folder + u'/' + name);
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

}   // namespace

class TestOfficeServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dataModuleAttachesThroughTheServer();
    void exportOfTheMonth_data();
    void exportOfTheMonth();
    void registrySaveSeenByAnotherConnection();
    void refusedPasswordSaidAtStart();

private:
    QString m_server;
    QString m_folder;
    std::unique_ptr<TestDatabase> m_database;
    QString m_product;
    std::unique_ptr<Tdm> m_dm;
};

void TestOfficeServer::initTestCase()
{
    m_server = environment("ROZOV_TEST_SERVER");
    m_folder = environment("ROZOV_TEST_SERVER_DIR");
    if (m_server.isEmpty())
        QSKIP("no Firebird server given: set ROZOV_TEST_SERVER (as Qorv.ini's Servidor, e.g. localhost/3050) and "
              "ROZOV_TEST_SERVER_DIR (a folder of the server's group); tools/server-test.sh does both");
    QVERIFY2(QFileInfo(m_folder).isDir(), "ROZOV_TEST_SERVER_DIR must name a folder of the server's group");
}

// The demo installed in the server's folder, with "Qorv.ini" in server mode: the same machine reaches the data
// root under the same path as the server names it.
void TestOfficeServer::init()
{
    m_database = std::make_unique<TestDatabase>(TestDatabase::Content::Demo, m_folder);
    m_product = m_database->installProduct();
    const QByteArray data = QFileInfo(m_database->accountingPath()).dir().absolutePath().toLocal8Bit();
    const QByteArray root = data.left(data.lastIndexOf('/') + 1);   // ".../DADOS/", above "ARQ2013"
    QFile ini(m_product + QStringLiteral("/Qorv.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[QORV]\r\nAno=2013\r\nDLL=libfbclient.so.2\r\nServidor=" + m_server.toLocal8Bit()
              + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + root + "\r\nDiretorio_Servidor=" + root + "\r\n");
    ini.close();
    installation::setExecutableFolder(m_product);
    m_dm = std::make_unique<Tdm>();
}

void TestOfficeServer::cleanup()
{
    m_dm.reset();
    installation::setExecutableFolder({});
    m_database.reset();
}

void TestOfficeServer::dataModuleAttachesThroughTheServer()
{
    MessageRecorder messages;
    m_dm->DataModuleCreate();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(m_dm->Conexao.params().database, m_server + u':' + m_database->accountingPath());
    QCOMPARE(m_dm->ConexaoPCASP.params().database, m_server + u':' + m_database->parametersPath());
    QCOMPARE(m_dm->qrCliente().text(QStringLiteral("MEXER")), QStringLiteral("2013"));
    QCOMPARE(m_dm->PCASP_OBJ->getPlanoUFPadrao(), QStringLiteral("PI"));
}

void TestOfficeServer::exportOfTheMonth_data()
{
    QTest::addColumn<int>("pauseAt");            // another accountant exports as the run reaches this file; 0: none
    QTest::addColumn<QString>("otherEntity");    // the other export's entity; empty: consolidated
    QTest::addColumn<bool>("otherToldToWait");   // told that another user is changing the month's data
    QTest::newRow("alone") << 0 << QString() << false;
    QTest::newRow("another entity's export after the numbering") << 29 << "2" << false;
    QTest::newRow("the month's export after file 29") << 30 << QString() << true;
}

// The run attaches on its own with the data module's parameters, as the export form starts it: the files it writes
// through the server are those a run on a copy of the same database writes without one, also when another
// accountant exports the same month between its posting numbers and the files read from them.
void TestOfficeServer::exportOfTheMonth()
{
    QFETCH(int, pauseAt);
    QFETCH(QString, otherEntity);
    QFETCH(bool, otherToldToWait);
    m_dm->Conexao.open();
    sagres::Ambiente through;
    through.conexao = m_dm->Conexao.params();
    through.anoExercicio = QStringLiteral("2013");
    through.logErros = m_product + QStringLiteral("/LOG_ERROS.XML");
    through.pastaAuxiliar = RetornaCaminho(QStringLiteral("TD"));
    through.hoje = QDate(2013, 4, 2);
    m_dm->Conexao.close();

    auto run = [&](const sagres::Ambiente &ambiente, const QString &pasta, const QString &entidade = QString(),
                   const sagres::SagresExport::Observador &observador = {}) {
        QDir().mkpath(pasta);
        sagres::ExportOptions opcoes;
        opcoes.mes = 3;
        opcoes.setEntidade(entidade.isEmpty() ? QStringLiteral("1") : entidade, entidade.isEmpty());
        opcoes.caminho = pasta;
        opcoes.unidade = QStringLiteral("20011");
        RecordingUi ui;
        sagres::SagresExport exportRun(ambiente, ui);
        exportRun.setObservador(observador);
        exportRun.btnGeraArqClick(opcoes);
        return ui.messages;
    };
    // The other accountant's whole export, while this run waits at its file.
    QList<ui::Message> otherTold;
    bool paused = false;
    const auto other = [&](const sagres::Escritor &e, const sagres::WriterSpec &) {
        if (e.numero != pauseAt || std::exchange(paused, true))
            return;
        sagres::Ambiente theirs = through;
        theirs.conexao.lockTimeout = 1;
        theirs.logErros = m_database->folder() + QStringLiteral("/OUTRO_LOG_ERROS.XML");
        otherTold = run(theirs, m_database->folder() + QStringLiteral("/OUTRO"), otherEntity);
    };
    const QString serverFiles = m_database->folder() + QStringLiteral("/SERVIDOR");
    const QList<ui::Message> told = run(through, serverFiles, QString(), other);
    QCOMPARE(paused, pauseAt != 0);
    if (paused) {
        QVERIFY(!otherTold.isEmpty());
        QCOMPARE(otherTold.last().text.startsWith(
                     QStringLiteral("Outro usuário está alterando os dados do mês de referência.")),
                 otherToldToWait);
    }
    QVERIFY(!told.isEmpty());
    QVERIFY2(told.last().text.startsWith(QStringLiteral("Arquivos Gerados Com")), qPrintable(told.last().text));
    for (const ui::Message &m : told)
        QVERIFY2(m.icon != ui::Icon::Error, qPrintable(m.text));

    const QMap<QString, QByteArray> written = filesIn(serverFiles);
    QCOMPARE(written.size(), 43);
    int withRecords = 0;
    for (const QByteArray &contents : written)
        withRecords += contents.isEmpty() ? 0 : 1;
    QVERIFY2(withRecords >= 20, qPrintable(QString::number(withRecords)));

    // The same demo opened by this process alone: a fresh copy, since the run numbers the month's postings.
    TestDatabase alone(TestDatabase::Content::Demo);
    sagres::Ambiente local = through;
    local.conexao = alone.params();
    local.logErros.clear();
    const QString localFiles = alone.folder() + QStringLiteral("/LOCAL");
    run(local, localFiles);
    const QMap<QString, QByteArray> expected = filesIn(localFiles);
    QCOMPARE(written.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(written.value(it.key()) == it.value(), qPrintable(it.key()));
}

void TestOfficeServer::registrySaveSeenByAnotherConnection()
{
    MessageRecorder messages;
    registries::AgentRegistry agents(m_dm->Conexao);
    agents.insert();
    agents.record().setValue("NOME", QStringLiteral("JOÃO D'ÁVILA"));
    agents.record().setValue("CPF", QStringLiteral("529.982.247-25"));
    agents.record().setValue("TIPO", QStringLiteral("1"));
    agents.record().setValue("DATA", QDate(2013, 2, 1));
    agents.save();
    QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    const db::Value code = agents.key();
    QVERIFY(code.toInteger() > 0);

    // Another accountant's attachment to the same server.
    db::Connection other(m_dm->Conexao.params());
    {
        db::Query q(other, {QStringLiteral("SELECT NOME, CPF FROM ROZOV_AGENTEPOLITICO WHERE CODIGO = ?"), {code}});
        q.execute();
        QVERIFY(q.next());
        QCOMPARE(q.text(0), QStringLiteral("JOÃO D'ÁVILA"));
        QCOMPARE(q.text(1), QStringLiteral("529.982.247-25"));
    }
    other.close();
}

// The server refuses the program's user and password (someone changed it there): start-up says so first, before
// the message that ends the program, and Firebird's text goes under it.
void TestOfficeServer::refusedPasswordSaidAtStart()
{
    db::ConnectionParams params;
    params.database = m_server + u':' + m_database->accountingPath();
    params.clientLibrary = QStringLiteral("libfbclient.so.2");
    {
        db::Connection self(params);
        self.execute(QStringLiteral("ALTER CURRENT USER SET PASSWORD 'outra1'"));
        self.close();
    }
    const auto restore = qScopeGuard([&] {
        db::ConnectionParams changed = params;
        changed.password = QStringLiteral("outra1");
        db::Connection self(changed);
        self.execute(QStringLiteral("ALTER CURRENT USER SET PASSWORD 'tulm'"));
        self.close();
    });
    MessageRecorder messages;
    QVERIFY_THROWS_EXCEPTION(ProgramEnd, m_dm->DataModuleCreate());
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().text,
             QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha do sistema.\r"
                            "Peça ao responsável pelo servidor que confira o usuário QRNQORV8 e a sua senha.\r\r"
                            "Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    QVERIFY2(messages.shown().first().details.contains(QStringLiteral("password")),
             qPrintable(messages.shown().first().details));
}

QTEST_MAIN(TestOfficeServer)
#include "tst_office_server.moc"
