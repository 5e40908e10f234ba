/*
 * Tests the bank-account search on the DESCON rows that insereContas adds.
 * annex::sqlPesquisaContas builds a statement from an entity code and the CriteriosConta fields,
 * and existeGrupo and existeVinculo check typed link codes. TFrmpesqconta lists accounts, searches
 * again when a type in ENS is ticked, and keeps the account confirmed with btnOkClick in the
 * static ContaSelecionada, where the next opening starts. The data rows pin how each criterion
 * matches: by prefix, exactly or ignoring case, with % and _ and quotes taken as text. Message
 * boxes go through a handler set with ui::setHandler.
 */
#include "AnnexFixture.h"
#include "annex_reports/LocalizaConta.h"
#include "ui/MessageBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QtTest>

namespace {

// Five accounts in two banks and entities 1 and 3. 2001 and 2002 differ in resource only by '%'
// against '0', and in group by 001 against 101. The resource of 3001 holds an apostrophe, doubled
// for SQL. 3_01 has no type and no link, and its CONTA and BALCO hold an underscore, so literal
// and wildcard matching give different results.
void insereContas(db::Connection &c)
{
    const QStringList sql = {
        "INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')",
        "INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA ECONOMICA')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, TIPO, EMPRESA, VINGRUPO, VINCODIGO) "
        "VALUES ('1001', '001', '311201', 'FPM MOVIMENTO', 'CM', 1, '001', '002')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, TIPO, EMPRESA, VINGRUPO, VINCODIGO) "
        "VALUES ('2001', '104', '311202', 'FUNDEB 60%', 'CV', 1, '001', '001')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, TIPO, EMPRESA, VINGRUPO, VINCODIGO) "
        "VALUES ('2002', '104', '311202', 'FUNDEB 600', 'CV', 1, '101', '001')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, TIPO, EMPRESA, VINGRUPO, VINCODIGO) "
        "VALUES ('3001', '104', '311203', 'AÇÃO D''ÁGUA', 'CV', 3, '002', '001')",
        "INSERT INTO DESCON (CONTA, BANCO, BALCO, RECUR, TIPO, EMPRESA) VALUES ('3_01', '001', '3_1203', 'SAUDE_1', "
        "NULL, 3)",
    };
    executeAll(c, sql);
}

}

class TestPesquisaConta : public AnnexTest {
    Q_OBJECT

    QStringList contas(const db::Sql &sql)
    {
        // ORDER BY CONTA is appended to fix the order of the compared lists, so the statement
        // sqlPesquisaContas returns must be one that such a clause can follow.
        db::Query q(m_db.connection(), sql + QStringLiteral(" ORDER BY CONTA"));
        q.execute();
        QStringList out;
        while (q.next())
            out << q.text(QStringLiteral("CONTA"));
        return out;
    }

private slots:
    void initTestCase() { prepareDatabase({insereContas}); }
    // Resets the message handler after every slot. The lambda in grupoInexistenteAvisa captures a
    // local list, so it must never be called once that slot has returned.
    void cleanup() { ui::setHandler({}); }

    void pesquisa_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperadas");
        // Entity 00 sets no entity filter and empty criteria restrict nothing, so all five
        // accounts come back; 03 keeps only the two of EMPRESA 3.
        QTest::newRow("nothing typed") << "00"
                                       << ""
                                       << "" << QStringList{"1001", "2001", "2002", "3001", "3_01"};
        QTest::newRow("entity 03") << "03"
                                   << ""
                                   << "" << QStringList{"3001", "3_01"};
        QTest::newRow("account begins with") << "00"
                                             << "conta"
                                             << "20" << QStringList{"2001", "2002"};
        QTest::newRow("account: underscore is literal") << "00"
                                                        << "conta"
                                                        << "3_" << QStringList{"3_01"};
        // A text longer than the CONTA column finds nothing instead of raising an error.
        QTest::newRow("account longer than the column") << "00"
                                                        << "conta"
                                                        << "1234567890123456" << QStringList{};
        QTest::newRow("resource in capitals or not") << "00"
                                                     << "recurso"
                                                     << "fundeb" << QStringList{"2001", "2002"};
        QTest::newRow("resource: percent is literal") << "00"
                                                      << "recurso"
                                                      << "FUNDEB 60%" << QStringList{"2001"};
        QTest::newRow("resource: a quote") << "00"
                                           << "recurso"
                                           << "AÇÃO D'Á" << QStringList{"3001"};
        QTest::newRow("resource: injection finds nothing") << "00"
                                                           << "recurso"
                                                           << "x' OR '1'='1" << QStringList{};
        QTest::newRow("bank exactly") << "00"
                                      << "banco"
                                      << "104" << QStringList{"2001", "2002", "3001"};
        QTest::newRow("bank: injection") << "00"
                                         << "banco"
                                         << "1' OR ''='" << QStringList{};
        QTest::newRow("group begins with") << "00"
                                           << "grupo"
                                           << "00" << QStringList{"1001", "2001", "3001"};
        // The leading blank stands for any one character before 01. Groups 001 (1001, 2001) and
        // 101 (2002) match, 002 of 3001 does not, and 3_01 has no group.
        QTest::newRow("group: a blank is any one character") << "00"
                                                             << "grupo"
                                                             << " 01" << QStringList{"1001", "2001", "2002"};
        QTest::newRow("group: percent is literal") << "00"
                                                   << "grupo"
                                                   << "%" << QStringList{};
        QTest::newRow("code") << "00"
                              << "codigo"
                              << "002" << QStringList{"1001"};
        QTest::newRow("accounting code: underscore is literal") << "00"
                                                                << "balco"
                                                                << "3_" << QStringList{"3_01"};
        QTest::newRow("types") << "00"
                               << "tipos"
                               << "CM" << QStringList{"1001"};
        QTest::newRow("entity with a type") << "03"
                                            << "tipos"
                                            << "CV" << QStringList{"3001"};
    }
    void pesquisa()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperadas);
        annex::CriteriosConta c;
        if (campo == QLatin1String("conta"))
            c.conta = texto;
        if (campo == QLatin1String("recurso"))
            c.recurso = texto;
        if (campo == QLatin1String("banco"))
            c.banco = texto;
        if (campo == QLatin1String("grupo"))
            c.grupo = texto;
        if (campo == QLatin1String("codigo"))
            c.codigo = texto;
        if (campo == QLatin1String("balco"))
            c.balco = texto;
        // tipos takes a comma-separated list; each data row here gives a single type.
        if (campo == QLatin1String("tipos"))
            c.tipos = texto.split(u',');
        QCOMPARE(contas(annex::sqlPesquisaContas(empresa, c)), esperadas);
    }

    // Criteria combine: bank 104 alone gives 2001, 2002 and 3001, and the group prefix 1 then
    // leaves only 2002, whose group is 101.
    void bancoEGrupoJuntos()
    {
        annex::CriteriosConta c;
        c.banco = QStringLiteral("104");
        c.grupo = QStringLiteral("1");
        QCOMPARE(contas(annex::sqlPesquisaContas(QStringLiteral("00"), c)), QStringList{"2002"});
    }

    // Typed codes match as prefixes of existing ones, with _, % and quotes taken as text, so 00
    // exists while _ and the quoted text do not. The warning quotes both codes it is given.
    void checagemDeVinculos()
    {
        db::Connection &c = m_db.connection();
        QVERIFY(annex::existeGrupo(c, QStringLiteral("00")));
        QVERIFY(!annex::existeGrupo(c, QStringLiteral("_")));
        QVERIFY(!annex::existeGrupo(c, QStringLiteral("9' OR '1'='1")));
        QVERIFY(annex::existeVinculo(c, QStringLiteral("001"), QStringLiteral("00")));
        QVERIFY(!annex::existeVinculo(c, QStringLiteral("001"), QStringLiteral("%")));
        QCOMPARE(annex::avisoVinculoInexistente(QStringLiteral("001"), QStringLiteral("9")),
                 QStringLiteral("Não existem vinculos iniciando com grupo \"001\" and subgrupo iniciando com \"9\""));
    }

    void dialogo()
    {
        // ContaSelecionada is static and outlives each form, so it is cleared first to keep an
        // earlier choice from positioning the forms below.
        TFrmpesqconta::ContaSelecionada.clear();
        {
            TFrmpesqconta form(m_db.connection(), QStringLiteral("03"));
            form.FormShow();
            QCOMPARE(form.windowTitle(), QStringLiteral("Pesquisa de contas    Conta Bancária - (Empresa: 03)"));
            QCOMPARE(form.cdsLocDescon.recordCount(), 2);
            QStringList tipos;
            for (int i = 0; i < form.ENS->count(); ++i)
                tipos << form.ENS->item(i)->text();
            tipos.sort();
            // ENS lists the distinct types of entity 03's accounts, including the empty one of
            // 3_01. They are sorted so the check does not rest on their order.
            QCOMPARE(tipos, (QStringList{"", "CV"}));
        }
        TFrmpesqconta form(m_db.connection(), QStringLiteral("00"));
        form.FormShow();
        QCOMPARE(form.windowTitle(), QStringLiteral("Pesquisa de contas    Conta Bancária - (Consolidado)"));
        // ticking a type searches at once, sorted by resource
        for (int i = 0; i < form.ENS->count(); ++i)
            if (form.ENS->item(i)->text() == QLatin1String("CV"))
                form.ENS->item(i)->setCheckState(Qt::Checked);
        // With CV ticked, the consolidated list holds 3001, 2001 and 2002 ordered by RECUR: AÇÃO
        // D'ÁGUA, FUNDEB 60%, FUNDEB 600. next() therefore lands on FUNDEB 60%, and OK stores
        // 2001.
        QCOMPARE(form.cdsLocDescon.recordCount(), 3);
        QCOMPARE(form.cdsLocDescon.text(QStringLiteral("RECUR")), QStringLiteral("AÇÃO D'ÁGUA"));
        form.cdsLocDescon.next();
        form.btnOkClick();
        QCOMPARE(TFrmpesqconta::ContaSelecionada, QStringLiteral("2001"));

        // the next opening starts on the account chosen last
        TFrmpesqconta outra(m_db.connection(), QStringLiteral("00"));
        outra.FormShow();
        QCOMPARE(outra.cdsLocDescon.text(QStringLiteral("CONTA")), QStringLiteral("2001"));
    }

    void titulosInteiros()
    {
        // Every title of the grid whole, the link columns' long ones included.
        TFrmpesqconta form(m_db.connection(), QStringLiteral("00"));
        // The form is shown and exposed first, so header hints and column widths are the laid-out
        // ones; a failure names the title of the clipped column.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QHeaderView *header = form.gridpesquisa->horizontalHeader();
        for (int i = 0; i < header->count(); ++i)
            QVERIFY2(form.gridpesquisa->columnWidth(i) >= header->sectionSizeHint(i),
                     qPrintable(form.gridpesquisa->model()->headerData(i, Qt::Horizontal).toString()));
    }

    void grupoInexistenteAvisa()
    {
        TFrmpesqconta form(m_db.connection(), QStringLiteral("00"));
        QStringList avisos;
        ui::setHandler([&](const ui::Message &m) {
            avisos << m.text;
            return ui::Answer::Ok;
        });
        // the link lookup that follows the warning is closed at once
        QTimer::singleShot(0, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                static_cast<QDialog *>(w)->reject();
        });
        form.edVingrupo->setText(QStringLiteral("9"));
        // Leaving the field with group 9 warns with the group alone, while avisoVinculoInexistente
        // also quotes the subgroup.
        form.edVingrupoExit();
        QCOMPARE(avisos, QStringList{QStringLiteral("Não existem vinculos iniciando com 9")});
    }
};

QTEST_MAIN(TestPesquisaConta)
#include "tst_pesquisa_conta.moc"
