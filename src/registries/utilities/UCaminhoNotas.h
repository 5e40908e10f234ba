#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The text editor the export's status list opens a generated file with ("BLOCO_NOTAS" of "Qorv.ini").
class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget *parent = nullptr);

    QLineEdit *edCaminho;
    QPushButton *btnAbrir;
    QPushButton *btnOK;

    void FormShow();
    void btnAbrirClick();
    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
};
