/*
 * Copies rows out of a statement into records keyed by name, whose field order follows the
 * select's columns; selectRecords runs the statement and collects each row through
 * Record::current.
 */
#include "shell/Record.h"

namespace shell {

Record Record::current(const db::Query &query)
{
    Record r;
    const auto &columns = query.columns();
    // A column name repeated in the select keeps the last value, in the first occurrence's place.
    for (int i = 0; i < int(columns.size()); ++i)
        r.set(columns[size_t(i)].name, query.value(i));
    return r;
}

qsizetype Record::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Value Record::value(const QString &name) const
{
    const qsizetype i = indexOf(name);
    // An absent field reads as a default db::Value.
    return i < 0 ? db::Value() : m_values[size_t(i)];
}

void Record::set(const QString &name, const db::Value &value)
{
    const qsizetype i = indexOf(name);
    if (i >= 0) {
        m_values[size_t(i)] = value;
        return;
    }
    m_names.append(name);
    m_values.push_back(value);
}

std::vector<Record> selectRecords(db::Connection &connection, const QString &sql, const std::vector<db::Value> &params)
{
    db::Query query(connection, sql);
    query.execute(params);
    std::vector<Record> rows;
    while (query.next())
        rows.push_back(Record::current(query));
    return rows;
}

}
