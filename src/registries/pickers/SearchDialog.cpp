/*
 * Builds the shared search dialog and runs its searches. The subclass turns the checked option and
 * the typed text into SQL. BitBtn3Click opens it through a Provider into m_rows, and the grid, the
 * navigation buttons and the counter follow m_rows. Each move to a row goes through moveTo, which
 * clamps it and refreshes "Registro n de m"; the dataset's currentChanged refreshes the counter
 * too. OK and Voltar end the dialog with done(1) or done(2).
 */
#include "registries/pickers/SearchDialog.h"

#include "dataset/Provider.h"
#include "shell/core/FailureLeads.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"
#include "ui/SearchRefusal.h"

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

SearchDialog::SearchDialog(db::Connection &connection, const QString &caption, QList<ui::GridColumn> columns,
                           QWidget *parent)
    : QDialog(parent)
    , m_connection(connection)
{
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    RadioGroup1 = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *optionRow = new QHBoxLayout(RadioGroup1);
    const QString texts[3] = {QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                              QStringLiteral("&3- Contém")};
    // The radio button's index is the SearchOption value: option() casts it and setOption indexes
    // by it, so the order of the texts fixes their meaning.
    for (int i = 0; i < 3; ++i) {
        options[i] = new QRadioButton(texts[i], RadioGroup1);
        optionRow->addWidget(options[i]);
        // Choosing an option sends focus back to the search text.
        connect(options[i], &QRadioButton::clicked, this, [this] { MaskEdit1->setFocus(); });
    }
    // A search run before any choice uses "Começa com".
    options[1]->setChecked(true);

    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->installEventFilter(this);
    BitBtn3 = ui::button(this, QStringLiteral("BitBtn3"), QStringLiteral("&Pesquisar"));
    connect(BitBtn3, &QPushButton::clicked, this, &SearchDialog::BitBtn3Click);

    m_model = new ui::DataSetModel(m_rows, std::move(columns), this);
    m_model->setColours(ui::RowColours::searches());
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::bindGrid(*DBGrid1, *m_model);
    DBGrid1->verticalHeader()->hide();
    // Header clicks are turned off, so results are not sorted by column.
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    // A double click chooses the current row through the OK button.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BitBtn1->click(); });
    connect(&m_rows, &dataset::ClientDataSet::currentChanged, this, &SearchDialog::ClientDataSet1AfterScroll);

    BitBtn1 = ui::button(this, QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    BitBtn2 = ui::button(this, QStringLiteral("BitBtn2"), QStringLiteral("&Voltar"));
    BitBtn5 = ui::button(this, QStringLiteral("BitBtn5"), QStringLiteral("|<"));
    BitBtn6 = ui::button(this, QStringLiteral("BitBtn6"), QStringLiteral("<"));
    BitBtn7 = ui::button(this, QStringLiteral("BitBtn7"), QStringLiteral(">"));
    BitBtn8 = ui::button(this, QStringLiteral("BitBtn8"), QStringLiteral(">|"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(ResultOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ResultVoltar); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { moveTo(0); });
    // recNo is 1-based but moveTo takes a 0-based index. At record 5, "<" asks for index 3 (record
    // 4) and ">" asks for index 5 (record 6); moveTo clamps at either end.
    connect(BitBtn6, &QPushButton::clicked, this, [this] { moveTo(m_rows.recNo() - 2); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { moveTo(m_rows.recNo()); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { moveTo(m_rows.recordCount() - 1); });
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto *top = new QHBoxLayout;
    top->addWidget(RadioGroup1);
    top->addWidget(MaskEdit1, 1);
    top->addWidget(BitBtn3);
    auto *bottom = ui::buttonBar({BitBtn5, BitBtn6, BitBtn7, BitBtn8}, {BitBtn1, BitBtn2});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    layout->addWidget(StatusBar1);
    resize(640, 420);
}

SearchOption SearchDialog::option() const
{
    for (int i = 0; i < 3; ++i)
        if (options[i]->isChecked())
            return SearchOption(i);
    // Fallback when no option is checked.
    return SearchOption::BeginsWith;
}

void SearchDialog::setOption(SearchOption option)
{
    options[int(option)]->setChecked(true);
}

db::Value SearchDialog::chosen(const QString &column) const
{
    // NULL when no result is open or the column is not in it, e.g. before the first search or
    // after a failed one.
    return m_rows.isActive() && m_rows.fieldIndex(column) >= 0 ? m_rows.value(column) : db::Value();
}

void SearchDialog::BitBtn3Click()
{
    try {
        // The statement is built before the old result is closed. A db::Error while building or
        // opening still clears the grid in the handler.
        const db::Sql s = statement(option(), MaskEdit1->text());
        m_rows.close();
        // The field list is emptied so no field of an earlier result carries over to a query with
        // other columns.
        m_rows.setFields({});
        dataset::Provider(m_connection, s).open(m_rows);
    } catch (const db::Error &e) {
        m_rows.close();
        // A refused search text gets its own message. Any other error is shown with the connection
        // lead, and the grid stays empty.
        if (!ui::tellSearchTextRefused(e))
            ui::error(withConnectionLead(e));
        return;
    }
    // After a successful search the first row is current and gets focus.
    moveTo(0);
    DBGrid1->setFocus();
}

void SearchDialog::moveTo(int row)
{
    // With no open or non-empty result only the counter is refreshed.
    if (!m_rows.isActive() || m_rows.isEmpty()) {
        ClientDataSet1AfterScroll();
        return;
    }
    // Clamped to the rows: with 10 rows, index 12 becomes record 10 and index -1 becomes record 1.
    m_rows.setRecNo(qBound(0, row, m_rows.recordCount() - 1) + 1);
    ClientDataSet1AfterScroll();
}

void SearchDialog::ClientDataSet1AfterScroll()
{
    // E.g. the third of ten rows reads " Registro 3 de 10".
    StatusBar1->setText(QStringLiteral(" Registro %1 de %2").arg(m_rows.recNo()).arg(m_rows.recordCount()));
}

void SearchDialog::reject()
{
    // Esc and the close button end with result 2, the same as "&Voltar".
    done(ResultVoltar);
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the text runs the search; Enter in the grid chooses the row as OK does.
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
