#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"
#include "db/Sql.h"

#include <QString>
#include <vector>

namespace annex {

// " and <column> = ?" with the entity's number; empty for the consolidated choice.
db::Sql filtroEntidade(const AnnexChoice &choice, const QString &column);

// "<groupColumn> like ?" (group + '%', so no group keeps every row whose group is not NULL) and,
// when a code is chosen, " and <codeColumn> like ?" (code + '%').
db::Sql filtroVinculo(const AnnexChoice &choice, const QString &groupColumn, const QString &codeColumn);

// " <column> = ?" with a typed text bound at its own length, so that a text longer than the column
// finds nothing instead of failing.
db::Sql igualTexto(const QString &column, const QString &text);

}
