#pragma once

#include "annex_reports/AnexoVIDados.h"
#include "annex_reports/AnnexFrame.h"

class TfrmAnexosTCE;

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
    explicit TFrmAnexo_VI_novo(TfrmAnexosTCE &chooser) : m_chooser(chooser) { }
    void Imprime();

private:
    TfrmAnexosTCE &m_chooser;
};
