/*
 * Tests the destination search. annex::pesquisaDestino turns a search option and typed text into
 * an adjusted text and an SQL statement, which is run here against the DESTINO rows from
 * initTestCase. annex::opcaoGuardada reads the option saved under FrmPesqDestino/OPC in
 * Compras.ini. TFrmPesqDestino searches with BitBtn3Click, exposes the match through escolhido()
 * and leaves its option in that file for the next opening. The data rows use 0 for code, 1 for
 * begins-with and 2 for contains searches.
 */
#include "AnnexFixture.h"
#include "annex_reports/PesqDestino.h"
#include "ini/IniFile.h"
#include "shell/core/Installation.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using annex::OpcaoDestino;

class TestPesquisaDestino : public AnnexTest {
    Q_OBJECT

    QTemporaryDir m_pasta;

    // Runs the statement pesquisaDestino builds and collects its first column, the codes, in the
    // statement's own order.
    QStringList codigos(OpcaoDestino opcao, const QString &texto)
    {
        const annex::PesquisaDestino p = annex::pesquisaDestino(opcao, texto);
        db::Query q(m_db.connection(), p.sql);
        q.execute();
        QStringList out;
        while (q.next())
            out << q.text(0);
        return out;
    }

private slots:
    void initTestCase()
    {
        prepareDatabase();
        const QStringList sql = {
            "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000012', 'SECRETARIA DE SAÚDE', 1)",
            "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000120', 'Posto de Saude Central', 3)",
            "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000002', 'GABINETE 100% ATIVO', 1)",
            "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000003', 'GABINETE 1000', 1)",
            "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000004', 'SALA D''ÁGUA_1', 1)",
            // no entity: never listed
            "INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('000000005', 'SAUDE SEM ENTIDADE', NULL)",
        };
        executeAll(m_db.connection(), sql);
        // Compras.ini is read and written in the executable folder, so pointing that folder at
        // m_pasta keeps the test's files apart; cleanupTestCase clears the setting.
        installation::setExecutableFolder(m_pasta.path());
    }
    void cleanupTestCase() { installation::setExecutableFolder({}); }

    void pesquisa_data()
    {
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("ajustado");
        QTest::addColumn<QStringList>("esperados");
        // Codes are trimmed and left-padded with zeros to nine digits: "12" becomes 000000012 and
        // " 120 " becomes 000000120.
        QTest::newRow("code padded to nine digits") << 0 << "12"
                                                    << "000000012" << QStringList{"000000012"};
        QTest::newRow("another code") << 0 << " 120 "
                                      << "000000120" << QStringList{"000000120"};
        // An empty code lists every row that has an entity, in code order; 000000005, with a NULL
        // entity, is left out.
        QTest::newRow("no code lists every row")
            << 0 << ""
            << "" << QStringList{"000000002", "000000003", "000000004", "000000012", "000000120"};
        QTest::newRow("begins with, any capitals") << 1 << "gabinete"
                                                   << "gabinete" << QStringList{"000000002", "000000003"};
        // A semicolon splits the text: the first part must begin the name and the second must
        // appear in it, so only GABINETE 100% ATIVO is left.
        QTest::newRow("begins with and contains") << 1 << "gab;ativo"
                                                  << "gab;ativo" << QStringList{"000000002"};
        // Case is ignored but accents are not: "saude" finds Posto de Saude Central but not
        // SECRETARIA DE SAÚDE, and SAUDE SEM ENTIDADE drops out for its NULL entity.
        QTest::newRow("contains") << 2 << "saude"
                                  << "saude" << QStringList{"000000120"};
        // With % taken as text, "100%" finds GABINETE 100% ATIVO but not GABINETE 1000.
        QTest::newRow("percent is literal") << 2 << "100%"
                                            << "100%" << QStringList{"000000002"};
        QTest::newRow("underscore is literal") << 2 << "_1"
                                               << "_1" << QStringList{"000000004"};
        QTest::newRow("a quote") << 1 << "SALA D'Á"
                                 << "SALA D'Á" << QStringList{"000000004"};
        QTest::newRow("injection finds nothing") << 2 << "x' OR '1'='1"
                                                 << "x' OR '1'='1" << QStringList{};
        QTest::newRow("code: injection") << 0 << "1' OR '1'='1"
                                         << "1' OR '1'='1" << QStringList{};
    }
    void pesquisa()
    {
        QFETCH(int, opcao);
        QFETCH(QString, texto);
        QFETCH(QString, ajustado);
        QFETCH(QStringList, esperados);
        QCOMPARE(annex::pesquisaDestino(OpcaoDestino(opcao), texto).texto, ajustado);
        QCOMPARE(codigos(OpcaoDestino(opcao), texto), esperados);
    }

    void opcaoGuardada_data()
    {
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<int>("opcao");
        QTest::newRow("no file") << QString() << 1;
        QTest::newRow("not a number") << "[FrmPesqDestino]\r\nOPC=abc\r\n" << 1;
        QTest::newRow("out of range") << "[FrmPesqDestino]\r\nOPC=7\r\n" << 1;
        QTest::newRow("code") << "[FrmPesqDestino]\r\nOPC=0\r\n" << 0;
    }
    void opcaoGuardada()
    {
        QFETCH(QString, conteudo);
        QFETCH(int, opcao);
        const QString path = m_pasta.filePath(QStringLiteral("Compras.ini"));
        // The file is removed first so that no row reads what an earlier row wrote. A null content
        // writes no file; other content goes out as Latin-1 with CRLF lines.
        QFile::remove(path);
        if (!conteudo.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo.toLatin1());
        }
        QCOMPARE(int(annex::opcaoGuardada()), opcao);
    }

    void dialogo()
    {
        QFile::remove(m_pasta.filePath(QStringLiteral("Compras.ini")));
        {
            TFrmPesqDestino form(m_db.connection());
            form.FormShow();
            QCOMPARE(form.opcao(), OpcaoDestino::ComecaCom);
            // OK before any search chooses nothing
            QVERIFY(!form.escolhido());
            // The code search rewrites MaskEdit1 to its padded form and shows the match count on
            // StatusBar1. A code with no match, 999, empties escolhido() again.
            form.setOpcao(OpcaoDestino::Codigo);
            form.MaskEdit1->setText(QStringLiteral("12"));
            form.BitBtn3Click();
            QCOMPARE(form.MaskEdit1->text(), QStringLiteral("000000012"));
            QCOMPARE(form.StatusBar1->text(), QStringLiteral(" Registro 1 de 1"));
            QCOMPARE(form.escolhido()->Codigo, QStringLiteral("000000012"));
            QCOMPARE(form.escolhido()->Descricao, QStringLiteral("SECRETARIA DE SAÚDE"));
            form.MaskEdit1->setText(QStringLiteral("999"));
            form.BitBtn3Click();
            QVERIFY(!form.escolhido());
            // The block ends right after this, so the first form is gone before Compras.ini is
            // read; the file must then hold OPC=2.
            form.setOpcao(OpcaoDestino::Contem);
        }
        // the option chosen last is where the next opening starts
        QCOMPARE(IniFile(m_pasta.filePath(QStringLiteral("Compras.ini")))
                     .readString(QStringLiteral("FrmPesqDestino"), QStringLiteral("OPC")),
                 QStringLiteral("2"));
        TFrmPesqDestino outra(m_db.connection());
        outra.FormShow();
        QCOMPARE(outra.opcao(), OpcaoDestino::Contem);
    }
};

QTEST_MAIN(TestPesquisaDestino)
#include "tst_pesquisa_destino.moc"
