/*
 * Turns a list of weighted columns into x positions and then into report elements. The constructor
 * fixes every column's left edge, the line height and the number of heading lines. titulos, linha
 * and totais all place their elements through those edges, so headings, values and totals line up
 * over one column grid. celula insets a value 0.8 mm on each side. titulos uses the full column
 * width.
 */
#include "annex_reports/AnnexTable.h"

#include <numeric>

using report::Element;

namespace annex {

// Each column's width is its weight times the width over the sum of weights. With weights 1 and 3
// and largura 200, m_x is {0, 50, 200}. The line height is half the point size, so 6.5 points
// gives 3.25.
Tabela::Tabela(std::vector<Coluna> colunas, double largura, std::vector<TituloSobre> sobre, double pontos)
    : m_colunas(std::move(colunas))
    , m_sobre(std::move(sobre))
    , m_pontos(pontos)
    , m_linha(pontos * 0.5)
{
    const double total =
        std::accumulate(m_colunas.begin(), m_colunas.end(), 0.0, [](double s, const Coluna &c) { return s + c.peso; });
    m_x.push_back(0);
    for (const Coluna &c : m_colunas) {
        m_x.push_back(m_x.back() + c.peso * largura / total);
        m_linhasTitulo = std::max(m_linhasTitulo, int(c.titulo.size()));
    }
}

// Two heading lines at 3.25 give 7.9: 6.5 for the text plus 1.4 for the space inside the rules.
double Tabela::alturaTitulos() const
{
    return m_linhasTitulo * m_linha + 1.4;
}

// The first column whose field matches, ignoring case.
int Tabela::indice(const QString &campo) const
{
    for (std::size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// coluna must be below the column count, since m_x[coluna + 1] is read.
QRectF Tabela::celula(int coluna, double topo) const
{
    return {m_x[coluna] + 0.8, topo, m_x[coluna + 1] - m_x[coluna] - 1.6, m_linha};
}

void Tabela::titulos(report::Band &band, double topo) const
{
    const double w = m_x.back();
    band.add(Element::line({0, topo, w, topo}));
    for (std::size_t i = 0; i < m_colunas.size(); ++i) {
        const QStringList &t = m_colunas[i].titulo;
        // Short headings sit at the bottom, over the values.
        const int desce = t.size() < m_linhasTitulo && !t.value(0).isEmpty() ? m_linhasTitulo - int(t.size()) : 0;
        for (int l = 0; l < t.size(); ++l)
            if (!t[l].isEmpty())
                band.add(
                    Element::label(t[l], {m_x[i], topo + 0.5 + (l + desce) * m_linha, m_x[i + 1] - m_x[i], m_linha})
                        .pointSize(m_pontos)
                        .bold()
                        .center());
    }
    // A spanning heading covers columns coluna to coluna + colunas - 1 on the first line; coluna +
    // colunas must not exceed the column count.
    for (const TituloSobre &s : m_sobre)
        band.add(
            Element::label(s.texto, {m_x[s.coluna], topo + 0.5, m_x[s.coluna + s.colunas] - m_x[s.coluna], m_linha})
                .pointSize(m_pontos)
                .bold()
                .center());
    const double fim = topo + alturaTitulos();
    band.add(Element::line({0, fim, w, fim}));
    band.height = std::max(band.height, fim + 0.5);
}

void Tabela::linha(report::Band &band, double topo) const
{
    for (std::size_t i = 0; i < m_colunas.size(); ++i) {
        const Coluna &c = m_colunas[i];
        // A column with no field still keeps its width; it just prints nothing.
        if (c.campo.isEmpty())
            continue;
        Element e = Element::field(c.campo, celula(int(i), topo));
        e.pointSize(m_pontos);
        switch (c.tipo) {
        case Tipo::Valor: e.format(report::amount(c.brancoSeZero)).right(); break;
        case Tipo::Centro: e.center(); break;
        case Tipo::Texto: break;
        }
        if (!c.formato.isEmpty())
            e.displayFormat(c.formato);
        e.wrap(c.quebra);
        band.add(std::move(e));
    }
    band.height = std::max(band.height, topo + m_linha);
}

void Tabela::totais(report::Band &band, double topo, const QString &rotulo, Fazer make) const
{
    if (!make)
        make = [](const QString &campo, QRectF rect) { return Element::sum(campo, rect); };
    // With no amount column, primeiro stays at the column count. m_x[primeiro] is then the full
    // width, so the label spans the whole line. Otherwise the label ends 1 mm before the first
    // amount column.
    std::size_t primeiro = m_colunas.size();
    for (std::size_t i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas[i].tipo != Tipo::Valor || m_colunas[i].campo.isEmpty())
            continue;
        primeiro = std::min(primeiro, i);
        Element e = make(m_colunas[i].campo, celula(int(i), topo));
        e.pointSize(m_pontos).bold().format(report::amount()).right();
        band.add(std::move(e));
    }
    band.add(Element::label(rotulo, {0, topo, m_x[primeiro] - 1, m_linha}).pointSize(m_pontos).bold().right());
    band.height = std::max(band.height, topo + m_linha);
}

}
