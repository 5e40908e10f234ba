#pragma once

#include "db/Value.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace db {

// A piece of SQL with its '?' parameters in order. Pieces join with + and +=, their values following
// the text, so a statement is built from conditions without any typed value entering the text.
struct Sql {
    QString sql;
    std::vector<Value> params;

    Sql() = default;
    Sql(QString text, std::vector<Value> values = {}) : sql(std::move(text)), params(std::move(values)) { }
    Sql(const char *text) : sql(QString::fromUtf8(text)) { }

    bool isEmpty() const { return sql.isEmpty(); }

    Sql &operator+=(const QString &text)
    {
        sql += text;
        return *this;
    }
    Sql &operator+=(const Sql &other)
    {
        sql += other.sql;
        params.insert(params.end(), other.params.begin(), other.params.end());
        return *this;
    }
    friend Sql operator+(Sql a, const Sql &b) { return a += b; }
    friend Sql operator+(Sql a, const QString &b) { return a += b; }
};

// "expression LIKE ? ESCAPE '\'" with the pattern as its value. The pattern is cast to its own length:
// Firebird would give the parameter the expression's type, and a longer pattern would fail as too long.
// Wildcards the user typed are the caller's to escape with '\'.
inline Sql like(const QString &expression, const QString &pattern)
{
    return Sql(expression
                   + QStringLiteral(" LIKE CAST(? AS VARCHAR(%1)) ESCAPE '\\'").arg(qMax(1, int(pattern.size()))),
               {Value(pattern)});
}

// A period of whole days ends at the end of its last day. The columns that date accounting rows are
// timestamps, and a row stamped late on the last day belongs to the period, however fine the column's
// fractions of a second: so the bound is the day after the last day, compared with "<".
inline QDate periodEnd(const QDate &lastDay)
{
    return lastDay.addDays(1);
}

// "column >= ? AND column < ?" over a period of whole days: its first day, and the day after its last.
inline Sql period(const QString &column, const QDate &firstDay, const QDate &lastDay)
{
    return Sql(column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
               {Value(firstDay), Value(periodEnd(lastDay))});
}
}
