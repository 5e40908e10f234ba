/*
 * Builds the report definitions of the export's check listings over rows the caller has already
 * read. base sets A4 portrait at 100% and takes the rows and, when a header is given, the client
 * record and the exercise parameter. cabecalho draws the shared page header and titulos adds
 * column captions with a rule. Each listing then adds its own groups, detail band and column
 * count. cabecalhoListagem reads the client values once so they can be handed to every listing.
 */
#include "sagres_export/Listagens.h"

#include "db/Database.h"

using report::Element;

namespace sagres {

namespace {

// Every full-width element spans this width, and right-aligned ones are placed at kLargura minus
// their own width, such as the page number at kLargura - 40.
constexpr double kLargura = 197.3;   // A4 portrait without its margins
// Light grey drawn behind even detail rows in the shaded listings.
const QColor kSombra(224, 224, 224);

// Page number, exercise, municipality, address and tax number, then the listing's title lines.
report::Band cabecalho(const QStringList &titulos, double altura)
{
    // The caller's height must hold the title lines, which start at 19 and take 5 each. In
    // RelUNIDADE, two titles end at 29, the captions sit at 31 with their rule at 35.5, and the
    // band is 37.
    report::Band b(altura);
    b.add(Element::pageNumber({kLargura - 40, 0, 40, 4}).pointSize(7).right());
    // EXERCICIO is only set by base when a header is given, so ppReport, which passes none, builds
    // its own header without this call.
    b.add(Element::parameter(QStringLiteral("EXERCICIO"), {0, 0, 60, 4}).pointSize(7));
    // CLNT1, ENDERE and CGC are header elements over the client record that base puts in
    // headerRecord.
    b.add(Element::header(QStringLiteral("CLNT1"), {0, 4, kLargura, 6}).pointSize(12).bold().center());
    b.add(Element::header(QStringLiteral("ENDERE"), {0, 10, kLargura, 4}).pointSize(8).center());
    b.add(Element::header(QStringLiteral("CGC"), {0, 14, kLargura, 4}).pointSize(8).center());
    // The first title line starts just below the CGC line, which ends at 18.
    double y = 19;
    for (const QString &t : titulos) {
        b.add(Element::label(t, {0, y, kLargura, 5}).pointSize(9).bold().center());
        y += 5;
    }
    return b;
}

// With c null, no header record or EXERCICIO parameter is set; ppReport is the one caller that
// passes null.
report::Report base(const QString &titulo, dataset::ClientDataSet linhas, const CabecalhoListagem *c)
{
    report::Report r;
    r.title = titulo;
    r.page.paper = report::Paper::A4;
    r.page.orientation = report::Orientation::Portrait;
    r.zoom = report::PreviewZoom::Percent100;
    r.data = std::move(linhas);
    if (c) {
        r.headerRecord = c->cliente;
        // The exercise is stored bare by cabecalhoListagem, so the "Exercício: " prefix is added
        // only here.
        r.setParameter(QStringLiteral("EXERCICIO"), QStringLiteral("Exercício: ") + c->exercicio);
    }
    return r;
}

// Column titles and a rule under them, at the foot of a header band.
void titulos(report::Band &b, double y, const std::vector<std::pair<QString, QRectF>> &colunas)
{
    // Caption rectangles are given relative to y, so each is moved down by y. The rule at y + 4.5
    // falls just under the 4-high captions.
    for (const auto &[texto, rect] : colunas)
        b.add(Element::label(texto, rect.translated(0, y)).pointSize(7).bold());
    b.add(Element::line({0, y + 4.5, kLargura, y + 4.5}));
}

// An empty 2-high band used as a group footer to leave a gap after each group.
report::Band rodapeBranco()
{
    return report::Band(2);
}

}

CabecalhoListagem cabecalhoListagem(db::Connection &conexao, const QString &anoExercicio)
{
    CabecalhoListagem c;
    // Kept without the "Exercício: " prefix, which base adds when it sets the parameter.
    c.exercicio = anoExercicio;
    // The client record is the database's one row of CADCLI.
    const auto [clnt1, endere, cgc] =
        db::one<db::Value, db::Value, db::Value>(conexao, QStringLiteral("SELECT CLNT1, ENDERE, CGC FROM CADCLI"));
    // The names given to the three values are the ones the header elements in cabecalho look up.
    c.cliente.set(QStringLiteral("CLNT1"), clnt1);
    c.cliente.set(QStringLiteral("ENDERE"), endere);
    c.cliente.set(QStringLiteral("CGC"), cgc);
    return c;
}

report::Report RelErro(dataset::ClientDataSet linhas, const CabecalhoListagem &c)
{
    report::Report r = base(kTituloRelErro, std::move(linhas), &c);
    // With one title line (19 to 24), a 26-high band is enough, and no column captions are added.
    r.pageHeader = cabecalho({kTituloRelErro}, 26);

    // The outer group is keyed on TIPO and the inner one on CHAVE. VALOR is printed in the CHAVE
    // header, once per key, rather than in each detail row.
    report::Group tipo;
    tipo.keyColumn = QStringLiteral("TIPO");
    tipo.header = report::Band(6);
    tipo.header.add(Element::label(QStringLiteral("Tipo:"), {0, 1, 12, 4}).bold());
    tipo.header.add(Element::field(QStringLiteral("TIPO"), {12, 1, 120, 4}).bold());
    r.groups.push_back(tipo);

    report::Group chave;
    chave.keyColumn = QStringLiteral("CHAVE");
    chave.header = report::Band(5);
    chave.header.add(Element::label(QStringLiteral("ID:"), {4, 0.5, 8, 4}));
    chave.header.add(Element::field(QStringLiteral("CHAVE"), {12, 0.5, 50, 4}));
    chave.header.add(Element::label(QStringLiteral("CAMPO:"), {64, 0.5, 14, 4}));
    chave.header.add(Element::field(QStringLiteral("VALOR"), {78, 0.5, 80, 4}));
    r.groups.push_back(chave);

    // Each error takes 9 units: the error at 0 and the solution at 4.5, both wrapping across the
    // width left of the 24-unit labels.
    r.detail = report::Band(9);
    r.detail.add(Element::label(QStringLiteral("Erro:"), {8, 0, 16, 4}));
    r.detail.add(Element::field(QStringLiteral("ERRO"), {24, 0, kLargura - 24, 4}).wrap());
    r.detail.add(Element::label(QStringLiteral("Solução:"), {8, 4.5, 16, 4}));
    r.detail.add(Element::field(QStringLiteral("SOLUCAO"), {24, 4.5, kLargura - 24, 4}).wrap());
    return r;
}

report::Report RelUNIDADE(dataset::ClientDataSet linhas, const CabecalhoListagem &c)
{
    const QString segunda = QStringLiteral("OU GESTORES / ORDENADORES IGUAIS COM DUAS OU MAIS UNIDADES ORÇAMENTÁRIAS");
    report::Report r = base(kTituloRelUNIDADE, std::move(linhas), &c);
    r.pageHeader = cabecalho({kTituloRelUNIDADE, segunda}, 37);
    titulos(r.pageHeader, 31,
            {{QStringLiteral("Unidade"), {0, 0, 20, 4}},
             {QStringLiteral("Empenho"), {21, 0, 18, 4}},
             {QStringLiteral("Data do Emp."), {40, 0, 22, 4}},
             {QStringLiteral("Entidade"), {63, 0, 80, 4}},
             {QStringLiteral("TIPO"), {144, 0, 20, 4}},
             {QStringLiteral("Gestor"), {165, 0, 32, 4}}});

    r.detail = report::Band(4.5);
    // The shading box is added before the fields and shows only where report::evenDetail holds, so
    // every other row is shaded.
    r.detail.add(Element::box({0, 0, kLargura, 4.5}, kSombra).visibleWhen(report::evenDetail));
    r.detail.add(Element::field(QStringLiteral("CODLO"), {0, 0.25, 20, 4}));
    r.detail.add(Element::field(QStringLiteral("EMPENHO"), {21, 0.25, 18, 4}).right());
    r.detail.add(Element::field(QStringLiteral("DATA"), {40, 0.25, 22, 4}).displayFormat(QStringLiteral("dd/mm/yyyy")));
    // The entity code (63 to 71) and NOME_ENTIDADE (73 to 143) both sit under the single
    // "Entidade" caption, which spans 63 to 143. ACAO sits under the "TIPO" caption.
    r.detail.add(Element::field(QStringLiteral("ENTIDADE"), {63, 0.25, 8, 4}).right());
    r.detail.add(Element::field(QStringLiteral("NOME_ENTIDADE"), {73, 0.25, 70, 4}));
    r.detail.add(Element::field(QStringLiteral("ACAO"), {144, 0.25, 20, 4}));
    r.detail.add(Element::field(QStringLiteral("CPF"), {165, 0.25, 32, 4}));
    return r;
}

report::Report RelFICHA(dataset::ClientDataSet linhas, const CabecalhoListagem &c)
{
    report::Report r = base(kTituloRelFICHA, std::move(linhas), &c);
    // The band is 36 high: the title at 19, and two 4-high notes at 25 and 29 that end at 33.
    r.pageHeader = cabecalho({kTituloRelFICHA}, 36);
    r.pageHeader.add(Element::label(QStringLiteral("O erro indica que a mesma unidade orçamentária (CODLO) está "
                                                   "sendo utilizada por mais de uma Entidade"),
                                    {0, 25, kLargura, 4})
                         .pointSize(7)
                         .center());
    r.pageHeader.add(Element::label(QStringLiteral("Para corrigir esse problema altere as fichas no módulo contas, "
                                                   "garantindo que a unidade orçamentária seja utilizada apenas para "
                                                   "uma empresa."),
                                    {0, 29, kLargura, 4})
                         .pointSize(7)
                         .center());
    // Two columns of width w = 98.65. Every group header and detail element ends within w, the
    // last at w - 16 + 14 = w - 2.
    r.columns = 2;

    constexpr double w = kLargura / 2;
    report::Group unidade;
    unidade.keyColumn = QStringLiteral("CODLO");
    // Asks the engine to keep a unit's header and its fichas together rather than splitting them.
    unidade.keepTogether = true;
    unidade.header = report::Band(11);
    unidade.header.add(Element::label(QStringLiteral("LISTA DE FICHAS PARA UNIDADE:"), {0, 1, 50, 4}).bold());
    unidade.header.add(Element::field(QStringLiteral("CODLO"), {50, 1, 30, 4}).bold());
    unidade.header.add(Element::label(QStringLiteral("Unidade"), {0, 6, 16, 4}).pointSize(7).bold());
    unidade.header.add(Element::label(QStringLiteral("Ficha"), {17, 6, 12, 4}).pointSize(7).bold());
    unidade.header.add(Element::label(QStringLiteral("Entidade"), {30, 6, 50, 4}).pointSize(7).bold());
    unidade.header.add(Element::label(QStringLiteral("Sagres"), {w - 16, 6, 14, 4}).pointSize(7).bold());
    unidade.footer = rodapeBranco();
    r.groups.push_back(unidade);

    r.detail = report::Band(4);
    r.detail.add(Element::field(QStringLiteral("CODLO"), {0, 0, 16, 4}).pointSize(7));
    r.detail.add(Element::field(QStringLiteral("FICHA"), {17, 0, 12, 4}).pointSize(7).right());
    r.detail.add(Element::field(QStringLiteral("EMPRESA"), {30, 0, 6, 4}).pointSize(7).right());
    // Starting at 37 with width w - 54, the field ends at w - 17, one unit before SAGRE at w - 16.
    r.detail.add(Element::field(QStringLiteral("ENTIDADE"), {37, 0, w - 54, 4}).pointSize(7));
    r.detail.add(Element::field(QStringLiteral("SAGRE"), {w - 16, 0, 14, 4}).pointSize(7).right());
    return r;
}

report::Report RelRestos(dataset::ClientDataSet linhas, const CabecalhoListagem &c)
{
    report::Report r = base(kTituloRelRestos, std::move(linhas), &c);
    r.pageHeader = cabecalho({kTituloRelRestos}, 32);
    // The captions start at 26, right under the single title, with the rule at 30.5 inside the
    // 32-high band.
    titulos(r.pageHeader, 26,
            {{QStringLiteral("Entidade"), {0, 0, 20, 4}},
             {QStringLiteral("Empenho"), {22, 0, 24, 4}},
             {QStringLiteral("Data do Emp."), {50, 0, 26, 4}},
             {QStringLiteral("Valor Emp."), {80, 0, 40, 4}},
             {QStringLiteral("Ano do Restos"), {126, 0, 30, 4}}});
    r.detail = report::Band(4.5);
    r.detail.add(Element::field(QStringLiteral("EMPRESA"), {0, 0.25, 20, 4}).right());
    r.detail.add(Element::field(QStringLiteral("NEMPG"), {22, 0.25, 24, 4}).right());
    r.detail.add(
        Element::field(QStringLiteral("DATAE"), {50, 0.25, 26, 4}).displayFormat(QStringLiteral("dd/mm/yyyy")));
    // The format groups thousands and shows two decimals, with a leading minus for negative
    // values.
    r.detail.add(Element::field(QStringLiteral("VADEM"), {80, 0.25, 40, 4})
                     .displayFormat(QStringLiteral("#,0.00;-#,0.00"))
                     .right());
    r.detail.add(Element::field(QStringLiteral("ANO_RESTO"), {126, 0.25, 30, 4}));
    return r;
}

report::Report RelatorioINCLanc(dataset::ClientDataSet linhas, const CabecalhoListagem &c)
{
    report::Report r = base(kTituloINCLanc, std::move(linhas), &c);
    r.pageHeader = cabecalho({kTituloINCLanc}, 32);
    // The detail is laid out once at half width, but the captions are repeated at 0 and at w so
    // the page header covers both columns.
    constexpr double w = kLargura / 2;
    titulos(r.pageHeader, 26,
            {{QStringLiteral("Evento"), {0, 0, 20, 4}},
             {QStringLiteral("Chave"), {21, 0, 40, 4}},
             {QStringLiteral("Valor"), {62, 0, 30, 4}},
             {QStringLiteral("Evento"), {w, 0, 20, 4}},
             {QStringLiteral("Chave"), {w + 21, 0, 40, 4}},
             {QStringLiteral("Valor"), {w + 62, 0, 30, 4}}});
    r.columns = 2;
    r.detail = report::Band(4.5);
    // The box is w - 2 wide, so the shading of the two columns keeps a 2-unit gap.
    r.detail.add(Element::box({0, 0, w - 2, 4.5}, kSombra).visibleWhen(report::evenDetail));
    r.detail.add(Element::field(QStringLiteral("EVENTO"), {0, 0.25, 20, 4}));
    r.detail.add(Element::field(QStringLiteral("CHAVE"), {21, 0.25, 40, 4}));
    r.detail.add(Element::field(QStringLiteral("VALOR"), {62, 0.25, 30, 4})
                     .displayFormat(QStringLiteral("#,0.00;-#,0.00"))
                     .right());
    return r;
}

report::Report ppReport(dataset::ClientDataSet linhas)
{
    // No header is passed, so this listing has no client lines or exercise, only the page number
    // and its own title in a 14-high band.
    report::Report r = base(kTituloCheques, std::move(linhas), nullptr);
    r.pageHeader = report::Band(14);
    r.pageHeader.add(Element::pageNumber({kLargura - 40, 0, 40, 4}).pointSize(7).right());
    r.pageHeader.add(Element::label(kTituloCheques, {0, 3, kLargura, 5}).pointSize(10).bold().center());
    // The captions at 9 and their rule at 13.5 fit inside the 14-high header band.
    titulos(r.pageHeader, 9,
            {{QStringLiteral("Entidade"), {0, 0, 20, 4}},
             {QStringLiteral("Ordem Pag."), {22, 0, 24, 4}},
             {QStringLiteral("Ano"), {48, 0, 14, 4}},
             {QStringLiteral("Empenho"), {64, 0, 24, 4}},
             {QStringLiteral("Parcela"), {90, 0, 20, 4}},
             {QStringLiteral("Qtd. de Cheques"), {112, 0, 30, 4}}});
    r.detail = report::Band(4.5);
    r.detail.add(Element::field(QStringLiteral("EMPRESA"), {0, 0.25, 20, 4}).right());
    r.detail.add(Element::field(QStringLiteral("ORDPG"), {22, 0.25, 24, 4}).right());
    // EXTRACT and COUNT are the column names the rows carry, shown under "Ano" and "Qtd. de
    // Cheques".
    r.detail.add(Element::field(QStringLiteral("EXTRACT"), {48, 0.25, 14, 4}).right());
    r.detail.add(Element::field(QStringLiteral("NEMPG"), {64, 0.25, 24, 4}).right());
    r.detail.add(Element::field(QStringLiteral("NUMSUB"), {90, 0.25, 20, 4}).right());
    r.detail.add(Element::field(QStringLiteral("COUNT"), {112, 0.25, 30, 4}).right());
    // Unlike the other listings, this one has a page footer: a rule with an italic note under it.
    r.pageFooter = report::Band(6);
    r.pageFooter.add(Element::line({0, 1, kLargura, 1}));
    r.pageFooter.add(Element::label(QStringLiteral("Inconsistencias para Exportação de Arquivos para o SAGRES"),
                                    {0, 1.5, kLargura, 4})
                         .pointSize(7)
                         .italic());
    return r;
}

}
