#pragma once

#include "db/Database.h"

#include <QStringList>
#include <vector>

namespace shell {

// One row read from the database, kept after its statement is gone: the client record, the report
// header, a row of the parameter database. Fields are found by name without regard to case.
class Record {
public:
    Record() = default;
    // The current row of a statement.
    static Record current(const db::Query &query);

    bool isEmpty() const { return m_names.isEmpty(); }
    const QStringList &names() const { return m_names; }
    bool contains(const QString &name) const { return indexOf(name) >= 0; }

    db::Value value(const QString &name) const;   // NULL when the field is absent
    QString text(const QString &name) const { return value(name).toString(); }

    // Adds the field, or replaces its value.
    void set(const QString &name, const db::Value &value);

private:
    qsizetype indexOf(const QString &name) const;

    QStringList m_names;
    std::vector<db::Value> m_values;
};

// Runs a select with its parameters and keeps every row.
std::vector<Record> selectRecords(db::Connection &connection, const QString &sql, const std::vector<db::Value> &params = {});

}
