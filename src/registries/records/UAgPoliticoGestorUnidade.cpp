#include "registries/records/UAgPoliticoGestorUnidade.h"

#include "registries/DateEdit.h"
#include "registries/SaveErrors.h"
#include "registries/pickers/PesqAgentePublico.h"
#include "registries/pickers/PesqUnidadeOrc.h"
#include "shell/UFundo.h"
#include "shell/core/FailureLeads.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"
#include "ui/SearchRefusal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace registries;

// The managers' form is the shared constructor with UnitAgentKind::managers(); nothing else
// differs.
TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(db::Connection &connection, QWidget *parent)
    : TFrmAgPoliticoGestorUnidade(connection, UnitAgentKind::managers(), parent)
{ }

// The authorisers' form is the same constructor with UnitAgentKind::authorisers().
TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(db::Connection &connection, QWidget *parent)
    : TFrmAgPoliticoGestorUnidade(connection, UnitAgentKind::authorisers(), parent)
{ }

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(db::Connection &connection, const UnitAgentKind &kind,
                                                         QWidget *parent)
    : RecordRegistryForm(m_registry, kind.helpTopic, parent)
    , m_registry(connection, kind)
{
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);

    PnTitulo = new QLabel(kind.title, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    BitExcluirTodos = ui::button(this, QStringLiteral("BitExcluirTodos"), QStringLiteral("&Excluir Todos"));
    addBrowseOnly(BitExcluirTodos);
    auto *top = new QHBoxLayout;
    // BitInsirir, BitAlterar and BitExcluir come from the base form; the top row adds the
    // delete-all button after them, then the kind's warning, which takes the spare width.
    for (QWidget *w : {BitInsirir, BitAlterar, BitExcluir, BitExcluirTodos})
        top->addWidget(w);
    top->addWidget(new QLabel(kind.warning, this), 1);
    top->addWidget(spHelp);

    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBText1 = new QLabel(this);
    DBText2 = new QLabel(this);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBText3 = new QLabel(this);
    EvDBDateEdit1 = new DateEdit(this);
    EvDBDateEdit1->setObjectName(QStringLiteral("EvDBDateEdit1"));
    EvDBDateEdit2 = new DateEdit(this);
    EvDBDateEdit2->setObjectName(QStringLiteral("EvDBDateEdit2"));
    btnPasta = ui::button(this, QStringLiteral("btnPasta"), QStringLiteral("..."));
    btnPasta1 = ui::button(this, QStringLiteral("btnPasta1"), QStringLiteral("..."));
    btnPasta2 = ui::button(this, QStringLiteral("btnPasta2"), kind.registerAllCaption);

    // The codes stay readable when a long agent or unit name beside them widens the form.
    for (QLineEdit *code : {DBEdit1, DBEdit2})
        code->setMinimumWidth(code->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    // Row 0 holds the agent code, its search button, CPF and name. Row 1 holds the unit code, its
    // search button and the unit name across columns 3–4. Rows 2–3 hold the dates, with the
    // register-all button spanning both rows in columns 3–4. Only column 4 stretches.
    auto *record = new QGridLayout;
    record->addWidget(new QLabel(QStringLiteral("Selecione o Agente Político:")), 0, 0);
    record->addWidget(DBEdit1, 0, 1);
    record->addWidget(btnPasta, 0, 2);
    record->addWidget(DBText1, 0, 3);
    record->addWidget(DBText2, 0, 4);
    record->addWidget(new QLabel(QStringLiteral("Selecione a Unidade Orçamentária:")), 1, 0);
    record->addWidget(DBEdit2, 1, 1);
    record->addWidget(btnPasta1, 1, 2);
    record->addWidget(DBText3, 1, 3, 1, 2);
    record->addWidget(new QLabel(QStringLiteral("Data Início:")), 2, 0);
    record->addWidget(EvDBDateEdit1, 2, 1);
    record->addWidget(new QLabel(QStringLiteral("Data Final:")), 3, 0);
    record->addWidget(EvDBDateEdit2, 3, 1);
    record->addWidget(btnPasta2, 2, 3, 2, 2);
    record->setColumnStretch(4, 1);

    // CPF, NOME and NOME_UNIDADE are bound to labels because they come from the agent join and the
    // unit subquery, not from typing. The unit's 5 matches the five characters that
    // SUBSTRING(CODLO FROM 2 FOR 5) yields in the registry's record query.
    m_editors.integer(DBEdit1, QStringLiteral("CODIGO_AG"));
    m_editors.label(DBText1, QStringLiteral("CPF"));
    m_editors.label(DBText2, QStringLiteral("NOME"));
    m_editors.text(DBEdit2, QStringLiteral("UNIDADE"), 5);
    m_editors.label(DBText3, QStringLiteral("NOME_UNIDADE"));
    m_editors.date(EvDBDateEdit1, QStringLiteral("DTINI"));
    m_editors.date(EvDBDateEdit2, QStringLiteral("DTFIM"));
    addRecordControl(DBEdit1);
    addRecordControl(DBEdit2);
    addRecordControl(EvDBDateEdit1);
    // Enter in the start date goes on to the end date, which keeps its own keys (Enter does not move on).
    addFocusStop(EvDBDateEdit2);
    // The end date is locked with the record.
    for (QWidget *w : {static_cast<QWidget *>(EvDBDateEdit2), static_cast<QWidget *>(btnPasta),
                       static_cast<QWidget *>(btnPasta1), static_cast<QWidget *>(btnPasta2)})
        addEditOnly(w);

    auto *heading = new QLabel(kind.listHeading, this);
    // Each pair is a field and its column heading; the record code and the unit code are both
    // headed COD.
    makeList({{QStringLiteral("CODIGO"), QStringLiteral("COD")},
              {QStringLiteral("CPF"), QStringLiteral("CPF")},
              {QStringLiteral("NOME"), QStringLiteral("NOME")},
              {QStringLiteral("UNIDADE"), QStringLiteral("COD")},
              {QStringLiteral("NOME_UNIDADE"), QStringLiteral("UNIDADE")},
              {QStringLiteral("DTINI"), QStringLiteral("DTINI")},
              {QStringLiteral("DTFIM"), QStringLiteral("DTFIM")}});

    auto *bottom = ui::buttonBar({spFirst, spPrior, spNext, spLast}, {BitOk, BitCancelar, BitSair});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PnTitulo);
    layout->addLayout(top);
    layout->addLayout(record);
    layout->addWidget(heading);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);

    connect(BitExcluirTodos, &QPushButton::clicked, this, &TFrmAgPoliticoGestorUnidade::BitExcluirTodosClick);
    connect(btnPasta, &QPushButton::clicked, this, &TFrmAgPoliticoGestorUnidade::btnPastaClick);
    connect(btnPasta1, &QPushButton::clicked, this, &TFrmAgPoliticoGestorUnidade::btnPasta1Click);
    connect(btnPasta2, &QPushButton::clicked, this, &TFrmAgPoliticoGestorUnidade::btnPasta2Click);
    resize(860, 560);
}

// Redisplays only the five fields that the agent and unit lookups set, so dates typed but not yet
// collected are left as they are in their editors.
void TFrmAgPoliticoGestorUnidade::showJoined()
{
    m_editors.display(m_registry.record(), {QStringLiteral("CODIGO_AG"), QStringLiteral("CPF"), QStringLiteral("NOME"),
                                            QStringLiteral("UNIDADE"), QStringLiteral("NOME_UNIDADE")});
}

// Only the two code edits need a lookup when left; the date editors are handled by the base form.
void TFrmAgPoliticoGestorUnidade::controlLeft(QWidget *control)
{
    if (control == DBEdit1)
        DBEdit1Exit();
    else if (control == DBEdit2)
        DBEdit2Exit();
}

// Both Found and NotFound change the record (NotFound clears the agent), so the labels are
// refreshed in either case; blank text gives Skipped and leaves everything as it was.
void TFrmAgPoliticoGestorUnidade::DBEdit1Exit()
{
    try {
        if (m_registry.checkAgent(DBEdit1->text()) != UnitAgentRegistry::Check::Skipped)
            showJoined();
    } catch (const db::Error &e) {
        ui::error(withConnectionLead(e));
    }
}

void TFrmAgPoliticoGestorUnidade::DBEdit2Exit()
{
    // Walking past the stored unit is not typing one: searching for it again would swap it for another
    // unit (the managers match another column) or drop a unit that is no longer in use.
    if (m_editors.isUntouched(DBEdit2))
        return;
    try {
        if (m_registry.checkUnit(DBEdit2->text()) != UnitAgentRegistry::Check::Skipped)
            showJoined();
    } catch (const db::Error &e) {
        // A database error caused by the typed search text gets the message from
        // tellSearchTextRefused; any other error is shown with the connection lead.
        if (!ui::tellSearchTextRefused(e))
            ui::error(withConnectionLead(e));
    }
}

// Cancelling the dialog clears the agent instead of keeping the previous one, so the labels always
// match the dialog's outcome.
void TFrmAgPoliticoGestorUnidade::btnPastaClick()
{
    TFrmPesqAgentePublico dialog(m_registry.connection(), this);
    if (ShowModalFundo(dialog) == ModalResult::Ok)
        m_registry.setAgent(dialog.chosen(QStringLiteral("CODIGO")), dialog.chosen(QStringLiteral("CPF")),
                            dialog.chosen(QStringLiteral("NOME")));
    else
        m_registry.setAgent({}, {}, {});
    showJoined();
    DBEdit1->setFocus();
}

// As with the agent search, a cancelled dialog clears the unit code and name.
void TFrmAgPoliticoGestorUnidade::btnPasta1Click()
{
    TFrmPesqUnidadeOrc dialog(m_registry.connection(), this);
    if (ShowModalFundo(dialog) == ModalResult::Ok)
        m_registry.setUnit(dialog.chosen(QStringLiteral("UNIDADE")), dialog.chosen(QStringLiteral("NOME")));
    else
        m_registry.setUnit({}, {});
    showJoined();
    DBEdit1->setFocus();
}

// deleteAll returns false only when the user answers No. Any exception, database or not, is
// reported as a failed delete-all.
void TFrmAgPoliticoGestorUnidade::BitExcluirTodosClick()
{
    try {
        if (m_registry.deleteAll())
            refresh();
    } catch (...) {
        registries::tellSaveFailure(std::current_exception(), registries::Attempt::DeleteAll);
    }
}

// The editors are collected first so the registry sees the typed agent and dates. When
// registerForAllUnits refuses or fails, the form stays in edit state with the values kept. Only
// after success is the list refreshed and the form put back to browsing.
void TFrmAgPoliticoGestorUnidade::btnPasta2Click()
{
    if (!m_editors.collect(m_registry.record()))
        return;
    try {
        if (!m_registry.registerForAllUnits())
            return;
    } catch (...) {
        registries::tellSaveFailure(std::current_exception());
        return;
    }
    refresh();
    setBrowseState();
}
