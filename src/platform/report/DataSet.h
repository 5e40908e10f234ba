#pragma once

#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>
#include <vector>

namespace db {
class Query;
}

namespace report {

// The rows of a report: named columns and one value per column per row, in the order given.
// Column names are matched without regard to case, as Firebird reports them in capitals
// while the forms often write them in lower case.
class DataSet {
public:
    DataSet() = default;
    explicit DataSet(const QStringList &columns);

    // Every remaining row of an executed select, with its columns as the statement names them.
    static DataSet fromQuery(db::Query &query);

    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const;   // -1 when absent
    int addColumn(const QString &name);           // the existing index when the name is already there

    // A row in column order; missing trailing values are NULL.
    void append(std::vector<db::Value> values);
    // A row by column name; names not yet known become new columns.
    void append(std::initializer_list<std::pair<QString, db::Value>> values);

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // NULL when the column is absent.
    db::Value value(int row, int column) const;
    db::Value value(int row, const QString &column) const { return value(row, columnIndex(column)); }

private:
    QStringList m_columns;
    QHash<QString, int> m_index;   // upper-cased name -> column
    std::vector<std::vector<db::Value>> m_rows;
};

// A single named record (the report-header record, a report's parameters), also case-insensitive.
class Record {
public:
    Record() = default;
    Record(std::initializer_list<std::pair<QString, db::Value>> values);
    void set(const QString &name, const db::Value &value);
    db::Value value(const QString &name) const;   // NULL when absent
    bool contains(const QString &name) const;

private:
    QHash<QString, db::Value> m_values;   // upper-cased name -> value
};

}
