/*
 * Implements the annex chooser. The constructor builds the month combo, the link box, the entity
 * combo and the annex list from annex::itensAnexos, and connects each widget to its handler. The
 * handlers keep CodEmp, DtIni and DtFim in step with the combos, and choice() bundles these with
 * the month, the link fields and the year for the annex being opened. Clicking a row first
 * requires a month, then runs the row's opening function or shows its message. Finally it marks
 * the row under a custom item role, which aberto() reads back.
 */
#include "annex_reports/UAnexosTCE.h"

#include "annex_reports/AnnexCatalog.h"
#include "annex_reports/LocalizaVinculo.h"
#include "shell/BaseDados.h"
#include "shell/ErroPadrao.h"
#include "shell/UFundo.h"
#include "shell/aguarde.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

// Item data role that flags a row whose annex was opened or whose message was shown; aberto()
// reads it.
constexpr int kAbertoRole = Qt::UserRole + 1;

// Both link edits come from here, so group and code share the same three-digit mask and width.
QLineEdit *codigoVinculo(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setInputMask(QStringLiteral("000"));   // up to three digits
    edit->setMaximumWidth(48);
    return edit;
}

}

TfrmAnexosTCE::TfrmAnexosTCE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAnexosTCE"));
    setWindowTitle(QStringLiteral("Anexos"));

    auto *grpMes = new QGroupBox(QStringLiteral(" Selecione a Referência "), this);
    CBMES = new QComboBox(grpMes);
    CBMES->setObjectName(QStringLiteral("CBMES"));
    // A fixed list: the period is defined for the twelve months only.
    CBMES->addItems(annex::mesesDeReferencia());
    CBMES->setPlaceholderText(QStringLiteral(" <Escolha o Mês>"));
    // Index -1 shows the placeholder and leaves no month chosen, so choice().mes is 0 and
    // lstMunicipaisClick refuses to open an annex until a month is picked.
    CBMES->setCurrentIndex(-1);
    CBMES->setMaxVisibleItems(12);
    (new QVBoxLayout(grpMes))->addWidget(CBMES);

    GVin = new QGroupBox(QStringLiteral(" Vinculo "), this);
    GVin->setObjectName(QStringLiteral("GVin"));
    LVINCULO = new QLabel(QStringLiteral("Vínculo"), GVin);
    VGRUPO = codigoVinculo(GVin, "VGRUPO");
    VCODIGO = codigoVinculo(GVin, "VCODIGO");
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), GVin);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *vin = new QHBoxLayout(GVin);
    vin->addWidget(LVINCULO);
    vin->addWidget(VGRUPO);
    vin->addWidget(VCODIGO);
    vin->addWidget(BitBtn2);

    auto *grpEnt = new QGroupBox(QStringLiteral(" Selecione a Entidade(Opcional) "), this);
    cboEnt = new QComboBox(grpEnt);
    cboEnt->setObjectName(QStringLiteral("cboEnt"));
    (new QVBoxLayout(grpEnt))->addWidget(cboEnt);

    lstMunicipais = new QTreeWidget(this);
    lstMunicipais->setObjectName(QStringLiteral("lstMunicipais"));
    lstMunicipais->setRootIsDecorated(false);
    lstMunicipais->setHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVOS")});
    lstMunicipais->setColumnWidth(0, 120);
    lstMunicipais->setColumnWidth(1, 500);
    lstMunicipais->header()->setSectionsClickable(false);
    lstMunicipais->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMunicipais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One row per catalog item, in catalog order; lstMunicipaisClick maps a row's top-level index
    // straight back into itensAnexos, so the two must keep the same order.
    for (const AnnexItem &item : annex::itensAnexos()) {
        auto *row = new QTreeWidgetItem(lstMunicipais, {item.anexo, item.demonstrativo});
        row->setIcon(0,
                     style()->standardIcon(item.imagem == 3 ? QStyle::SP_MessageBoxInformation : QStyle::SP_FileIcon));
    }

    auto *top = new QHBoxLayout;
    top->addWidget(grpMes);
    top->addWidget(GVin);
    top->addWidget(grpEnt, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lstMunicipais, 1);

    // The lambdas drop the signal's arguments; each handler reads the widgets itself.
    connect(cboEnt, &QComboBox::currentIndexChanged, this, [this] { cboEntChange(); });
    connect(CBMES, &QComboBox::currentIndexChanged, this, [this] { CBMESChange(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(lstMunicipais, &QTreeWidget::itemClicked, this, [this] { lstMunicipaisClick(); });
}

TfrmAnexosTCE::~TfrmAnexosTCE() = default;

AnnexChoice TfrmAnexosTCE::choice() const
{
    AnnexChoice c;
    c.CodEmp = CodEmp;
    c.DtIni = DtIni;
    c.DtFim = DtFim;
    c.mes = CBMES->currentIndex() + 1;   // the items are the months in order; none chosen: 0
    c.grupo = VGRUPO->text();
    c.codigo = VCODIGO->text();
    c.entidade = cboEnt->currentText();
    c.ano = AnoExercicio;
    return c;
}

void TfrmAnexosTCE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show requested by the program refills the entity list; a show the window system
    // sends, such as restoring from minimised, keeps the chosen entity.
    if (!event->spontaneous())
        FormShow();
}

void TfrmAnexosTCE::FormShow()
{
    // Signals are blocked while the list is rebuilt, so clearing and adding items does not run
    // cboEntChange for each passing index; CodEmp is set by hand at the end instead.
    const QSignalBlocker block(cboEnt);
    cboEnt->clear();
    cboEnt->addItem(QStringLiteral("00 - CONSOLIDADO"));
    // Each entity code is written with two digits and a leading zero, for example code 3 gives "03
    // - " and the name, matching the two characters cboEntChange takes.
    const dataset::ClientDataSet entidades = dm->CdsEntidade();
    for (int i = 0; i < entidades.recordCount(); ++i)
        cboEnt->addItem(QStringLiteral("%1 - %2")
                            .arg(entidades.valueAt(i, QStringLiteral("EMPRESA")).toInteger(), 2, 10, QLatin1Char('0'))
                            .arg(entidades.valueAt(i, QStringLiteral("NOME")).toString()));
    cboEnt->setCurrentIndex(0);
    CodEmp = QStringLiteral("00");
}

void TfrmAnexosTCE::cboEntChange()
{
    // The first two characters are the code: "03 - ..." gives "03", and the first entry "00 -
    // CONSOLIDADO" gives "00".
    CodEmp = cboEnt->currentText().left(2);
}

void TfrmAnexosTCE::CBMESChange()
{
    // With no month chosen (mes 0) or no period returned, both dates become null QDates.
    const auto periodo = annex::periodoDoChooser(AnoExercicio.toInt(), choice().mes);
    DtIni = periodo ? periodo->ini : QDate();
    DtFim = periodo ? periodo->fim : QDate();
}

void TfrmAnexosTCE::BitBtn2Click()
{
    // The lookup is modal and lives on the stack; only on Ok do the chosen row's group and code
    // overwrite the two edits.
    TFrmPesquisaVinculo lookup(dm->Conexao, this);
    if (ShowModalFundo(lookup) == ModalResult::Ok) {
        const VinculoRow vinculo = lookup.cdsLocVinculo();
        VGRUPO->setText(vinculo.VINGRUPO);
        VCODIGO->setText(vinculo.VINCODIGO);
    }
}

bool TfrmAnexosTCE::aberto(int item) const
{
    const QTreeWidgetItem *row = lstMunicipais->topLevelItem(item);
    // An index outside the list gives a null item and so false.
    return row && row->data(0, kAbertoRole).toBool();
}

void TfrmAnexosTCE::lstMunicipaisClick()
{
    if (CBMES->currentIndex() < 0) {
        ui::inform(QStringLiteral("Escolha o Mês de Referência !"));
        CBMES->setFocus();
        return;
    }
    QTreeWidgetItem *row = lstMunicipais->currentItem();
    // No current item gives -1, which the range check below treats like an unknown row.
    const int index = row ? lstMunicipais->indexOfTopLevelItem(row) : -1;
    const auto &itens = annex::itensAnexos();
    // A row outside the catalog hides the link box and opens nothing.
    if (index < 0 || index >= int(itens.size())) {
        GVin->hide();
        return;
    }
    const AnnexItem &item = itens[index];
    if (!item.abre && item.mensagem.isEmpty())
        return;   // an annex this module does not print yet
    // The box is hidden before every opening and shown again only for items with mostraVinculo, so
    // it reflects the last annex opened.
    GVin->hide();

    if (!item.mensagem.isEmpty()) {
        // An item with a message only shows it; the row is still marked as opened below.
        ui::show({item.mensagem, QStringLiteral("Relatórios"), ui::Icon::Information});
    } else {
        // On screen for the whole of the annex's work, freed also when it fails.
        std::unique_ptr<Tfrmaguarde> espera;
        // Only items flagged aguarde get the wait form.
        if (item.aguarde) {
            espera = std::make_unique<Tfrmaguarde>(this);
            espera->showNow();
        }
        try {
            if (item.mostraVinculo)
                GVin->show();
            // choice() is taken at this moment, so the annex sees the month, entity, period and
            // link as currently set.
            item.abre(choice(), this);
        } catch (const db::Error &e) {
            // The annex is not shown and the item keeps its look.
            showStandardError(e);
            // Returning here skips the marking at the end.
            return;
        } catch (const std::exception &e) {
            showStandardError(QString::fromLocal8Bit(e.what()));
            return;
        }
    }
    // Reached after a message or a successful opening: the flag feeds aberto() and the second
    // column gets the apply icon.
    row->setData(0, kAbertoRole, true);
    row->setIcon(1, style()->standardIcon(QStyle::SP_DialogApplyButton));
}
