#include "registries/EntityChoices.h"

#include "db/Database.h"

namespace registries {

EntityChoice consolidatedChoice()
{
    return {QStringLiteral("00 - CONSOLIDADO"), 0};
}

std::vector<EntityChoice> entityChoices(db::Connection &connection)
{
    // The consolidated choice comes first even when TABEMPRESA is empty.
    std::vector<EntityChoice> out{consolidatedChoice()};
    db::Query q(connection, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    q.execute();
    while (q.next()) {
        const int code = int(q.integer(0));
        // The code is padded to two digits, so 3 and "CAMARA" give "03 - CAMARA"; codes above 99
        // keep all their digits.
        out.push_back({QStringLiteral("%1 - %2").arg(code, 2, 10, QLatin1Char('0')).arg(q.text(1)), code});
    }
    return out;
}

}
