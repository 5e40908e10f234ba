/*
 * Runs program start-up through iniciaPrograma against an installation laid out by TestDatabase,
 * breaking one piece at a time and checking the result. A piece can be a removed file, a Qorv.ini
 * key, a closed server port or a bad launch token. Each failure must record exactly one message,
 * give a non-zero exit code, open no main window and leave the connections as each row expects.
 * Other tests start built executables as child processes on the offscreen platform to check
 * standard error, SIGTERM handling and the no-display message. The cleanup slot resets the
 * executable folder because most tests point the installation at a fresh product folder.
 */
#include "support/ClosedPort.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include "app/Startup.h"
#include "ini/IniFile.h"
#include "shell/core/Installation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// Start-up on a laid-out installation: every failed check shows its message and ends the program with a
// non-zero exit code, without connecting and without a window.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so the next test does not resolve
    // Qorv.ini and database paths inside the previous row's product folder.
    void cleanup() { installation::setExecutableFolder({}); }

    // The breakage column has four forms. A path relative to the product folder is removed.
    // "Key=value" is written into section [QORV] of Qorv.ini. "Servidor" is a special case. Empty
    // breaks nothing, so only the arguments matter. accountingOpen is the expected state of the
    // accounting connection after the failure.
    void failures_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("accountingOpen");

        // The first argument stands where argv[0] would; the second is the launch token and the
        // third the user name.
        const QStringList good{"rozov", "PI", "contador"};
        QTest::newRow("accounting database missing")
            << "DADOS/ARQ2013/QORV2013.FDB" << good
            << QString::fromUtf8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.")
            << "Erro na Base de Dados" << false;
        // accountingOpen is true here because the accounting database is still present and opens
        // before the parameter database is found missing.
        QTest::newRow("parameter database missing")
            << "KELDAN/TCE_PCASP.FDB" << good
            << QString::fromUtf8("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.")
            << "Erro na Base de Dados" << true;
        // Goes through the Key=value branch, so the DLL key names a library that cannot be loaded;
        // the expected message text is fixed and does not depend on the configured name.
        QTest::newRow("client library missing")
            << "DLL=libdoesnotexist.so" << good
            << QString::fromUtf8(
                   "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dlll) "
                   "!!! "
                   "\r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
                   "\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado.")
            << "Erro na Base de Dados" << false;
        // A readable settings file without a year: the file to fix is named, no path without a year is tried.
        const QString semAno = QString::fromUtf8("O arquivo de configuração \"%1\" não informa o ano do exercício "
                                                 "(chave \"Ano\" da seção [QORV]) !!! O Sistema será finalizado.");
        // "20l3" has a letter l in it; it gets the same message as an empty year.
        QTest::newRow("year not a year") << "Ano=20l3" << good << semAno << "Erro na Base de Dados" << false;
        QTest::newRow("year empty") << "Ano=" << good << semAno << "Erro na Base de Dados" << false;
        // The database is there, but the server named in the settings cannot be reached: that is said first.
        QTest::newRow("server out of reach")
            << "Servidor" << good
            << QString::fromUtf8("Não foi possível conectar ao servidor do banco de dados.\r"
                                 "Verifique se o servidor está ligado e se a rede chega até ele (o nome do servidor "
                                 "está na chave \"Servidor\" do Qorv.ini) e tente novamente.\r\r"
                                 "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.")
            << "Erro na Base de Dados" << false;
        // A wrong or missing token gives caption "Atenção" rather than the database caption, and
        // the accounting connection is expected to be open when the token is refused.
        QTest::newRow("wrong launch token")
            << "" << QStringList{"rozov", "XX", "contador"}
            << QString::fromUtf8("Este programa só pode ser executado pelo Módulo Principal !")
            << QString::fromUtf8("Atenção") << true;
        QTest::newRow("no arguments") << "" << QStringList{"rozov"}
                                      << QString::fromUtf8(
                                             "Este programa só pode ser executado pelo Módulo Principal !")
                                      << QString::fromUtf8("Atenção") << true;
    }
    void failures()
    {
        QFETCH(QString, breakage);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(bool, accountingOpen);

        TestDatabase database;
        const QString product = database.installProduct();
        // From here installation::qorvIni() and the database paths resolve inside the fresh
        // product folder.
        installation::setExecutableFolder(product);
        // An old court code that the start-up data fixes would move: they must not run.
        database.connection().execute(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (1, '3319011')"));
        // Closed so that start-up is the only user of the database file; the check at the end
        // reaches it again through database.connection().
        database.connection().close();
        // Points the server at a local port taken from closedLocalPort(), so the database file
        // exists but the connection fails.
        if (breakage == u"Servidor") {
            IniFile ini(installation::qorvIni());
            ini.writeString(QStringLiteral("QORV"), QStringLiteral("Servidor"),
                            QStringLiteral("localhost/%1").arg(closedLocalPort()));
            ini.writeString(QStringLiteral("QORV"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
        } else if (const qsizetype igual = breakage.indexOf(u'='); igual > 0)
            IniFile(installation::qorvIni())
                .writeString(QStringLiteral("QORV"), breakage.left(igual), breakage.mid(igual + 1));
        else if (!breakage.isEmpty())
            QVERIFY(QFile::remove(product + u'/' + breakage));

        // Created before start-up so that every message shown during iniciaPrograma is captured.
        MessageRecorder messages;
        Programa programa = iniciaPrograma(arguments);

        QVERIFY(programa.exitCode != 0);
        QVERIFY(!programa.mainWindow);
        // Exactly one: a failed check must end start-up without showing a further message after
        // it.
        QCOMPARE(messages.shown().size(), 1);
        // Only the year rows carry %1; it is filled with the Qorv.ini path in native separators,
        // which is how the program names the file.
        if (message.contains(u"%1"))
            message = message.arg(QDir::toNativeSeparators(installation::qorvIni()));
        QCOMPARE(messages.shown().first().text, message);
        QCOMPARE(messages.shown().first().caption, caption);
        QCOMPARE(messages.shown().first().icon, ui::Icon::Error);
        QCOMPARE(programa.dataModule->Conexao.isOpen(), accountingOpen);
        // Whenever something was broken, the parameter connection must be closed; the token rows,
        // with empty breakage, may leave it either way.
        QVERIFY(!programa.dataModule->ConexaoPCASP.isOpen() || breakage.isEmpty());
        // Releases the program, its data module and its connections before the database file is
        // queried directly.
        programa = {};
        // Skipped when the row removed the accounting file. Otherwise COD_TCE of FICHA 1 must
        // still be NULL, which shows the start-up data fixes did not run after the failure.
        if (QFile::exists(database.accountingPath()))
            QCOMPARE(
                db::one<db::Value>(database.connection(), QStringLiteral("SELECT COD_TCE FROM DESDIS WHERE FICHA = 1")),
                db::Value());
    }

    // For database files, content empty means removal only; otherwise the file is replaced by 64
    // KiB of 'x'. For "DLL", content is the library name written to the DLL key. cause is text
    // expected in the message details.
    void startUpFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");   // empty: the file is removed
        QTest::addColumn<QString>("cause");
        QTest::newRow("accounting database missing") << "DADOS/ARQ2013/QORV2013.FDB" << QByteArray() << "QORV2013.FDB";
        QTest::newRow("accounting database damaged")
            << "DADOS/ARQ2013/QORV2013.FDB" << QByteArray(64 * 1024, 'x') << "QORV2013.FDB";
        QTest::newRow("parameter database damaged")
            << "KELDAN/TCE_PCASP.FDB" << QByteArray(64 * 1024, 'x') << "TCE_PCASP.FDB";
        QTest::newRow("client library missing") << "DLL" << QByteArray("libdoesnotexist.so") << "libdoesnotexist.so";
    }
    void startUpFailureSaysWhy()
    {
        // The message stays the same for every cause; the database's own text goes under it.
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, cause);
        TestDatabase database;
        const QString product = database.installProduct();
        installation::setExecutableFolder(product);
        database.connection().close();
        if (file == u"DLL") {
            IniFile(installation::qorvIni())
                .writeString(QStringLiteral("QORV"), QStringLiteral("DLL"), QString::fromUtf8(content));
        } else {
            // Removed before rewriting, so a damaged row ends up with only the 'x' bytes and no
            // database content.
            QVERIFY(QFile::remove(product + u'/' + file));
            if (!content.isEmpty()) {
                QFile damaged(product + u'/' + file);
                QVERIFY(damaged.open(QIODevice::WriteOnly));
                damaged.write(content);
            }
        }
        MessageRecorder messages;
        Programa programa = iniciaPrograma({"rozov", "PI", "contador"});
        QVERIFY(programa.exitCode != 0);
        QCOMPARE(messages.shown().size(), 1);
        // Only the ending of the text is checked, since the text is the same for every cause; the
        // cause itself must appear in the details shown under it.
        QVERIFY(messages.shown().first().text.endsWith(QStringLiteral("O Sistema será finalizado.")));
        QVERIFY2(messages.shown().first().details.contains(cause), qPrintable(messages.shown().first().details));
    }

    // "database missing" removes the accounting file and passes unit 20011. "no unit" breaks
    // nothing and passes an empty unit, which must be refused as an invalid unit.
    void benchmarkInstallationRunWithoutAScreen_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message");
        QTest::newRow("database missing")
            << "DADOS/ARQ2013/QORV2013.FDB"
            << "20011" << QString::fromUtf8("Base de Dados do sistema não encontrada !!!");
        QTest::newRow("no unit") << ""
                                 << "" << QString::fromUtf8("Unidade Gestora Inválida");
    }
    void benchmarkInstallationRunWithoutAScreen()
    {
        // Nobody answers a dialog: the message goes to standard error and the run ends with a failure.
        QFETCH(QString, breakage);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        TestDatabase database;
        const QString product = database.installProduct();
        database.connection().close();
        if (!breakage.isEmpty())
            QVERIFY(QFile::remove(product + u'/' + breakage));
        QTemporaryDir out;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        // The path is relative to this test executable's folder, so it depends on the build tree
        // keeping bench two levels up.
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../../bench/bench_export"),
                      {"--install", product, "--month", "03", "--unit", unit, "--out", out.path()});
        // A 60 s limit. A run still waiting on a dialog shows up as not ended and is killed, so it
        // does not outlive the test.
        const bool ended = process.waitForFinished(60000);
        if (!ended)
            process.kill();
        QVERIFY2(ended, "waits on a message nobody answers");
        QVERIFY(process.exitCode() != 0);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }

    // "XX" refuses the launch and leaves the start-up message open; "PI" gets through to the main
    // window. Either way the process is still running when the signal is sent.
    void terminationSignalEndsTheProgram_data()
    {
        QTest::addColumn<QString>("token");
        // A refused launch waits on its message box, which nobody answers without a screen.
        QTest::newRow("start-up message open") << "XX";
        QTest::newRow("main window") << "PI";
    }
    void terminationSignalEndsTheProgram()
    {
        QFETCH(QString, token);
        TestDatabase database;
        const QString product = database.installProduct();
        database.connection().close();
        // The program finds its installation beside its executable.
        const QString program = product + QStringLiteral("/rozov");
        // QFile::copy does not overwrite, so it needs the fresh product folder each row creates.
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/rozov"), program));

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        // Unlike iniciaPrograma, no program name is passed, because QProcess supplies argv[0]
        // itself.
        process.start(program, {token, QStringLiteral("contador")});
        QVERIFY(process.waitForStarted());
        // A fixed wait; if start-up took longer, the signal would reach the program before the
        // message or the window is up.
        QTest::qWait(3000);   // started up: the message or the window is up
        QCOMPARE(process.state(), QProcess::Running);

        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(process.processId()), SIGTERM);
        // A 10 s budget. NormalExit below requires the program to handle SIGTERM and exit on its
        // own, since a process ended by the signal itself is reported as CrashExit.
        const bool ended = process.waitForFinished(10000);
        if (!ended)
            process.kill();
        QVERIFY2(ended, "still running 10 s after SIGTERM");
        // The elapsed time is only logged; nothing asserts on it.
        qInfo("SIGTERM to exit: %lld ms", clock.elapsed());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    }

    // Without a screen the program says so in its own words, and how to run it on a virtual one, instead of
    // Qt's English message about its platform plugin.
    void withoutAScreenSaysHowToRun()
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these three variables removed, no graphical session and no platform override are
        // left for the child.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/app/rozov"),
                      {QStringLiteral("PI"), QStringLiteral("contador")});
        QVERIFY(process.waitForFinished(10000));
        // Exit code exactly 1 is expected for the no-screen case.
        QCOMPARE(process.exitCode(), 1);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("não há sessão gráfica"))
                     && errors.contains(QStringLiteral("xvfb-run")),
                 qPrintable(errors));
        // Qt's own English message about the platform plugin must not reach standard error.
        QVERIFY2(!errors.contains(QStringLiteral("platform plugin")), qPrintable(errors));
    }

    // The successful path. Both connections are open, no message is recorded, the global dm points
    // at the program's data module, status panel 3 shows the user from the third argument, and
    // AnoExercicio is the year of the ARQ2013 database folder.
    void startsWithBothDatabasesAndTheWindow()
    {
        TestDatabase database;
        installation::setExecutableFolder(database.installProduct());
        MessageRecorder messages;
        Programa programa = iniciaPrograma({"rozov", "PI", "contador"});
        QCOMPARE(programa.exitCode, 0);
        QVERIFY(programa.mainWindow);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(programa.dataModule->Conexao.isOpen());
        QVERIFY(programa.dataModule->ConexaoPCASP.isOpen());
        QCOMPARE(dm, programa.dataModule.get());
        QCOMPARE(programa.mainWindow->statusPanel(3), QString::fromUtf8("Usuário: contador"));
        QCOMPARE(AnoExercicio, QStringLiteral("2013"));
    }
};

// Unlike the GUI-less main of the table tests, QTEST_MAIN creates the application object that
// start-up needs to build its window.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
