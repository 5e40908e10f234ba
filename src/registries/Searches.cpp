/*
 * Builds the search statements of the agent and budget-unit searches from the chosen option and
 * the typed text. A blank text adds no condition, so every row is listed.
 */
#include "registries/Searches.h"

#include "registries/AgentRegistry.h"
#include "registries/UnitsInUse.h"

namespace registries {

db::Sql agentSearch(SearchOption option, const QString &text)
{
    db::Sql where;
    if (!text.trimmed().isEmpty()) {
        switch (option) {
        case SearchOption::Code: {
            // A code that is not a number binds a null, so "CODIGO = ?" matches no row instead of
            // failing.
            const auto code = parseCode(text);
            where.sql = QStringLiteral("CODIGO = ?");
            where.params.push_back(code ? db::Value(*code) : db::Value());
            break;
        }
        case SearchOption::BeginsWith:
            where = FiltroLike(QStringLiteral("NOME"), text);
            break;
        case SearchOption::Contains:
            where = FiltroLike(QStringLiteral("NOME"), u';' + text);
            break;
        }
    }
    db::Sql out;
    // AgentRegistry's office-list expression fills the TIPO column.
    out.sql = QStringLiteral("SELECT CODIGO, CPF, NOME, %1 AS TIPO FROM ROZOV_AGENTEPOLITICO ")
                  .arg(AgentRegistry::officeListSql(QStringLiteral("TIPO")));
    if (!where.isEmpty())
        out.sql += QStringLiteral("WHERE ") + where.sql;
    out.sql += QStringLiteral(" ORDER BY CODIGO");
    out.params = where.params;
    return out;
}

db::Sql unitSearch(int exerciseYear, SearchOption option, const QString &text)
{
    db::Sql where;
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        switch (option) {
        // The code search matches units whose CODAUDESP, read as text, starts with the typed text
        // literally: "12" becomes the pattern "12%", cast to VARCHAR(3).
        case SearchOption::Code: {
            // Cast to its own length, so a text as long as the code itself still fits with its '%'.
            const QString pattern = likeLiteral(trimmed) + u'%';
            where.sql = QStringLiteral("(CAST(T.CODAUDESP AS VARCHAR(11)) LIKE CAST(? AS VARCHAR(%1)) ESCAPE '\\')")
                            .arg(pattern.size());
            where.params.push_back(pattern);
            break;
        }
        case SearchOption::BeginsWith:
            where = FiltroLike(QStringLiteral("T.NOME"), text);
            break;
        case SearchOption::Contains:
            where = FiltroLike(QStringLiteral("T.NOME"), u';' + text);
            break;
        }
    }
    // The unit search is `unitsInUse` for the year, with the unpaid commitments' unit joined by
    // LEFT JOIN.
    return unitsInUse(exerciseYear, true, where);
}

}
