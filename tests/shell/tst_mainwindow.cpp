/*
 * Drives the main window through the program's real start-up against a fresh test database for
 * each test. init installs the product folder and points the installation at it, start builds the
 * program, and cleanup drops the program before the database. The tests check the caption, the
 * status panels, the menu actions and the buttons. They also check how opening an MDI child first
 * closes the current one and how the exercise year picks the resolution. Finally, they cover how
 * close, Esc and a termination signal meet an export run held on its worker by semaphores.
 */
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/WhenShown.h"

#include "app/Application.h"
#include "app/Startup.h"
#include "registries/records/UAgPoliticoGestorUnidade.h"
#include "sagres_export/form/GeraArquivoTXT.h"
#include "shell/core/Installation.h"
#include "shell/funcoes.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

// The main window as the user sees it: caption, status bar, menus, the resolution of the annexes, closing.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // The folder the test database installs the product into; the executable folder points here,
    // so start-up and the help and tool lookups read from it.
    QString m_product;
    // Owns the started program; assigning an empty Programa ends it, and two tests time how long
    // that takes.
    Programa m_programa;
    QTemporaryDir m_out;

    // Call only after start(), since the reference comes from the program's main window.
    TFrmPrincipalPI2013 &window() { return *m_programa.mainWindow; }

    // The export form as "Gerar Arquivos" opens it, filled in for a March run into a folder of the test.
    TfrmGeraArquivoTXT *abreExportacao()
    {
        // SpeedButton3 is the "Gerar Arquivos" button. The form it opens is taken as the first MDI
        // child, so no other child may be open when this runs.
        window().SpeedButton3->click();
        auto *form = qobject_cast<TfrmGeraArquivoTXT *>(window().mdiArea->subWindowList().value(0)->widget());
        // The index is zero-based, so 2 selects the third month, March.
        form->cboMesSAGRES->setCurrentIndex(2);
        form->edEmpresa->setText(QStringLiteral("1"));
        form->edUnidade->setText(QStringLiteral("20011"));
        form->edCaminho->setText(m_out.path());
        return form;
    }

    void start()
    {
        // The same user name then appears in the fourth status panel as "Usuário: contador".
        m_programa = iniciaPrograma({QStringLiteral("rozov"), QStringLiteral("PI"), QStringLiteral("contador")});
        QVERIFY(m_programa.mainWindow);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_product = m_db->installProduct();
        // Set before each test so that start-up reads the installed folder; cleanup sets it back
        // to an empty path.
        installation::setExecutableFolder(m_product);
    }
    void cleanup()
    {
        // The program goes before the database it has open, so that the database can be dropped
        // afterwards.
        m_programa = {};
        m_db.reset();
        installation::setExecutableFolder({});
    }

    void captionAndStatusBar()
    {
        start();
        window().show();
        QCOMPARE(window().windowTitle(), QString::fromUtf8("Tribunal de Contas do Estado do Piauí"));
        // Panel 0 shows the exercise year, which resolution() changes through the database.
        QCOMPARE(window().statusPanel(0), QStringLiteral("2013"));
        QCOMPARE(window().statusPanel(1), QString::fromUtf8("PREFEITURA MUNICIPAL DE SANTA RITA DO GURGUÉIA"));
        QCOMPARE(window().statusPanel(2), QStringLiteral("Versão : 1.0.0.1"));
        QCOMPARE(window().statusPanel(3), QString::fromUtf8("Usuário: contador"));
        QVERIFY(!window().lblResolucao->isVisible());
    }

    void captionWithTheExecutablesDate()
    {
        // The executable found beside itself (its name matched without regard to case).
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper();
        // The file is created empty now, so the date in the caption depends on the run; only the
        // text around the date is compared.
        QFile exe(m_product + u'/' + name);
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.close();
        start();
        const QString title = window().windowTitle();
        QVERIFY2(title.startsWith(QString::fromUtf8("ROZ-OV - Prestação de Contas SAGRES - Atualizado dia ")),
                 qPrintable(title));
        QVERIFY2(title.endsWith(QString::fromUtf8("   Versão : 1.0.0.1")), qPrintable(title));
    }

    void resolution_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("rotulo");
        // 2010 and 2012 both give the same resolution, while 2009 and 2013 each have their own.
        // Each row gives the menu title and the shorter label text.
        QTest::newRow("2009") << "2009" << QString::fromUtf8("Anexos - Resolução nº 1.605/2007")
                              << QString::fromUtf8("Resolução nº 1.605/2007");
        QTest::newRow("2010") << "2010" << QString::fromUtf8("Anexos - Resolução nº 905/2009")
                              << QString::fromUtf8("Resolução nº 905/2009");
        QTest::newRow("2012") << "2012" << QString::fromUtf8("Anexos - Resolução nº 905/2009")
                              << QString::fromUtf8("Resolução nº 905/2009");
        QTest::newRow("2013") << "2013" << QString::fromUtf8("Anexos - Resolução nº 32/2012")
                              << QString::fromUtf8("Resolução nº 32/2012");
    }
    void resolution()
    {
        QFETCH(QString, ano);
        QFETCH(QString, titulo);
        QFETCH(QString, rotulo);
        // The program reads the year from CADCLI.MEXER at start. After this update, AnoExercicio,
        // the title, the label and status panel 0 all follow it.
        m_db->connection().execute({QStringLiteral("UPDATE CADCLI SET MEXER = ?"), {ano}});
        m_db->connection().close();
        start();
        window().show();
        // TituloResolucao and AnoExercicio are set by start-up and read here directly.
        QCOMPARE(TituloResolucao, titulo);
        QCOMPARE(AnoExercicio, ano);
        QCOMPARE(window().lblResolucao->text(), rotulo);
        QCOMPARE(window().statusPanel(0), ano);
    }

    void menus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        // The tag of each row is also the action's object name, which findChild looks up below.
        auto row = [](const char *name, const char *caption, bool visible, bool enabled) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption) << visible << enabled;
        };
        row("CadastrodeAgentesPolticos1", "Cadastro de Agentes Políticos", true, true);
        row("CadastrodeOrdenadoresdeDespesas1", "Cadastro de Ordenadores de Despesas (por Unidade Orçamentária)", true,
            true);
        row("CadastrodeGestores1", "Cadastro de Gestores (por Unidade Orçamentária)", true, true);
        row("CadastrodeEstatsticasdoMunicpioporRefernciaMESANO1",
            "Cadastro de Estatísticas do Município por Referência (MES/ANO)", true, true);
        row("RelacionamentodasEntidadesContbeisQORVSAGRES1", "Relacionamento das Entidades Contábeis (QORV - SAGRES)",
            true, true);
        row("RelacionamentodasUnidadesOramentriasQORVSIGFIS1",
            "Relacionamento das Unidades Orçamentárias (QORV - SAGRES)", true, true);
        row("N01RelacionamentodaFontedeRecurso1", "Relacionamento dos Vinculos de Aplicação", true, true);
        row("RelacionamentodasCategoriasEconmicas1", "Relacionamento das Categorias Econômicas", true, true);
        row("N11RelacionamentoReceitaOramentria1", "Relacionamento Receita Orçamentária", true, true);
        row("RelacionamentodasReceitasdeDedues1", "Relacionamento das Receitas de Dedução", true, true);
        row("N9RelacionamentoReceitaExtra1", "Relacionamento Receita Extra", true, true);
        row("N10RelacionamentoDespesaExtra1", "Relacionamento Despesa Extra", true, true);
        row("VeculosRelacionarUnidadeOramentria1", "Veículos - Relacionar Unidade Orçamentária", true, true);
        // Rows marked false, false are actions that a plain start leaves both hidden and disabled.
        // The action must still exist, since findChild has to find it.
        row("AcertarEnviodoElencoContbil1", "Acertar Envio do Elenco Contábil", false, false);
        row("ConfiguraodasContasCorrentes1", "Acertar Envio das Contas Correntes", true, true);
        // The double blank in this caption is part of the expected text and is compared literally.
        row("AcertaCadastrosDuplicadorFornecedores1", "Acerta Cadastros Duplicador  (Fornecedores)", true, true);
        row("AcertaInformaesGeraisparaImportao1", "Acerta Informações Gerais para Importação", true, true);
        row("CaminhodoEditordeTextoBlocodeNotas1", "Caminho do Editor de Texto (Bloco de Notas)", true, true);
        row("CdigodoEnteTransferidor1", "Parâmetros de Transferência (SAGRES)", false, false);
        row("ConfigurarElencoContabilparaasContasCaixa1", "Configurar Elenco Contabil para as Contas Caixa", false,
            false);
    }
    void menus()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        start();
        auto *action = window().findChild<QAction *>(name);
        // A missing action fails here rather than crashing on the comparisons below.
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->isVisible(), visible);
        QCOMPARE(action->isEnabled(), enabled);
    }

    void menuHeadingsAndButtons()
    {
        start();
        QStringList headings;
        QList<bool> shown;
        // The menus are read in order, so the headings and the visible flags line up index by
        // index with the expected lists.
        for (QMenu *menu : window().MainMenu1) {
            headings << menu->title();
            shown << menu->menuAction()->isVisible();
        }
        QCOMPARE(headings, (QStringList{"   Cadastros Auxiliares", "   Relacionamento das Tabelas",
                                        QString::fromUtf8("   Utilitários"), QString::fromUtf8("   Configurações")}));
        // Of the four headings only the last one, Configurações, is hidden.
        QCOMPARE(shown, (QList<bool>{true, true, true, false}));
        QCOMPARE(window().SpeedButton3->text(), QStringLiteral("Gerar Arquivos"));
        QCOMPARE(window().SpeedButton3->toolTip(), QStringLiteral("Gerar Arquivos para o SAGRES"));
        QCOMPARE(window().SpeedButton2->text(), QStringLiteral("ANEXOS"));
        QCOMPARE(window().SpeedButton2->toolTip(), QString::fromUtf8("Impressão dos Anexos"));
        QCOMPARE(window().SpeedButton1->text(), QStringLiteral("Sair"));
        QCOMPARE(window().BitHelp->text(), QStringLiteral("Arquivo de Help"));
    }

    void sairClosesTheChildThenTheProgram()
    {
        start();
        window().show();
        QPointer<QWidget> first = new QWidget;
        window().abreFilhoMdi(first);
        QPointer<QWidget> second = new QWidget;
        window().abreFilhoMdi(second);   // the visible child is closed first
        // QTRY waits for the closed child to be destroyed; the QPointer only becomes null once
        // that has happened.
        QTRY_VERIFY(!first);
        QCOMPARE(window().mdiArea->subWindowList().size(), 1);
        // The child that stays is opened maximized.
        QVERIFY(window().mdiArea->subWindowList().first()->isMaximized());

        // The first Sair closes only the open child and the window stays visible. The second Sair,
        // with no child left, closes the window.
        window().SpeedButton1->click();
        QTRY_VERIFY(!second);
        QVERIFY(window().isVisible());
        window().SpeedButton1->click();
        QVERIFY(!window().isVisible());
    }

    void exportAndAnnexesReplaceEachOther()
    {
        start();
        window().show();
        window().SpeedButton3->click();
        // The count is polled, since the new child may only appear after queued events have run.
        QTRY_COMPARE(window().mdiArea->subWindowList().size(), 1);
        QCOMPARE(window().mdiArea->subWindowList().first()->widget()->metaObject()->className(), "TfrmGeraArquivoTXT");
        window().SpeedButton2->click();   // ANEXOS closes the export form first
        QTRY_COMPARE(window().mdiArea->subWindowList().size(), 1);
        QCOMPARE(window().mdiArea->subWindowList().first()->widget()->metaObject()->className(), "TfrmAnexosTCE");
    }

    void aChildThatRefusesToCloseStays()
    {
        // The export form refuses to close while its run goes on; the new form must not replace it.
        struct Refusing : QWidget {
            // Ignoring the close event makes this child refuse, as an export does while it runs.
            void closeEvent(QCloseEvent *e) override { e->ignore(); }
        };
        start();
        window().show();
        QPointer<QWidget> busy = new Refusing;
        window().abreFilhoMdi(busy);
        QPointer<QWidget> other = new QWidget;
        window().abreFilhoMdi(other);
        QVERIFY(busy);
        // The new widget that was refused is destroyed rather than kept, so its QPointer goes
        // null. The busy child stays the only subwindow.
        QVERIFY(!other);
        QCOMPARE(window().mdiArea->subWindowList().size(), 1);
    }

    void closingDuringAnExportRun()
    {
        // The window's close goes to its children first: the export refuses while it runs and cancels; once
        // the run has stopped, the form closes and the program ends with it, without a second close.
        MessageRecorder messages;
        start();
        window().show();
        QPointer<TfrmGeraArquivoTXT> form = abreExportacao();
        // entered tells the test that the worker has reached the checks. release holds the worker
        // there, so that the close below happens in the middle of the run.
        QSemaphore entered, release;
        // The export's check step is replaced. It runs off the GUI thread, since the test blocks
        // on entered right after the click.
        form->setVerificacoes([&](sagres::SagresExport &, bool) {
            entered.release();
            release.acquire();
            return true;
        });
        form->btnGeraArq->click();
        // The worker gets up to 10 s to arrive, so a slow start does not fail the test.
        QVERIFY(entered.tryAcquire(1, 10000));
        // close() returns false because the export child refuses; the window itself stays open.
        QVERIFY(!window().close());
        QVERIFY(window().isVisible());
        QVERIFY(form);
        release.release();
        // Once released, the run stops and the form closes. The window then closes with it,
        // without a second close call; 20 s gives the worker time to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!form, 20000);
        // Exactly one message is shown, the cancellation.
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Operação Cancelada!!")});
        QTRY_VERIFY(!window().isVisible());
    }

    void programEndsDuringAnExportRun()
    {
        // What a termination signal leads to once the event loop quits: the window and the form go, the run
        // stops and lets go of the database within seconds, whatever it still wanted to show.
        MessageRecorder messages;
        start();
        window().show();
        QPointer<TfrmGeraArquivoTXT> form = abreExportacao();
        QSemaphore entered;
        form->setVerificacoes([&](sagres::SagresExport &run, bool) {
            entered.release();
            // The worker loops until the run's Parar flag is set, so the run only ends when the
            // program's teardown asks it to stop.
            while (!run.Parar)
                QThread::msleep(5);
            return true;
        });
        form->btnGeraArq->click();
        QVERIFY(entered.tryAcquire(1, 10000));
        QElapsedTimer clock;
        clock.start();
        // Destroying the program must stop the run and release the database within 5 s; the clock
        // measures this teardown alone.
        m_programa = {};
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        // This counts the server's user attachments other than the test's own connection. Zero
        // means that the program and its worker have let go of the database.
        QCOMPARE(db::one<qint64>(m_db->connection(),
                                 "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                 "AND MON$SYSTEM_FLAG = 0"),
                 0);
    }

    void escapeClosesTheWindow()
    {
        start();
        window().show();
        QTest::keyClick(&window(), Qt::Key_Escape);
        // With no child open, Esc closes the main window.
        QVERIFY(!window().isVisible());
    }

    // The focus colour is for edits: a focused grid keeps its own background.
    void focusColourPaintsEditsNotGrids()
    {
        start();
        window().show();
        // The window is made active so that the focus calls below take effect, since focus does
        // not move inside an inactive window.
        QApplication::setActiveWindow(&window());
        auto *form = new QWidget;
        auto *edit = new QLineEdit(form);
        auto *grid = new QTableView(form);
        edit->setGeometry(0, 0, 100, 24);
        grid->setGeometry(0, 30, 100, 60);
        window().abreFilhoMdi(form);
        // This is the focus colour the program paints on an edit, compared pixel by pixel.
        const QColor green(0xC0, 0xDC, 0xC0);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // The pixel is sampled in the middle of the 100×24 edit, away from its frame.
        QCOMPARE(edit->grab().toImage().pixelColor(50, 12), green);
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        // The pixel is sampled inside the grid's viewport, which must keep its own background
        // while focused.
        QVERIFY(grid->viewport()->grab().toImage().pixelColor(40, 30) != green);
    }

    // A dialog of a form (a report preview) closed with Esc leaves the focus on the window: the next Esc
    // goes back to the form and does not end the program.
    void escapeWithAFormOpenReturnsToTheForm()
    {
        start();
        window().show();
        QPointer<QWidget> form = new QLineEdit;
        window().abreFilhoMdi(form);
        // The focus is put on the window itself, as a closed dialog leaves it. The Esc that
        // follows must not close the program while a child is open.
        window().setFocus();
        QTest::keyClick(&window(), Qt::Key_Escape);
        QVERIFY(window().isVisible());
        QVERIFY(form);
        QVERIFY(form->isVisible());
    }

    void destroyingTheWindowDisconnects()
    {
        start();
        QVERIFY(dm->Conexao.isOpen());
        // Resetting only the main window, not the whole program, must already close the data
        // module's connection.
        m_programa.mainWindow.reset();
        QVERIFY(!dm->Conexao.isOpen());
    }

    void helpButtonOpensItsTopic()
    {
        start();
        QStringList opened;
        // The stub records the help file's name and the topic instead of opening a viewer. It is
        // cleared after the click, so later code uses the default viewer again.
        setAjudaViewer([&](const QString &chm, const QString &topic) { opened << QFileInfo(chm).fileName() << topic; });
        // The help file is created empty in the product folder before the click; the recorded file
        // name matches it.
        QFile chm(m_product + QStringLiteral("/QORV9.chm"));
        QVERIFY(chm.open(QIODevice::WriteOnly));
        chm.close();
        window().BitHelp->click();
        setAjudaViewer({});
        QCOMPARE(opened, (QStringList{"QORV9.chm", "::/IDH_Topic1840.htm"}));
    }

    void duplicateToolMissing()
    {
        start();
        // The recorder is made after start, so only the message of the triggered action is
        // counted.
        MessageRecorder messages;
        window().findChild<QAction *>(QStringLiteral("AcertaCadastrosDuplicadorFornecedores1"))->trigger();
        QCOMPARE(messages.shown().size(), 1);
        const ui::Message &m = messages.shown().first();
        QVERIFY(m.text.startsWith(
            QString::fromUtf8("O arquivo Necessário para Execução do Programa não foi Localizado\r\r\"Zelgrin.exe\"\r\r"
                              "Faça um Donwload do Arquivo em: \"")));
        // The folder named after "Salve em:" is the product folder with a final slash.
        QVERIFY(m.text.endsWith(QString::fromUtf8("\"!\r\rSalve em: ") + m_product + u'/'));
        QCOMPARE(m.caption, QString::fromUtf8("Atenção"));
        QCOMPARE(m.icon, ui::Icon::Information);
    }

    // "Cadastro de Gestores" and "Gerar Arquivos" check the managers first. A row left without a unit
    // beside valid ones is kept, listed in the registry for the user to complete; only a table where no
    // manager has a unit (the old layout) is told about and emptied, and "Gerar Arquivos" then opens the
    // registry to rebuild it before the export form.
    void managersWithoutAUnit_data()
    {
        QTest::addColumn<bool>("exportButton");
        QTest::addColumn<QVariantList>("units");
        QTest::addColumn<bool>("rebuilt");
        // Three units and one null: rows with a unit exist, so no row is removed and all 4 stay.
        const QVariantList oneWithout{"20010", QVariant(), "20020", "20030"};
        // Null, empty text and null: empty text counts like a missing unit, so no row in this
        // table has a unit.
        const QVariantList noneWith{QVariant(), "", QVariant()};
        QTest::newRow("menu, one row without a unit") << false << oneWithout << false;
        QTest::newRow("export, one row without a unit") << true << oneWithout << false;
        QTest::newRow("menu, no row with a unit") << false << noneWith << true;
        QTest::newRow("export, no row with a unit") << true << noneWith << true;
    }
    void managersWithoutAUnit()
    {
        QFETCH(bool, exportButton);
        QFETCH(QVariantList, units);
        QFETCH(bool, rebuilt);
        db::Connection &c = m_db->connection();
        // A single agent gives every manager row a CODIGO_AG, taken through MAX(CODIGO).
        c.execute(QStringLiteral("INSERT INTO ROZOV_AGENTEPOLITICO (CODIGO, NOME) VALUES (0, 'ANA')"));
        for (const QVariant &unit : units)
            c.execute({QStringLiteral("INSERT INTO ROZOV_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) "
                                      "SELECT 0, MAX(CODIGO), ?, DATE '2013-01-01' FROM ROZOV_AGENTEPOLITICO"),
                       {unit.isNull() ? db::Value() : db::Value(unit.toString())}});
        c.close();
        start();
        window().show();
        MessageRecorder messages;
        // The menu always opens the registry. The export button only opens it when the table was
        // emptied and has to be rebuilt.
        const bool registryOpens = !exportButton || rebuilt;
        int listed = -1;
        if (registryOpens)
            whenShown<TFrmAgPoliticoGestorUnidade>([&listed](TFrmAgPoliticoGestorUnidade *form) {
                listed = form->DBGrid1->model()->rowCount();
                form->close();
            });
        if (exportButton)
            window().SpeedButton3->click();
        else
            window().findChild<QAction *>(QStringLiteral("CadastrodeGestores1"))->trigger();

        QCOMPARE(messages.sawText(QString::fromUtf8("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r")),
                 rebuilt);
        // For example, oneWithout keeps all 4 rows, while noneWith leaves 0 both in the table and
        // in the list.
        const qint64 left = rebuilt ? 0 : units.size();
        QCOMPARE(db::one<qint64>(m_db->connection(), QStringLiteral("SELECT COUNT(*) FROM ROZOV_GESTOR")), left);
        if (registryOpens)
            QCOMPARE(listed, left);
        // After the registry, the export button still ends with the export form as the only child.
        if (exportButton)
            QTRY_COMPARE(window().mdiArea->subWindowList().size(), 1);
    }

    // Kept last: it ends every event loop of the test program, as it ends the program's.
    void terminationSignalDuringAnExportRun()
    {
        // The export refuses to close while it runs; the signal still ends the event loops at once, also the
        // modal loop of a message the run shows meanwhile, and the program then ends as in the test above.
        MessageRecorder messages;
        start();
        window().show();
        QPointer<TfrmGeraArquivoTXT> form = abreExportacao();
        QSemaphore entered, release;
        form->setVerificacoes([&](sagres::SagresExport &, bool) {
            entered.release();
            release.acquire();
            return true;
        });
        form->btnGeraArq->click();
        QVERIFY(entered.tryAcquire(1, 10000));
        // Queued, so it fires once the local loop below is running; the termination must end that
        // loop with code 0.
        QTimer::singleShot(0, [] { Application::endOnTerminationSignal(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QEventLoop loop;
        // If no termination arrives within 10 s, the watchdog exits the loop with 1, so the
        // QCOMPARE fails instead of the test hanging.
        QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] { loop.exit(1); });
        watchdog.start(10000);
        QCOMPARE(loop.exec(), 0);
        QVERIFY(Application::terminationRequested());
        QVERIFY(form);   // it refused: the run goes on until the program ends
        // The worker is let go before the teardown; the program must then end within 5 s, as in
        // programEndsDuringAnExportRun.
        release.release();
        QElapsedTimer clock;
        clock.start();
        m_programa = {};
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
