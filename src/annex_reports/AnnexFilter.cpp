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

// The column begins with the prefix. A "%" or "_" in the prefix has always been a wildcard here, so
// only the escape character itself is escaped: it stands for itself, as it did before.
db::Sql beginsWith(const QString &column, QString prefix)
{
    prefix.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QStringLiteral(" ") + db::like(column, prefix + QLatin1Char('%')) + QStringLiteral(" ");
}

}

db::Sql filtroVinculo(const AnnexChoice &choice, const QString &groupColumn, const QString &codeColumn)
{
    db::Sql piece = beginsWith(groupColumn, choice.grupoLimpo());
    const QString codigo = choice.codigoLimpo();
    if (!codigo.isEmpty()) {
        piece += db::Sql(QStringLiteral(" and"));
        piece += beginsWith(codeColumn, codigo);
    }
    return piece;
}

db::Sql noMesDoExercicio(const QString &column, const AnnexChoice &choice)
{
    // The exercise's database also holds the commitments carried over from earlier years: the month
    // number alone would take March 2012 for March. From the 1st also in January: commitments and
    // payments are no opening entries. Null dates match nothing.
    const Periodo mes = periodoDoMes(choice.ano.toInt(), choice.mes).value_or(Periodo{});
    return db::period(column, mes.ini, mes.fim);
}

db::Sql igualTexto(const QString &column, const QString &text)
{
    return {QLatin1Char(' ') + column
                + QStringLiteral(" = cast(? as varchar(%1)) ").arg(qMax<qsizetype>(1, text.size())),
            {db::Value(text)}};
}

}
