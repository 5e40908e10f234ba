/*
 * Builds the ANEXO VIII list of commitments issued and the step that prints it. tabela sets ten
 * columns, and relatorioAnexoVIII passes that builder with the layout to listingReport, which
 * makes the frame, the listing and its total. Imprime first asks whether annulments should be
 * hidden, then reads the rows with that answer, builds the report and shows it over m_parent.
 * Nothing is kept between prints, so each one asks the question and reads again.
 */
#include "annex_reports/AnexoVIII.h"

#include "annex_reports/AnnexListing.h"
#include "shell/BaseDados.h"
#include "ui/MessageBox.h"

namespace {

// The weights add up to 174 parts: 10+12+12+7+10+15+16+16+16+60. The creditor's name takes 60 of
// them, and the code columns are centred.
annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{.campo = QStringLiteral("NEMPG"),
          .titulo = {QStringLiteral("Nº do"), QStringLiteral("Empenho")},
          .peso = 10,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("DATAE"),
          .titulo = {QStringLiteral("Data do"), QStringLiteral("Empenho")},
          .peso = 12,
          .tipo = Tipo::Centro,
          .formato = QStringLiteral("dd/mm/yyyy")},
         {.campo = QStringLiteral("UND"), .titulo = {QStringLiteral("Unid. Orç.")}, .peso = 12, .tipo = Tipo::Centro},
         {.campo = QStringLiteral("FUNCAO"), .titulo = {QStringLiteral("Função")}, .peso = 7, .tipo = Tipo::Centro},
         {.campo = QStringLiteral("PROJATIV"),
          .titulo = {QStringLiteral("Proj./Ativ.")},
          .peso = 10,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("CATEC"),
          .titulo = {QStringLiteral("Elem. de"), QStringLiteral("Despesa")},
          .peso = 15,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("VADEM"),
          .titulo = {QStringLiteral("Valor"), QStringLiteral("Empenhado")},
          .peso = 16,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("VAPAG"), .titulo = {QStringLiteral("Valor Pago")}, .peso = 16, .tipo = Tipo::Valor},
         {.campo = QStringLiteral("APAGAR"),
          .titulo = {QStringLiteral("Valor a Pagar")},
          .peso = 16,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("NOME"), .titulo = {QStringLiteral("Nome do Credor")}, .peso = 60}},
        largura);
}

}

namespace annex {

// Built once, on the first call. Landscape Letter gives the ten columns room.
const AnnexLayout &layoutAnexoVIII()
{
    static const AnnexLayout layout{.numero = QStringLiteral("ANEXO VIII"),
                                    .titulo = QStringLiteral("RELAÇÃO DE EMPENHOS EMITIDOS"),
                                    .paper = report::Paper::Letter,
                                    .orientation = report::Orientation::Landscape,
                                    .vinculo = true};
    return layout;
}

report::Report relatorioAnexoVIII(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                  const FrameSource &source)
{
    // The builder is passed, not a built table, so listingReport can size the columns to the width
    // it finds.
    return listingReport(layoutAnexoVIII(), choice, source, tabela, rows);
}

// Any answer other than Yes gives false, which keeps the annulments in the list.
bool ocultaCancelamentos()
{
    return ui::show({QStringLiteral("Deseja ocultar os Empenhos de Cancelamento (-) ?"), QStringLiteral("Aviso"),
                     ui::Icon::Question, ui::Buttons::YesNo})
           == ui::Answer::Yes;
}

}

void TFAnexo_VIII_novo::Imprime()
{
    // The question comes before the read because the answer changes the query's filter.
    const bool semCancelamentos = annex::ocultaCancelamentos();
    annex::mostra(annex::relatorioAnexoVIII(m_choice, annex::dadosAnexoVIII(dm->Conexao, m_choice, semCancelamentos),
                                            annex::fonteDoSistema()),
                  m_parent);
}
