// Files 33 to 37: the month's reversed liquidations and payments, and the liquidations of restos a pagar
// (commitments whose appropriation's account begins with 3211). A negative liquidation or payment is a
// reversal; files 33 to 35 write it as a positive amount, file 37 keeps its sign.
#include "sagres_export/SagresExport.h"

#include "sagres_export/SqlFragments.h"
#include "sagres_export/writers/CamposEmpenho.h"

using namespace funcoes_tce;

namespace sagres {

namespace {

const QString kNadaInformado = QStringLiteral("NADA INFORMADO");

// Unit, commitment, sub-commitment, date and amount: the record of files 33 to 35 and 37, whose year and
// amount fields differ.
Registro registroEstorno(const Campo &anoDoRegistro, const QString &tipoNEMPG, const QString &sub,
                         const QString &dataDoRegistro, const Campo &valorDoRegistro)
{
    return {{1, moldura()},
            {2, anoDoRegistro},
            {3, numerico(5, QStringLiteral("UNIDADE"))},
            {4, empenho(tipoNEMPG)},
            {5, numerico(7, sub)},
            {6, data(dataDoRegistro)},
            {7, valorDoRegistro},
            {8, fixo(150, kNadaInformado)},
            {9, moldura()}};
}

// The year of the commitment date (the empty date's year when there is none).
Campo anoDoEmpenho()
{
    return bruto(4, [](const Linha &l) {
        const QDate d = l.valor(QStringLiteral("DTEMP")).toDate();
        return db::Value(d.isValid() ? d.toString(QStringLiteral("yyyy")) : QStringLiteral("1899"));
    });
}

// The reversed liquidations of the month, summed by unit, commitment, sub-commitment and the date shown
// (dataLiquidacao), with the joins that date needs.
QString liquidacoesEstornadas(const QString &dataLiquidacao, const QString &juncoes)
{
    return QStringLiteral("SELECT DISTINCT T.CODAUDESP AS UNIDADE, D.DATAE AS \"DTEMP\", D.NEMPG, A.NUMSUB, ")
           + dataLiquidacao + QStringLiteral(" AS \"DTLIQ\", SUM(A.VADEM*-1) AS \"VALOR\"")
           + sql::liquidacoes(QStringLiteral("D")) + juncoes + sql::unidade(QStringLiteral("B.CODLO"));
}
}

void SagresExport::LiquidacaoRestoEstorno()
{
    // A restos reversal is dated by the liquidation it reverses (the parcel whose NUMSUBA points to it). Two
    // parcels may point to one reversal: it is joined to one date (the earliest), never once per parcel,
    // which would add its amount once for each.
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = liquidacoesEstornadas(
        QStringLiteral("Q.DATAE"),
        QStringLiteral("LEFT JOIN (SELECT PKEMP, NUMSUBA, MIN(DATAE) AS DATAE FROM VIEWLIQ "
                       "GROUP BY PKEMP, NUMSUBA) Q ON Q.PKEMP = A.PKEMP AND Q.NUMSUBA = A.NUMSUB "));
    q += QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(") ");
    q += QStringLiteral("AND (A.VADEM < 0) AND") + sql::restosAPagar(QStringLiteral("B"));
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "));
    q += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5");
    e.registro = registroEstorno(anoDoEmpenho(), TipoNEMPG, QStringLiteral("NUMSUB"), QStringLiteral("DTLIQ"),
                                 valor(16, QStringLiteral("VALOR")));
    e.excedido = excedidoEmpenho(QStringLiteral("LIQUIDACAO RESTO ESTORNO"));
    executa(e);
}

void SagresExport::PagamentoEstorno()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT B.DATAE AS \"DTEMP\", T.CODAUDESP AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
                       "SUM(A.VALOR*-1) AS \"VALOR\"")
        + sql::kPagamentos + sql::unidade(QStringLiteral("C.CODLO"));
    q += QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(") ");
    q += QStringLiteral(" AND (C.EXTRA = 'N') AND (A.VALOR < 0) AND") + sql::orcamentaria(QStringLiteral("C"));
    q += filtroEmpresa(QStringLiteral(" AND C.EMPRESA = "));
    q += QStringLiteral(" GROUP BY B.DATAE, T.CODAUDESP, A.NEMPG, A.NUMSUB, A.DTLAN ORDER BY 1, 2, 3, 4, 5");
    e.registro = registroEstorno(anoDoEmpenho(), TipoNEMPG, QStringLiteral("NUMSUB"), QStringLiteral("DTLAN"),
                                 valor(16, QStringLiteral("VALOR")));
    e.excedido = excedidoEmpenho(QStringLiteral("PAGAMENTO ESTORNO"));
    executa(e);
}

void SagresExport::LiquidacaoEstorno()
{
    // The reversal's own date; no join to the reversed parcel, which would only repeat the rows.
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = liquidacoesEstornadas(QStringLiteral("A.DATAE"), QString());
    q += QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(") ");
    q += QStringLiteral(" AND") + sql::orcamentaria(QStringLiteral("B"))
         + QStringLiteral("AND (A.VADEM < 0) AND (B.EXTRA = 'N') ");
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "));
    q += QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5");
    e.registro = registroEstorno(anoDoEmpenho(), TipoNEMPG, QStringLiteral("NUMSUB"), QStringLiteral("DTLIQ"),
                                 valor(16, QStringLiteral("VALOR")));
    e.excedido = excedidoEmpenho(QStringLiteral("LIQUIDACAO ESTORNO"));
    executa(e);
}

void SagresExport::LiquidacaoResto()
{
    // One record per invoice of the commitment.
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT T.CODAUDESP AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, N.NOTA, N.SERIE, C.UF, "
                       "SUM(A.VADEM) AS VADEM")
        + sql::liquidacoes(QStringLiteral("P")) + QStringLiteral("LEFT JOIN NOTA N ON N.PKEMP = P.PKEMP")
        + sql::unidade(QStringLiteral("B.CODLO"));
    q += QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DATAE")) + QStringLiteral(")");
    q += filtroEmpresa(QStringLiteral(" AND B.EMPRESA = "));
    q += QStringLiteral(" AND") + sql::restosAPagar(QStringLiteral("B"))
         + QStringLiteral("AND (A.VADEM > 0) GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 4, 5, 6, 7");

    // An invoice whose number has no digits, or only zeros, is no invoice.
    const auto temNota = [](const Linha &l) {
        const QString digitos = SoNumeros(l.texto(QStringLiteral("NOTA"))).trimmed();
        return !digitos.isEmpty() && digitos.count(u'0') != digitos.size();
    };
    const auto daNota = [temNota](const QString &coluna) {
        return [temNota, coluna](const Linha &l) { return temNota(l) ? l.valor(coluna) : db::Value(); };
    };
    e.registro = {{1, moldura()},
                  {2, ano()},
                  {3, numerico(5, QStringLiteral("UNIDADE"))},
                  {4, empenho(TipoNEMPG)},
                  {5, numerico(7, QStringLiteral("NUMSUB"))},
                  {6, data(QStringLiteral("DATAE"))},
                  {7, valor(16, QStringLiteral("VADEM"))},
                  {8, bruto(1,
                            [temNota](const Linha &l) {
                                return db::Value(temNota(l) ? QStringLiteral("1") : QStringLiteral("9"));
                            })},
                  {9, bruto(20, daNota(QStringLiteral("NOTA")))},
                  {10, bruto(5, daNota(QStringLiteral("SERIE")))},
                  {11, bruto(2, daNota(QStringLiteral("UF")))},
                  {12, moldura()}};
    e.excedido = excedidoEmpenho(QStringLiteral("LIQUIDACAO RESTO"));
    executa(e);
}

void SagresExport::PagamentoRestoEstorno()
{
    // One record per apportionment row, by commitment number. The record reads only the unit, number, row,
    // date and amount; the joins still decide which rows count.
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT DISTINCT A.ID, A.NEMPG, A.DTLAN, A.VALOR, T.CODAUDESP AS UNIDADE") + sql::kPagamentos
        + sql::unidade(QStringLiteral("C.CODLO"));
    q += QStringLiteral("WHERE (") + inMonth(QStringLiteral("A.DTLAN")) + QStringLiteral(")");
    q += QStringLiteral(" AND (A.VALOR < 0) AND") + sql::restosAPagar(QStringLiteral("C"));
    q += filtroEmpresa(QStringLiteral(" AND C.EMPRESA = "));
    if (opcoes().validar)
        q += sql::credorComDocumento(QStringLiteral("D"));
    q += QStringLiteral(" ORDER BY A.NEMPG, A.ID");
    e.registro = registroEstorno(ano(), TipoNEMPG, QStringLiteral("ID"), QStringLiteral("DTLAN"),
                                 valorComSinal(16, QStringLiteral("VALOR")));
    e.excedido = excedidoEmpenho(QStringLiteral("PAGAMENTOS RESTO ESTORNO"));
    executa(e);
}

}
