#include "annex_reports/AnnexFilter.h"

namespace annex {

db::Sql filtroEntidade(const AnnexChoice &choice, const QString &column)
{
    if (choice.consolidado())
        return {};
    // Entity codes are numbers of at most two digits; the EMPRESA columns are integers.
    return {QStringLiteral(" and ") + column + QStringLiteral(" = ? "), {db::Value(choice.CodEmp.toInt())}};
}

namespace {

// "<column> like ?" with the pattern bound. The parameter is cast to the pattern's own length: left to
// itself, Firebird gives it the column's size, and "001%" would not fit a three-character column.
db::Sql like(const QString &column, const QString &prefix)
{
    const QString pattern = prefix + QLatin1Char('%');
    return {QLatin1Char(' ') + column + QStringLiteral(" like cast(? as varchar(%1)) ").arg(pattern.size()),
            {db::Value(pattern)}};
}

}

db::Sql filtroVinculo(const AnnexChoice &choice, const QString &groupColumn, const QString &codeColumn)
{
    db::Sql piece = like(groupColumn, choice.grupoLimpo());
    const QString codigo = choice.codigoLimpo();
    if (!codigo.isEmpty()) {
        piece += db::Sql(QStringLiteral(" and"));
        piece += like(codeColumn, codigo);
    }
    return piece;
}

db::Sql igualTexto(const QString &column, const QString &text)
{
    return {QLatin1Char(' ') + column + QStringLiteral(" = cast(? as varchar(%1)) ").arg(qMax<qsizetype>(1, text.size())),
            {db::Value(text)}};
}

}
