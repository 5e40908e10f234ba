/*
 * A modal search dialog where the user picks one of three search options, types a text, and runs
 * the search with the Pesquisar button or with Enter in the text box. The search opens `m_rows` on
 * the connection with the SQL and parameters that `statement()` builds for that option and text,
 * and `m_model` shows those rows in the grid. The grid's selection, the navigation buttons and the
 * status label all follow `m_rows`' current row, and every move ends by rewriting the label. OK
 * (the button, a double-click, or Enter in the grid) closes with `ResultOk`, and the caller then
 * reads the chosen row's columns through `chosen()`. Voltar, Esc or the close button closes with
 * `ResultVoltar`.
 */
#include "registries/SearchDialog.h"

#include "registries/ButtonBar.h"
#include "ui/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace registries {

namespace {

// The buttons are not auto-default, so Enter in the text box or grid clicks nothing by itself;
// `eventFilter` alone decides what Enter does there.
QPushButton *plainButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}

SearchDialog::SearchDialog(db::Connection &connection, const QString &caption, QList<RowsModel::ColumnDef> columns,
                           QWidget *parent)
    : QDialog(parent), m_connection(connection)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    RadioGroup1 = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *optionRow = new QHBoxLayout(RadioGroup1);
    // The '&' makes Alt+1, Alt+2 and Alt+3 pick an option, and the array order 0..2 is the order
    // `option()` and `setOption()` convert to and from `SearchOption`.
    const QString texts[3] = {QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                              QStringLiteral("&3- Contém")};
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(texts[i], RadioGroup1);
        optionRow->addWidget(options[i]);
        // Picking an option puts the focus back in the text box, so the user can type at once.
        connect(options[i], &QRadioButton::clicked, this, [this] { MaskEdit1->setFocus(); });
    }
    // "Começa com" starts checked, which is the same option `option()` falls back to.
    options[1]->setChecked(true);

    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // The filter turns Enter in the text box into a search.
    MaskEdit1->installEventFilter(this);
    BitBtn3 = plainButton(this, QStringLiteral("BitBtn3"), QStringLiteral("&Pesquisar"));
    connect(BitBtn3, &QPushButton::clicked, this, &SearchDialog::BitBtn3Click);

    // The model reads `m_rows` directly, so `refresh()` must follow every open or close of
    // `m_rows` for the grid to show the change.
    m_model = new RowsModel(m_rows, std::move(columns), QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #F7DE9C; selection-color: black; }"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BitBtn1->click(); });
    // A row reached by click or keys becomes `m_rows`' current row, so `chosen()` and the status
    // label follow the grid.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                m_rows.setCurrent(index.row());
                ClientDataSet1AfterScroll();
            });

    BitBtn1 = plainButton(this, QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    BitBtn2 = plainButton(this, QStringLiteral("BitBtn2"), QStringLiteral("&Voltar"));
    BitBtn5 = plainButton(this, QStringLiteral("BitBtn5"), QStringLiteral("|<"));
    BitBtn6 = plainButton(this, QStringLiteral("BitBtn6"), QStringLiteral("<"));
    BitBtn7 = plainButton(this, QStringLiteral("BitBtn7"), QStringLiteral(">"));
    BitBtn8 = plainButton(this, QStringLiteral("BitBtn8"), QStringLiteral(">|"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(ResultOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ResultVoltar); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { moveTo(0); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { moveTo(m_rows.current() - 1); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { moveTo(m_rows.current() + 1); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { moveTo(m_rows.count() - 1); });
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto *top = new QHBoxLayout;
    top->addWidget(RadioGroup1);
    top->addWidget(MaskEdit1, 1);
    top->addWidget(BitBtn3);
    auto *bottom = buttonBar({BitBtn5, BitBtn6, BitBtn7, BitBtn8}, {BitBtn1, BitBtn2});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    layout->addWidget(StatusBar1);
    resize(640, 420);
}

SearchOption SearchDialog::option() const
{
    // Returns the index of the checked button as a `SearchOption`; if none is checked, it returns
    // `BeginsWith`.
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked())
            return SearchOption(i);
    return SearchOption::BeginsWith;
}

void SearchDialog::setOption(SearchOption option)
{
    options[int(option)]->setChecked(true);
}

db::Value SearchDialog::chosen(const QString &column) const
{
    return m_rows.value(m_rows.current(), column);
}

void SearchDialog::BitBtn3Click()
{
    try {
        // A failed open closes the rows and refreshes the grid, so no earlier results stay listed.
        // The database's message is then shown and the focus stays where it was.
        const db::Sql s = statement(option(), MaskEdit1->text());
        m_rows.open(m_connection, s.sql, s.params);
    } catch (const db::Error &e) {
        m_rows.close();
        m_model->refresh();
        ui::error(e.message());
        return;
    }
    // On success the grid is redrawn, the first row is selected and the focus moves to the grid,
    // where Enter confirms.
    m_model->refresh();
    moveTo(0);
    DBGrid1->setFocus();
}

void SearchDialog::moveTo(int row)
{
    // With the rows closed or nothing found, only the status label is rewritten.
    if (!m_rows.isOpen() || m_rows.count() == 0) {
        ClientDataSet1AfterScroll();
        return;
    }
    m_rows.setCurrent(row);
    // The grid selects `m_rows.current()` after `setCurrent`, not the requested index, so grid and
    // rows agree on the row.
    DBGrid1->selectRow(m_rows.current());
    ClientDataSet1AfterScroll();
}

void SearchDialog::ClientDataSet1AfterScroll()
{
    // `current()` counts from 0, so the label adds one: the fifth of 12 rows shows " Registro 5 de
    // 12".
    StatusBar1->setText(QStringLiteral(" Registro %1 de %2").arg(m_rows.current() + 1).arg(m_rows.count()));
}

void SearchDialog::reject()
{
    // Esc and the window's close button end the dialog as Voltar does, so the caller sees
    // `ResultVoltar`.
    done(ResultVoltar);
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the text box runs the search and Enter in the grid confirms; returning true
        // keeps the widget from handling the key too. Other keys and widgets go on to `QDialog`.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == MaskEdit1) {
                BitBtn3->click();
                return true;
            }
            if (watched == DBGrid1) {
                BitBtn1->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}
