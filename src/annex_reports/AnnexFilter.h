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

// "<column> >= ? and <column> < ?" over the chosen month of the exercise, from the 1st (also in January)
// to its last day's end. A month or year that is not valid matches nothing.
db::Sql noMesDoExercicio(const QString &column, const AnnexChoice &choice);

// " <column> = ?" with a typed text bound at its own length, so that a text longer than the column
// finds nothing instead of failing.
db::Sql igualTexto(const QString &column, const QString &text);

}
