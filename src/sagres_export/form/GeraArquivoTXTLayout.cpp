/*
 * Builds every control of the export form, lays them out and wires each one to its handler, all
 * inside monta. monta first loads the month's default checks and creates the RunBridge that
 * carries the run's calls back to this form. It then builds a title strip with the month combo, a
 * grid of options, a vertical splitter and a bottom row of two progress bars and buttons. The
 * splitter holds the status list with its icon legend above the error grid. A drag on the splitter
 * keeps m_percentual in step, and that is the value percentual() returns. The connections are made
 * last, so setting up the controls calls no handler.
 */
#include "sagres_export/form/GeraArquivoTXT.h"

#include "sagres_export/Verificacoes.h"
#include "sagres_export/form/RunBridge.h"
#include "sagres_export/form/StatusIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// The form's controls and their layout, and what each control calls.

using namespace sagres;

namespace {

// The array order sets the combo index: index 0 is January and index 11 is December, and each text
// begins with the month's two-digit number.
const char *const kMeses[] = {"01 - Janeiro",  "02 - Fevereiro", "03 - Março",    "04 - Abril",
                              "05 - Maio",     "06 - Junho",     "07 - Julho",    "08 - Agosto",
                              "09 - Setembro", "10 - Outubro",   "11 - Novembro", "12 - Dezembro"};

}

void TfrmGeraArquivoTXT::monta()
{
    setWindowTitle(QStringLiteral("Gera Arquivo TXT"));
    // These are the defaults; a later setVerificacoes replaces them.
    m_verificacoes = verificacoesDoMes();
    // The bridge keeps this form's pointer and is created on this form's thread, so its queued
    // calls run here.
    m_ponte = std::make_unique<RunBridge>(this);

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
    // With index -1 the combo starts with no month and shows the placeholder. The change signal is
    // connected only further down, so cboMesSAGRESChange is not called here.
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
    // The tooltip names the three files this box leaves out.
    chINICIAL->setToolTip(QStringLiteral("01. ORÇAMENTO\n24. RESTOS INSCRITOS\n29. SALDO INICIAL"));
    chElenco = new QCheckBox(QStringLiteral("Exportar Elenco Contábil"), this);
    chConsolidado = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), this);
    chConsolidado->setChecked(true);
    chFORNECEDOR = new QCheckBox(QStringLiteral("Não Exportar Fornecedor"), this);
    // These boxes are hidden but still created, so code that reads them finds their default
    // unchecked state.
    chFORNECEDOR->hide();
    chValidar = new QCheckBox(QStringLiteral("Exportar Apenas Registros Válidos"), this);
    chValidar->hide();
    BitVerificacao = new QPushButton(QStringLiteral("Verificar Unid. Orçamentária"), this);

    lblStatus = new QLabel(this);
    lstStatus = new QTreeWidget(this);
    lstStatus->setHeaderLabels({QStringLiteral("Arquivo Gerado"), QStringLiteral("Linhas"), QStringLiteral("Data"),
                                QStringLiteral("Tamanho"), QStringLiteral("Arquivo Gerado em...")});
    // There is one width per header label in the same order; the count of 5 in the loop must match
    // the five labels.
    const int larguras[] = {330, 75, 90, 95, 200};
    for (int i = 0; i < 5; ++i)
        lstStatus->setColumnWidth(i, larguras[i]);
    lstStatus->setRootIsDecorated(false);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *legenda = new QHBoxLayout;
    // The legend uses the same iconeEstado as the rows, so each icon here matches what a status
    // row shows for that state.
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
    // The six columns are in the order that erroRegistrado fills them: status, sequence, type,
    // key, error and fix.
    DBGrid1 = new QTableWidget(0, 6, painelErros);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("..."), QStringLiteral("SEQ"), QStringLiteral("TIPO"),
                                        QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")});
    const int largurasGrid[] = {20, 23, 133, 116, 221, 340};
    for (int i = 0; i < 6; ++i)
        DBGrid1->setColumnWidth(i, largurasGrid[i]);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // A selected row keeps black text on orange instead of the platform's selection colours.
    DBGrid1->setStyleSheet(QStringLiteral(
        "QTableWidget { color: black; } QTableWidget::item:selected { background: #FFB895; color: black; }"));
    lerr->addWidget(DBGrid1);

    RzSplitter1 = new QSplitter(Qt::Vertical, this);
    RzSplitter1->addWidget(painelStatus);
    RzSplitter1->addWidget(painelErros);
    // Either pane can be dragged shut; setPercentual(100) leaves the error pane with zero height.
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
    // The path box spans columns 0 and 1 of row 0, with the unit in column 2. The entity box spans
    // all of row 1, the check boxes fill row 2, and the check button sits under the consolidated
    // box.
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
    // Stretch factor 1 gives all extra height to the splitter; the other rows keep their natural
    // height.
    layout->addWidget(RzSplitter1, 1);
    layout->addWidget(GTodos);
    layout->addWidget(GParte);
    layout->addLayout(botoes);

    // setSizes does not emit splitterMoved, so only the user's drags update m_percentual here. For
    // example, panes of 300 and 100 give round(75.0) = 75. A total of 0 (both panes empty or not
    // laid out yet) is skipped, which avoids a division by zero.
    connect(RzSplitter1, &QSplitter::splitterMoved, this, [this] {
        const QList<int> s = RzSplitter1->sizes();
        const int total = s.value(0) + s.value(1);
        if (total > 0)
            m_percentual = qRound(100.0 * s.value(0) / total);
    });
    // The lambda drops the new index; the handler reads the combo itself.
    connect(cboMesSAGRES, &QComboBox::currentIndexChanged, this, [this] { cboMesSAGRESChange(); });
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    connect(btnEntidade, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    connect(BitParar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitPararClick);
    connect(spHelp, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::spHelpClick);
    connect(btnGeraArq, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnGeraArqClick);
    connect(btnVisualizar, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::btnVisualizarClick);
    connect(BitVerificacao, &QPushButton::clicked, this, &TfrmGeraArquivoTXT::BitVerificacaoClick);
    // The clicked item and column are ignored, because lstStatusDblClick works from currentItem.
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, [this] { lstStatusDblClick(); });
}
