#include "annex_reports/AnexoIDados.h"

#include "annex_reports/AnnexFilter.h"

namespace annex {

std::vector<AnexoIRow> dadosAnexoI(db::Connection &connection, const AnnexChoice &choice, const QString &conta)
{
    db::Sql sql(QStringLiteral("SELECT BC.BANCO, BC.NOME, CC.CONTA, CC.GRUPO, CC.DATA, CC.CHEQUE, CC.CREDIT, CC.DEBIT, "
                               "CC.SALDO FROM CONCILIACAO(?) CC INNER JOIN DESCON DC ON DC.CONTA = CC.CONTA "
                               "INNER JOIN BANCOS BC ON DC.BANCO = BC.BANCO WHERE"),
                {db::Value(choice.DtFim)});
    sql += filtroVinculo(choice, QStringLiteral("DC.VINGRUPO"), QStringLiteral("DC.VINCODIGO"));
    if (!conta.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND");
        sql += igualTexto(QStringLiteral("DC.CONTA"), conta.trimmed());
    }
    sql += filtroEntidade(choice, QStringLiteral("DC.EMPRESA"));
    sql += QStringLiteral(" ORDER BY CC.CONTA, CC.GRUPO, CC.DATA");

    db::Query q(connection, sql.sql);
    q.execute(sql.params);
    std::vector<AnexoIRow> rows;
    while (q.next()) {
        AnexoIRow r;
        r.BANCO = q.text(0);
        r.NOME = q.text(1);
        r.CONTA = q.text(2);
        r.GRUPO = int(q.integer(3));
        r.DATA = q.value(4).toDate();
        r.CHEQUE = q.text(5);
        r.CREDIT = q.decimal(6);
        r.DEBIT = q.decimal(7);
        r.SALDO = q.decimal(8);
        rows.push_back(std::move(r));
    }
    return rows;
}

QString descricaoDoGrupo(int grupo)
{
    switch (grupo) {
    case 2: return QStringLiteral("Depósitos Contabilizados e não Creditados em Banco");
    case 3: return QStringLiteral("Cheques Emitidos e ainda não debitados pelo Banco");
    default: return QString::number(grupo);
    }
}

bool existeConta(db::Connection &connection, const QString &conta)
{
    db::Sql sql(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE"));
    sql += igualTexto(QStringLiteral("CONTA"), conta);
    return connection.scalar(sql.sql, sql.params).toInteger() > 0;
}

}
