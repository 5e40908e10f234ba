/*
 * Each test gets its own installation: init lays out a test database, installs the product beside
 * it, points the installation folder there and builds a fresh data module, and cleanup takes these
 * down again. The tests then exercise the module through its connections to the year and parameter
 * databases, its reading of "Qorv.ini" (year, lock timeout, accented paths in two encodings), the
 * report header, the start-up data fixes, the managers' structure check and the entity list.
 * MessageRecorder keeps what would have been shown to the user, so each test can assert that
 * nothing, or one exact text, was shown.
 */
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include "ini/IniFile.h"
#include "shell/BaseDados.h"
#include "shell/MainWindowCore.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Rows = QList<QPair<QVariant, QVariant>>;   // (COD_TCE, BALCO_TCE) of each budget record
// Registers Rows with Qt's meta-type system, which the data columns of dataFixes need so that
// QFETCH can hand Rows back.
Q_DECLARE_METATYPE(Rows)

namespace {

// Only a null QVariant becomes a database null; anything else, the empty string included, is
// stored as its string form, so the data rows can keep '' and NULL apart.
db::Value toValue(const QVariant &v)
{
    return v.isNull() ? db::Value() : db::Value(v.toString());
}

// The inverse of toValue, so values read back compare directly with the Rows data, where
// QVariant() stands for NULL.
QVariant toVariant(const db::Value &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

}

// The data module on a laid-out installation: connections, the client record, the report header,
// the start-up data fixes and the managers' structure check.
class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Rebuilt for every test by init, so open connections and cached records never carry over
    // between tests.
    std::unique_ptr<Tdm> m_dm;
    QString m_product;

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_product = m_db->installProduct();
        // The installation folder is set before the module is built, so whatever the module reads
        // from the installation comes from this test's copy.
        installation::setExecutableFolder(m_product);
        m_dm = std::make_unique<Tdm>();
    }
    void cleanup()
    {
        // The module is released first, while the database files it attaches to still exist.
        m_dm.reset();
        m_db.reset();
        installation::setExecutableFolder({});
    }

    void createConnectsBothDatabases()
    {
        MessageRecorder messages;
        // Cleared so the comparison below shows that DataModuleCreate set the year from the
        // settings rather than keeping a value left by an earlier test.
        AnoExercicio.clear();
        m_dm->DataModuleCreate();
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(m_dm->Conexao.isOpen());
        QVERIFY(m_dm->ConexaoPCASP.isOpen());
        QCOMPARE(AnoExercicio, QStringLiteral("2013"));
        QVERIFY(m_dm->PCASP_OBJ);
        QCOMPARE(m_dm->PCASP_OBJ->getPlanoUFPadrao(), QStringLiteral("PI"));
        QCOMPARE(m_dm->qrCliente().text(QStringLiteral("EST")), QStringLiteral("PI"));
    }

    // A product installed below a folder whose name has accents, its settings written by the product
    // (Windows-1252) or by an editor on Linux (UTF-8): both databases are found and opened.
    void startsFromAFolderWithAccents_data()
    {
        QTest::addColumn<bool>("utf8");
        QTest::newRow("settings in Windows-1252") << false;
        QTest::newRow("settings in UTF-8") << true;
    }
    void startsFromAFolderWithAccents()
    {
        QFETCH(bool, utf8);
        QTemporaryDir home;
        // Both path components carry accents; QTemporaryDir removes the whole tree when the test
        // ends.
        const QString parent = home.filePath(u"joão/Área de Trabalho"_qs);
        QVERIFY(QDir().mkpath(parent));
        TestDatabase db(TestDatabase::Content::Schema, parent);
        const QString product = db.installProduct();
        // The database root is written as an absolute path, so the accents from the folder name
        // end up inside the settings file.
        const QString settings =
            u"[QORV]\r\nAno=2013\r\nDLL=libfbclient.so.2\r\nCaminho_Base_Dados=%1/DADOS/\r\n"_qs.arg(product);
        QFile ini(product + QStringLiteral("/Qorv.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(utf8 ? settings.toUtf8() : cp1252::encode(settings));
        ini.close();
        installation::setExecutableFolder(product);

        MessageRecorder messages;
        Tdm module;
        module.DataModuleCreate();
        QVERIFY2(messages.shown().isEmpty(), qPrintable(messages.texts().join('|')));
        QVERIFY(module.Conexao.isOpen());
        QVERIFY(module.ConexaoPCASP.isOpen());
        QCOMPARE(module.Conexao.params().database, db.accountingPath());
        // The accented part must survive decoding the settings in either encoding, not just some
        // path that happens to open.
        QVERIFY(module.Conexao.params().database.contains(u"joão/Área"_qs));
    }

    void TestaConexao_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        // Code D resolves to the year's folder and code TD to the parameter database's folder;
        // only 2013 is installed, so the 2012 file is not there.
        QTest::newRow("year database through D") << "QORV2013.FDB"
                                                 << "D" << true;
        QTest::newRow("parameter database through TD") << "TCE_PCASP.FDB"
                                                       << "TD" << true;
        QTest::newRow("another year") << "QORV2012.FDB"
                                      << "D" << false;
        QTest::newRow("parameter database not in the year's folder") << "TCE_PCASP.FDB"
                                                                     << "D" << false;
    }
    void TestaConexao()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(bool, opens);
        MessageRecorder messages;
        // A database that is not found is reported only through the false result, never as a
        // message to the user.
        QCOMPARE(::TestaConexao(file, code), opens);
        QVERIFY(messages.shown().isEmpty());
    }

    void closedConnectionReopensAndRereadsYear()
    {
        // A second exercise beside the first, as the product keeps one folder per year.
        const QString data = m_product + QStringLiteral("/DADOS/");
        QVERIFY(QDir().mkpath(data + QStringLiteral("ARQ2014")));
        QVERIFY(
            QFile::copy(data + QStringLiteral("ARQ2013/QORV2013.FDB"), data + QStringLiteral("ARQ2014/QORV2014.FDB")));

        // This first query opens the connection, which reads the year (2013) from the settings.
        QCOMPARE(db::one<qint64>(m_dm->Conexao, QStringLiteral("SELECT COUNT(*) FROM CADCLI")), 1);
        QCOMPARE(AnoExercicio, QStringLiteral("2013"));
        IniFile(installation::qorvIni())
            .writeString(QStringLiteral("QORV"), QStringLiteral("Ano"), QStringLiteral("2014"));
        // Editing Ano while connected changes nothing, because the year is taken only when the
        // connection opens.
        QCOMPARE(AnoExercicio, QStringLiteral("2013"));   // read at connect only

        m_dm->Conexao.close();
        // Closing and querying again reconnects, rereads Ano as 2014 and opens the copied file,
        // which still has its one CADCLI row.
        QCOMPARE(db::one<qint64>(m_dm->Conexao, QStringLiteral("SELECT COUNT(*) FROM CADCLI")), 1);
        QCOMPARE(AnoExercicio, QStringLiteral("2014"));
        QVERIFY(m_dm->Conexao.params().database.endsWith(QStringLiteral("/ARQ2014/QORV2014.FDB")));
    }

    void lockTimeoutFromTheSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("seconds");
        // A missing key and a non-numeric value both fall back to 120 seconds, while an explicit 0
        // is kept and means no limit.
        QTest::newRow("missing") << QString() << 120;
        QTest::newRow("set") << "15" << 15;
        QTest::newRow("no limit") << "0" << 0;
        QTest::newRow("not a number") << "abc" << 120;
    }
    void lockTimeoutFromTheSettings()
    {
        QFETCH(QString, setting);
        QFETCH(int, seconds);
        // A null setting means the key is never written, which is how the "missing" row differs
        // from an empty value.
        if (!setting.isNull())
            IniFile(installation::qorvIni())
                .writeString(QStringLiteral("ROZOV"), QStringLiteral("ESPERA_BLOQUEIO"), setting);
        // Reopened so that the connection parameters are read from the settings again.
        m_dm->Conexao.close();
        m_dm->Conexao.open();
        QCOMPARE(m_dm->Conexao.params().lockTimeout, seconds);
    }

    void reportHeader_data()
    {
        QTest::addColumn<QString>("cgc");
        QTest::addColumn<QString>("cnpj");
        QTest::newRow("stored punctuated") << "06.553.754/0001-55"
                                           << "06.553.754/0001-55";
        // Each stored form gives the same punctuated CNPJ, e.g. "06553754000155" becomes
        // "06.553.754/0001-55", while the CGC field itself keeps the text exactly as it was
        // stored.
        QTest::newRow("stored as bare digits") << "06553754000155"
                                               << "06.553.754/0001-55";
        QTest::newRow("stored with blanks") << "06 553 754 0001 55"
                                            << "06.553.754/0001-55";
    }
    void reportHeader()
    {
        QFETCH(QString, cgc);
        QFETCH(QString, cnpj);
        m_dm->qrAux({QStringLiteral("UPDATE CADCLI SET CGC = ?, ENDERE = ?"), {cgc, QStringLiteral("RUA DA ÁGUA, 1")}});
        const dataset::Record header = m_dm->cdsCabRel();
        // Address and formatted CNPJ are joined with two blanks, a dash and two blanks.
        QCOMPARE(header.text(QStringLiteral("END_CGC")), QStringLiteral("RUA DA ÁGUA, 1  -  CNPJ: ") + cnpj);
        QCOMPARE(header.text(QStringLiteral("ANO")), QStringLiteral("Orçamento Programa     -     Exercício de  2013"));
        QCOMPARE(header.text(QStringLiteral("CLNT1")),
                 QStringLiteral("PREFEITURA MUNICIPAL DE SANTA RITA DO GURGUÉIA"));
        QCOMPARE(header.text(QStringLiteral("CGC")), cgc);
    }

    void dataFixes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Rows>("before");
        QTest::addColumn<Rows>("after");
        for (const char *table : {"DESDIS", "RECDIS"}) {
            // When no record has a court code (NULL or empty), each BALCO_TCE moves into COD_TCE
            // and BALCO_TCE becomes NULL: {'', 3319013} turns into {3319013, NULL}, and a row that
            // is NULL in both columns stays that way.
            QTest::addRow("%s: no court code yet, old codes move", table)
                << table << Rows{{{}, "3319011"}, {"", "3319013"}, {{}, {}}}
                << Rows{{"3319011", {}}, {"3319013", {}}, {{}, {}}};
            // A single record that already has a court code is enough to stop the move for every
            // record in the table.
            QTest::addRow("%s: one record has a code, nothing moves", table)
                << table << Rows{{"3319011", "9999"}, {{}, "3319013"}} << Rows{{"3319011", "9999"}, {{}, "3319013"}};
        }
    }
    void dataFixes()
    {
        QFETCH(QString, table);
        QFETCH(Rows, before);
        QFETCH(Rows, after);
        // FICHA is numbered 1, 2, 3… so that ORDER BY FICHA reads the rows back in the order of
        // the data row.
        for (int i = 0; i < before.size(); ++i)
            m_dm->qrAux({QStringLiteral("INSERT INTO ") + table
                             + QStringLiteral(" (FICHA, COD_TCE, BALCO_TCE) VALUES (?, ?, ?)"),
                         {i + 1, toValue(before[i].first), toValue(before[i].second)}});

        // Every start runs them; the second start must not move the emptied column over the codes.
        mainwindow::corrigeDadosNaAbertura(*m_dm);
        // After the first pass the moved rows hold codes, the same case as the "one record has a
        // code" row, so this call must leave them alone.
        mainwindow::corrigeDadosNaAbertura(*m_dm);

        Rows rows;
        const dataset::ClientDataSet selected =
            m_dm->select(QStringLiteral("SELECT COD_TCE, BALCO_TCE FROM ") + table + QStringLiteral(" ORDER BY FICHA"));
        for (int i = 0; i < selected.recordCount(); ++i)
            rows.append({toVariant(selected.valueAt(i, QStringLiteral("COD_TCE"))),
                         toVariant(selected.valueAt(i, QStringLiteral("BALCO_TCE")))});
        QCOMPARE(rows, after);
    }

    void authorisersWithoutUnitGetNull()
    {
        // An empty unit is expected to become NULL while a non-empty unit is left as it is, giving
        // one row of each below.
        m_dm->qrAux(QStringLiteral("INSERT INTO ROZOV_ORDENADOR (CODIGO, UNIDADE) VALUES (0, '')"));
        m_dm->qrAux(QStringLiteral("INSERT INTO ROZOV_ORDENADOR (CODIGO, UNIDADE) VALUES (0, '10101')"));
        mainwindow::corrigeDadosNaAbertura(*m_dm);
        QCOMPARE(db::one<qint64>(m_dm->Conexao,
                                 QStringLiteral("SELECT COUNT(*) FROM ROZOV_ORDENADOR WHERE UNIDADE IS NULL")),
                 1);
        QCOMPARE(db::one<qint64>(m_dm->Conexao,
                                 QStringLiteral("SELECT COUNT(*) FROM ROZOV_ORDENADOR WHERE UNIDADE = '10101'")),
                 1);
    }

    void managersStructure_data()
    {
        QTest::addColumn<QVariantList>("units");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("no managers") << QVariantList{} << false;
        QTest::newRow("every manager has a unit") << QVariantList{"10101", "20201"} << false;
        // A row left without a unit beside valid ones is completed in the registry, not a reason to delete.
        QTest::newRow("one without unit beside valid ones") << QVariantList{"10101", QVariant(), "", "20201"} << false;
        // Deletion happens only when no manager has a non-empty unit, counting NULL and '' alike.
        QTest::newRow("none has a unit (the old layout)") << QVariantList{QVariant(), "", QVariant()} << true;
        // A single manager with an empty unit already counts as the old layout.
        QTest::newRow("one with an empty unit") << QVariantList{""} << true;
    }
    void managersStructure()
    {
        QFETCH(QVariantList, units);
        QFETCH(bool, deleted);
        for (const QVariant &unit : units)
            m_dm->qrAux({QStringLiteral("INSERT INTO ROZOV_GESTOR (CODIGO, UNIDADE) VALUES (0, ?)"), {toValue(unit)}});
        MessageRecorder messages;
        // Returns true exactly when it emptied the table, and only then shows the structure
        // message.
        QCOMPARE(mainwindow::verificaEstruturaGestores(*m_dm), deleted);
        QCOMPARE(messages.sawText(QStringLiteral("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r")),
                 deleted);
        const qint64 left = db::one<qint64>(m_dm->Conexao, QStringLiteral("SELECT COUNT(*) FROM ROZOV_GESTOR"));
        // Either every manager is gone or every inserted row is still there; rows are never
        // removed one by one.
        QCOMPARE(left, deleted ? 0 : units.size());
    }

    void entitiesInOrder()
    {
        m_dm->qrAux(QStringLiteral("DELETE FROM TABEMPRESA"));
        // Inserted as code 2, then code 1; the expected order (PREFEITURA before CÂMARA) is
        // neither insertion order nor alphabetical, so the list must follow EMPRESA.
        m_dm->qrAux(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CÂMARA')"));
        m_dm->qrAux(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
        const auto rows = m_dm->CdsEntidade();
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.valueAt(0, QStringLiteral("NOME")).toString(), QStringLiteral("PREFEITURA"));
        QCOMPARE(rows.valueAt(1, QStringLiteral("NOME")).toString(), QStringLiteral("CÂMARA"));
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
