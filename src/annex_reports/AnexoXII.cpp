/*
 * Builds and shows ANEXO XII, the list of payables. tabela defines the ten printed columns for a
 * given usable width. relatorioAnexoXII takes the common frame from relatorioAnexo and nests two
 * groups, by VINGRUPO and then VINCODIGO, with a subtotal footer on the inner one. It then lays
 * out the listing and attaches the rows. TFAnexoXIII_Res1605::Imprime asks whether to list
 * commitments of every exercise, reads the rows with that answer and shows the report.
 */
#include "annex_reports/AnexoXII.h"

#include "annex_reports/AnnexListing.h"
#include "shell/BaseDados.h"
#include "ui/MessageBox.h"

using report::Element;

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{.campo = QStringLiteral("FONTE"),
          .titulo = {QStringLiteral("Fonte de"), QStringLiteral("Recurso")},
          .peso = 12,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("NEMPG"),
          .titulo = {QStringLiteral("Nº do"), QStringLiteral("Empenho")},
          .peso = 10,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("DATAE"),
          .titulo = {QStringLiteral("Data do"), QStringLiteral("Empenho")},
          .peso = 13,
          .tipo = Tipo::Centro,
          .formato = QStringLiteral("dd/mm/yyyy")},
         {.campo = QStringLiteral("NOME"), .titulo = {QStringLiteral("Nome do Credor")}, .peso = 62},
         {.campo = QStringLiteral("CODLO"),
          .titulo = {QStringLiteral("Unid."), QStringLiteral("Orç.")},
          .peso = 12,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("FUNCAO"), .titulo = {QStringLiteral("Função")}, .peso = 8, .tipo = Tipo::Centro},
         {.campo = QStringLiteral("PROJATIV"),
          .titulo = {QStringLiteral("Proj./"), QStringLiteral("Ativ.")},
          .peso = 9,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("CATEC"),
          .titulo = {QStringLiteral("Elem. de"), QStringLiteral("Despesa")},
          .peso = 16,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("VADEM"),
          .titulo = {QStringLiteral("Valor"), QStringLiteral("Empenhado")},
          .peso = 18,
          .tipo = Tipo::Valor,
          .brancoSeZero = true},
         {.campo = QStringLiteral("APAGAR"),
          .titulo = {QStringLiteral("Valor a Pagar")},
          .peso = 18,
          .tipo = Tipo::Valor,
          .brancoSeZero = true}},
        largura);
}

}

namespace annex {

// The layout is built once, on the first call, and every later call returns the same object by
// reference.
const AnnexLayout &layoutAnexoXII()
{
    static const AnnexLayout layout{.numero = QStringLiteral("ANEXO XII"),
                                    .titulo = QStringLiteral("RELAÇÃO DE RESTOS A PAGAR"),
                                    .paper = report::Paper::A4,
                                    .orientation = report::Orientation::Landscape,
                                    .referencia = Referencia::Anual};
    return layout;
}

report::Report relatorioAnexoXII(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                 const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoXII(), choice, source);
    const double w = larguraUtil(r);
    const Tabela t = tabela(w);
    // Groups break on changes of their key column, so the rows must arrive sorted by VINGRUPO and
    // then VINCODIGO. dadosAnexoXII orders them that way.
    report::Group grupo;
    grupo.keyColumn = QStringLiteral("VINGRUPO");
    grupo.keepTogether = true;
    report::Group codigo;
    codigo.keyColumn = QStringLiteral("VINCODIGO");
    codigo.keepTogether = true;
    // The code footer holds a rule at 0.3, totals at 0.6 and one extra unit of height below them.
    codigo.footer.add(Element::line({0, 0.3, w, 0.3}, 0.1));
    t.totais(codigo.footer, 0.6, QStringLiteral("Sub Total Geral"));
    codigo.footer.height += 1;
    // VINGRUPO is pushed first, so it is the outer group and VINCODIGO is nested inside it.
    r.groups.push_back(std::move(grupo));
    r.groups.push_back(std::move(codigo));

    // The remaining bands are laid out by layOutListing, which is given the general total line
    // built from the same table.
    layOutListing(r, t, totalLine(t));

    r.data = rows;
    return r;
}

bool relacionaTodosOsEmpenhos()
{
    return ui::show({QStringLiteral("Deseja Relacionar Todos os Empenhos Independente do Exercício ?"),
                     QStringLiteral(" Aviso"), ui::Icon::Question, ui::Buttons::YesNo})
           == ui::Answer::Yes;
}

}

void TFAnexoXIII_Res1605::Imprime()
{
    // The question comes before the read because its answer changes the query's filter on the
    // expense records.
    const bool todos = annex::relacionaTodosOsEmpenhos();
    const auto rows = annex::dadosAnexoXII(dm->Conexao, m_choice, todos);
    annex::mostra(annex::relatorioAnexoXII(m_choice, rows, annex::fonteDoSistema()), m_parent);
}
