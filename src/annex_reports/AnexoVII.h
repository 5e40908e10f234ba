#pragma once

#include "annex_reports/AnexoVIIDados.h"
#include "annex_reports/AnnexFrame.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace annex {

const AnnexLayout &layoutAnexoVII();

// ANEXO VII laid over the frame: the opening balance under the headings of every page, one line per
// posting with its running balance, and the closing balance.
report::Report relatorioAnexoVII(const AnnexChoice &choice, const AnexoVIIDados &dados, const FrameSource &source);

}

// "ANEXO VII - Demonstrativo da Conta Caixa": the print option, printed as often as wanted until "Sair".
class TFrmAnexo_VII_novo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAnexo_VII_novo(AnnexChoice choice, QWidget *parent = nullptr);

    QLabel *PnTitulo = nullptr;
    QRadioButton *caixaEBancos = nullptr;   // RadioGroup1, item 0 (the default)
    QRadioButton *soCaixas = nullptr;       // RadioGroup1, item 1
    QPushButton *BitBtn1 = nullptr;         // "&Imprimir"
    QPushButton *btnCancelar = nullptr;     // "Sair"

    annex::OpcaoCaixa opcao() const;
    void FormShow();   // the caption with the entity
    void Imprime();

protected:
    void showEvent(QShowEvent *event) override;

private:
    AnnexChoice m_choice;
};
