#pragma once

#include "annex_reports/AnexoXVDados.h"
#include "annex_reports/AnnexFrame.h"

namespace annex {

const AnnexLayout &layoutAnexoXV();

// ANEXO XV laid over the frame: one line per agreement, its object wrapped, and the general total.
report::Report relatorioAnexoXV(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                const FrameSource &source);
}

// "RELAÇÃO DE CONVÊNIOS FIRMADOS": opened by the chooser for one print.
class TFAnexoXV {
public:
    explicit TFAnexoXV(AnnexChoice choice, QWidget *parent = nullptr)
        : m_choice(std::move(choice))
        , m_parent(parent) { }
    void Imprime();

private:
    AnnexChoice m_choice;
    QWidget *m_parent;   // of the preview
};
