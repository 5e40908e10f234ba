#include "annex_reports/AnexoXV.h"

#include "annex_reports/AnnexListing.h"
#include "annex_reports/UAnexosTCE.h"
#include "shell/BaseDados.h"

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{QStringLiteral("CONVENIO"), {QStringLiteral("Nº do"), QStringLiteral("Convênio")}, 10, Tipo::Centro},
         {QStringLiteral("NOME"), {QStringLiteral("Concedente")}, 45},
         {QStringLiteral("ESPECIF"), {QStringLiteral("Objeto")}, 80, Tipo::Texto, {}, false, true},
         {QStringLiteral("VALOR"), {QStringLiteral("Valor Total R$")}, 20, Tipo::Valor, {}, true},
         {QStringLiteral("VALORCONTRAPARTIDA"),
          {QStringLiteral("Valor"), QStringLiteral("Contrapartida")},
          20,
          Tipo::Valor,
          {},
          true},
         {QStringLiteral("RECEBIDO"),
          {QStringLiteral("Valor Recebido"), QStringLiteral("no Exercício")},
          20,
          Tipo::Valor,
          {},
          true}},
        largura);
}

}

namespace annex {

const AnnexLayout &layoutAnexoXV()
{
    static const AnnexLayout layout{.numero = QStringLiteral("ANEXO XV"),
                                    .titulo = QStringLiteral("RELAÇÃO DE CONVÊNIOS FIRMADOS"),
                                    .paper = report::Paper::A4,
                                    .orientation = report::Orientation::Landscape,
                                    .referencia = Referencia::Anual};
    return layout;
}

report::Report relatorioAnexoXV(const AnnexChoice &choice, const dataset::ClientDataSet &rows,
                                const FrameSource &source)
{
    return listingReport(layoutAnexoXV(), choice, source, tabela, rows);
}

}

void TFAnexoXV::Imprime()
{
    const AnnexChoice choice = m_chooser.choice();
    annex::mostra(annex::relatorioAnexoXV(choice, annex::dadosAnexoXV(dm->Conexao, choice), annex::fonteDoSistema()),
                  &m_chooser);
}
