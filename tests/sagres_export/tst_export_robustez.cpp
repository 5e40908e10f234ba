#include "ExportFixture.h"
#include "sagres_export/SagresArquivo.h"
#include "support/ClosedPort.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSemaphore>
#include <QSysInfo>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <map>
#include <sys/resource.h>
#include <thread>

using namespace sagres;

namespace {

// Two postings of March with former numbers: what the numbering of file 29 rewrites.
const char *const kLancamentos[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (1, 1, '05.03.2013', 'E01', 'A1', '111110602', 0, 100, 'PAGAMENTO', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (2, 1, '05.03.2013', 'E01', 'A1', '622130400', 100, 0, 'PAGAMENTO', 1, 999)",
    "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, SEQ_SAGRES) "
    "VALUES (3, 1, '06.03.2013', 'E02', 'B1', '111110602', 0, 5, 'ESTORNO', 1, 998)",
};

// Two entities' postings of March, each line of the first with a former number or none.
QStringList lancamentosDeDuasEntidades(bool numerosAnteriores)
{
    QStringList sql{QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"),
                    QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')")};
    // Sequence, day, event, key, account, credit, debit, entity: two postings of entity 1, one of entity 2.
    const char *const linhas[] = {
        "1, '05.03.2013', 'E01', 'A1', '111110602', 0, 100, 1", "2, '05.03.2013', 'E01', 'A1', '622130400', 100, 0, 1",
        "3, '06.03.2013', 'E02', 'B1', '111110602', 0, 5, 1",   "4, '06.03.2013', 'E02', 'B1', '622130400', 5, 0, 1",
        "5, '07.03.2013', 'E03', 'C1', '111110602', 0, 7, 2",   "6, '07.03.2013', 'E03', 'C1', '622130400', 7, 0, 2"};
    for (const char *l : linhas)
        sql << QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, UG, IE, "
                              "DISCRI, SEQ_SAGRES) VALUES (%1, 1, 'LANCAMENTO', %2)")
                   .arg(QString::fromLatin1(l), numerosAnteriores ? QStringLiteral("990") : QStringLiteral("NULL"));
    return sql;
}

// The posting numbers of a file 29 or 30, record by record.
QList<qint64> numerosDosRegistros(const QByteArray &arquivo)
{
    QList<qint64> numeros;
    for (const QByteArray &registro : arquivo.split('\n'))
        if (!registro.trimmed().isEmpty())
            numeros << registro.mid(6, 8).toLongLong();
    return numeros;
}

const QString kOutroUsuario = QStringLiteral("Outro usuário está alterando os dados do mês de referência.\r"
                                             "A exportação foi interrompida e os dados do mês ficaram como estavam.\r\r"
                                             "Gere os arquivos novamente quando ele terminar.");

// The user stopped a statement that changes the month's rows: whether another user held them or not.
const QString kCancelado =
    QStringLiteral("Operação Cancelada pelo Usuário!\r\rOs dados do mês de referência ficaram como estavam.");

// Tells the test when the run starts numbering the month's postings.
class UiNumerando : public ScriptedUi {
public:
    QSemaphore numerando;
    void rotulo(const QString &t) override
    {
        ScriptedUi::rotulo(t);
        if (t.contains(QStringLiteral("NUMERANDO")))
            numerando.release();
    }
};

}

// What the run does when the world is not as it expects: rows held by another user, a second run into the
// same folder, a write that fails half-way.
class TstExportRobustez : public QObject {
    Q_OBJECT

private slots:
    void linhasBloqueadasPorOutroUsuario_data();
    void linhasBloqueadasPorOutroUsuario();
    void cancelarDuranteANumeracao();
    void outraExportacaoEntreANumeracaoEOArquivo30_data();
    void outraExportacaoEntreANumeracaoEOArquivo30();
    void segundaExportacaoNaMesmaPasta();
    void travaDeixadaParaTras();
    void corridaRecusadaNaoTocaNada();
    void gravacaoInterrompida_data();
    void gravacaoInterrompida();
    void discoCheio();
    void configuracaoQueNaoPodeSerGravada();
    void conexaoRecusadaOuPerdida_data();
    void conexaoRecusadaOuPerdida();
};

void TstExportRobustez::linhasBloqueadasPorOutroUsuario_data()
{
    QTest::addColumn<int>("espera");
    QTest::addColumn<bool>("cancela");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("espera esgotada") << 1 << false << kOutroUsuario;
    QTest::newRow("Cancelar durante a espera") << 0 << true << kCancelado;
}

void TstExportRobustez::linhasBloqueadasPorOutroUsuario()
{
    QFETCH(int, espera);
    QFETCH(bool, cancela);
    QFETCH(QString, mensagem);
    ExportFixture f;
    f.insere(kLancamentos);
    const QString numeros = QStringLiteral("SELECT LIST(SEQUENCIA || ':' || COALESCE(SEQ_SAGRES, 0)) FROM "
                                           "(SELECT * FROM CONDIA_TCE ORDER BY SEQUENCIA)");
    const QString antes = db::one<QString>(f.conexao(), numeros);

    // Another user changes a line of the month and has not committed.
    db::Connection outro(f.db->params());
    db::Transaction edicao(outro);
    edicao.execute(QStringLiteral("UPDATE CONDIA_TCE SET DISCRI = 'EM EDICAO' WHERE SEQUENCIA = 2"));

    Ambiente a = f.ambiente();
    a.conexao.lockTimeout = espera;
    UiNumerando ui;
    SagresExport run(a, ui);
    QSemaphore fim;
    std::thread t([&] {
        run.btnGeraArqClick(f.opcoes());
        fim.release();
    });
    if (cancela) {
        QVERIFY(ui.numerando.tryAcquire(1, 20000));
        QThread::msleep(300);   // the numbering waits for the other user's line
        run.BitPararClick();
        run.cancelaEspera();
    }
    const bool terminou = fim.tryAcquire(1, 20000);
    if (!terminou)
        edicao.rollback();   // frees the run, so the test ends
    t.join();
    QVERIFY2(terminou, "the run still waited for the other user's line");
    QCOMPARE(ui.textos(), QStringList{mensagem});
    edicao.rollback();
    QCOMPARE(db::one<QString>(f.conexao(), numeros), antes);
    QCOMPARE(f.arquivo("LancamentoContabil.txt"), QByteArray("<ausente>"));
}

void TstExportRobustez::cancelarDuranteANumeracao()
{
    // Nobody else is connected: "Cancelar" lands while the run numbers a month of many lines.
    ExportFixture f;
    f.executa({kLancamentos[0]});
    f.executa({"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 40000) DO BEGIN "
               "INSERT INTO CONDIA_TCE (SEQUENCIA, IE, DATAE, EVENTO, CHAVE, BALCO, CREDI, DEBIT, DISCRI, UG, "
               "SEQ_SAGRES) VALUES (:I + 1, 1, '05.03.2013', 'E' || MOD(:I, 500), 'A' || :I, '111110602', 0, 1, "
               "'PAGAMENTO', 1, 7); I = I + 1; END END"});
    const QString numeros = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQ_SAGRES IS DISTINCT FROM 7");

    UiNumerando ui;
    SagresExport run(f.ambiente(), ui);
    std::atomic<bool> terminou{false};
    std::thread t([&] {
        run.btnGeraArqClick(f.opcoes());
        terminou = true;
    });
    QVERIFY(ui.numerando.tryAcquire(1, 20000));
    // Pressed again and again, so it lands inside the numbering's statements, whatever their speed.
    while (!terminou) {
        run.BitPararClick();
        run.cancelaEspera();
        QThread::msleep(2);
    }
    t.join();
    QCOMPARE(ui.textos(), QStringList{kCancelado});
    QCOMPARE(ui.mensagens.first().caption, QStringLiteral("Gerando Arquivo"));
    QCOMPARE(db::one<qint64>(f.conexao(), numeros), 0);
    QCOMPARE(f.arquivo("LancamentoContabil.txt"), QByteArray("<ausente>"));
}

void TstExportRobustez::outraExportacaoEntreANumeracaoEOArquivo30_data()
{
    QTest::addColumn<int>("pausaNoArquivo");   // the first run stops as this file's rows are about to be read
    QTest::addColumn<QString>("segunda");      // the other run's entity; empty: consolidated
    QTest::addColumn<bool>("numerosAnteriores");
    QTest::addColumn<bool>("segundaAvisada");   // told that another user is changing the month
    QTest::newRow("numerado, outra entidade") << 29 << "2" << true << true;
    QTest::newRow("numerado, outra entidade, mês nunca numerado") << 29 << "2" << false << false;
    QTest::newRow("arquivo 29 gravado, outra entidade") << 30 << "2" << true << true;
    QTest::newRow("arquivo 29 gravado, a mesma entidade") << 30 << "1" << true << true;
    QTest::newRow("arquivo 29 gravado, consolidado") << 30 << "" << false << true;
}

// Another user exports the same month while a run is between its numbering and file 30: the run's files 29
// and 30 are read from the numbers it gave, whole; the other run waits for them, and is told so when its wait
// runs out, or numbers only lines the first run does not read.
void TstExportRobustez::outraExportacaoEntreANumeracaoEOArquivo30()
{
    QFETCH(int, pausaNoArquivo);
    QFETCH(QString, segunda);
    QFETCH(bool, numerosAnteriores);
    QFETCH(bool, segundaAvisada);
    ExportFixture f;
    f.executa(lancamentosDeDuasEntidades(numerosAnteriores));

    QTemporaryDir outraPasta;
    Ambiente outroAmbiente = f.ambiente();
    outroAmbiente.conexao.lockTimeout = 1;
    outroAmbiente.logErros = outraPasta.filePath(QStringLiteral("LOG_ERROS.XML"));
    ExportOptions outrasOpcoes = f.opcoes(3, segunda.isEmpty());
    outrasOpcoes.caminho = outraPasta.path();
    if (!segunda.isEmpty())
        outrasOpcoes.setEntidade(segunda, false);
    ScriptedUi outra;
    SagresExport outraRun(outroAmbiente, outra);

    ScriptedUi ui;
    SagresExport run(f.ambiente(), ui);
    bool pausou = false;
    run.setObservador([&](const Escritor &e, const WriterSpec &) {
        if (e.numero == pausaNoArquivo && !std::exchange(pausou, true))
            outraRun.btnGeraArqClick(outrasOpcoes);
    });
    ExportOptions opcoes = f.opcoes(3, false);
    run.btnGeraArqClick(opcoes);
    QVERIFY(pausou);

    QCOMPARE(ui.textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
    const QList<qint64> cabecalhos = numerosDosRegistros(f.arquivo("LancamentoContabil.txt"));
    const QList<qint64> itens = numerosDosRegistros(f.arquivo("LancamentoContabilItem.txt"));
    QCOMPARE(cabecalhos.size(), 2);
    QVERIFY(cabecalhos.at(0) != cabecalhos.at(1));
    QCOMPARE(itens, (QList<qint64>{cabecalhos.at(0), cabecalhos.at(0), cabecalhos.at(1), cabecalhos.at(1)}));
    // What the database keeps for the entity's lines are the numbers of its files.
    QCOMPARE(db::one<QString>(f.conexao(), QStringLiteral("SELECT LIST(DISTINCT SEQ_SAGRES) FROM CONDIA_TCE "
                                                          "WHERE UG = 1")),
             QStringLiteral("%1,%2").arg(cabecalhos.at(0)).arg(cabecalhos.at(1)));

    if (segundaAvisada) {
        QCOMPARE(outra.textos(), QStringList{kOutroUsuario});
        return;
    }
    QCOMPARE(outra.textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
    QFile outro29(outraPasta.filePath(QStringLiteral("20011032013LancamentoContabil.txt")));
    QFile outro30(outraPasta.filePath(QStringLiteral("20011032013LancamentoContabilItem.txt")));
    QVERIFY(outro29.open(QIODevice::ReadOnly) && outro30.open(QIODevice::ReadOnly));
    const QList<qint64> seus = numerosDosRegistros(outro29.readAll());
    QCOMPARE(seus.size(), 1);
    QCOMPARE(numerosDosRegistros(outro30.readAll()), (QList<qint64>{seus.at(0), seus.at(0)}));
}

void TstExportRobustez::segundaExportacaoNaMesmaPasta()
{
    ExportFixture f;
    f.insere(kLancamentos);
    // The first run stops on its first file until the second one has tried.
    ScriptedUi primeira;
    QSemaphore escrevendo, segue;
    primeira.aoAdicionarStatus = [&](int i, const LinhaStatus &) {
        if (i == 0) {
            escrevendo.release();
            segue.acquire();
        }
    };
    SagresExport run1(f.ambiente(), primeira);
    std::thread t([&] { run1.btnGeraArqClick(f.opcoes()); });
    QVERIFY(escrevendo.tryAcquire(1, 20000));

    ScriptedUi segunda;
    SagresExport run2(f.ambiente(), segunda);
    run2.btnGeraArqClick(f.opcoes());
    segue.release();
    t.join();

    QCOMPARE(segunda.textos().size(), 1);
    QVERIFY2(segunda.textos().first().contains(QStringLiteral("Outra exportação está gravando"))
                 && segunda.textos().first().contains(QDir::toNativeSeparators(f.saida)),
             qPrintable(segunda.textos().first()));
    QVERIFY(segunda.status.empty());
    QCOMPARE(primeira.textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
    QVERIFY(f.arquivo("LancamentoContabil.txt").startsWith("000000"));

    // The folder is free again once the first run ended.
    ScriptedUi terceira;
    SagresExport run3(f.ambiente(), terceira);
    run3.btnGeraArqClick(f.opcoes());
    QCOMPARE(terceira.textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
}

void TstExportRobustez::travaDeixadaParaTras()
{
    // An empty lock of an export that died long ago (a machine that crashed): the run takes the folder over.
    ExportFixture f;
    f.insere(kLancamentos);
    QFile trava(f.saida + QStringLiteral("/SAGRES.lock"));
    QVERIFY(trava.open(QIODevice::WriteOnly));
    trava.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime);
    trava.close();
    ScriptedUi ui;
    SagresExport run(f.ambiente(), ui);
    run.btnGeraArqClick(f.opcoes());
    QCOMPARE(ui.textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
    QVERIFY(!trava.exists());
}

// Another run, alive on this computer, holds the folder: the refused run leaves every file in the folder as
// it was, the error log and the settings of the earlier run among them.
void TstExportRobustez::corridaRecusadaNaoTocaNada()
{
    ExportFixture f;
    Ambiente a = f.ambiente();
    a.logErros = f.saida + QStringLiteral("/LOG_ERROS.XML");
    a.tceParamIni = f.saida + QStringLiteral("/TCEPIPARAM.ini");
    LogErros anterior;
    anterior.ESCREVE_ERRO(43, QStringLiteral("VEICULOS"), QStringLiteral("INFORME"), QStringLiteral("ERRO ANTERIOR"),
                          QStringLiteral("ABC1234"));
    anterior.salva(a.logErros);
    const auto grava = [&f](const QString &nome, const QByteArray &conteudo) {
        QFile arquivo(f.saida + u'/' + nome);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    };
    grava(QStringLiteral("TCEPIPARAM.ini"), "[PCEPI]\r\nCAMINHO=C:\\OUTRA\\\r\nUNIDADE=10011\r\nPNLERRO=40\r\n");
    grava(QStringLiteral("20011032013Empenhos.txt"), "000000ANTERIOR000000\r\n");
    grava(QStringLiteral("SAGRES.lock"),
          QStringLiteral("processo=%1\r\ncomputador=%2\r\ninicio=%3\r\n")
              .arg(QCoreApplication::applicationPid())
              .arg(QSysInfo::machineHostName(), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))
              .toUtf8());
    const auto pasta = [&f] {
        std::map<QString, QByteArray> conteudo;
        for (const QString &nome : QDir(f.saida).entryList(QDir::Files)) {
            QFile arquivo(f.saida + u'/' + nome);
            if (arquivo.open(QIODevice::ReadOnly))
                conteudo[nome] = arquivo.readAll();
        }
        return conteudo;
    };
    const auto antes = pasta();
    QCOMPARE(antes.size(), size_t(4));

    ScriptedUi ui;
    SagresExport run(a, ui);
    run.btnGeraArqClick(f.opcoes());

    QCOMPARE(ui.textos().size(), 1);
    QVERIFY2(ui.textos().first().contains(QStringLiteral("Outra exportação está gravando")),
             qPrintable(ui.textos().first()));
    QVERIFY(pasta() == antes);
}

void TstExportRobustez::gravacaoInterrompida_data()
{
    QTest::addColumn<bool>("fecha");
    QTest::newRow("limite de tamanho de arquivo") << true;
    QTest::newRow("escrita abandonada no meio") << false;
}

void TstExportRobustez::gravacaoInterrompida()
{
    QFETCH(bool, fecha);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("20011032013Empenhos.txt"));
    {
        Arquivo anterior(caminho);
        anterior.escreve(QStringLiteral("000000ANTERIOR000000"));
        anterior.fecha();
    }

    QString mensagem;
    {
        // The process may write files of 64 KB at most; the signal of the limit is ignored, so the write fails.
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = original;
        limite.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limite);
        try {
            Arquivo arquivo(caminho);
            for (int i = 0; i < 20000; ++i)
                arquivo.escreve(QStringLiteral("000000%1000000").arg(i, 40, 10, QChar(u'0')));
            if (fecha)
                arquivo.fecha();
        } catch (const ErroArquivo &e) {
            mensagem = e.mensagem();
        }
        setrlimit(RLIMIT_FSIZE, &original);
        std::signal(SIGXFSZ, sinal);
    }

    if (fecha)
        QVERIFY2(mensagem.contains(QStringLiteral("20011032013Empenhos.txt")), qPrintable(mensagem));
    else
        QVERIFY(mensagem.isEmpty() || mensagem.contains(QStringLiteral("20011032013Empenhos.txt")));
    // The earlier file is whole under its name, and nothing else is left in the folder.
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("000000ANTERIOR000000\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"20011032013Empenhos.txt"});
}

void TstExportRobustez::discoCheio()
{
    // A small disk of its own; only where the test may mount one.
    QTemporaryDir dir;
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", dir.path()}) != 0)
        QSKIP("no tmpfs can be mounted here");
    const QString caminho = dir.filePath(QStringLiteral("20011032013Empenhos.txt"));
    QString mensagem;
    try {
        Arquivo arquivo(caminho);
        for (int i = 0; i < 20000; ++i)
            arquivo.escreve(QStringLiteral("000000%1000000").arg(i, 40, 10, QChar(u'0')));
        arquivo.fecha();
    } catch (const ErroArquivo &e) {
        mensagem = e.mensagem();
    }
    const QStringList restantes = QDir(dir.path()).entryList(QDir::Files);
    QProcess::execute(QStringLiteral("umount"), {dir.path()});
    QCOMPARE(mensagem,
             QStringLiteral("Não foi possível gravar o arquivo \"%1\": espaço insuficiente no disco.").arg(caminho));
    QVERIFY(restantes.isEmpty());
}

void TstExportRobustez::configuracaoQueNaoPodeSerGravada()
{
    // "TCEPIPARAM.ini" that cannot be written (here a folder of that name, which not even root writes).
    ExportFixture f;
    Ambiente a = f.ambiente();
    a.tceParamIni = f.dir->filePath(QStringLiteral("TCEPIPARAM.ini"));
    QVERIFY(QDir().mkpath(a.tceParamIni));
    ScriptedUi ui;
    SagresExport run(a, ui);
    run.btnGeraArqClick(f.opcoes());
    QCOMPARE(ui.textos(),
             QStringList{QStringLiteral("Não foi possível gravar a pasta e a unidade no arquivo de configuração "
                                        "\"%1\".\rVerifique se ele pode ser alterado (não está somente para "
                                        "leitura).")
                             .arg(a.tceParamIni)});
    QCOMPARE(f.arquivosGerados(), 0);
}

// A server out of reach when the run attaches, and the link lost while it writes a file: the message begins by
// saying so in Portuguese, and what to do; Firebird's own text follows, after the file being written when there is
// one.
void TstExportRobustez::conexaoRecusadaOuPerdida_data()
{
    QTest::addColumn<bool>("perdida");
    QTest::addColumn<QString>("comeco");
    QTest::newRow("servidor inalcançável")
        << false
        << QStringLiteral("Não foi possível conectar ao servidor do banco de dados.\r"
                          "Verifique se o servidor está ligado e se a rede chega até ele (o nome do servidor está na "
                          "chave \"Servidor\" do Qorv.ini) e tente novamente.\r\r");
    QTest::newRow("conexão perdida durante um arquivo")
        << true
        << QStringLiteral("A conexão com o banco de dados foi perdida: o servidor parou ou a rede caiu.\r"
                          "O que estava sendo feito pode não ter sido gravado. Verifique o servidor e a rede e tente "
                          "novamente; se o erro continuar, feche o sistema e abra-o novamente.\r\r"
                          "Erro ao gerar o arquivo ");
}

void TstExportRobustez::conexaoRecusadaOuPerdida()
{
    QFETCH(bool, perdida);
    QFETCH(QString, comeco);
    ExportFixture f;
    f.insere(kLancamentos);
    f.conexao().close();
    Ambiente a = f.ambiente();
    if (!perdida)
        a.conexao.database = QStringLiteral("localhost/%1:%2").arg(closedLocalPort()).arg(a.conexao.database);
    ScriptedUi ui;
    // An administrator ends the run's attachment as the run begins its fifth file.
    ui.aoAdicionarStatus = [&](int i, const LinhaStatus &) {
        if (perdida && i == 4)
            f.db->endOtherAttachments();
    };
    SagresExport(a, ui).btnGeraArqClick(f.opcoes());
    QCOMPARE(ui.mensagens.size(), 1);
    const QString texto = ui.mensagens.first().text;
    QVERIFY2(texto.startsWith(comeco), qPrintable(texto));
    QVERIFY2(texto.size() > comeco.size() + 10, "Firebird's own text follows");
    QCOMPARE(ui.mensagens.first().icon, ui::Icon::Error);
}

QTEST_MAIN(TstExportRobustez)
#include "tst_export_robustez.moc"
