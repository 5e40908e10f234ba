#pragma once

#include "annex_reports/AnexoVDados.h"
#include "annex_reports/AnnexFrame.h"

namespace annex {

const AnnexLayout &layoutAnexoV();

// ANEXO V laid over the frame: one line per level code, the period's totals and the signatures.
report::Report relatorioAnexoV(const AnnexChoice &choice, const AnexoVDados &dados, const FrameSource &source);

}

// "DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA": opened by the chooser for one print.
class TFrmAnexo_V_novo {
public:
    explicit TFrmAnexo_V_novo(AnnexChoice choice, QWidget *parent = nullptr)
        : m_choice(std::move(choice))
        , m_parent(parent)
    { }
    void Imprimir();

private:
    AnnexChoice m_choice;
    QWidget *m_parent;   // of the preview
};
