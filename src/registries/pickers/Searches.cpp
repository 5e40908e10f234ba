/*
 * Builds the SQL for the agents and units search dialogs from a SearchOption and the typed text,
 * adding no filter when the text is blank. agentSearch appends its WHERE to
 * AgentRegistry::listHead. unitSearch hands its condition to unitsInUse for the given exercise
 * year.
 */
#include "registries/pickers/Searches.h"

#include "registries/UnitsInUse.h"
#include "registries/records/AgentRegistry.h"

namespace registries {

db::Sql agentSearch(SearchOption option, const QString &text)
{
    db::Sql where;
    if (!text.trimmed().isEmpty()) {
        switch (option) {
        case SearchOption::Code: {
            // A text that parseCode rejects binds a null value, and CODIGO = NULL matches no row,
            // so the search lists nothing rather than everything.
            const auto code = parseCode(text);
            where = {QStringLiteral("CODIGO = ?"), {code ? db::Value(*code) : db::Value()}};
            break;
        }
        case SearchOption::BeginsWith: where = FiltroLike(QStringLiteral("NOME"), text); break;
        // Contains differs from BeginsWith only in the ';' put before the text handed to
        // FiltroLike.
        case SearchOption::Contains: where = FiltroLike(QStringLiteral("NOME"), u';' + text); break;
        }
    }
    db::Sql out(AgentRegistry::listHead());
    if (!where.isEmpty())
        out += QStringLiteral("WHERE ") + where;
    return out + QStringLiteral(" ORDER BY CODIGO");
}

db::Sql unitSearch(int exerciseYear, SearchOption option, const QString &text)
{
    db::Sql where;
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        switch (option) {
        case SearchOption::Code: {
            where = QStringLiteral("(")
                    + db::like(QStringLiteral("CAST(T.CODAUDESP AS VARCHAR(11))"), likeLiteral(trimmed) + u'%')
                    + QStringLiteral(")");
            break;
        }
        case SearchOption::BeginsWith: where = FiltroLike(QStringLiteral("T.NOME"), text); break;
        case SearchOption::Contains: where = FiltroLike(QStringLiteral("T.NOME"), u';' + text); break;
        }
    }
    return unitsInUse(exerciseYear, true, where);
}

}
