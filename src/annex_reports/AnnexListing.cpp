/*
 * Lays a Tabela over the frame's report in a fixed order: headings into the page header, one field
 * line into detail, then a rule, the closing and the signatures into summary.
 */
#include "annex_reports/AnnexListing.h"

using report::Element;

namespace annex {

// Captures the table by reference, so the Closing must not outlive the table. listingReport uses
// it only inside layOutListing, while its local table still exists.
Closing totalLine(const Tabela &table, const QString &label, Tabela::Fazer make)
{
    return [&table, label, make](report::Band &summary, double topo) { table.totais(summary, topo, label, make); };
}

void layOutListing(report::Report &report, const Tabela &table, const Closing &closing, double headingsTop)
{
    const double w = larguraUtil(report);
    table.titulos(report.pageHeader, headingsTop);
    table.linha(report.detail, 0.2);
    report.detail.height += 0.4;   // a little air between the lines
    report.summary.add(Element::line({0, 0.5, w, 0.5}));
    closing(report.summary, 1);
    // Signatures start 3 below one table line, leaving room for the total line drawn at 1.
    adicionaAssinaturas(report.summary, table.alturaLinha() + 3, w);
}

report::Report listingReport(const AnnexLayout &layout, const AnnexChoice &choice, const FrameSource &source,
                             Tabela (*table)(double width), const dataset::ClientDataSet &rows)
{
    report::Report r = relatorioAnexo(layout, choice, source);
    const Tabela t = table(larguraUtil(r));
    // The default headingsTop, 35.5, puts the headings' top rule on the frame's closing rule.
    layOutListing(r, t, totalLine(t));
    r.data = rows;
    return r;
}

}
