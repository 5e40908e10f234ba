/*
 * Sets up the report every annex starts from. It fixes the paper and margins, builds the
 * page-header band, and fills the header's parameters from the choice and the client record. The
 * header's elements and relatorioAnexo share parameter names: each name put in the band must be
 * given a value in the report. adicionaAssinaturas reads the four signature parameters that
 * relatorioAnexo sets. printFromForm wraps a form's print so that its exception ends as a standard
 * error message.
 */
#include "annex_reports/AnnexFrame.h"

#include "report/output/PreviewDialog.h"
#include "shell/BaseDados.h"
#include "shell/ErroPadrao.h"

using report::Element;

namespace annex {

namespace {

// Used to hide the link line when its label came out empty.
bool notEmpty(const report::Context &c, const QString &parameter)
{
    return !c.parameter(parameter).toString().isEmpty();
}

// Positions are in mm from the band's top. The rule at 35.5 closes the header just above
// kAlturaCabecalho (36), where the annex's headings begin. On the row at 30.5, the entity takes
// the left 60% of the width and the reference the right 40%.
report::Band cabecalho(const AnnexLayout &layout, double w)
{
    report::Band band(kAlturaCabecalho);
    band.add(Element::pageNumber({0, 0, 40, 3.5}).pointSize(6));
    band.add(Element::parameter(QStringLiteral("ppresolucao"), {w - 140, 0, 140, 3.5}).pointSize(7).italic().right());
    band.add(Element::header(QStringLiteral("CLNT1"), {0, 4, w, 6.5}).pointSize(14).bold().center());
    band.add(Element::header(QStringLiteral("END_CGC"), {0, 10.5, w, 4}).pointSize(8).center());
    band.add(Element::label(layout.numero, {0, 15, w, 6.5}).pointSize(14).bold().center());
    band.add(Element::parameter(QStringLiteral("lblPeriodo"), {0, 21.5, w, 4.5}).pointSize(10).bold().center());
    // Without a chosen group the link line is still there but hidden, so the space from 26 to 30
    // stays blank.
    if (layout.vinculo)
        band.add(Element::parameter(QStringLiteral("ppVinc"), {0, 26, w, 4})
                     .pointSize(8)
                     .center()
                     .visibleWhen([](const report::Context &c) { return notEmpty(c, QStringLiteral("ppVinc")); }));
    band.add(Element::parameter(QStringLiteral("ppEntidade"), {0, 30.5, w * 0.6, 4}).pointSize(8).bold());
    if (layout.referenciaNoCabecalho)
        band.add(
            Element::parameter(QStringLiteral("LReferencia"), {w * 0.6, 30.5, w * 0.4, 4}).pointSize(8).bold().right());
    else
        band.add(
            Element::label(QStringLiteral("Referência : "), {w * 0.6, 30.5, w * 0.4, 4}).pointSize(8).bold().right());
    band.add(Element::line({0, 35.5, w, 35.5}));
    return band;
}

}

FrameSource fonteDoSistema()
{
    return {dm->qrCliente(), dm->cdsCabRel(), TituloResolucao};
}

double larguraUtil(const report::Report &report)
{
    return report.page.printable().width();
}

// The margins must be set before larguraUtil is called for the header, otherwise its width would
// ignore them.
report::Report relatorioAnexo(const AnnexLayout &layout, const AnnexChoice &choice, const FrameSource &source)
{
    report::Report r;
    r.title = layout.numero;
    r.page.paper = layout.paper;
    r.page.orientation = layout.orientation;
    r.page.margins = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.pageHeader = cabecalho(layout, larguraUtil(r));
    r.headerRecord = source.cabecalho;

    const QString exercicio = source.cliente.text(QStringLiteral("MEXER"));
    r.setParameter(QStringLiteral("ppresolucao"), source.resolucao);
    r.setParameter(QStringLiteral("lblPeriodo"), layout.titulo);
    // With mes 0 the month name is empty, giving "Referência :  DE 2013".
    r.setParameter(QStringLiteral("LReferencia"), layout.referencia == Referencia::Mensal
                                                      ? referenciaMensal(choice.mes, exercicio)
                                                      : referenciaAnual(exercicio));
    r.setParameter(QStringLiteral("ppEntidade"), rotuloEntidade(choice));
    if (layout.vinculo)
        r.setParameter(QStringLiteral("ppVinc"), rotuloVinculo(choice));

    // All four labels are always set, empty when the layout lists fewer fields or an empty name,
    // so the signature elements always find their parameter.
    static const char *const labels[] = {"ppLGestor", "ppLCGestor", "ppLContabilista", "ppLCRC"};
    for (int i = 0; i < 4; ++i) {
        const QString field = layout.assinaturas.value(i);
        r.setParameter(QString::fromLatin1(labels[i]),
                       field.isEmpty() ? QString() : source.cliente.text(field).toUpper());
    }
    return r;
}

void adicionaAssinaturas(report::Band &band, double top, double w)
{
    const double col = w / 2;
    const double y = top + 12;   // room to sign above the line
    for (int side = 0; side < 2; ++side) {
        const double x = side * col + col * 0.15;
        const double lw = col * 0.7;
        band.add(Element::line({x, y, x + lw, y}));
        band.add(Element::parameter(QString::fromLatin1(side ? "ppLContabilista" : "ppLGestor"), {x, y + 0.5, lw, 4})
                     .pointSize(8)
                     .bold()
                     .center());
        band.add(Element::parameter(QString::fromLatin1(side ? "ppLCRC" : "ppLCGestor"), {x, y + 4.5, lw, 4})
                     .pointSize(7)
                     .center());
    }
    band.height = std::max(band.height, top + kAlturaAssinaturas);
}

void mostra(const report::Report &report, QWidget *parent)
{
    report::preview(report, parent);
}

// Only std::exception is caught and turned into a message; any other exception passes on to the
// caller.
bool printFromForm(const std::function<void()> &print)
{
    try {
        print();
        return true;
    } catch (const std::exception &e) {
        showStandardError(QString::fromLocal8Bit(e.what()));
        return false;
    }
}
}
