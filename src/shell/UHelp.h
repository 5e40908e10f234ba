#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The static help that tells how to relate the cash account in SAGRES after the January files are
// imported. Shown through ShowModalFundo; "&Voltar" (or Esc) closes it.
class TFrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget *parent = nullptr);

    QLabel *Image1;
    QPushButton *btncancelar;
};
