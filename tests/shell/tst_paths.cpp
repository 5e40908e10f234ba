/*
 * Checks how RetornaCaminho turns a location code into a folder taken from the settings file in
 * the executable folder. It covers local mode and a server on Linux or Windows. It also checks
 * that ExecutaPrograma passes its arguments without a shell. Each data row rewrites the settings
 * file before the call, and the executable folder is set once for the class to the temporary
 * directory.
 */
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Settings = QList<QPair<QString, QString>>;
// Registered so that QFETCH can carry the list of key and value pairs through the data table.
Q_DECLARE_METATYPE(Settings)

// Location codes of the settings file, in local and server mode.
class TestPaths : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Both spellings are removed first: the lookup ignores case, so a file left by an earlier row
    // would otherwise be read. The lines end with CR LF under a single [QORV] section.
    void writeSettings(const Settings &keys, const QString &fileName = QStringLiteral("Qorv.ini"))
    {
        QFile::remove(m_dir.filePath(QStringLiteral("Qorv.ini")));
        QFile::remove(m_dir.filePath(QStringLiteral("QORV.INI")));
        QFile f(m_dir.filePath(fileName));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write settings");
        f.write("[QORV]\r\n");
        for (const auto &[key, value] : keys)
            f.write((key + u'=' + value + QStringLiteral("\r\n")).toUtf8());
    }

private slots:
    void initTestCase() { installation::setExecutableFolder(m_dir.path()); }
    void cleanupTestCase() { installation::setExecutableFolder({}); }

    void RetornaCaminho_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");

        // In local mode, D and B give the year folder under the data path, so Ano 2013 gives
        // ARQ2013/. TD, TB and the other code tested give KELDAN beside QORV_8.
        const Settings local{{"Ano", "2013"}, {"Caminho_Base_Dados", "/srv/QORV_8/DADOS/"}};
        QTest::newRow("local D") << local << "D"
                                 << "/srv/QORV_8/DADOS/ARQ2013/";
        QTest::newRow("local B") << local << "B"
                                 << "/srv/QORV_8/DADOS/ARQ2013/";
        QTest::newRow("local TD") << local << "TD"
                                  << "/srv/QORV_8/KELDAN/";
        QTest::newRow("local TB") << local << "TB"
                                  << "/srv/QORV_8/KELDAN/";
        QTest::newRow("local td in lower case") << local << "td"
                                                << "/srv/QORV_8/KELDAN/";
        QTest::newRow("local b in lower case") << local << "b"
                                               << "/srv/QORV_8/DADOS/ARQ2013/";
        QTest::newRow("local other code") << local << "EXE"
                                          << "/srv/QORV_8/KELDAN/";
        // Without QORV_8 in the path, KELDAN goes straight under the path as given.
        QTest::newRow("root without QORV_8")
            << Settings{{"Ano", "2013"}, {"Caminho_Base_Dados", "/home/contab/"}} << "TD"
            << "/home/contab/KELDAN/";
        // The path is cut after qorv_8 found in any case, and the result is written back as
        // QORV_8.
        QTest::newRow("root in lower case is cut")
            << Settings{{"Ano", "2013"}, {"Caminho_Base_Dados", "/srv/qorv_8/x/"}} << "TD"
            << "/srv/QORV_8/KELDAN/";
        QTest::newRow("keys without regard to case") << Settings{{"ANO", "2014"}, {"caminho_base_dados", "/d/"}} << "D"
                                                     << "/d/ARQ2014/";
        // With no settings there is no path and no year, so D gives a bare ARQ/.
        QTest::newRow("no settings") << Settings{} << "D"
                                     << "ARQ/";

        // In server mode, B and TB are prefixed with the server name and a colon and built on
        // Caminho_Base_Dados. D and TD are built on the client's Diretorio_Servidor instead.
        const Settings onLinux{{"Ano", "2013"},
                               {"Servidor", "srv"},
                               {"SO_Servidor", "LINUX"},
                               {"Caminho_Base_Dados", "/dados/QORV_8/DADOS/"},
                               {"Diretorio_Servidor", "/mnt/QORV_8/DADOS/"}};
        QTest::newRow("server B") << onLinux << "B"
                                  << "srv:/dados/QORV_8/DADOS/ARQ2013/";
        QTest::newRow("server D from the client's folder") << onLinux << "D"
                                                           << "/mnt/QORV_8/DADOS/ARQ2013/";
        QTest::newRow("server TD from the client's folder") << onLinux << "TD"
                                                            << "/mnt/QORV_8/KELDAN/";
        QTest::newRow("server TB from the cut root") << onLinux << "TB"
                                                     << "srv:/dados/QORV_8/KELDAN/";

        const Settings windows{{"Ano", "2013"},
                               {"Servidor", "srv"},
                               {"SO_Servidor", "WINDOWS"},
                               {"Caminho_Base_Dados", "C:\\QORV_8\\DADOS\\"},
                               {"Diretorio_Servidor", "/mnt/s/"}};
        // On a Windows server the backslash separator is kept throughout.
        QTest::newRow("windows server B") << windows << "B"
                                          << "srv:C:\\QORV_8\\DADOS\\ARQ2013\\";
        QTest::newRow("windows server TB") << windows << "TB"
                                           << "srv:C:\\QORV_8\\KELDAN\\";
        Settings noSystem = windows;
        // Entry 2 is SO_Servidor; without it the path is built in the Windows form.
        noSystem.removeAt(2);
        QTest::newRow("server system missing means Windows") << noSystem << "B"
                                                             << "srv:C:\\QORV_8\\DADOS\\ARQ2013\\";

        Settings keldan = onLinux;
        keldan << QPair<QString, QString>("Caminho_Base_Dados_KELDAN", "/opt/");
        QTest::newRow("server TB with its own folder") << keldan << "TB"
                                                       << "srv:/opt/KELDAN/";
        // A separator is added when the folder lacks one, so "/opt" gives the same result as
        // "/opt/".
        keldan.last().second = "/opt";
        QTest::newRow("server TB folder without final separator") << keldan << "TB"
                                                                  << "srv:/opt/KELDAN/";
        keldan << QPair<QString, QString>("ServidorKELDAN", "tabelas");
        QTest::newRow("server TB on its own server") << keldan << "TB"
                                                     << "tabelas:/opt/KELDAN/";
        // Lower-case qorv_8 is cut as above, so the part after it, /aux, is dropped and TD gives
        // /net/QORV_8/KELDAN/.
        keldan << QPair<QString, QString>("Diretorio_Servidor_KELDAN", "/net/qorv_8/aux");
        QTest::newRow("server TD from its own client folder") << keldan << "TD"
                                                              << "/net/QORV_8/KELDAN/";
        Settings blankKeldan = onLinux;
        // A value of blanks counts as not set, so TD falls back to Diretorio_Servidor.
        blankKeldan << QPair<QString, QString>("Diretorio_Servidor_KELDAN", "   ");
        QTest::newRow("blank client folder of the tables") << blankKeldan << "TD"
                                                           << "/mnt/QORV_8/KELDAN/";
    }
    void RetornaCaminho()
    {
        QFETCH(Settings, settings);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        writeSettings(settings);
        // The leading :: calls the global function rather than this slot of the same name.
        QCOMPARE(::RetornaCaminho(code), expected);
    }

    void settingsFileNameWithoutRegardToCase()
    {
        writeSettings({{"Ano", "2013"}, {"Caminho_Base_Dados", "/x/"}}, QStringLiteral("QORV.INI"));
        QCOMPARE(::RetornaCaminho(QStringLiteral("B")), QStringLiteral("/x/ARQ2013/"));
    }

    void ExecutaProgramaPassesArgumentsApart()
    {
        // A shell would split the name at the blank and act on the quote and the semicolon.
        const QString target = m_dir.filePath(QStringLiteral("a b'; rm x"));
        // touch must receive the whole name as a single argument for a file of exactly that name
        // to appear.
        QVERIFY(ExecutaPrograma(QStringLiteral("touch"), {target}));
        QTRY_VERIFY(QFile::exists(target));
        // For a program that does not exist, ExecutaPrograma returns false.
        QVERIFY(!ExecutaPrograma(m_dir.filePath(QStringLiteral("Zelgrin.exe"))));
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
