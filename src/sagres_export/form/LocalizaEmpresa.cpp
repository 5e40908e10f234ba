/*
 * Shows a dialog listing TABEMPRESA's EMPRESA, NOME and CODAUDESP, loaded on the first show from
 * the given connection or else the data module's. Rows are kept in m_cdsLocEmpresa in the same
 * order as the grid rows, so campo reads a value by the grid's current row. Ok, Enter (the default
 * button) and a double click close with an Ok result, and Voltar closes with Cancel. After Ok, the
 * caller reads the accessors.
 */
#include "sagres_export/form/LocalizaEmpresa.h"

#include "db/Database.h"
#include "shell/BaseDados.h"
#include "shell/ModalResult.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget *parent, db::Connection *conexao) : QDialog(parent), m_conexao(conexao)
{
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    resize(520, 360);
    gridpesquisa = new QTableWidget(0, 3, this);
    gridpesquisa->setHorizontalHeaderLabels(
        {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("SAGRES")});
    QFont negrito = gridpesquisa->horizontalHeader()->font();
    negrito.setBold(true);
    negrito.setUnderline(true);
    // Only the SAGRES header is bold and underlined.
    gridpesquisa->horizontalHeaderItem(2)->setFont(negrito);
    gridpesquisa->setColumnWidth(1, 346);
    gridpesquisa->setColumnWidth(2, 71);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    gridpesquisa->verticalHeader()->hide();
    // The selected cell as the grids of the lookups paint it.
    gridpesquisa->setStyleSheet(QStringLiteral(
        "QTableWidget { color: black; } QTableWidget::item:selected { background: #FFB66C; color: black; }"));

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Voltar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridpesquisa);
    layout->addLayout(botoes);

    // The caller reads EMPRESA, NOME and CODAUDESP only after this Ok result, while the current
    // row is still set.
    connect(btnOk, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Ok); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Cancel); });
    connect(gridpesquisa, &QTableWidget::cellDoubleClicked, this, [this] { gridpesquisaDblClick(); });
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow sets m_aberto, so the query runs on the first show only; showing the dialog again
    // keeps the rows it already loaded.
    if (!m_aberto)
        FormShow();
}

void TFrmPesquisaEmpresa::FormShow()
{
    m_aberto = true;
    // A null connection falls back to the data module's Conexao.
    db::Connection &c = m_conexao ? *m_conexao : dm->Conexao;
    db::Query q(c, QStringLiteral("select EMPRESA, NOME, CODAUDESP \r\nfrom TABEMPRESA \r\norder by EMPRESA"));
    q.execute();
    m_cdsLocEmpresa.clear();
    while (q.next())
        m_cdsLocEmpresa.push_back({q.value(0), q.value(1), q.value(2)});
    gridpesquisa->setRowCount(int(m_cdsLocEmpresa.size()));
    for (int r = 0; r < int(m_cdsLocEmpresa.size()); ++r) {
        // Rows coloured by record number (the first record is odd).
        const QColor fundo = (r + 1) % 2 ? QColor(0xDA, 0xDA, 0xC5) : QColor(0xF9, 0xF9, 0xF7);
        for (int c2 = 0; c2 < 3; ++c2) {
            auto *item = new QTableWidgetItem(m_cdsLocEmpresa[size_t(r)][size_t(c2)].toString());
            item->setBackground(fundo);
            if (c2 == 2)
                item->setTextAlignment(Qt::AlignCenter);
            gridpesquisa->setItem(r, c2, item);
        }
    }
    // The first row is selected, so an Ok right away returns the first entity. On an empty table
    // there is no current row, and campo returns empty values.
    if (!m_cdsLocEmpresa.empty())
        gridpesquisa->selectRow(0);
    // The code column as wide as its codes; the dialog as wide as its columns, so "SAGRES" is not cut.
    gridpesquisa->resizeColumnToContents(0);
    // The width is both frames, plus the scroll bar, plus every column. For example, frame 1,
    // scroll bar 17 and columns 60, 346 and 71 give 496; with margins of 9 and 9 that makes 514,
    // which is under 520, so there is no resize.
    int largura = 2 * gridpesquisa->frameWidth() + gridpesquisa->verticalScrollBar()->sizeHint().width();
    for (int c2 = 0; c2 < gridpesquisa->columnCount(); ++c2)
        largura += gridpesquisa->columnWidth(c2);
    const QMargins m = layout()->contentsMargins();
    // The dialog only grows, never shrinks.
    if (width() < largura + m.left() + m.right())
        resize(largura + m.left() + m.right(), height());
}

void TFrmPesquisaEmpresa::gridpesquisaDblClick()
{
    // A double click takes the same path as Ok, through the button's clicked signal.
    btnOk->click();
}

db::Value TFrmPesquisaEmpresa::campo(int coluna) const
{
    const int r = gridpesquisa->currentRow();
    // No current row, or a row past the loaded data, gives a null db::Value.
    if (r < 0 || r >= int(m_cdsLocEmpresa.size()))
        return db::Value();
    return m_cdsLocEmpresa[size_t(r)][size_t(coluna)];
}
