#include "annex_reports/AnexoXII.h"

#include "annex_reports/AnnexListing.h"
#include "annex_reports/UAnexosTCE.h"
#include "shell/BaseDados.h"
#include "ui/MessageBox.h"

using report::Element;

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{QStringLiteral("FONTE"), {QStringLiteral("Fonte de"), QStringLiteral("Recurso")}, 12, Tipo::Centro},
         {QStringLiteral("NEMPG"), {QStringLiteral("Nº do"), QStringLiteral("Empenho")}, 10, Tipo::Centro},
         {QStringLiteral("DATAE"),
          {QStringLiteral("Data do"), QStringLiteral("Empenho")},
          13,
          Tipo::Centro,
          QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("NOME"), {QStringLiteral("Nome do Credor")}, 62},
         {QStringLiteral("CODLO"), {QStringLiteral("Unid."), QStringLiteral("Orç.")}, 12, Tipo::Centro},
         {QStringLiteral("FUNCAO"), {QStringLiteral("Função")}, 8, Tipo::Centro},
         {QStringLiteral("PROJATIV"), {QStringLiteral("Proj./"), QStringLiteral("Ativ.")}, 9, Tipo::Centro},
         {QStringLiteral("CATEC"), {QStringLiteral("Elem. de"), QStringLiteral("Despesa")}, 16, Tipo::Centro},
         {QStringLiteral("VADEM"), {QStringLiteral("Valor"), QStringLiteral("Empenhado")}, 18, Tipo::Valor, {}, true},
         {QStringLiteral("APAGAR"), {QStringLiteral("Valor a Pagar")}, 18, Tipo::Valor, {}, true}},
        largura);
}

}

namespace annex {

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
    report::Group grupo;
    grupo.keyColumn = QStringLiteral("VINGRUPO");
    grupo.keepTogether = true;
    report::Group codigo;
    codigo.keyColumn = QStringLiteral("VINCODIGO");
    codigo.keepTogether = true;
    codigo.footer.add(Element::line({0, 0.3, w, 0.3}, 0.1));
    t.totais(codigo.footer, 0.6, QStringLiteral("Sub Total Geral"));
    codigo.footer.height += 1;
    r.groups.push_back(std::move(grupo));
    r.groups.push_back(std::move(codigo));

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
    const AnnexChoice choice = m_chooser.choice();
    const bool todos = annex::relacionaTodosOsEmpenhos();
    const auto rows = annex::dadosAnexoXII(dm->Conexao, choice, todos);
    annex::mostra(annex::relatorioAnexoXII(choice, rows, annex::fonteDoSistema()), &m_chooser);
}
