/*
 * Builds and shows ANEXO VIII, the list of commitments issued. The rows arrive as AnexoVIIIRow
 * values and are copied into a ClientDataSet whose column names match the table's fields.
 * relatorioAnexoVIII adds column headings to the page header, one line per commitment and a
 * summary with a rule, totals and signatures. TFAnexo_VIII_novo::Imprime takes the chooser's
 * current choice and asks whether to hide cancellation commitments. It then reads the rows with
 * that answer and shows the report over the chooser.
 */
#include "annex_reports/Anexo_VIII_novo.h"

#include "annex_reports/AnnexTable.h"
#include "annex_reports/UAnexosTCE.h"
#include "shell/BaseDados.h"
#include "ui/MessageBox.h"

using report::Element;

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    // The columns are given positionally: field, heading lines, weight, type and, for DATAE, a
    // date format.
    return annex::Tabela(
        {{QStringLiteral("NEMPG"), {QStringLiteral("Nº do"), QStringLiteral("Empenho")}, 10, Tipo::Centro},
         {QStringLiteral("DATAE"), {QStringLiteral("Data do"), QStringLiteral("Empenho")}, 12, Tipo::Centro,
          QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("UND"), {QStringLiteral("Unid. Orç.")}, 12, Tipo::Centro},
         {QStringLiteral("FUNCAO"), {QStringLiteral("Função")}, 7, Tipo::Centro},
         {QStringLiteral("PROJATIV"), {QStringLiteral("Proj./Ativ.")}, 10, Tipo::Centro},
         {QStringLiteral("CATEC"), {QStringLiteral("Elem. de"), QStringLiteral("Despesa")}, 15, Tipo::Centro},
         {QStringLiteral("VADEM"), {QStringLiteral("Valor"), QStringLiteral("Empenhado")}, 16, Tipo::Valor},
         {QStringLiteral("VAPAG"), {QStringLiteral("Valor Pago")}, 16, Tipo::Valor},
         {QStringLiteral("APAGAR"), {QStringLiteral("Valor a Pagar")}, 16, Tipo::Valor},
         {QStringLiteral("NOME"), {QStringLiteral("Nome do Credor")}, 60}},
        largura);
}

}

namespace annex {

const AnnexLayout &layoutAnexoVIII()
{
    // A lambda builds the layout once, on the first call, so vinculo can be set alongside the
    // other fields.
    static const AnnexLayout layout = [] {
        AnnexLayout l;
        l.numero = QStringLiteral("ANEXO VIII");
        l.titulo = QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS");
        l.paper = report::Paper::Letter;
        l.orientation = report::Orientation::Landscape;
        l.vinculo = true;
        return l;
    }();
    return layout;
}

report::Report relatorioAnexoVIII(const AnnexChoice &choice, const std::vector<AnexoVIIIRow> &rows,
                                  const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoVIII(), choice, source);
    const double w = larguraUtil(r);
    const Tabela t = tabela(w);
    // The headings sit 0.5 above the bottom of the frame's header area.
    t.titulos(r.pageHeader, kAlturaCabecalho - 0.5);
    t.linha(r.detail, 0.2);
    // The extra 0.4 spaces out the detail lines, which start 0.2 down the band.
    r.detail.height += 0.4;
    r.summary.add(Element::line({0, 0.5, w, 0.5}));
    t.totais(r.summary, 1, QStringLiteral("Total Geral"));
    // The signatures start three units below the totals line.
    adicionaAssinaturas(r.summary, t.alturaLinha() + 3, w);

    // These names must match the table's fields. PKEMP is carried in the data but has no printed
    // column.
    r.data = dataset::ClientDataSet({QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"),
                              QStringLiteral("UND"), QStringLiteral("FUNCAO"), QStringLiteral("PROJATIV"),
                              QStringLiteral("CATEC"), QStringLiteral("VADEM"), QStringLiteral("NOME"),
                              QStringLiteral("VAPAG"), QStringLiteral("APAGAR")});
    for (const AnexoVIIIRow &e : rows)
        r.data.appendRow({e.PKEMP, e.NEMPG, e.DATAE, e.UND, e.FUNCAO, e.PROJATIV, e.CATEC, e.VADEM, e.NOME,
                       e.VAPAG ? db::Value(*e.VAPAG) : db::Value(), e.APAGAR});
    return r;
}

bool ocultaCancelamentos()
{
    return ui::show({QStringLiteral("Deseja ocultar os Empenhos de Cancelamento (-) ?"), QStringLiteral("Aviso"),
                     ui::Icon::Question, ui::Buttons::YesNo}) == ui::Answer::Yes;
}

}

void TFAnexo_VIII_novo::Imprime()
{
    const AnnexChoice choice = m_chooser.choice();
    const bool semCancelamentos = annex::ocultaCancelamentos();
    const auto rows = annex::dadosAnexoVIII(dm->Conexao, choice, semCancelamentos);
    annex::mostra(annex::relatorioAnexoVIII(choice, rows, annex::fonteDoSistema()), &m_chooser);
}
