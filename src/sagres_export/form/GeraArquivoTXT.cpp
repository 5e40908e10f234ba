/*
 * Collects the export options on this form and runs one SagresExport at a time on its own QThread,
 * talking to the user through m_ponte while it goes. The environment is either the one given at
 * construction or rebuilt from the shell's open data module and settings at each use. The run
 * object is shared between the form and the thread's lambda; terminou(), reached through the
 * thread's finished signal, frees both and restores the controls. While a run goes, closing turns
 * into a cancel and the form closes once terminou() has run. The unit verification runs outside a
 * run, on the form's own thread.
 */
#include "sagres_export/form/GeraArquivoTXT.h"

#include "ini/IniFile.h"
#include "sagres_export/UnitCheck.h"
#include "sagres_export/Verificacoes.h"
#include "sagres_export/form/LocalizaEmpresa.h"
#include "sagres_export/form/RunBridge.h"
#include "sagres_export/form/UOpenDiretorio.h"
#include "shell/BaseDados.h"
#include "shell/UFundo.h"
#include "shell/aguarde.h"
#include "shell/core/FailureLeads.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "shell/core/funcoes_tce.h"
#include "shell/funcoes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

using namespace sagres;

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *parent) : QWidget(parent)
{
    monta();
}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Ambiente ambiente, QWidget *parent)
    : QWidget(parent)
    , m_ambienteFixo(std::move(ambiente))
{
    monta();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    // Closing is refused while a run goes; this is the last guard (the program ending). Nothing the run still
    // shows or asks may wait for this form any more, and the run stops at its next row or statement.
    m_ponte->desliga();
    // The thread is waited for before it is deleted: destroying a QThread that is still running
    // aborts the program.
    if (m_thread) {
        m_run->abandona();
        m_thread->wait();
        delete m_thread;
    }
}

// Without a fixed environment, each call reads the shell's current connection parameters and
// AnoExercicio, so a run sees the year FormShow last stored.
Ambiente TfrmGeraArquivoTXT::ambiente() const
{
    if (m_ambienteFixo) {
        Ambiente a = *m_ambienteFixo;
        return a;
    }
    Ambiente a;
    a.conexao = dm->Conexao.params();
    a.anoExercicio = AnoExercicio;
    a.tceParamIni = tceParamIni();
    a.logErros = installation::besideExecutable(QStringLiteral("LOG_ERROS.XML"));
    a.pastaAuxiliar = RetornaCaminho(QStringLiteral("TD"));
    return a;
}

// A fixed environment's path wins. Otherwise the file is searched for under the "D" folder. An
// empty result means the settings are neither read in FormShow nor written on close.
QString TfrmGeraArquivoTXT::tceParamIni() const
{
    if (m_ambienteFixo)
        return m_ambienteFixo->tceParamIni;
    return ini::findFile(RetornaCaminho(QStringLiteral("D")), QStringLiteral("TCEPIPARAM.ini"));
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_mostrado limits FormShow to the first show, so showing the form again keeps what the user
    // has typed.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmGeraArquivoTXT::FormShow()
{
    QString ano = m_ambienteFixo ? m_ambienteFixo->anoExercicio : QString();
    // Outside a fixed environment, the exercise year comes from MEXER of the client row and is
    // stored in AnoExercicio, which ambiente() then hands to each run.
    if (!m_ambienteFixo && dm) {
        AnoExercicio = dm->qrCliente().text(QStringLiteral("MEXER"));
        ano = AnoExercicio;
    }
    lblTitulo->setText(QStringLiteral("S A G R E S  -  ") + ano);
    const QString iniPath = tceParamIni();
    if (!iniPath.isEmpty()) {
        IniFile ini(iniPath);
        edCaminho->setText(ini.readString(QStringLiteral("PCEPI"), QStringLiteral("CAMINHO")));
        edUnidade->setText(ini.readString(QStringLiteral("PCEPI"), QStringLiteral("UNIDADE")));
    }
    setPercentual(100);
}

void TfrmGeraArquivoTXT::closeEvent(QCloseEvent *event)
{
    if (executando()) {
        // A run goes on: closing means "Cancelar", and the form closes when the run ends.
        m_fecharAoTerminar = true;
        BitPararClick();
        event->ignore();
        return;
    }
    // The pane size (percentual) is saved as PNLERRO only when no run is going; the branch above
    // has already returned in that case.
    const QString iniPath = tceParamIni();
    if (!iniPath.isEmpty()) {
        try {
            IniFile(iniPath).writeString(QStringLiteral("PCEPI"), QStringLiteral("PNLERRO"),
                                         QString::number(percentual()));
        } catch (const std::exception &) {
            // The pane size is a convenience; a read-only settings file must not keep the form open.
        }
    }
    event->accept();
}

void TfrmGeraArquivoTXT::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        fechaJanela();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmGeraArquivoTXT::fechaJanela()
{
    // As an MDI child the form closes through its sub-window, which frees both.
    if (auto *janela = qobject_cast<QMdiSubWindow *>(parentWidget()))
        janela->close();
    else
        close();
}

void TfrmGeraArquivoTXT::cboMesSAGRESChange()
{
    // Index 0 is January, which checks chElenco and unchecks chINICIAL; every other month does the
    // reverse. The user can still change either box afterwards.
    const bool janeiro = cboMesSAGRES->currentIndex() == 0;
    chINICIAL->setChecked(!janeiro);
    chElenco->setChecked(janeiro);
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    TfrmOpenDiretorio dialogo(this);
    if (QFileInfo(edCaminho->text()).isDir())
        dialogo.seleciona(QFileInfo(edCaminho->text()).absoluteFilePath());
    // A cancelled or invalid choice leaves DiretorioSelecionado empty or not a folder, so
    // edCaminho keeps its old path.
    ShowModalFundo(dialogo);
    if (!dialogo.DiretorioSelecionado.isEmpty() && QFileInfo(dialogo.DiretorioSelecionado).isDir())
        edCaminho->setText(dialogo.DiretorioSelecionado);
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    // With a fixed environment the search dialog gets its own connection built from that
    // environment, freed when this method returns; otherwise it gets a null pointer.
    std::unique_ptr<db::Connection> propria;
    if (m_ambienteFixo)
        propria = std::make_unique<db::Connection>(m_ambienteFixo->conexao);
    TFrmPesquisaEmpresa dialogo(this, propria.get());
    if (ShowModalFundo(dialogo) == ModalResult::Ok)
        entidadeEscolhida(dialogo.EMPRESA(), dialogo.NOME(), dialogo.CODAUDESP());
    edEmpresa->setFocus();
}

void TfrmGeraArquivoTXT::entidadeEscolhida(const db::Value &empresa, const db::Value &nome, const db::Value &codaudesp)
{
    edEmpresa->setText(empresa.toString());
    lblNome->setText(nome.toString());
    // A known SAGRES code replaces the unit field. Without one, the field keeps its old text and
    // the user is warned to finish the entity relationship.
    if (!codaudesp.toString().isEmpty()) {
        edUnidade->setText(codaudesp.toString());
        return;
    }
    ui::inform(QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
                              "Estão Corretos e de Acordo Com os Códigos do S A G R E S!\r\rPara isso Utilize o Menu:\r"
                              "   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (QORV - "
                              "SAGRES)"),
               QStringLiteral("Atenção"), ui::Icon::Warning);
}

void TfrmGeraArquivoTXT::BitPararClick()
{
    if (!m_run)
        return;
    m_run->BitPararClick();
    // A statement waiting for rows another user holds would keep the run from its next stop: it goes now.
    m_run->cancelaEspera();
    // Heard at once, though the run may only stop at the end of the file being written.
    m_cancelando = true;
    BitParar->setEnabled(false);
    lblStatus->setText(QStringLiteral("Cancelando..."));
}

void TfrmGeraArquivoTXT::spHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic2310.htm"));
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // executando() refuses a second run, and the buttons disabled below stay off until terminou().
    if (executando())
        return;
    ExportOptions o;
    o.mes = cboMesSAGRES->currentIndex() + 1;   // the items are the months in order; none chosen: 0
    o.setEntidade(edEmpresa->text(), chConsolidado->isChecked());
    o.caminho = edCaminho->text();
    o.unidade = edUnidade->text();
    o.inicial = chINICIAL->isChecked();
    o.elenco = chElenco->isChecked();
    o.fornecedor = chFORNECEDOR->isChecked();
    o.validar = chValidar->isChecked();

    btnGeraArq->setEnabled(false);
    btnVisualizar->setEnabled(false);
    btnVisualizar->hide();
    m_run = std::make_shared<SagresExport>(ambiente(), *m_ponte);
    m_run->setVerificacoes(m_verificacoes);
    // The lambda holds its own copy of the shared pointer and of the options, so the run stays
    // alive for the whole thread even though terminou() resets m_run.
    auto run = m_run;
    m_thread = QThread::create([run, o] { run->btnGeraArqClick(o); });
    // finished is emitted on the worker thread, so the automatic connection queues terminou() onto
    // the form's thread, where touching the widgets is allowed.
    connect(m_thread, &QThread::finished, this, &TfrmGeraArquivoTXT::terminou);
    m_thread->start();
}

void TfrmGeraArquivoTXT::terminou()
{
    // wait() makes sure the thread has fully returned before it is deleted; finished can arrive
    // just before that.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // ERRO_EXPORTACAO is read before the run is released, and btnVisualizar is shown only when the
    // run ended with an error.
    const bool comErro = m_run && m_run->ERRO_EXPORTACAO;
    m_run.reset();
    m_aguarde.reset();
    m_cancelando = false;
    GTodos->setValue(0);
    GParte->setMaximum(100);
    GParte->setValue(0);
    lblStatus->clear();
    btnGeraArq->setEnabled(true);
    BitParar->setEnabled(true);
    btnVisualizar->setEnabled(true);
    btnVisualizar->setVisible(comErro);
    emit execucaoTerminada();
    // The flag set by closeEvent during a run is cleared first, then the form closes now that no
    // run is going.
    if (m_fecharAoTerminar) {
        m_fecharAoTerminar = false;
        fechaJanela();
    }
}

void TfrmGeraArquivoTXT::foco(Controle c)
{
    switch (c) {
    case Controle::Mes: cboMesSAGRES->setFocus(); break;
    case Controle::Empresa: edEmpresa->setFocus(); break;
    case Controle::Unidade: edUnidade->setFocus(); break;
    case Controle::Caminho: edCaminho->setFocus(); break;
    }
}

void TfrmGeraArquivoTXT::BitVerificacaoClick()
{
    // Refused during a run. A database error from the check is shown with its connection lead
    // instead of escaping the slot, and m_aguarde is cleared on both paths.
    if (executando())
        return;
    try {
        sagres::BitVerificacaoClick(ambiente(), *m_ponte);
    } catch (const db::Error &e) {
        ui::error(withConnectionLead(e));
    }
    m_aguarde.reset();
}
