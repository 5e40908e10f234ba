#pragma once

#include "annex_reports/AnnexChoice.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Record.h"
#include "report/Report.h"

#include <QStringList>
#include <functional>

class QWidget;

// What every annex report shares: paper and margins, the page header (page N of M, resolution,
// municipality, address, annex number, title, link, entity and reference), the signature block from the
// client record, and how the report reaches the screen. Each annex adds only its rows and bands.
namespace annex {

enum class Referencia { Mensal, Anual };

// One row of the frame's table of annexes.
struct AnnexLayout {
    QString numero;   // "ANEXO VI"
    QString titulo;   // printed in capitals under the annex number
    report::Paper paper = report::Paper::Letter;
    report::Orientation orientation = report::Orientation::Portrait;
    Referencia referencia = Referencia::Mensal;
    bool vinculo = false;   // the link label under the title
    // Client-record fields of the signatures: name and title on the left, name and title on the right.
    QStringList assinaturas = {QStringLiteral("AUTORIZN"), QStringLiteral("AUTORIZC"), QStringLiteral("CONN"),
                               QStringLiteral("CON")};
    // false: the reference goes elsewhere in the annex and the header shows only "Referência : ".
    bool referenciaNoCabecalho = true;
};

// The values the frame prints besides the annex's rows.
struct FrameSource {
    dataset::Record cliente;     // the client record CADCLI
    dataset::Record cabecalho;   // the report-header record (CLNT1, END_CGC, ...)
    QString resolucao;           // TituloResolucao
};

// The data module's client record, report header and resolution caption.
FrameSource fonteDoSistema();

// Height of the frame's page header above the annex's own column headings, in mm.
constexpr double kAlturaCabecalho = 36;
// Height of the signature block.
constexpr double kAlturaAssinaturas = 24;

// A report with the frame's page, page header and parameters; the annex appends its headings to
// pageHeader (from kAlturaCabecalho down), its bands and its rows.
report::Report relatorioAnexo(const AnnexLayout &layout, const AnnexChoice &choice, const FrameSource &source);

// Width between the margins.
double larguraUtil(const report::Report &report);

// Adds the signature block to a band at the given height, growing the band to hold it.
void adicionaAssinaturas(report::Band &band, double top, double width);

// The screen preview; returns when the user closes it.
void mostra(const report::Report &report, QWidget *parent = nullptr);

// Runs a form's print and reports its failure here: the form runs its own modal loop, so nothing past it
// would see the error. True when the print went through.
bool printFromForm(const std::function<void()> &print);
}
