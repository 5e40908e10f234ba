/*
 * Turns the error log into the error report. The rows are copied into a dataset in logged order,
 * then grouped by TIPO and then ID, with each row's error and solution in the detail band. The
 * client lines come from report parameters filled from CabecalhoRelatorio, not from a header
 * record as in the listings.
 */
#include "sagres_export/RelatorioErros.h"

using report::Band;
using report::Element;
using report::Group;

namespace sagres {

report::Report Relatorio(const std::vector<LinhaErro> &log, const CabecalhoRelatorio &cabecalho)
{
    report::Report r;
    r.title = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");
    r.zoom = report::PreviewZoom::PageWidth;
    r.noDataMessage = QString();

    r.setParameter(QStringLiteral("EXERCICIO"), QStringLiteral("Exercício: ") + cabecalho.exercicio);
    r.setParameter(QStringLiteral("CLNT1"), cabecalho.CLNT1);
    r.setParameter(QStringLiteral("ENDERE"), cabecalho.ENDERE);
    r.setParameter(QStringLiteral("CGC"), cabecalho.CGC);

    r.pageHeader = Band(34);
    r.pageHeader.add(Element::parameter(QStringLiteral("CLNT1"), {0, 0, 197, 6}).center().bold().pointSize(12));
    r.pageHeader.add(Element::parameter(QStringLiteral("ENDERE"), {0, 6, 197, 5}).center().pointSize(8));
    r.pageHeader.add(Element::parameter(QStringLiteral("CGC"), {0, 11, 197, 5}).center().pointSize(8));
    // The report title is drawn as the header label, so r.title must be set before this line.
    r.pageHeader.add(Element::label(r.title, {0, 18, 197, 6}).center().bold().pointSize(11));
    r.pageHeader.add(Element::parameter(QStringLiteral("EXERCICIO"), {0, 26, 100, 5}).pointSize(8));
    r.pageHeader.add(Element::pageNumber({147, 26, 50, 5}).right().pointSize(8));
    r.pageHeader.add(Element::line({0, 32.5, 197, 32.5}));

    Group tipo;
    tipo.keyColumn = QStringLiteral("TIPO");
    // The TIPO group has a zero-high header and prints nothing of its own; TIPO is shown beside ID
    // in the ID group's header.
    tipo.header = Band(0);
    Group id;
    id.keyColumn = QStringLiteral("ID");
    id.header = Band(6);
    // A tinted box behind the Tipo/ID line sets each group header apart from the detail rows.
    id.header.add(Element::box({0, 0.5, 197, 5}, QColor(0xE2, 0xF1, 0xF1)));
    id.header.add(Element::label(QStringLiteral("Tipo:"), {1, 1, 12, 4}).bold().pointSize(8));
    id.header.add(Element::field(QStringLiteral("TIPO"), {13, 1, 110, 4}).pointSize(8));
    id.header.add(Element::label(QStringLiteral("ID:"), {125, 1, 8, 4}).bold().pointSize(8));
    id.header.add(Element::field(QStringLiteral("ID"), {133, 1, 63, 4}).pointSize(8));
    r.groups = {tipo, id};

    // Each row takes 10 units: the error at 0.5 and the solution at 5, both wrapping within 177
    // units.
    r.detail = Band(10);
    r.detail.add(Element::label(QStringLiteral("Erro:"), {4, 0.5, 16, 4}).bold().pointSize(8));
    r.detail.add(Element::field(QStringLiteral("ERRO"), {20, 0.5, 177, 4}).pointSize(8).wrap());
    r.detail.add(Element::label(QStringLiteral("Solução:"), {4, 5, 16, 4}).bold().pointSize(8));
    r.detail.add(Element::field(QStringLiteral("SOLUCAO"), {20, 5, 177, 4}).pointSize(8).wrap());

    r.pageFooter = Band(4);
    r.pageFooter.add(Element::line({0, 1, 197, 1}));

    // The column names and their order match the values in appendRow and the field layout that
    // LogErros::salva writes.
    r.data = dataset::ClientDataSet({QStringLiteral("SEQ"), QStringLiteral("STATUS"), QStringLiteral("TIPO"),
                                     QStringLiteral("ID"), QStringLiteral("ERRO"), QStringLiteral("SOLUCAO")});
    for (const LinhaErro &l : log)
        r.data.appendRow({db::Value(l.SEQ), db::Value(l.STATUS), db::Value(l.TIPO), db::Value(l.ID), db::Value(l.ERRO),
                          db::Value(l.SOLUCAO)});
    return r;
}

}
