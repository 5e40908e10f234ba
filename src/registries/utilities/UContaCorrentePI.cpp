/*
 * Edits, per bank account, the date kept by registries::ContaCorrente, through a grid whose model
 * is bound to the accounts' list. An entity combo and an account text filter the list. "Alterar
 * Todas" sets one date on every listed account, and "&Salvar" saves. "&Voltar", the close box and
 * Escape all go through reject, which asks ContaCorrente whether pending changes may be dropped
 * before closing with result 2. The destructor deletes the grid first, so an open cell editor
 * commits while the accounts still exist.
 */
#include "registries/utilities/UContaCorrentePI.h"

#include "db/Database.h"
#include "registries/DateCellDelegate.h"
#include "registries/DateEdit.h"
#include "registries/Heading.h"
#include "registries/SaveErrors.h"
#include "shell/TrataErro.h"
#include "shell/funcoes.h"
#include "ui/ButtonBar.h"
#include "ui/DataSetGrid.h"
#include "ui/SearchRefusal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The accounts' grid: only the date is typed in, and an account without one shows it in light red.
class ContasModel : public ui::DataSetModel {
public:
    // Each entry pairs a dataset field with its column header. The order fixes the columns, and
    // kData = 0 relies on DT_INSERIR being first.
    ContasModel(registries::ContaCorrente &contas, QObject *parent)
        : DataSetModel(contas.lista(),
                       // The date as wide as its editor needs (the grid's date delegate measures it).
                       {{QStringLiteral("DT_INSERIR"), QStringLiteral("DATA"), 0},
                        {QStringLiteral("CONTA"), QStringLiteral("CONTA"), 0},
                        {QStringLiteral("BANCO"), QStringLiteral("BC"), 0},
                        {QStringLiteral("AGENCIA"), QStringLiteral("AG"), 0},
                        {QStringLiteral("RECUR"), QStringLiteral("TITULO"), 0},
                        {QStringLiteral("BALCO"), QStringLiteral("PLANO"), 0},
                        {QStringLiteral("EMPRESA"), QStringLiteral("EP"), 0},
                        {QStringLiteral("NOME"), QStringLiteral("ENTIDADE"), 0}},
                       parent)
        , m_contas(contas)
    { }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags f = DataSetModel::flags(index);
        // Only the date column gains the editable flag; the other columns keep the base flags and
        // cannot be edited.
        return index.column() == kData ? f | Qt::ItemIsEditable : f;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.isValid() && index.column() == kData) {
            // The editor starts from the date's displayed text, the same text form that setData
            // passes on to alteraData.
            if (role == Qt::EditRole)
                return DataSetModel::data(index, Qt::DisplayRole);
            // An account with a null DT_INSERIR paints its date cell with ui::missingCode,
            // whatever the other columns hold.
            if (role == Qt::BackgroundRole && dataset().valueAt(index.row(), QStringLiteral("DT_INSERIR")).isNull())
                return ui::missingCode;
        }
        return DataSetModel::data(index, role);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Edits outside the date column, or of any role but EditRole, are refused with false, so
        // the view keeps the old value.
        if (!index.isValid() || index.column() != kData || role != Qt::EditRole)
            return false;
        // alteraData gets the row index and the edited value as text; its outcome, passed through
        // changeInPlace, is setData's return value.
        return changeInPlace([&] { return m_contas.alteraData(index.row(), value.toString()); });
    }

private:
    // Column index of DT_INSERIR, the first entry of the column list.
    static constexpr int kData = 0;
    registries::ContaCorrente &m_contas;
};

}

TfrmContaCorrentePI::TfrmContaCorrentePI(db::Connection &connection, QWidget *parent)
    : QDialog(parent)
    , m_contas(connection)
{
    setObjectName(QStringLiteral("frmContaCorrentePI"));
    setWindowTitle(QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    auto *layout = new QVBoxLayout(this);

    layout->addWidget(registries::heading(this, QStringLiteral("Relação de Contas Corrente")));
    auto *topo = new QHBoxLayout;
    auto *grupoEnt = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    cboEnt = new QComboBox(grupoEnt);
    cboEnt->setObjectName(QStringLiteral("cboEnt"));
    cboEnt->setMaxVisibleItems(12);
    (new QHBoxLayout(grupoEnt))->addWidget(cboEnt);
    auto *grupoConta = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
    edConta = new QLineEdit(grupoConta);
    edConta->setObjectName(QStringLiteral("edConta"));
    (new QHBoxLayout(grupoConta))->addWidget(edConta);
    BitAplicar = ui::button(this, QStringLiteral("BitAplicar"), QStringLiteral("Filtrar"));
    topo->addWidget(grupoEnt, 2);
    topo->addWidget(grupoConta, 1);
    topo->addWidget(BitAplicar);
    layout->addLayout(topo);

    m_model = new ContasModel(m_contas, this);
    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    ui::bindGrid(*wwDBGrid1, *m_model);
    // The view's default delegate is deleted and replaced by the date delegate, which supplies the
    // date column's editor.
    delete wwDBGrid1->itemDelegate();
    wwDBGrid1->setItemDelegate(new registries::DateCellDelegate(wwDBGrid1));
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing on the date cell start editing at once; the model's flags keep
    // every other column read-only.
    wwDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(wwDBGrid1, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), this));
    EvDateEdit1 = new DateEdit(this);
    EvDateEdit1->setObjectName(QStringLiteral("EvDateEdit1"));
    rodape->addWidget(EvDateEdit1);
    rodape->addWidget(new QLabel(QStringLiteral("Altere a Coluna Data de Acordo com a Refêrencia que\n"
                                                "Deseja Enviar a Conta para o SAGRES."),
                                 this),
                      1);
    BitAlterar = ui::button(this, QStringLiteral("BitAlterar"), QStringLiteral("Alterar Todas"));
    rodape->addWidget(BitAlterar);
    layout->addLayout(rodape);

    spHelp = ui::button(this, QStringLiteral("spHelp"), QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    btnOK = ui::button(this, QStringLiteral("btnOK"), QStringLiteral("&Salvar"));
    btncancelar = ui::button(this, QStringLiteral("btncancelar"), QStringLiteral("&Voltar"));
    layout->addLayout(ui::buttonBar({spHelp}, {btnOK, btncancelar}));
    resize(900, 560);

    connect(BitAplicar, &QPushButton::clicked, this, &TfrmContaCorrentePI::BitAplicarClick);
    // Return in the account field filters exactly like the "Filtrar" button, including the check
    // for unsaved dates.
    connect(edConta, &QLineEdit::returnPressed, this, &TfrmContaCorrentePI::BitAplicarClick);
    connect(BitAlterar, &QPushButton::clicked, this, &TfrmContaCorrentePI::BitAlterarClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmContaCorrentePI::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TfrmContaCorrentePI::btncancelarClick);
    connect(spHelp, &QPushButton::clicked, this, [] { AbreAjuda(QStringLiteral("::/IDH_Topic2300.htm")); });
}

TfrmContaCorrentePI::~TfrmContaCorrentePI()
{
    // An open cell editor commits as the window goes: it must go while the accounts live.
    delete wwDBGrid1;
}

void TfrmContaCorrentePI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmContaCorrentePI::FormShow()
{
    try {
        // The combo is refilled on each programmatic show, holding each entity's code as item data
        // for carregaLista.
        cboEnt->clear();
        for (const auto &e : m_contas.entidades())
            cboEnt->addItem(e.text, e.code);
        cboEnt->setCurrentIndex(0);
        // The first listing is requested with entity 0 and an empty account text.
        m_contas.filtra(0, {});
    } catch (const db::Error &e) {
        // On a database error the combo may be left partly filled and the list unchanged.
        TrataErro(e);
    }
}

void TfrmContaCorrentePI::carregaLista()
{
    try {
        // The entity code stored as item data in FormShow and the typed account text form the
        // filter.
        m_contas.filtra(cboEnt->currentData().toInt(), edConta->text());
    } catch (const db::Error &e) {
        // tellSearchTextRefused answers an error that refuses the search text and returns true;
        // any other database error goes to TrataErro.
        if (!ui::tellSearchTextRefused(e))
            TrataErro(e);
    }
}

void TfrmContaCorrentePI::BitAplicarClick()
{
    // Refiltering would replace rows with unsaved dates, so podeDescartar is asked first; when it
    // refuses, the list stays as it is.
    if (m_contas.podeDescartar())
        carregaLista();
}

void TfrmContaCorrentePI::BitAlterarClick()
{
    // When alteraTodas refuses the chosen date, focus goes to the date editor for correction.
    if (!m_contas.alteraTodas(EvDateEdit1->date()))
        EvDateEdit1->setFocus();
}

void TfrmContaCorrentePI::btnOKClick()
{
    try {
        // Any exception from salva, database or otherwise, is passed whole to tellSaveFailure.
        m_contas.salva();
    } catch (...) {
        registries::tellSaveFailure(std::current_exception());
    }
}

void TfrmContaCorrentePI::btncancelarClick()
{
    reject();
}

void TfrmContaCorrentePI::closeEvent(QCloseEvent *event)
{
    // The close box goes the way of "&Voltar", which asks before dropping pending dates.
    event->ignore();
    reject();
}

void TfrmContaCorrentePI::reject()
{
    // When pending dates may not be dropped, the dialog stays open with its edits.
    if (!m_contas.podeDescartar())
        return;
    // Pending changes are discarded first, then done(2) closes with result code 2 rather than
    // QDialog::Rejected.
    m_contas.descarta();
    done(2);
}
