#pragma once

#include "registries/utilities/ContaCorrente.h"

#include <QDialog>

class DateEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
namespace ui {
class DataSetModel;
}

// "Acerta Conta Corrente para Exportar para o  SAGRES": the month in which each bank account goes in
// the court's bank-account file, set per account in the grid or for every listed account, then saved.
class TfrmContaCorrentePI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(db::Connection &connection, QWidget *parent = nullptr);
    ~TfrmContaCorrentePI() override;

    registries::ContaCorrente &core() { return m_contas; }

    QComboBox *cboEnt;
    QLineEdit *edConta;
    QPushButton *BitAplicar;
    QTableView *wwDBGrid1;
    DateEdit *EvDateEdit1;
    QPushButton *BitAlterar;
    QPushButton *spHelp;
    QPushButton *btnOK;
    QPushButton *btncancelar;

    void FormShow();
    void BitAplicarClick();
    void BitAlterarClick();
    void btnOKClick();
    void btncancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void carregaLista();

    registries::ContaCorrente m_contas;
    ui::DataSetModel *m_model;
};
