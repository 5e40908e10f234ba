#pragma once

#include "db/Value.h"

#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

namespace db {
class Query;
}

namespace dataset {

class ClientDataSet;

// One named record kept on its own: the client record, the report-header record, a report's
// parameters, one row taken from a dataset. Fields are found by name without regard to case and keep
// the order in which they were first set.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, db::Value>> values);
    // The current row of an executed statement.
    static Record current(const db::Query &query);
    // A visible row of a dataset (0-based); empty when there is none.
    static Record at(const ClientDataSet &rows, int row);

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

}
