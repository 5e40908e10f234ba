/*
 * Builds ANEXO I's query over the reconciliation procedure at the chooser's end date, joined to
 * the account register and its bank, and narrows it by link, by an optional account and by entity.
 * It then adds a computed DESCRICAO column to the rows it reads. A separate count answers whether
 * an account code exists.
 */
#include "annex_reports/AnexoIDados.h"

#include "annex_reports/AnnexFilter.h"
#include "dataset/Provider.h"

namespace annex {

dataset::ClientDataSet dadosAnexoI(db::Connection &connection, const AnnexChoice &choice, const QString &conta)
{
    // The text ends at WHERE, so the first piece appended after it must begin with a condition.
    // The account filter below adds its own " AND" before its comparison.
    db::Sql sql(QStringLiteral("SELECT CC.GRUPO, BC.NOME, BC.BANCO, CC.CONTA, CC.DATA, CC.CHEQUE, CC.CREDIT, CC.DEBIT, "
                               "CC.SALDO FROM CONCILIACAO(?) CC INNER JOIN DESCON DC ON DC.CONTA = CC.CONTA "
                               "INNER JOIN BANCOS BC ON DC.BANCO = BC.BANCO WHERE"),
                {db::Value(choice.DtFim)});
    sql += filtroVinculo(choice, QStringLiteral("DC.VINGRUPO"), QStringLiteral("DC.VINCODIGO"));
    // A blank or whitespace-only account skips the filter. Both the test and the compared value
    // are trimmed, so " 123 " matches "123".
    if (!conta.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND");
        sql += igualTexto(QStringLiteral("DC.CONTA"), conta.trimmed());
    }
    sql += filtroEntidade(choice, QStringLiteral("DC.EMPRESA"));
    // Sorting by account, then kind, then date keeps each account's rows together with its kinds
    // in ascending order.
    sql += QStringLiteral(" ORDER BY CC.CONTA, CC.GRUPO, CC.DATA");

    db::Query q(connection, sql);
    q.execute();
    dataset::ClientDataSet rows = dataset::rowsOf(q);
    dataset::Field descricao;
    descricao.name = QStringLiteral("DESCRICAO");
    descricao.readOnly = true;
    // The value is computed from the row's GRUPO whenever it is read, not stored, which is why the
    // field is read-only.
    descricao.calculate = [](const dataset::RowRef &row) {
        // GRUPO 3 gives the cheques text; GRUPO 5 gives "5".
        return db::Value(descricaoDoGrupo(int(row.value(QStringLiteral("GRUPO")).toInteger())));
    };
    rows.addField(std::move(descricao));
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
    // Any count above zero counts as existing, so duplicate codes still give true.
    return db::one<qint64>(connection, sql) > 0;
}

}
