#pragma once

#include "annex_reports/AnexoXDados.h"
#include "annex_reports/AnnexFrame.h"

namespace annex {

const AnnexLayout &layoutAnexoX();

// ANEXO X laid over the frame: the budget law and forecast revenue in the header, one line per decree
// of the period with its seven columns, their totals and the total supplemented under the law, and the
// three signatures as the client record holds them.
report::Report relatorioAnexoX(const AnnexChoice &choice, const AnexoXDados &dados, const FrameSource &source);

// "TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: 350  ( 35% )"
QString rotuloSuplementado(const AnexoXDados &dados);

}

// "DEMONSTRATIVO DOS CRÉDITOS ADICIONAIS", printed as ANEXO X: opened by the chooser for one print.
// It normalises DESDIS.ESPECIAL before it reads anything; when that fails nothing is changed and the
// error is reported instead of the report.
class TFrmAnexoX_Res1605 {
public:
    explicit TFrmAnexoX_Res1605(AnnexChoice choice, QWidget *parent = nullptr)
        : m_choice(std::move(choice))
        , m_parent(parent)
    { }
    void Imprime();

private:
    AnnexChoice m_choice;
    QWidget *m_parent;   // of the preview
};
