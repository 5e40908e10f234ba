/*
 * A registry form driving a RegistryCore. Its buttons and list grid call the core's insert, alter,
 * remove, save, cancel and navigation, and refresh then copies the core's record into the field
 * editors. The browse and edit states switch between the browsing buttons and Ok with Cancelar.
 * Outside an edit, the list's currentChanged makes the record follow the highlighted row. The
 * first show opens the list. Failures from the core are caught and told to the user, and the
 * fields then show whatever record the core holds.
 */
#include "registries/records/RecordRegistryForm.h"

#include "registries/SaveErrors.h"
#include "registries/records/RegistryCore.h"
#include "shell/funcoes.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace registries {

RecordRegistryForm::RecordRegistryForm(RegistryCore &core, QString helpTopic, QWidget *parent)
    : RegistryForm(parent)
    , m_core(core)
    , m_helpTopic(std::move(helpTopic))
{
    BitInsirir = ui::button(this, QStringLiteral("BitInsirir"), QStringLiteral("&Inserir"));
    BitAlterar = ui::button(this, QStringLiteral("BitAlterar"), QStringLiteral("&Alterar"));
    BitExcluir = ui::button(this, QStringLiteral("BitExcluir"), QStringLiteral("&Excluir"));
    BitOk = ui::button(this, QStringLiteral("BitOk"), QStringLiteral("&Ok"));
    BitCancelar = ui::button(this, QStringLiteral("BitCancelar"), QStringLiteral("&Cancelar"));
    BitSair = ui::button(this, QStringLiteral("BitSair"), QStringLiteral("&Voltar"));
    spFirst = ui::button(this, QStringLiteral("spFirst"), QStringLiteral("|<"));
    spPrior = ui::button(this, QStringLiteral("spPrior"), QStringLiteral("<"));
    spNext = ui::button(this, QStringLiteral("spNext"), QStringLiteral(">"));
    spLast = ui::button(this, QStringLiteral("spLast"), QStringLiteral(">|"));
    spHelp = ui::button(this, QStringLiteral("spHelp"), QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));

    for (QWidget *w : {BitInsirir, BitAlterar, BitExcluir, BitSair, spFirst, spPrior, spNext, spLast})
        addBrowseOnly(w);
    addEditOnly(BitOk);
    addEditOnly(BitCancelar);

    connect(BitInsirir, &QPushButton::clicked, this, &RecordRegistryForm::BitInsirirClick);
    connect(BitAlterar, &QPushButton::clicked, this, &RecordRegistryForm::BitAlterarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &RecordRegistryForm::BitExcluirClick);
    connect(BitOk, &QPushButton::clicked, this, &RecordRegistryForm::BitOkClick);
    connect(BitCancelar, &QPushButton::clicked, this, &RecordRegistryForm::BitCancelarClick);
    connect(BitSair, &QPushButton::clicked, this, &RecordRegistryForm::BitSairClick);
    connect(spFirst, &QPushButton::clicked, this, &RecordRegistryForm::spFirstClick);
    connect(spPrior, &QPushButton::clicked, this, &RecordRegistryForm::spPriorClick);
    connect(spNext, &QPushButton::clicked, this, &RecordRegistryForm::spNextClick);
    connect(spLast, &QPushButton::clicked, this, &RecordRegistryForm::spLastClick);
    connect(spHelp, &QPushButton::clicked, this, &RecordRegistryForm::spHelpClick);
}

QTableView *RecordRegistryForm::makeList(QList<ui::GridColumn> columns)
{
    // The model wraps the core's list dataset itself, so reopening or sorting the list needs no
    // new model.
    m_model = new ui::DataSetModel(m_core.list(), std::move(columns), this);
    m_model->setColours(ui::RowColours::lists());
    DBGrid1 = grid(m_model, QStringLiteral("DBGrid1"));
    connect(DBGrid1, &QTableView::doubleClicked, this, &RecordRegistryForm::DBGrid1DblClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &RecordRegistryForm::DBGrid1TitleClick);
    // The user moved the list's current row: outside an edit the record follows it and the fields show it.
    connect(&m_core.list(), &dataset::ClientDataSet::currentChanged, this, [this] {
        try {
            // followList ignores moves the core makes itself while m_movingList is set, so only
            // the user's moves load a record.
            m_core.followList();
        } catch (...) {
            tellOpenFailure(std::current_exception());
        }
        // While the record is being edited, followList loads nothing, and the fields keep what was
        // typed.
        if (!isEditState())
            refresh();
    });
    return DBGrid1;
}

void RecordRegistryForm::refresh()
{
    // The list grid follows its dataset by itself.
    m_editors.display(m_core.record());
}

void RecordRegistryForm::focusFirstField()
{
    if (!recordControls().isEmpty())
        recordControls().first()->setFocus();
}

void RecordRegistryForm::showEvent(QShowEvent *event)
{
    RegistryForm::showEvent(event);
    // The list is opened on the first show only, and later shows keep the list and record as they
    // were.
    if (m_shown)
        return;
    m_shown = true;
    openDatesInExercise(m_core.connection());
    try {
        m_core.reopenList();
    } catch (...) {
        // A failed open is told to the user, and the form still shows in browse state.
        tellReadFailure(std::current_exception());
    }
    refresh();
    setBrowseState();
    if (DBGrid1)
        ui::widenToShowColumns(*DBGrid1);
}

void RecordRegistryForm::discard()
{
    m_core.cancel();
    m_core.table().clear();
    m_core.list().close();
}

void RecordRegistryForm::BitInsirirClick()
{
    // refresh shows the new record in the fields before the edit state brings up Ok and Cancelar.
    m_core.insert();
    refresh();
    setEditState();
    focusFirstField();
}

// The highlighted row, loaded for Alterar or Excluir; false (after telling the user) when it could not be read.
bool RecordRegistryForm::loadHighlighted()
{
    try {
        m_core.loadHighlighted();
    } catch (...) {
        tellOpenFailure(std::current_exception());
        refresh();
        // The fields are refreshed on failure as well, showing what the core holds after the
        // failed load.
        return false;
    }
    refresh();
    return true;
}

void RecordRegistryForm::BitAlterarClick()
{
    if (!loadHighlighted())
        return;
    // With no record loaded, or when alter declines, the form stays in browse state.
    if (m_core.table().isEmpty() || !m_core.alter())
        return;
    setEditState();
    focusFirstField();
}

void RecordRegistryForm::BitExcluirClick()
{
    // The row deleted is the one highlighted in the list, shown in the fields while the user is asked.
    if (!loadHighlighted())
        return;
    if (m_core.table().isEmpty())
        return;
    ui::Message ask;
    ask.text = QStringLiteral("Deseja Realmente Excluir este Registro?");
    ask.caption = QStringLiteral("ROZ-OV");
    ask.icon = ui::Icon::Question;
    ask.buttons = ui::Buttons::YesNo;
    ask.defaultAnswer = ui::Answer::No;
    // No is the default answer, and any answer but Yes keeps the record.
    if (ui::show(ask, this) != ui::Answer::Yes)
        return;
    try {
        m_core.remove();
    } catch (...) {
        // A failed delete is told as a delete failure, and the form goes back to browsing either
        // way.
        tellSaveFailure(std::current_exception(), Attempt::Delete);
    }
    refresh();
    setBrowseState();
}

void RecordRegistryForm::BitOkClick()
{
    if (!m_core.record().isEditing())
        return;
    // Ok does nothing outside an edit, and a collect that returns false leaves the edit open for
    // the user to correct.
    if (!m_editors.collect(m_core.record()))
        return;
    // A refused save keeps the edit state and what was typed.
    try {
        if (!m_core.save())
            return;
    } catch (...) {
        // A save that throws is told to the user and, like a refusal, keeps the edit state.
        tellSaveFailure(std::current_exception());
        return;
    }
    refresh();
    setBrowseState();
}

void RecordRegistryForm::BitCancelarClick()
{
    m_core.cancel();
    refresh();
    setBrowseState();
}

void RecordRegistryForm::BitSairClick()
{
    close();
}

// Each navigation button passes the RegistryCore step to run. A failure is told as an open
// failure, and the fields show the core's record either way.
void RecordRegistryForm::navigate(bool (RegistryCore::*step)())
{
    try {
        (m_core.*step)();
    } catch (...) {
        tellOpenFailure(std::current_exception());
    }
    refresh();
}

void RecordRegistryForm::spFirstClick()
{
    navigate(&RegistryCore::first);
    setBrowseState();
}

void RecordRegistryForm::spPriorClick()
{
    navigate(&RegistryCore::prior);
    setBrowseState();
}

void RecordRegistryForm::spNextClick()
{
    navigate(&RegistryCore::next);
    setBrowseState();
}

void RecordRegistryForm::spLastClick()
{
    navigate(&RegistryCore::last);
    setBrowseState();
}

void RecordRegistryForm::spHelpClick()
{
    AbreAjuda(m_helpTopic);
}

void RecordRegistryForm::DBGrid1DblClick()
{
    const int row = DBGrid1 ? DBGrid1->currentIndex().row() : -1;
    if (row < 0 || m_core.list().isEmpty())
        return;
    // A pending edit is cancelled, not saved, before the double-clicked row is loaded.
    m_core.cancel();
    try {
        m_core.loadRow(row);
    } catch (...) {
        tellOpenFailure(std::current_exception());
    }
    refresh();
    setBrowseState();
}

void RecordRegistryForm::DBGrid1TitleClick(int column)
{
    // Clicks on an empty list or outside the model's columns are ignored. A valid click sorts the
    // list by that column's field.
    if (!m_model || m_core.list().isEmpty() || column < 0 || column >= m_model->columns().size())
        return;
    OrdenaColuna(m_core.list(), m_model->columns()[column].field);
    refresh();
}

}
