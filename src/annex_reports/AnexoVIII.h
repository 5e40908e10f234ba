#pragma once

#include "annex_reports/AnexoVIIIDados.h"
#include "annex_reports/AnnexFrame.h"

namespace annex {

const AnnexLayout &layoutAnexoVIII();

// ANEXO VIII laid over the frame: one line per commitment and the general total.
report::Report relatorioAnexoVIII(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                  const FrameSource &source);

// "Deseja ocultar os Empenhos de Cancelamento (-) ?": true when the user answers Yes.
bool ocultaCancelamentos();

}

// "RELAÇÃO DE EMPENHOS EMITIDOS": opened by the chooser for one print.
class TFAnexo_VIII_novo {
public:
    explicit TFAnexo_VIII_novo(AnnexChoice choice, QWidget *parent = nullptr)
        : m_choice(std::move(choice))
        , m_parent(parent)
    { }
    void Imprime();

private:
    AnnexChoice m_choice;
    QWidget *m_parent;   // of the preview
};
