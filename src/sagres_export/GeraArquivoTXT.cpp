/*
 * Collects the export options on a form, runs a SagresExport on its own QThread, and shows what
 * the run reports: progress bars, one status row per file and an error grid. The run never touches
 * the widgets; it calls PonteUi, which replays each call on the form's thread, blocking for
 * questions and dialogs and queueing the rest in order. When the thread's finished signal reaches
 * terminou, the thread and run are released, the controls are reset, and "Imprimir Erros" shows
 * only if the run flagged an error. The status/error split is kept as a percentage, saved to and
 * read from the PNLERRO key of the settings file.
 */
#include "sagres_export/GeraArquivoTXT.h"

#include "ini/IniFile.h"
#include "report/PreviewDialog.h"
#include "sagres_export/LocalizaEmpresa.h"
#include "sagres_export/RelatorioErros.h"
#include "sagres_export/UOpenDiretorio.h"
#include "sagres_export/Verificacoes.h"
#include "shell/BaseDados.h"
#include "shell/EditorTexto.h"
#include "shell/Installation.h"
#include "shell/TrataErros.h"
#include "shell/UFundo.h"
#include "shell/UHelp.h"
#include "shell/aguarde.h"
#include "shell/funcoes.h"
#include "shell/funcoes_tce.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace sagres;

namespace sagres {

// Carries what the run shows and asks from its thread to the form's. Questions wait for the answer;
// everything else is queued in order, so the form sees the rows before the run's end.
class PonteUi : public QObject, public ExportUi {
public:
    // The bridge is made in monta on the form's thread, so its thread() is the form's thread,
    // which naTela compares against.
    explicit PonteUi(TfrmGeraArquivoTXT *form) : m_form(form) {}

    ui::Answer mensagem(const ui::Message &m) override
    {
        ui::Answer r = ui::Answer::None;
        // Capturing r by reference works only because the call blocks until the lambda has run on
        // the form's thread; queued without waiting, r would be read before it is set.
        naTela([&] { r = ui::show(m, m_form); }, true);
        return r;
    }
    // Focus changes need no answer, so they are queued and the run goes on.
    void foco(Controle c) override { naTela([this, c] { m_form->foco(c); }); }
    void statusLimpo() override
    {
        // m_itens is cleared with the tree, so the run's next row indexes start again from zero.
        naTela([this] {
            m_form->lstStatus->clear();
            m_form->m_itens.clear();
        });
    }
    void statusAdicionado(int i, const LinhaStatus &l) override
    {
        // The row is captured by value because a queued call runs after this method has returned.
        naTela([this, i, l] { m_form->statusAdicionado(i, l); });
    }
    void statusAlterado(int i, const LinhaStatus &l) override
    {
        naTela([this, i, l] { m_form->statusAlterado(i, l); });
    }
    void logLimpo() override
    {
        // The status pane is set back to full height, which hides the error grid until the first
        // error row resizes it.
        naTela([this] {
            m_form->m_log.clear();
            m_form->DBGrid1->setRowCount(0);
            m_form->setPercentual(100);
        });
    }
    void erroRegistrado(const LinhaErro &l) override { naTela([this, l] { m_form->erroRegistrado(l); }); }
    void rotulo(const QString &t) override { naTela([this, t] { m_form->lblStatus->setText(t); }); }
    void progresso(int todos, int todosMax, int parte, int parteMax) override
    {
        naTela([this, todos, todosMax, parte, parteMax] {
            // Each maximum is set before its value, since QProgressBar ignores a value outside its
            // current range (e.g. value 5 after a maximum of 3 would be dropped).
            m_form->GTodos->setMaximum(todosMax);
            m_form->GTodos->setValue(todos);
            // While the rows of a file stream, their number is unknown: the bar runs busy.
            m_form->GParte->setMaximum(parteMax);
            m_form->GParte->setValue(parte);
        });
    }
    void listagem(const QString &, const std::function<void(QWidget *)> &mostra) override
    {
        // Blocking keeps mostra, which is held by reference, alive until the form has used it.
        naTela([&] { mostra(m_form); }, true);
    }
    void ajudaContaCaixa() override
    {
        // The help dialog is modal on the form's thread, and the run waits until it is closed.
        naTela(
            [this] {
                TFrmHelp ajuda(m_form);
                ShowModalFundo(ajuda);
            },
            true);
    }
    void aguarde(bool mostra) override
    {
        // Blocking ensures the wait window is up or gone before the run goes on; asking to show it
        // again while it is up creates no second window.
        naTela(
            [this, mostra] {
                if (!mostra) {
                    m_form->m_aguarde.reset();
                } else if (!m_form->m_aguarde) {
                    m_form->m_aguarde = std::make_unique<Tfrmaguarde>(m_form);
                    m_form->m_aguarde->showNow();
                }
            },
            true);
    }

private:
    template <typename F>
    void naTela(F &&f, bool espera = false)
    {
        // When called from the form's own thread (as BitVerificacaoClick does), f runs directly; a
        // blocking queued call into the same thread would never return.
        if (QThread::currentThread() == thread())
            f();
        else
            QMetaObject::invokeMethod(this, std::forward<F>(f),
                                      espera ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
    }

    // The form owns this bridge through m_ponte, so the pointer stays valid as long as the bridge
    // exists.
    TfrmGeraArquivoTXT *m_form;
};

}

namespace {

// Draws a 14 by 14 status dot; each Estado picks the colour at its integer position, so this
// array's order follows the enum's.
QIcon iconeEstado(Estado e)
{
    static const QColor cores[] = {QColor(0xD0, 0x30, 0x30), QColor(0x30, 0xA0, 0x40), QColor(0xE0, 0xB0, 0x20),
                                   QColor(0x90, 0x90, 0x90)};
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cores[int(e)]);
    g.setPen(Qt::black);
    g.drawEllipse(1, 1, 12, 12);
    return QIcon(p);
}

// The combo index is the month minus one; cboMesSAGRESChange treats index 0 as January, and the
// whole label, e.g. "03 - Março", is what the run receives.
const char *const kMeses[] = {"01 - Janeiro", "02 - Fevereiro", "03 - Março",    "04 - Abril",
                              "05 - Maio",    "06 - Junho",     "07 - Julho",    "08 - Agosto",
                              "09 - Setembro", "10 - Outubro",  "11 - Novembro", "12 - Dezembro"};

}

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *parent) : QWidget(parent)
{
    monta();
}

// With a fixed Ambiente the form uses its connection, year and settings file instead of the global
// data module and year.
TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(Ambiente ambiente, QWidget *parent)
    : QWidget(parent), m_ambienteFixo(std::move(ambiente))
{
    monta();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    // Closing is refused while a run goes; this is the last guard (the program ending).
    if (m_thread) {
        if (m_run)
            m_run->BitPararClick();
        // After asking the run to stop, this blocks until the thread body returns, so the thread
        // is never deleted while running.
        m_thread->wait();
        delete m_thread;
    }
}

void TfrmGeraArquivoTXT::monta()
{
    setWindowTitle(QStringLiteral("Gera Arquivo TXT"));
    // The checks are loaded once per form and handed to every run it starts.
    m_verificacoes = verificacoesDoMes();
    m_ponte = std::make_unique<PonteUi>(this);

    pTitulo = new QFrame(this);
    pTitulo->setFrameShape(QFrame::StyledPanel);
    lblTitulo = new QLabel(QStringLiteral("S A G R E S  -  "), pTitulo);
    QFont grande = lblTitulo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    lblTitulo->setFont(grande);
    auto *versao = new QLabel(QStringLiteral("Versão Layout [2013]"), pTitulo);
    auto *grupoMes = new QGroupBox(QStringLiteral(" Selecione a Referência "), pTitulo);
    cboMesSAGRES = new QComboBox(grupoMes);
    for (const char *m : kMeses)
        cboMesSAGRES->addItem(QString::fromUtf8(m));
    // With index -1 the placeholder shows and no month is chosen; btnGeraArqClick then sends an
    // empty month.
    cboMesSAGRES->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    cboMesSAGRES->setCurrentIndex(-1);
    (new QVBoxLayout(grupoMes))->addWidget(cboMesSAGRES);
    auto *titulo = new QHBoxLayout(pTitulo);
    auto *textos = new QVBoxLayout;
    textos->addWidget(lblTitulo);
    textos->addWidget(versao);
    titulo->addLayout(textos);
    titulo->addStretch();
    titulo->addWidget(grupoMes);

    auto *grupoCaminho = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    edCaminho = new QLineEdit(grupoCaminho);
    btnAbrir = new QPushButton(QStringLiteral("..."), grupoCaminho);
    auto *lc = new QHBoxLayout(grupoCaminho);
    lc->addWidget(edCaminho);
    lc->addWidget(btnAbrir);

    auto *grupoUnidade = new QGroupBox(QStringLiteral(" Unidade Gestora: "), this);
    edUnidade = new QLineEdit(grupoUnidade);
    (new QHBoxLayout(grupoUnidade))->addWidget(edUnidade);

    auto *grupoEntidade = new QGroupBox(QStringLiteral(" Entidade Contábil: "), this);
    edEmpresa = new QLineEdit(grupoEntidade);
    edEmpresa->setMaximumWidth(60);
    btnEntidade = new QPushButton(QStringLiteral("..."), grupoEntidade);
    lblNome = new QLabel(grupoEntidade);
    auto *le = new QHBoxLayout(grupoEntidade);
    le->addWidget(edEmpresa);
    le->addWidget(btnEntidade);
    le->addWidget(lblNome, 1);

    chINICIAL = new QCheckBox(QStringLiteral("Não Exportar Arquivos Iniciais"), this);
    chINICIAL->setToolTip(QStringLiteral("01. ORÇAMENTO\n24. RESTOS INSCRITOS\n29. SALDO INICIAL"));
    chElenco = new QCheckBox(QStringLiteral("Exportar Elenco Contábil"), this);
    chConsolidado = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), this);
    chConsolidado->setChecked(true);
    chFORNECEDOR = new QCheckBox(QStringLiteral("Não Exportar Fornecedor"), this);
    // Hidden boxes stay unchecked unless code changes them, and their states are still passed to
    // the run.
    chFORNECEDOR->hide();
    chValidar = new QCheckBox(QStringLiteral("Exportar Apenas Registros Válidos"), this);
    chValidar->hide();
    BitVerificacao = new QPushButton(QStringLiteral("Verificar Unid. Orçamentária"), this);

    lblStatus = new QLabel(this);
    lstStatus = new QTreeWidget(this);
    lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
    const int larguras[] = {330, 75, 90, 95, 200};
    for (int i = 0; i < 5; ++i)
        lstStatus->setColumnWidth(i, larguras[i]);
    lstStatus->setRootIsDecorated(false);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *legenda = new QHBoxLayout;
    const std::pair<Estado, const char *> estados[] = {{Estado::ComErro, "Dados incorretos no arquivo"},
                                                       {Estado::Sucesso, "Gerado com Sucesso"},
                                                       {Estado::Preenchendo, "Sendo Preenchido"},
                                                       {Estado::NadaEncontrado, "Nenhuma Informação Encontrada"}};
    for (const auto &[estado, texto] : estados) {
        auto *icone = new QLabel(this);
        icone->setPixmap(iconeEstado(estado).pixmap(14, 14));
        legenda->addWidget(icone);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    legenda->addStretch();

    auto *painelStatus = new QWidget(this);
    auto *ls = new QVBoxLayout(painelStatus);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(lstStatus);
    ls->addLayout(legenda);

    auto *painelErros = new QWidget(this);
    auto *lerr = new QVBoxLayout(painelErros);
    lerr->setContentsMargins(0, 0, 0, 0);
    lerr->addWidget(new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), painelErros));
    DBGrid1 = new QTableWidget(0, 6, painelErros);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("..."), QStringLiteral("SEQ"), QStringLiteral("TIPO"),
                                        QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")});
    const int largurasGrid[] = {20, 23, 133, 116, 221, 340};
    for (int i = 0; i < 6; ++i)
        DBGrid1->setColumnWidth(i, largurasGrid[i]);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setStyleSheet(QStringLiteral(
        "QTableWidget { color: black; } QTableWidget::item:selected { background: #FFB895; color: black; }"));
    lerr->addWidget(DBGrid1);

    RzSplitter1 = new QSplitter(Qt::Vertical, this);
    RzSplitter1->addWidget(painelStatus);
    RzSplitter1->addWidget(painelErros);
    RzSplitter1->setChildrenCollapsible(true);

    GTodos = new QProgressBar(this);
    GParte = new QProgressBar(this);
    GTodos->setValue(0);
    GParte->setValue(0);
    spHelp = new QPushButton(QStringLiteral("?"), this);
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    BitParar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), this);
    btnVisualizar = new QPushButton(QStringLiteral("Imprimir Erros"), this);
    btnVisualizar->hide();

    auto *opcoes = new QGridLayout;
    opcoes->addWidget(grupoCaminho, 0, 0, 1, 2);
    opcoes->addWidget(grupoUnidade, 0, 2);
    opcoes->addWidget(grupoEntidade, 1, 0, 1, 3);
    opcoes->addWidget(chINICIAL, 2, 0);
    opcoes->addWidget(chElenco, 2, 1);
    opcoes->addWidget(chConsolidado, 2, 2);
    opcoes->addWidget(BitVerificacao, 3, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(spHelp);
    botoes->addStretch();
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(BitParar);
    botoes->addWidget(btnGeraArq);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pTitulo);
    layout->addLayout(opcoes);
    layout->addWidget(lblStatus);
    layout->addWidget(RzSplitter1, 1);
    layout->addWidget(GTodos);
    layout->addWidget(GParte);
    layout->addLayout(botoes);

    // Records the first pane's share of the height; e.g. sizes 300 and 100 give 75. When both are
    // 0 the last value is kept.
    connect(RzSplitter1, &QSplitter::splitterMoved, this, [this] {
        const QList<int> s = RzSplitter1->sizes();
        const int total = s.value(0) + s.value(1);
        if (total > 0)
            m_percentual = qRound(100.0 * s.value(0) / total);
    });
    connect(cboMesSAGRES, &QComboBox::currentIndexChanged, this, [this] { cboMesSAGRESChange(); });
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    connect(btnEntidade, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitPararClick);
    connect(spHelp, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::spHelpClick);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnGeraArqClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);
    connect(BitVerificacao, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitVerificacaoClick);
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, [this] { lstStatusDblClick(); });
}

// The fixed environment is returned as a copy; otherwise one is built from the global connection,
// year, settings file, error log beside the executable and auxiliary folder.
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

// May return an empty path when no settings file is found; every caller checks for that before
// opening it.
QString TfrmGeraArquivoTXT::tceParamIni() const
{
    if (m_ambienteFixo)
        return m_ambienteFixo->tceParamIni;
    return ini::findFile(RetornaCaminho(QStringLiteral("D")), QStringLiteral("TCEPIPARAM.ini"));
}

void TfrmGeraArquivoTXT::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow runs only on the first show, so showing the window again does not reread the
    // settings over the user's edits.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TfrmGeraArquivoTXT::FormShow()
{
    QString ano = m_ambienteFixo ? m_ambienteFixo->anoExercicio : QString();
    if (!m_ambienteFixo && dm) {
        // Without a fixed environment the global year is refreshed from the client record before
        // it is used in the title.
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
    // The split is saved only once no run is going, and cdsXML_ErrosAfterInsert reads it back when
    // errors appear.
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
        // Escape closes through fechaJanela, so the close still passes through closeEvent and its
        // running-run check.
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
    // January (index 0) checks the chart and exports the initial files; any other month, or none
    // chosen (-1), skips the initial files and leaves the chart out. E.g. index 2 checks chINICIAL
    // and unchecks chElenco. The user may change both afterwards.
    const bool janeiro = cboMesSAGRES->currentIndex() == 0;
    chINICIAL->setChecked(!janeiro);
    chElenco->setChecked(janeiro);
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    TfrmOpenDiretorio dialogo(this);
    if (QFileInfo(edCaminho->text()).isDir())
        dialogo.seleciona(QFileInfo(edCaminho->text()).absoluteFilePath());
    ShowModalFundo(dialogo);
    // The field changes only when the dialog returned a folder that exists; cancelling leaves the
    // path as it was.
    if (!dialogo.DiretorioSelecionado.isEmpty() && QFileInfo(dialogo.DiretorioSelecionado).isDir())
        edCaminho->setText(dialogo.DiretorioSelecionado);
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    std::unique_ptr<db::Connection> propria;
    // With a fixed environment the search gets its own connection, freed when this method returns;
    // otherwise a null pointer is passed.
    if (m_ambienteFixo)
        propria = std::make_unique<db::Connection>(m_ambienteFixo->conexao);
    TFrmPesquisaEmpresa dialogo(this, propria.get());
    if (ShowModalFundo(dialogo) == ModalResult::Ok)
        entidadeEscolhida(dialogo.EMPRESA(), dialogo.NOME(), dialogo.CODAUDESP());
    // Focus returns to the entity code whether or not one was chosen.
    edEmpresa->setFocus();
}

void TfrmGeraArquivoTXT::entidadeEscolhida(const db::Value &empresa, const db::Value &nome,
                                           const db::Value &codaudesp)
{
    edEmpresa->setText(empresa.toString());
    lblNome->setText(nome.toString());
    // A CODAUDESP fills the unit; without one the unit field is left as it was and the user is
    // warned to check the entity mappings.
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
    // Without a running export this does nothing.
    if (m_run)
        m_run->BitPararClick();
}

void TfrmGeraArquivoTXT::spHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic2310.htm"));
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // Only one run at a time; a second click while a thread exists is ignored.
    if (executando())
        return;
    // The options are read from the widgets here on the form's thread and captured by value, so
    // the run thread reads none of them.
    Opcoes o;
    o.mes = cboMesSAGRES->currentIndex() >= 0 ? cboMesSAGRES->currentText() : QString();
    o.empresa = edEmpresa->text();
    o.caminho = edCaminho->text();
    o.unidade = edUnidade->text();
    o.consolidado = chConsolidado->isChecked();
    o.inicial = chINICIAL->isChecked();
    o.elenco = chElenco->isChecked();
    o.fornecedor = chFORNECEDOR->isChecked();
    o.validar = chValidar->isChecked();

    btnGeraArq->setEnabled(false);
    btnVisualizar->setEnabled(false);
    btnVisualizar->hide();
    m_run = std::make_shared<SagresExport>(ambiente(), *m_ponte);
    m_run->setVerificacoes(m_verificacoes);
    // The lambda keeps its own reference, so the run stays alive while the thread works even if
    // m_run is reset.
    auto run = m_run;
    m_thread = QThread::create([run, o] { run->btnGeraArqClick(o); });
    // finished is emitted from the worker thread, so terminou is queued and runs on the form's
    // thread.
    connect(m_thread, &QThread::finished, this, &TfrmGeraArquivoTXT::terminou);
    m_thread->start();
}

void TfrmGeraArquivoTXT::terminou()
{
    // wait makes sure the thread has fully ended before it is deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The error flag is read before the run is released.
    const bool comErro = m_run && m_run->ERRO_EXPORTACAO;
    m_run.reset();
    m_aguarde.reset();
    GTodos->setValue(0);
    // Restores a real range, since a maximum of 0 left by the run keeps the bar busy.
    GParte->setMaximum(100);
    GParte->setValue(0);
    lblStatus->clear();
    btnGeraArq->setEnabled(true);
    BitParar->setEnabled(true);
    btnVisualizar->setEnabled(true);
    btnVisualizar->setVisible(comErro);
    emit execucaoTerminada();
    // Set by closeEvent when closing was asked during the run; cleared first so the close is done
    // once.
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

void TfrmGeraArquivoTXT::statusAdicionado(int ilst, const LinhaStatus &l)
{
    auto *item = new QTreeWidgetItem(lstStatus, QStringList{l.arquivo});
    item->setIcon(0, iconeEstado(l.estado));
    // m_itens maps the run's row index to its tree item; e.g. index 3 with size 1 grows it to 4,
    // leaving entries 1 and 2 null, which statusAlterado skips.
    if (int(m_itens.size()) <= ilst)
        m_itens.resize(size_t(ilst) + 1, nullptr);
    m_itens[size_t(ilst)] = item;
    lstStatus->scrollToItem(item);
}

void TfrmGeraArquivoTXT::statusAlterado(int ilst, const LinhaStatus &l)
{
    if (ilst < 0 || ilst >= int(m_itens.size()) || !m_itens[size_t(ilst)])
        return;
    QTreeWidgetItem *item = m_itens[size_t(ilst)];
    item->setIcon(0, iconeEstado(l.estado));
    // The state is also kept as an int in the item's user data.
    item->setData(0, Qt::UserRole, int(l.estado));
    // Rows not yet finished keep only the file name and icon.
    if (l.temColunas()) {
        item->setText(1, l.linhas);
        item->setText(2, l.data);
        item->setText(3, l.tamanho);
        item->setText(4, l.caminho);
    }
}

void TfrmGeraArquivoTXT::erroRegistrado(const LinhaErro &l)
{
    // m_log keeps every error row for the report built by btnVisualizarClick.
    m_log.push_back(l);
    const int r = DBGrid1->rowCount();
    DBGrid1->insertRow(r);
    const QString textos[] = {l.STATUS, QString::number(l.SEQ), l.TIPO, l.ID, l.ERRO, l.CORRIGIR()};
    // Rows coloured by record number (the first record is odd).
    const QColor fundo = (r + 1) % 2 ? QColor(0xE2, 0xF1, 0xF1) : QColor(0xB8, 0xDC, 0xDC);
    for (int c = 0; c < 6; ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        item->setBackground(fundo);
        item->setForeground(Qt::black);
        // Only the status and SEQ columns are centred.
        if (c < 2)
            item->setTextAlignment(Qt::AlignCenter);
        DBGrid1->setItem(r, c, item);
    }
    // Each new error row resizes the panes so the grid shows.
    cdsXML_ErrosAfterInsert();
}

void TfrmGeraArquivoTXT::cdsXML_ErrosAfterInsert()
{
    const QString iniPath = tceParamIni();
    // Reads the saved split on every call: "55" gives 55, while an empty value, "99" or text that
    // is not a number gives 70. setPercentual then clamps it, e.g. 150 becomes 100.
    const QString pnl = iniPath.isEmpty() ? QString()
                                          : IniFile(iniPath).readString(QStringLiteral("PCEPI"), QStringLiteral("PNLERRO"));
    bool ok = false;
    const int p = pnl.toInt(&ok);
    setPercentual(!pnl.isEmpty() && pnl != u"99" && ok ? p : 70);
}

int TfrmGeraArquivoTXT::percentual() const
{
    return m_percentual;
}

void TfrmGeraArquivoTXT::setPercentual(int percent)
{
    // m_percentual is set here as well, since only dragging the handle reaches the splitterMoved
    // handler.
    percent = qBound(0, percent, 100);
    m_percentual = percent;
    // At least 100 is used so the sizes are not zero before layout; e.g. height 400 at 70 gives
    // 280 and 120.
    const int total = qMax(RzSplitter1->height(), 100);
    RzSplitter1->setSizes({total * percent / 100, total - total * percent / 100});
}

void TfrmGeraArquivoTXT::lstStatusDblClick()
{
    const QTreeWidgetItem *item = lstStatus->currentItem();
    if (!item)
        return;
    // Column 4 holds the generated file's path, filled only once the row has its columns.
    const QString caminho = item->text(4).trimmed();
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return;
    editortexto::abreArquivo(caminho, this);
}

void TfrmGeraArquivoTXT::BitVerificacaoClick()
{
    if (executando())
        return;
    try {
        // The bridge runs its calls directly here, since this is the form's thread; only db::Error
        // is caught and shown.
        sagres::BitVerificacaoClick(ambiente(), *m_ponte);
    } catch (const db::Error &e) {
        ui::error(e.message());
    }
    // Any wait window the verification left open is closed whether or not it failed.
    m_aguarde.reset();
}

void TfrmGeraArquivoTXT::btnVisualizarClick()
{
    // The wait window lasts until this method returns.
    auto espera = std::make_unique<Tfrmaguarde>(this);
    espera->showNow();
    CabecalhoRelatorio cab;
    cab.exercicio = m_ambienteFixo ? m_ambienteFixo->anoExercicio : AnoExercicio;
    // With a fixed environment the client name, address and CGC stay empty in the header.
    if (!m_ambienteFixo && dm) {
        const dataset::Record cliente = dm->qrCliente();
        cab.CLNT1 = cliente.text(QStringLiteral("CLNT1"));
        cab.ENDERE = cliente.text(QStringLiteral("ENDERE"));
        cab.CGC = cliente.text(QStringLiteral("CGC"));
    }
    const report::Report relatorio = Relatorio(m_log, cab);
    report::preview(relatorio, this);
}
