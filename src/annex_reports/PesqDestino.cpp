/*
 * Implements the unit / sector search: three radio options pick how the text in MaskEdit1 is
 * matched, and "&Pesquisar" hands option and text to annex::pesquisaDestino, whose SQL fills
 * Query1 shown in DBGrid1. FormShow restores the saved option on each show from code, and the
 * destructor stores the option in use. Navigation buttons move Query1, every move of its cursor
 * refreshes the record count in StatusBar1, and "&OK" closes with the result the caller reads
 * through escolhido().
 */
#include "annex_reports/PesqDestino.h"

#include "dataset/Provider.h"
#include "shell/ErroPadrao.h"
#include "shell/ModalResult.h"
#include "ui/ButtonBar.h"
#include "ui/DataSetGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using annex::OpcaoDestino;

TFrmPesqDestino::TFrmPesqDestino(db::Connection &conexao, QWidget *parent) : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmPesqDestino"));
    setWindowTitle(QStringLiteral("Pesquisa Unidade / Setor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    RadioGroup1 = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *linha = new QHBoxLayout(RadioGroup1);
    const QString textos[3] = {QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                               QStringLiteral("&3- Contém")};
    for (int i = 0; i < 3; ++i) {
        opcoes[i] = new QRadioButton(textos[i], RadioGroup1);
        linha->addWidget(opcoes[i]);
        // Only the button being switched on runs RadioGroup1Click, so one change of option runs it
        // once and not again for the button switched off.
        connect(opcoes[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioGroup1Click();
        });
    }
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->installEventFilter(this);
    // Checking a button fires toggled and so RadioGroup1Click, which uses MaskEdit1; the edit must
    // exist before this line.
    opcoes[1]->setChecked(true);
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("&Pesquisar"));

    m_model = new ui::DataSetModel(Query1,
                                   {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 90},
                                    {QStringLiteral("DESCRICAO"), QStringLiteral("Unidade / Setor"), 385}},
                                   this);
    m_model->setColours(ui::RowColours::searches());
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::bindGrid(*DBGrid1, *m_model);
    DBGrid1->installEventFilter(this);

    BitBtn5 = ui::button(this, QStringLiteral("BitBtn5"), QStringLiteral("|<"));
    BitBtn6 = ui::button(this, QStringLiteral("BitBtn6"), QStringLiteral("<"));
    BitBtn7 = ui::button(this, QStringLiteral("BitBtn7"), QStringLiteral(">"));
    BitBtn8 = ui::button(this, QStringLiteral("BitBtn8"), QStringLiteral(">|"));
    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("&Voltar"));
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto *topo = new QHBoxLayout;
    topo->addWidget(MaskEdit1, 1);
    topo->addWidget(BitBtn3);
    auto *rodape = new QHBoxLayout;
    for (QPushButton *b : {BitBtn5, BitBtn6, BitBtn7, BitBtn8})
        rodape->addWidget(b);
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    rodape->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(topo);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    layout->addWidget(StatusBar1);
    setFixedSize(520, 440);

    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BitBtn1->click(); });
    // Calls a navigation member of Query1 through a member pointer, doing nothing while no search
    // has opened it.
    const auto mover = [this](void (dataset::ClientDataSet::*passo)()) {
        if (Query1.isActive())
            (Query1.*passo)();
    };
    connect(BitBtn5, &QPushButton::clicked, this, [mover] { mover(&dataset::ClientDataSet::first); });
    connect(BitBtn6, &QPushButton::clicked, this, [mover] { mover(&dataset::ClientDataSet::prior); });
    connect(BitBtn7, &QPushButton::clicked, this, [mover] { mover(&dataset::ClientDataSet::next); });
    connect(BitBtn8, &QPushButton::clicked, this, [mover] { mover(&dataset::ClientDataSet::last); });
    // Each cursor move, from the buttons or the grid, updates "Registro n de m".
    connect(&Query1, &dataset::ClientDataSet::currentChanged, this, [this] { ClientDataSet1AfterScroll(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Ok); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
}

TFrmPesqDestino::~TFrmPesqDestino()
{
    try {
        // Runs however the dialog was closed, with OK, Voltar or the close box.
        annex::guardaOpcao(opcao());
    } catch (const std::exception &) {
        // a read-only folder only loses the remembered option
    }
}

OpcaoDestino TFrmPesqDestino::opcao() const
{
    // The index of the checked button is cast to OpcaoDestino, so the enum values must follow the
    // button order 0, 1, 2; with no button checked "Começa com" is assumed.
    for (int i = 0; i < 3; ++i)
        if (opcoes[i]->isChecked())
            return OpcaoDestino(i);
    return OpcaoDestino::ComecaCom;
}

void TFrmPesqDestino::setOpcao(OpcaoDestino opcao)
{
    // The value indexes opcoes directly and must lie between 0 and 2.
    opcoes[int(opcao)]->setChecked(true);
}

std::optional<DestinoEscolhido> TFrmPesqDestino::escolhido() const
{
    // A recNo() of 0 stands for no current record, so an open but empty result also gives nothing.
    if (!Query1.isActive() || Query1.recNo() == 0)
        return std::nullopt;
    return DestinoEscolhido{Query1.text(QStringLiteral("CODIGO")), Query1.text(QStringLiteral("DESCRICAO"))};
}

void TFrmPesqDestino::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmPesqDestino::FormShow()
{
    setOpcao(annex::opcaoGuardada());
    // Called explicitly because setChecked on the button already checked emits no toggled signal,
    // and the validator and focus must still be set.
    RadioGroup1Click();
}

void TFrmPesqDestino::RadioGroup1Click()
{
    // Nine digits while searching by code; any text otherwise.
    static const QRegularExpression digitos(QStringLiteral("[0-9]{0,9}"));
    if (opcao() == OpcaoDestino::Codigo) {
        // With this validator the edit refuses non-digits and a tenth digit as they are typed;
        // text over nine characters left from another option is cleared.
        MaskEdit1->setValidator(new QRegularExpressionValidator(digitos, MaskEdit1));
        if (!digitos.match(MaskEdit1->text()).hasMatch() || MaskEdit1->text().size() > 9)
            MaskEdit1->clear();
    } else {
        // The other options accept any text.
        MaskEdit1->setValidator(nullptr);
    }
    MaskEdit1->setFocus();
}

void TFrmPesqDestino::BitBtn3Click()
{
    const annex::PesquisaDestino p = annex::pesquisaDestino(opcao(), MaskEdit1->text());
    // The edit shows the text as pesquisaDestino returned it with the SQL.
    MaskEdit1->setText(p.texto);
    try {
        dataset::Provider(m_conexao, p.sql).open(Query1);
    } catch (const db::Error &e) {
        // On failure the error is shown and the count below is still refreshed, so the status bar
        // matches whatever Query1 holds.
        showStandardError(e);
    }
    ClientDataSet1AfterScroll();
    DBGrid1->setFocus();
}

void TFrmPesqDestino::ClientDataSet1AfterScroll()
{
    // A closed dataset shows a total of zero.
    StatusBar1->setText(
        QStringLiteral(" Registro %1 de %2").arg(Query1.recNo()).arg(Query1.isActive() ? Query1.recordCount() : 0));
}

bool TFrmPesqDestino::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == MaskEdit1 ? BitBtn3 : BitBtn1)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
