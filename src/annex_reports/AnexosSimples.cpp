/*
 * Prints blank forms for annexes III, IV, XIII and XIV, to be filled in by hand. Each annex has a
 * Forma: relative column widths, two rows of heading cells, and optionally a summary block and a
 * total line. porAnexo picks both the Forma and the page layout from the enum.
 * relatorioAnexoSimples draws the headings into the page header and gives the detail band one
 * empty numbered row per requested line. It then stacks the summary blocks and the signatures.
 * AnexoSimplesForm::Imprime gets the number of lines from linhasAnexoSimples before building the
 * report.
 */
#include "annex_reports/AnexosSimples.h"

#include "shell/BaseDados.h"

#include <numeric>

using report::Element;

namespace {

using annex::AnexoSimples;

// A heading cell: its first column, how many columns it spans, its row (0 top, 1 bottom) and how many
// rows it takes.
struct Titulo {
    // coluna and span index the column edges that posicoes returns, so coluna + span must not
    // exceed the number of widths.
    int coluna, span, linha, linhas;
    const char *texto;
};

struct Forma {
    std::vector<double> larguras;   // relative column widths
    std::vector<Titulo> titulos;
    const char *resumo;   // the summary's line, or nullptr
    std::vector<const char *> resumoTitulos;
    const char *total = nullptr;   // a total line without values under the first column
};

const double kLinhaTitulo = 5;

// The RPPS debts and credits forms share their columns: competence, base, and four patronal/servant pairs.
std::vector<Titulo> titulosRpps()
{
    // "Competência" takes both rows of column 0. "Alíquota %" spans columns 2 and 3 on row 0, with
    // "Patronal" and "Servidor" below it on row 1. The ten columns match the forms' ten widths.
    return {{0, 1, 0, 2, "Competência"},      {1, 1, 0, 1, "Base de"},  {1, 1, 1, 1, "cálculo R$"},
            {2, 2, 0, 1, "Alíquota %"},       {2, 1, 1, 1, "Patronal"}, {3, 1, 1, 1, "Servidor"},
            {4, 2, 0, 1, "Valor Devido R$"},  {4, 1, 1, 1, "Patronal"}, {5, 1, 1, 1, "Servidor"},
            {6, 2, 0, 1, "Valor Pago R$"},    {6, 1, 1, 1, "Patronal"}, {7, 1, 1, 1, "Servidor"},
            {8, 2, 0, 1, "Saldo a Pagar R$"}, {8, 1, 1, 1, "Patronal"}, {9, 1, 1, 1, "Servidor"}};
}

// The one of four things that belongs to the annex.
template <typename T>
const T &porAnexo(AnexoSimples anexo, const T &iii, const T &iv, const T &xiii, const T &xiv)
{
    // XIV is left to the return after the switch, so any value not listed also gets the XIV entry.
    switch (anexo) {
    case AnexoSimples::III: return iii;
    case AnexoSimples::IV: return iv;
    case AnexoSimples::XIII: return xiii;
    case AnexoSimples::XIV: break;
    }
    return xiv;
}

const Forma &forma(AnexoSimples anexo)
{
    // Each form is built once, on the first call of forma, and returned by reference.
    static const Forma III{{1.2, 1.2, 1, 1, 1, 1, 1, 1, 1, 1},
                           titulosRpps(),
                           "Relação dos Débitos Junto ao RPPS-Parcelamentos",
                           {"Data do acordo", "Nº Parcelas", "Saldo Inicial R$", "Valor Pago R$", "Saldo a Pagar R$"}};
    static const Forma IV{
        {1.2, 1.2, 1, 1, 1, 1, 1, 1, 1, 1},
        titulosRpps(),
        "Relação de Crédito Junto ao Executivo e Legislativo - Parcelamento",
        {"Data do acordo", "Nº Parcelas", "Valor Parcelado R$", "Crédito Recebido R$", "Crédito a Receber R$"}};
    // XIII has no summary block, only a "Total Geral" box under its first column.
    static const Forma XIII{{3, 1, 1},
                            {{0, 1, 0, 2, "Nome do Município Participante"},
                             {1, 2, 0, 1, "VALOR RECEBIDO - R$"},
                             {1, 1, 1, 1, "No mês"},
                             {2, 1, 1, 1, "Acumulado"}},
                            nullptr,
                            {},
                            "Total Geral"};
    static const Forma XIV{{0.8, 1, 1.4, 1, 1, 1.2},
                           {{0, 1, 0, 2, "Lei Nº"},
                            {1, 1, 0, 1, "PROCESSO"},
                            {1, 1, 1, 1, "LICITATÓRIO"},
                            {2, 1, 0, 1, "CNPJ DA EMPRESA"},
                            {2, 1, 1, 1, "REALIZADORA DA SELEÇÃO"},
                            {3, 1, 0, 1, "PUBLICAÇÃO"},
                            {3, 1, 1, 1, "EDITAL"},
                            {4, 1, 0, 1, "PUBLICAÇÃO"},
                            {4, 1, 1, 1, "CONVOCAÇÃO"},
                            {5, 1, 0, 1, "DATA PUBLICAÇÃO"},
                            {5, 1, 1, 1, "DA CONVOCAÇÃO"}},
                           nullptr,
                           {}};
    return porAnexo(anexo, III, IV, XIII, XIV);
}

// Returns one more edge than there are widths, scaled to the width w. For example, widths {3, 1,
// 1} with w = 100 give a total of 5 and edges {0, 60, 80, 100}.
std::vector<double> posicoes(const std::vector<double> &larguras, double w)
{
    const double total = std::accumulate(larguras.begin(), larguras.end(), 0.0);
    std::vector<double> x{0};
    for (double l : larguras)
        x.push_back(x.back() + l * w / total);
    return x;
}

// Headings of two rows of cells; a two-line text that fills one cell is given as two one-row cells.
void titulos(report::Band &band, const Forma &f, double topo, double w)
{
    const auto x = posicoes(f.larguras, w);
    for (const Titulo &t : f.titulos) {
        // A cell runs from its column's edge to the edge span columns further on. It sits
        // kLinhaTitulo times its row below topo and is kLinhaTitulo times its row count high.
        const QRectF rect(x[t.coluna], topo + t.linha * kLinhaTitulo, x[t.coluna + t.span] - x[t.coluna],
                          t.linhas * kLinhaTitulo);
        // A cell split over two text lines is one box on the page.
        const bool meia = t.linhas == 1 && std::any_of(f.titulos.begin(), f.titulos.end(), [&](const Titulo &o) {
                              return o.coluna == t.coluna && o.span == t.span && o.linha != t.linha;
                          });
        if (!meia || t.linha == 0)
            band.add(Element::box(meia ? rect.adjusted(0, 0, 0, kLinhaTitulo) : rect, QColor(), 0.2));
        band.add(
            Element::label(QString::fromUtf8(t.texto), rect.adjusted(0.5, 0.8, -0.5, 0)).pointSize(7).bold().center());
    }
}

}

namespace annex {

const AnnexLayout &layoutAnexoSimples(AnexoSimples anexo)
{
    // The helper fills the fields every simple annex shares: A4 paper and annual reference.
    static const auto make = [](const char *numero, const char *titulo, report::Orientation o) {
        AnnexLayout l;
        l.numero = QString::fromUtf8(numero);
        l.titulo = QString::fromUtf8(titulo);
        l.paper = report::Paper::A4;
        l.orientation = o;
        l.referencia = Referencia::Anual;
        return l;
    };
    static const AnnexLayout III =
        make("ANEXO III", "RELAÇÃO DOS DÉBITOS JUNTO AO RPPS", report::Orientation::Landscape);
    static const AnnexLayout IV =
        make("ANEXO IV", "RELAÇÃO DOS CRÉDITOS A RECEBER PELO RPPS", report::Orientation::Landscape);
    static const AnnexLayout XIII =
        make("ANEXO XIII", "DEMONSTRATIVO DAS TRANSFERÊNCIAS RECEBIDAS DOS ENTES CONSORCIADOS",
             report::Orientation::Portrait);
    static const AnnexLayout XIV =
        make("ANEXO XIV", "PROCESSO SELETIVO SIMPLIFICADO REALIZADO", report::Orientation::Portrait);
    return porAnexo(anexo, III, IV, XIII, XIV);
}

// Counts the DESPES rows with no NEMPG by stepping through the whole result. With none, the form
// gets no detail lines.
int linhasAnexoSimples(db::Connection &connection)
{
    db::Query q(connection, QStringLiteral("SELECT * FROM DESPES WHERE NEMPG IS NULL"));
    q.execute();
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

report::Report relatorioAnexoSimples(AnexoSimples anexo, const AnnexChoice &choice, const FrameSource &source,
                                     int linhas)
{
    report::Report r = relatorioAnexo(layoutAnexoSimples(anexo), choice, source);
    const Forma &f = forma(anexo);
    const double w = larguraUtil(r);
    // The page header holds the frame's header, the two heading rows and one unit of space below
    // them.
    r.pageHeader.height = kAlturaCabecalho + 2 * kLinhaTitulo + 1;
    titulos(r.pageHeader, f, kAlturaCabecalho, w);

    // A blank form is not "no data": it prints as it is.
    r.noDataMessage.clear();
    // No element is added to the detail band, so each numbered row prints only as 4 units of empty
    // space.
    r.detail.height = 4;
    r.data = dataset::ClientDataSet({QStringLiteral("LINHA")});
    for (int i = 0; i < linhas; ++i)
        r.data.appendRow(std::vector<db::Value>{db::Value(i + 1)});

    // y is the running position in the summary; each block drawn moves it down.
    double y = 4;
    if (f.resumo) {
        r.summary.add(Element::label(QString::fromUtf8(f.resumo), {0, y, w, 5}).pointSize(9).bold());
        y += 6;
        // The summary headings share the width equally. For example, five titles with w = 100 get
        // 20 each.
        const auto x = posicoes(std::vector<double>(f.resumoTitulos.size(), 1.0), w);
        for (std::size_t i = 0; i < f.resumoTitulos.size(); ++i) {
            const QRectF rect(x[i], y, x[i + 1] - x[i], kLinhaTitulo);
            r.summary.add(Element::box(rect, QColor(), 0.2));
            r.summary.add(Element::label(QString::fromUtf8(f.resumoTitulos[i]), rect.adjusted(0.5, 0.8, -0.5, 0))
                              .pointSize(7)
                              .bold()
                              .center());
        }
        y += kLinhaTitulo + 2;
    }
    if (f.total) {
        const auto x = posicoes(f.larguras, w);
        // The total box covers only the first column, with its text inset by one unit on each
        // side.
        r.summary.add(Element::box({0, y, x[1], kLinhaTitulo}, QColor(), 0.2));
        r.summary.add(
            Element::label(QString::fromUtf8(f.total), {1, y + 0.8, x[1] - 2, kLinhaTitulo}).pointSize(8).bold());
        y += kLinhaTitulo + 2;
    }
    // The signatures come below whatever blocks the form has, or at 4 when it has none.
    adicionaAssinaturas(r.summary, y, w);
    return r;
}

}

void AnexoSimplesForm::Imprime()
{
    // The line count is read before the report is built, since it decides how many empty rows the
    // form gets.
    const int linhas = annex::linhasAnexoSimples(dm->Conexao);
    annex::mostra(annex::relatorioAnexoSimples(m_anexo, m_choice, annex::fonteDoSistema(), linhas), m_parent);
}
