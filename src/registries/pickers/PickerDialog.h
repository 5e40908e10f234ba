#pragma once

#include "registries/pickers/PickList.h"
#include "ui/DataSetGrid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace registries {

// How a picker looks: each picker fills one of these.
struct PickerLayout {
    QString caption;
    QString title;   // the title panel pNome (callers may change it)
    QList<ui::GridColumn> columns;
    bool searchBoxes = false;   // "Código:" prefix, "Descrição:" words and "Pesquisa"
    bool rowCount = false;      // a status bar with "<n> Registro Encontrados"
    QString stripCaption;       // the label before lblStatus on the bottom strip ("" for none)
    bool helpButton = false;    // shows the court-table update message
    ui::RowColours colours = ui::RowColours::lists();
    bool okNeedsCode = false;                       // a double click chooses only a row whose code is not empty
    QString codeField = QStringLiteral("CODIGO");   // searched by prefix
    QString descriptionField = QStringLiteral("DESCRICAO");   // searched by words
    bool sortByTitle = false;   // a click on a column's title sorts by it, ascending then descending
};

// The dialog the code pickers share: a list the user cannot change, searched by code prefix and
// description words, "&OK" (result 1) and "&Voltar" (result 2, also Esc). The caller sets lblStatus
// (and edCodigo where it pre-filters), shows it with ShowModalFundo and, after result 1, takes
// list().chosen(...) when list().hasChoice(). The rows are loaded when the dialog is shown; a
// picker whose rows cannot be loaded closes at once with result 2.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    enum { ResultOk = 1, ResultVoltar = 2 };

    PickList &list() { return m_list; }

    QLabel *pNome;
    QLineEdit *edCodigo = nullptr;     // with searchBoxes
    QLineEdit *edPesquisa = nullptr;   // with searchBoxes
    QPushButton *BitPesquisar = nullptr;
    QTableView *DBGrid1;
    QLabel *lblStatus;
    QLabel *StatusBar1 = nullptr;   // with rowCount
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QPushButton *spHelp = nullptr;

    void BitPesquisarClick();
    void DBGrid1TitleClick(int column);   // with sortByTitle
    void reject() override;

protected:
    PickerDialog(const PickerLayout &layout, QWidget *parent);
    // Fills list().rows() when the dialog shows; false closes it with result 2.
    virtual bool load() = 0;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseIfCode();
    void countRows();

    PickList m_list;
    ui::DataSetModel *m_model;
    bool m_okNeedsCode;
    QString m_codeField;
    bool m_sortByTitle;
    bool m_shown = false;
};

}
