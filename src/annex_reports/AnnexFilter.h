#pragma once

#include "annex_reports/AnnexChoice.h"
#include "db/Database.h"

#include <QString>
#include <vector>

namespace annex {

// A piece of SQL with its '?' parameters in order. The annexes build their statements from fixed text
// and these pieces, so nothing the user chose is ever spliced into the SQL text.
struct SqlPiece {
    QString sql;
    std::vector<db::Value> params;

    SqlPiece() = default;
    SqlPiece(QString text, std::vector<db::Value> values = {}) : sql(std::move(text)), params(std::move(values)) {}
    SqlPiece &operator+=(const SqlPiece &other);
    friend SqlPiece operator+(SqlPiece a, const SqlPiece &b) { return a += b; }
};

// " and <column> = ?" with the entity's number; empty for the consolidated choice.
SqlPiece filtroEntidade(const AnnexChoice &choice, const QString &column);

// "<groupColumn> like ?" (group + '%', so no group keeps every row whose group is not NULL) and,
// when a code is chosen, " and <codeColumn> like ?" (code + '%').
SqlPiece filtroVinculo(const AnnexChoice &choice, const QString &groupColumn, const QString &codeColumn);

}
