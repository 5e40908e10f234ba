#pragma once

#include "registries/utilities/ContaCaixa.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Configuração do Elenco Contábil para as Contas Caixa": the court's general cash account of the client record.
class TFrmParamCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamCaixa(db::Connection &connection, QWidget *parent = nullptr);

    QLineEdit *DBEdit1;
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QPushButton *BitBtn1;

    void FormShow();
    void btnOKClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    registries::ContaCaixa m_caixa;
};
