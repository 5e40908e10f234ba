#pragma once

#include "dataset/ClientDataSet.h"
#include "db/Database.h"
#include "registries/pickers/Searches.h"
#include "ui/DataSetGrid.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace registries {

// The layout and behaviour the agent and unit search dialogs share: three search options, the typed
// text, "&Pesquisar", the result grid with navigation and counter, "&OK" (result 1) and "&Voltar"
// (result 2, also Esc). The caller reads the chosen row's columns (chosen()) after result 1.
class SearchDialog : public QDialog {
    Q_OBJECT
public:
    enum { ResultOk = 1, ResultVoltar = 2 };

    QGroupBox *RadioGroup1;
    QRadioButton *options[3];
    QLineEdit *MaskEdit1;
    QPushButton *BitBtn3;
    QTableView *DBGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8;
    QLabel *StatusBar1;

    // A column of the chosen row; NULL when there is none.
    db::Value chosen(const QString &column) const;
    SearchOption option() const;
    void setOption(SearchOption option);

    void BitBtn3Click();
    void reject() override;

protected:
    SearchDialog(db::Connection &connection, const QString &caption, QList<ui::GridColumn> columns, QWidget *parent);
    virtual db::Sql statement(SearchOption option, const QString &text) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
    db::Connection &connection() const { return m_connection; }

private:
    void moveTo(int row);
    void ClientDataSet1AfterScroll();

    db::Connection &m_connection;
    dataset::ClientDataSet m_rows;
    ui::DataSetModel *m_model;
};

}
