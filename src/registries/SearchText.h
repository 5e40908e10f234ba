#pragma once

#include "db/Value.h"

#include <QString>
#include <optional>
#include <vector>

// Typed search texts turned into bound values: nothing the user types becomes SQL text.
namespace registries {

// A piece of a WHERE clause and the values of its '?' marks, in order.
struct SqlCondition {
    QString sql;
    std::vector<db::Value> params;
    bool isEmpty() const { return sql.isEmpty(); }
};

// A LIKE pattern that matches the text literally: '%', '_' and the escape character itself are escaped
// with '\' (use with "ESCAPE '\'").
QString likeLiteral(const QString &text);

// An integer code typed by the user: digits with an optional sign, blanks around allowed; nothing else.
std::optional<qint64> parseCode(const QString &text);

// The words filter of the searches: the field, in upper case, begins with the first ';'-separated word
// and contains every further one. Pieces that end at a ';' are trimmed, the last one is kept as typed.
SqlCondition wordsFilter(const QString &field, const QString &text);

}
