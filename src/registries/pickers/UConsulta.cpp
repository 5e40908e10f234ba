/*
 * A generic lookup dialog. The caller sets filtro, the base statement, and campo, the searched
 * expression, and the first show lists filtro with no filter. Pesquisar or Enter in ED runs the
 * statement that Acerto::pesquisa builds from the typed text. The grid model is made on the first
 * open that succeeds and is kept for later searches. Double-clicking a row presses OK. Result 1 or
 * 2 tells the caller which button closed the dialog, and cds gives the rows with the chosen one
 * current.
 */
#include "registries/pickers/UConsulta.h"

#include "dataset/Provider.h"
#include "db/Database.h"
#include "registries/utilities/Acerto.h"
#include "shell/core/FailureLeads.h"
#include "ui/ButtonBar.h"
#include "ui/DataSetGrid.h"
#include "ui/MessageBox.h"
#include "ui/SearchRefusal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TfrmCosulta::TfrmCosulta(db::Connection &connection, QWidget *parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    ED = new QLineEdit(this);
    ED->setObjectName(QStringLiteral("ED"));
    SpeedButton1 = new QPushButton(QStringLiteral("Pesquisar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Auto-default is off on every button, so Enter in ED reaches the search only through
    // returnPressed and no button takes it as default.
    SpeedButton1->setAutoDefault(false);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmCosulta::SpeedButton1Click);
    connect(ED, &QLineEdit::returnPressed, this, &TfrmCosulta::SpeedButton1Click);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { btnOK->click(); });

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(2); });

    auto *top = new QHBoxLayout;
    top->addWidget(ED, 1);
    top->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(ui::buttonBar({}, {btnOK, btncancelar}));
    resize(900, 460);
}

void TfrmCosulta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_model exists only after a successful open, so each show retries the unfiltered list until
    // one open succeeds.
    if (!m_model)
        abre({filtro});
    ED->setFocus();
}

void TfrmCosulta::SpeedButton1Click()
{
    abre(registries::Acerto::pesquisa({filtro, campo, {}}, ED->text()));
}

void TfrmCosulta::abre(const db::Sql &sql)
{
    try {
        // The model bound on the first open wraps m_rows itself, so later searches only refill
        // m_rows.
        dataset::Provider(m_connection, sql).open(m_rows);
    } catch (const db::Error &e) {
        // A refused search text has its own message. Any other database error is shown with the
        // connection lead.
        if (!ui::tellSearchTextRefused(e))
            ui::error(withConnectionLead(e));
        return;
    }
    if (!m_model) {
        // The grid shows whatever columns the caller's statement has.
        QList<ui::GridColumn> columns;
        for (const QString &field : m_rows.fieldNames())
            columns.append({field, field});
        m_model = new ui::DataSetModel(m_rows, columns, this);
        ui::bindGrid(*DBGrid1, *m_model);
        // A long text (a programme's objectives) keeps a readable width, so the columns after it show.
        auto limita = [this] {
            for (int i = 0; i < m_model->columnCount(); ++i)
                DBGrid1->setColumnWidth(i, qMin(DBGrid1->columnWidth(i), 320));
        };
        limita();
        // Each model reset, as after a new search, caps the column widths again at 320.
        connect(m_model, &QAbstractItemModel::modelReset, DBGrid1, limita);
    }
    // Making the first row current lets OK return a row without the user clicking one.
    if (!m_rows.isEmpty())
        m_rows.first();
}

void TfrmCosulta::reject()
{
    done(2);
}
