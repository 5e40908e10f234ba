#pragma once

#include "annex_reports/AnnexFrame.h"
#include "annex_reports/AnnexTable.h"

#include <functional>

// How a listing annex is laid over the frame: the table's headings in the page header, one line per
// row of the report's data, and at the end a rule, the closing lines and the signature block.
namespace annex {

// Draws the closing lines into the summary band, from topo down.
using Closing = std::function<void(report::Band &summary, double topo)>;

// The table's total line under the label (Tabela::totais).
Closing totalLine(const Tabela &table, const QString &label = QStringLiteral("Total Geral"), Tabela::Fazer make = {});

// Lays the table on the report: headings at headingsTop of the page header, the detail line, and the
// summary's rule, closing and signatures.
void layOutListing(report::Report &report, const Tabela &table, const Closing &closing,
                   double headingsTop = kAlturaCabecalho - 0.5);

// An annex that is only its table over the rows, totalled under "Total Geral": the frame's report with
// the table (made for the width between the margins) laid out and the rows as its data.
report::Report listingReport(const AnnexLayout &layout, const AnnexChoice &choice, const FrameSource &source,
                             Tabela (*table)(double width), const dataset::ClientDataSet &rows);

}
