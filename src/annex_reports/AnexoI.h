#pragma once

#include "annex_reports/AnexoIDados.h"
#include "annex_reports/AnnexFrame.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace annex {

const AnnexLayout &layoutAnexoI();

// ANEXO I laid over the frame: one account per page, with its opening balance, its pending items by
// kind with the kind's total, and its final balance. Kinds 1 and 6 carry the balances and print no items.
report::Report relatorioAnexoI(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                               const FrameSource &source);
}

// "Anexo I": the bank account (blank for all) whose reconciliation prints; OK closes after the preview.
class TfrmAnexo_I_Novo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAnexo_I_Novo(AnnexChoice choice, QWidget *parent = nullptr);

    QLabel *PnTitulo = nullptr;
    QLineEdit *edConta = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *RzLabel1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btncancelar = nullptr;

    void FormShow();
    void edContaExit();
    void BitBtn2Click();   // the bank-account search
    void Imprime();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AnnexChoice m_choice;
};
