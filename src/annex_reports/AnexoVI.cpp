/*
 * Lays ANEXO VI in landscape over the shared annex frame. Each budget unit (CODLO) gets a group
 * whose header repeats the unit, the reference and the column headings, followed by a detail line
 * per row, the unit footer and a general total with signatures. The headings, details and totals
 * are all placed from one column list, so their x positions line up. The form's print reads the
 * rows for its choice and previews the report.
 */
#include "annex_reports/AnexoVI.h"

#include "shell/BaseDados.h"

using report::Element;

namespace {

struct Coluna {
    const char *campo = nullptr;   // nullptr: an empty column ("FR")
    QStringList titulo;            // heading lines, top to bottom (an empty line leaves room for a spanning heading)
    double largura = 0;            // an amount column's is worked out: the width the others leave, shared
    bool valor = false;            // an amount, summed in the totals
};

const double kTexto = 6.0;       // point size of rows and headings
const double kLinha = 3.2;       // detail height
const double kTopoTitulos = 9;   // headings inside the unit header
// The heading block is split into three lines of 3.2 each, one per heading line.
const double kAlturaTitulos = 9.6;

// The six fixed columns take 6+10+10+12+14+22 = 74, and the ten amount columns share the rest
// equally. For example, a usable width of 250 gives (250 − 74) / 10 = 17.6 each.
std::vector<Coluna> colunas(double largura)
{
    std::vector<Coluna> c = {
        {.titulo = {QStringLiteral("FR")}, .largura = 6},
        {.campo = "FUNCAO", .titulo = {QStringLiteral("Função")}, .largura = 10},
        {.campo = "SUBFUNCAO", .titulo = {QStringLiteral("Sub-"), QStringLiteral("Função")}, .largura = 10},
        {.campo = "PROGRAMA", .titulo = {QStringLiteral("Programa")}, .largura = 12},
        {.campo = "PROJATIV", .titulo = {QStringLiteral("Projeto/"), QStringLiteral("Atividade")}, .largura = 14},
        {.campo = "CATEC", .titulo = {QStringLiteral("Elemento"), QStringLiteral("de Despesa")}, .largura = 22},
        {.campo = "DotacaoAtu",
         .titulo = {QStringLiteral("Total de"), QStringLiteral("Créditos"), QStringLiteral("Disponíveis")},
         .valor = true},
        {.campo = "Suplementacao",
         .titulo = {QStringLiteral("Suplemen"), QStringLiteral("-tação ou"), QStringLiteral("Anulação")},
         .valor = true},
        {.campo = "EmpMes", .titulo = {QString(), QStringLiteral("No Mês")}, .valor = true},
        {.campo = "EmpAcu", .titulo = {QString(), QStringLiteral("Até o Mês")}, .valor = true},
        {.campo = "EmpAnuMes", .titulo = {QString(), QStringLiteral("No Mês")}, .valor = true},
        {.campo = "EmpAnuAcu", .titulo = {QString(), QStringLiteral("Até o Mês")}, .valor = true},
        {.campo = "SaldoDisponivel",
         .titulo = {QStringLiteral("Saldo dos"), QStringLiteral("Créditos"), QStringLiteral("Disponíveis")},
         .valor = true},
        {.campo = "SubPagMes", .titulo = {QString(), QStringLiteral("No Mês")}, .valor = true},
        {.campo = "SubPagAcu", .titulo = {QString(), QStringLiteral("Até o Mês")}, .valor = true},
        {.campo = "RestosPagar",
         .titulo = {QStringLiteral("Saldo do"), QStringLiteral("Empenho ou"), QStringLiteral("Restos à Pagar")},
         .valor = true},
    };
    double fixa = 0;
    int valores = 0;
    for (const Coluna &col : c) {
        fixa += col.largura;
        // A bool adds 1 for each amount column, so this counts them.
        valores += col.valor;
    }
    for (Coluna &col : c)
        if (col.valor)
            col.largura = (largura - fixa) / valores;
    return c;
}

// Headings spanning two amount columns: the first column's index and the text.
const std::pair<int, const char *> kTitulosDuplos[] = {
    {8, "Despesa Empenhada"}, {10, "Despesa Anulada"}, {13, "Despesa Realizada"}};

// Draws a rule, then each column's non-empty heading lines, stacked by thirds of the block. It
// records every column's left x so that the spanning headings can be placed over it.
void titulos(report::Band &band, const std::vector<Coluna> &cols, double topo, double largura)
{
    band.add(Element::line({0, topo, largura, topo}));
    double x = 0;
    std::vector<double> xs;
    for (const Coluna &col : cols) {
        xs.push_back(x);
        const double altura = kAlturaTitulos / 3;
        for (int i = 0; i < col.titulo.size(); ++i)
            if (!col.titulo[i].isEmpty())
                band.add(Element::label(col.titulo[i], {x, topo + 0.3 + i * altura, col.largura, altura})
                             .pointSize(kTexto)
                             .bold()
                             .center());
        x += col.largura;
    }
    // Indices 8, 10 and 13 are EmpMes, EmpAnuMes and SubPagMes. Each heading covers that column
    // and the next one, whose first heading lines are empty. Twice the first column's width is
    // enough because all amount columns share one width.
    for (const auto &[first, text] : kTitulosDuplos)
        band.add(Element::label(QString::fromUtf8(text),
                                {xs[first], topo + 0.3, cols[first].largura * 2, kAlturaTitulos / 3})
                     .pointSize(kTexto)
                     .bold()
                     .center());
    // The closing rule sits 0.4 below the heading block.
    band.add(Element::line({0, topo + kAlturaTitulos + 0.4, largura, topo + kAlturaTitulos + 0.4}));
}

// The amount columns of a row as sums (unit footer, general total) or as the row's values (detail).
void valores(report::Band &band, const std::vector<Coluna> &cols, double topo, bool soma)
{
    double x = 0;
    for (const Coluna &col : cols) {
        // The FR column has no field and is never printed. Totals print only the amount columns,
        // while the detail also prints the text columns centred.
        if (col.campo && (col.valor || !soma)) {
            const QString campo = QString::fromLatin1(col.campo);
            // Each field is 0.5 narrower than its column, so a right-aligned amount stops short of
            // the next column.
            const QRectF rect(x, topo, col.largura - 0.5, kLinha);
            Element e = soma ? Element::sum(campo, rect) : Element::field(campo, rect);
            e.pointSize(kTexto).bold(soma);
            if (col.valor)
                e.format(report::amount()).right();
            else
                e.center();
            band.add(std::move(e));
        }
        // x advances for skipped columns too, keeping every field under its heading.
        x += col.largura;
    }
}

}

namespace annex {

const AnnexLayout &layoutAnexoVI()
{
    // On Letter landscape the page header leaves out the reference, because each unit header
    // prints LReferencia.
    static const AnnexLayout layout{
        .numero = QStringLiteral("ANEXO VI"),
        .titulo = QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA DESPESA ORÇAMENTÁRIA"),
        .paper = report::Paper::Letter,
        .orientation = report::Orientation::Landscape,
        .vinculo = true,
        .referenciaNoCabecalho = false   // each unit's header carries it
    };
    return layout;
}

report::Report relatorioAnexoVI(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoVI(), choice, source);
    const double w = larguraUtil(r);
    const auto cols = colunas(w);

    // A new group starts whenever CODLO changes, so the rows must come sorted by unit first.
    // dadosAnexoVI orders them by x.codlo.
    report::Group unidade;
    unidade.keyColumn = QStringLiteral("CODLO");
    unidade.keepTogether = true;
    report::Band &h = unidade.header;
    // The height is 9 + 9.6 + 1 = 19.6. The unit line sits at 1, the reference value at 4.5 and
    // the headings from 9.
    h.height = kTopoTitulos + kAlturaTitulos + 1;
    h.add(Element::label(QStringLiteral("Código"), {0, 1, 14, 3.5}).pointSize(7).bold());
    h.add(Element::field(QStringLiteral("CODLO"), {14, 1, 18, 3.5}).pointSize(7));
    h.add(Element::label(QStringLiteral("Unidade Orçamentária"), {34, 1, 32, 3.5}).pointSize(7).bold());
    // The name field runs from 66 up to the 60 reserved at the right for the reference. At a width
    // of 250 that is 124.
    h.add(Element::field(QStringLiteral("NOMEUNIDADE"), {66, 1, w - 66 - 60, 3.5}).pointSize(7));
    h.add(Element::label(QStringLiteral("Referência :"), {w - 60, 1, 60, 3.5}).pointSize(7).bold().right());
    h.add(Element::parameter(QStringLiteral("LReferencia"), {w - 60, 4.5, 60, 3.5}).pointSize(7).right());
    titulos(h, cols, kTopoTitulos, w);

    report::Band &f = unidade.footer;
    f.height = kLinha + 2;
    f.add(Element::line({0, 0.5, w, 0.5}));
    f.add(Element::label(QStringLiteral("TOTAL DA UNIDADE"), {0, 1, 60, kLinha}).pointSize(kTexto).bold());
    // The sums sit at 1, just under the rule drawn at 0.5.
    valores(f, cols, 1, true);
    r.groups.push_back(std::move(unidade));

    r.detail.height = kLinha;
    valores(r.detail, cols, 0, false);

    r.summary.height = kLinha + 2;
    r.summary.add(Element::line({0, 0.5, w, 0.5}));
    r.summary.add(Element::label(QStringLiteral("TOTAL GERAL"), {0, 1, 60, kLinha}).pointSize(kTexto).bold());
    valores(r.summary, cols, 1, true);
    // The signatures start at kLinha + 4 = 7.2, under the general total line.
    adicionaAssinaturas(r.summary, kLinha + 4, w);

    // The rows must carry CODLO, NOMEUNIDADE and every field named in colunas.
    r.data = rows;
    return r;
}

}

void TFrmAnexo_VI_novo::Imprime()
{
    const auto rows = annex::dadosAnexoVI(dm->Conexao, m_choice);
    annex::mostra(annex::relatorioAnexoVI(m_choice, rows, annex::fonteDoSistema()), m_parent);
}
