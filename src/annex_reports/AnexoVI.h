#pragma once

#include "annex_reports/AnexoVIDados.h"
#include "annex_reports/AnnexFrame.h"

namespace annex {

const AnnexLayout &layoutAnexoVI();

// ANEXO VI laid over the frame: a group per budget unit (kept on one page, its header repeating the
// unit, the reference and the column headings), the unit totals and the general total.
report::Report relatorioAnexoVI(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                const FrameSource &source);
}

// "DEMONSTRATIVO DA EXECUÇÃO DA DESPESA ORÇAMENTÁRIA": opened by the chooser for one print.
class TFrmAnexo_VI_novo {
public:
    explicit TFrmAnexo_VI_novo(AnnexChoice choice, QWidget *parent = nullptr)
        : m_choice(std::move(choice))
        , m_parent(parent)
    { }
    void Imprime();

private:
    AnnexChoice m_choice;
    QWidget *m_parent;   // of the preview
};
