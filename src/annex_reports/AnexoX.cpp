/*
 * Builds ANEXO X, the report of additional credits, and the step that prints it. tabela sets
 * eleven columns under three grouped headings. relatorioAnexoX fills the page header with the
 * budget law, forecast revenue and authorised supplement, adds the LEI and DECRETO headings, and
 * puts one detail line per decree. The summary holds the totals, the supplemented total line and
 * three signature blocks. Imprime normalises the data first and reads and shows the report only
 * when that succeeds.
 */
#include "annex_reports/AnexoX.h"

#include "annex_reports/AnnexTable.h"
#include "report/Format.h"
#include "shell/BaseDados.h"
#include "shell/core/FailureLeads.h"
#include "ui/MessageBox.h"

using report::Element;

namespace {

// The format for the revenue and the authorised amount in the header.
const QString kMoeda = QStringLiteral("##,##0.00");
const QString kSuperavit = QStringLiteral("SUPERAVIT");
const QString kOperacao = QStringLiteral("OP. DE CREDITO");

// Each title has up to three levels, so the empty entries leave room for the group heading rows
// above. The groups are {first column, count, text}: columns 0–3 are AUTORIZAÇÃO, 4–6
// SUPLEMENTAÇÃO and 7–9 ESPECIAL. REMANEJAMENTO has no group.
annex::Tabela tabela(double largura)
{
    using annex::Tipo;
    const QString data = QStringLiteral("dd/mm/yyyy");
    return annex::Tabela(
        {{.campo = QStringLiteral("LEI"), .titulo = {{}, {}, QStringLiteral("Nº")}, .peso = 9, .tipo = Tipo::Centro},
         {.campo = QStringLiteral("DTLEI"),
          .titulo = {{}, {}, QStringLiteral("DATA")},
          .peso = 12,
          .tipo = Tipo::Centro,
          .formato = data},
         {.campo = QStringLiteral("DECRETO"),
          .titulo = {{}, {}, QStringLiteral("Nº")},
          .peso = 9,
          .tipo = Tipo::Centro},
         {.campo = QStringLiteral("DTLAN"),
          .titulo = {{}, {}, QStringLiteral("DATA")},
          .peso = 12,
          .tipo = Tipo::Centro,
          .formato = data},
         {.campo = QStringLiteral("ANULACAO"),
          .titulo = {{}, QStringLiteral("ANULAÇÃO")},
          .peso = 16,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("EXCESSO"),
          .titulo = {{}, QStringLiteral("EXCESSO")},
          .peso = 16,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("CREDITO"), .titulo = {{}, kSuperavit, kOperacao}, .peso = 16, .tipo = Tipo::Valor},
         {.campo = QStringLiteral("EXTRA_ANULACAO"),
          .titulo = {{}, QStringLiteral("ANULAÇÃO")},
          .peso = 16,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("EXTRA_EXCESSO"),
          .titulo = {{}, QStringLiteral("EXCESSO")},
          .peso = 16,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("EXTRA_CREDITO"),
          .titulo = {{}, kSuperavit, kOperacao},
          .peso = 16,
          .tipo = Tipo::Valor},
         {.campo = QStringLiteral("REMANEJAMENTO"),
          .titulo = {QStringLiteral("REMANEJAMENTO")},
          .peso = 18,
          .tipo = Tipo::Valor}},
        largura,
        {{0, 4, QStringLiteral("AUTORIZAÇÃO")},
         {4, 3, QStringLiteral("SUPLEMENTAÇÃO")},
         {7, 3, QStringLiteral("ESPECIAL / EXTRAORDINARIO")}},
        7);
}

// A label and its value on one header line.
void linhaDoCabecalho(report::Band &band, double y, const QString &rotulo, double largura, const QString &parametro)
{
    // The label takes the first largura of the line, and the value starts right after it at x =
    // largura.
    band.add(Element::label(rotulo, {0, y, largura, 4}).pointSize(8).bold());
    band.add(Element::parameter(parametro, {largura, y, 120, 4}).pointSize(8));
}

}

namespace annex {

const AnnexLayout &layoutAnexoX()
{
    static const AnnexLayout layout{
        .numero = QStringLiteral("ANEXO X"),
        .titulo = QStringLiteral("DEMOSNTRATIVO DOS CRÉDITOS ADICIONAIS"),
        .paper = report::Paper::A4,
        .orientation = report::Orientation::Landscape,
        .assinaturas = {}   // three signatures of its own, as stored
    };
    return layout;
}

QString rotuloSuplementado(const AnexoXDados &dados)
{
    // A missing supplemented total prints as "0,00". The percentage is always printed as it is.
    const QString s = dados.suplementado ? numeroComoTexto(*dados.suplementado) : QStringLiteral("0,00");
    return QStringLiteral("TOTAL SUPLEMENTADO SOBRE A LEI ORÇAMENTÁRIA: %1  ( %2% )")
        .arg(s, numeroComoTexto(dados.percentualSuplementado));
}

report::Report relatorioAnexoX(const AnnexChoice &choice, const AnexoXDados &dados, const FrameSource &source)
{
    report::Report r = relatorioAnexo(layoutAnexoX(), choice, source);
    // This report can only be previewed or printed, not exported.
    r.allowExport = false;
    const double w = larguraUtil(r);
    const Tabela t = tabela(w);

    r.setParameter(QStringLiteral("LReferencia"), QStringLiteral("PERIODO: %1  até  %2")
                                                      .arg(choice.DtIni.toString(QStringLiteral("dd/MM/yyyy")),
                                                           choice.DtFim.toString(QStringLiteral("dd/MM/yyyy"))));
    // The header lines start just below the frame's own header, then step down 4 at a time.
    const double y = kAlturaCabecalho + 0.5;
    linhaDoCabecalho(r.pageHeader, y, QStringLiteral("LEI ORÇAMENTÁRIA Nº"), 40, QStringLiteral("pLEI"));
    linhaDoCabecalho(r.pageHeader, y + 4, QStringLiteral("RECEITA PREVISTA:  R$"), 40, QStringLiteral("pRECEITA"));
    r.pageHeader.add(
        Element::label(QStringLiteral("PERCENTUAL AUTORIZADO NA LEI ORÇAMENTÁRIA PARA"), {0, y + 8, 120, 4})
            .pointSize(8)
            .bold());
    linhaDoCabecalho(r.pageHeader, y + 12, QStringLiteral("SUPLEMENTAÇÃO:"), 40, QStringLiteral("pSUPLEM"));
    const QString lei =
        dados.lei + QStringLiteral("  DE  ") + dados.dataLei.date().toString(QStringLiteral("dd/MM/yyyy"));
    r.setParameter(QStringLiteral("pLEI"), lei);
    r.setParameter(QStringLiteral("pRECEITA"),
                   report::formatNumber(dados.receitaPrevista.value_or(db::Decimal()), kMoeda));
    // A missing percentage or revenue counts as zero, so the authorised amount is then zero.
    const db::Decimal perce = dados.percentualLei.value_or(db::Decimal());
    const db::Decimal autorizado = perce * dados.receitaPrevista.value_or(db::Decimal()) * db::Decimal(1, 2);
    r.setParameter(QStringLiteral("pSUPLEM"), numeroComoTexto(perce) + QStringLiteral("%   ( ")
                                                  + report::formatNumber(autorizado, kMoeda) + QStringLiteral(" )"));

    const double topo = y + 17;
    t.titulos(r.pageHeader, topo);
    // A second heading row. LEI spans columns 0–1 and DECRETO spans 2–3, taken from the table's x
    // positions.
    const double segunda = topo + 0.5 + t.alturaLinha();
    r.pageHeader.add(Element::label(QStringLiteral("LEI"), {t.x(0), segunda, t.x(2) - t.x(0), t.alturaLinha()})
                         .pointSize(t.pontos())
                         .bold()
                         .center());
    r.pageHeader.add(Element::label(QStringLiteral("DECRETO"), {t.x(2), segunda, t.x(4) - t.x(2), t.alturaLinha()})
                         .pointSize(t.pontos())
                         .bold()
                         .center());
    // One line per decree, with 0.4 added below it to space the rows.
    t.linha(r.detail, 0.2);
    r.detail.height += 0.4;

    r.summary.add(Element::line({0, 0.5, w, 0.5}));
    t.totais(r.summary, 1, QStringLiteral("TOTAIS"));
    // The supplemented total goes one line below the totals and spans the full width.
    r.summary.add(
        Element::parameter(QStringLiteral("ppSuplementado"), {0, 2 + t.alturaLinha(), w, 4.5}).pointSize(8).bold());
    r.setParameter(QStringLiteral("ppSuplementado"), rotuloSuplementado(dados));
    // The signature lines sit 18 below the totals line, leaving room for the supplemented text.
    const double assinatura = 18 + t.alturaLinha();
    const char *const campos[3][2] = {{"PREN", "PRE"}, {"CONN", "CON"}, {"TESN", "TES"}};
    // Each signature gets a third of the width, with the line across its middle 80%. For w = 270
    // the lines start at 9, 99 and 189 and are 72 long.
    for (int i = 0; i < 3; ++i) {
        const double x = i * w / 3 + w / 3 * 0.1;
        const double lw = w / 3 * 0.8;
        const QString nome = QStringLiteral("nome%1").arg(i + 1);
        const QString cargo = QStringLiteral("cargo%1").arg(i + 1);
        r.summary.add(Element::line({x, assinatura, x + lw, assinatura}));
        r.summary.add(Element::parameter(nome, {x, assinatura + 0.5, lw, 4}).pointSize(8).bold().center());
        r.summary.add(Element::parameter(cargo, {x, assinatura + 4.5, lw, 4}).pointSize(7).center());
        // The names and posts come from the client record's PREN/PRE, CONN/CON and TESN/TES
        // fields, not from the layout's signature list.
        r.setParameter(nome, source.cliente.text(QString::fromLatin1(campos[i][0])));
        r.setParameter(cargo, source.cliente.text(QString::fromLatin1(campos[i][1])));
    }
    // The summary ends below the post line, at assinatura + 4.5 + 4 plus a small gap.
    r.summary.height = assinatura + 9;

    r.data = dados.decretos;
    return r;
}

}

void TFrmAnexoX_Res1605::Imprime()
{
    // If normalising fails, the message is shown and the report is neither read nor shown. Only
    // db::Error is caught here; any other exception propagates.
    try {
        annex::normalizaEspecial(dm->Conexao);
    } catch (const db::Error &e) {
        ui::error(withConnectionLead(e));
        return;
    }
    const AnexoXDados dados = annex::dadosAnexoX(dm->Conexao, m_choice);
    annex::mostra(annex::relatorioAnexoX(m_choice, dados, annex::fonteDoSistema()), m_parent);
}
