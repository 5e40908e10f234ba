// Files 22 to 25: the payables of previous years (restos a pagar). They are commitments of earlier
// exercises charged to appropriations whose account begins with 3211, classified by the unit, programme
// and category of their own exercise (CODLO_ANT, CFPRO_ANT, CATEC_ANT).
#include "sagres_export/SagresExport.h"
#include "sagres_export/SqlFragments.h"

#include "sagres_export/writers/CamposEmpenho.h"

#include "shell/core/funcoes_tce.h"

#include <memory>

using namespace funcoes_tce;

namespace sagres {

namespace {

// This is the subject under which every check failure and every over-long value of the payables
// file is logged.
const QString kRestos = QStringLiteral("RESTOSINSCRITOS");

// Units of an earlier exercise coded "99..." are not units: such a payable is checked no further.
bool unidadeInvalida(const Linha &l)
{
    // It reads the unit of the commitment's own exercise. The creditor, authoriser and
    // classification checks call it first, so such a row raises only the unit error.
    return l.texto(QStringLiteral("CODLO_ANT")).startsWith(QStringLiteral("99"));
}

}

// Builds the payables file's spec (query, checks, record and over-long rules) and hands it to
// executa.
void SagresExport::RestosInscritos()
{
    using regrasEmpenho::Arquivo;
    WriterSpec e;
    db::Sql &q = e.consulta;
    // The substrings cut the earlier exercise's codes by position. A programme code laid out as
    // 04.122.0001.2001 gives FUNCAO 04, SUBFUNCAO 122, PROGRAMA 0001 and PROJATIV 2001. A nature
    // code such as 3.3.90.30.01 gives CATEGORIA 3, GRUPO 3, MODALIDADE 90, ELEMENTO 30 and
    // DESDOBRO 01. CODLO drops the first character of CODLO_ANT and keeps the next five. The only
    // parameter is dtIni, which is passed to CALCULA_APAGAR.
    q = db::Sql(
        QStringLiteral(
            "SELECT DISTINCT D.CODLO_ANT, B.EMPRESA, T.CODAUDESP AS UNIDADE, "
            "SUBSTRING(D.CODLO_ANT FROM 2 FOR 5) AS CODLO, "
            "SUBSTRING(D.CFPRO_ANT FROM 1 FOR 2) AS FUNCAO, "
            "SUBSTRING(D.CFPRO_ANT FROM 4 FOR 3) AS SUBFUNCAO, "
            "SUBSTRING(D.CFPRO_ANT FROM 8 FOR 4) AS PROGRAMA, "
            "SUBSTRING(D.CFPRO_ANT FROM 13 FOR 4) AS PROJATIV, "
            "SUBSTRING(D.CATEC_ANT FROM 1 FOR 1) AS CATEGORIA, "
            "SUBSTRING(D.CATEC_ANT FROM 3 FOR 1) AS GRUPO, "
            "SUBSTRING(D.CATEC_ANT FROM 5 FOR 2) AS MODALIDADE, "
            "SUBSTRING(D.CATEC_ANT FROM 8 FOR 2) AS ELEMENTO, "
            "SUBSTRING(D.CATEC_ANT FROM 11 FOR 2) AS DESDOBRO, "
            "Y.COD_TCE AS DESDOBRO_TCE, D.LICIT, D.PROCLIC AS NUMLIC, D.NEMPG, D.TPEM, D.DATAE, F.INSMF, F.CODIF, "
            "V.VINCODIGO_TCE, "
            // The history does not split the group: it is that of the group's first commitment.
            "(SELECT CAST(SUBSTRING(H.PRODU FROM 1 FOR 510) AS VARCHAR(510)) FROM DESPES H "
            "WHERE H.PKEMP = MIN(D.PKEMP)) AS PRODU, "
            "SUM(D.VADEM) AS VADEM, SUM(A.PROCESSADO) AS PROCESSADO, SUM(A.NPROCESSADO) AS NPROCESSADO "
            "FROM CALCULA_APAGAR(?) A "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
            "INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
            "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
            "INNER JOIN TABCATEC Y ON Y.CATEC = D.CATEC_ANT "
            "LEFT JOIN TABUNIDADE T ON T.CODLO = D.CODLO_ANT WHERE")
            + sql::restosAPagar(QStringLiteral("B")) + QStringLiteral("AND (A.VADEM > 0) "),
        {db::Value(dtIni)});
    // The company filter must stay between the WHERE conditions and the GROUP BY.
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "), QStringLiteral(" "));
    // Positions 1 to 22 are every plain column of the select, from CODLO_ANT to VINCODIGO_TCE;
    // PRODU and the three sums are aggregates. Commitment rows that agree on all 22 become one
    // line with summed amounts. A column added before PRODU must also be added here.
    q += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22");

    // Eleven digits for a registered authoriser (zeros when the registry has no CPF), nothing without one.
    const auto cpfs = std::make_shared<regrasEmpenho::CpfOrdenadores>(cpfOrdenadores());
    auto cpf = [cpfs](const Linha &l) {
        // chaveUnidade turns a unit such as 00123 into 123 before the lookup.
        const auto it = cpfs->constFind(regrasEmpenho::chaveUnidade(l.texto(QStringLiteral("UNIDADE"))));
        // An absent unit gives an empty string, which the authoriser check flags.
        return it == cpfs->cend() ? QString() : FormataNumero(LimpaTexto(*it), 11);
    };
    // With the last argument false, a court code in DESDOBRO_TCE is taken as it stands. Only the
    // fallback built from DESDOBRO is checked against the table.
    auto subelemento = [this](const Linha &l) {
        return regrasEmpenho::subelemento(l.texto(QStringLiteral("DESDOBRO_TCE")), l.texto(QStringLiteral("DESDOBRO")),
                                          l.texto(QStringLiteral("ELEMENTO")), subelementos(), false);
    };
    // RestosInscritos makes DISPENSA give 6 and INEXI give 8 rather than 9.
    auto modalidade = [](const Linha &l) {
        return regrasEmpenho::modalidadeLicitacao(l.texto(QStringLiteral("LICIT")), Arquivo::RestosInscritos);
    };
    // The result is empty for modalities 6 and 9, so DISPENSA and unmatched tender kinds carry no
    // number.
    auto numeroLicitacao = [modalidade](const Linha &l) {
        return regrasEmpenho::numeroLicitacaoEscrito(l.texto(QStringLiteral("NUMLIC")), modalidade(l));
    };

    // Entry 2, the authoriser check, is read by index when the over-long rules are set. Reordering
    // these entries changes the solution given for that field.
    e.validacoes = {
        {.falha = unidadeInvalida,
         .TIPO = kRestos,
         .ERRO = QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", "
                                   "ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA"),
         .ID =
             [](const Linha &l) {
                 // For example, NEMPG 123 of company 1 gives 123/1.
                 return l.texto(QStringLiteral("NEMPG")) + u'/' + l.texto(QStringLiteral("EMPRESA"));
             }},
        {.falha =
             [](const Linha &l) {
                 // Modality 91 and the personnel elements need no creditor document, so they never
                 // fail this check.
                 return !unidadeInvalida(l)
                        && regrasEmpenho::credorSemDocumento(regrasEmpenho::codigoElemento(l),
                                                             l.texto(QStringLiteral("MODALIDADE")),
                                                             l.texto(QStringLiteral("INSMF")));
             },
         .TIPO = kRestos,
         .ERRO = QStringLiteral("CPF/CNPJ CREDOR INVALIDO"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"),
         .ID = coluna(QStringLiteral("CODIF"))},
        {.falha = [cpf](const Linha &l) { return !unidadeInvalida(l) && LimpaTexto(cpf(l)).trimmed().isEmpty(); },
         .TIPO = kRestos,
         .ERRO = QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
         .SOLUCAO = QStringLiteral(
             "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA"),
         .ID = coluna(QStringLiteral("CODLO"))},
        {.falha =
             [](const Linha &l) {
                 // A CFPRO_ANT too short to reach a piece's position leaves that piece empty,
                 // which fails the row.
                 return !unidadeInvalida(l)
                        && (l.vazio(QStringLiteral("FUNCAO")) || l.vazio(QStringLiteral("SUBFUNCAO"))
                            || l.vazio(QStringLiteral("PROGRAMA")) || l.vazio(QStringLiteral("PROJATIV")));
             },
         .TIPO = kRestos,
         .ERRO = QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"),
         .SOLUCAO = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 7 > 9 (CLIQUE EM MANUTENCAO TIPO)"),
         .ID = coluna(QStringLiteral("NEMPG"))},
        {.falha = [subelemento](const Linha &l) { return subelemento(l).invalido; },
         .TIPO = kRestos,
         .SOLUCAO = regrasEmpenho::solucaoEmpenho(),
         .ID = coluna(QStringLiteral("NEMPG")),
         .erroDaLinha = [subelemento](const Linha &l) { return regrasEmpenho::erroSubelemento(l, subelemento(l)); }},
    };

    // Fields 1 to 12 come from the shared head, and this file appends 13 to 29. Fields 15 and 27
    // both carry the tender number: padded to nine in 15, and as numeroLicitacaoEscrito leaves it
    // in 27.
    e.registro = cabecalhoEmpenho();
    e.registro.insert(
        e.registro.end(),
        {
            {13, bruto(3, [subelemento](const Linha &l) { return db::Value(subelemento(l).valor); })},
            {14, bruto(2, [modalidade](const Linha &l) { return db::Value(modalidade(l)); })},
            {15, numeroDaLicitacao(
                     9, [numeroLicitacao](const Linha &l) { return db::Value(ZerosEsquerda(numeroLicitacao(l), 9)); })},
            {16, empenho(TipoNEMPG)},
            {17, bruto(1, regrasEmpenho::campoTipoEmpenho(Arquivo::RestosInscritos))},
            {18, data(QStringLiteral("DATAE"))},
            {19, valor(16, QStringLiteral("VADEM"))},
            {20, bruto(510,
                       [](const Linha &l) {
                           // Its 510 width matches the 510 characters the query cut from the first
                           // commitment's history.
                           return db::Value(LimpaTexto(TiraQuebraLinha(l.texto(QStringLiteral("PRODU")))));
                       })},
            {21, codigo(14, kCampoDocumentoCredor, regrasEmpenho::campoDocumentoCredor())},
            {22, bruto(1, regrasEmpenho::campoClasseObjeto())},
            {23, codigo(2, kCampoFonte)},
            {24, valor(16, QStringLiteral("PROCESSADO"))},
            {25, valor(16, QStringLiteral("NPROCESSADO"))},
            {26, codigo(11, QStringLiteral("CPF DO ORDENADOR"), [cpf](const Linha &l) { return db::Value(cpf(l)); })},
            {27, numeroDaLicitacao(9, [numeroLicitacao](const Linha &l) { return db::Value(numeroLicitacao(l)); })},
            {28, fixo(8, QStringLiteral("00000000"))},
            {29, moldura()},
        });
    e.excedido = excedidoEmpenho(kRestos);
    // An over-long authoriser CPF gets the same solution as the missing-authoriser check.
    e.excedido.porCampo.emplace_back(QStringLiteral("CPF DO ORDENADOR"), e.validacoes[2].SOLUCAO);
    executa(e);
}

// A is the month's negative entry, and E, joined through A.PKEMPA, is the entry it refers to. The
// year in field 2 and NUMEST come from E, while the date in field 6 comes from A. When there is no
// E, those columns are null.
void SagresExport::EstornoRestos()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    // The month's annulments lead, found by their date ("+ 0": not through each appropriation's key).
    q = QStringLiteral("SELECT DISTINCT T.CODAUDESP AS UNIDADE, E.NEMPG AS NUMEST, E.DATAE, E.DTLIQ, A.NEMPG, "
                       "A.DATAE AS DATAEST, A.VADEM, A.PRODU, A.DTLIQ AS DTLIQEST "
                       "FROM DESPES A "
                       "INNER JOIN DESDIS B ON B.FICHA = A.FICHA + 0 "
                       "LEFT JOIN DESPES E ON E.PKEMP = A.PKEMPA "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = A.CODLO_ANT "
                       "WHERE (A.VADEM < 0) ");
    // The month is matched on the reversal's own date, not on the date of the entry it refers to.
    q += QStringLiteral(" AND (") + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(") ");
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "), QStringLiteral(" "));
    q += QStringLiteral(" AND") + sql::restosAPagar(QStringLiteral("B"));

    e.registro = {
        {1, moldura()},
        {2, bruto(4, regrasEmpenho::anoDe(QStringLiteral("DATAE")))},
        {3, numerico(5, QStringLiteral("UNIDADE"))},
        {4, numerico(7, QStringLiteral("NUMEST"))},
        {5, empenho(TipoNEMPG)},
        {6, data(QStringLiteral("DATAEST"))},
        {7, valor(16, QStringLiteral("VADEM"))},
        {8, texto(120, regrasEmpenho::campoHistoricoJunto())},
        {9, fixo(1, QStringLiteral("0"))},
        {10, moldura()},
    };
    e.excedido = excedidoEmpenho(QStringLiteral("CANCELAMENTORESTO"));
    executa(e);
}

void SagresExport::PagamentosRestos()
{
    // Payments from bank accounts, then from cash accounts (account 3111...), which go as twelve zeros of
    // class "1". A withheld part ('DESCONTO') is a payment row like the others.
    const db::Sql empresa = filtroEmpresa(QStringLiteral(" AND C.EMPRESA = "), QStringLiteral(" "));
    // Both branches of the union share these leading columns and the FROM and WHERE in origem, so
    // their columns match in number and order. Only CONTA and CLASSPI differ between them.
    const QString colunas = QStringLiteral(" T.CODAUDESP AS UNIDADE, A.NEMPG, A.ID, A.DTLAN, A.VALOR, ");
    // origem opens the WHERE with the month filter. Each branch must repeat the company and
    // payables conditions, because every select in a union has its own WHERE.
    const db::Sql origem =
        QStringLiteral(" V.VINCODIGO_TCE FROM RATEIO_PAGAMENTO A "
                       "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                       "INNER JOIN DESCON D ON A.CONTA = D.CONTA "
                       "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT WHERE (")
        + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(") ");

    WriterSpec e;
    db::Sql &q = e.consulta;
    q += QStringLiteral(" SELECT DISTINCT") + colunas + QStringLiteral("A.CONTA, D.BALCO, A.CHEQN, B.DATAE, D.CLASSPI,")
         + origem;
    q += empresa;
    // The IS NULL test keeps accounts without a BALCO in the bank branch, since NOT LIKE on NULL
    // is not true. The two account conditions exclude each other, so no payment appears in both
    // branches.
    q += QStringLiteral(" AND") + sql::restosAPagar(QStringLiteral("C"))
         + QStringLiteral("AND (NOT D.BALCO LIKE '3111%' OR D.BALCO IS NULL) ");
    // In the cash branch, the casts give the literal CONTA and CLASSPI fixed text types for the
    // union.
    q += QStringLiteral(" UNION ALL SELECT DISTINCT") + colunas
         + QStringLiteral("CAST('000000000000' AS VARCHAR(12)) AS CONTA, D.BALCO, A.CHEQN, B.DATAE, "
                          "CAST('1' AS VARCHAR(2)) AS CLASSPI,")
         + origem;
    q += empresa;
    q +=
        QStringLiteral(" AND") + sql::restosAPagar(QStringLiteral("C")) + QStringLiteral("AND (D.BALCO LIKE '3111%') ");
    // Within a commitment, in apportionment order, so a run writes the same file twice.
    q += QStringLiteral(" ORDER BY 2, 3");

    // Fields 10 to 13 are always zeros. Field 7 keeps the amount's sign.
    e.registro = {
        {1, moldura()},
        {2, bruto(4, regrasEmpenho::anoDe(QStringLiteral("DATAE")))},
        {3, numerico(5, QStringLiteral("UNIDADE"))},
        {4, empenho(TipoNEMPG)},
        {5, numerico(7, QStringLiteral("ID"))},
        {6, data(QStringLiteral("DTLAN"))},
        {7, valorComSinal(16, QStringLiteral("VALOR"))},
        {8, numerico(12, QStringLiteral("CONTA"),
                     [](const Linha &l) { return db::Value(l.texto(QStringLiteral("CONTA")).trimmed()); })},
        {9, numerico(6, QStringLiteral("CHEQUE"), numeroDoCheque(QStringLiteral("CHEQN")))},
        {10, sagres::zeros(11)},
        {11, sagres::zeros(3)},
        {12, sagres::zeros(6)},
        {13, sagres::zeros(12)},
        {14, numerico(2, QStringLiteral("VINCODIGO_TCE"))},
        {15, bruto(1, QStringLiteral("CLASSPI"))},
        {16, moldura()},
    };
    e.excedido = excedidoEmpenho(QStringLiteral("PAGAMENTOSRESTOS"));
    executa(e);
}

void SagresExport::RetencaoRestos()
{
    // The month's retentions summed per payable, with the month's withheld apportionment of the payment
    // (the lowest identifier) and the revenue code of the commitment's first retention, whatever its date:
    // the earliest entry, and among entries of one day the lowest revenue record, so the pick never
    // depends on the order the database happens to return.
    WriterSpec e;
    db::Sql &q = e.consulta;
    // Grouping collapses the month's retentions of one commitment into one row. CODRE is
    // correlated on the grouped PKEMP, so it needs no grouping of its own. W is a LEFT JOIN, so
    // RATEIO is null when the month has no withheld apportionment.
    q = QStringLiteral("SELECT T.CODAUDESP AS UNIDADE, B.NEMPG, A.PKEMP, B.DATAE, W.ID AS RATEIO, "
                       "(SELECT FIRST 1 P.CODRE FROM RECEIT F LEFT JOIN RECDIS P ON P.FICHA = F.FICHA "
                       "WHERE F.PKEMP = A.PKEMP ORDER BY F.DTLAN, F.FICHA) AS CODRE, "
                       "SUM(A.VAREC) AS VAREC "
                       "FROM RECEIT A "
                       "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                       "LEFT JOIN DESDIS C ON C.FICHA = B.FICHA "
                       "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO_ANT "
                       "LEFT JOIN (SELECT R.PKEMP, MIN(R.ID) AS ID FROM RATEIO_PAGAMENTO R "
                       "WHERE R.CHEQN = 'DESCONTO' AND (")
        + inMonth(QStringLiteral("R.DTLAN")) + QStringLiteral(") GROUP BY R.PKEMP) W ON W.PKEMP = A.PKEMP WHERE (")
        + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(") ");
    q += filtroEmpresa(QStringLiteral(" AND C.EMPRESA = "), QStringLiteral(" "));
    q += QStringLiteral(" AND") + sql::restosAPagar(QStringLiteral("C"))
         + QStringLiteral(" GROUP BY T.CODAUDESP, B.NEMPG, A.PKEMP, B.DATAE, W.ID");

    e.registro = {
        {1, moldura()},
        {2, bruto(4, regrasEmpenho::anoDe(QStringLiteral("DATAE")))},
        {3, numerico(5, QStringLiteral("UNIDADE"))},
        {4, empenho(TipoNEMPG)},
        {5, numerico(7, QStringLiteral("RATEIO"))},
        {6, valor(16, QStringLiteral("VAREC"))},
        {7, numerico(2, QStringLiteral("TIPO DE RETENCAO"),
                     [](const Linha &l) {
                         // Only the first seven characters count: 1113.05.01 gives 1113.05 and so
                         // type 1. A code starting 1112.04 gives 2, and any other code, an empty
                         // one included, gives 5.
                         const QString codigo = l.texto(QStringLiteral("CODRE")).left(7);
                         if (codigo == u"1113.05")
                             return db::Value(QStringLiteral("1"));
                         if (codigo == u"1112.04")
                             return db::Value(QStringLiteral("2"));
                         return db::Value(QStringLiteral("5"));
                     })},
        {8, moldura()},
    };
    e.excedido = excedidoEmpenho(QStringLiteral("RETENCAORESTOS"));
    executa(e);
}

}
