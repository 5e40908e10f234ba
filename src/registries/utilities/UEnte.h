#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Parâmetros de Configuração ...": the transferring unit and the extra-budget codes of the transfers,
// kept in "TCEPIPARAM.ini".
class TFrmEnte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnte(QWidget *parent = nullptr);

    QLineEdit *edEnte;
    QLineEdit *edReceita;
    QLineEdit *edDespesa;
    QGroupBox *grupoLicitacao;
    QCheckBox *chLicita;
    QPushButton *btnOK;
    QPushButton *btncancelar;

    void FormShow();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
};
