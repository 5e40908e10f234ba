/*
 * Builds the main window: a banner with a Sair button, a side bar with two group buttons, an MDI
 * area and four status panels, then the menu bar from the kMenus and kEntries tables. FormCreate
 * checks the launch token among the arguments and throws ProgramEnd(1) when it does not match.
 * Each show requested by the program refreshes the client data in the status panels. Menu entries
 * open modal forms on the stack, while the export and annex buttons open one maximised MDI child
 * at a time through abreFilhoMdi. Closing, Esc and Sair go through the active child first, so a
 * running export can hold the window open.
 */
#include "app/PrincipalPI.h"

#include "annex_reports/UAnexosTCE.h"
#include "db/Database.h"
#include "registries/mappings/UM9.h"
#include "registries/mappings/URelacionarCATEC.h"
#include "registries/mappings/URelacionarFonte.h"
#include "registries/mappings/URelacionarVeiculos.h"
#include "registries/mappings/USagreEntidade.h"
#include "registries/mappings/USagresUnidade.h"
#include "registries/records/UAgPolitico.h"
#include "registries/records/UAgPoliticoGestorUnidade.h"
#include "registries/records/UEstatisticas.h"
#include "registries/utilities/UAcerto.h"
#include "registries/utilities/UCaminhoNotas.h"
#include "registries/utilities/UContaCorrentePI.h"
#include "registries/utilities/UEnte.h"
#include "registries/utilities/UParamCaixa.h"
#include "sagres_export/form/GeraArquivoTXT.h"
#include "shell/BaseDados.h"
#include "shell/ErroPadrao.h"
#include "shell/MainWindowCore.h"
#include "shell/ProgramEnd.h"
#include "shell/UFundo.h"
#include "shell/UImg.h"
#include "shell/core/Installation.h"
#include "shell/funcoes.h"
#include "ui/GroupBar.h"
#include "ui/MessageBox.h"
#include "ui/Screen.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#ifndef ROZOV_VERSION
#error "ROZOV_VERSION must come from the build"
#endif

namespace {

// The banner label's text, and the start of the window title once the executable's date is known.
const QString kBanner = QStringLiteral("ROZ-OV - Prestação de Contas SAGRES");

using Handler = void (TFrmPrincipalPI2013::*)();

// One entry of the main menu. Entries whose forms are not part of this build stay disabled until they are.
struct MenuEntry {
    // Index into kMenus and MainMenu1, 0 to 3.
    int menu;
    // Becomes the action's object name.
    const char *name;
    const char *caption;
    // The member of the main window the action triggers.
    Handler handler;
    bool enabled;
    // Entries that list only five values stay visible and get no separator.
    bool visible = true;
    bool separatorAfter = false;
};

struct MenuHeading {
    const char *caption;
    // A hidden heading hides its whole menu; the entries of the fourth are also hidden one by one.
    bool visible;
};

const MenuHeading kMenus[] = {
    {"   Cadastros Auxiliares", true},
    {"   Relacionamento das Tabelas", true},
    {"   Utilitários", true},
    {"   Configurações", false},
};

using F = TFrmPrincipalPI2013;
// The order here is the order within each menu, and montaMenu indexes MainMenu1 with menu without
// a check. The entry with enabled true, visible false and separatorAfter true is hidden together
// with its separator.
const MenuEntry kEntries[] = {
    {0, "CadastrodeAgentesPolticos1", "Cadastro de Agentes Políticos", &F::CadastrodeAgentesPolticos1Click, true},
    {0, "CadastrodeOrdenadoresdeDespesas1", "Cadastro de Ordenadores de Despesas (por Unidade Orçamentária)",
     &F::CadastrodeOrdenadoresdeDespesas1Click, true},
    {0, "CadastrodeGestores1", "Cadastro de Gestores (por Unidade Orçamentária)", &F::CadastrodeGestores1Click, true},
    {0, "CadastrodeEstatsticasdoMunicpioporRefernciaMESANO1",
     "Cadastro de Estatísticas do Município por Referência (MES/ANO)",
     &F::CadastrodeEstatsticasdoMunicpioporRefernciaMESANO1Click, true},
    {1, "RelacionamentodasEntidadesContbeisQORVSAGRES1", "Relacionamento das Entidades Contábeis (QORV - SAGRES)",
     &F::RelacionamentodasEntidadesContbeisQORVSAGRES1Click, true},
    {1, "RelacionamentodasUnidadesOramentriasQORVSIGFIS1", "Relacionamento das Unidades Orçamentárias (QORV - SAGRES)",
     &F::RelacionamentodasUnidadesOramentriasQORVSIGFIS1Click, true},
    {1, "N01RelacionamentodaFontedeRecurso1", "Relacionamento dos Vinculos de Aplicação",
     &F::N01RelacionamentodaFontedeRecurso1Click, true},
    {1, "RelacionamentodasCategoriasEconmicas1", "Relacionamento das Categorias Econômicas",
     &F::RelacionamentodasCategoriasEconmicas1Click, true},
    {1, "N11RelacionamentoReceitaOramentria1", "Relacionamento Receita Orçamentária",
     &F::N11RelacionamentoReceitaOramentria1Click, true},
    {1, "RelacionamentodasReceitasdeDedues1", "Relacionamento das Receitas de Dedução",
     &F::RelacionamentodasReceitasdeDedues1Click, true},
    {1, "N9RelacionamentoReceitaExtra1", "Relacionamento Receita Extra", &F::N9RelacionamentoReceitaExtra1Click, true},
    {1, "N10RelacionamentoDespesaExtra1", "Relacionamento Despesa Extra", &F::N10RelacionamentoDespesaExtra1Click,
     true},
    {1, "VeculosRelacionarUnidadeOramentria1", "Veículos - Relacionar Unidade Orçamentária",
     &F::VeculosRelacionarUnidadeOramentria1Click, true},
    {2, "AcertarEnviodoElencoContbil1", "Acertar Envio do Elenco Contábil", &F::AcertarEnviodoElencoContbil1Click, true,
     false, true},
    {2, "ConfiguraodasContasCorrentes1", "Acertar Envio das Contas Correntes", &F::ConfiguraodasContasCorrentes1Click,
     true},
    {2, "AcertaCadastrosDuplicadorFornecedores1", "Acerta Cadastros Duplicador  (Fornecedores)",
     &F::AcertaCadastrosDuplicadorFornecedores1Click, true},
    {2, "AcertaInformaesGeraisparaImportao1", "Acerta Informações Gerais para Importação",
     &F::AcertaInformaesGeraisparaImportao1Click, true},
    {2, "CaminhodoEditordeTextoBlocodeNotas1", "Caminho do Editor de Texto (Bloco de Notas)",
     &F::CaminhodoEditordeTextoBlocodeNotas1Click, true},
    {3, "CdigodoEnteTransferidor1", "Parâmetros de Transferência (SAGRES)", &F::CdigodoEnteTransferidor1Click, true,
     false},
    {3, "ConfigurarElencoContabilparaasContasCaixa1", "Configurar Elenco Contabil para as Contas Caixa",
     &F::ConfigurarElencoContabilparaasContasCaixa1Click, true, false},
};

// The focused edit control is painted money green, as in the accounting product's other modules; grids
// are not edits, and a green background behind every row would hide the rows' own colours.
const QString kFocusColour =
    QStringLiteral("QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QAbstractSpinBox:focus"
                   " { background-color: #C0DCC0; }");

}

// FormCreate comes last because it fills the panels built by montaTela; when it throws, the
// exception leaves the constructor.
TFrmPrincipalPI2013::TFrmPrincipalPI2013(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmPrincipalPI2013"));
    setWindowTitle(QStringLiteral("Tribunal de Contas do Estado do Piauí"));
    ui::maximize(*this);
    montaTela();
    montaMenu();
    FormCreate(arguments);
}

TFrmPrincipalPI2013::~TFrmPrincipalPI2013()
{
    // The MDI children go first: an export still running ends (and lets go of its attachment) before the
    // accounting database is disconnected.
    qDeleteAll(mdiArea->subWindowList());
    // Runs only after every MDI child has been freed.
    FormDestroy();
}

QString TFrmPrincipalPI2013::tokenLancamento()
{
    // The first argument the launching module must pass.
    return QStringLiteral("PI");
}

QString TFrmPrincipalPI2013::VersaoExe()
{
    // ROZOV_VERSION is a string macro from the build; the #error above stops a build without it.
    return QStringLiteral(ROZOV_VERSION);
}

void TFrmPrincipalPI2013::montaTela()
{
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(6, 4, 6, 4);
    Image1 = new QLabel(kBanner, central);
    Image1->setObjectName(QStringLiteral("Image1"));
    QFont bannerFont = Image1->font();
    bannerFont.setBold(true);
    // The banner is bold and 1.4 times the label's normal size.
    bannerFont.setPointSizeF(bannerFont.pointSizeF() * 1.4);
    Image1->setFont(bannerFont);
    lblResolucao = new QLabel(QStringLiteral("Resolução nº 32/2012"), central);
    lblResolucao->setObjectName(QStringLiteral("lblResolucao"));
    lblResolucao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shown once the annex chooser is opened, and hidden again on each show in FormShow.
    lblResolucao->setVisible(false);
    SpeedButton1 = new QPushButton(QStringLiteral("Sair"), central);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmPrincipalPI2013::SpeedButton1Click);
    topo->addWidget(Image1);
    topo->addStretch(1);
    topo->addWidget(lblResolucao);
    topo->addWidget(SpeedButton1);
    outer->addLayout(topo);

    auto *corpo = new QHBoxLayout;
    Barra = new QWidget(central);
    Barra->setObjectName(QStringLiteral("Barra"));
    auto *barra = new QVBoxLayout(Barra);
    barra->setContentsMargins(0, 0, 0, 0);
    RzGroupBar1 = new ui::GroupBar(Barra);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    // Builds one group-bar page that holds a single tool button. The button is stored in the
    // member passed by reference and connected to the handler. icon indexes DMImg's icon list, and
    // the button gets an empty icon when DMImg is null.
    auto grupo = [&](const QString &titulo, QToolButton *&button, const char *name, const QString &caption,
                     const QString &hint, Handler handler, int icon) {
        auto *page = new QWidget(RzGroupBar1);
        auto *l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The Ignored horizontal policy lets the button take the bar's fixed width rather than the
        // width of its text.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumHeight(56);
        button->setIcon(DMImg ? DMImg->IconList.value(icon) : QIcon());
        button->setIconSize(QSize(32, 32));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, handler);
        l->addWidget(button);
        l->addStretch(1);
        RzGroupBar1->addGroup(page, titulo);
    };
    grupo(QStringLiteral("S A G R E S"), SpeedButton3, "SpeedButton3", QStringLiteral("Gerar Arquivos"),
          QStringLiteral("Gerar Arquivos para o SAGRES"), &F::SpeedButton3Click, 0);
    grupo(QStringLiteral("MUNICIPAL"), SpeedButton2, "SpeedButton2", QStringLiteral("ANEXOS"),
          QStringLiteral("Impressão dos Anexos"), &F::SpeedButton2Click, 4);
    barra->addWidget(RzGroupBar1, 1);
    BitHelp = new QPushButton(QStringLiteral("Arquivo de Help"), Barra);
    BitHelp->setObjectName(QStringLiteral("BitHelp"));
    BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    BitHelp->setFocusPolicy(Qt::NoFocus);
    connect(BitHelp, &QPushButton::clicked, this, &F::BitHelpClick);
    barra->addWidget(BitHelp);
    // 104 wide, or wider where a heading or the help button would not fit (a larger font).
    RzGroupBar1->setFixedWidth(std::max({104, BitHelp->sizeHint().width(), RzGroupBar1->minimumWidth()}));
    corpo->addWidget(Barra);

    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    corpo->addWidget(mdiArea, 1);
    outer->addLayout(corpo, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 0 shows the year, 1 the municipality, 2 the version and 3 the user, as FormShow and
    // FormCreate fill them.
    const int widths[] = {108, 360, 110, 40};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(statusBar());
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(panel, i == 3 ? 1 : 0);   // the last panel takes what is left
        m_panels.append(panel);
    }
}

void TFrmPrincipalPI2013::montaMenu()
{
    for (const MenuHeading &heading : kMenus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(heading.caption));
        // A hidden heading stays in MainMenu1, so entry indexes still line up.
        menu->menuAction()->setVisible(heading.visible);
        MainMenu1.append(menu);
    }
    for (const MenuEntry &entry : kEntries) {
        QAction *action = MainMenu1[entry.menu]->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setEnabled(entry.enabled);
        action->setVisible(entry.visible);
        // Disabled entries stay connected but cannot be triggered.
        connect(action, &QAction::triggered, this, entry.handler);
        if (entry.separatorAfter)
            MainMenu1[entry.menu]->addSeparator()->setVisible(entry.visible);
    }
}

void TFrmPrincipalPI2013::FormCreate(const QStringList &arguments)
{
    // The caption shows the date of the executable itself, in the system's own short date, as the
    // process's format is fixed only below.
    const QString exe = installation::besideExecutable(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    const QFileInfo file(exe);
    if (file.exists()) {
        const QDateTime modified = file.lastModified();
        QString date = QLocale().toString(modified.date(), QLocale::ShortFormat);
        // The time is added only when it is not exactly midnight; a file stamped 00:00:00 shows
        // the date alone.
        if (modified.time() != QTime(0, 0))
            date += modified.time().toString(QStringLiteral(" hh:mm:ss"));
        setWindowTitle(kBanner + QStringLiteral(" - Atualizado dia ") + date + QStringLiteral("   Versão : ")
                       + VersaoExe());
    }

    // value(1) is empty when absent, so a launch without arguments fails the check too.
    if (arguments.value(1) != tokenLancamento()) {
        ui::show({QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !"),
                  QStringLiteral("Atenção"), ui::Icon::Error, ui::Buttons::Ok});
        // Nothing below runs, so the panels, style sheet and icon stay unset.
        throw ProgramEnd(1);
    }

    m_panels[2]->setText(QStringLiteral("Versão : ") + VersaoExe());
    m_panels[3]->setText(QStringLiteral("Usuário: ") + arguments.value(2));
    // Dates are built and parsed as "dd/mm/yyyy" from here on (shell/DateFormat.h).
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        qApp->setStyleSheet(kFocusColour);
    if (DMImg)
        setWindowIcon(DMImg->IconList.value(0));
}

void TFrmPrincipalPI2013::FormDestroy()
{
    if (dm)
        dm->Conexao.close();
}

QString TFrmPrincipalPI2013::statusPanel(int index) const
{
    // value() gives null for an index outside the list, so such a panel reads as empty.
    return m_panels.value(index) ? m_panels[index]->text() : QString();
}

void TFrmPrincipalPI2013::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only shows requested by the program reread the client, not a restore by the window system.
    if (!event->spontaneous())
        FormShow();
}

void TFrmPrincipalPI2013::FormShow()
{
    lblResolucao->setVisible(false);
    try {
        // A database error here or in the correction below leaves the panels as they were and only
        // shows the error box; the window still opens.
        const mainwindow::Abertura abertura = mainwindow::leClienteNaAbertura(*dm);
        m_panels[1]->setText(abertura.municipio);
        m_panels[0]->setText(abertura.ano);
        lblResolucao->setText(abertura.resolucao.rotulo);
        // Runs only when reading the client succeeded.
        mainwindow::corrigeDadosNaAbertura(*dm);
    } catch (const db::Error &e) {
        showStandardError(e);
    }
}

void TFrmPrincipalPI2013::closeEvent(QCloseEvent *event)
{
    // The MDI children close first, each in its own way; while one refuses, the window stays. The export
    // refuses during a run: it takes the close as "Cancelar" and closes itself once the run has stopped, and
    // the program then ends with it, so that one close is enough.
    mdiArea->closeAllSubWindows();
    bool refused = false;
    for (QMdiSubWindow *child : mdiArea->subWindowList()) {
        if (!child->isVisible())
            continue;
        refused = true;
        // A running export gets a queued, unique connection: once its subwindow is destroyed, the
        // main window's close is tried again. Repeated closes do not stack connections.
        if (const auto *form = qobject_cast<TfrmGeraArquivoTXT *>(child->widget()); form && form->executando())
            connect(child, &QObject::destroyed, this, &QWidget::close,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    if (refused) {
        event->ignore();
        return;
    }
    // Every child is closed, so the window closes normally.
    QMainWindow::closeEvent(event);
}

void TFrmPrincipalPI2013::keyPressEvent(QKeyEvent *event)
{
    // Esc of the window itself; an MDI child's keys are its own.
    QWidget *focus = QApplication::focusWidget();
    // Focus inside the MDI area means the key belongs to a child.
    const bool inChild = focus && mdiArea->isAncestorOf(focus);
    if (event->key() == Qt::Key_Escape && !inChild) {
        // With a form open, an Esc that reaches the window (a dialog of the form just closed and the focus
        // fell back here) returns to that form instead of ending the program.
        if (QWidget *child = filhoMdiAtivo(); child && child->isVisible()) {
            child->setFocus();
            return;
        }
        // Ends in close(), so it passes through closeEvent and the children like any other close.
        FormKeyPress(QChar(27));
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalPI2013::FormKeyPress(QChar key)
{
    if (key == QChar(27))
        close();
}

QWidget *TFrmPrincipalPI2013::filhoMdiAtivo() const
{
    // With no current subwindow, the topmost one in stacking order is taken; with none at all the
    // result is null.
    QMdiSubWindow *child = mdiArea->currentSubWindow();
    if (!child) {
        const auto children = mdiArea->subWindowList(QMdiArea::StackingOrder);
        child = children.isEmpty() ? nullptr : children.last();
    }
    return child;
}

void TFrmPrincipalPI2013::abreFilhoMdi(QWidget *form)
{
    // A child that refuses to close (the export while a run goes on) stays, and the new form is dropped.
    if (QWidget *active = filhoMdiAtivo(); active && active->isVisible() && !active->close()) {
        delete form;
        return;
    }
    // Updates are off while the subwindow is added and maximised, so it is not painted at normal
    // size first.
    setUpdatesEnabled(false);
    QMdiSubWindow *child = mdiArea->addSubWindow(form);
    // The subwindow and its form are freed on close, so SpeedButton1Click and closeEvent need not
    // delete them.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->showMaximized();
    setUpdatesEnabled(true);
}

// --- Registries (subsystem 3), each shown over the background with ShowModalFundo and freed on return.

void TFrmPrincipalPI2013::CadastrodeAgentesPolticos1Click()
{
    // The form lives on the stack: ShowModalFundo returns when it closes, and leaving the scope
    // frees it.
    TFrmAgPolitico form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::CadastrodeOrdenadoresdeDespesas1Click()
{
    TFrmAgPoliticoOrdenador form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::CadastrodeGestores1Click()
{
    // The result is not used here; the form opens whatever the check returns.
    mainwindow::verificaEstruturaGestores(*dm);
    TFrmAgPoliticoGestorUnidade form(dm->Conexao, this);   // in every case
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::CadastrodeEstatsticasdoMunicpioporRefernciaMESANO1Click()
{
    TFrmEstatisticas form(dm->Conexao, this);
    ShowModalFundo(form);
}

// --- Code mappings (subsystem 3).

void TFrmPrincipalPI2013::RelacionamentodasEntidadesContbeisQORVSAGRES1Click()
{
    TFSagreEntidade form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::RelacionamentodasUnidadesOramentriasQORVSIGFIS1Click()
{
    TFSagresUnidade form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::N01RelacionamentodaFontedeRecurso1Click()
{
    TFrmRelacionarFonte form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::RelacionamentodasCategoriasEconmicas1Click()
{
    TFrmRelacionarCATEC form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::N11RelacionamentoReceitaOramentria1Click()
{
    // These two open TFM9 with exec() rather than ShowModalFundo; the tab chooses which relation
    // the form shows.
    TFM9 form(dm->Conexao, TFM9::Aba::tabOrcamentaria, this);
    form.exec();
}

void TFrmPrincipalPI2013::RelacionamentodasReceitasdeDedues1Click()
{
    TFM9 form(dm->Conexao, TFM9::Aba::tabDeducao, this);
    form.exec();
}

void TFrmPrincipalPI2013::N9RelacionamentoReceitaExtra1Click()
{
    TFM9 form(dm->Conexao, TFM9::Aba::tReceita, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::N10RelacionamentoDespesaExtra1Click()
{
    TFM9 form(dm->Conexao, TFM9::Aba::tDespesa, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::VeculosRelacionarUnidadeOramentria1Click()
{
    TFrmRelacionarVeiculos form(dm->Conexao, this);
    ShowModalFundo(form);
}

// --- Utilities.

void TFrmPrincipalPI2013::AcertarEnviodoElencoContbil1Click()
{
    // Hidden and without action.
}

void TFrmPrincipalPI2013::ConfiguraodasContasCorrentes1Click()
{
    TfrmContaCorrentePI form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::AcertaCadastrosDuplicadorFornecedores1Click()
{
    // No form is opened; the work is done by acertaCadastrosDuplicados itself.
    mainwindow::acertaCadastrosDuplicados();
}

void TFrmPrincipalPI2013::AcertaInformaesGeraisparaImportao1Click()
{
    TfrmAcerto form(dm->Conexao, this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::CaminhodoEditordeTextoBlocodeNotas1Click()
{
    TfrmCaminhoNotas form(this);
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::CdigodoEnteTransferidor1Click()
{
    TFrmEnte form(this);   // the entry is hidden
    ShowModalFundo(form);
}

void TFrmPrincipalPI2013::ConfigurarElencoContabilparaasContasCaixa1Click()
{
    TFrmParamCaixa form(dm->Conexao, this);   // the entry is hidden
    ShowModalFundo(form);
}

// --- Side and top buttons.

void TFrmPrincipalPI2013::SpeedButton3Click()
{
    // The gestores form comes first only when the check returns true; the export child is opened
    // afterwards in every case.
    if (mainwindow::verificaEstruturaGestores(*dm)) {
        TFrmAgPoliticoGestorUnidade form(dm->Conexao, this);
        ShowModalFundo(form);
    }
    abreFilhoMdi(new TfrmGeraArquivoTXT);
}

void TFrmPrincipalPI2013::SpeedButton2Click()
{
    abreFilhoMdi(new TfrmAnexosTCE);
    lblResolucao->setVisible(true);
    // Lets the new child and the label paint before the handler returns.
    QCoreApplication::processEvents();
}

void TFrmPrincipalPI2013::BitHelpClick()
{
    AbreAjuda(QStringLiteral("::/IDH_Topic1840.htm"));
}

void TFrmPrincipalPI2013::SpeedButton1Click()
{
    // Sair closes the visible child first; only when there is none does it close the main window.
    if (QWidget *active = filhoMdiAtivo(); active && active->isVisible()) {
        active->close();   // freed on close
        return;
    }
    close();
}
