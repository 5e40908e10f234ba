/*
 * Builds the shared mapping dialog from a MappingLayout and runs it over one MappingCore. The
 * layout decides which optional widgets exist; those left out stay null and are checked before
 * use. Rows are read only on the first show, after the subclass's loadTables hook, and rowsOpened
 * follows each read. Filtrar and closing both go through mayDropChanges, which posts any open cell
 * editor before asking about pending changes. The grid's events come back through eventFilter,
 * which hands F2 to the virtual pickCode and refreshes the description strip after each key.
 */
#include "registries/mappings/MappingForm.h"

#include "registries/DiscardQuestion.h"
#include "registries/EntityChoices.h"
#include "registries/SaveErrors.h"
#include "shell/ModalResult.h"
#include "shell/TrataErro.h"
#include "shell/funcoes.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace registries {

namespace {

QLabel *titlePanel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("pNome"));
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("QLabel { background: #3C5A78; color: white; font-weight: bold; "
                                        "font-size: 14px; padding: 8px; }"));
    return label;
}

}

// m_core is built in the initializer list before the body runs, so the model created below can
// bind to it; the def is moved into the core.
MappingForm::MappingForm(db::Connection &connection, MappingDef def, const MappingLayout &layout, QWidget *parent)
    : QDialog(parent)
    , m_core(connection, std::move(def))
    , m_helpTopic(layout.helpTopic)
{
    setWindowTitle(layout.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    pNome = titlePanel(this, layout.title);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(pNome, 1);
    if (layout.entityFilter) {
        auto *group = new QGroupBox(QStringLiteral(" Selecione a Entidade "), this);
        auto *row = new QHBoxLayout(group);
        cboEnt = new QComboBox(group);
        cboEnt->setObjectName(QStringLiteral("cboEnt"));
        cboEnt->setMaxVisibleItems(12);
        cboEnt->setMinimumContentsLength(30);
        BitAplicar = ui::button(group, QStringLiteral("BitAplicar"), QStringLiteral("Filtrar"));
        connect(BitAplicar, &QPushButton::clicked, this, &MappingForm::BitAplicarClick);
        row->addWidget(cboEnt, 1);
        row->addWidget(BitAplicar);
        top->addWidget(group);
    }

    // The model keeps a reference to m_core, which is why the destructor deletes it by hand.
    m_model = new MappingModel(m_core, this);
    m_model->setColours(layout.colours);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindMappingGrid(*DBGrid1, *m_model);
    // The grid's events reach eventFilter first: F2 goes to pickCode, and key releases refresh the
    // strip.
    DBGrid1->installEventFilter(this);
    // A click can change the current row, so the strip is redrawn for it.
    connect(DBGrid1, &QTableView::clicked, this, &MappingForm::refreshStrip);

    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(top);
    if (!layout.hintAbove.isEmpty())
        layoutBox->addWidget(new QLabel(layout.hintAbove, this));
    layoutBox->addWidget(DBGrid1, 1);
    if (!layout.hintBelow.isEmpty())
        layoutBox->addWidget(new QLabel(layout.hintBelow, this));
    if (layout.descriptionStrip) {
        auto *strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("stripTitulo"));
        strip->setStyleSheet(QStringLiteral("QWidget#stripTitulo { background: #404040; } "
                                            "QLabel { color: #FFFF00; font-weight: bold; }"));
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(6, 4, 6, 4);
        row->addWidget(new QLabel(QStringLiteral("ROZ-OV: "), strip));
        lblTitulo2 = new QLabel(strip);
        lblTitulo2->setObjectName(QStringLiteral("lblTitulo2"));
        row->addWidget(lblTitulo2, 1);
        strip->setAutoFillBackground(true);
        strip->setAttribute(Qt::WA_StyledBackground);
        layoutBox->addWidget(strip);
    }

    btnOK = ui::button(this, QStringLiteral("btnOK"), layout.okText);
    btncancelar = ui::button(this, QStringLiteral("btncancelar"), layout.cancelText);
    connect(btnOK, &QPushButton::clicked, this, &MappingForm::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &MappingForm::btncancelarClick);
    QList<QWidget *> hints;
    for (const QString &hint : layout.footHints)
        hints << new QLabel(hint, this);
    auto *foot = new QHBoxLayout;
    for (QWidget *hint : hints)
        foot->addWidget(hint);
    foot->addStretch();
    if (layout.helpButton) {
        spHelp = ui::button(this, QStringLiteral("spHelp"), QStringLiteral("?"));
        spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
        // With an empty topic the button is still shown, but a click does nothing.
        connect(spHelp, &QPushButton::clicked, this, [this] {
            if (!m_helpTopic.isEmpty())
                AbreAjuda(m_helpTopic);
        });
        foot->addWidget(spHelp);
    }
    foot->addWidget(btnOK);
    foot->addWidget(btncancelar);
    layoutBox->addLayout(foot);
    resize(860, 560);
}

MappingForm::~MappingForm()
{
    // The grid may still hold a cell editor that commits as the window goes: it must go while the rows live.
    delete DBGrid1;
    // Left to QObject's child deletion, the model would be destroyed in the base destructor, after
    // m_core is already gone; deleting it here keeps its reference to the core valid to the end.
    delete m_model;
}

void MappingForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog can be shown again after hiding; m_shown makes the reads below happen only once.
    if (m_shown)
        return;
    m_shown = true;
    if (cboEnt)
        fillEntities();
    // loadTables runs before openRows, as its hook requires; entity 0 is the consolidated choice,
    // the code that reads every entity's rows.
    loadTables();
    openRows(0);
    // rowsOpened is called whatever openRows returned; false tells the subclass that this is the
    // first show, not a filter.
    rowsOpened(false);
    refreshStrip();
    ui::widenToShowColumns(*DBGrid1);
    DBGrid1->setFocus();
}

void MappingForm::fillEntities()
{
    cboEnt->clear();
    // Entities that cannot be read leave the consolidated choice.
    std::vector<EntityChoice> choices{consolidatedChoice()};
    try {
        // On success, the read list replaces the single consolidated choice entirely.
        choices = entityChoices(m_core.connection());
    } catch (const db::Error &e) {
        TrataErro(e);
    }
    for (const EntityChoice &choice : choices)
        cboEnt->addItem(choice.text, choice.code);
    // The first item is selected, so Filtrar before any choice reads that item's entity.
    cboEnt->setCurrentIndex(0);
}

// Focus on a child of the grid means an editor may be open; moving focus to the grid ends that
// editor. Focus elsewhere leaves nothing to post.
void MappingForm::commitCellEditor()
{
    // An open cell editor hands its text over when it loses the focus (Salvar by its shortcut moves none).
    if (DBGrid1->isAncestorOf(QApplication::focusWidget()))
        DBGrid1->setFocus();
}

bool MappingForm::mayDropChanges()
{
    // The editor is posted first so that text typed but not yet committed counts as a pending
    // change.
    commitCellEditor();
    if (!m_core.hasPendingChanges())
        return true;
    return userAgreesToDiscard();
}

void MappingForm::BitAplicarClick()
{
    if (!cboEnt || !mayDropChanges())
        return;
    // The user has agreed to drop them, so the pending changes are discarded before the other
    // entity's rows are read in their place.
    m_core.discard();
    // The item data is the choice's code, stored by fillEntities.
    openRows(cboEnt->currentData().toInt());
    rowsOpened(true);
    refreshStrip();
}

bool MappingForm::openRows(int entity)
{
    // Database errors go to TrataErro and dataset errors to a message box; any other exception
    // leaves this method.
    try {
        m_core.open(entity);
        return true;
    } catch (const db::Error &e) {
        TrataErro(e);
    } catch (const dataset::Error &e) {
        ui::error(e.message());
    }
    return false;
}

bool MappingForm::saveRows()
{
    try {
        m_core.save();
        return true;
    } catch (...) {
        // Every kind of failure is caught and reported with the def's failure message, so Salvar
        // never throws out of its click handler.
        tellMappingSaveFailure(std::current_exception(), m_core.def().failureMessage);
        return false;
    }
}

void MappingForm::btnOKClick()
{
    // Posting the editor first makes the value being typed part of what is saved.
    commitCellEditor();
    saveRows();
    // The visible cells are redrawn after the save.
    DBGrid1->viewport()->update();
}

void MappingForm::btncancelarClick()
{
    reject();
}

void MappingForm::reject()
{
    // When the user declines, returning here keeps the dialog open with its changes.
    if (!mayDropChanges())
        return;
    m_core.discard();
    // After the changes are dropped, the form closes through closeWith with Cancel, not through
    // QDialog::reject.
    closeWith(*this, ModalResult::Cancel);
}

void MappingForm::takeChoice(const QString &field, const db::Value &value)
{
    m_core.setValue(field, value);
    // The strip describes the current code, so it follows the new value.
    refreshStrip();
}

void MappingForm::refreshStrip()
{
    if (!lblTitulo2)
        return;
    // When the core gives no description, the label keeps its previous text.
    if (const auto text = m_core.descriptionStrip()) {
        lblTitulo2->setText(*text);
        lblTitulo2->repaint();
    }
}

bool MappingForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1) {
        // An open cell editor takes the keys itself: F2 reaches the grid only while no cell is edited.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
            // F2 is swallowed only when pickCode returns true; otherwise it goes on to the grid's
            // edit-key trigger.
            if (pickCode())
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            // By the time a key is released the grid has moved its current row, so the strip is
            // refreshed after every key.
            refreshStrip();
        }
    }
    return QDialog::eventFilter(watched, event);
}

}
