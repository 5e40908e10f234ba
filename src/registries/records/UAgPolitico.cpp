/*
 * Builds the political agent registration dialog over an AgentRegistry. A Cadastro tab holds
 * fields bound through m_editors to the record's columns, and a Visualizar tab holds a search row,
 * the list grid and a record counter. The record and navigation buttons are laid out around the
 * tabs, and the search button is enabled only in browse state. A double click on the list brings
 * the Cadastro tab forward. Enter walks the record controls in the order they are added, and
 * leaving the CPF field by key requires a valid CPF.
 */
#include "registries/records/UAgPolitico.h"

#include "registries/DateEdit.h"
#include "shell/core/Documentos.h"
#include "shell/core/FailureLeads.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"
#include "ui/SearchRefusal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace registries;

TFrmAgPolitico::TFrmAgPolitico(db::Connection &connection, QWidget *parent)
    : RecordRegistryForm(m_agents, QStringLiteral("::/IDH_Topic2200.htm"), parent)
    , m_agents(connection)
{
    setObjectName(QStringLiteral("FrmAgPolitico"));
    setWindowTitle(QStringLiteral("Cadastro de Agente Político"));

    auto *top = new QHBoxLayout;
    top->addWidget(BitInsirir);
    top->addWidget(BitAlterar);
    top->addWidget(BitExcluir);
    top->addStretch();
    top->addWidget(spHelp);

    PagMan = new QTabWidget(this);
    PagMan->setObjectName(QStringLiteral("PagMan"));

    // " Cadastro "
    TabCad = new QWidget;
    auto *cad = new QVBoxLayout(TabCad);
    cad->addWidget(new QLabel(QStringLiteral("Cadastro de Agente Político")));
    auto *fields = new QFormLayout;
    // Each line edit is created as a child of the dialog, carrying the given object name.
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // A DateEdit child of the dialog, so a call to openDatesInExercise reaches it like any other
    // date edit.
    EvDBDateEdit1 = new DateEdit(this);
    EvDBDateEdit1->setObjectName(QStringLiteral("EvDBDateEdit1"));
    DBEdit9 = edit("DBEdit9");
    DBEdit3 = edit("DBEdit3");
    DBEdit4 = edit("DBEdit4");
    DBEdit2 = edit("DBEdit2");
    DBEdit10 = edit("DBEdit10");
    DBEdit5 = edit("DBEdit5");
    DBEdit6 = edit("DBEdit6");
    RzDBComboBox1 = new QComboBox(this);
    RzDBComboBox1->setObjectName(QStringLiteral("RzDBComboBox1"));
    DBEdit1 = edit("DBEdit1");
    // The code is shown but never typed. It is read-only and bound as a label, and it is not added
    // as a record control, so applyState never enables it and Enter never stops on it.
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    // Each row's caption comes from AgentRegistry::fieldLabel for the same column that the binding
    // below gives its widget.
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("DATA")), EvDBDateEdit1);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("CPF")), DBEdit9);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("RG")), DBEdit3);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("ORGAO")), DBEdit4);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("NOME")), DBEdit2);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("MUNICIPIO")), DBEdit10);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("UF")), DBEdit5);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("EMAIL")), DBEdit6);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("TIPO")), RzDBComboBox1);
    fields->addRow(AgentRegistry::fieldLabel(QStringLiteral("CODIGO")), DBEdit1);
    cad->addLayout(fields);
    cad->addWidget(new QLabel(
        QStringLiteral("Atenção! A Data de Cadastro será Usada para que o sistema Exporte as Informações do \n"
                       "Agente Político no mês desta data: o agente é enviado uma única vez, na exportação\n"
                       "do mês do seu cadastro; para exportá-lo em Janeiro de 2010 informe uma data desse mês,\n"
                       "ex.: 01/01/2010.")));
    cad->addStretch();
    PagMan->addTab(TabCad, QStringLiteral(" Cadastro "));

    // These widget-to-column pairs must match the captions above: EvDBDateEdit1 is DATA, DBEdit9
    // is CPF, and so on through DBEdit1 as CODIGO.
    m_editors.date(EvDBDateEdit1, QStringLiteral("DATA"));
    m_editors.text(DBEdit9, QStringLiteral("CPF"), 15);
    m_editors.text(DBEdit3, QStringLiteral("RG"), 10);
    m_editors.text(DBEdit4, QStringLiteral("ORGAO"), 10);
    m_editors.text(DBEdit2, QStringLiteral("NOME"), 60);
    m_editors.text(DBEdit10, QStringLiteral("MUNICIPIO"), 60);
    m_editors.text(DBEdit5, QStringLiteral("UF"), 2);
    m_editors.text(DBEdit6, QStringLiteral("EMAIL"), 50);
    // TIPO is edited as a combo, with its shown texts and its stored codes supplied as two lists
    // by AgentRegistry.
    m_editors.combo(RzDBComboBox1, QStringLiteral("TIPO"), AgentRegistry::officeTexts(), AgentRegistry::officeCodes());
    m_editors.label(DBEdit1, QStringLiteral("CODIGO"));
    // This is Enter's order, the same as the form's rows, from the date first to TIPO last. CODIGO
    // is left out.
    for (QWidget *w : std::initializer_list<QWidget *>{EvDBDateEdit1, DBEdit9, DBEdit3, DBEdit4, DBEdit2, DBEdit10,
                                                       DBEdit5, DBEdit6, RzDBComboBox1})
        addRecordControl(w);

    // " Visualizar "
    TabVis = new QWidget;
    auto *vis = new QVBoxLayout(TabVis);
    vis->addWidget(new QLabel(QStringLiteral("Visualizar Cadastros")));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Compo para Pesquisa:")));
    edPesquisar = edit("edPesquisar");
    searchRow->addWidget(edPesquisar, 1);
    auto *rdOpcao = new QGroupBox(this);
    rdOpcao->setObjectName(QStringLiteral("rdOpcao"));
    auto *options = new QHBoxLayout(rdOpcao);
    rdCodigo = new QRadioButton(QStringLiteral("&Código"), rdOpcao);
    rdDescricao = new QRadioButton(QStringLiteral("&Descrição"), rdOpcao);
    // With Descrição checked by default, the search runs by name until Código is chosen.
    rdDescricao->setChecked(true);
    options->addWidget(rdCodigo);
    options->addWidget(rdDescricao);
    searchRow->addWidget(rdOpcao);
    BitPesquisar = ui::button(this, QStringLiteral("BitPesquisar"), QStringLiteral("Pesquisar"));
    searchRow->addWidget(BitPesquisar);
    vis->addLayout(searchRow);
    vis->addWidget(makeList({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                             {QStringLiteral("CPF"), QStringLiteral("CPF")},
                             {QStringLiteral("NOME"), QStringLiteral("NOME")},
                             {QStringLiteral("TIPO"), QStringLiteral("TIPO")}}),
                   1);
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar")));
    // Starts at zero records; refresh replaces it with the registry's counter text.
    pnMsg = new QLabel(QStringLiteral(".: 0 Registros encontrados."), this);
    pnMsg->setObjectName(QStringLiteral("pnMsg"));
    status->addWidget(pnMsg);
    vis->addLayout(status);
    PagMan->addTab(TabVis, QStringLiteral(" Visualizar "));
    // Enabled only in browse state, through applyState.
    addBrowseOnly(BitPesquisar);

    auto *bottom = ui::buttonBar({spFirst, spPrior, spNext, spLast}, {BitOk, BitCancelar, BitSair});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PagMan, 1);
    layout->addLayout(bottom);

    connect(BitPesquisar, &QPushButton::clicked, this, &TFrmAgPolitico::BitPesquisarClick);
    // A double click only switches to the Cadastro tab.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { PagMan->setCurrentWidget(TabCad); });
    resize(720, 520);
}

void TFrmAgPolitico::refresh()
{
    // The counter text is set after the base refresh has run.
    RecordRegistryForm::refresh();
    pnMsg->setText(m_agents.counterText());
}

void TFrmAgPolitico::BitPesquisarClick()
{
    try {
        // With Código checked the search runs by code, otherwise by name, using the search text as
        // typed and not trimmed.
        m_agents.search(rdCodigo->isChecked() ? AgentRegistry::SearchBy::Code : AgentRegistry::SearchBy::Name,
                        edPesquisar->text());
    } catch (const db::Error &e) {
        // The list is closed so that no rows from an earlier search stay shown after a failure.
        m_agents.list().close();
        // When tellSearchTextRefused does not handle the error as a refusal of the typed text, the
        // error is shown with the connection lead.
        if (!ui::tellSearchTextRefused(e))
            ui::error(withConnectionLead(e));
    }
    // Also runs after a failure, so the counter and the list reflect the closed list.
    refresh();
}

bool TFrmAgPolitico::mayLeave(QWidget *control, int)
{
    // Only the CPF field is checked; any other record control may always be left by key.
    if (control != DBEdit9)
        return true;
    // Surrounding spaces are trimmed for the check only; the field's text itself is left as typed.
    if (documentos::cpfValido(DBEdit9->text().trimmed()))
        return true;
    ui::showMessage(QStringLiteral("CPF do Agente Político Inválido!"));
    // False keeps the focus on CPF and drops the key. Leaving the field by mouse does not pass
    // through this check.
    return false;
}
