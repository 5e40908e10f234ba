#include "annex_reports/AnexoXV.h"

#include "annex_reports/AnnexTable.h"
#include "annex_reports/UAnexosTCE.h"
#include "shell/BaseDados.h"

using report::Element;

namespace {

annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    return annex::Tabela(
        {{QStringLiteral("CONVENIO"), {QStringLiteral("Nº do"), QStringLiteral("Convênio")}, 10, Tipo::Centro},
         {QStringLiteral("NOME"), {QStringLiteral("Concedente")}, 45},
         {QStringLiteral("ESPECIF"), {QStringLiteral("Objeto")}, 80, Tipo::Texto, {}, false, true},
         {QStringLiteral("VALOR"), {QStringLiteral("Valor Total R$")}, 20, Tipo::Valor, {}, true},
         {QStringLiteral("VALORCONTRAPARTIDA"), {QStringLiteral("Valor"), QStringLiteral("Contrapartida")}, 20,
          Tipo::Valor, {}, true},
         {QStringLiteral("RECEBIDO"), {QStringLiteral("Valor Recebido"), QStringLiteral("no Exercício")}, 20,
          Tipo::Valor, {}, true}},
        largura);
}

db::Value valor(const std::optional<db::Decimal> &v)
{
    return v ? db::Value(*v) : db::Value();
}

db::Value inteiro(const std::optional<qint64> &v)
{
    return v ? db::Value(*v) : db::Value();
}

}

namespace annex {

const AnnexLayout &layoutAnexoXV()
{
    static const AnnexLayout layout = [] {
        AnnexLayout l;
        l.numero = QStringLiteral("ANEXO XV");
        l.titulo = QStringLiteral("RELAÇÃO DE CONVÊNIOS FIRMADOS");
        l.paper = report::Paper::A4;
        l.orientation = report::Orientation::Landscape;
        l.referencia = Referencia::Anual;
        return l;
    }();
    return layout;
}

report::Report relatorioAnexoXV(const AnnexChoice &choice, const std::vector<AnexoXVRow> &rows,
                                const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoXV(), choice, source);
    const double w = larguraUtil(r);
    const Tabela t = tabela(w);
    t.titulos(r.pageHeader, kAlturaCabecalho - 0.5);
    t.linha(r.detail, 0.2);
    r.detail.height += 0.4;
    r.summary.add(Element::line({0, 0.5, w, 0.5}));
    t.totais(r.summary, 1, QStringLiteral("Total Geral"));
    adicionaAssinaturas(r.summary, t.alturaLinha() + 3, w);

    r.data = dataset::ClientDataSet({QStringLiteral("CONVENIO"), QStringLiteral("ANO"), QStringLiteral("DATA"),
                              QStringLiteral("CODIF_CONC"), QStringLiteral("NOME"), QStringLiteral("ESPECIF"),
                              QStringLiteral("VALOR"), QStringLiteral("VALORCONTRAPARTIDA"), QStringLiteral("RECEBIDO"),
                              QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
    for (const AnexoXVRow &c : rows)
        r.data.appendRow({c.CONVENIO, inteiro(c.ANO), c.DATA, inteiro(c.CODIF_CONC), c.NOME, c.ESPECIF, valor(c.VALOR),
                       valor(c.VALORCONTRAPARTIDA), valor(c.RECEBIDO), c.VINGRUPO, c.VINCODIGO});
    return r;
}

}

void TFAnexoXV::Imprime()
{
    const AnnexChoice choice = m_chooser.choice();
    annex::mostra(annex::relatorioAnexoXV(choice, annex::dadosAnexoXV(dm->Conexao, choice), annex::fonteDoSistema()),
                  &m_chooser);
}
