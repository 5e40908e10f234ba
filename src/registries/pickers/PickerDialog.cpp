/*
 * Builds the shared code-picker dialog from a PickerLayout: title panel, optional search row, a
 * grid over PickList's rows, a status strip and the buttons. The subclass's load() fills the rows
 * once, on the first show. m_shown makes searches before that do nothing. OK and Voltar end
 * through closeWith with ModalResult::Ok or Cancel. The event filter turns Enter and Down in the
 * search boxes into a search or a move to the grid.
 */
#include "registries/pickers/PickerDialog.h"

#include "shell/ModalResult.h"
#include "shell/funcoes.h"
#include "ui/ButtonBar.h"
#include "ui/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace registries {

PickerDialog::PickerDialog(const PickerLayout &layout, QWidget *parent)
    : QDialog(parent)
    , m_list(layout.codeField, layout.descriptionField)
    , m_okNeedsCode(layout.okNeedsCode)
    , m_codeField(layout.codeField)
    , m_sortByTitle(layout.sortByTitle)
{
    setWindowTitle(layout.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    pNome = new QLabel(layout.title, this);
    pNome->setObjectName(QStringLiteral("pNome"));
    pNome->setStyleSheet(QStringLiteral("QLabel { background: #3C5A78; color: white; font-weight: bold; "
                                        "font-size: 14px; padding: 8px; }"));
    auto *box = new QVBoxLayout(this);
    box->addWidget(pNome);

    // Without searchBoxes, edCodigo, edPesquisa and BitPesquisar stay null, and every later use
    // checks for that.
    if (layout.searchBoxes) {
        edCodigo = new QLineEdit(this);
        edCodigo->setObjectName(QStringLiteral("edCodigo"));
        edPesquisa = new QLineEdit(this);
        edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
        BitPesquisar = ui::button(this, QStringLiteral("BitPesquisar"), QStringLiteral("Pesquisa"));
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Código:"), this));
        row->addWidget(edCodigo);
        row->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
        row->addWidget(edPesquisa, 1);
        row->addWidget(BitPesquisar);
        box->addLayout(row);
        connect(BitPesquisar, &QPushButton::clicked, this, &PickerDialog::BitPesquisarClick);
        // The code box filters at every change, but the description box filters only on Enter or
        // the "Pesquisa" button.
        connect(edCodigo, &QLineEdit::textChanged, this, &PickerDialog::BitPesquisarClick);
        // The filters let eventFilter take Enter and Down before the line edits handle them.
        edCodigo->installEventFilter(this);
        edPesquisa->installEventFilter(this);
    }

    // The model works on the PickList's own dataset, so the filtering and sorting done there show
    // in the grid.
    m_model = new ui::DataSetModel(m_list.rows(), layout.columns, this);
    m_model->setColours(layout.colours);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::bindGrid(*DBGrid1, *m_model);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    // A double click goes through chooseIfCode, which can refuse a row whose code is empty.
    connect(DBGrid1, &QTableView::doubleClicked, this, &PickerDialog::chooseIfCode);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &PickerDialog::DBGrid1TitleClick);
    box->addWidget(DBGrid1, 1);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("stripStatus"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(QStringLiteral("QWidget#stripStatus { background: #404040; } "
                                        "QLabel { color: #FFFF00; font-weight: bold; }"));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(6, 4, 6, 4);
    if (!layout.stripCaption.isEmpty())
        stripRow->addWidget(new QLabel(layout.stripCaption, strip));
    stripRow->addWidget(lblStatus, 1);
    box->addWidget(strip);

    btnOK = ui::button(this, QStringLiteral("btnOK"), QStringLiteral("&OK"));
    btncancelar = ui::button(this, QStringLiteral("btncancelar"), QStringLiteral("&Voltar"));
    // OK closes through closeWith with ModalResult::Ok rather than accept().
    connect(btnOK, &QPushButton::clicked, this, [this] { closeWith(*this, ModalResult::Ok); });
    // Voltar goes through the reject override, the same path as Esc and the window's close button.
    connect(btncancelar, &QPushButton::clicked, this, &PickerDialog::reject);
    auto *foot = new QHBoxLayout;
    // Without rowCount, StatusBar1 stays null, and countRows checks for that.
    if (layout.rowCount) {
        StatusBar1 = new QLabel(this);
        StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
        foot->addWidget(StatusBar1);
    }
    foot->addStretch();
    if (layout.helpButton) {
        spHelp = ui::button(this, QStringLiteral("spHelp"), QStringLiteral("?"));
        // The help button only shows the update message; it opens no help topic.
        connect(spHelp, &QPushButton::clicked, this, [] {
            ui::show({QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares "
                                     "(Keldan)\r\rInstale o Aplicativo "),
                      QStringLiteral("ATENÇÃO"), ui::Icon::Information});
        });
        foot->addWidget(spHelp);
    }
    foot->addWidget(btnOK);
    foot->addWidget(btncancelar);
    box->addLayout(foot);
    resize(720, 480);
}

void PickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs at every show. m_shown keeps the load and the first filter to the first one.
    if (m_shown)
        return;
    m_shown = true;
    if (!load()) {
        // Closed from the event loop: the dialog's own modal loop has to be running to end.
        QTimer::singleShot(0, this, [this] { closeWith(*this, ModalResult::Cancel); });
        return;
    }
    // A prefix the caller set filters only once the table is in the list.
    if (edCodigo && !edCodigo->text().isEmpty())
        BitPesquisarClick();
    // The count reflects any prefix filter just applied.
    countRows();
    DBGrid1->setFocus();
}

void PickerDialog::BitPesquisarClick()
{
    // Before the first show the list has no table. A textChanged from a caller filling edCodigo
    // lands here and is ignored; showEvent applies it later.
    if (!m_shown)
        return;
    m_list.search(edCodigo ? edCodigo->text() : QString(), edPesquisa ? edPesquisa->text() : QString());
    countRows();
}

void PickerDialog::DBGrid1TitleClick(int column)
{
    // Clicks are ignored when sorting is off, the list is empty, or the section is outside the
    // model's columns. The model's column list turns the header section into a field name.
    if (!m_sortByTitle || m_list.rows().isEmpty() || column < 0 || column >= m_model->columns().size())
        return;
    OrdenaColuna(m_list.rows(), m_model->columns()[column].field);
}

void PickerDialog::countRows()
{
    // E.g. 37 rows read "37 Registro Encontrados".
    if (StatusBar1)
        StatusBar1->setText(QStringLiteral("%1 Registro Encontrados").arg(m_list.rows().recordCount()));
}

void PickerDialog::chooseIfCode()
{
    // With okNeedsCode, a code that trims to empty makes a double click do nothing.
    if (m_okNeedsCode && m_list.chosen(m_codeField).toString().trimmed().isEmpty())
        return;
    // Clicking the button keeps the OK handler as the single way to close with Ok.
    btnOK->click();
}

void PickerDialog::reject()
{
    closeWith(*this, ModalResult::Cancel);
}

bool PickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in the grid clicks OK directly, without the empty-code check that a double click
        // goes through.
        if (watched == DBGrid1 && enter) {
            btnOK->click();
            return true;
        }
        // The null check keeps absent search boxes from matching. Enter searches, and Down hands
        // focus to the grid.
        if ((watched == edCodigo || watched == edPesquisa) && watched) {
            if (enter) {
                BitPesquisarClick();
                return true;
            }
            if (key == Qt::Key_Down) {
                DBGrid1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}
