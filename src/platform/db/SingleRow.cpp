/*
 * Runs a statement that should give at most one row and returns that row's first `columns` values.
 * The two public overloads share one template, so a Connection and a Transaction follow the same
 * checks. Each refusal throws db::Error carrying the statement's text: no row when one was
 * required, fewer columns than asked for, or a second row.
 */
#include "db/Database.h"

namespace db::detail {

namespace {

// Rows::ZeroOrOne turns "no row" into nullopt, and any other Rows value requires a row. The check
// for a second row runs only after the first row's values have been copied out.
template <typename Runner>
std::optional<std::vector<Value>> readSingleRow(Runner &runner, const Sql &statement, Rows rows, int columns)
{
    Query q(runner, statement);
    q.execute();
    // The lambda only builds the error, with the statement's SQL attached; each caller throws what
    // it returns.
    const auto refuse = [&](const QString &message) {
        Error e(message);
        e.setStatement(statement.sql);
        return e;
    };
    if (!q.next()) {
        if (rows == Rows::ZeroOrOne)
            return std::nullopt;
        throw refuse(QStringLiteral("A consulta devia dar um registro e não deu nenhum."));
    }
    // Extra columns are accepted and ignored; only too few are refused, such as asking for 2 from
    // a one-column select.
    if (int(q.columns().size()) < columns)
        throw refuse(
            QStringLiteral("A consulta dá %1 coluna(s); foram pedidas %2.").arg(q.columns().size()).arg(columns));
    std::vector<Value> row;
    row.reserve(size_t(columns));
    for (int i = 0; i < columns; ++i)
        row.push_back(q.value(i));
    // A second row means the statement does not say what its caller thinks it says.
    if (q.next())
        throw refuse(QStringLiteral("A consulta devia dar no máximo um registro e deu mais de um."));
    return row;
}

}

std::optional<std::vector<Value>> singleRow(Connection &connection, const Sql &statement, Rows rows, int columns)
{
    return readSingleRow(connection, statement, rows, columns);
}

std::optional<std::vector<Value>> singleRow(Transaction &transaction, const Sql &statement, Rows rows, int columns)
{
    return readSingleRow(transaction, statement, rows, columns);
}

}
