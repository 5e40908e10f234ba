#pragma once

#include "report/Band.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The columns of a listing annex written once as a table: headings, detail fields and total lines are
// laid from it, so an annex is its column list and its bands.
namespace annex {

enum class Tipo {
    Texto,    // left-aligned
    Centro,   // centred (codes, numbers, dates)
    Valor     // an amount, "#,0.00;-#,0.00", right-aligned; summed in total lines
};

struct Coluna {
    QString campo;        // "" prints nothing
    QStringList titulo;   // heading lines, top to bottom; "" leaves a line for a spanning heading
    double peso = 1;      // share of the width
    Tipo tipo = Tipo::Texto;
    QString formato = {};        // display format of a non-amount ("00000", "dd/mm/yyyy")
    bool brancoSeZero = false;   // amounts printed blank when zero (rows only; totals always print)
    bool quebra = false;         // long text: wraps, and the line grows to show it
};

// A heading over several columns, on the first heading line.
struct TituloSobre {
    int coluna;
    int colunas;
    QString texto;
};

class Tabela {
public:
    Tabela(std::vector<Coluna> colunas, double largura, std::vector<TituloSobre> sobre = {}, double pontos = 6.5);

    double alturaTitulos() const;
    double alturaLinha() const { return m_linha; }
    double pontos() const { return m_pontos; }
    double x(int coluna) const { return m_x[coluna]; }
    int indice(const QString &campo) const;   // -1 when absent
    // Where a value of the column goes on a line at topo.
    QRectF celula(int coluna, double topo) const;

    // Headings between two rules, from top.
    void titulos(report::Band &band, double topo) const;
    // The row's fields.
    void linha(report::Band &band, double topo) const;
    // A total line: the label under the columns before the first amount, and under each amount column
    // the element that make gives for it (Element::sum by default: the band's scope).
    using Fazer = std::function<report::Element(const QString &campo, QRectF rect)>;
    void totais(report::Band &band, double topo, const QString &rotulo, Fazer make = {}) const;

private:
    std::vector<Coluna> m_colunas;
    std::vector<TituloSobre> m_sobre;
    std::vector<double> m_x;   // left edge of each column, and the right edge of the last
    double m_pontos;
    double m_linha;
    int m_linhasTitulo = 1;
};

}
