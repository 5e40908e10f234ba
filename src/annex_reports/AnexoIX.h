#pragma once

#include "annex_reports/AnexoIXDados.h"
#include "annex_reports/AnnexFrame.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace annex {

const AnnexLayout &layoutAnexoIX();

// ANEXO IX laid over the frame: the kind of payments under the link label, one line per payment and
// the general total.
report::Report relatorioAnexoIX(const AnnexChoice &choice, TiposPagamento tipos, const dataset::ClientDataSet &rows,
                                const FrameSource &source);

// Tells the user that some of the month's payments are not apportioned to their commitments, when so.
// The report follows whatever the answer.
void avisaPagamentosSemRateio(db::Connection &connection, const AnnexChoice &choice);

}

// "Pagamentos Realizados": budget and/or extra-budget payments; closes itself after the preview.
class TFAnexo_IX : public QDialog {
    Q_OBJECT
public:
    explicit TFAnexo_IX(AnnexChoice choice, QWidget *parent = nullptr);

    QLabel *PnTitulo = nullptr;
    QCheckBox *ckOrca = nullptr;          // "ORÇAMENTÁRIA", ticked by default
    QCheckBox *ckExtra = nullptr;         // "EXTRA-ORÇAMENTÁRIA"
    QPushButton *btnOk = nullptr;         // "&OK", enabled while a box is ticked
    QPushButton *btnCancelar = nullptr;   // "&Voltar"

    annex::TiposPagamento tipos() const;
    void FormShow();
    void btnOkClick();
    void Imprime();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AnnexChoice m_choice;
};
