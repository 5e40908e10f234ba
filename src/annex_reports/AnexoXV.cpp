/*
 * Builds and shows ANEXO XV, the list of agreements signed. tabela defines six columns; the object
 * column wraps and the value columns are left blank when zero. relatorioAnexoXV hands the table
 * builder and the rows to listingReport, which places them on the common frame. TFAnexoXV::Imprime
 * reads the rows for its choice and shows the report without asking anything.
 */
#include "annex_reports/AnexoXV.h"

#include "annex_reports/AnnexListing.h"
#include "shell/BaseDados.h"

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    // ESPECIF is the only column with quebra set, so long object texts wrap over several lines.
    return annex::Tabela({{.campo = QStringLiteral("CONVENIO"),
                           .titulo = {QStringLiteral("Nº do"), QStringLiteral("Convênio")},
                           .peso = 10,
                           .tipo = Tipo::Centro},
                          {.campo = QStringLiteral("NOME"), .titulo = {QStringLiteral("Concedente")}, .peso = 45},
                          {.campo = QStringLiteral("ESPECIF"),
                           .titulo = {QStringLiteral("Objeto")},
                           .peso = 80,
                           .tipo = Tipo::Texto,
                           .quebra = true},
                          {.campo = QStringLiteral("VALOR"),
                           .titulo = {QStringLiteral("Valor Total R$")},
                           .peso = 20,
                           .tipo = Tipo::Valor,
                           .brancoSeZero = true},
                          {.campo = QStringLiteral("VALORCONTRAPARTIDA"),
                           .titulo = {QStringLiteral("Valor"), QStringLiteral("Contrapartida")},
                           .peso = 20,
                           .tipo = Tipo::Valor,
                           .brancoSeZero = true},
                          {.campo = QStringLiteral("RECEBIDO"),
                           .titulo = {QStringLiteral("Valor Recebido"), QStringLiteral("no Exercício")},
                           .peso = 20,
                           .tipo = Tipo::Valor,
                           .brancoSeZero = true}},
                         largura);
}

}

namespace annex {

// The layout is built once, on the first call, and every later call returns the same object.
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
    // tabela is passed as a function, not a built table, so listingReport can build it for the
    // width it computes.
    return listingReport(layoutAnexoXV(), choice, source, tabela, rows);
}

}

// The data is read and the report shown in one step; m_parent becomes the preview's parent.
void TFAnexoXV::Imprime()
{
    annex::mostra(
        annex::relatorioAnexoXV(m_choice, annex::dadosAnexoXV(dm->Conexao, m_choice), annex::fonteDoSistema()),
        m_parent);
}
