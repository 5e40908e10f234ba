#pragma once

#include "registries/utilities/Acerto.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Acerta Informações Gerais para Importação": the export month of a programme, an action or a budget
// unit, and the restart of the posting numbering after the court's last registered posting.
class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(db::Connection &connection, QWidget *parent = nullptr);

    registries::Acerto &core() { return m_acerto; }

    QLineEdit *Edit1, *Edit2, *Edit3, *edLanc;
    QComboBox *cboAno, *cboAno2, *cboAno3;
    QPushButton *btnconsulta, *SpeedButton1, *SpeedButton2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *RzBitBtn1;
    QPushButton *spHelp, *btncancelar;

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn3Click();
    void RzBitBtn1Click();
    void btnconsultaClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    struct Caixa {
        registries::Acerto::Cadastro cadastro;
        QLineEdit *codigo;
        QComboBox *mes;
    };
    const Caixa &caixa(registries::Acerto::Cadastro cadastro) const;
    void acerta(const Caixa &caixa);
    void consulta(const Caixa &caixa);

    db::Connection &m_connection;
    registries::Acerto m_acerto;
    QList<Caixa> m_caixas;
};
