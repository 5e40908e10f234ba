/*
 * Implements the link lookup: CARREGA reads the link rows into m_rows and builds a tree of bold
 * group nodes whose children carry, under kRowRole, the index of their row in m_rows. PEGA turns
 * the current tree item into m_atual, and cdsLocVinculo() returns that row. The tree is loaded on
 * the first show and again each time CHECK is clicked, and "Ok", Enter and a double-click all go
 * through btnOkClick.
 */
#include "annex_reports/LocalizaVinculo.h"

#include "ui/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Group nodes never get this data, which is how PEGA tells them apart from links.
constexpr int kRowRole = Qt::UserRole + 1;   // index of the link's row; groups have none
const QColor kGroupBackground(51, 98, 115);

}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(db::Connection &conexao, QWidget *parent) : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));
    resize(520, 460);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->setAllColumnsShowFocus(true);
    TreeView1->setStyleSheet(QStringLiteral(
        "QTreeView::item:selected, QTreeView::item:focus { background: rgb(247,222,156); color: black; }"));
    TreeView1->installEventFilter(this);

    CHECK = new QCheckBox(QStringLiteral("Só Vinculos com ficha ou conta"), this);
    CHECK->setObjectName(QStringLiteral("CHECK"));
    CHECK->setChecked(true);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Voltar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CHECK);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1);
    layout->addLayout(buttons);

    connect(CHECK, &QCheckBox::clicked, this, [this] {
        CARREGA();
        TreeView1->setFocus();
    });
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { PEGA(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1Click(item); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { btnOkClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // "Voltar" closes with 2, the same result done() gives Esc and the close box.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(2); });
}

VinculoRow TFrmPesquisaVinculo::cdsLocVinculo() const
{
    // An index outside m_rows, as after loading no rows, gives a default VinculoRow.
    return m_atual >= 0 && m_atual < int(m_rows.size()) ? m_rows[m_atual] : VinculoRow{};
}

void TFrmPesquisaVinculo::CARREGA()
{
    m_rows = annex::carregaVinculos(m_conexao, CHECK->isChecked());
    // Until the user moves, the first row stands as current, so cdsLocVinculo() is not empty after
    // a load that found rows.
    m_atual = m_rows.empty() ? -1 : 0;

    // Rebuilding the tree is not a choice of the user: no selection messages while it happens.
    const QSignalBlocker block(TreeView1);
    TreeView1->clear();
    QFont bold = TreeView1->font();
    bold.setBold(true);
    for (const VinculoGrupo &grupo : annex::arvoreVinculos(m_rows)) {
        auto *node = new QTreeWidgetItem(TreeView1, {grupo.texto});
        node->setFont(0, bold);
        node->setForeground(0, Qt::white);
        node->setBackground(0, kGroupBackground);
        for (int i : grupo.vinculos) {
            auto *child = new QTreeWidgetItem(node, {annex::textoVinculo(m_rows[i])});
            // The index into m_rows is what PEGA reads back; the text is only for display.
            child->setData(0, kRowRole, i);
        }
    }
    TreeView1->expandAll();
    // No item is current after a load, so btnOkClick asks for a choice instead of returning a link
    // that was never picked.
    TreeView1->setCurrentItem(nullptr);
    m_carregado = true;
}

void TFrmPesquisaVinculo::PEGA()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node) {
        ui::inform(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        TreeView1->setFocus();
        return;
    }
    // Groups, and items without a row index, leave m_atual as it was.
    if (node->childCount() > 0 || !node->data(0, kRowRole).isValid())
        return;
    m_atual = node->data(0, kRowRole).toInt();
}

void TFrmPesquisaVinculo::TreeView1Click(QTreeWidgetItem *item)
{
    // Clicking a group moves to its first link, which through currentItemChanged makes PEGA take
    // that link.
    if (item && item->childCount() > 0)
        TreeView1->setCurrentItem(item->child(0));
}

void TFrmPesquisaVinculo::btnOkClick()
{
    // A group stands for its first link, as a click on it does; with nothing chosen the lookup stays open
    // rather than hand back a link the user never picked.
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (node && node->childCount() > 0)
        TreeView1->setCurrentItem(node->child(0));
    else if (!node) {
        // With no current item, PEGA shows the hint and the dialog stays open.
        PEGA();
        return;
    }
    done(1);
}

void TFrmPesquisaVinculo::done(int result)
{
    // Esc and the window's close box give "Voltar".
    QDialog::done(result == QDialog::Rejected ? 2 : result);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The tree is built once; reopening the same dialog keeps the rows and the CHECK state.
    if (!m_carregado)
        CARREGA();
    TreeView1->setFocus();
}

bool TFrmPesquisaVinculo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
