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

SqlPiece filtroVinculo(const AnnexChoice &choice, const QString &groupColumn, const QString &codeColumn)
{
    SqlPiece piece(QLatin1Char(' ') + groupColumn + QStringLiteral(" like ? "),
                   {db::Value(choice.grupoLimpo() + QLatin1Char('%'))});
    const QString codigo = choice.codigoLimpo();
    if (!codigo.isEmpty())
        piece += SqlPiece(QStringLiteral(" and ") + codeColumn + QStringLiteral(" like ? "),
                          {db::Value(codigo + QLatin1Char('%'))});
    return piece;
}

}
