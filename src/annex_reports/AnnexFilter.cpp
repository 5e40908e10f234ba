#include "annex_reports/AnnexFilter.h"

namespace annex {

SqlPiece &SqlPiece::operator+=(const SqlPiece &other)
{
    sql += other.sql;
    params.insert(params.end(), other.params.begin(), other.params.end());
    return *this;
}

SqlPiece filtroEntidade(const AnnexChoice &choice, const QString &column)
{
    if (choice.consolidado())
        return {};
    // Entity codes are numbers of at most two digits; the EMPRESA columns are integers.
    return {QStringLiteral(" and ") + column + QStringLiteral(" = ? "), {db::Value(choice.CodEmp.toInt())}};
}

namespace {

// "<column> like ?" with the pattern bound. The parameter is cast to the pattern's own length: left to
// itself, Firebird gives it the column's size, and "001%" would not fit a three-character column.
SqlPiece like(const QString &column, const QString &prefix)
{
    const QString pattern = prefix + QLatin1Char('%');
    return {QLatin1Char(' ') + column + QStringLiteral(" like cast(? as varchar(%1)) ").arg(pattern.size()),
            {db::Value(pattern)}};
}

}

SqlPiece filtroVinculo(const AnnexChoice &choice, const QString &groupColumn, const QString &codeColumn)
{
    SqlPiece piece = like(groupColumn, choice.grupoLimpo());
    const QString codigo = choice.codigoLimpo();
    if (!codigo.isEmpty()) {
        piece += SqlPiece(QStringLiteral(" and"));
        piece += like(codeColumn, codigo);
    }
    return piece;
}

}
