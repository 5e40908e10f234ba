/*
 * Lays ANEXO V over the shared annex frame and prints it from the chooser's form. A column table
 * with three spanning headings is sized to the page's usable width. The totals line reads report
 * parameters filled from the separately read totals instead of summing the listed rows.
 */
#include "annex_reports/AnexoV.h"

#include "annex_reports/AnnexListing.h"
#include "shell/BaseDados.h"

using report::Element;

namespace {

// Columns 0, 1 and 3 to 6 start with an empty heading line, and the three spanning headings start
// at columns 0, 3 and 5. Column 2 fills its first heading line itself.
annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{.campo = QStringLiteral("NIVEL"),
          .titulo = {QString(), QStringLiteral("Código")},
          .peso = 16,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("NOME"), .titulo = {QString(), QStringLiteral("Título")}, .peso = 50},
         {.campo = QStringLiteral("PREVISTO"),
          .titulo = {QStringLiteral("Receita"), QStringLiteral("Prevista e"), QStringLiteral("Atualizada")},
          .peso = 15,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("MES"),
          .titulo = {QString(), QStringLiteral("No Mês")},
          .peso = 15,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("ATUAL"),
          .titulo = {QString(), QStringLiteral("Até o Mês")},
          .peso = 15,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("DIF_MAIS"),
          .titulo = {QString(), QStringLiteral("Para"), QStringLiteral("Mais ( + )")},
          .peso = 15,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("DIF_MENOS"),
          .titulo = {QString(), QStringLiteral("Para"), QStringLiteral("Menos ( - )")},
          .peso = 15,
          .tipo = Tipo::Valor}},
        largura,
        {{0, 2, QStringLiteral("Classificação Orçamentária")},
         {3, 2, QStringLiteral("Arrecadação")},
         {5, 2, QStringLiteral("Diferença")}});
}

// Prefix of the total parameters: the totals line reads field X from parameter "TOTAL_X", so the
// names set below must match the column fields.
const QString kTotal = QStringLiteral("TOTAL_");

}

namespace annex {

const AnnexLayout &layoutAnexoV()
{
    static const AnnexLayout layout{.numero = QStringLiteral("ANEXO V"),
                                    .titulo = QStringLiteral("DEMONSTRATIVO DA EXECUÇÃO DA RECEITA ORÇAMENTÁRIA"),
                                    .paper = report::Paper::Letter,
                                    .orientation = report::Orientation::Portrait,
                                    .vinculo = true};
    return layout;
}

report::Report relatorioAnexoV(const AnnexChoice &choice, const AnexoVDados &dados, const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoV(), choice, source);
    const Tabela t = tabela(larguraUtil(r));
    // The totals come from their own statement, not from the listed levels.
    layOutListing(r, t, totalLine(t, QStringLiteral("Totais"), [](const QString &campo, QRectF rect) {
                      // For example, the PREVISTO column's total element reads the parameter
                      // "TOTAL_PREVISTO".
                      return Element::parameter(kTotal + campo, rect);
                  }));
    // Each of the five amount columns gets its parameter. A column left out here would have an
    // element with no value to show.
    const AnexoVTotais &s = dados.totais;
    r.setParameter(kTotal + QStringLiteral("PREVISTO"), s.PREVISTO);
    r.setParameter(kTotal + QStringLiteral("MES"), s.MES);
    r.setParameter(kTotal + QStringLiteral("ATUAL"), s.ATUAL);
    r.setParameter(kTotal + QStringLiteral("DIF_MAIS"), s.DIF_MAIS);
    r.setParameter(kTotal + QStringLiteral("DIF_MENOS"), s.DIF_MENOS);

    // The listing reads its detail fields from these rows by the column names NIVEL to DIF_MENOS.
    r.data = dados.contas;
    return r;
}

}

void TFrmAnexo_V_novo::Imprimir()
{
    // Reads through the shared connection, then previews over m_parent.
    const AnexoVDados dados = annex::dadosAnexoV(dm->Conexao, m_choice);
    annex::mostra(annex::relatorioAnexoV(m_choice, dados, annex::fonteDoSistema()), m_parent);
}
