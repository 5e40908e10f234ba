#pragma once

#include "db/Value.h"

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
    Sql(QString text, std::vector<Value> values = {}) : sql(std::move(text)), params(std::move(values)) {}
    Sql(const char *text) : sql(QString::fromUtf8(text)) {}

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

}
