#include "annex_reports/AnexoVIII.h"

#include "annex_reports/AnnexListing.h"
#include "annex_reports/UAnexosTCE.h"
#include "shell/BaseDados.h"
#include "ui/MessageBox.h"

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{QStringLiteral("NEMPG"), {QStringLiteral("Nº do"), QStringLiteral("Empenho")}, 10, Tipo::Centro},
         {QStringLiteral("DATAE"),
          {QStringLiteral("Data do"), QStringLiteral("Empenho")},
          12,
          Tipo::Centro,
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
    return listingReport(layoutAnexoVIII(), choice, source, tabela, rows);
}

bool ocultaCancelamentos()
{
    return ui::show({QStringLiteral("Deseja ocultar os Empenhos de Cancelamento (-) ?"), QStringLiteral("Aviso"),
                     ui::Icon::Question, ui::Buttons::YesNo})
           == ui::Answer::Yes;
}

}

void TFAnexo_VIII_novo::Imprime()
{
    const AnnexChoice choice = m_chooser.choice();
    const bool semCancelamentos = annex::ocultaCancelamentos();
    annex::mostra(annex::relatorioAnexoVIII(choice, annex::dadosAnexoVIII(dm->Conexao, choice, semCancelamentos),
                                            annex::fonteDoSistema()),
                  &m_chooser);
}
