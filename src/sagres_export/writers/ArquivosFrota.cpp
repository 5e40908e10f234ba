// Files 41 to 43: the month's statistics, the active vehicles flagged for the court and the odometer
// readings of the vehicles used in the month.
#include "sagres_export/SagresExport.h"

namespace sagres {

namespace {

// The fleet register keeps the fuel as a letter; the court reads a digit.
const QString kCombustivel = QStringLiteral("CASE V.COMBUSTIVEL WHEN 'G' THEN '1' WHEN 'A' THEN '2' WHEN 'D' THEN '4' "
                                            "WHEN 'F' THEN '3' END AS COMBUSTIVEL");

// The fleet's vehicles with the destination whose entity they serve.
const QString kVeiculos = QStringLiteral("FROM VEICULO V INNER JOIN DESTINO D ON V.DESTINO = D.COD ");

const QString kTipo = QStringLiteral("VEICULOS");
const QString kCadastroVeiculos = QStringLiteral("INFORME NO MODULO COMPRAS - FROTAS - CAD. VEICULOS");
const QString kUnidadeVeiculos = QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DOS VEICULOS");

// A vehicle's value too long for its field is logged as the vehicles' other rows: by plate, corrected in the
// fleet register (the trips' readings in the gate log). The use file has a subject of its own, so a
// registration number too long for both files is logged for each.
ErroDeCampo excedidoVeiculo(const QString &TIPO)
{
    return {.TIPO = TIPO,
            .ID = [](const Linha &l) { return l.texto(QStringLiteral("PLACA")); },
            .SOLUCAO = kCadastroVeiculos,
            .porCampo = {{QStringLiteral("UNIDADE"), kUnidadeVeiculos},
                         {QStringLiteral("KMINI"), QStringLiteral("INFORME NO MODULO COMPRAS - FROTAS - PORTARIA")},
                         {QStringLiteral("KMFIM"), QStringLiteral("INFORME NO MODULO COMPRAS - FROTAS - PORTARIA")}}};
}

// An entity run keeps the vehicles of the entity's destinations.
db::Sql destinoDaEmpresa(const SagresExport &run)
{
    return run.filtroEmpresa(QStringLiteral(" AND (D.EMPRESA = "), QStringLiteral(") "));
}
}

void SagresExport::DadosEstatisticos()
{
    WriterSpec e;
    QString campos;
    // Fields 2 to 22 are the registry's 21 counts, between the frames 1 and 23.
    e.registro = {Campo(1, moldura())};
    for (int i = 1; i <= 21; ++i) {
        const QString campo = QStringLiteral("CAMPO_%1").arg(i, 2, 10, QChar(u'0'));
        campos += QStringLiteral(", ") + campo;
        e.registro.emplace_back(1 + i, numerico(6, campo));
    }
    e.registro.emplace_back(23, moldura());
    // The month is the registry's key: one row at most.
    e.consulta =
        db::Sql(QStringLiteral("SELECT DISTINCT REFERENCIA%1 FROM ROZOV_ESTATISTICA WHERE REFERENCIA = ?").arg(campos),
                {db::Value(dtIni.toString(QStringLiteral("MM/yyyy")))});
    e.excedido = {.TIPO = QStringLiteral("DADOS ESTATISTICOS"),
                  .ID = coluna(QStringLiteral("REFERENCIA")),
                  .SOLUCAO = QStringLiteral(
                      "INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ESTATÍSTICAS DO MUNICÍPIO "
                      "POR REFERÊNCIA (MES/ANO)\"")};
    executa(e);
}

void SagresExport::Veiculos()
{
    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT V.RENAVAM, V.PLACA, V.ANO, V.MODELO, V.COR, %1, V.CODAUDESP AS UNIDADE "
                       "%2WHERE V.INATIVO = 0 AND V.EXP_TCE = 'S' ")
            .arg(kCombustivel, kVeiculos);
    q += destinoDaEmpresa(*this);
    q += QStringLiteral(" ORDER BY V.PLACA");

    const auto placa = [](const Linha &l) { return l.texto(QStringLiteral("PLACA")); };
    e.validacoes = checkTable({.TIPO = kTipo, .ID = placa},
                              {
                                  {[](const Linha &l) { return l.vazio(QStringLiteral("RENAVAM")); },
                                   QStringLiteral("RENAVAM INVALIDO OU NÃO INFORMADO"), kCadastroVeiculos},
                                  {[](const Linha &l) { return l.vazio(QStringLiteral("UNIDADE")); },
                                   QStringLiteral("UNIDADE INVALIDO OU NÃO INFORMADO"), kUnidadeVeiculos},
                              });
    e.excedido = excedidoVeiculo(kTipo);
    e.registro = {{1, moldura()},
                  {2, numerico(9, QStringLiteral("RENAVAM"))},
                  {3, numerico(7, QStringLiteral("PLACA"))},
                  {4, bruto(4, QStringLiteral("ANO"))},
                  {5, bruto(4, QStringLiteral("ANO"))},
                  {6, texto(60, QStringLiteral("MODELO"))},
                  {7, texto(20, QStringLiteral("COR"))},
                  {8, fixo(1, QStringLiteral("1"))},
                  {9, bruto(1, QStringLiteral("COMBUSTIVEL"))},
                  {10, fixo(14, QStringLiteral("00000000000000"))},
                  {11, numerico(5, QStringLiteral("UNIDADE"))},
                  {12, moldura()}};
    executa(e);
}

void SagresExport::UtilizacaoVeiculos()
{
    // The month's trips: left on or after its first day and back before the next month (the gate log keeps
    // the time of day, so a trip back on the last day counts). Each vehicle's first and last trip are
    // numbered here, so one pass gives every vehicle's readings.
    db::Sql viagens(
        QStringLiteral("(SELECT P.PLACA, P.KMINI, P.KMFIM, "
                       "ROW_NUMBER() OVER (PARTITION BY P.PLACA ORDER BY P.SAIDA, P.CODIGO) AS PRIMEIRA, "
                       "ROW_NUMBER() OVER (PARTITION BY P.PLACA ORDER BY P.ENTRADA DESC, P.CODIGO DESC) AS ULTIMA "
                       "FROM PORTARIA P WHERE P.SAIDA >= ? AND P.ENTRADA < ?) P "),
        {db::Value(dtIni), db::Value(db::periodEnd(dtFim))});

    WriterSpec e;
    db::Sql &q = e.consulta;
    q = QStringLiteral("SELECT V.PLACA, V.RENAVAM, MAX(CASE WHEN P.PRIMEIRA = 1 THEN P.KMINI END) AS KMINI, "
                       "MAX(CASE WHEN P.ULTIMA = 1 THEN P.KMFIM END) AS KMFIM "
                       "%1INNER JOIN ")
            .arg(kVeiculos);
    q += viagens;
    q += QStringLiteral("ON P.PLACA = V.PLACA WHERE (V.INATIVO = 0) ");
    q += destinoDaEmpresa(*this);
    q += QStringLiteral(" GROUP BY V.PLACA, V.RENAVAM ORDER BY V.PLACA");

    // A vehicle without registration number has no record here (the vehicles file logs it).
    e.excedido = excedidoVeiculo(QStringLiteral("UTILIZACAO DOS VEICULOS"));
    e.considera = [](const Linha &l) { return !l.vazio(QStringLiteral("RENAVAM")); };
    e.registro = {{1, moldura()},
                  {2, numerico(9, QStringLiteral("RENAVAM"))},
                  {3, numerico(10, QStringLiteral("KMINI"))},
                  {4, numerico(10, QStringLiteral("KMFIM"))},
                  {5, moldura()}};
    executa(e);
}

}
