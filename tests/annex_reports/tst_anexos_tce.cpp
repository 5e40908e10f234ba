/*
 * Checks the TCE annex chooser TfrmAnexosTCE and the helpers around it: the month period, the
 * entity and link labels, the link and entity SQL filters, and the printFromForm wrapper. The form
 * tests drive real widgets. Choosing an entity in cboEnt sets CodEmp, and choosing a month in
 * CBMES sets DtIni and DtFim. Clicking an item in lstMunicipais then warns, points to another
 * module, or opens a modal form or preview. Timers close modal windows and MessageRecorder
 * captures message boxes, so no test waits on a user.
 */
#include "AnnexFixture.h"
#include "annex_reports/AnnexFilter.h"
#include "annex_reports/AnnexFrame.h"
#include "annex_reports/UAnexosTCE.h"
#include "support/MessageRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <stdexcept>

class TestAnexosTCE : public AnnexTest {
    Q_OBJECT

    static void clica(TfrmAnexosTCE &f, int item)
    {
        // Selects the top-level item by index, then runs the click handler directly, as a real
        // click would.
        f.lstMunicipais->setCurrentItem(f.lstMunicipais->topLevelItem(item));
        f.lstMunicipaisClick();
    }

private slots:
    void initTestCase() { prepareDatabase(); }

    void periodo_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QDate>("ini");
        QTest::addColumn<QDate>("fim");
        // January's period begins on the 2nd, not the 1st; the end date follows the month's
        // length, 28 or 29 in February.
        QTest::newRow("January from the 2nd") << 2013 << 1 << QDate(2013, 1, 2) << QDate(2013, 1, 31);
        QTest::newRow("February") << 2013 << 2 << QDate(2013, 2, 1) << QDate(2013, 2, 28);
        QTest::newRow("February, leap year") << 2012 << 2 << QDate(2012, 2, 1) << QDate(2012, 2, 29);
        QTest::newRow("September") << 2013 << 9 << QDate(2013, 9, 1) << QDate(2013, 9, 30);
        QTest::newRow("December") << 2013 << 12 << QDate(2013, 12, 1) << QDate(2013, 12, 31);
    }
    void periodo()
    {
        QFETCH(int, ano);
        QFETCH(int, mes);
        QFETCH(QDate, ini);
        QFETCH(QDate, fim);
        const auto p = annex::periodoDoChooser(ano, mes);
        QVERIFY(p);
        QCOMPARE(p->ini, ini);
        QCOMPARE(p->fim, fim);
        // A month out of range, such as 13, yields an empty result.
        QVERIFY(!annex::periodoDoChooser(ano, 13));
    }

    void rotulos_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("vinculo");
        // Blank group and code, even three spaces, give no link label at all.
        QTest::newRow("consolidated, no link") << "00"
                                               << "   "
                                               << "   "
                                               << "Entidade: Consolidado"
                                               << "";
        // A group alone still prints both parts, with the code left empty.
        QTest::newRow("entity 03, group only") << "03"
                                               << "001"
                                               << ""
                                               << "Entidade: FUNDO MUNICIPAL DE SAUDE"
                                               << "VINGRUPO = 001 VINCODIGO = ";
        QTest::newRow("group and code") << "00"
                                        << "001"
                                        << "002"
                                        << "Entidade: Consolidado"
                                        << "VINGRUPO = 001 VINCODIGO = 002";
    }
    void rotulos()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        AnnexChoice c;
        c.CodEmp = empresa;
        c.entidade = QStringLiteral("03 - FUNDO MUNICIPAL DE SAUDE");
        c.grupo = grupo;
        c.codigo = codigo;
        QTEST(annex::rotuloEntidade(c), "entidade");
        QTEST(annex::rotuloVinculo(c), "vinculo");
        // Month 9 gives SETEMBRO in upper case before the year, and the annual form only names the
        // exercise.
        QCOMPARE(annex::referenciaMensal(9, QStringLiteral("2013")), QStringLiteral("Referência : SETEMBRO DE 2013"));
        QCOMPARE(annex::referenciaAnual(QStringLiteral("2013")), QStringLiteral("Exercício : 2013"));
    }

    void filtrosSaoParametros_data()
    {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("fichas");
        // Counting DESDIS rows shows what each filter keeps: 5 records with a link group across
        // all entities, 4 of them in entity 01.
        QTest::newRow("all linked records") << "00"
                                            << ""
                                            << "" << 5;   // a NULL group never matches
        QTest::newRow("entity 01") << "01"
                                   << ""
                                   << "" << 4;
        QTest::newRow("group 002") << "00"
                                   << "002"
                                   << "" << 1;
        QTest::newRow("group and code") << "00"
                                        << "001"
                                        << "001" << 3;
        // A quote inside the group or code is matched as plain text, so the query still runs and
        // simply finds no record.
        QTest::newRow("quote in the group") << "00"
                                            << "0'1"
                                            << "" << 0;
        QTest::newRow("quote in the code") << "00"
                                           << "001"
                                           << "1' or '1'='1" << 0;
    }
    void filtrosSaoParametros()
    {
        QFETCH(QString, empresa);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(int, fichas);
        AnnexChoice c;
        c.CodEmp = empresa;
        c.grupo = grupo;
        c.codigo = codigo;
        // The link filter and then the entity filter are appended after WHERE, and db::one reads
        // the single count.
        db::Sql sql(QStringLiteral("SELECT COUNT(*) FROM DESDIS X WHERE "));
        sql += annex::filtroVinculo(c, QStringLiteral("X.VINGRUPO"), QStringLiteral("X.VINCODIGO"));
        sql += annex::filtroEntidade(c, QStringLiteral("X.EMPRESA"));
        QCOMPARE(int(db::one<qint64>(m_db.connection(), sql)), fichas);
    }

    void escolhasDoFormulario()
    {
        TfrmAnexosTCE f;
        f.show();
        // A new form starts consolidated, with entity code 00 among three entities.
        QCOMPARE(f.CodEmp, QStringLiteral("00"));
        QCOMPARE(f.cboEnt->count(), 3);
        QCOMPARE(f.cboEnt->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
        QCOMPARE(f.cboEnt->itemText(2), QStringLiteral("03 - FUNDO MUNICIPAL DE SAUDE"));
        f.cboEnt->setCurrentIndex(2);
        QCOMPARE(f.CodEmp, QStringLiteral("03"));
        f.cboEnt->setCurrentIndex(0);
        QCOMPARE(f.CodEmp, QStringLiteral("00"));

        QCOMPARE(f.CBMES->count(), 12);
        // No month is selected at first and the box takes no typing, so a month can only come from
        // its list.
        QCOMPARE(f.CBMES->currentIndex(), -1);
        QVERIFY(!f.CBMES->isEditable());
        f.CBMES->setCurrentIndex(0);
        // Index 0 is January, whose period begins on the 2nd.
        QCOMPARE(f.DtIni, QDate(2013, 1, 2));
        QCOMPARE(f.DtFim, QDate(2013, 1, 31));
        f.CBMES->setCurrentIndex(1);
        QCOMPARE(f.DtIni, QDate(2013, 2, 1));
        QCOMPARE(f.DtFim, QDate(2013, 2, 28));
        // choice() reports the month 1-based, so index 1 gives 2.
        QCOMPARE(f.choice().mes, 2);
    }

    void cliqueSemMes()
    {
        // Clicking an item before choosing a month must show only the warning, keep the link group
        // visible and leave the item unopened.
        MessageRecorder messages;
        TfrmAnexosTCE f;
        f.show();
        clica(f, 10);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Escolha o Mês de Referência !")});
        QCOMPARE(messages.shown().front().caption, QStringLiteral("Atenção"));
        QVERIFY(f.GVin->isVisible());
        QVERIFY(!f.aberto(10));
    }

    // Items 10, 15 and 16 print from elsewhere, and the message names the menu or module to use.
    void itensDeOutroModulo_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ANEXO XI") << 10 << "Menu Relatórios> Opção> 17. Relação de Adiantamentos";
        QTest::newRow("analytic") << 15
                                  << "Emitir Relatório pelo Módulo ::DIÁRIO/RAZÃO::\r\nMenu Anexos> Opção> Balancete";
        QTest::newRow("financial") << 16 << "Menu Relatórios> Opção> 6. Balancete Financeiro";
    }
    void itensDeOutroModulo()
    {
        QFETCH(int, item);
        QFETCH(QString, texto);
        MessageRecorder messages;
        TfrmAnexosTCE f;
        f.show();
        // Index 8 is September, so the month check passes and the item's own branch runs.
        f.CBMES->setCurrentIndex(8);
        clica(f, item);
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.shown().front().text.contains(texto));
        QCOMPARE(messages.shown().front().caption, QStringLiteral("Relatórios"));
        // The link group is hidden and the item counts as opened even though nothing prints here.
        QVERIFY(!f.GVin->isVisible());
        QVERIFY(f.aberto(item));
    }

    void anexosComFormularioProprio_data()
    {
        // Items 0 and 1 each open a modal dialog of their own, known by its object name.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<bool>("vinculo");
        QTest::newRow("ANEXO I") << 0 << "frmAnexo_I_Novo" << true;
        // the warehouse flow has no link: the link group stays hidden
        QTest::newRow("ANEXO II") << 1 << "FAnexo_II_Novo" << false;
    }
    void anexosComFormularioProprio()
    {
        QFETCH(int, item);
        QFETCH(QString, formulario);
        QFETCH(bool, vinculo);
        MessageRecorder messages;
        TfrmAnexosTCE f;
        f.show();
        f.CBMES->setCurrentIndex(8);
        // the form is modal over its background: close it as soon as it is up
        QString aberto;
        // Polls every 20 ms for the expected modal dialog. aberto records its name only once, so a
        // later tick cannot reject it a second time.
        QTimer fecha;
        connect(&fecha, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget();
                w && w->objectName() == formulario && aberto.isEmpty()) {
                aberto = w->objectName();
                fecha.stop();
                // A queued reject is handled inside the dialog's own event loop, which then ends
                // and lets clica return.
                QMetaObject::invokeMethod(static_cast<QDialog *>(w), &QDialog::reject, Qt::QueuedConnection);
            }
        });
        fecha.start(20);
        clica(f, item);
        // Once clica returns, the timer is stopped so it cannot fire into later tests.
        fecha.stop();
        QCOMPARE(aberto, formulario);
        // Opening a form of its own must show no message box.
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(f.GVin->isVisible(), vinculo);
        QVERIFY(f.aberto(item));
    }

    // A form's print that fails says why in the standard error box and leaves the form open.
    void impressaoDoFormulario_data()
    {
        QTest::addColumn<bool>("falha");
        QTest::newRow("printed") << false;
        QTest::newRow("a failed read") << true;
    }
    void impressaoDoFormulario()
    {
        QFETCH(bool, falha);
        MessageRecorder recorder;
        // The lambda is the print run. When it throws, printFromForm must return false and show
        // the exception text once, with the error icon; otherwise it returns true and shows
        // nothing.
        const bool impresso = annex::printFromForm([falha] {
            if (falha)
                throw std::runtime_error("lock conflict on DESPES");
        });
        QCOMPARE(impresso, !falha);
        QCOMPARE(recorder.shown().size(), falha ? 1 : 0);
        if (falha) {
            QCOMPARE(recorder.shown().first().text, QStringLiteral("lock conflict on DESPES"));
            QCOMPARE(recorder.shown().first().icon, ui::Icon::Error);
        }
    }

    void anexoVIAbrePrevia()
    {
        TfrmAnexosTCE f;
        f.show();
        f.CBMES->setCurrentIndex(8);
        f.VGRUPO->setText(QStringLiteral("001"));
        // the preview is modal: close it as soon as it is up
        QString titulo;
        QTimer fecha;
        connect(&fecha, &QTimer::timeout, [&] {
            // Takes the first modal widget of any name, and its window title is checked
            // afterwards.
            if (QWidget *w = QApplication::activeModalWidget(); w && titulo.isEmpty()) {
                titulo = w->windowTitle();
                fecha.stop();
                // Queued, so the close lands inside the dialog's own loop even when the timer fired
                // before that loop had started (a busy machine).
                QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
            }
        });
        fecha.start(20);
        clica(f, 5);
        // clica returns only after the preview closes, and the timer is stopped at that point.
        fecha.stop();
        QCOMPARE(titulo, QStringLiteral("ANEXO VI"));
        QVERIFY(f.aberto(5));
        // After the preview the link group stays visible, unlike the items handled by another
        // module.
        QVERIFY(f.GVin->isVisible());
    }
};

QTEST_MAIN(TestAnexosTCE)
#include "tst_anexos_tce.moc"
