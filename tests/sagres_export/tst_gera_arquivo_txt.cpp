/*
 * Tests the SAGRES export form and its helper dialogs against a database filled by insereLinhas. A
 * run starts from btnGeraArq, and the checks injected through setVerificacoes block on semaphores
 * while the test thread keeps going, so the run must execute off that thread. That lets a test
 * close, cancel or delete the form mid-run and then look at what the user was shown, which
 * MessageRecorder captures. Other tests cover the month options, the chosen entity, the company
 * search, the settings kept in the TCEPIPARAM ini, the folder dialog, and the error report laid
 * out and exported as CSV and XLSX.
 */
#include "ExportFixture.h"
#include "ini/IniFile.h"
#include "report/Layout.h"
#include "report/output/Output.h"
#include "sagres_export/RelatorioErros.h"
#include "sagres_export/form/GeraArquivoTXT.h"
#include "sagres_export/form/LocalizaEmpresa.h"
#include "sagres_export/form/UOpenDiretorio.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>
#include <atomic>

using namespace sagres;

// Every form test builds its form from ambiente() and fills it with preenche(), so they all export
// the same unit and month into the fixture's folder.
class TstGeraArquivoTXT : public ExportTest {
    Q_OBJECT

    void insereLinhas(ExportFixture &f) override;

private slots:
    void fecharDuranteExecucaoNaoDestroi();
    void destruirDuranteExecucao();
    void cancelarMostraQueFoiOuvido();
    void execucaoMostraStatusEErros_data();
    void execucaoMostraStatusEErros();
    void mesMarcaOpcoes_data();
    void mesMarcaOpcoes();
    void entidadeEscolhida();
    void pesquisaDeEmpresas();
    void configuracoesLidasEGravadas();
    void novaPasta_data();
    void novaPasta();
    void selecionarPastaInexistente();
    void relatorioDeErros();

private:
    Ambiente ambiente() const;
    void preenche(TfrmGeraArquivoTXT &f) const;
};

void TstGeraArquivoTXT::insereLinhas(ExportFixture &f)
{
    // Two companies, one with a SAGRES code of 201 and one without, then one unit (20011, CODLO
    // 0200101) with no manager and one budget line for company 1. The missing manager is the error
    // that execucaoMostraStatusEErros expects in DBGrid1.
    f.executa({"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 201)",
               "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA MUNICIPAL', NULL)",
               "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, DT_INSERIR) "
               "VALUES ('02', '001', '01', '0200101', 'SECRETARIA DE EDUCAÇÃO', 20011, '05.03.2013')",
               "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
               "MODALIDADE, ELEMENTO, DOTAC, EXTRA, DT_INSERIR) "
               "VALUES (1, 1, '0200101', '12', '361', '0001', '2001', '3', '3', '90', '39', 10, 'N', '05.03.2013')"});
}

// The form's run stores its parameters, runs on today's date, without court code tables.
Ambiente TstGeraArquivoTXT::ambiente() const
{
    Ambiente a = m_f->ambiente();
    // The ini sits in the fixture's folder, so the PCEPI keys that tests write and the form stores
    // stay out of any shared settings.
    a.tceParamIni = m_f->dir->filePath(QStringLiteral("TCEPIPARAM.ini"));
    a.pastaAuxiliar.clear();
    a.hoje = QDate();
    return a;
}

void TstGeraArquivoTXT::preenche(TfrmGeraArquivoTXT &f) const
{
    // Index 2 is March. With unit 20011 and the 2013 exercise this gives file names such as
    // 20011032013Dotacao.txt (unit, month 03, year).
    f.cboMesSAGRES->setCurrentIndex(2);
    f.edEmpresa->setText(QStringLiteral("1"));
    f.edUnidade->setText(QStringLiteral("20011"));
    f.edCaminho->setText(m_f->dir->path());
}

void TstGeraArquivoTXT::fecharDuranteExecucaoNaoDestroi()
{
    MessageRecorder mensagens;
    QMdiArea area;
    auto *form = new TfrmGeraArquivoTXT(ambiente());
    QMdiSubWindow *janela = area.addSubWindow(form);
    // If a close were accepted, this attribute would delete the form, and the QPointer below would
    // become null.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    janela->show();
    QPointer<TfrmGeraArquivoTXT> vivo(form);
    preenche(*form);

    // entrou tells the test that the run has reached the checks, and libera holds the run there
    // until every close attempt has been made.
    QSemaphore entrou, libera;
    form->setVerificacoes([&](SagresExport &, bool) {
        entrou.release();
        libera.acquire();
        return true;
    });
    QSignalSpy terminou(form, &TfrmGeraArquivoTXT::execucaoTerminada);
    form->btnGeraArq->click();
    QVERIFY(entrou.tryAcquire(1, 10000));
    // The button stays disabled for the whole run; this is why the second click below starts
    // nothing.
    QVERIFY(!form->btnGeraArq->isEnabled());

    // Every way of closing is refused while the run goes.
    QVERIFY(!janela->close());
    QTest::keyClick(form, Qt::Key_Escape);
    form->btnGeraArq->click();   // a second run is not started
    QCoreApplication::processEvents();
    QVERIFY(vivo);
    QVERIFY(form->isVisible());

    // Only once released does the run go on to honour the cancel that the refused close requested.
    libera.release();
    QVERIFY(terminou.wait(20000));
    // Closing counted as "Cancelar", honoured before the first writer; then the form closed itself.
    QCOMPARE(mensagens.texts(), QStringList{"Operação Cancelada!!"});
    QTRY_VERIFY(!vivo);
    // Cancelling before the first writer means no .txt file reaches the folder.
    QVERIFY(QDir(m_f->dir->path()).entryList({"*.txt"}, QDir::Files).isEmpty());
}

void TstGeraArquivoTXT::destruirDuranteExecucao()
{
    // The program ending under a run: the form goes while the run still has things to show and ask.
    MessageRecorder mensagens;
    auto *form = new TfrmGeraArquivoTXT(ambiente());
    form->show();
    preenche(*form);
    QSemaphore entrou;
    std::atomic<ui::Answer> resposta{ui::Answer::None};
    form->setVerificacoes([&](SagresExport &run, bool) {
        entrou.release();
        // The loop ends only when deleting the form sets the run's Parar flag. Otherwise delete
        // would wait here, and the 5-second bound below would fail.
        while (!run.Parar)
            QThread::msleep(5);
        // Asked after the form went away: nobody is shown it, the default answer comes back at once.
        resposta = run.ui().mensagem(
            {"Deseja Interromper a Exportação?", "Atenção", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No});
        return true;
    });
    form->btnGeraArq->click();
    QVERIFY(entrou.tryAcquire(1, 10000));

    QElapsedTimer relogio;
    relogio.start();
    delete form;
    // Deletion has to stop and wait for the run quickly instead of blocking on it.
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
    // The check's question got its default No, with nothing shown, as the empty recorder confirms.
    QCOMPARE(resposta.load(), ui::Answer::No);
    QVERIFY(mensagens.shown().isEmpty());
    // The run's attachment went with it.
    QCOMPARE(db::one<qint64>(m_f->conexao(), "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                             "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"),
             0);
}

void TstGeraArquivoTXT::cancelarMostraQueFoiOuvido()
{
    MessageRecorder mensagens;
    TfrmGeraArquivoTXT form(ambiente());
    form.show();
    preenche(form);
    QSemaphore entrou, libera;
    form.setVerificacoes([&](SagresExport &run, bool) {
        entrou.release();
        libera.acquire();
        run.ui().rotulo("1. ORCAMENTO");   // what the run shows meanwhile does not hide it
        return true;
    });
    QSignalSpy terminou(&form, &TfrmGeraArquivoTXT::execucaoTerminada);
    form.btnGeraArq->click();
    QVERIFY(entrou.tryAcquire(1, 10000));
    // Stopping shows "Cancelando..." at once and disables BitParar, so a second stop can't be
    // requested while the cancel is pending.
    form.BitParar->click();
    QCOMPARE(form.lblStatus->text(), QString("Cancelando..."));
    QVERIFY(!form.BitParar->isEnabled());
    libera.release();
    QVERIFY(terminou.wait(20000));
    QCOMPARE(mensagens.texts(), QStringList{"Operação Cancelada!!"});
    // When the run ends the stop button comes back and the status text is cleared.
    QVERIFY(form.BitParar->isEnabled());
    QVERIFY(form.lblStatus->text().isEmpty());
}

void TstGeraArquivoTXT::execucaoMostraStatusEErros_data()
{
    QTest::addColumn<QString>("pnlerro");
    QTest::addColumn<int>("percentual");
    // With no stored value, a run that ends with errors opens the error pane at 70 percent. Stored
    // values of 95, 99 and 100 also give 70, while 40 is kept.
    QTest::newRow("sem PNLERRO") << "" << 70;
    QTest::newRow("PNLERRO 99") << "99" << 70;
    QTest::newRow("PNLERRO 40") << "40" << 40;
    // A pane stored closed, or too small to show a row, would hide the run's errors.
    QTest::newRow("PNLERRO 100") << "100" << 70;
    QTest::newRow("PNLERRO 95") << "95" << 70;
}

void TstGeraArquivoTXT::execucaoMostraStatusEErros()
{
    QFETCH(QString, pnlerro);
    QFETCH(int, percentual);
    if (!pnlerro.isEmpty())
        IniFile(ambiente().tceParamIni).writeString("PCEPI", "PNLERRO", pnlerro);
    MessageRecorder mensagens;
    TfrmGeraArquivoTXT form(ambiente());
    form.setVerificacoes({});   // this fixture has no registries; the checks have tests of their own
    form.resize(900, 700);
    form.show();
    // Before any run the panel takes 100 percent, so the error pane is not shown.
    QCOMPARE(form.percentual(), 100);
    preenche(form);
    QSignalSpy terminou(&form, &TfrmGeraArquivoTXT::execucaoTerminada);
    form.btnGeraArq->click();
    QVERIFY(terminou.wait(30000));

    QCOMPARE(mensagens.texts(), QStringList{"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"});
    QCOMPARE(form.lstStatus->topLevelItemCount(), 43);
    // The fifth status row is the budget file: column 0 holds its name, column 1 shows "1" for
    // this fixture's single budget line, and column 4 holds its full path in the chosen folder.
    const QTreeWidgetItem *dotacao = form.lstStatus->topLevelItem(4);
    QCOMPARE(dotacao->text(0), QString("20011032013Dotacao.txt"));
    QCOMPARE(dotacao->text(1), QString("1"));
    QCOMPARE(dotacao->text(4), m_f->dir->path() + "/20011032013Dotacao.txt");
    // The unit has no manager.
    QCOMPARE(form.DBGrid1->rowCount(), 1);
    QCOMPARE(form.DBGrid1->item(0, 4)->text(), QString("GESTOR NÃO ENCONTRADO"));
    // Column 3 carries the CODLO of the unit the error is about.
    QCOMPARE(form.DBGrid1->item(0, 3)->text(), QString("0200101"));
    QCOMPARE(form.percentual(), percentual);
    QVERIFY(form.btnVisualizar->isVisible());
    QVERIFY(form.btnGeraArq->isEnabled());
    QVERIFY(form.lblStatus->text().isEmpty());
}

void TstGeraArquivoTXT::mesMarcaOpcoes_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("inicial");
    QTest::addColumn<bool>("elenco");
    // January unchecks INICIAL and checks Elenco; March and December do the reverse.
    QTest::newRow("janeiro") << 0 << false << true;
    QTest::newRow("marco") << 2 << true << false;
    QTest::newRow("dezembro") << 11 << true << false;
}

void TstGeraArquivoTXT::mesMarcaOpcoes()
{
    QFETCH(int, indice);
    QFETCH(bool, inicial);
    QFETCH(bool, elenco);
    TfrmGeraArquivoTXT form(ambiente());
    // The form starts with twelve months, none selected, and Consolidado checked.
    QCOMPARE(form.cboMesSAGRES->count(), 12);
    QCOMPARE(form.cboMesSAGRES->currentIndex(), -1);
    QVERIFY(form.chConsolidado->isChecked());
    form.cboMesSAGRES->setCurrentIndex(indice);
    QCOMPARE(form.chINICIAL->isChecked(), inicial);
    QCOMPARE(form.chElenco->isChecked(), elenco);
}

void TstGeraArquivoTXT::entidadeEscolhida()
{
    MessageRecorder mensagens;
    TfrmGeraArquivoTXT form(ambiente());
    form.edUnidade->setText("999");
    // A company with a SAGRES code overwrites the typed unit, turning "999" into "201", without
    // any message.
    form.entidadeEscolhida(qint64(1), "PREFEITURA MUNICIPAL", qint64(201));
    QCOMPARE(form.edEmpresa->text(), QString("1"));
    QCOMPARE(form.lblNome->text(), QString("PREFEITURA MUNICIPAL"));
    QCOMPARE(form.edUnidade->text(), QString("201"));
    QVERIFY(mensagens.shown().isEmpty());

    // With a null code the unit field keeps its previous value and a single warning is shown.
    form.entidadeEscolhida(qint64(2), "CÂMARA MUNICIPAL", db::Value());
    QCOMPARE(form.edEmpresa->text(), QString("2"));
    QCOMPARE(form.edUnidade->text(), QString("201"));   // kept
    QCOMPARE(mensagens.shown().size(), 1);
    QVERIFY(mensagens.shown().first().text.startsWith("Antes de Gerar os Arquivos Certifique-se"));
    QCOMPARE(mensagens.shown().first().caption, QString("Atenção"));
}

void TstGeraArquivoTXT::pesquisaDeEmpresas()
{
    // The dialog gets its own connection, built from the fixture's parameters.
    db::Connection c(m_f->db->params());
    TFrmPesquisaEmpresa dialogo(nullptr, &c);
    dialogo.show();
    QCOMPARE(dialogo.gridpesquisa->rowCount(), 2);
    QCOMPARE(dialogo.gridpesquisa->item(1, 1)->text(), QString("CÂMARA MUNICIPAL"));
    // Every column in view, the SAGRES code too.
    int colunas = 0;
    // Summing the widths of the three columns and comparing the total with the viewport proves
    // that no column is cut off.
    for (int c2 = 0; c2 < 3; ++c2)
        colunas += dialogo.gridpesquisa->columnWidth(c2);
    QVERIFY2(dialogo.gridpesquisa->viewport()->width() >= colunas,
             qPrintable(QString("%1 < %2").arg(dialogo.gridpesquisa->viewport()->width()).arg(colunas)));
    dialogo.gridpesquisa->selectRow(1);
    // Row 1 is the chamber, inserted with a NULL CODAUDESP, so the dialog reports a null code for
    // it.
    QCOMPARE(dialogo.EMPRESA().toInteger(), 2);
    QVERIFY(dialogo.CODAUDESP().isNull());
    // A double click accepts the dialog, which gives result 1.
    dialogo.gridpesquisaDblClick();
    QCOMPARE(dialogo.result(), 1);
}

void TstGeraArquivoTXT::configuracoesLidasEGravadas()
{
    const Ambiente a = ambiente();
    // Values written before the form is built are shown when it opens, and the title carries the
    // 2013 exercise.
    IniFile(a.tceParamIni).writeString("PCEPI", "CAMINHO", "/srv/sagres/");
    IniFile(a.tceParamIni).writeString("PCEPI", "UNIDADE", "20011");
    {
        TfrmGeraArquivoTXT form(a);
        form.resize(900, 700);
        form.show();
        QCOMPARE(form.lblTitulo->text(), QString("S A G R E S  -  2013"));
        QCOMPARE(form.edCaminho->text(), QString("/srv/sagres/"));
        QCOMPARE(form.edUnidade->text(), QString("20011"));
        // Closing the form stores this split as PNLERRO. The check below accepts anything from 54
        // to 56, so the stored value need not be exactly 55.
        form.setPercentual(55);
        QVERIFY(form.close());
    }
    const int guardado = IniFile(a.tceParamIni).readString("PCEPI", "PNLERRO").toInt();
    QVERIFY2(qAbs(guardado - 55) <= 1, qPrintable(QString::number(guardado)));
}

void TstGeraArquivoTXT::novaPasta_data()
{
    QTest::addColumn<bool>("cancela");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("criada");
    QTest::newRow("cancelada") << true << ""
                               << "" << false;
    QTest::newRow("nova") << false << "SAGRES 2013"
                          << "" << true;
    // An existing name is reported, yet the folder is still there, so criada is true.
    QTest::newRow("existente") << false << "existe"
                               << "Diretório Já Existe!" << true;
    // Names made only of blanks, or holding a separator, are refused and nothing is created.
    QTest::newRow("vazio") << false << "  "
                           << "Nome de Pasta Inválido!" << false;
    QTest::newRow("com separador") << false << "a/b"
                                   << "Nome de Pasta Inválido!" << false;
}

void TstGeraArquivoTXT::novaPasta()
{
    QFETCH(bool, cancela);
    QFETCH(QString, nome);
    QFETCH(QString, mensagem);
    QFETCH(bool, criada);
    // The existing folder is created before each row so that the "existente" case finds it.
    QDir().mkpath(m_f->dir->filePath("existe"));
    MessageRecorder mensagens;
    TfrmOpenDiretorio dialogo;
    dialogo.seleciona(m_f->dir->path());
    QCOMPARE(dialogo.RzStatusBar1->text(), m_f->dir->path() + "/");
    // This replaces the name prompt; returning nullopt stands for the user cancelling it.
    dialogo.pedeNome = [&]() -> std::optional<QString> {
        if (cancela)
            return std::nullopt;
        return nome;
    };
    const QStringList antes = QDir(m_f->dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    dialogo.BitNovaPastaClick();
    QCOMPARE(mensagens.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    const QStringList depois = QDir(m_f->dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (criada)
        QVERIFY(QFileInfo(m_f->dir->filePath(nome.trimmed())).isDir());
    else
        QCOMPARE(depois, antes);
    if (nome == "a/b")
        QVERIFY(!QFileInfo::exists(m_f->dir->filePath("a")));
}

void TstGeraArquivoTXT::selecionarPastaInexistente()
{
    MessageRecorder mensagens;
    TfrmOpenDiretorio dialogo;
    dialogo.seleciona(m_f->dir->path());
    // The folder is selected and then removed, so OK finds the selection gone.
    QDir().mkpath(m_f->dir->filePath("sub"));
    dialogo.seleciona(m_f->dir->filePath("sub"));
    QDir(m_f->dir->filePath("sub")).removeRecursively();
    dialogo.BitOkClick();
    QCOMPARE(mensagens.texts(), QStringList{"Diretório Selecionado Não Existe ou Caminho Inválido!"});
    // A failed OK leaves the selection empty and keeps the dialog open.
    QVERIFY(dialogo.DiretorioSelecionado.isEmpty());

    dialogo.seleciona(m_f->dir->path());
    dialogo.BitOkClick();
    // A valid folder comes back with a trailing separator, and the dialog is accepted.
    QCOMPARE(dialogo.DiretorioSelecionado, m_f->dir->path() + "/");
    QCOMPARE(dialogo.result(), 1);
}

void TstGeraArquivoTXT::relatorioDeErros()
{
    LogErros log;
    log.ESCREVE_ERRO(2, "UNIDADE ORCAMENTARIA", "INFORME A UNIDADE", "CODIGO DA UNIDADE ORCAMENTARIA INVALIDO",
                     "0200101");
    // The first two errors share a type but differ in ID, so with the third there are three
    // headers.
    log.ESCREVE_ERRO(2, "UNIDADE ORCAMENTARIA", "INFORME O GESTOR", "GESTOR NÃO ENCONTRADO", "0200201");
    log.ESCREVE_ERRO(4, "ACAO", "INFORME A ACAO", "DENOMINACAO DA ACAO INVALIDA", "2001");
    const report::Document doc = report::layout(
        Relatorio(log.linhas(), {"2013", "PREFEITURA MUNICIPAL", "PRAÇA CENTRAL, 1", "06.553.754/0001-55"}));
    QCOMPARE(int(doc.pages.size()), 1);
    const report::Page &p = doc.pages.front();
    for (const QString &t : QStringList{"RELATORIO DE ERROS EXPORTAÇÃO SAGRES", "Exercício: 2013",
                                        "PREFEITURA MUNICIPAL", "UNIDADE ORCAMENTARIA", "0200101", "0200201",
                                        "GESTOR NÃO ENCONTRADO", "ACAO", "INFORME A ACAO", "Página 1 de 1"})
        QVERIFY2(p.contains(t), qPrintable(t));
    // One header per (TIPO, ID), in logged order.
    QCOMPARE(p.texts().count("Tipo:"), 3);
    QVERIFY(p.texts().indexOf("0200101") < p.texts().indexOf("0200201"));
    QVERIFY(p.texts().indexOf("0200201") < p.texts().indexOf("2001"));

    // Saved as a spreadsheet, each error carries the subject and key it was printed under; the
    // captions are the titles, not data.
    QTemporaryDir dir;
    const QString csv = dir.filePath("erros.csv"), xlsx = dir.filePath("erros.xlsx");
    // exportDocument returns an empty string when it succeeds.
    QCOMPARE(report::exportDocument(doc, report::ExportFormat::Csv, csv), QString());
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    const QStringList esperadas = {
        "Tipo;ID;Erro;Solução",
        "UNIDADE ORCAMENTARIA;\"=\"\"0200101\"\"\";CODIGO DA UNIDADE ORCAMENTARIA INVALIDO;INFORME A UNIDADE",
        "UNIDADE ORCAMENTARIA;\"=\"\"0200201\"\"\";GESTOR NÃO ENCONTRADO;INFORME O GESTOR",
        "ACAO;2001;DENOMINACAO DA ACAO INVALIDA;INFORME A ACAO",
    };
    QCOMPARE(linhas, esperadas);
    QCOMPARE(report::exportDocument(doc, report::ExportFormat::Xlsx, xlsx), QString());
    QProcess leitor;
    // The external xlsx2csv tool reads the workbook back with ";" as the separator. In the
    // workbook the IDs are plain text that keeps its zeros.
    leitor.start("xlsx2csv", {"-d", ";", xlsx});
    QVERIFY(leitor.waitForFinished(30000));
    // Line endings may be CRLF or LF, and both are split.
    QCOMPARE(QString::fromUtf8(leitor.readAllStandardOutput()).split(QRegularExpression("\\r?\\n"), Qt::SkipEmptyParts),
             (QStringList{"Tipo;ID;Erro;Solução",
                          "UNIDADE ORCAMENTARIA;0200101;CODIGO DA UNIDADE ORCAMENTARIA INVALIDO;INFORME A UNIDADE",
                          "UNIDADE ORCAMENTARIA;0200201;GESTOR NÃO ENCONTRADO;INFORME O GESTOR",
                          "ACAO;2001;DENOMINACAO DA ACAO INVALIDA;INFORME A ACAO"}));
}

QTEST_MAIN(TstGeraArquivoTXT)
#include "tst_gera_arquivo_txt.moc"
