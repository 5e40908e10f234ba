#pragma once

#include "annex_reports/AnexoXIIDados.h"
#include "annex_reports/AnnexFrame.h"

namespace annex {

const AnnexLayout &layoutAnexoXII();

// ANEXO XII laid over the frame: the payables by link group and code, a subtotal per code and the
// general total.
report::Report relatorioAnexoXII(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                 const FrameSource &source);

// "Deseja Relacionar Todos os Empenhos Independente do Exercício ?": true when the user answers Yes.
bool relacionaTodosOsEmpenhos();

}

// "RELAÇÃO DE RESTOS A PAGAR", printed as ANEXO XII: opened by the chooser for one print.
class TFAnexoXIII_Res1605 {
public:
    explicit TFAnexoXIII_Res1605(AnnexChoice choice, QWidget *parent = nullptr)
        : m_choice(std::move(choice))
        , m_parent(parent)
    { }
    void Imprime();

private:
    AnnexChoice m_choice;
    QWidget *m_parent;   // of the preview
};
