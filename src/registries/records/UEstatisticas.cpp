/*
 * Builds the municipal statistics form. A stacked widget holds a page that edits the integer
 * counts of one reference month and a page that copies one month's counts to another. The three
 * month combo boxes are filled once, on first show, from StatisticsRegistry::months. Choosing a
 * month in cboReferencia loads it through chooseMonth and goes straight into editing when the
 * month has a row. Ok collects the editors into the registry record and saves it. Either Cancel
 * calls cancel and returns to browsing. m_filling mutes the selection handler while the form
 * changes the combo boxes itself.
 */
#include "registries/records/UEstatisticas.h"

#include "registries/SaveErrors.h"
#include "shell/core/FailureLeads.h"
#include "shell/funcoes.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace registries;

TFrmEstatisticas::TFrmEstatisticas(db::Connection &connection, QWidget *parent)
    : RegistryForm(parent)
    , m_stats(connection)
{
    setObjectName(QStringLiteral("FrmEstatisticas"));
    setWindowTitle(QStringLiteral("Cadastro das Estatísticas do Município"));

    BitAlterar = ui::button(this, QStringLiteral("BitAlterar"), QStringLiteral("&Alterar"));
    BitDuplicar = ui::button(this, QStringLiteral("BitDuplicar"), QStringLiteral("Duplicar"));
    spHelp = ui::button(this, QStringLiteral("spHelp"), QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    BitOk = ui::button(this, QStringLiteral("BitOk"), QStringLiteral("&Ok"));
    BitCancelar = ui::button(this, QStringLiteral("BitCancelar"), QStringLiteral("&Cancelar"));
    BitSair = ui::button(this, QStringLiteral("BitSair"), QStringLiteral("&Voltar"));

    // Record page.
    recordPage = new QWidget;
    auto *rec = new QVBoxLayout(recordPage);
    rec->addWidget(new QLabel(QStringLiteral("Cadastro das Estatísticas do Município por Referência")));
    rec->addWidget(new QLabel(QStringLiteral("Selecione a Referência para Alterar o Dados:")));
    cboReferencia = new QComboBox(this);
    cboReferencia->setObjectName(QStringLiteral("cboReferencia"));
    rec->addWidget(cboReferencia);
    auto *columns = new QHBoxLayout;
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    // Fields are numbered from 1 for fieldLabel, fieldName and the object names, and the array
    // from 0. The first 11 go to the left column and the rest to the right: with 21 fields, that
    // is 11 left and 10 right.
    for (int i = 0; i < StatisticsRegistry::fieldCount; ++i) {
        DBEdit[i] = new QLineEdit(this);
        DBEdit[i]->setObjectName(QStringLiteral("DBEdit%1").arg(i + 1));
        (i < 11 ? left : right)->addRow(StatisticsRegistry::fieldLabel(i + 1), DBEdit[i]);
        m_editors.integer(DBEdit[i], StatisticsRegistry::fieldName(i + 1));
        addRecordControl(DBEdit[i]);
    }
    columns->addLayout(left);
    columns->addLayout(right);
    rec->addLayout(columns);
    rec->addWidget(new QLabel(
        QStringLiteral("Deverá conter dados estatísticos referentes ao exercício.\n"
                       "A prestação de contas de Janeiro leva os números do encerramento do exercício anterior;\n"
                       "os demais meses, os do exercício corrente.")));
    rec->addStretch();

    // Duplication page.
    duplicationPage = new QWidget;
    auto *dup = new QVBoxLayout(duplicationPage);
    auto *panel =
        new QGroupBox(QStringLiteral(" Duplicar Informações de Estatatísticas do Municipio"), duplicationPage);
    auto *panelLayout = new QVBoxLayout(panel);
    cboBase = new QComboBox(panel);
    cboBase->setObjectName(QStringLiteral("cboBase"));
    cboNova = new QComboBox(panel);
    cboNova->setObjectName(QStringLiteral("cboNova"));
    AdvSmoothButton1 = ui::button(this, QStringLiteral("AdvSmoothButton1"), QStringLiteral("Duplicar"));
    AdvSmoothButton2 = ui::button(this, QStringLiteral("AdvSmoothButton2"), QStringLiteral("Cancelar"));
    panelLayout->addWidget(new QLabel(QStringLiteral("Selecione a Referência Base")));
    panelLayout->addWidget(cboBase);
    panelLayout->addWidget(new QLabel(QStringLiteral("Selecione a Nova Referência")));
    panelLayout->addWidget(cboNova);
    auto *dupButtons = new QHBoxLayout;
    dupButtons->addWidget(AdvSmoothButton1);
    dupButtons->addWidget(AdvSmoothButton2);
    panelLayout->addLayout(dupButtons);
    dup->addWidget(panel);
    dup->addStretch();

    // The record page is added first, so it is the page shown when the form opens; the duplication
    // page is reached only through BitDuplicar.
    RzPageControl1 = new QStackedWidget(this);
    RzPageControl1->addWidget(recordPage);
    RzPageControl1->addWidget(duplicationPage);

    // The month choosers are for browsing: locked while a month is being edited.
    for (QWidget *w :
         std::initializer_list<QWidget *>{BitAlterar, BitDuplicar, BitSair, cboReferencia, cboBase, cboNova})
        addBrowseOnly(w);
    // Ok and Cancelar belong to the edit-only set, the counterpart of the browse-only set above.
    addEditOnly(BitOk);
    addEditOnly(BitCancelar);

    auto *top = new QHBoxLayout;
    top->addWidget(BitAlterar);
    top->addWidget(BitDuplicar);
    top->addStretch();
    auto *bottom = ui::buttonBar({spHelp}, {BitOk, BitCancelar, BitSair});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(RzPageControl1, 1);
    layout->addLayout(bottom);

    // currentIndexChanged also fires for clear() and setCurrentIndex(-1), which is why the handler
    // checks m_filling and empty text.
    connect(cboReferencia, &QComboBox::currentIndexChanged, this, &TFrmEstatisticas::cboReferenciaChange);
    connect(BitAlterar, &QPushButton::clicked, this, &TFrmEstatisticas::BitAlterarClick);
    connect(BitOk, &QPushButton::clicked, this, &TFrmEstatisticas::BitOkClick);
    connect(BitCancelar, &QPushButton::clicked, this, &TFrmEstatisticas::BitCancelarClick);
    connect(BitSair, &QPushButton::clicked, this, &QDialog::close);
    connect(BitDuplicar, &QPushButton::clicked, this, &TFrmEstatisticas::BitDuplicarClick);
    connect(AdvSmoothButton1, &QPushButton::clicked, this, &TFrmEstatisticas::AdvSmoothButton1Click);
    connect(AdvSmoothButton2, &QPushButton::clicked, this, &TFrmEstatisticas::AdvSmoothButton2Click);
    connect(spHelp, &QPushButton::clicked, this, [] { AbreAjuda(QStringLiteral("::/IDH_Topic2230.htm")); });
    resize(900, 560);
}

// Setup runs only the first time the form is shown. If reading the months fails, the boxes are
// still cleared and left empty. Index -1 means no month is preselected, so nothing is loaded until
// the user picks one.
void TFrmEstatisticas::showEvent(QShowEvent *event)
{
    RegistryForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    setBrowseState();
    QStringList months;
    try {
        months = m_stats.months();
    } catch (const db::Error &e) {
        ui::error(withConnectionLead(e));
    }
    m_filling = true;
    for (QComboBox *box : {cboReferencia, cboBase, cboNova}) {
        box->clear();
        box->addItems(months);
        box->setCurrentIndex(-1);
    }
    m_filling = false;
}

// Drops any pending edit, then empties the record.
void TFrmEstatisticas::discard()
{
    m_stats.cancel();
    m_stats.clear();
}

void TFrmEstatisticas::showRecord()
{
    m_editors.display(m_stats.record());
}

// The empty text of index -1 and changes made under m_filling are ignored. A database error leaves
// hasRow false, so the form falls back to browsing and shows whatever the record holds.
void TFrmEstatisticas::cboReferenciaChange()
{
    if (m_filling || cboReferencia->currentText().isEmpty())
        return;
    bool hasRow = false;
    try {
        hasRow = m_stats.chooseMonth(cboReferencia->currentText());
    } catch (const db::Error &e) {
        ui::error(withConnectionLead(e));
    }
    showRecord();
    if (hasRow) {
        setEditState();
        DBEdit[0]->setFocus();
    } else {
        setBrowseState();
    }
}

void TFrmEstatisticas::BitAlterarClick()
{
    // When alter refuses, nothing changes on screen.
    if (!m_stats.alter())
        return;
    showRecord();
    setEditState();
    DBEdit[0]->setFocus();
}

// Ok does nothing unless the record is being edited. If collect fails, save returns false or save
// throws, the form stays in editing with the typed values kept. Only a saved record returns to
// browsing.
void TFrmEstatisticas::BitOkClick()
{
    if (!m_stats.record().isEditing())
        return;
    if (!m_editors.collect(m_stats.record()))
        return;
    try {
        if (!m_stats.save())
            return;
    } catch (...) {
        registries::tellSaveFailure(std::current_exception());
        return;
    }
    showRecord();
    setBrowseState();
}

void TFrmEstatisticas::BitCancelarClick()
{
    m_stats.cancel();
    showRecord();
    setBrowseState();
}

void TFrmEstatisticas::BitDuplicarClick()
{
    // The buttons are disabled directly rather than through the browse and edit sets. Both
    // duplication-page handlers end with setBrowseState when they leave the page.
    for (QWidget *w : std::initializer_list<QWidget *>{BitDuplicar, BitAlterar, BitOk, BitCancelar, BitSair})
        w->setEnabled(false);
    RzPageControl1->setCurrentWidget(duplicationPage);
}

void TFrmEstatisticas::AdvSmoothButton1Click()
{
    try {
        // If duplicate returns false or throws, the duplication page stays open, and its Cancelar
        // still leads back.
        if (!m_stats.duplicate(cboBase->currentText(), cboNova->currentText()))
            return;
    } catch (...) {
        registries::tellSaveFailure(std::current_exception());
        return;
    }
    RzPageControl1->setCurrentWidget(recordPage);
    m_filling = true;
    // The selection is changed under m_filling so chooseMonth is not run again for the new month.
    // findText gives -1 when the month is not in the list, which leaves no month selected.
    cboReferencia->setCurrentIndex(cboReferencia->findText(m_stats.month()));
    cboBase->setCurrentIndex(-1);
    cboNova->setCurrentIndex(-1);
    m_filling = false;
    showRecord();
    setBrowseState();
}

void TFrmEstatisticas::AdvSmoothButton2Click()
{
    m_stats.cancel();
    showRecord();
    RzPageControl1->setCurrentWidget(recordPage);
    setBrowseState();
}
